// The camera of a tiled map.
#include "utils/geo/map_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Holds a single camera position and derives the screen geometry from it: a geographic point is
// projected to world pixels at the current zoom, then shifted and turned about the view's middle,
// and screenToWorld() runs those steps backwards. The pan, zoom and fit calls work out a new
// position and hand it to moveTo(), which normalises it, stores it and then tells the listeners.
// Changes to the limits, the constraint or the size normalise the stored position again, and of
// these only a size change can emit an event. Panning, fitting and the optional conversions need a
// view size above zero first.
constexpr double kZoomFloor = 0.0;
constexpr double kZoomCeiling = 24.0;

// Turns a vector clockwise on screen (y grows down) by `degrees`.
QPointF rotated(const QPointF& v, double degrees) {
    if (degrees == 0.0) {
        return v;
    }
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // With y growing down, a positive angle turns clockwise: (1, 0) turned by 90 degrees gives (0,
    // 1), so right becomes down.
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

}  // namespace

bool CameraPosition::isFinite() const {
    return center.isFinite() && std::isfinite(zoom) && std::isfinite(rotation);
}

MapCamera::MapCamera(CameraPosition initial, double minZoom, double maxZoom)
    : m_minZoom(kZoomFloor), m_maxZoom(kZoomCeiling) {
    // The initialiser list has already set 0 to 24, so refused limits leave that full range in
    // force. The limits go in before the initial position because normalised() clamps to them;
    // rotation is still disabled here, so an initial rotation is dropped.
    setZoomLimits(minZoom, maxZoom);
    if (initial.isFinite()) {
        m_position = normalised(initial);
    }
}

void MapCamera::setViewSize(const QSizeF& size) {
    const bool wasReady = hasCamera();
    const QSizeF old = m_size;
    m_size = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    if (!hasCamera()) {
        return;
    }
    // The constraint receives the view size, so a position accepted for the old size must be put
    // through it again.
    m_position = normalised(m_position);
    if (!wasReady) {
        // The list is moved out and the size is already stored before the callbacks run, so a
        // callback that calls whenReady() is served at once and does not alter the vector being
        // looped over. Becoming ready emits no Move event.
        auto ready = std::move(m_ready);
        m_ready.clear();
        for (auto& callback : ready) {
            callback();
        }
    } else if (old != m_size) {
        emitEvent(MapEventKind::Move, MapEventSource::SizeChange);
    }
}

bool MapCamera::hasCamera() const { return m_size.width() > 0.0 && m_size.height() > 0.0; }

void MapCamera::whenReady(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (hasCamera()) {
        callback();
    } else {
        m_ready.push_back(std::move(callback));
    }
}

bool MapCamera::setZoomLimits(double minZoom, double maxZoom) {
    if (!std::isfinite(minZoom) || !std::isfinite(maxZoom) || minZoom < kZoomFloor || maxZoom > kZoomCeiling ||
        minZoom > maxZoom) {
        return false;
    }
    m_minZoom = minZoom;
    m_maxZoom = maxZoom;
    // A narrower range may leave the current zoom outside it, so the stored position is brought
    // back in; listeners are not told.
    m_position = normalised(m_position);
    return true;
}

void MapCamera::setConstraint(Constraint constraint) {
    m_constraint = std::move(constraint);
    m_position = normalised(m_position);
}

void MapCamera::setRotationEnabled(bool enabled) {
    m_rotationEnabled = enabled;
    if (!enabled) {
        m_position.rotation = 0.0;
    }
}

CameraPosition MapCamera::normalised(CameraPosition position) const {
    position.zoom = std::clamp(position.zoom, m_minZoom, m_maxZoom);
    position.center.lat = web_mercator::clampLatitude(position.center.lat);
    position.center.lng = web_mercator::wrapLongitude(position.center.lng);
    // The remainder lies within -180 to 180, so 270 becomes -90.
    position.rotation = m_rotationEnabled ? std::remainder(position.rotation, 360.0) : 0.0;
    if (m_constraint) {
        const CameraPosition constrained = m_constraint(position, m_size);
        // A non-finite answer from the constraint is ignored and the position from before it is
        // kept. A finite one is clamped and wrapped again, because the constraint may return
        // values outside the limits.
        if (constrained.isFinite()) {
            position = constrained;
            position.zoom = std::clamp(position.zoom, m_minZoom, m_maxZoom);
            position.center.lat = web_mercator::clampLatitude(position.center.lat);
            position.center.lng = web_mercator::wrapLongitude(position.center.lng);
            if (!m_rotationEnabled) {
                position.rotation = 0.0;
            }
        }
    }
    return position;
}

bool MapCamera::moveTo(const CameraPosition& position, MapEventSource source, MapEventKind kind) {
    if (!position.isFinite()) {
        return false;
    }
    // The event goes out after the store, so listeners see the normalised camera, which may differ
    // from the requested one. It is emitted even when the position ends up unchanged.
    m_position = normalised(position);
    emitEvent(kind, source);
    return true;
}

bool MapCamera::panBy(const QPointF& screenDelta, MapEventSource source, MapEventKind kind) {
    if (!std::isfinite(screenDelta.x()) || !std::isfinite(screenDelta.y()) || !hasCamera()) {
        return false;
    }
    const QPointF middle(m_size.width() / 2.0, m_size.height() / 2.0);
    // The screen point that should become the middle is the old middle less the drag. In a 400 px
    // wide view, a drag of 100 to the right picks x = 100, and screenToWorld() accounts for any
    // rotation.
    const QPointF world = screenToWorld(middle - screenDelta);
    CameraPosition next = m_position;
    next.center = web_mercator::unproject(world, m_position.zoom);
    return moveTo(next, source, kind);
}

bool MapCamera::zoomAbout(const QPointF& screenAnchor, double zoom, MapEventSource source, MapEventKind kind) {
    if (!std::isfinite(zoom) || !std::isfinite(screenAnchor.x()) || !std::isfinite(screenAnchor.y()) ||
        !hasCamera()) {
        return false;
    }
    // Clamped before the centre is computed: were moveTo() to change the zoom afterwards, a centre
    // worked out for another zoom would let the anchor slide.
    const double target = std::clamp(zoom, m_minZoom, m_maxZoom);
    const LatLng anchor = web_mercator::unproject(screenToWorld(screenAnchor), m_position.zoom);
    // Where the anchor lands at the new zoom, then move the centre so that it lands under the pointer.
    CameraPosition next = m_position;
    next.zoom = target;
    const QPointF anchorWorld = web_mercator::project(anchor, target);
    const QPointF offset =
        rotated(screenAnchor - QPointF(m_size.width() / 2.0, m_size.height() / 2.0), -m_position.rotation);
    // The anchor's distance from the middle, turned back into world axes, is the same number of
    // pixels at any zoom. An anchor 100 px right of the middle in an unrotated view puts the new
    // centre 100 px west of the anchor's new world position.
    next.center = web_mercator::unproject(anchorWorld - offset, target);
    return moveTo(next, source, kind);
}

void MapCamera::notify(MapEventKind kind, MapEventSource source) { emitEvent(kind, source); }

std::optional<CameraPosition> MapCamera::fitPosition(const LatLngBounds& bounds, const QMarginsF& padding,
                                                     std::optional<double> maxZoom) const {
    if (!bounds.isFinite() || !hasCamera() || bounds.south > bounds.north) {
        return std::nullopt;
    }
    double east = bounds.east;
    if (bounds.crossesAntimeridian()) {
        // Unwrapping keeps the span positive: west 170 and east -170 become 170 to 190, which is
        // 20 degrees wide.
        east += 360.0;
    }
    const QPointF nw = web_mercator::project({bounds.north, bounds.west}, 0.0);
    const QPointF se = web_mercator::project({bounds.south, east}, 0.0);
    const double width = std::max(0.0, m_size.width() - padding.left() - padding.right());
    const double height = std::max(0.0, m_size.height() - padding.top() - padding.bottom());
    const double spanX = se.x() - nw.x();
    const double spanY = se.y() - nw.y();
    double zoom = m_maxZoom;
    if (width > 0.0 && height > 0.0) {
        // Spans are measured at zoom 0 and double with each zoom level, so a box 64 px wide there
        // fits a width of 512 at log2(8) = 3. A span of zero, as for a single point, sets no bound
        // and takes the largest zoom.
        const double zx = spanX > 0.0 ? std::log2(width / spanX) : m_maxZoom;
        const double zy = spanY > 0.0 ? std::log2(height / spanY) : m_maxZoom;
        zoom = std::min(zx, zy);
    }
    if (maxZoom && std::isfinite(*maxZoom)) {
        zoom = std::min(zoom, *maxZoom);
    }
    zoom = std::clamp(zoom, m_minZoom, m_maxZoom);
    // The box's centre, moved so that it sits in the middle of the padded area.
    const QPointF centreWorld = (web_mercator::project({bounds.north, bounds.west}, zoom) +
                                 web_mercator::project({bounds.south, east}, zoom)) / 2.0;
    // With 100 px of padding on the right only, the camera centre lies 50 px east of the box's
    // centre, so the box appears 50 px left of the view's middle.
    const QPointF shift((padding.right() - padding.left()) / 2.0, (padding.bottom() - padding.top()) / 2.0);
    CameraPosition result = m_position;
    // The spans were measured along the world's axes, so the fit holds only for an unrotated view.
    result.rotation = 0.0;
    result.zoom = zoom;
    result.center = web_mercator::unproject(centreWorld + shift, zoom);
    return normalised(result);
}

bool MapCamera::fit(const LatLngBounds& bounds, const QMarginsF& padding, std::optional<double> maxZoom) {
    const auto position = fitPosition(bounds, padding, maxZoom);
    if (!position) {
        return false;
    }
    // fitPosition() has already normalised the result and moveTo() does so again, so a constraint
    // runs twice for one fit.
    return moveTo(*position, MapEventSource::Fit);
}

std::optional<LatLngBounds> MapCamera::visibleBounds() const {
    if (!hasCamera()) {
        return std::nullopt;
    }
    const QPointF corners[] = {screenToWorld({0, 0}), screenToWorld({m_size.width(), 0}),
                               screenToWorld({0, m_size.height()}), screenToWorld({m_size.width(), m_size.height()})};
    double minX = corners[0].x(), maxX = corners[0].x(), minY = corners[0].y(), maxY = corners[0].y();
    for (const QPointF& c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    const LatLng nw = web_mercator::unproject({minX, minY}, m_position.zoom);
    const LatLng se = web_mercator::unproject({maxX, maxY}, m_position.zoom);
    LatLngBounds box{se.lat, nw.lng, nw.lat, se.lng};
    // Tested while the longitudes are still unwrapped, since wrapping would lose the width of a
    // view that shows a whole world or more.
    if (box.east - box.west >= 360.0) {
        box.west = -180.0;
        box.east = 180.0;
    } else {
        box.west = web_mercator::wrapLongitude(box.west);
        box.east = web_mercator::wrapLongitude(box.east);
        // An east edge exactly on the antimeridian wraps to -180, which would make west greater
        // than east and the box seem to cross it.
        if (box.east == -180.0) {
            box.east = 180.0;
        }
    }
    return box;
}

QPointF MapCamera::centerWorldPixel() const { return web_mercator::project(m_position.center, m_position.zoom); }

QPointF MapCamera::worldToScreen(const QPointF& world) const {
    return rotated(world - centerWorldPixel(), m_position.rotation) +
           QPointF(m_size.width() / 2.0, m_size.height() / 2.0);
}

QPointF MapCamera::screenToWorld(const QPointF& screen) const {
    return rotated(screen - QPointF(m_size.width() / 2.0, m_size.height() / 2.0), -m_position.rotation) +
           centerWorldPixel();
}

std::optional<QPointF> MapCamera::toScreen(const LatLng& point) const {
    if (!hasCamera() || !point.isFinite()) {
        return std::nullopt;
    }
    QPointF world = web_mercator::project(point, m_position.zoom);
    const double size = web_mercator::worldSize(m_position.zoom);
    const double centreX = centerWorldPixel().x();
    // The copy of the world nearest the centre.
    world.setX(world.x() + std::round((centreX - world.x()) / size) * size);
    return worldToScreen(world);
}

std::optional<LatLng> MapCamera::toLatLng(const QPointF& screenPoint) const {
    if (!hasCamera() || !std::isfinite(screenPoint.x()) || !std::isfinite(screenPoint.y())) {
        return std::nullopt;
    }
    LatLng point = web_mercator::unproject(screenToWorld(screenPoint), m_position.zoom);
    point.lng = web_mercator::wrapLongitude(point.lng);
    return point;
}

int MapCamera::addListener(Listener listener) {
    // Ids count up and are not handed out again after a removal, so a stale id cannot remove a
    // newer listener.
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void MapCamera::removeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void MapCamera::emitEvent(MapEventKind kind, MapEventSource source) {
    // The event keeps the camera as it was on entry, so later listeners still get this one even if
    // an earlier listener moves the camera. A listener removed during the round is still called
    // for this event.
    const MapEvent event{kind, source, m_position};
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) {
        listener(event);
    }
}
