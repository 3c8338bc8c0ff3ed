// A server-driven promotion campaign for a developer or a project, shown on the home page (placements
// "home", "popup", "edge") and on the map ("map_pin"). The record keeps the feed entry as it arrived and
// reads its keys on demand; nothing is validated ahead of use.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

class HomePromotion {
public:
    HomePromotion() = default;
    explicit HomePromotion(boost::json::object json) : m_json(std::move(json)) {}

    [[nodiscard]] const boost::json::object& json() const { return m_json; }

    // The value at `key` as text: a text as is, a number or boolean written out, null or missing "null".
    [[nodiscard]] QString textOf(std::string_view key) const;
    [[nodiscard]] QString id() const { return textOf("id"); }
    [[nodiscard]] int revision() const { return number("revision", 1, 1, 2147483647); }
    [[nodiscard]] QString targetType() const;
    [[nodiscard]] QString targetId() const;
    [[nodiscard]] QString targetName() const;
    // Trimmed; when empty, the target name for a developer target.
    [[nodiscard]] QString developerName() const;
    // Resolved on the public maps media host; none when it does not resolve.
    [[nodiscard]] std::optional<QString> developerLogoUrl(const QString& mapsHost) const;
    // An http or https address; none otherwise (the presentation loads only https or the back end's own).
    [[nodiscard]] std::optional<QString> imageUrl() const;
    [[nodiscard]] bool imageOnly() const;
    [[nodiscard]] QList<QMap<QString, QString>> information() const;
    [[nodiscard]] QString identityLabel() const;
    [[nodiscard]] bool opensMap() const;
    [[nodiscard]] int delaySeconds() const { return number("delay_seconds", 3, 0, 60); }
    [[nodiscard]] int displaySeconds() const { return number("display_seconds", 12, 5, 120); }
    [[nodiscard]] int cooldownHours() const { return number("cooldown_hours", 24, 0, 720); }
    [[nodiscard]] bool mapShowShortcut() const;

    // A JSON number (a real truncated toward zero) clamped to the bounds; anything else the default.
    [[nodiscard]] int number(std::string_view key, int fallback, int minimum, int maximum) const;
    [[nodiscard]] bool placed(const QString& placement) const;
    // The date at `key` in UTC; none when missing, null or unreadable.
    [[nodiscard]] std::optional<QDateTime> date(std::string_view key) const;
    // Valid target, readable dates, start included and end excluded.
    [[nodiscard]] bool eligible(const QDateTime& instant) const;
    // The key's text in the language: the trimmed "<key>_ar" form in Arabic when not blank, else the
    // key's text when not blank, else `fallback`.
    [[nodiscard]] QString copy(bool arabic, std::string_view key, const QString& fallback = {}) const;

private:
    boost::json::object m_json;
};

struct HomePromotionFeed {
    QList<HomePromotion> items;
    QDateTime serverTime;  // UTC
};

namespace home_promotion_feed {
// "Invalid promotion feed" and the other failures of a feed answer.
class FeedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Reads a feed answer: status 200 only ("Promotions unavailable"), a JSON object with "ok" true and an
// "items" array ("Invalid promotion feed"); the first 100 entries, objects with a target id and an id.
// `now` stands in for an unreadable "server_time".
[[nodiscard]] HomePromotionFeed read(int status, const QByteArray& body, const QDateTime& now);
// An ISO-8601 date-time in UTC (device-local when it names no zone); none when unreadable.
[[nodiscard]] std::optional<QDateTime> parseInstant(const QString& text);
}  // namespace home_promotion_feed

namespace promotion_title {
// One pass of a scrolling title: 32 logical pixels a second, kept between 600 ms and B s, B being
// `seconds` − 2 kept between 1 and 118.
[[nodiscard]] int passMs(double overflow, int seconds);
inline constexpr int kRestMs = 900;
}  // namespace promotion_title

namespace promotion_art {
// Artwork is loaded over https, or over http only from the back end's own origin (`backendOrigin`,
// e.g. "http://127.0.0.1:8787").
[[nodiscard]] bool allowed(const QString& url, const QString& backendOrigin);
// The developer's initials: the first characters of the first two words, upper-cased.
[[nodiscard]] QString initials(const QString& developerName);
}  // namespace promotion_art
