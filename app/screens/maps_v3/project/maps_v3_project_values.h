// The project page's small rules without a widget: the record reader over alternative list keys, the
// amount text, the payment summary, the header's and fact grids' sizes by width and text scale, the
// dates of the overview and the coordinate text of the location tab.
#pragma once

#include "models/maps_v3/maps_v3_project.h"

#include <boost/json/fwd.hpp>
#include <boost/json/object.hpp>

#include <QDate>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace maps_v3_project_sheet {

// The first key whose value is a list decides: its elements that are objects, in order (others skipped).
// No key holding a list, or a list without objects, gives an empty result.
[[nodiscard]] std::vector<boost::json::object> mapsV3Records(const boost::json::object& map,
                                                             std::initializer_list<std::string_view> keys);
// The objects inside a list value, others skipped; empty when the value is not a list.
[[nodiscard]] std::vector<boost::json::object> listOfMaps(const boost::json::value* value);

// "AED " and the number grouped by "#,##0.##" in Western digits ("AED 2,500,000.5"); the copy of
// "Not recorded" when the value does not read as a number.
[[nodiscard]] QString aed(const boost::json::value* value);
[[nodiscard]] QString aed(std::optional<double> value);
// "#,##0.##" in Western digits.
[[nodiscard]] QString groupedNumber(double value);

// None unless display text; else the "|"-separated parts that are display text, joined by " · ".
[[nodiscard]] std::optional<QString> mapsV3Summary(const boost::json::value* value);
[[nodiscard]] std::optional<QString> mapsV3Summary(const std::optional<QString>& text);

// The header: narrower than 600 is narrow; narrow at text scale 1.7 or more is compact (no chip, no
// place line, 340 high).
inline constexpr int kNarrowWidth = 600;
inline constexpr int kMaxContentWidth = 1120;
[[nodiscard]] bool compactHero(double width, double textScale);
[[nodiscard]] double heroHeight(double width, double textScale);
// 52 + 22 × clamp(s − 1, 0, 2).
[[nodiscard]] double tabHeight(double textScale);
// MapsV3Facts: 3 from 600; from 300, 2 (1 at text scale 1.6 or more); else 1.
[[nodiscard]] int factColumns(double width, double textScale);
// The overview's key facts: 4 from 900, 2 from 600, else 1.
[[nodiscard]] int keyFactColumns(double width);
// (width − gap × (columns − 1)) / columns.
[[nodiscard]] double cellWidth(double width, int columns, double gap);

// "d MMM yyyy · HH:mm" in local time, Western digits.
[[nodiscard]] QString checkedText(const dart::DartDateTime& moment, const QString& languageCode);
// The calendar day by the "yMMMd" skeleton of the language, Western digits.
[[nodiscard]] QString shortDate(const QDate& date, const QString& languageCode);
// The overview's handover value: the raw text's calendar day, else the moment's, else the copy of "Not recorded".
[[nodiscard]] QString handoverText(const MapsV3Project& project, const QString& languageCode);
// The shortest decimal that reads back as the same number, with ".0" on whole numbers ("25.0").
[[nodiscard]] QString coordinateText(double value);

}  // namespace maps_v3_project_sheet
