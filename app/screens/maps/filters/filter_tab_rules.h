// The rules of the classic filter tabs, apart from their widgets: chip selection, the status list, the
// typed numbers and their min/max order, the range sliders, the handover presets and quarter texts,
// and the option picker's search. Every function is pure; the tab widgets call them and redraw.
#pragma once

#include "models/projects/project_filters.h"
#include "utils/dart_values.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace maps::filter_rules {

// ---- Chips ----
// Compared lower-cased and trimmed on both sides.
[[nodiscard]] bool chipSelected(const QStringList& selection, const QString& option);
// The selection without every entry equal to `option`, with `option` appended when it was not selected.
[[nodiscard]] QStringList toggleChip(const QStringList& selection, const QString& option);
// A single choice: deselecting the chosen option gives none.
[[nodiscard]] std::optional<QString> toggleSingle(const std::optional<QString>& value, const QString& option);

// ---- Status ----
struct StatusOption {
    QString value;
    QString label;
};
// "available" Available, "launch" Launch, "sold_out" Sold out.
[[nodiscard]] QList<StatusOption> statusOptions();
// Toggles the value in `statuses`, then syncs `status` and `includeSoldOut`.
void toggleStatus(projects::ProjectFilters& filters, const QString& value);
[[nodiscard]] bool soldOutSwitchOn(const projects::ProjectFilters& filters);
[[nodiscard]] bool soldOutSwitchEnabled(const projects::ProjectFilters& filters);

// ---- Typed numbers ----
// Commas removed, trimmed; empty or not a whole number: none.
[[nodiscard]] std::optional<double> parseWhole(const QString& text);
// Commas removed, trimmed; empty or not a decimal number ("1.2.3"): none.
[[nodiscard]] std::optional<double> parseDecimal(const QString& text);
// The value as a whole number, rounded half away from zero; none: "".
[[nodiscard]] QString wholeText(std::optional<double> value);
// Both set and min above max: they change places (true).
bool normalizeMinMax(std::optional<double>& min, std::optional<double>& max);

// ---- Range sliders ----
struct RangeSlider {
    double max = 0;
    int divisions = 200;
    [[nodiscard]] double step() const { return max / divisions; }
    // Clamped into 0..max.
    [[nodiscard]] double thumb(double value) const;
    // The nearest step, as a whole number.
    [[nodiscard]] double snap(double value) const;
};
inline constexpr RangeSlider kPriceSlider{50'000'000, 200};
inline constexpr RangeSlider kAreaSlider{20'000, 200};

// ---- Handover ----
struct HandoverPreset {
    QString label;
    std::optional<dart::DartDateTime> from;
    std::optional<dart::DartDateTime> to;
};
// "Ready now" (to = now), Y, Y + 1, "Y + 2+" (from 1 January Y + 2, no end); local dates at midnight.
[[nodiscard]] QList<HandoverPreset> handoverPresets(const dart::DartDateTime& now);
// "Q" + quarter + " " + year, or none for no date.
[[nodiscard]] std::optional<QString> quarterText(const std::optional<dart::DartDateTime>& date);
// The date picker's range: 1 January of the year − 5 to 1 January of the year + 15.
[[nodiscard]] QDate pickerFirstDate(const dart::DartDateTime& now);
[[nodiscard]] QDate pickerLastDate(const dart::DartDateTime& now);
// A picked calendar date as a local date at midnight.
[[nodiscard]] dart::DartDateTime localMidnight(const QDate& date);

// ---- Option picker ----
// The options whose lower-cased text contains the lower-cased query (not trimmed), in order.
[[nodiscard]] QStringList pickerMatches(const QStringList& options, const QString& query);
// "Select District".
[[nodiscard]] QString pickerTitle(const QString& title);
// "Search developer…".
[[nodiscard]] QString pickerHint(const QString& title);
// The picker's height: it opens at 0.7 of the window's and is dragged by its handle between 0.4 and 0.92.
[[nodiscard]] int pickerOpenHeight(int windowHeight);
[[nodiscard]] int pickerDraggedHeight(int windowHeight, int startHeight, int draggedDown);

}  // namespace maps::filter_rules
