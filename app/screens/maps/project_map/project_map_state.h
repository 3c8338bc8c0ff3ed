// What the classic project map screen shows besides the loader's state: its chips, stats, which
// overlays stand, the preview rail's order, the focus area of the market panel and the layout sizes.
// Plain rules over the loader's projects and the filters, tested without a window; the page draws them.
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"
#include "services/maps/map_project_records.h"
#include "utils/geo/map_camera.h"

#include <QList>
#include <QString>

#include <optional>

namespace project_map {

inline constexpr int kWideFrom = 1100;
inline constexpr int kRailLimit = 20;
inline constexpr int kSidebarWidth = 240;

// Which filter tab a chip opens; none for "Reset All".
struct MapChip {
    QString key;    // "stock", "status", "price", "area", "units", "handover", "amenities", "developer", "reset"
    QString label;  // in the current language where the chip has an Arabic form
    QString icon;
    bool selected = false;
    std::optional<int> tab;
};

struct MapStat {
    QString icon;
    QString text;
};

// The layers that stand over the map now.
struct MapOverlays {
    bool sidebar = false;
    bool zoomHint = false;
    bool error = false;
    bool empty = false;
    bool rail = false;
    // The rail would stand but the user hid it: "Show projects".
    bool railHiddenButton = false;
};

// What the overlays read of the loader.
struct ViewportView {
    bool needsZoomIn = false;
    bool loading = false;
    bool hasError = false;
    bool hasProjects = false;
    bool previewRailHidden = false;
};

// The filters' show-sold-out switch is on or their status list holds "sold_out".
[[nodiscard]] bool showsSoldOut(const projects::ProjectFilters& filters);
// The chips in order; "Reset All" only while a filter is active or the trimmed search is not empty.
[[nodiscard]] QList<MapChip> chips(const projects::ProjectFilters& filters, const QString& search, bool arabic);
// "N projects", "N active", "N launch" (above 0 only), "sold-out hidden" (while sold-out projects are hidden).
[[nodiscard]] QList<MapStat> stats(const maps::ProjectList& projects, const projects::ProjectFilters& filters);
[[nodiscard]] MapOverlays overlays(const ViewportView& view, bool wide);
// At most `limit` projects: the selected one first, then by rising minimum price (none last).
[[nodiscard]] maps::ProjectList railOrder(const maps::ProjectList& projects, const std::optional<QString>& selected,
                                          int limit = kRailLimit);
// The trimmed district met most often, the first met winning a tie; none without any.
[[nodiscard]] std::optional<QString> focusArea(const maps::ProjectList& projects);
// `bottomPadding` when above 0, else the safe-area inset plus 12.
[[nodiscard]] double bottomOffset(double bottomPadding, double safeAreaBottom = 0);
// The market panel's distance from the bottom: 158 above the offset while the rail stands, else 4.
[[nodiscard]] double marketPanelBottom(double offset, bool railShown);
// The top overlay's end padding: 260 wide, else 88 with the side controls, 12 without.
[[nodiscard]] int topOverlayEndPadding(bool wide, bool sideControlsExpanded);
// Where a tapped cluster first takes the camera, before the map zooms to its members: the middle of their
// bounds at one zoom step closer, kept within 0 … 18; none when that middle is not a finite place.
[[nodiscard]] std::optional<CameraPosition> clusterTapCamera(const LatLngBounds& members, const CameraPosition& now);

// The project's first image (map_shared::firstNonEmpty) when it is an https address or one on this
// computer; empty otherwise (the card shows its placeholder).
[[nodiscard]] QString imageAddress(const projects::Project& project);
// The card's line of district and developer, those not blank, joined by " · ".
[[nodiscard]] QString placeLine(const projects::Project& project);

// The screen's own switches, kept for the page's lifetime.
struct ScreenSwitches {
    bool marketIntelOpen = false;
    bool sideControlsExpanded = true;
};

}  // namespace project_map
