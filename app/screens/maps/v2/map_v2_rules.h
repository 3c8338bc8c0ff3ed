// The rules of the second-generation project map that need no window: the camera's flights and zoom
// steps, the price pills and cluster badges, the marker ids, the texts of the search panel and the
// detail sheet, and the filter sheet's searchable chips.
//
//   map_v2::flightEndZoom(12.9, std::nullopt)   // 14.5
//   map_v2::clusterBadgeLabel(12'345)           // "12.3k"
#pragma once

#include "models/maps_v2/catalog_facets.h"
#include "models/maps_v2/filters_v2.h"
#include "models/projects/project_record.h"
#include "utils/geo/web_mercator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace map_v2 {

// The narrow and wide layouts switch here (1100 is wide).
inline constexpr int kWideFrom = 1100;
inline constexpr double kMinZoom = 3.0;
inline constexpr double kMaxZoom = 18.0;
inline constexpr double kInitialZoom = 10.3;
inline constexpr LatLng kDubai{25.2048, 55.2708};
inline constexpr int kFlightMs = 550;
inline constexpr int kClusterRadius = 55;
// From this zoom every marker stands alone.
inline constexpr int kClusterOffFromZoom = 15;
inline constexpr int kClusterAnimationMs = 500;
inline constexpr int kClusterSide = 58;
inline constexpr int kPillWidth = 88;
inline constexpr int kPillHeight = 34;
inline constexpr int kSelectionSide = 44;
inline constexpr int kSidebarWidth = 360;
inline constexpr int kSidebarRowHeight = 84;
inline constexpr int kResultsShown = 8;
inline constexpr int kChipLimit = 40;
inline constexpr int kSummaryLimit = 90;

// ---- Camera ----
[[nodiscard]] double clampZoom(double zoom);
// A flight's end zoom: the given one, else 14.5 below zoom 13, else the current one.
[[nodiscard]] double flightEndZoom(double currentZoom, std::optional<double> givenZoom);
// "Zoom in" / "Zoom out": the current zoom plus the step, held within 3..18.
[[nodiscard]] double zoomStep(double currentZoom, double step);
// Where a cluster tap flies: the centre of its bounds at the current zoom + 1.6 (held within 3..18);
// none when the centre is not finite.
struct Flight {
    LatLng centre;
    double zoom = 0;
};
[[nodiscard]] std::optional<Flight> clusterFlight(const LatLngBounds& bounds, double currentZoom);
// The ease-in-out cubic curve of a flight.
[[nodiscard]] double easeInOutCubic(double t);
// The camera at progress t (after the curve) between two positions: each coordinate linear.
[[nodiscard]] Flight flightAt(const Flight& from, const Flight& to, double t);

// ---- Markers ----
// A cluster badge's diameter: 40 up to 9, 46 up to 49, 52 up to 149, else 58.
[[nodiscard]] int clusterBadgeSide(int count);
// The count in digits below 1000, else thousands with one decimal and "k" ("1.0k", "12.3k").
[[nodiscard]] QString clusterBadgeLabel(int count);
// The name without its double-quoted parts, trimmed; the name itself when nothing is left.
[[nodiscard]] QString shortName(const QString& name);
// What a pill shows: the compact minimum price, else the short name.
[[nodiscard]] QString pillLabel(const projects::Project& project);
[[nodiscard]] QString pillLabel(const CatalogProject& record);
// The ids of the markers of projects with these stable keys, in order: "mv2-" key "-" and how often
// the key came before.
[[nodiscard]] QStringList markerIds(const QStringList& keys);
[[nodiscard]] QString selectionMarkerId(const QString& key);

// ---- Texts ----
// The non-empty texts joined by " • ".
[[nodiscard]] QString joinMeta(const QStringList& parts);
// The developer and the district (each when not empty).
[[nodiscard]] QString metaLine(const projects::Project& project);
[[nodiscard]] QString metaLine(const CatalogProject& record);
// "+ N more on the map" for the results past the first eight, in English in both languages; empty when
// none are left over.
[[nodiscard]] QString moreOnMap(int visibleCount);
// "N projects" (English) or "N مشروعاً".
[[nodiscard]] QString projectCount(int count, bool english);
// The first payment-plan item's title, else its milestone, else empty; past 90 characters the first 87
// and "…".
[[nodiscard]] QString paymentSummary(const QList<projects::PaymentPlanItem>& plan);
// The first character upper-cased ("freehold" → "Freehold").
[[nodiscard]] QString capitalised(const QString& text);
// "AED " and the price per square foot rounded to a whole number, without separators.
[[nodiscard]] QString perSqftText(double value);
// The status badge of the detail sheet: the label's English text (the UI copy key) for the known
// statuses, else the status in lower case; and the colour's tone (map_shared's tones).
struct StatusBadge {
    QString text;
    bool known = false;  // a UI-copy label, not the raw status
    int tone = 3;        // map_shared::MapStatusTone as int: green, red, blue, grey
};
[[nodiscard]] StatusBadge statusBadge(const QString& status);
// A download's percentage: "…" while the size is unknown, else the rounded percent and "%".
[[nodiscard]] QString percentText(double progress, bool unknown);
// (received, total) → progress and whether the size is unknown.
[[nodiscard]] std::pair<double, bool> downloadProgress(std::int64_t received, std::int64_t total);

// ---- Filter sheet ----
// A chip's label: the label, and two spaces and the count when it is 1 or more.
[[nodiscard]] QString chipLabel(const QString& label, int count);
// The set without `value` when it holds it, else with `value` added at the end.
[[nodiscard]] QStringList toggled(const QStringList& set, const QString& value);

// Area and developer chips: those containing the trimmed, lower-cased search, the first 40, and each
// selected value not among them put first (count 0; the last inserted stands first).
[[nodiscard]] FacetOptions filteredChips(const FacetOptions& options, const QString& search, const QStringList& selected);

// One removable chip of the active filters: its label and what the filters become without it.
struct ActiveChip {
    QString label;
    std::function<FiltersV2Ptr(const FiltersV2&)> remove;
};
// The chips of the active filters in their order: price, price per square foot, each status, each
// emirate, area, developer, unit type, unit layout and ownership value, handover, brochure, payment plan.
[[nodiscard]] std::vector<ActiveChip> activeChips(const FiltersV2& filters);

}  // namespace map_v2
