// The telephony page's own texts in English and Arabic, chosen by the page's language.
#pragma once

#include <QString>

class CallingCopy {
public:
    // Arabic when the language code (obsolete codes mapped to current ones) is "ar".
    explicit CallingCopy(const QString& languageCode);
    // The current language of the design context.
    [[nodiscard]] static CallingCopy current();

    [[nodiscard]] bool arabic() const { return m_arabic; }
    [[nodiscard]] QString pick(const char* english, const char* arabic) const {
        return m_arabic ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
    }

    [[nodiscard]] QString title() const { return pick("ZELTO CALLING", "اتصالات زيلتو"); }
    [[nodiscard]] QString subtitle() const {
        return pick("Your business number. Every conversation counts.", "رقم أعمالك. لكل محادثة قيمة.");
    }
    [[nodiscard]] QString retry() const { return pick("Try again", "المحاولة مجدداً"); }
    [[nodiscard]] QString unavailable() const { return pick("Unavailable", "غير متاح"); }
    [[nodiscard]] QString cancel() const { return pick("Cancel", "إلغاء"); }
    // The label of a call status, order status or ledger kind (compared exactly).
    [[nodiscard]] QString state(const QString& value) const;

private:
    bool m_arabic;
};
