// The shared map view of the design system: raster tiles, markers, clustered markers, shapes and
// gestures over a MapCamera. It reads no store: a page hands in a tile layer, markers and shapes and
// listens to its signals. The canvas never mirrors (north is up and east is right in Arabic too); the
// attribution sits at the end edge of the reading direction. Visible markers are pressable
// accessible children, walked with Tab in reading order and pressed with Enter.
#pragma once

#include "kivo/map/circle_sprites.h"
#include "kivo/map/map_overlays.h"
#include "kivo/map/map_tile_layer.h"
#include "kivo/map/marker_images.h"
#include "kivo/map/marker_layer.h"
#include "utils/geo/cluster_index.h"
#include "utils/geo/map_camera.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QRegion;
class QVariantAnimation;
class MapMarkerProxy;

class MapView final : public QWidget {
    Q_OBJECT

public:
    // What a point of the view holds, topmost first: a spread member, a marker, a cluster, or nothing.
    struct Hit {
        enum class Kind { None, Marker, Cluster };
        Kind kind = Kind::None;
        int index = -1;               // into markers() for a marker
        std::int64_t clusterId = -1;  // for a cluster
    };

    static constexpr int kMaxAccessibleMarkers = 200;
    static constexpr double kClusterFitMaxZoom = 17.0;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    [[nodiscard]] MapCamera& camera() { return m_camera; }
    [[nodiscard]] const MapCamera& camera() const { return m_camera; }

    // The basemap: the provider is kept while only the options change.
    void setTileLayer(std::shared_ptr<MapTileProvider> provider, TileLayerOptions options);
    void setTileOptions(TileLayerOptions options);
    [[nodiscard]] MapTileLayer* tileLayer() const { return m_tiles; }

    // Markers shown as they are (a page that groups its own points hands in its groups).
    void setMarkers(std::vector<MapMarker> markers);
    // Markers grouped by the view: the index is built off the UI thread; until it is ready the
    // previous markers and groups stay on screen (markers() is still the previous list).
    void setClusteredMarkers(std::vector<MapMarker> markers, ClusterOptions options = {});
    [[nodiscard]] const std::vector<MapMarker>& markers() const { return m_markers; }
    [[nodiscard]] bool clustersReady() const { return m_clusters != nullptr && !m_clusterPending; }
    [[nodiscard]] std::shared_ptr<const ClusterIndex> clusterIndex() const { return m_clusters; }
    void setShapes(MapShapes shapes);
    [[nodiscard]] const MapShapes& shapes() const { return m_shapes; }
    // A page's own look for markers and clusters (none: the built-in pins, dots, pills and bubbles).
    void setMarkerLook(std::shared_ptr<const MapMarkerLook> look);
    // How long a cluster tap's zoom to its members takes (350 ms unless set).
    void setClusterAnimationMs(int durationMs) { m_clusterAnimationMs = durationMs; }

    // Moves the camera over `durationMs` (at once when animations are off or the duration is 0).
    void animateTo(const CameraPosition& target, int durationMs = 300,
                   MapEventSource source = MapEventSource::Controller);
    bool fitBounds(const LatLngBounds& bounds, const QMarginsF& padding,
                   std::optional<double> maxZoom = std::nullopt, bool animated = true);
    void setAnimationsEnabled(bool enabled) { m_animationsEnabled = enabled; }
    [[nodiscard]] bool isAnimating() const;

    [[nodiscard]] Hit hitTest(const QPointF& point) const;
    // Markers (indices) whose picture shows in the view now, in paint order.
    [[nodiscard]] std::vector<int> visibleMarkers() const;
    // Members of a spread cluster (indices into markers()), empty when none is spread.
    [[nodiscard]] const std::vector<int>& spreadMembers() const { return m_spread.members; }
    // Presses a marker as a tap would (also the accessible children's press).
    void pressMarker(int index);
    void pressCluster(std::int64_t clusterId);

    [[nodiscard]] QSize sizeHint() const override { return {640, 420}; }
    // Bytes of the marker pictures held: the picture cache's plus those kept with markers drawn of
    // late (a picture held by both counted twice).
    [[nodiscard]] qint64 markerPictureBytes() const;
    // What the last composed marker picture drew (for measuring).
    [[nodiscard]] const MarkerDrawPlan& lastDrawPlan() const { return m_plan; }
    // The composed pictures of the map (tiles, shapes and markers) kept between frames, and how often new
    // circles or tiles mended one in place.
    [[nodiscard]] const MarkerLayerCache& sceneLayers() const { return m_scene; }
    [[nodiscard]] quint64 sceneMends() const { return m_sceneMends; }

Q_SIGNALS:
    void ready();
    void cameraChanged(const MapEvent& event);
    void markerPressed(const QString& id);
    void clusterPressed(qint64 clusterId, const QStringList& memberIds);
    void mapTapped(const LatLng& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct ShownItem {
        QPointF screen;
        QPointF world;                // world pixel at the current zoom (wrapped next to the centre)
        int markerIndex = -1;         // a single marker
        std::int64_t clusterId = -1;  // or a cluster
        int count = 1;
        LatLng position;
    };
    struct Spread {
        std::int64_t clusterId = -1;
        LatLng centre;
        std::vector<int> members;
        std::vector<QPointF> offsets;
        double progress = 0.0;
        double zoom = 0.0;
    };

    void onCameraEvent(const MapEvent& event);
    void refreshShown();
    void refreshProxies();
    void startFling(const QPointF& velocity);
    void stopMotion();
    void collapseSpread();
    void zoomBy(double delta, const QPointF& anchor, MapEventKind kind, bool animated);
    [[nodiscard]] QRectF itemRect(const ShownItem& item) const;
    // An item's box with its anchor at `at`.
    [[nodiscard]] QRectF itemBox(const ShownItem& item, const QPointF& at) const;
    [[nodiscard]] QRectF spreadRect(std::size_t member) const;
    [[nodiscard]] QRectF attributionRect() const;
    // Draws the shapes at their screen places moved by `shift` (logical pixels), circles stroked anew
    // (a turned map).
    void paintShapes(QPainter& painter, const QPointF& shift = {});
    void paintAreasAndLines(QPainter& painter, const QPointF& shift);
    // Draws the areas and lines at their screen places moved by `shift`, then the circles' pictures at
    // their whole world pixels less `origin` (the world pixel the painter's corner shows); with `only`,
    // just the circles that reach into it.
    void paintUnturnedShapes(QPainter& painter, const QPointF& shift, const QPoint& origin,
                             const QRegion* only = nullptr);
    // A circle's picture's box in world pixels at the camera's zoom, next to the world pixel `nearX`.
    [[nodiscard]] QRect circleBox(const MapCircle& circle, double nearX) const;
    // New circles over the same areas and lines: the kept picture at this zoom is drawn again only where
    // the circles that changed were and are. False when there is none to mend.
    bool mendShapes(const MapShapes& before);
    // Draws the kept picture at this zoom again where `world` (world pixels at the camera's zoom) reaches
    // into it. False when there is none to mend (or it shows other pressed, hovered or focused items).
    bool mendScene(const QRegion& world);
    void onTilesChanged();
    // Composes what the map shows onto a kept picture per zoom (or finds one, or moves it and composes the
    // strips a pan comes to) and copies it into the frame; a zoom on the move composes straight into the
    // frame.
    void paintKeptScene(QPainter& painter, double ratio, bool anyMarked);
    // Composes what the map shows where `world` (world pixels) reaches into the kept picture.
    void composeScene(MarkerLayerCache::Layer& layer, const QRegion& world, bool anyMarked);
    // Draws the tiles, the shapes, a hovered cluster's hull and the markers over `world` (whole world
    // pixels at the camera's zoom), the painter's corner at its top-left; with `only` (the painter's
    // places), just there.
    void paintScene(QPainter& painter, const QRect& world, double ratio, bool anyMarked,
                    const QRegion* only = nullptr);
    // Whether any item is pressed, hovered or focused.
    [[nodiscard]] bool markedAny() const;
    // Each shown marker's shapes and texts, for a painter that records them.
    void paintFaces(QPainter& painter, bool anyMarked);
    void paintSpread(QPainter& painter, double ratio);
    // Puts the shown items into the draw plan, placed in `area` (world pixels when `inWorld`, else view
    // pixels), their top-left corners floored to whole pixels.
    void planItems(const QRect& area, bool inWorld, double ratio, bool anyMarked);
    [[nodiscard]] MarkerLayerCache::Key layerKey(double ratio, bool anyMarked) const;
    // The view in whole world pixels at the camera's zoom (the floored view corner and the view's size).
    [[nodiscard]] QRect viewWorld() const;
    // Something the shown items look like changed: kept pictures no longer hold.
    void markersRestyled() { ++m_sceneGeneration; }
    void paintHull(QPainter& painter);
    void paintAttribution(QPainter& painter);
    [[nodiscard]] MarkerState stateOf(int markerIndex, std::int64_t clusterId) const;
    // A marker's logical size, measured once per marker and theme.
    [[nodiscard]] QSizeF markerSizeOf(int index) const;
    // A marker's picture; the plain one is kept with the marker for the pixel ratio it was painted at.
    [[nodiscard]] const std::shared_ptr<const MarkerSprite>& markerSprite(int index, MarkerState state,
                                                                          double ratio);
    void forgetLooks();

    MapCamera m_camera;
    MapTileLayer* m_tiles = nullptr;
    std::vector<MapMarker> m_markers;
    std::vector<QPointF> m_markerWorld;  // world pixels at zoom 0
    bool m_clustered = false;
    ClusterOptions m_clusterOptions;
    std::shared_ptr<const ClusterIndex> m_clusters;
    quint64 m_clusterGeneration = 0;
    bool m_clusterPending = false;
    std::vector<ShownItem> m_shown;
    MapShapes m_shapes;
    // What each marker looks like, kept between frames: index as markers(); dropped when the markers,
    // the theme or the pixel ratio change (other states than the plain one come from m_images).
    struct MarkerLook {
        QSizeF size;                                // empty until measured
        std::shared_ptr<const MarkerSprite> plain;  // null until painted at m_lookRatio
        quint32 lastFrame = 0;                      // the frame that last drew it
    };
    // Lets go of the pictures of markers not drawn for a while.
    void sweepLooks();
    quint32 m_frame = 0;
    mutable MarkerImages m_images;
    mutable std::vector<MarkerLook> m_looks;
    double m_lookRatio = 0.0;
    MarkerDrawPlan m_plan;  // kept for its buffers
    // The map's kept pictures, and a number bumped whenever what they show changes.
    MarkerLayerCache m_scene;
    quint64 m_sceneGeneration = 0;
    quint64 m_sceneMends = 0;
    CircleSprites m_circleSprites;
    // Whether the zoom is on the move: its second new level in a row.
    struct ZoomSteps {
        double last = -1.0;  // the zoom of the layer's last frame
        bool moved = false;  // whether it differed from the one before
        bool step(double zoom) {
            const bool moving = moved && zoom != last;
            moved = last >= 0.0 && zoom != last;
            last = zoom;
            return moving;
        }
    };
    ZoomSteps m_sceneZoom;
    Spread m_spread;
    QVariantAnimation* m_animation = nullptr;
    QVariantAnimation* m_spreadAnimation = nullptr;
    bool m_animationsEnabled = true;
    int m_clusterAnimationMs = 350;
    std::vector<MapMarkerProxy*> m_proxies;

    // Pointer state.
    std::optional<QPointF> m_pressPoint;
    QPointF m_lastPoint;
    bool m_dragging = false;
    QElapsedTimer m_moveClock;
    QPointF m_velocity;
    Hit m_hover;
    Hit m_pressed;
    // A double click held down: let go at once it zooms a step; dragged up or down it zooms about
    // where it was clicked.
    struct DoubleTapDrag {
        QPointF anchor;
        double startZoom = 0.0;
        bool zoomOut = false;
        bool zooming = false;
    };
    std::optional<DoubleTapDrag> m_doubleTap;
    bool m_attributionOpen = true;

    friend class MapMarkerProxy;
};
