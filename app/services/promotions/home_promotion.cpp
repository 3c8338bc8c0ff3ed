// The promotion record and the feed answer.
#include "services/promotions/home_promotion.h"

#include "utils/checked_integer.h"
#include "utils/json_read.h"
#include "utils/maps_media.h"

#include <QRegularExpression>
#include <QUrl>

#include <boost/json.hpp>

#include <cmath>

namespace {

// The pointer leads into the given object, so it is good only while that object lives unchanged.
// nullptr means the key is missing; a key holding JSON null gives a non-null pointer.
const boost::json::value* find(const boost::json::object& json, std::string_view key) {
    const auto it = json.find(key);
    return it == json.end() ? nullptr : &it->value();
}

// Missing and null both become the word "null". Callers that need to tell empty from present use
// plainText instead.
QString textForm(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return QStringLiteral("null");
    }
    if (value->is_string()) {
        const boost::json::string& s = value->get_string();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    if (value->is_int64()) {
        return QString::number(value->get_int64());
    }
    if (value->is_uint64()) {
        return QString::number(value->get_uint64());
    }
    if (value->is_double()) {
        const double d = value->get_double();
        // Whole numbers lose their fraction, so 42.0 reads "42" like the integer. The 1e15 limit
        // keeps the cast within qint64; larger and fractional numbers are written with up to 17
        // significant digits.
        return d == std::trunc(d) && std::abs(d) < 1e15 ? QString::number(static_cast<qint64>(d))
                                                        : QString::number(d, 'g', 17);
    }
    if (value->is_bool()) {
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    // Only arrays and objects are left here; they come out as JSON text.
    return QString::fromStdString(boost::json::serialize(*value));
}

// Text of a key; empty when missing or null.
QString plainText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = find(json, key);
    return value == nullptr || value->is_null() ? QString() : textForm(value);
}

}  // namespace

// A missing key gives "null", not empty text.
QString HomePromotion::textOf(std::string_view key) const {
    return textForm(find(m_json, key));
}

QString HomePromotion::targetType() const {
    return plainText(m_json, "target_type");
}

QString HomePromotion::targetId() const {
    return plainText(m_json, "target_id");
}

QString HomePromotion::targetName() const {
    return plainText(m_json, "target_name");
}

QString HomePromotion::developerName() const {
    const QString name = plainText(m_json, "developer_name").trimmed();
    if (!name.isEmpty()) {
        return name;
    }
    // When the promotion's target is itself a developer, its name stands in for a missing or blank
    // developer name.
    return targetType() == u"developer" ? targetName() : QString();
}

std::optional<QString> HomePromotion::developerLogoUrl(const QString& mapsHost) const {
    return maps_media::resolve(plainText(m_json, "developer_logo_url"), mapsHost);
}

std::optional<QString> HomePromotion::imageUrl() const {
    const QString text = plainText(m_json, "image_url").trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // Only http and https addresses count, so a relative path or another scheme gives nothing.
    // Strict parsing also refuses malformed text instead of repairing it.
    if (text.isEmpty() || !url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        return std::nullopt;
    }
    return text;
}

bool HomePromotion::imageOnly() const {
    return plainText(m_json, "card_style") == u"image_only";
}

// Entries that are not objects are skipped, and a null item becomes empty text. QMap sorts by key,
// so the order of the keys within an entry is not kept, while the order of the entries is.
QList<QMap<QString, QString>> HomePromotion::information() const {
    QList<QMap<QString, QString>> facts;
    const boost::json::value* value = find(m_json, "information");
    if (value == nullptr || !value->is_array()) {
        return facts;
    }
    for (const boost::json::value& entry : value->get_array()) {
        if (!entry.is_object()) {
            continue;
        }
        QMap<QString, QString> fact;
        for (const auto& [key, item] : entry.get_object()) {
            fact.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                        item.is_null() ? QString() : textForm(&item));
        }
        facts.append(fact);
    }
    return facts;
}

QString HomePromotion::identityLabel() const {
    const QString developer = developerName();
    const QString target = targetName();
    // Developer A with target B gives "A · B"; when both names are equal the name appears once.
    if (!developer.isEmpty() && developer != target) {
        // Without a target name the developer stands alone, not before a dangling separator.
        return target.isEmpty() ? developer : developer + QStringLiteral(" · ") + target;
    }
    return target;
}

bool HomePromotion::opensMap() const {
    return plainText(m_json, "open_behavior") == u"map";
}

bool HomePromotion::mapShowShortcut() const {
    const boost::json::value* value = find(m_json, "map_show_shortcut");
    if (value == nullptr) {
        return false;
    }
    // Accepts true, the number 1 in any numeric kind and the text "1"; the text "true" does not
    // count. Each kind is tested before its getter, which needs a value of that kind.
    return (value->is_bool() && value->get_bool()) || (value->is_int64() && value->get_int64() == 1) ||
           (value->is_uint64() && value->get_uint64() == 1) || (value->is_double() && value->get_double() == 1.0) ||
           (value->is_string() && value->get_string() == "1");
}

// A missing, non-numeric or non-finite value leaves the fallback, and the fallback is clamped too:
// a fallback of 5 with the range 10 to 20 gives 10. The minimum must not exceed the maximum, as
// std::clamp requires.
int HomePromotion::number(std::string_view key, int fallback, int minimum, int maximum) const {
    const boost::json::value* value = find(m_json, key);
    int read = fallback;
    if (value != nullptr) {
        if (value->is_int64()) {
            read = checked_integer::clamped<int>(value->get_int64());
        } else if (value->is_uint64()) {
            read = checked_integer::clamped<int>(value->get_uint64());
        } else if (value->is_double() && std::isfinite(value->get_double())) {
            read = checked_integer::clamped<int>(value->get_double());
        }
    }
    return std::clamp(read, minimum, maximum);
}

bool HomePromotion::placed(const QString& placement) const {
    const boost::json::value* value = find(m_json, "placements");
    if (value == nullptr || !value->is_array()) {
        return false;
    }
    const std::string wanted = placement.toStdString();
    for (const boost::json::value& entry : value->get_array()) {
        // The match is exact, letter case included; entries that are not text are passed over.
        if (entry.is_string() && entry.get_string() == wanted) {
            return true;
        }
    }
    return false;
}

// Gives nothing both for an absent date and for an unreadable one, so a caller that must tell them
// apart checks the key itself, as eligible does.
std::optional<QDateTime> HomePromotion::date(std::string_view key) const {
    const boost::json::value* value = find(m_json, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return home_promotion_feed::parseInstant(textForm(value));
}

bool HomePromotion::eligible(const QDateTime& instant) const {
    const QString type = targetType();
    if ((type != u"developer" && type != u"project") || targetId().isEmpty()) {
        return false;
    }
    const boost::json::value* starts = find(m_json, "starts_at");
    const boost::json::value* ends = find(m_json, "ends_at");
    const bool hasStart = starts != nullptr && !starts->is_null();
    const bool hasEnd = ends != nullptr && !ends->is_null();
    const std::optional<QDateTime> start = hasStart ? date("starts_at") : std::nullopt;
    const std::optional<QDateTime> end = hasEnd ? date("ends_at") : std::nullopt;
    // A date that is present but unreadable rules the promotion out, rather than being taken as an
    // open start or end.
    if ((hasStart && !start) || (hasEnd && !end)) {
        return false;
    }
    if (start && instant < *start) {
        return false;
    }
    // The start is included and the end is not: from 10:00 to 12:00, 10:00 is eligible and 12:00
    // no longer is.
    return !(end && !(instant < *end));
}

// For Arabic the key with "_ar" is tried first, so "title" reads "title_ar". A blank translation
// falls through to the plain key, and a blank text there to the fallback.
QString HomePromotion::copy(bool arabic, std::string_view key, const QString& fallback) const {
    if (arabic) {
        const std::string arabicKey = std::string(key) + "_ar";
        const QString translated = plainText(m_json, arabicKey).trimmed();
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    const QString text = plainText(m_json, key);
    return text.trimmed().isEmpty() ? fallback : text;
}

namespace home_promotion_feed {

std::optional<QDateTime> parseInstant(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        parsed = QDateTime::fromString(trimmed, Qt::ISODate);
    }
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    // Results are in UTC, so 12:00 with offset +04:00 becomes 08:00.
    return parsed.toUTC();
}

HomePromotionFeed read(int status, const QByteArray& body, const QDateTime& now) {
    if (status != 200) {
        throw FeedError("Promotions unavailable");
    }
    const std::optional<boost::json::value> decoded =
        json_read::tryParse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    if (!decoded || !decoded->is_object()) {
        throw FeedError("Invalid promotion feed");
    }
    const boost::json::object& answer = decoded->get_object();
    const auto ok = answer.find("ok");
    const auto items = answer.find("items");
    // The end checks come before the values are read. "ok" must be the boolean true; a 1 or the
    // text "true" is refused.
    if (ok == answer.end() || !ok->value().is_bool() || !ok->value().get_bool() || items == answer.end() ||
        !items->value().is_array()) {
        throw FeedError("Invalid promotion feed");
    }
    HomePromotionFeed feed;
    const boost::json::array& entries = items->value().get_array();
    // The limit applies to entries looked at, not kept: if 10 of the first 100 are unusable, 90
    // remain even when more follow.
    const std::size_t taken = std::min<std::size_t>(entries.size(), 100);
    for (std::size_t i = 0; i < taken; ++i) {
        if (!entries[i].is_object()) {
            continue;
        }
        HomePromotion promotion(entries[i].get_object());
        // "null" is the text textForm gives for a missing or null value, so an id of that form is
        // treated as no id.
        if (!promotion.targetId().isEmpty() && promotion.id() != u"null") {
            feed.items.append(std::move(promotion));
        }
    }
    const auto server = answer.find("server_time");
    std::optional<QDateTime> serverTime;
    if (server != answer.end() && !server->value().is_null()) {
        // A server time that is not text is passed on as empty text, which parseInstant turns into
        // nothing, so the caller's clock is used below instead of failing the feed.
        serverTime = parseInstant(server->value().is_string() ? QString::fromUtf8(server->value().get_string().data(),
                                                                                   static_cast<qsizetype>(server->value().get_string().size()))
                                                              : QString());
    }
    feed.serverTime = serverTime ? *serverTime : now.toUTC();
    return feed;
}

}  // namespace home_promotion_feed

namespace promotion_title {

int passMs(double overflow, int seconds) {
    // The lower limit of 1 keeps the longest pass at 1000 ms or more, above the 600 ms minimum, so
    // the final clamp has a valid range even for small or negative seconds.
    const int bound = std::clamp(seconds - 2, 1, 118);
    // 32 units of overflow take one second. An overflow of 160 gives 5000 ms; with 10 seconds the
    // bound is 8000 ms, so 640, which would need 20000 ms, is cut to 8000.
    const auto ms = static_cast<int>(std::lround(overflow / 32.0 * 1000.0));
    return std::clamp(ms, 600, bound * 1000);
}

}  // namespace promotion_title

namespace promotion_art {

bool allowed(const QString& url, const QString& backendOrigin) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        return false;
    }
    if (address.scheme() == u"https") {
        return true;
    }
    // Plain http passes only for the backend's own host and port, and only when the backend uses
    // http itself. A port left out counts as 80, so it equals an explicit 80.
    const QUrl origin(backendOrigin);
    return address.scheme() == u"http" && origin.isValid() && origin.scheme() == address.scheme() &&
           origin.host().compare(address.host(), Qt::CaseInsensitive) == 0 &&
           origin.port(origin.scheme() == u"https" ? 443 : 80) == address.port(80);
}

QString initials(const QString& developerName) {
    const QStringList words = developerName.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) {
        const QString& word = words[i];
        // A character outside the basic plane fills two QChars, and taking one would leave half of
        // it. Skipping empty parts above means each word has a first character. "nova bay homes"
        // gives "NB".
        result += word.at(0).isHighSurrogate() && word.size() > 1 ? word.left(2) : word.left(1);
    }
    return result.toUpper();
}

}  // namespace promotion_art
