// The rules of the second-generation intelligence workspace that need no window: which layout a view and
// a width get, the header's size and narrow form, the Escape order, the compact sheet's fractions, the
// camera fit's margins and zoom steps, the automatic fit's permission, the status strip's text, a marker
// tap, the marker tooltip and the matched transaction range. The side panel width and the divider drag
// are the third generation's (v3SidePanelWidth, v3DraggedCatalogWidth), as are the camera constants.
#pragma once

#include "models/intelligence/intelligence_v2_copy.h"
#include "models/intelligence/intelligence_v2_detail.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include <QLocale>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace v2_workspace {
inline constexpr double kCompactPage = 1100;  // the page hands a compact workspace below this width
inline constexpr double kHeaderMaxWidth = 760;
inline constexpr double kSheetHidesHeader = 0.35;
inline constexpr double kSheetMax = 0.85;
inline constexpr double kListZoom = v3_workspace::kGroupListZoom;
}  // namespace v2_workspace

enum class V2Layout { fullCatalogue, compactMap, wideMap };
[[nodiscard]] V2Layout v2Layout(IntelligenceV2View view, double width);
[[nodiscard]] bool v2CompactPage(double windowWidth);

struct V2HeaderLook {
    double controlSize = 50;  // 50 from a 380 px block, else 48
    bool showTitle = true;    // no title block below 440 px at text scale 1.7 or more
};
[[nodiscard]] V2HeaderLook v2HeaderLook(double blockWidth, double textScale);

enum class V2Escape { blurSearch, showChrome, closeRoute };
[[nodiscard]] V2Escape v2EscapeAction(bool searchFocused, bool chromeHidden);

struct V2SheetExtents {
    double initial = 0.15;
    double minimum = 0.13;
    double maximum = v2_workspace::kSheetMax;
};
// Small below 360 px of width or from text scale 1.5.
[[nodiscard]] bool v2SmallSheet(double windowWidth, double textScale);
[[nodiscard]] V2SheetExtents v2SheetExtents(bool small);
// The sheet's reported extent, else 0.24 (small) or 0.15.
[[nodiscard]] double v2SheetFraction(std::optional<double> reported, bool small);
// The header is shown unless the chrome is hidden or the sheet is above 0.35.
[[nodiscard]] bool v2HeaderShown(bool chromeHidden, std::optional<double> sheetExtent);

// Left and right min(0.12 w, 52); top 24 (header hidden) or min(0.32 h, 245); bottom min(0.3 h, h s + 28),
// s the sheet fraction in the compact map, else 0.
[[nodiscard]] QMarginsF v2FitPadding(QSizeF view, bool chromeHidden, bool compactMap, double sheetFraction);
[[nodiscard]] double v2ZoomStep(double zoom, double step);

struct V2AutoFitFacts {
    bool mapReady = false;
    bool mapView = true;
    bool allowed = true;
    bool locked = false;
    bool done = false;
    bool loading = false;
    std::optional<std::size_t> batchCount;  // none without a batch
    std::size_t fittedCount = 0;
    bool userMoved = false;
    int located = 0;
};
[[nodiscard]] bool v2AutoFitAllowed(const V2AutoFitFacts& facts);

struct V2StripFacts {
    bool loading = false;
    bool refreshing = false;
    bool locating = false;  // the current batch waits for its locations
    bool error = false;
    bool hasBatch = false;
    bool batchFailure = false;
    bool complete = false;
    std::size_t items = 0;
};
struct V2Strip {
    bool shown = false;
    QString text;
    bool problem = false;
    QString buttonTooltip;  // "Retry" with a problem, else "Check for updates"
    bool buttonEnabled = false;
};
[[nodiscard]] V2Strip v2StatusStrip(const QLocale& locale, const V2StripFacts& facts);

enum class V2TapAction { nothing, openRecord, openList, fitRecords };
// `records`: the visible records of the cluster's keys in the controller's order.
[[nodiscard]] V2TapAction v2TapAction(bool canRead, const IntelligenceV2Entities& records, bool areaOnly,
                                      double zoom);

struct V2MarkerFacts {
    std::size_t count = 0;
    IntelligenceV2EntityPtr record;  // the one record of a single-key marker
    QString signal;                  // a signal's name
    bool mixed = false;
    bool areaOnly = false;
};
// "<title or N records> · <signal or Mixed movement> · <location line or empty>".
[[nodiscard]] QString v2MarkerTooltip(const QLocale& locale, const V2MarkerFacts& marker);

// The smallest and largest amount of the "Transaction" events, joined by " – "; "Unavailable" without one.
[[nodiscard]] QString v2TransactionRange(const QLocale& locale,
                                         const std::vector<IntelligenceV2Event>& events);
