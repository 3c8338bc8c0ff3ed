// The rules of the intelligence workspace's screens that need no state: layout sizes (side panel,
// divider, grid columns, camera fit padding), the location label, the loading strip's message, sort
// labels, the header's search hint, "Off-plan" chip and keys, the market insight texts, colours and
// badge values, and the public-link check of a project logo. Pure functions of their arguments.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "services/intelligence/intelligence_v3_map_insights.h"
#include "services/intelligence/intelligence_v3_workspace_list.h"

#include <QLocale>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// The module tools in the tools sheet's order.
enum class V3Tool { twin, sourceCompare, opportunities, deal, present, markets, filters, capabilities, cash };

// The basemap styles in the style sheet's order.
enum class V3Basemap { street, dark, satellite };

namespace v3_workspace {

inline constexpr LatLng kDefaultCenter{25.2048, 55.2708};
inline constexpr double kDefaultZoom = 10.5;
inline constexpr double kSinglePointZoom = 16;
inline constexpr double kFitMaxZoom = 17;
inline constexpr double kGroupListZoom = 17;
inline constexpr double kMinZoom = 0;
inline constexpr double kMaxZoom = 19;

inline constexpr double kWideWindow = 900;
inline constexpr double kPanelMin = 300;
inline constexpr double kPanelMax = 620;
inline constexpr double kPanelInitial = 390;
inline constexpr double kDividerWidth = 8;

inline constexpr std::chrono::milliseconds kSearchDelay{180};
inline constexpr std::chrono::milliseconds kClusterDelay{120};
inline constexpr std::chrono::milliseconds kInsightDelay{250};
inline constexpr std::chrono::milliseconds kChromeAfterGestureEnd{850};
inline constexpr std::chrono::milliseconds kChromeAfterLastEvent{1400};

inline constexpr double kSampleCell = 90;
inline constexpr std::size_t kMaxSamples = 20;

// Measured heights of the header and the status strip while they are not laid out.
inline constexpr double kHeaderFallbackHeight = 245;
inline constexpr double kStatusFallbackHeight = 64;

}  // namespace v3_workspace

// ---- Layout -------------------------------------------------------------------------------------

// The side panel's width in a window `windowWidth` wide: none below 900; else `requested` kept between
// 300 and the smaller of 620 and half the window.
[[nodiscard]] std::optional<double> v3SidePanelWidth(double requested, double windowWidth);
// The catalogue width after a divider drag of `dx` (positive to the right): width − dx left to right,
// width + dx right to left, kept between 300 and 620.
[[nodiscard]] double v3DraggedCatalogWidth(double width, double dx, bool rightToLeft);
// Grid columns: whole part of width ÷ 380 above text scale 1.4, else of width ÷ 300, between 1 and 4;
// every other view has 1.
[[nodiscard]] int v3CatalogColumns(IntelligenceV3View view, double width, double textScale);
[[nodiscard]] int v3CatalogRows(int count, int columns);

// The floating bottom navigation stops P + 8 before the end edge in a wide window's map view (it covers
// only the map); 0 otherwise.
[[nodiscard]] double v3BottomNavEndInset(IntelligenceV3View view, double windowWidth, double requestedPanelWidth);
// The header is compact (actions on the second line) while the search is closed below 330 of width.
[[nodiscard]] bool v3HeaderCompact(bool searchOpen, double availableWidth);
// The map controls' bottom margin: min(clearance + 12, max(12, height − 76)); the attribution sits
// clearance + 4 above the bottom.
[[nodiscard]] double v3MapControlsBottomMargin(double availableHeight, double navigationClearance);
[[nodiscard]] double v3AttributionLift(double navigationClearance);

struct V3FitMeasure {
    QSizeF view;                          // the map view
    bool chromeHidden = false;
    std::optional<double> headerHeight;   // none while not laid out (245 then)
    std::optional<double> statusHeight;   // none while not laid out (64 then)
    double navigationClearance = 0;
};
// Left and right min(0.12 × width, 52); top 24 with the header hidden, else min(header + status + 12,
// 0.65 × height); bottom min(0.3 × height, clearance + 12).
[[nodiscard]] QMarginsF v3FitPadding(const V3FitMeasure& measure);

// ---- Texts ----------------------------------------------------------------------------------------

// "Published project location" for a located project; else by location kind "Approved building point"
// or "Location not provided".
[[nodiscard]] QString v3LocationLabel(const QLocale& locale, const IntelligenceV3Entity& entity);
[[nodiscard]] QString v3SortLabel(const QLocale& locale, IntelligenceV3Sort sort);
// "Name" everywhere; the two price orders on the projects layer only.
[[nodiscard]] std::vector<IntelligenceV3Sort> v3SortOptions(IntelligenceV3Layer layer);
[[nodiscard]] QString v3BasemapLabel(const QLocale& locale, V3Basemap basemap);
// "Search projects", "Search projects, buildings, areas", "Search buildings", "Search official areas".
[[nodiscard]] QString v3SearchHint(const QLocale& locale, IntelligenceV3Layer layer);
// The "Off-plan" chip is selected on the projects layer while the ready filter is exactly false.
[[nodiscard]] bool v3OffPlanSelected(IntelligenceV3Layer layer, const IntelligenceV3Filters& filters);
// The empty filter set with the ready filter false.
[[nodiscard]] IntelligenceV3Filters v3OffPlanFilters();

enum class V3WorkspaceKey { openSearch, escape };
// Control+F and Meta+F open the search; Escape runs the escape action.
[[nodiscard]] std::optional<V3WorkspaceKey> v3WorkspaceShortcut(int key, Qt::KeyboardModifiers modifiers);

// ---- Loading strip ----------------------------------------------------------------------------------

struct V3StripInput {
    IntelligenceV3View view = IntelligenceV3View::map;
    bool loading = false;
    bool refreshing = false;
    bool loadError = false;
    std::size_t items = 0;
    bool hasBatch = false;
    std::optional<std::int64_t> total;
    bool complete = false;
    bool partialError = false;
    bool insightOn = false;  // the insight mode is not off
};

struct V3Strip {
    enum class Kind { empty, summaryOnly, full };
    enum class Icon { info, sync, check };
    Kind kind = Kind::empty;
    QString message;
    bool warning = false;
    Icon icon = Icon::check;
    bool liveRegion = false;    // announced while loading or warning
    bool retryShown = false;    // "Retry" (key "v3-check-updates"), only when warning
    bool retryEnabled = false;  // disabled while a load runs
    bool progressShown = false; // while loading
    std::optional<double> progress;  // determinate (0..1) when the total is at least 1
    bool summaryShown = false;  // the insight summary under the strip (map view, insight on)
};

[[nodiscard]] V3Strip v3StatusStrip(const QLocale& locale, const V3StripInput& input);

// ---- Market insights ------------------------------------------------------------------------------

namespace v3_insight_colors {
inline constexpr quint32 kPositive = 0xFF209C76;
inline constexpr quint32 kPositiveFill = 0xFF103F35;
inline constexpr quint32 kNegative = 0xFFD95665;
inline constexpr quint32 kNegativeFill = 0xFF782F3B;
inline constexpr quint32 kTop10 = 0xFFD95665;
inline constexpr quint32 kAverage = 0xFF24A77D;
inline constexpr quint32 kOther = 0xFF7C8295;
inline constexpr quint32 kLabelText = 0xFF16232E;
}  // namespace v3_insight_colors

[[nodiscard]] QString v3InsightLabel(const QLocale& locale, IntelligenceV3Insight mode);
// "1 building", "3 buildings"; "عدد المباني: ٣" style in Arabic (the shared integer format).
[[nodiscard]] QString v3InsightBuildingCount(const QLocale& locale, std::size_t count);
// v rounded to one decimal (halves away from zero), at most two decimals shown, then "%": 6.47 → "6.5%",
// 5.0 → "5%", −0.04 → "0%".
[[nodiscard]] QString v3InsightValueText(const QLocale& locale, double value);
// v ≥ 0 is positive (green), below 0 negative (red); −0.04 is red.
struct V3InsightTone {
    quint32 color = 0;  // ARGB
    quint32 badgeFill = 0;
    bool positive = true;
};
[[nodiscard]] V3InsightTone v3InsightTone(double value);
// "YIELD"/"عائد" for rental yield, "GROWTH"/"نمو" for growth.
[[nodiscard]] QString v3InsightBadgeWord(const QLocale& locale, IntelligenceV3Insight mode);
// "top10": red, 45 px; "average": green, 34 px; any other band grey, 34 px.
struct V3ActivityBand {
    quint32 color = 0;  // ARGB
    double radius = 34;
};
[[nodiscard]] V3ActivityBand v3ActivityBand(const QString& band);

// The summary chip's second line (none in mode off).
[[nodiscard]] std::optional<QString> v3InsightSummaryLine(const QLocale& locale,
                                                          const IntelligenceV3MapInsights& insights);
// The panel's count line: "Loading nearby buildings…" while loading, else "Showing 1 building · 1 nearby
// checked".
[[nodiscard]] QString v3InsightShowingLine(const QLocale& locale, const IntelligenceV3MapInsights& insights);
// The panel's empty line in the financial modes with no values (none otherwise).
[[nodiscard]] std::optional<QString> v3InsightEmptyLine(const QLocale& locale,
                                                        const IntelligenceV3MapInsights& insights);
struct V3InsightErrorCard {
    QString title;
    QString text;
    bool offersFinancialModes = false;  // the "activity" error offers rental yield and growth
};
[[nodiscard]] std::optional<V3InsightErrorCard> v3InsightErrorCard(const QLocale& locale,
                                                                   const IntelligenceV3MapInsights& insights);

// The map overlay of the insights: nothing while reading is not allowed or the mode is off; only points
// inside `bounds` (edges included).
struct V3ActivityCircle {
    LatLng point;
    V3ActivityBand band;
    QString count;    // "dailySalesCount" in the integer format ("Unavailable" when missing)
    QString title;    // the area's title
    QString tooltip;  // title · "dailySalesDate" · "approximate area anchor"
    IntelligenceV3EntityPtr entity;  // an area record holding only "id" and "officialName"
};
struct V3InsightBadge {
    LatLng point;
    V3InsightTone tone;
    QString text;     // "6.5%"
    QString word;     // "YIELD" / "GROWTH"
    QString tooltip;  // title · mode · value · layout title · layout size · as-of date
    QString key;      // "v3-market-badge:" + the canonical id
    IntelligenceV3EntityPtr entity;
};
[[nodiscard]] std::vector<V3ActivityCircle> v3ActivityCircles(const QLocale& locale,
                                                              const IntelligenceV3MapInsights& insights,
                                                              const LatLngBounds& bounds);
[[nodiscard]] std::vector<V3InsightBadge> v3InsightBadges(const QLocale& locale,
                                                          const IntelligenceV3MapInsights& insights,
                                                          const LatLngBounds& bounds);
// The same from the features of a verified activity and from the values of a financial mode.
[[nodiscard]] std::vector<V3ActivityCircle> v3ActivityCircles(const QLocale& locale,
                                                              const std::vector<boost::json::object>& features,
                                                              const LatLngBounds& bounds);
[[nodiscard]] std::vector<V3InsightBadge> v3InsightBadges(const QLocale& locale, IntelligenceV3Insight mode,
                                                          const std::vector<IntelligenceV3MapValue>& values,
                                                          const LatLngBounds& bounds);

// ---- Public project links ----------------------------------------------------------------------------

// A safe public link of a project's "developerLogo": non-empty text, a URI without user information, a
// relative one resolved on the public maps site, the maps site's or the intelligence service's host over
// its secure scheme (https; plain http only to a loopback stand-in), no ".." segment. None otherwise.
[[nodiscard]] std::optional<QString> v3PublicProjectUri(const boost::json::value* value);
[[nodiscard]] std::optional<QString> v3PublicProjectUri(const boost::json::value* value, const QString& mapsHost,
                                                        const QString& intelligenceBase);
