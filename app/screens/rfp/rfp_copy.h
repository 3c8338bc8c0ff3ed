// The RFP screens' texts in English and Arabic (chosen by the UI's current language), the label of every
// stored value, the message of every failure code, and the formats of counts, amounts, dates and the
// time left before a brief's deadline.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class RfpBrief;

class RfpCopy {
public:
    explicit RfpCopy(bool arabic) : m_arabic(arabic) {}
    // Arabic when the language code (obsolete codes mapped to current ones) is "ar".
    [[nodiscard]] static RfpCopy forLanguage(const QString& languageCode);
    // The design context's current language.
    [[nodiscard]] static RfpCopy current();

    [[nodiscard]] bool arabic() const { return m_arabic; }
    [[nodiscard]] QString pick(const char* english, const char* arabic) const {
        return m_arabic ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
    }

    [[nodiscard]] QString title() const { return pick("ZELTO RFP", "طلبات مشاريع زيلتو"); }
    [[nodiscard]] QString newRequest() const { return pick("New request", "طلب جديد"); }
    [[nodiscard]] QString retry() const { return pick("Try again", "حاول مجدداً"); }
    [[nodiscard]] QString cancel() const { return pick("Cancel", "إلغاء"); }
    // The display label of a stored value; anything outside the table unchanged.
    [[nodiscard]] QString label(const QString& value) const;
    // The message of a failure code; the generic one for any code outside the table.
    [[nodiscard]] QString error(const QString& code) const;

    // Grouped whole number in the "ar" or "en" locale (1,000,000 / ١٬٠٠٠٬٠٠٠).
    [[nodiscard]] QString num(qint64 value) const;
    // `num`, a blank and "AED" / "درهم".
    [[nodiscard]] QString money(qint64 amount) const;
    // Local time by the "yMMMd" skeleton, a blank and the 24-hour "Hm" (Mar 7, 2025 14:05); empty for none.
    [[nodiscard]] QString date(const std::optional<QDateTime>& time) const;
    // The time left to reply ("5h 7m left", clamped to 48 h) or the label of the brief's state.
    [[nodiscard]] QString deadline(const RfpBrief& brief, const QDateTime& now) const;

private:
    bool m_arabic;
};
