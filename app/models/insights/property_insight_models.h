// Property insights as the back end sends them: the feed, one insight read through tolerant getters
// over its raw JSON (so new fields need no client change), the one error of the insight client, and
// the reading and formatting helpers every insight view uses (evidence values, dates, typed budgets).
#pragma once

#include <boost/json/object.hpp>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <stdexcept>

namespace property_insight_models {

// A string-keyed copy when `value` is an object, else an empty object.
[[nodiscard]] boost::json::object insightMap(const boost::json::value& value);
// The object elements of a list, in order (other elements dropped); empty for anything else.
[[nodiscard]] QList<boost::json::object> insightRows(const boost::json::value& value);
// One language of a localised value: the entry of `locale`'s language, else "en", else the value
// itself when it is a text, else empty.
[[nodiscard]] QString localized(const QLocale& locale, const boost::json::value& value);
// An evidence row's "value" grouped by "#,##0.##" in `locale`'s language with its "unit" ("%" joined,
// any other unit after a space); "—" when the value is not a finite number.
[[nodiscard]] QString insightValue(const QLocale& locale, const boost::json::object& row);
// An ISO 8601 date-time in local time through the locale's "yMMMd" skeleton; "Not supplied" /
// "غير وارد" when it does not parse.
[[nodiscard]] QString insightDate(const QLocale& locale, const boost::json::value& value);
// A typed budget: trimmed, Arabic-Indic and Persian digits and the Arabic separators folded; commas
// only as exact thousands groups ("1,25,000" is refused); decimals kept. Null when not an amount.
[[nodiscard]] std::optional<double> insightBudgetNumber(const QString& typed);
// The typed budget's text as insightBudgetNumber reads it (digits folded, commas of exact groups
// removed), for readers that keep it in decimal; null when its commas are not thousands groups.
[[nodiscard]] std::optional<QString> insightBudgetText(const QString& typed);
// A metric's "value" as a finite number (a number or its plain text form); null otherwise.
[[nodiscard]] std::optional<double> insightNumber(const boost::json::object& metric);
// The display name and the explanation of a figure key ("price_sqft" …); any other key is "Other
// reported figure".
[[nodiscard]] QString insightMetricName(const QLocale& locale, const QString& field);
[[nodiscard]] QString insightMetricExplanation(const QLocale& locale, const QString& field);

}  // namespace property_insight_models

// One insight, kept as its raw object; every getter reads it anew.
class PropertyInsight {
public:
    PropertyInsight() = default;
    explicit PropertyInsight(boost::json::object raw) : m_raw(std::move(raw)) {}

    [[nodiscard]] const boost::json::object& raw() const { return m_raw; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString revision() const;
    [[nodiscard]] std::optional<QDateTime> expiresAt() const;
    // Past its expiry by the app clock; never for a missing or unreadable expiry.
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool expired(const QDateTime& now) const;
    [[nodiscard]] QString kind() const;
    [[nodiscard]] bool risk() const { return kind().contains(QLatin1String("risk")); }
    // "limited" when absent; "supported" is the other value views tell apart.
    [[nodiscard]] QString confidence() const;
    [[nodiscard]] boost::json::object subject() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString area() const;
    // The name, plus " · " and the area when that is not empty and differs from the name.
    [[nodiscard]] QString contextLabel() const;
    [[nodiscard]] QList<boost::json::object> evidence() const;
    [[nodiscard]] QList<boost::json::object> alternatives() const;
    [[nodiscard]] QList<boost::json::object> history() const;
    [[nodiscard]] bool analyzed() const;
    [[nodiscard]] QString title(const QLocale& locale) const;
    [[nodiscard]] QString summary(const QLocale& locale) const;
    [[nodiscard]] QString analysis(const QLocale& locale, std::string_view key) const;

private:
    boost::json::object m_raw;
};

// One answer of the feed, refresh or preferences endpoint.
struct PropertyInsightFeed {
    // Kept only with an id and not expired, in the server's order.
    QList<PropertyInsight> items;
    boost::json::object preferences;
    QString status = QStringLiteral("idle");
    bool notificationsEnabled = false;
    bool pushEnabled = false;

    // "queued" or "generating".
    [[nodiscard]] bool pending() const;
    [[nodiscard]] static PropertyInsightFeed read(const boost::json::object& answer, const QDateTime& now);
    [[nodiscard]] static PropertyInsightFeed read(const boost::json::object& answer);
};

// The insight client's one error: an HTTP-like status (401 without a session, 503 for an answer not
// marked "ok").
class PropertyInsightFailure : public std::runtime_error {
public:
    explicit PropertyInsightFailure(int status);
    [[nodiscard]] int status() const { return m_status; }

private:
    int m_status;
};
