// The map of the second-generation intelligence workspace bound to its state: the shared map view with
// the chosen basemap and its camera constraint, one 52 px marker per cluster row (a circle, or a rounded
// square for an area overview, ringed in the signal's colour, with an icon or the count), a top scrim,
// the header slot (empty while the chrome is hidden or the compact sheet is above 0.35), the status strip,
// two columns of map buttons (fit or show search, recentre; zoom in, zoom out, map style), the collapsed
// attribution at the bottom left, and in compact form the draggable bottom sheet holding the catalogue.
// Camera events reach the state through the camera it is attached to; it holds no rule of its own.
#pragma once

#include "kivo/map/marker_look.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"

#include <QWidget>

#include <functional>
#include <memory>

class KivoIconButton;
class MapTileProvider;
class MapView;
class QLabel;
class QScrollArea;
class QVariantAnimation;
class ZeltoOverlayCircleButton;
class ZeltoSurface;

namespace v2_map_marks {
inline constexpr double kMarkerSize = 52;
// Around the face, the room its raised shadow takes (the face stays 52 px).
inline constexpr double kShadowRoom = 3;
// A workspace marker as the map view draws it: the face (shape, icon or count, accent) rides in the
// marker's label, colour and image, which is all a marker look paints from.
[[nodiscard]] MapMarker marker(const V2MarkerSpec& spec, bool dark);
}  // namespace v2_map_marks

// The markers' look: a surface-filled circle, or a rounded square (radius 18) for an area overview, with a
// 2 px ring in the accent colour, raised; an icon or a count in the accent colour inside.
class V2MarkerLook final : public MapMarkerLook {
public:
    explicit V2MarkerLook(QColor surface) : m_surface(surface) {}
    [[nodiscard]] QSizeF markerSize(const MapMarker& marker) const override;
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker, MarkerState state) const override;
    [[nodiscard]] double clusterSide(int count) const override;
    void paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const override;
    [[nodiscard]] QString clusterName(int count) const override;

private:
    QColor m_surface;
};

// The compact map's catalogue sheet: a surface over the map's bottom whose height is its extent of the
// canvas, dragged by its top edge between its minimum and 0.85 and snapped to the nearest of its three
// resting extents when let go (with the keyboard focus, the up and down arrows move it a resting extent
// up or down); each new extent goes to the state.
class V2MapSheet final : public QWidget {
    Q_OBJECT
public:
    V2MapSheet(IntelligenceV2WorkspaceState& state, QWidget* parent);
    void setContent(QWidget* content);
    [[nodiscard]] double extent() const { return m_extent; }
    // The extent the sheet rests at for this form (small: 0.24, else 0.15) until dragged.
    void reset(bool small);
    // A drag by `dy` px (up is negative) on a canvas `height` tall; `release` snaps.
    void dragBy(double dy, double height);
    void release();
    // One resting extent up (`up`) or down from the current one.
    void step(bool up);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void report();

    IntelligenceV2WorkspaceState& m_state;
    ZeltoSurface* m_surface = nullptr;
    QWidget* m_content = nullptr;
    bool m_small = false;
    double m_extent = 0.15;
    std::optional<double> m_dragY;
};

class IntelligenceV2MapCanvas final : public QWidget {
    Q_OBJECT
public:
    // `tiles`: the basemap's tiles (the network's when none). `openStyles` opens the style sheet.
    IntelligenceV2MapCanvas(IntelligenceV2WorkspaceState& state, std::function<void()> openStyles,
                            std::shared_ptr<MapTileProvider> tiles = {}, QWidget* parent = nullptr);
    ~IntelligenceV2MapCanvas() override;

    [[nodiscard]] MapView* mapView() const { return m_map; }
    // The frame's header and strip (the canvas places them), and the compact form's catalogue.
    void setHeader(QWidget* header);
    void setStatusStrip(QWidget* strip);
    // Compact: the catalogue lies in the bottom sheet (`catalogue` goes into it); not: no sheet.
    void setCompact(bool compact, QWidget* catalogue = nullptr);
    [[nodiscard]] bool compact() const { return m_sheet != nullptr && !m_sheet->isHidden(); }
    [[nodiscard]] V2MapSheet* sheet() const { return m_sheet; }
    // Whether the header slot holds the header (its height animates there over 240 ms).
    [[nodiscard]] bool headerShown() const;
    [[nodiscard]] ZeltoOverlayCircleButton* button(const QString& objectName) const;
    // The markers drawn now, as the view has them.
    [[nodiscard]] const std::vector<MapMarker>& drawnMarkers() const { return m_drawn; }
    // A press on a drawn marker (what the view reports).
    void pressMarker(const QString& id);
    // Places the chrome again (after the strip or the header changed their size).
    void layoutChrome();

    [[nodiscard]] static QColor background() { return {224, 224, 224}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void followState();
    void redrawMarkers();
    void applyBasemap();
    void retranslate();

    IntelligenceV2WorkspaceState& m_state;
    std::function<void()> m_openStyles;
    std::shared_ptr<MapTileProvider> m_tiles;
    MapView* m_map = nullptr;
    QWidget* m_scrim = nullptr;
    QScrollArea* m_headerArea = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_status = nullptr;
    QWidget* m_startColumn = nullptr;
    QWidget* m_endColumn = nullptr;
    QScrollArea* m_startScroll = nullptr;
    QScrollArea* m_endScroll = nullptr;
    ZeltoOverlayCircleButton* m_fit = nullptr;
    ZeltoOverlayCircleButton* m_show = nullptr;
    ZeltoOverlayCircleButton* m_recenter = nullptr;
    ZeltoOverlayCircleButton* m_zoomIn = nullptr;
    ZeltoOverlayCircleButton* m_zoomOut = nullptr;
    ZeltoOverlayCircleButton* m_style = nullptr;
    ZeltoOverlayCircleButton* m_attributionOpen = nullptr;
    ZeltoSurface* m_attributionPanel = nullptr;
    QLabel* m_attributionText = nullptr;
    KivoIconButton* m_attributionClose = nullptr;
    V2MapSheet* m_sheet = nullptr;
    QVariantAnimation* m_collapse = nullptr;
    double m_headerShown = 1.0;  // the slot's share of the header's height: 1 shown, 0 empty
    bool m_headerTarget = true;
    V3Basemap m_basemap = V3Basemap::street;
    std::vector<MapMarker> m_drawn;
    // What the markers were last made for besides their rows: the list revision, the read right, the theme.
    struct MarkersFrom {
        int revision = -1;
        bool allowed = false;
        bool dark = false;
        bool operator==(const MarkersFrom&) const = default;
    };
    MarkersFrom m_markersFrom;
};
