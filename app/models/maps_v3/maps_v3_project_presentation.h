// The small display functions of the third-generation map's records: display texts, calendar dates and
// readable status labels. They read the current language, so they run on the UI thread.
#pragma once

#include <boost/json/fwd.hpp>

#include <QDate>
#include <QString>

#include <optional>

namespace maps_v3_project_presentation {

// mapsV3String, but also none for the placeholders "null", "undefined", "none" and "n/a" (any case).
[[nodiscard]] std::optional<QString> mapsV3DisplayText(const boost::json::value* value);
[[nodiscard]] std::optional<QString> mapsV3DisplayText(const std::optional<QString>& text);
// The calendar date of a date or date-time text, as written (no zone conversion).
[[nodiscard]] std::optional<QDate> mapsV3CalendarDate(const boost::json::value* value);
// The same of a value's text form (maps_v3_models::mapsV3String). Reads no process-wide state.
[[nodiscard]] std::optional<QDate> mapsV3CalendarDate(const std::optional<QString>& text);

}  // namespace maps_v3_project_presentation

namespace maps_v3_project_cards {

// "UNDER_CONSTRUCTION" → "UNDER CONSTRUCTION", "off_plan" → "Off plan", in the current language; "Not
// recorded" when there is none.
[[nodiscard]] QString mapsV3ReadableStatus(const boost::json::value* value);
[[nodiscard]] QString mapsV3ReadableStatus(const std::optional<QString>& text);

}  // namespace maps_v3_project_cards
