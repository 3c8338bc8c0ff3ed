// The opportunity feed as the back end sends it: one page of discoveries, one opportunity read through
// tolerant getters over its raw JSON, the feed client's one failure, and the text helpers every feed
// view shares (localized values, dates, layouts, evidence values, source lines, periods, groups).
#pragma once

#include <boost/json/object.hpp>

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The Arabic text when `locale`'s language is Arabic, else the English one.
[[nodiscard]] QString zeroCopy(const QLocale& locale, const QString& english, const QString& arabic);
// A copy of `value` when it is an object, else an empty object.
[[nodiscard]] boost::json::object zeroMap(const boost::json::value& value);
// The entry for `languageCode` when present and not null, else the "en" entry, else empty.
[[nodiscard]] QString zeroLocalized(const boost::json::value& value, const QString& languageCode);
// The written calendar date (no zone conversion) as "yMMMd"; "Date unavailable" when unusable.
[[nodiscard]] QString zeroDate(const boost::json::value& value, const QString& languageCode);
// "2br|1000-1500-sqft|apartment" → "2 bedrooms · 1,000–1,500 sq ft · Apartment".
[[nodiscard]] QString zeroLayoutLabel(const QString& codes, const QString& languageCode);
// An evidence item's value and unit for display.
[[nodiscard]] QString zeroEvidenceValue(const boost::json::object& item, const QString& languageCode);
// Source, verification, "As of" and period of an evidence item, joined with " · ".
[[nodiscard]] QString zeroSourceSummary(const boost::json::object& item, const QString& languageCode);
// First day " – " last day of a {start, end_exclusive} period; empty when unusable.
[[nodiscard]] QString zeroPeriod(const boost::json::value& period, const QString& languageCode);
// A moment in local time as "yMMMd" followed by 24-hour hours and minutes ("Hm").
[[nodiscard]] QString zeroTime(const QDateTime& when, const QString& languageCode);
// A count with at least two digits (the pattern "00": "07", "123") in the language's digits.
[[nodiscard]] QString zeroCount(int count, const QString& languageCode);
// Items grouped by [source, as_of, period, snapshot, verification, layout], in first-seen order.
[[nodiscard]] QList<QList<boost::json::object>> zeroEvidenceGroups(const QList<boost::json::object>& items);

// One opportunity, kept as its raw object; every getter reads it anew.
class ZeroOpportunity {
public:
    ZeroOpportunity() = default;
    explicit ZeroOpportunity(const boost::json::object& raw) : m_raw(raw) {}

    [[nodiscard]] const boost::json::object& raw() const { return m_raw; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString kind() const;
    // Truncated, clamped to 0..100; 0 unless a number.
    [[nodiscard]] int score() const;
    [[nodiscard]] QString market() const;
    [[nodiscard]] QString state() const;
    [[nodiscard]] bool saved() const { return state() == u"saved"; }
    [[nodiscard]] std::optional<QDateTime> observedAt() const;
    [[nodiscard]] std::optional<QDateTime> urgencyAt() const;
    [[nodiscard]] std::optional<QDateTime> expiresAt() const;
    // Marked expired, without an expiry time, or not expiring after now (the app clock).
    [[nodiscard]] bool expired() const;
    [[nodiscard]] bool expired(const QDateTime& now) const;
    [[nodiscard]] bool historical() const;
    [[nodiscard]] boost::json::object subject() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString area() const;
    [[nodiscard]] QString layout() const;
    [[nodiscard]] QString placeLabel() const;
    [[nodiscard]] boost::json::object components() const;
    [[nodiscard]] QStringList actions() const;
    [[nodiscard]] QList<boost::json::object> evidence() const;
    [[nodiscard]] QString analysis(const QString& languageCode) const;
    [[nodiscard]] QString title(const QString& languageCode) const;
    [[nodiscard]] QString reason(const QString& languageCode) const;
    [[nodiscard]] QString layoutLabel(const QString& languageCode) const;
    // "all", the same bucket, or "market" for the market-signal kinds.
    [[nodiscard]] bool matches(const QString& category) const;
    // The hand-off to the agent: a fixed English instruction (the market-brief one when `report`), the
    // language of the answer, the fixed guard text and the whole record as compact JSON.
    [[nodiscard]] QString agentPrompt(const QString& languageCode, bool report = false) const;
    // The market brief as plain text, one line feed between lines.
    [[nodiscard]] QString report(const QString& languageCode) const;

private:
    boost::json::object m_raw;
};

// The caution line under an opportunity's evidence.
[[nodiscard]] QString zeroEvidenceCaution(const ZeroOpportunity& opportunity, const QString& languageCode);

// One page of discoveries.
struct ZeroFeed {
    QList<ZeroOpportunity> items;
    boost::json::object coverage;
    QStringList warnings;
    std::optional<QDateTime> generatedAt;
    std::optional<QString> nextCursor;

    [[nodiscard]] static ZeroFeed read(const boost::json::object& answer);
};

// The feed client's one error: 401 without a session token, the status of an answer outside 2xx,
// 503 for an answer not marked "ok": true.
class ZeroFailure : public std::runtime_error {
public:
    explicit ZeroFailure(int status);
    [[nodiscard]] int status() const { return m_status; }

private:
    int m_status;
};
