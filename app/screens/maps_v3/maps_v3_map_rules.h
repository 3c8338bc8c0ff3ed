// The third-generation map page's rules as plain functions: camera limits and zoom steps, the search
// radius cycle, control sizes, marker sizes, labels and price texts, the phone sheet's snap points, the
// desktop panel's width, the coverage line, the status strip and the five sorts.
#pragma once

#include "utils/geo/web_mercator.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace maps_v3_map {

// Camera.
inline constexpr double kMinZoom = 2.0;
inline constexpr double kMaxZoom = 19.0;
inline constexpr double kInitialZoom = 10.5;
inline constexpr LatLng kInitialCenter{25.2048, 55.2708};
inline constexpr double kFitPadding = 70.0;
inline constexpr double kFitMaxZoom = 15.0;
inline constexpr double kRecenterZoom = 14.0;

// The zoom after a zoom control: current + delta held within [2, 19].
[[nodiscard]] double zoomStep(double current, double delta);
// The zoom a group marker's or a station bubble's tap moves to: min(current + 2, 19).
[[nodiscard]] double groupTapZoom(double current);

// Basemap styles, stored by name under "maps_v3_style_v1".
enum class MapsV3Style { Street, Dark, Satellite };
inline constexpr char kStyleKey[] = "maps_v3_style_v1";
[[nodiscard]] QString styleName(MapsV3Style style);
// Exact names only ("Satellite" with a capital is not a style).
[[nodiscard]] std::optional<MapsV3Style> styleFromName(const QString& name);
// The English menu label ("Street", "Dark", "Satellite").
[[nodiscard]] QString styleLabel(MapsV3Style style);

// Search radius: none -> 2 -> 5 -> 10 -> none (anything else -> none).
[[nodiscard]] std::optional<int> nextRadius(std::optional<int> radiusKm);
// "Radius off" or "Radius 5 km", in the current language.
[[nodiscard]] QString radiusTooltip(std::optional<int> radiusKm);

// Overlay controls: 52 px from a 380-px map view, else 46; the shortcut strip 43 % of it, at most 156.
[[nodiscard]] int controlButtonSize(double mapWidth);
[[nodiscard]] double shortcutStripWidth(double mapWidth);

// "1.3M", "850K", "999": the number part of a price in AED (no grouping).
[[nodiscard]] QString priceNumber(double aed);
// The marker pill: "AED " + the number part.
[[nodiscard]] QString markerPrice(double aed);

// One marker of a cluster.
struct MarkerSpec {
    double width = 0;
    double height = 0;
    bool group = false;
    bool promoted = false;
    QString accessibleName;
};
// `projectName`: the single member's project name, none when the project is unknown.
[[nodiscard]] MarkerSpec markerSpec(int memberCount, const std::optional<QString>& projectName, int promotedCount,
                                    bool arabic);

// Where one marker of the map sits on the view: its centre (the cluster's point) and its kind.
struct MarkerPlace {
    QPointF centre;
    bool group = false;
    bool promoted = false;
};
// A single project's marker boxes around its centre: the round badge at the top and the price pill
// under it (the marker look draws them there).
[[nodiscard]] QRectF badgeBox(const MarkerPlace& place);
[[nodiscard]] QRectF priceTagBox(const MarkerPlace& place);
// A group's round bubble, or a single project's badge.
[[nodiscard]] QRectF bodyBox(const MarkerPlace& place);
// Which markers show their price pill (false for groups): a pill is drawn only where it covers no
// other marker's badge or bubble, no `covers` rectangle (the overlay controls over the map) and no
// pill shown before it; promoted projects claim their room first, then the others in list order.
// A marker without its pill keeps its badge in place.
[[nodiscard]] std::vector<bool> priceTagsShown(const std::vector<MarkerPlace>& places,
                                               const std::vector<QRectF>& covers);
// The marker's height without its pill, and where its centre then sits (a fraction of that height),
// so that the badge stays where the whole marker would draw it.
[[nodiscard]] double taglessHeight(bool promoted);
[[nodiscard]] double taglessAnchor(bool promoted);

// Phone results sheet: fractions of the available height.
struct SheetSizes {
    double minimum = 0;
    double initial = 0;
    double maximum = 0;
    std::vector<double> snaps;  // ascending, no duplicates
};
[[nodiscard]] SheetSizes sheetSizes(double layoutHeight, double bottomInset, bool compact);
// Narrower than 360, or a text scale that makes 1 px into 1.5 px or more.
[[nodiscard]] bool compactPhone(double width, double textScale);
// The page header hides its wordmark below 440 px at a text scale of 1.7 or more.
[[nodiscard]] bool compactHeader(double width, double textScale);
// The header's logo and round buttons: 44 below 380 px and in the compact header, else 50.
[[nodiscard]] int headerControlSize(double width, double textScale);
// The catalogue header's brochure shortcut is the round button below 600 px or from text scale 1.5.
[[nodiscard]] bool compactCatalogueShortcut(double width, double textScale);

// Desktop catalogue panel.
inline constexpr double kPanelMin = 300.0;
inline constexpr double kPanelMax = 620.0;
inline constexpr double kPanelInitial = 390.0;
// The shown width: clamped to [300, min(0.55 x row, 620)] (never below 300).
[[nodiscard]] double panelShownWidth(double panelWidth, double rowWidth);
// After a drag by `dx` (towards the map is negative in a left-to-right layout): (width - dx) in [300, 620].
[[nodiscard]] double panelDragged(double panelWidth, double dx);

// "Explore projects on map", or "120 on map · 4 without location".
[[nodiscard]] QString coverageLabel(int located, int total, bool arabic);
[[nodiscard]] bool hasMapLocation(std::optional<double> latitude, std::optional<double> longitude);


}  // namespace maps_v3_map
