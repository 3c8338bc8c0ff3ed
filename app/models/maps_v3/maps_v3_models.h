// The tolerant value readers of the third-generation map's camel-case JSON: none of them throws, each
// takes any JSON value (a null pointer or JSON null counts as absent).
#pragma once

#include "utils/dart_values.h"

#include <boost/json/fwd.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maps_v3_models {

// The value's text form, trimmed; blank and absent give none. Integers as their digits, other numbers
// in their shortest form with a fraction ("12.0"), booleans as "true"/"false".
[[nodiscard]] std::optional<QString> mapsV3String(const boost::json::value* value);
// mapsV3String of a JSON text given as its unescaped UTF-8 bytes.
[[nodiscard]] std::optional<QString> mapsV3Text(std::string_view utf8);
// A JSON number as it is; anything else parsed from its trimmed text as a decimal literal ("NaN" and
// "Infinity" pass through as such); thousands separators and words give none.
[[nodiscard]] std::optional<double> mapsV3Double(const boost::json::value* value);
// An ISO 8601 date or date-time (a zoneless one is local time), converted to UTC.
[[nodiscard]] std::optional<dart::DartDateTime> mapsV3Date(const boost::json::value* value);
// An array's elements through mapsV3String, blanks dropped; anything else gives an empty list.
[[nodiscard]] QStringList mapsV3Strings(const boost::json::value* value);
// A media address on the public maps host (maps_media::resolve), or none.
[[nodiscard]] std::optional<QString> resolveMapsV3Media(const boost::json::value* value);

// A decimal literal as the readers accept it, or none.
[[nodiscard]] std::optional<double> parseDecimal(const QString& text);

// mapsV3Date of a value's text form (none stays none).
[[nodiscard]] std::optional<dart::DartDateTime> mapsV3DateOf(const std::optional<QString>& text);
// resolveMapsV3Media of a value's text form (none stays none).
[[nodiscard]] std::optional<QString> resolveMapsV3MediaOf(const std::optional<QString>& text);

// What the filters read of a project's "paymentPlan": each plan object's JSON boolean "postHandover", and
// for each object of its "items" the milestone's "name", a space and its "milestone" (mapsV3String, blank
// when none). Anything but an array has no plans.
struct PaymentPlanFacts {
    std::vector<bool> postHandover;
    QStringList milestones;
    bool operator==(const PaymentPlanFacts&) const = default;
};
[[nodiscard]] PaymentPlanFacts paymentPlanFacts(const boost::json::value& plans);
// The "tag" of each object of a "paymentTags" array that is a JSON text, as written.
[[nodiscard]] QStringList paymentTags(const boost::json::value* tags);

// The readings of the texts one list of records gives, each text read once (a catalogue repeats its
// developers, districts, statuses, handover months, check times and developer logos): a text's
// mapsV3Text, its instant (mapsV3Date) and calendar date (maps_v3_project_presentation::mapsV3CalendarDate),
// and its media address (resolveMapsV3Media; a plain path on the maps host is read at once, not kept).
// Keyed by the JSON text's unescaped bytes, in flat tables (a reading returned holds until the next is
// asked for); one reader's, on one thread.
class ValueMemo {
public:
    struct Date {
        std::optional<dart::DartDateTime> instant;
        std::optional<QDate> day;
    };
    [[nodiscard]] const std::optional<QString>& text(std::string_view text);
    [[nodiscard]] const Date& date(std::string_view text);
    [[nodiscard]] std::optional<QString> media(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    template <typename T>
    using ByText = boost::unordered_flat_map<std::string, T, Hash, std::equal_to<>>;

    ByText<std::optional<QString>> m_texts;
    ByText<Date> m_dates;
    ByText<std::optional<QString>> m_media;
};

// The date readings of one text form (the memo's reading of a text, and the reading of any other value).
[[nodiscard]] ValueMemo::Date dateOf(const std::optional<QString>& text);

}  // namespace maps_v3_models
