// What the intelligence map draws on the shared map view, as plain values: markers with the face the
// canvas's marker look paints for each (by marker id) and the view's shapes (lines and circles).
#pragma once

#include "kivo/map/map_overlays.h"
#include "models/intelligence/intelligence_v3_models.h"
#include "screens/intelligence_map/canvas/v3_map_pin.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <vector>

// The face of one drawn marker.
struct V3MarkerFace {
    enum class Kind { pin, badge, area, station };
    Kind kind = Kind::pin;
    V3MapPinFace pin;  // pin
    QString text;      // badge: the value; area: the daily count
    QString word;      // badge: "YIELD" / "GROWTH"; area: the area's title
    QColor colour;     // badge: its ring
    QColor fill;       // badge: its disc
    QString icon;      // station: the mode's icon
};

// What tells two faces apart, as text: the map view keeps one picture per marker look, and a look
// paints only from the marker's label, colour and image, so a marker carries its face's key as its image.
[[nodiscard]] QString v3FaceKey(const V3MarkerFace& face);

// Faces by their key.
using V3MarkerFaces = QHash<QString, V3MarkerFace>;

struct V3MapDrawing {
    std::vector<MapMarker> markers;
    V3MarkerFaces faces;
    MapShapes shapes;
    // The records behind the insight badges and area labels, by marker id (what a tap opens).
    QHash<QString, IntelligenceV3EntityPtr> entities;

    // The marker with its face: the face's key becomes the marker's image. Markers carry no label (their
    // names are their accessible name and tooltip), so markers with one face share one kept picture.
    void add(MapMarker marker, V3MarkerFace face) {
        marker.image = v3FaceKey(face);
        faces.insert(marker.image, std::move(face));
        markers.push_back(std::move(marker));
    }
    // The face a marker shows.
    [[nodiscard]] const V3MarkerFace* faceOf(const MapMarker& marker) const {
        const auto found = faces.constFind(marker.image);
        return found == faces.cend() ? nullptr : &found.value();
    }
};

namespace v3_map_layers {
inline constexpr char kMarkerPrefix[] = "v3-map-marker:";
inline constexpr char kBadgePrefix[] = "v3-market-badge:";
inline constexpr char kAreaPrefix[] = "v3-area-activity:";
inline constexpr char kStationPrefix[] = "v3-transit-station:";
// Stacking: stations under pins, the selected pin over the others, insight badges over every pin.
inline constexpr int kStationZ = -1;
inline constexpr int kPinZ = 0;
inline constexpr int kSelectedZ = 1;
inline constexpr int kInsightZ = 2;
inline constexpr unsigned kStationFill = 0xFF1B252E;
}  // namespace v3_map_layers
