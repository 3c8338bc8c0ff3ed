// The tolerant value readers of the third-generation map.
#include "models/maps_v3/maps_v3_models.h"

#include "models/maps_v3/maps_v3_project_presentation.h"

#include "utils/json_read.h"
#include "utils/maps_media.h"

#include <QRegularExpression>

#include <boost/json/value.hpp>

#include <algorithm>
#include <limits>

namespace maps_v3_models {

namespace {

// Reads loosely typed JSON values into trimmed texts, numbers, UTC dates, lists and media links,
// giving none or an empty list where a value does not fit. mapsV3String is the common step: the
// number, date, list and media readers take their text from it. ValueMemo works on raw UTF-8 text
// and remembers results by that text, so repeated values are converted once. Media paths in plain
// characters take a short way that joins them to the maps origin without parsing a URL.
bool plainEnd(char c) {
    return c > ' ' && c < 0x7f;
}

// A path on the maps host written in plain characters: resolve reads it (a valid relative reference
// beginning with "/media/" or "/assets/") as the origin followed by the path, with no URL to parse.
bool plainMediaPath(std::string_view text) {
    // The lengths must match the prefixes, 7 and 8 characters. A text shorter than that is
    // compared whole by substr and simply fails.
    if (text.substr(0, 7) != "/media/" && text.substr(0, 8) != "/assets/") {
        return false;
    }
    // A percent sign, question mark, space or non-ASCII byte sends the text to the full resolver,
    // since joining alone may not give the right link for it.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
               c == '.' || c == '_' || c == '~';
    });
}

const QString& mapsOrigin() {
    // Worked out once and kept for the life of the process, so the host is taken to stay the same.
    static const QString origin = maps_media::originFor(maps_media::publicMapsHost());
    return origin;
}

}  // namespace

std::optional<QString> mapsV3Text(std::string_view utf8) {
    // Plain ASCII at both ends means there is no white space to trim. A byte of 0x80 or above
    // fails the test whether char is signed or not, so Unicode spaces such as the no-break space
    // still reach trimmed().
    if (!utf8.empty() && plainEnd(utf8.front()) && plainEnd(utf8.back())) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));  // nothing to trim
    }
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> mapsV3String(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return mapsV3Text(std::string_view(value->get_string().data(), value->get_string().size()));
    }
    // Values of other kinds, such as numbers, are accepted in their text form, so a field sent as
    // 12 instead of "12" still gives a text.
    QString text = json_read::textForm(*value).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// Accepts the special names in this exact spelling, then plain decimals. " 1.5e3 " gives 1500,
// while "1,200", "12 AED" and an empty text give none.
std::optional<double> parseDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    // A sign may stand before the special texts too: "-NaN" is not a number like "NaN".
    if (trimmed == QLatin1String("NaN") || trimmed == QLatin1String("+NaN") || trimmed == QLatin1String("-NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity")) {
        return std::numeric_limits<double>::infinity();
    }
    if (trimmed == QLatin1String("-Infinity")) {
        return -std::numeric_limits<double>::infinity();
    }
    static const QRegularExpression literal(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!literal.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // A text of the right shape can still fail here: "1e999" is too large for a double and gives
    // none, not infinity.
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

// JSON numbers are taken directly; whole numbers beyond 2^53 may be rounded. Anything else goes
// through its text, so "12.5" in quotes is read too, and null or a missing value becomes an empty
// text, which parseDecimal refuses.
std::optional<double> mapsV3Double(const boost::json::value* value) {
    if (value != nullptr) {
        if (value->is_int64()) {
            return static_cast<double>(value->get_int64());
        }
        if (value->is_uint64()) {
            return static_cast<double>(value->get_uint64());
        }
        if (value->is_double()) {
            return value->get_double();
        }
    }
    return parseDecimal(mapsV3String(value).value_or(QString()));
}

std::optional<dart::DartDateTime> mapsV3DateOf(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto parsed = dart::DartDateTime::tryParse(*text);
    if (!parsed) {
        return std::nullopt;
    }
    // Brings dates written with different offsets to UTC, so that they can be compared and shown
    // on one scale.
    return parsed->toUtc();
}

std::optional<dart::DartDateTime> mapsV3Date(const boost::json::value* value) {
    return mapsV3DateOf(mapsV3String(value));
}

QStringList mapsV3Strings(const boost::json::value* value) {
    QStringList result;
    if (value == nullptr || !value->is_array()) {
        return result;
    }
    for (const boost::json::value& element : value->get_array()) {
        // Null and blank elements are dropped, so positions in the result may differ from those in
        // the array.
        if (auto text = mapsV3String(&element)) {
            result.append(std::move(*text));
        }
    }
    return result;
}

std::optional<QString> resolveMapsV3MediaOf(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    // The text must not be empty, as front() reads its first character; mapsV3Text and
    // mapsV3String give none instead of an empty text. The size limit keeps the conversion below
    // small, and longer texts go to the full resolver.
    if (text->size() < 256 && text->front().unicode() == '/') {
        // Characters outside Latin-1 become question marks, which the plain check refuses, so a
        // lossy conversion never reaches the joined link.
        const QByteArray latin = text->toLatin1();
        if (plainMediaPath(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())))) {
            return mapsOrigin() + *text;
        }
    }
    return maps_media::resolve(*text, maps_media::publicMapsHost());
}

std::optional<QString> resolveMapsV3Media(const boost::json::value* value) {
    return resolveMapsV3MediaOf(mapsV3String(value));
}

PaymentPlanFacts paymentPlanFacts(const boost::json::value& plans) {
    PaymentPlanFacts facts;
    if (!plans.is_array()) {
        return facts;
    }
    for (const boost::json::value& plan : plans.get_array()) {
        const boost::json::object* object = plan.if_object();
        if (object == nullptr) {
            continue;
        }
        // A plan without a true or false flag adds nothing, so the flags do not line up with the
        // plans by position.
        if (const boost::json::value* flag = object->if_contains("postHandover"); flag != nullptr && flag->is_bool()) {
            facts.postHandover.push_back(flag->get_bool());
        }
        if (const boost::json::value* items = object->if_contains("items"); items != nullptr && items->is_array()) {
            for (const boost::json::value& item : items->get_array()) {
                if (const boost::json::object* milestone = item.if_object()) {
                    // Joins both fields with a space: "Deposit" and "On booking" give "Deposit On
                    // booking". A missing field counts as empty but the space stays, so an item
                    // with neither gives a single space.
                    facts.milestones.append(mapsV3String(milestone->if_contains("name")).value_or(QString()) +
                                            QLatin1Char(' ') +
                                            mapsV3String(milestone->if_contains("milestone")).value_or(QString()));
                }
            }
        }
    }
    return facts;
}

QStringList paymentTags(const boost::json::value* tags) {
    QStringList out;
    if (tags == nullptr || !tags->is_array()) {
        return out;
    }
    for (const boost::json::value& tag : tags->get_array()) {
        const boost::json::object* object = tag.if_object();
        const boost::json::value* name = object != nullptr ? object->if_contains("tag") : nullptr;
        // Tags must be real strings here and are kept as written, untrimmed and even when empty,
        // unlike the elements mapsV3Strings reads.
        if (name != nullptr && name->is_string()) {
            out.append(QString::fromUtf8(name->get_string().data(), static_cast<qsizetype>(name->get_string().size())));
        }
    }
    return out;
}

ValueMemo::Date dateOf(const std::optional<QString>& text) {
    return {mapsV3DateOf(text), maps_v3_project_presentation::mapsV3CalendarDate(text)};
}

// The key is the text before trimming, so the same date with extra spaces gets its own entry. A
// string is built for the key only on a miss, and unreadable dates are remembered as well.
const ValueMemo::Date& ValueMemo::date(std::string_view text) {
    auto found = m_dates.find(text);
    if (found == m_dates.end()) {
        found = m_dates.emplace(std::string(text), dateOf(mapsV3Text(text))).first;
    }
    return found->second;
}

const std::optional<QString>& ValueMemo::text(std::string_view text) {
    auto found = m_texts.find(text);
    // Blank texts are stored as none, so they too are trimmed just once.
    if (found == m_texts.end()) {
        found = m_texts.emplace(std::string(text), mapsV3Text(text)).first;
    }
    return found->second;
}

std::optional<QString> ValueMemo::media(std::string_view text) {
    // Plain paths skip the memo, because joining them is cheap and storing each one would only
    // make the map grow. The joined text is new each time, which is why this method returns a
    // value and not a reference like the other two.
    if (plainMediaPath(text)) {
        return mapsOrigin() + QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
    }
    auto found = m_media.find(text);
    if (found == m_media.end()) {
        found = m_media.emplace(std::string(text), resolveMapsV3MediaOf(mapsV3Text(text))).first;
    }
    return found->second;
}

}  // namespace maps_v3_models
