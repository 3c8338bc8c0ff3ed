// The intelligence map's layers as drawings for the shared map view: the record pins of the workspace's
// markers, the transport lines and stations, and the insight circles, yield or growth badges and area
// activity labels. Which records, lines and values show are the workspace's and the overlays' rules;
// this turns them into markers with faces and into the view's shapes.
#pragma once

#include "screens/intelligence_map/canvas/v3_marker_faces.h"
#include "screens/intelligence_map/intelligence_v3_workspace_state.h"

#include <QImage>
#include <QLocale>

#include <functional>


namespace v3_map_layers {

// One marker per workspace marker; `logo` gives a project's loaded logo (null: the building icon).
[[nodiscard]] V3MapDrawing pins(const std::vector<V3MarkerSpec>& markers,
                                const std::function<QImage(const QString& uri)>& logo = {});

// The station's icon by its mode: tram, bus, boat, else a train.
[[nodiscard]] QString stationIcon(const QString& mode);
// Lines 3 px with round ends (planned ones dashed 6 on 5), stations 26 × 26 under the pins; the
// view draws the stations that are in view.
[[nodiscard]] V3MapDrawing transit(const std::vector<v3_transit::Line>& lines,
                                   const std::vector<v3_transit::Station>& stations);
// The transit state's lines and every station of the modes switched on (nothing when it draws nothing).
[[nodiscard]] V3MapDrawing transit(const IntelligenceV3Transit& transit, const QLocale& locale);

// The insight overlay: nothing when not allowed or off; activity circles (radius by band) with their
// area labels, or value circles (32 px) with their 58 × 58 badges.
inline constexpr double kValueCircle = 32.0;  // radius
struct InsightInput {
    IntelligenceV3Insight mode = IntelligenceV3Insight::off;
    bool allowed = false;
    std::vector<IntelligenceV3MapValue> values;        // the financial modes
    std::vector<boost::json::object> features;         // the activity mode: the verified activity's features
};
[[nodiscard]] InsightInput insightInput(const IntelligenceV3MapInsights& insights);
[[nodiscard]] V3MapDrawing insights(const InsightInput& input, const QLocale& locale);

}  // namespace v3_map_layers
