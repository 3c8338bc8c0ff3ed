// The shared map view: layers, markers, clusters, shapes, camera animation and painting.
#include "kivo/map/map_view.h"

#include "kivo/map/map_marker_proxy.h"
#include "ui/controls/pans_content.h"
#include "ui/presentation/design_context.h"
#include "utils/geo/map_geometry.h"
#include "utils/worker_task.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextOption>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Length of the spread animation in milliseconds; the constructor sets it once, since opening a
// spread takes the same time however many members it has.
constexpr int kSpreadMs = 500;
// Pixels added to the cull rectangle in refreshShown() on top of the kept picture's own margins.
// Items are culled by their position, so this leaves room for a box that reaches into the picture
// from a position outside it.
constexpr double kCullMargin = 64.0;
// At most this many members of a hovered cluster go into its hull, which bounds the work of
// paintHull() for a very large cluster.
constexpr int kHullMembers = 400;

// Straight interpolation: `t` = 0 gives `a`, and `t` = 1 gives `b` up to rounding. `t` is not
// clamped, so the caller's easing curve decides the range.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

// Sets up what lives as long as the view: the camera with its listener and the two animations.
// There is no tile layer until setTileLayer(), which is why the other methods test m_tiles before
// using it.
MapView::MapView(QWidget* parent) : QWidget(parent), m_camera({{25.2048, 55.2708}, 10.0, 0.0}, 0.0, 21.0) {
    setObjectName(QStringLiteral("MapView"));
    // Markers and their captions move under the view's edges as the camera moves.
    pans_content::mark(this);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are wanted with no button held too, otherwise an item could not be hovered.
    setMouseTracking(true);
    // Qt does not clear the widget before paintEvent() then, so each path through it has to cover
    // the whole view first, with the tile layer's background or with a plain fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAccessibleName(design::context().copy(QStringLiteral("Map")));
    m_camera.addListener([this](const MapEvent& event) { onCameraEvent(event); });
    // Queued, so that `ready` goes out from the event loop and not from inside the camera's own
    // call; a slot then runs after the change that made the camera ready has returned.
    m_camera.whenReady([this] { QMetaObject::invokeMethod(this, &MapView::ready, Qt::QueuedConnection); });
    // Runs from 0 to 1 and knows nothing of cameras: animateTo() connects the step for its own
    // target each time and takes the previous one off.
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_spreadAnimation = new QVariantAnimation(this);
    m_spreadAnimation->setStartValue(0.0);
    m_spreadAnimation->setEndValue(1.0);
    m_spreadAnimation->setDuration(kSpreadMs);
    m_spreadAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Unlike the camera animation this connection stays for good. A step needs only a repaint: the
    // spread is painted over the kept picture, so nothing in that picture is composed again for
    // it.
    connect(m_spreadAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_spread.progress = value.toDouble();
        update();
    });
    // Pictures drawn with the former design are dropped from both caches and from the markers'
    // looks. The looks hold sprites of their own, so clearing m_images alone would leave the old
    // ones on screen.
    connect(&design::context(), &DesignContext::changed, this, [this] {
        m_images.clear();
        m_circleSprites.clear();
        forgetLooks();
        refreshProxies();
        update();
    });
}

MapView::~MapView() = default;

// Replaces the whole layer, with its decoded images and its requests; setTileOptions() is the way
// to keep the layer and its provider.
void MapView::setTileLayer(std::shared_ptr<MapTileProvider> provider, TileLayerOptions options) {
    // Deleting a null pointer does nothing, so the first call needs no test. Deleting the old
    // layer also ends its connection to onTilesChanged().
    delete m_tiles;
    m_tiles = new MapTileLayer(std::move(provider), std::move(options), this);
    connect(m_tiles, &MapTileLayer::tilesChanged, this, &MapView::onTilesChanged);
    // Asks for the tiles now; otherwise a map at rest would stay empty until the next camera
    // event.
    m_tiles->update(m_camera);
    // A kept picture composed from the former layer still fits the zoom and the place, so only the
    // new generation number keeps it from being shown.
    ++m_sceneGeneration;
    update();
}

void MapView::setTileOptions(TileLayerOptions options) {
    if (m_tiles) {
        m_tiles->setOptions(std::move(options));
        m_tiles->update(m_camera);
        ++m_sceneGeneration;  // the background, the attribution
        update();
    }
}

// Shows `markers` ungrouped and drops any cluster index. setClusteredMarkers() also comes through
// here when its index is ready, and then turns clustering on again.
void MapView::setMarkers(std::vector<MapMarker> markers) {
    m_clustered = false;
    m_clusterPending = false;
    m_clusters.reset();
    // An index still being built for earlier markers finds another number when it finishes and is
    // thrown away, so it cannot replace these markers later.
    ++m_clusterGeneration;
    m_markers = std::move(markers);
    // After the new markers are in place, as the looks are sized by m_markers and read by the same
    // index.
    forgetLooks();
    m_markerWorld.clear();
    m_markerWorld.reserve(m_markers.size());
    for (const MapMarker& marker : m_markers) {
        // Projected once at zoom 0; refreshShown() only scales the result. A position that is not
        // finite keeps its place as NaN, so that index i means the same marker in m_markers,
        // m_markerWorld and m_looks.
        m_markerWorld.push_back(marker.position.isFinite() ? web_mercator::project(marker.position, 0.0)
                                                           : QPointF(qQNaN(), qQNaN()));
    }
    // The members of an open spread are indices into the former markers, so it must be closed
    // before the next painting or hit test.
    collapseSpread();
    refreshShown();
    refreshProxies();
    update();
}

// Builds the index on a worker and swaps markers and index together in the `finished` slot. The
// points are copied in marker order, so a point index from the cluster index is also an index into
// m_markers.
void MapView::setClusteredMarkers(std::vector<MapMarker> markers, ClusterOptions options) {
    // The markers and groups on screen stay until the new index is ready; then both change at once, so a
    // page that hands in a growing list page by page never shows its markers ungrouped in between.
    std::vector<LatLng> points;
    points.reserve(markers.size());
    for (const MapMarker& marker : markers) {
        points.push_back(marker.position);
    }
    // Each call takes a number and the slot compares it. With calls numbered 5 and 6 under way,
    // the result of 5 finds 6 here and is dropped, whichever finishes first.
    const quint64 generation = ++m_clusterGeneration;
    m_clusterPending = true;
    // Shared so that the slot can hold the markers without copying them and move them out at the
    // end.
    auto pending = std::make_shared<std::vector<MapMarker>>(std::move(markers));
    auto* watcher = new QFutureWatcher<std::shared_ptr<const ClusterIndex>>(this);
    // Connected before setFuture(), so that a build that is done at once is still noticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, pending, options] {
        auto index = watcher->result();
        watcher->deleteLater();
        if (generation != m_clusterGeneration) {
            return;
        }
        // Must come before the cluster fields are set: setMarkers() clears m_clustered, m_clusters
        // and m_clusterPending and takes a new generation. Repaints are only requested meanwhile,
        // so the ungrouped state in between does not reach the screen.
        setMarkers(std::move(*pending));
        m_clustered = true;
        m_clusterOptions = options;
        m_clusters = std::move(index);
        m_clusterPending = false;
        markersRestyled();
        refreshShown();
        refreshProxies();
        update();
    });
    // The worker owns its points and options and touches nothing of the view, so the view may
    // change its markers or go away while the index is being built.
    watcher->setFuture(worker_task::future([points = std::move(points), options] {
        return std::shared_ptr<const ClusterIndex>(std::make_shared<ClusterIndex>(points, options));
    }));
}

// Another look can change a marker's size as well as its picture, so the measured sizes are
// forgotten together with the sprites.
void MapView::setMarkerLook(std::shared_ptr<const MapMarkerLook> look) {
    m_images.setLook(std::move(look));
    forgetLooks();
    refreshShown();
    refreshProxies();
    update();
}

void MapView::setShapes(MapShapes shapes) {
    // A page hands in its shapes on every change of what it shows, mostly the same ones again: those
    // keep the kept picture as it is.
    if (shapes == m_shapes) {
        return;
    }
    MapShapes before = std::exchange(m_shapes, std::move(shapes));
    // On success mendScene() has already moved the generation on along with the mended picture;
    // raising it again here would throw that picture away.
    if (!mendShapes(before)) {
        ++m_sceneGeneration;
    }
    update();
}

// The circle's box in whole world pixels at the camera's zoom, on the copy of the world nearest to
// `nearX`. mendShapes() marks damage with it and paintUnturnedShapes() draws at it, so the two
// agree to the pixel.
QRect MapView::circleBox(const MapCircle& circle, double nearX) const {
    const double zoom = m_camera.position().zoom;
    const double world = web_mercator::worldSize(zoom);
    QPointF at = web_mercator::project(circle.center, zoom);
    // With a world 512 wide, a circle at x = 10 and `nearX` = 500: round(490 / 512) = 1, so it
    // moves to 522, which is 22 from the centre instead of 490.
    at.setX(at.x() + std::round((nearX - at.x()) / world) * world);
    // The circle's size is in screen pixels and does not grow with the zoom; only its centre is
    // projected.
    const int half = CircleSprites::halfSide(circle);
    const QPoint centre(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    return {centre - QPoint(half, half), QSize(2 * half, 2 * half)};
}

// Tries to repair the kept picture for a change of circles only. False means nothing was mended
// and the caller has to raise the generation; polygons and lines take that way whenever they
// differ.
bool MapView::mendShapes(const MapShapes& before) {
    if (!m_camera.hasCamera() || before.polygons != m_shapes.polygons ||
        before.polylines != m_shapes.polylines) {
        return false;
    }
    // The circles between the same first and the same last ones changed: only their boxes, before and
    // now, are drawn again, with everything that reaches into them, in order.
    const std::vector<MapCircle>& old = before.circles;
    const std::vector<MapCircle>& now = m_shapes.circles;
    std::size_t first = 0;
    // Old A B C against new A D C gives `first` = 1 and `last` = 1, so only the boxes of B and D
    // are damaged. Old A C against new A B C damages just the box of B.
    while (first < old.size() && first < now.size() && old[first] == now[first]) {
        ++first;
    }
    std::size_t last = 0;
    // Limited to what the common start left over, so that no circle counts twice. Old A A against
    // new A A A has `first` = 2 and nothing left for `last`, and the third A is found as new.
    while (last < old.size() - first && last < now.size() - first &&
           old[old.size() - 1 - last] == now[now.size() - 1 - last]) {
        ++last;
    }
    const double nearX = m_camera.centerWorldPixel().x();
    QRegion damaged;
    // Both lists, as the old boxes have to be wiped and the new ones drawn.
    for (const std::vector<MapCircle>* circles : {&old, &now}) {
        for (std::size_t i = first; i + last < circles->size(); ++i) {
            damaged += circleBox((*circles)[i], nearX);
        }
    }
    return mendScene(damaged);
}

// Composes `world` (world pixels at the camera's zoom) again inside the kept picture. False leaves
// the generation as it was, so the caller must raise it. The items come from m_shown, which has to
// be up to date by now.
bool MapView::mendScene(const QRegion& world) {
    if (!m_camera.hasCamera() || m_camera.position().rotation != 0.0) {
        return false;
    }
    MarkerLayerCache::Layer* layer = m_scene.keepOnly(m_camera.position().zoom, m_sceneGeneration);
    const bool anyMarked = markedAny();
    // A picture made with another item pressed, hovered or focused is not mended: the repaired
    // part would show the present marks and the rest the former ones.
    if (layer == nullptr || layerKey(layer->key.ratio, anyMarked).marks != layer->key.marks) {
        return false;
    }
    composeScene(*layer, world, anyMarked);
    // The picture and the view move to the same new number together: this picture goes on matching
    // layerKey(), while one that still carries the old number does not.
    layer->key.generation = ++m_sceneGeneration;
    ++m_sceneMends;
    return true;
}

// Brings newly decoded tiles into the kept picture, by mending where they lie or, failing that, by
// a new generation. When no tile came, as after a failure, only the repaint at the end remains.
void MapView::onTilesChanged() {
    const MapTileLayer::Arrivals arrivals = m_tiles->takeArrivals();
    if (arrivals.all) {
        ++m_sceneGeneration;
    } else if (!arrivals.tiles.empty() && m_camera.hasCamera()) {
        // Where the tiles that came lie at this zoom (a coarser one stands in for those it covers), next
        // to the view's centre and a world to either side.
        const double zoom = m_camera.position().zoom;
        const double world = web_mercator::worldSize(zoom);
        const double nearX = m_camera.centerWorldPixel().x();
        QRegion damaged;
        for (const auto& [z, x, y] : arrivals.tiles) {
            // The side of a tile of zoom z at the camera's zoom: a tile of zoom 10 seen at 10.5 is
            // 256 * 2^0.5, about 362.04 pixels wide.
            const double side = web_mercator::kTileSize * std::exp2(zoom - z);
            const double left = x * side + std::round((nearX - x * side) / world) * world;
            // At a low zoom the picture can be wider than the world and show the same tile more
            // than once, so the neighbouring copies are damaged as well.
            for (const double turn : {-world, 0.0, world}) {
                const QPoint from(static_cast<int>(std::floor(left + turn)),
                                  static_cast<int>(std::floor(y * side)));
                // Both edges are floored and the size is their difference, as the tiles are
                // painted. At a side of 362.04 column 25 runs from 9050 to 9413 and is 363 wide; a
                // rounded side would miss its last pixel column.
                const QPoint to(static_cast<int>(std::floor(left + turn + side)),
                                static_cast<int>(std::floor((y + 1) * side)));
                damaged += QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
            }
        }
        // No picture could be mended: the next painting has to compose one with the new tiles in
        // it.
        if (!mendScene(damaged)) {
            ++m_sceneGeneration;
        }
    }
    update();
}

// Covers camera flights started by animateTo() and the opening of a spread; a camera moved
// directly does not count.
bool MapView::isAnimating() const {
    return m_animation->state() == QAbstractAnimation::Running ||
           m_spreadAnimation->state() == QAbstractAnimation::Running;
}

// Moves the camera to `target`, in one step or over time. Either way listeners get MoveStart, then
// the moves, then MoveEnd. A target that is not finite is ignored and leaves a running flight
// alone.
void MapView::animateTo(const CameraPosition& target, int durationMs, MapEventSource source) {
    if (!target.isFinite()) {
        return;
    }
    stopMotion();
    // Without a camera there is no position to start from, so that case jumps as well.
    if (!m_animationsEnabled || durationMs <= 0 || design::context().animationsDisabled() ||
        !m_camera.hasCamera()) {
        m_camera.notify(MapEventKind::MoveStart, source);
        m_camera.moveTo(target, source);
        m_camera.notify(MapEventKind::MoveEnd, source);
        return;
    }
    // Read after stopMotion(), so a flight that replaces another starts where the former one had
    // got to.
    const CameraPosition start = m_camera.position();
    // The centre is interpolated in projected pixels at zoom 0 rather than in degrees, which keeps
    // its path straight on the map.
    const QPointF from = web_mercator::project(start.center, 0.0);
    QPointF to = web_mercator::project(target.center, 0.0);
    // The short way round the world.
    const double world = web_mercator::kTileSize;
    // The world is 256 wide at zoom 0. From x = 250 to x = 6: round(244 / 256) = 1, the target
    // becomes 262, and the flight covers 12 pixels over the date line instead of 244 back across
    // the map.
    to.setX(to.x() + std::round((from.x() - to.x()) / world) * world);
    // The steps connected by the last flight hold its target; left in place they would pull the
    // camera there alongside the new ones.
    m_animation->disconnect(this);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this, start, target, from, to, source](const QVariant& v) {
                const double t = v.toDouble();
                CameraPosition next;
                next.zoom = lerp(start.zoom, target.zoom, t);
                next.rotation = lerp(start.rotation, target.rotation, t);
                next.center =
                    web_mercator::unproject({lerp(from.x(), to.x(), t), lerp(from.y(), to.y(), t)}, 0.0);
                m_camera.moveTo(next, source);
            });
    // Sent only when the flight reaches its end: one cut short by stopMotion() has lost this
    // connection and sends no MoveEnd of its own.
    connect(m_animation, &QVariantAnimation::finished, this,
            [this, source] { m_camera.notify(MapEventKind::MoveEnd, source); });
    // Before start(), which can deliver the first value at once; listeners then see the start
    // before any move.
    m_camera.notify(MapEventKind::MoveStart, source);
    m_animation->start();
}

// False when the camera finds no position for these bounds, and then nothing moves. True means the
// move was begun; an animated one is still under way on return.
bool MapView::fitBounds(const LatLngBounds& bounds, const QMarginsF& padding, std::optional<double> maxZoom,
                        bool animated) {
    const auto position = m_camera.fitPosition(bounds, padding, maxZoom);
    if (!position) {
        return false;
    }
    animateTo(*position, animated ? 350 : 0, MapEventSource::Fit);
    return true;
}

// Ends a camera flight where it is. The connections go first, so that stopping cannot move the
// camera or announce an end. The spread's animation is not touched.
void MapView::stopMotion() {
    if (m_animation->state() == QAbstractAnimation::Running) {
        m_animation->disconnect(this);
        m_animation->stop();
    }
}

// Every camera event comes through here, and the order matters: tiles, spread and shown items are
// brought up to date before cameraChanged goes out, so its slots can already ask for what is
// visible.
void MapView::onCameraEvent(const MapEvent& event) {
    if (m_tiles) {
        m_tiles->update(m_camera);
    }
    // Opened at zoom 12.4, a spread stays up to 12.9 and closes at 13.0 or below 12.0. A negative
    // cluster id means that no spread is open.
    if (m_spread.clusterId >= 0 && std::floor(event.camera.zoom) != std::floor(m_spread.zoom)) {
        collapseSpread();  // the spread belongs to the zoom it was opened at
    }
    refreshShown();
    // The proxies are brought up to date when a movement ends, not on each step of a drag or a
    // fit, which would add that work to each frame. Moves by the controller refresh them every
    // time.
    if (event.kind == MapEventKind::MoveEnd || event.source == MapEventSource::SizeChange ||
        event.source == MapEventSource::Controller) {
        refreshProxies();
    }
    update();
    Q_EMIT cameraChanged(event);
}

// Rebuilds m_shown from markers or clusters for the present camera, lowest first: painting relies
// on that order and hitTest() walks it backwards. Each item keeps its screen and its world
// position, the first for turned maps and hit tests, the second for kept pictures.
void MapView::refreshShown() {
    m_shown.clear();
    if (!m_camera.hasCamera()) {
        return;
    }
    // Items far enough past the view for any kept picture that still holds the view to hold them (its
    // margin on the far side of a view at its edge; a bubble's box reaching in from further out): a
    // picture mended in place draws them.
    const double cull = 2.0 * MarkerLayerCache::kMargin + kCullMargin + 1.0;
    const QRectF view = QRectF(QPointF(0, 0), m_camera.viewSize()).adjusted(-cull, -cull, cull, cull);
    const double zoom = m_camera.position().zoom;
    const double world = web_mercator::worldSize(zoom);
    const double centreX = m_camera.centerWorldPixel().x();
    // Moves a world position by whole worlds to the copy nearest to the view's centre, so that
    // items across the date line lie beside the others.
    const auto nextToCentre = [&](QPointF w) {
        w.setX(w.x() + std::round((centreX - w.x()) / world) * world);
        return w;
    };
    if (m_clustered) {
        if (!m_clusters) {
            return;
        }
        std::optional<LatLngBounds> bounds;
        if (m_camera.position().rotation == 0.0) {
            // What the culled rectangle covers.
            const QPointF topLeft = m_camera.screenToWorld(view.topLeft());
            const QPointF bottomRight = m_camera.screenToWorld(view.bottomRight());
            const LatLng northWest = web_mercator::unproject(topLeft, zoom);
            const LatLng southEast = web_mercator::unproject(bottomRight, zoom);
            bounds = LatLngBounds{std::max(-90.0, southEast.lat), northWest.lng,
                                  std::min(90.0, northWest.lat), southEast.lng};
            // Once the rectangle is a whole world wide, its two edge longitudes no longer tell how
            // much it covers: 900 pixels over a 512-pixel world would look like a narrow band. All
            // longitudes are asked for instead.
            if (bottomRight.x() - topLeft.x() >= world) {
                bounds->west = -180.0;
                bounds->east = 180.0;
            }
        } else {
            bounds = m_camera.visibleBounds();
            if (!bounds) {
                return;
            }
            // A margin so that bubbles at the edge do not pop in late.
            const double padLat = (bounds->north - bounds->south) * 0.15;
            bounds->south = std::max(-90.0, bounds->south - padLat);
            bounds->north = std::min(90.0, bounds->north + padLat);
            if (!(bounds->west == -180.0 && bounds->east == 180.0)) {
                double span = bounds->east - bounds->west;
                // Bounds over the date line have west greater than east: 170 to -170 gives -340,
                // plus 360 is the true span of 20 degrees, and each side is then padded by 3.
                if (span < 0) {
                    span += 360.0;
                }
                bounds->west -= span * 0.15;
                bounds->east += span * 0.15;
                // Padding both sides makes the span 1.3 times as wide. From about 277 degrees on,
                // the padded edges would meet or overlap round the world, so all longitudes are
                // taken.
                if (span * 1.3 >= 360.0) {
                    bounds->west = -180.0;
                    bounds->east = 180.0;
                }
            }
        }
        for (const ClusterItem& item : m_clusters->clusters(*bounds, zoom)) {
            if (!item.position.isFinite()) {
                continue;
            }
            const QPointF w = nextToCentre(web_mercator::project(item.position, zoom));
            const QPointF screen = m_camera.worldToScreen(w);
            // The bounds are only a coarse choice; this test on the screen position decides, for
            // turned and unturned maps alike.
            if (!view.contains(screen)) {
                continue;
            }
            if (m_spread.clusterId >= 0 && item.clusterId == m_spread.clusterId) {
                continue;  // drawn as its spread members
            }
            // A cluster is marked by marker index -1; a single point carries its index into
            // m_markers, and the code that reads m_shown tells the two apart by that sign.
            m_shown.push_back({screen, w, item.isCluster() ? -1 : item.pointIndex, item.clusterId, item.count,
                               item.position});
        }
        // Single points in their marker order (z-index), clusters below them.
        const auto byZ = [this](const ShownItem& a, const ShownItem& b) {
            const int za =
                a.markerIndex >= 0 ? m_markers[a.markerIndex].zIndex : std::numeric_limits<int>::min();
            const int zb =
                b.markerIndex >= 0 ? m_markers[b.markerIndex].zIndex : std::numeric_limits<int>::min();
            return za < zb;
        };
        if (!std::is_sorted(m_shown.begin(), m_shown.end(), byZ)) {
            // Stable, so that markers of the same z-index keep the order they were handed in.
            std::stable_sort(m_shown.begin(), m_shown.end(), byZ);
        }
        return;
    }
    // Zoom-0 pixels times 2^zoom are pixels at this zoom: x = 100 is 800 at zoom 3. This spares
    // projecting every marker again on each camera event.
    const double scale = std::exp2(zoom);
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        const QPointF unwrapped = m_markerWorld[i] * scale;
        // The NaN that setMarkers() stored for a position that is not finite survives the scaling
        // and is left out here.
        if (!std::isfinite(unwrapped.x())) {
            continue;
        }
        const QPointF w = nextToCentre(unwrapped);
        const QPointF screen = m_camera.worldToScreen(w);
        if (view.contains(screen)) {
            m_shown.push_back({screen, w, static_cast<int>(i), -1, 1, m_markers[i].position});
        }
    }
    // Already in marker order; only markers with differing z-indices need the (allocating) sort.
    const auto byZ = [this](const ShownItem& a, const ShownItem& b) {
        return m_markers[a.markerIndex].zIndex < m_markers[b.markerIndex].zIndex;
    };
    if (!std::is_sorted(m_shown.begin(), m_shown.end(), byZ)) {
        std::stable_sort(m_shown.begin(), m_shown.end(), byZ);
    }
}

// Drops each marker's measured size and plain sprite and makes one empty look per marker. It must
// follow any replacement of m_markers, as markerSizeOf() and markerSprite() index m_looks
// unchecked.
void MapView::forgetLooks() {
    markersRestyled();
    m_looks.assign(m_markers.size(), MarkerLook{});
}

// Measures a marker on first use and keeps the result in its look; an empty size stands for "not
// measured yet". `index` must be a valid marker index.
QSizeF MapView::markerSizeOf(int index) const {
    MarkerLook& look = m_looks[static_cast<std::size_t>(index)];
    if (look.size.isEmpty()) {
        look.size = m_images.markerSize(m_markers[static_cast<std::size_t>(index)]);
    }
    return look.size;
}

// The sprite for a marker in a given state. Plain sprites are held in the marker's look, so most
// frames need no cache lookup; other states go to m_images. The reference may point into m_looks,
// so use it before the looks are reset.
const std::shared_ptr<const MarkerSprite>& MapView::markerSprite(int index, MarkerState state, double ratio) {
    const MapMarker& marker = m_markers[static_cast<std::size_t>(index)];
    if (state != MarkerState::Normal) {
        return m_images.marker(marker, state, ratio);
    }
    // A look holds a sprite for one pixel ratio only. When the view is painted for another, such
    // as render() into a picture at 1 on a screen at 2, all plain sprites are let go and fetched
    // anew as needed.
    if (ratio != m_lookRatio) {
        for (MarkerLook& look : m_looks) {
            look.plain.reset();
        }
        m_lookRatio = ratio;
    }
    MarkerLook& look = m_looks[static_cast<std::size_t>(index)];
    // Tells sweepLooks() that the sprite is still in use.
    look.lastFrame = m_frame;
    if (!look.plain) {
        look.plain = m_images.marker(marker, state, ratio);  // shared, not copied
    }
    return look.plain;
}

// Called once per painting. On every 64th frame it releases plain sprites not used for more than
// 64 frames, so one goes between 65 and 128 frames after its last use. Measured sizes stay, being
// small and needed for hit tests.
void MapView::sweepLooks() {
    constexpr quint32 kKeptFrames = 64;
    if (++m_frame % kKeptFrames != 0) {
        return;
    }
    for (MarkerLook& look : m_looks) {
        if (look.plain && m_frame - look.lastFrame > kKeptFrames) {
            look.plain.reset();
        }
    }
}

// Adds to the image cache's bytes those of the sprites the looks hold. Markers that look the same
// can share one sprite, so each is counted once, by its address.
qint64 MapView::markerPictureBytes() const {
    qint64 bytes = m_images.bytes();
    QSet<const MarkerSprite*> counted;
    for (const MarkerLook& look : m_looks) {
        if (look.plain && !counted.contains(look.plain.get())) {
            counted.insert(look.plain.get());
            bytes += look.plain->image.sizeInBytes();
        }
    }
    return bytes;
}

// m_shown reaches well past the view, so each marker's box is tested against the view itself.
// Markers inside clusters and the members of an open spread are not listed.
std::vector<int> MapView::visibleMarkers() const {
    std::vector<int> out;
    const QRectF view(QPointF(0, 0), m_camera.viewSize());
    for (const ShownItem& item : m_shown) {
        if (item.markerIndex >= 0 && view.intersects(itemRect(item))) {
            out.push_back(item.markerIndex);
        }
    }
    return out;
}

QRectF MapView::itemRect(const ShownItem& item) const {
    return itemBox(item, item.screen);
}

// The item's box around `at`, which may be a screen or a world position, since both are in logical
// pixels. A marker of 30 by 40 with anchor (0.5, 1) at (100, 200) gets its corner at (85, 160); a
// cluster is centred.
QRectF MapView::itemBox(const ShownItem& item, const QPointF& at) const {
    if (item.markerIndex < 0) {
        const double side = m_images.clusterSide(item.count);
        return {at.x() - side / 2, at.y() - side / 2, side, side};
    }
    const MapMarker& marker = m_markers[item.markerIndex];
    const QSizeF size = markerSizeOf(item.markerIndex);
    return {at.x() - marker.anchor.x() * size.width(), at.y() - marker.anchor.y() * size.height(),
            size.width(), size.height()};
}

// Where a spread member is now, following the animation, so painting and hit tests agree while it
// opens. An empty rectangle, which contains no point, stands for a member or centre that has no
// place.
QRectF MapView::spreadRect(std::size_t member) const {
    const auto centre = m_camera.toScreen(m_spread.centre);
    if (!centre || member >= m_spread.members.size()) {
        return {};
    }
    const MapMarker& marker = m_markers[m_spread.members[member]];
    const QSizeF size = markerSizeOf(m_spread.members[member]);
    const QPointF at = *centre + m_spread.offsets[member] * m_spread.progress;
    return {at.x() - marker.anchor.x() * size.width(), at.y() - marker.anchor.y() * size.height(),
            size.width(), size.height()};
}

// Finds the topmost item at a point by going through the painting order backwards: spread members
// first, as they are painted over the rest, then m_shown from its end. Pass-through markers let
// the point fall to what is below them.
MapView::Hit MapView::hitTest(const QPointF& point) const {
    for (std::size_t i = m_spread.members.size(); i-- > 0;) {
        if (!m_markers[m_spread.members[i]].passThrough && spreadRect(i).contains(point)) {
            return {Hit::Kind::Marker, m_spread.members[i], -1};
        }
    }
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it) {
        if (it->markerIndex >= 0 && m_markers[it->markerIndex].passThrough) {
            continue;
        }
        const QRectF rect = itemRect(*it);
        // A marker is hit anywhere in its box, a cluster only within its circle, so the corners of
        // its square belong to what lies beneath.
        const bool inside = it->markerIndex >= 0
                                ? rect.contains(point)
                                : QLineF(rect.center(), point).length() <= rect.width() / 2.0;
        if (inside) {
            return it->markerIndex >= 0 ? Hit{Hit::Kind::Marker, it->markerIndex, -1}
                                        : Hit{Hit::Kind::Cluster, -1, it->clusterId};
        }
    }
    return {};
}

// An index outside the present markers is ignored.
void MapView::pressMarker(int index) {
    if (index >= 0 && index < static_cast<int>(m_markers.size())) {
        Q_EMIT markerPressed(m_markers[index].id);
    }
}

// Announces the members, then either flies to where the cluster splits or, if zooming cannot part
// it, opens a spread around it.
void MapView::pressCluster(std::int64_t clusterId) {
    if (!m_clusters) {
        return;
    }
    const auto leaves = m_clusters->leaves(clusterId);
    if (leaves.empty()) {
        return;
    }
    QStringList ids;
    for (const int leaf : leaves) {
        ids.append(m_markers[leaf].id);
    }
    Q_EMIT clusterPressed(clusterId, ids);
    const int expansion = m_clusters->expansionZoom(clusterId);
    const auto bounds = m_clusters->bounds(clusterId);
    // Flying helps only if the cluster splits at a zoom the index still groups, its members do not
    // share one point, and the camera can still go closer. Otherwise a press would move the map
    // and leave the same bubble.
    const bool canSplit = expansion <= m_clusterOptions.maxZoom && bounds &&
                          (bounds->north > bounds->south || bounds->east > bounds->west) &&
                          m_camera.position().zoom < std::min(kClusterFitMaxZoom, m_camera.maxZoom());
    if (canSplit) {
        // To the members' bounds, no padding, at most zoom 17 (and at least where the cluster splits).
        auto position = m_camera.fitPosition(*bounds, {}, kClusterFitMaxZoom);
        if (position) {
            // With a fit at 11.2 and a split at 13 the camera goes to 13; with a split at 19 it
            // stops at the limit of 17.
            position->zoom = std::max(position->zoom, std::min<double>(expansion, kClusterFitMaxZoom));
            animateTo(*position, m_clusterAnimationMs, MapEventSource::Controller);
            return;
        }
    }
    // Members that stay together at every zoom are spread around the bubble.
    collapseSpread();
    // Looked up after collapseSpread(): a cluster whose spread was open had been left out of
    // m_shown, and closing it put the bubble back. If it is not shown at all, the view's centre
    // serves instead.
    const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                    [clusterId](const ShownItem& i) { return i.clusterId == clusterId; });
    m_spread.clusterId = clusterId;
    m_spread.centre = shown != m_shown.end() ? shown->position : m_camera.position().center;
    m_spread.members.assign(leaves.begin(), leaves.end());
    m_spread.offsets = map_geometry::spreadOffsets(static_cast<int>(leaves.size()));
    m_spread.progress = 0.0;
    // Kept so that onCameraEvent() can close the spread once the camera reaches another whole
    // zoom.
    m_spread.zoom = m_camera.position().zoom;
    markersRestyled();
    // With the cluster id set, this leaves the bubble itself out of m_shown; its members are
    // painted in its place by paintSpread().
    refreshShown();
    if (m_animationsEnabled && !design::context().animationsDisabled()) {
        m_spreadAnimation->start();
    } else {
        m_spread.progress = 1.0;
    }
    refreshProxies();
    update();
}

// Closes an open spread and brings its bubble back; with none open it returns at once, so callers
// need not ask first.
void MapView::collapseSpread() {
    if (m_spread.clusterId < 0) {
        return;
    }
    // Before the reset, so that no further step writes a progress into the emptied spread.
    m_spreadAnimation->stop();
    m_spread = {};
    markersRestyled();
    refreshShown();
    refreshProxies();
    update();
}

// Pressed goes before focused, and focused before hovered, when several apply. For a marker only
// its index counts; the cluster id is looked at when the index is negative.
MarkerState MapView::stateOf(int markerIndex, std::int64_t clusterId) const {
    const auto matches = [&](const Hit& hit) {
        return (markerIndex >= 0 && hit.kind == Hit::Kind::Marker && hit.index == markerIndex) ||
               (clusterId >= 0 && markerIndex < 0 && hit.kind == Hit::Kind::Cluster &&
                hit.clusterId == clusterId);
    };
    if (matches(m_pressed)) {
        return MarkerState::Pressed;
    }
    // Keyboard focus sits on a proxy, a child widget standing for the item. The parent is checked
    // because the focused proxy may belong to another map view.
    if (const auto* proxy = qobject_cast<const MapMarkerProxy*>(QApplication::focusWidget());
        proxy && proxy->parentWidget() == this) {
        if ((markerIndex >= 0 && proxy->markerIndex() == markerIndex) ||
            (markerIndex < 0 && clusterId >= 0 && proxy->clusterId() == clusterId)) {
            return MarkerState::Focused;
        }
    }
    return matches(m_hover) ? MarkerState::Hovered : MarkerState::Normal;
}

// Paints through the kept picture when the map is unturned and pixels are wanted, and directly
// otherwise. The order is the same both ways: tiles, shapes, hull, markers. Spread and attribution
// go on top and stay outside the kept picture, so changing them does not recompose it.
void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_camera.hasCamera()) {
        if (m_tiles) {
            m_tiles->paint(painter, m_camera);
        } else {
            painter.fillRect(rect(), design::palette().surfaceInset);
        }
        return;
    }
    // The device painted on (a widget's render() into a picture paints on that picture).
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const double ratio = device != nullptr ? device->devicePixelRatio() : devicePixelRatioF();
    // A painter that records what is drawn rather than its pixels (a picture; the contrast check) gets
    // each marker's shapes and texts, which a copied picture would hide from it.
    const bool recording = engine != nullptr &&
                           (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::User);
    const bool anyMarked = markedAny();
    sweepLooks();
    if (m_camera.position().rotation == 0.0 && !recording) {
        paintKeptScene(painter, ratio, anyMarked);
    } else {
        if (m_tiles) {
            m_tiles->paint(painter, m_camera);
        } else {
            painter.fillRect(rect(), design::palette().surfaceInset);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_camera.position().rotation == 0.0) {
            // Places shapes as the kept picture does. With the view's corner at world x = 1000.6
            // the whole-pixel corner is 1000 and the shift 0.6.
            const QRect view = viewWorld();
            paintUnturnedShapes(painter, m_camera.screenToWorld({0, 0}) - QPointF(view.topLeft()),
                                view.topLeft());
        } else {
            paintShapes(painter);
        }
        paintHull(painter);
        if (recording) {
            paintFaces(painter, anyMarked);
        } else {
            // Turned maps keep markers upright: their positions turn with the view, so each frame composes.
            planItems(rect(), false, ratio, anyMarked);
            m_plan.paint(painter);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    paintSpread(painter, ratio);
    paintAttribution(painter);
}

// The view in whole world pixels, for an unturned map only. Floored and not truncated, because the
// corner can be negative: (1000.6, -0.4) becomes (1000, -1), where truncation would give 0 and
// shift the picture by a pixel at the world's edge.
QRect MapView::viewWorld() const {
    const QPointF corner = m_camera.screenToWorld({0, 0});
    return {QPoint(static_cast<int>(std::floor(corner.x())), static_cast<int>(std::floor(corner.y()))),
            size()};
}

// Tries the cheapest way first: a kept picture that holds the view, then one slid along with new
// strips, then a fresh one. While the zoom is changing and no picture fits, it paints straight
// into the frame.
void MapView::paintKeptScene(QPainter& painter, double ratio, bool anyMarked) {
    const QRect view = viewWorld();
    const MarkerLayerCache::Key key = layerKey(ratio, anyMarked);
    const MarkerLayerCache::Layer* layer = m_scene.find(key, view);
    // A zoom on the move (a pinch, an animation) shows each level once: its frames compose straight into
    // the frame, placed as a kept picture would place them, without the margin and the copy it costs.
    if (const bool zooming = m_sceneZoom.step(key.zoom); layer == nullptr && zooming) {
        paintScene(painter, view, ratio, anyMarked);
        return;
    }
    QRegion exposed;
    // A pan that leaves its picture's middle by a step slides the picture after it (while it still shows
    // the view, should the picture not slide), so that a frame composes a step's strip, never a margin's.
    const bool drifted = layer != nullptr && !MarkerLayerCache::centred(*layer, view);
    // Tried with no fitting picture or a drifted one. If a drifted picture cannot slide, the one
    // already found is still good and is copied below as it is.
    if (MarkerLayerCache::Layer* slid = layer == nullptr || drifted ? m_scene.slide(key, view, exposed) : nullptr) {
        // The pan moves the picture, and only the strips the view comes to are composed.
        composeScene(*slid, exposed, anyMarked);
        layer = slid;
    } else if (layer == nullptr) {
        MarkerLayerCache::Layer& fresh = m_scene.prepare(key, view);
        composeScene(fresh, QRegion(fresh.world), anyMarked);
        layer = &fresh;
    } else {
        // Pictures of markers that stay in a kept picture count as drawn.
        for (const ShownItem& item : m_shown) {
            if (item.markerIndex >= 0) {
                m_looks[static_cast<std::size_t>(item.markerIndex)].lastFrame = m_frame;
            }
        }
    }
    // One opaque copy of the kept picture's rows as they are (in up to four parts where it wraps round).
    for (const MarkerLayerCache::Piece& piece : MarkerLayerCache::pieces(*layer, view)) {
        // The target is in logical pixels and the source in the picture's own: at a ratio of 2, a
        // piece of 300 by 200 at (10, 0) is read from (20, 0) at 600 by 400.
        painter.drawImage(QRectF(QPointF(piece.world.topLeft() - view.topLeft()), QSizeF(piece.world.size())),
                          layer->image,
                          QRectF(QPointF(piece.picture) * ratio, QSizeF(piece.world.size()) * ratio));
    }
}

// Draws the parts of `world` that lie in the layer's picture. The picture is filled round its
// edges, so one stretch of world may lie in several places, and paintScene() runs for each
// rectangle of each place.
void MapView::composeScene(MarkerLayerCache::Layer& layer, const QRegion& world, bool anyMarked) {
    QPainter composer(&layer.image);
    // Once for each part the picture's wrapping cuts its world into (at most four), clipped to what of
    // `world` lies in it.
    for (const MarkerLayerCache::Piece& part : MarkerLayerCache::pieces(layer, layer.world)) {
        const QRegion drawn = world & QRegion(part.world);
        if (drawn.isEmpty()) {
            continue;
        }
        // The painter's corner at the picture's world corner, its places moved to where the part shows.
        // Each rectangle on its own: the strips of a diagonal pan make an L, whose bounds are the whole
        // picture.
        const QPoint local = part.world.topLeft() - layer.world.topLeft();
        for (const QRect& strip : drawn) {
            const QRegion only(strip.translated(-layer.world.topLeft()));
            // paintScene() leaves a clip, a translation and a render hint on the painter; each
            // strip has to start without those of the last.
            composer.save();
            // If the picture's world starts at 5000 and the part from 5300 on is stored at picture
            // x = 0, the painter moves by 0 - 300, and what belongs at place 300 lands at 0.
            composer.translate(QPointF(part.picture - local));
            paintScene(composer, layer.world, layer.key.ratio, anyMarked, &only);
            composer.restore();
        }
    }
}

// Paints the unturned scene with the painter's origin at the corner of `world`. A given `only`
// means a kept picture is being composed and limits the work to it; null paints a whole frame. The
// painter is left clipped and moved, so a caller passing `only` must save and restore it.
void MapView::paintScene(QPainter& painter, const QRect& world, double ratio, bool anyMarked,
                         const QRegion* only) {
    // What is drawn (the painter's places): the strips a pan comes to are a small part of the picture.
    const QRect area = only != nullptr ? only->boundingRect() : QRect(QPoint(0, 0), world.size());
    if (only != nullptr) {
        painter.setClipRegion(*only);
    }
    if (m_tiles) {
        m_tiles->paintWorld(painter, m_camera, world, area, only != nullptr);
    } else {
        painter.fillRect(area, design::palette().surfaceInset);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // From the view's places to the picture's: the view's corner in the world, less the picture's.
    const QPointF shift = m_camera.screenToWorld({0, 0}) - QPointF(world.topLeft());
    paintUnturnedShapes(painter, shift, world.topLeft(), only);
    painter.save();
    // The hull is worked out in view coordinates, so the painter is moved for it and put back
    // before the markers, which are placed from world pixels.
    painter.translate(shift);
    paintHull(painter);
    painter.restore();
    // Only the markers that reach into it, placed from its corner.
    planItems(area.translated(world.topLeft()), true, ratio, anyMarked);
    // The plan counts from the corner of `area`. For a whole frame that corner is (0, 0), so
    // paintEvent() can go on painting the spread and attribution unmoved.
    painter.translate(area.topLeft());
    m_plan.paint(painter);
}

// Shapes for an unturned map. Areas and lines take the fractional `shift`; circles are ready
// pictures set at whole world pixels less `origin`, so strips composed at different times meet
// exactly.
void MapView::paintUnturnedShapes(QPainter& painter, const QPointF& shift, const QPoint& origin,
                                  const QRegion* only) {
    paintAreasAndLines(painter, shift);
    // The same reference that mendShapes() uses, so that a circle is drawn on the copy of the
    // world whose box was marked as damaged.
    const double nearX = m_camera.centerWorldPixel().x();
    const QColor fill = colors::withOpacity(design::palette().primary, 0.25);
    const QColor stroke = design::palette().primary;
    // The device painted on (a widget's render() into a picture paints on that picture).
    const QPaintDevice* device =
        painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : painter.device();
    const double ratio = device != nullptr ? device->devicePixelRatio() : 1.0;
    for (const MapCircle& circle : m_shapes.circles) {
        const QRect box = circleBox(circle, nearX).translated(-origin);
        // A quick test that spares circles away from the strip; the painter's clip cuts off the
        // rest.
        if (only != nullptr && !only->intersects(box)) {
            continue;
        }
        const CircleSprites::Sprite& sprite =
            m_circleSprites.sprite(circle, circle.fill.isValid() ? circle.fill : fill,
                                   circle.stroke.isValid() ? circle.stroke : stroke, ratio);
        painter.drawImage(QPointF(box.topLeft()), sprite.image);
    }
}

// Polygons first, then lines over them, in view coordinates plus `shift`. A point the camera
// cannot place is left out and its neighbours are joined.
void MapView::paintAreasAndLines(QPainter& painter, const QPointF& shift) {
    const auto screenPath = [this, shift](const std::vector<LatLng>& points) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (const LatLng& p : points) {
            if (const auto s = m_camera.toScreen(p)) {
                polygon.append(*s + shift);
            }
        }
        return polygon;
    };
    for (const MapPolygon& shape : m_shapes.polygons) {
        painter.setBrush(shape.fill.isValid() ? shape.fill
                                              : colors::withOpacity(design::palette().primary, 0.18));
        // No pen at all for a width of 0, as Qt draws a pen of width 0 as a one-pixel line.
        painter.setPen(
            shape.strokeWidth > 0
                ? QPen(shape.stroke.isValid() ? shape.stroke : design::palette().primary, shape.strokeWidth)
                : Qt::NoPen);
        painter.drawPolygon(screenPath(shape.points));
    }
    for (const MapPolyline& line : m_shapes.polylines) {
        const QPolygonF path = screenPath(line.points);
        QPen pen(line.color.isValid() ? line.color : design::palette().primary, line.width, Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin);
        if (!line.dashes.empty()) {
            // The dashes are fitted to the line's length on screen, so they are worked out anew at
            // each painting. Qt counts a dash pattern in pen widths, hence the width in the call.
            double length = 0.0;
            for (qsizetype i = 1; i < path.size(); ++i) {
                length += QLineF(path[i - 1], path[i]).length();
            }
            const auto dashes = map_geometry::fittedDashes(line.dashes, length, line.width);
            pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(path);
    }
}

// Shapes for a turned map, painted afresh on each frame. Circles are real ellipses at their exact
// centres here, since no kept picture has to meet them pixel for pixel.
void MapView::paintShapes(QPainter& painter, const QPointF& shift) {
    paintAreasAndLines(painter, shift);
    for (const MapCircle& circle : m_shapes.circles) {
        const auto centre = m_camera.toScreen(circle.center);
        if (!centre) {
            continue;
        }
        painter.setBrush(circle.fill.isValid() ? circle.fill
                                               : colors::withOpacity(design::palette().primary, 0.25));
        painter.setPen(circle.strokeWidth > 0
                           ? QPen(circle.stroke.isValid() ? circle.stroke : design::palette().primary,
                                  circle.strokeWidth)
                           : Qt::NoPen);
        painter.drawEllipse(*centre + shift, circle.radiusPixels, circle.radiusPixels);
    }
}

// Outlines the area of the hovered cluster's members, beneath the markers. It is part of the kept
// picture, which works because layerKey() tells apart pictures made with different hovered items.
void MapView::paintHull(QPainter& painter) {
    if (m_hover.kind != Hit::Kind::Cluster || !m_clusters) {
        return;
    }
    std::vector<QPointF> points;
    for (const int leaf : m_clusters->leaves(m_hover.clusterId, kHullMembers)) {
        if (const auto s = m_camera.toScreen(m_markers[leaf].position)) {
            points.push_back(*s);
        }
    }
    const auto hull = map_geometry::convexHull(std::move(points));
    // Fewer than three corners, as with members on one point or one line, enclose no area.
    if (hull.size() < 3) {
        return;
    }
    painter.setBrush(colors::withOpacity(design::palette().primary, 0.15));
    painter.setPen(QPen(design::palette().primary, 1.5));
    painter.drawPolygon(QPolygonF(QList<QPointF>(hull.begin(), hull.end())));
}

// Fills m_plan with the sprites for `area`, placed from its corner. `inWorld` says whether `area`
// and the positions are world pixels (kept pictures) or view coordinates (turned maps).
void MapView::planItems(const QRect& area, bool inWorld, double ratio, bool anyMarked) {
    // Topmost first into the plan, which leaves out the parts that pictures above hide.
    m_plan.begin(area.size());
    for (auto item = m_shown.rbegin(); item != m_shown.rend(); ++item) {
        // A cluster's picture reaches past its box by this much on each side, so its corner is
        // that of the widened box.
        const double bleed = item->markerIndex >= 0 ? 0.0 : m_images.clusterBleed(item->count);
        const QRectF box = itemBox(*item, inWorld ? item->world : item->screen).adjusted(-bleed, -bleed, bleed, bleed);
        // Floored before the area's corner is taken off: a box at 1000.7 in an area from 990 lands
        // at 10, and at the same world pixel for any other area, so neighbouring strips show one
        // unbroken marker.
        const QPoint topLeft(static_cast<int>(std::floor(box.left())) - area.left(),
                             static_cast<int>(std::floor(box.top())) - area.top());
        const MarkerState state =
            anyMarked ? stateOf(item->markerIndex, item->markerIndex >= 0 ? -1 : item->clusterId)
                      : MarkerState::Normal;
        m_plan.addTopmostFirst(item->markerIndex >= 0 ? markerSprite(item->markerIndex, state, ratio)
                                                      : m_images.cluster(item->count, state, ratio),
                               topLeft);
    }
}

// Describes what a kept picture must have been made for: zoom, pixel ratio, generation and the
// marked items. Anything else that changes the scene's look has to raise m_sceneGeneration, or an
// outdated picture would still match.
MarkerLayerCache::Key MapView::layerKey(double ratio, bool anyMarked) const {
    MarkerLayerCache::Key key{m_camera.position().zoom, ratio, m_sceneGeneration, {}};
    if (anyMarked) {
        const auto* focus = qobject_cast<const MapMarkerProxy*>(QApplication::focusWidget());
        const bool ours = focus != nullptr && focus->parentWidget() == this;
        const auto mark = [](const Hit& hit) {
            // One number for each kind of hit without overlap: marker 0 gives 1, cluster 0 gives
            // -2, and nothing gives 0.
            return hit.kind == Hit::Kind::Marker    ? static_cast<qint64>(hit.index) + 1
                   : hit.kind == Hit::Kind::Cluster ? -hit.clusterId - 2
                                                    : 0;
        };
        key.marks = {mark(m_pressed), mark(m_hover), ours ? focus->markerIndex() + 1 : 0,
                     ours ? focus->clusterId() + 1 : 0};
    }
    return key;
}

// Has to be true whenever stateOf() could answer something other than Normal, because callers skip
// stateOf() when it is false.
bool MapView::markedAny() const {
    // Most frames have no pressed, hovered or focused item: then every picture is the plain one.
    const auto* focus = qobject_cast<const MapMarkerProxy*>(QApplication::focusWidget());
    return m_pressed.kind != Hit::Kind::None || m_hover.kind != Hit::Kind::None ||
           (focus != nullptr && focus->parentWidget() == this);
}

// Draws each item's shapes and texts from the lowest up, leaving none out for being covered.
// Corners are floored as in planItems(), so the recording matches the map on screen.
void MapView::paintFaces(QPainter& painter, bool anyMarked) {
    for (const ShownItem& item : m_shown) {
        const QRectF box = itemBox(item, item.screen);
        const QRectF placed(QPointF(std::floor(box.left()), std::floor(box.top())), box.size());
        const MarkerState state = anyMarked
                                      ? stateOf(item.markerIndex, item.markerIndex >= 0 ? -1 : item.clusterId)
                                      : MarkerState::Normal;
        if (item.markerIndex >= 0) {
            m_images.paintMarkerFace(painter, placed, m_markers[item.markerIndex], state);
        } else {
            m_images.paintClusterFace(painter, placed, item.count, state);
        }
    }
}

// Paints the open spread over the finished scene. Its centre is a geographic position, so the
// spread follows the map as it pans.
void MapView::paintSpread(QPainter& painter, double ratio) {
    if (m_spread.clusterId < 0) {
        return;
    }
    const auto centre = m_camera.toScreen(m_spread.centre);
    if (!centre) {
        return;
    }
    painter.setPen(QPen(colors::withOpacity(design::palette().textSecondary, 0.6), 1.5));
    // All lines before any picture, so that no line crosses a neighbouring member.
    for (std::size_t i = 0; i < m_spread.members.size(); ++i) {
        painter.drawLine(*centre, *centre + m_spread.offsets[i] * m_spread.progress);
    }
    for (std::size_t i = 0; i < m_spread.members.size(); ++i) {
        const int index = m_spread.members[i];
        painter.drawImage(spreadRect(i).topLeft(), markerSprite(index, stateOf(index, -1), ratio)->image);
    }
}

// The attribution's box, sized for the text shown: the full notice when open, the sign when
// closed. Empty without a layer or a notice. In a view 400 wide, a box 80 wide starts at 316, or
// at 4 when mirrored.
QRectF MapView::attributionRect() const {
    if (!m_tiles || m_tiles->options().attribution.isEmpty()) {
        return {};
    }
    QFont font = design::font(design::theme().text.labelSmall);
    const QFontMetricsF metrics(font);
    const QString text = m_attributionOpen ? m_tiles->options().attribution : QStringLiteral("ⓘ");
    const double width = metrics.horizontalAdvance(text) + 12.0;
    const double height = metrics.height() + 6.0;
    // The end edge of the reading direction; the map under it does not mirror.
    const bool rtl = layoutDirection() == Qt::RightToLeft && !m_tiles->options().attributionAtRight;
    const double x = rtl ? 4.0 : this->width() - width - 4.0;
    return {x, this->height() - height - 4.0, width, height};
}

void MapView::paintAttribution(QPainter& painter) {
    const QRectF box = attributionRect();
    // An empty box also covers the case of no tile layer, so m_tiles can be used below without
    // another test.
    if (box.isEmpty()) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(design::palette().surface, 0.85));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(design::palette().textPrimary);
    painter.setFont(design::font(design::theme().text.labelSmall));
    // The services' own notices read left to right whatever the page's direction.
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    painter.drawText(box, m_attributionOpen ? m_tiles->options().attribution : QStringLiteral("ⓘ"), option);
}

// The camera learns the size first, because the shown items and the tiles are worked out from it.
// They are refreshed here directly, so this does not depend on the camera sending an event.
void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_camera.setViewSize(size());
    refreshShown();
    refreshProxies();
    if (m_tiles) {
        m_tiles->update(m_camera);
    }
}

void MapView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden map keeps no composed pictures.
    m_scene.clear();
}

// A change of reading direction moves the attribution to the other corner. It lies outside the
// kept picture, so a repaint is enough and the generation stays.
void MapView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        refreshProxies();
        update();
    }
}
