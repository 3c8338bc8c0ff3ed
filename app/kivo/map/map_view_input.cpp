// The map view's input: drag with fling, wheel and pinch zoom about the pointer, touch-pad scroll,
// touch pinch and rotate, double-click zoom (and double-click-and-drag zoom), keys, hover and taps; and
// its accessible children.
#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "locale/ui_copy.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QToolTip>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {

// Turns mouse, wheel, key and touch events into camera changes, and keeps the accessible proxies
// in step with what is shown. A press stores the pressed point and the hit under it; moves then
// become a hover, a drag or a double-click zoom, depending on that stored state, and the release
// settles the gesture as a fling, a zoom step or a tap. Drags and double-click zooms announce
// MoveStart once, when the pointer passes the threshold, so a plain click sends neither a start
// nor an end.
constexpr double kDragThreshold = 4.0;
constexpr double kKeyPan = 80.0;
constexpr double kFlingMinSpeed = 300.0;  // px/s
constexpr double kWheelStepZoom = 0.5;    // per 120 units of a mouse wheel
constexpr double kDoubleTapDragPixels = 120.0;  // pointer travel for one zoom level

}  // namespace

// Zooms by delta levels about a point of the widget; without a camera it does nothing. The
// animated path tries the zoom on a copy of the camera, reads the resulting position and animates
// the real camera to it. If animations are off, on the map or in the design context, the zoom is
// applied in one go between MoveStart and MoveEnd.
void MapView::zoomBy(double delta, const QPointF& anchor, MapEventKind kind, bool animated) {
    if (!m_camera.hasCamera()) {
        return;
    }
    if (animated && m_animationsEnabled && !design::context().animationsDisabled()) {
        // The point under the anchor stays put: work out the centre that keeps it.
        MapCamera probe = m_camera;
        probe.zoomAbout(anchor, m_camera.position().zoom + delta, MapEventSource::Gesture);
        m_camera.notify(kind, MapEventSource::Gesture);
        animateTo(probe.position(), 250, MapEventSource::Gesture);
        return;
    }
    m_camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    m_camera.zoomAbout(anchor, m_camera.position().zoom + delta, MapEventSource::Gesture, kind);
    m_camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
}

// Ends a drag. Below 300 px/s, and so for a zero velocity too, it only announces MoveEnd;
// otherwise it announces Fling and animates the camera onward.
void MapView::startFling(const QPointF& velocity) {
    const double speed = std::hypot(velocity.x(), velocity.y());
    if (speed < kFlingMinSpeed || !m_camera.hasCamera()) {
        m_camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        return;
    }
    m_camera.notify(MapEventKind::Fling, MapEventSource::Gesture);
    // Glide on for about a third of a second's worth of the release speed, slowing down.
    const QPointF travel = velocity * 0.3;
    // The map must keep moving the way the pointer went, so the new centre lies on the opposite
    // side. A release at 1000 px/s to the right gives a travel of 300 px, and the place now 300 px
    // left of the middle becomes the centre.
    const QPointF middle(width() / 2.0, height() / 2.0);
    const auto target = m_camera.toLatLng(middle - travel);
    if (!target) {
        return;
    }
    CameraPosition next = m_camera.position();
    next.center = *target;
    animateTo(next, 450, MapEventSource::Gesture);
}

// Starts a possible click or drag. It stops a running animation first, so the camera does not move
// on under the pointer, and clears what the last gesture left behind.
void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    stopMotion();
    setFocus(Qt::MouseFocusReason);
    m_doubleTap.reset();
    m_pressPoint = event->position();
    m_lastPoint = event->position();
    m_dragging = false;
    m_velocity = {};
    m_moveClock.start();
    // Kept so the release can check that it ends on the same marker or cluster; turning into a
    // drag clears it.
    m_pressed = hitTest(event->position());
    update();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    // An empty press point means the left button is not down, so the move is only a hover. Cursor,
    // tooltip and repaint are touched only when the hit changes, not on every pixel.
    if (!m_pressPoint) {
        const Hit hit = hitTest(event->position());
        if (hit.kind != m_hover.kind || hit.index != m_hover.index || hit.clusterId != m_hover.clusterId) {
            m_hover = hit;
            setCursor(hit.kind == Hit::Kind::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
            if (hit.kind == Hit::Kind::Marker && !m_markers[hit.index].tooltip.isEmpty()) {
                QToolTip::showText(event->globalPosition().toPoint(), m_markers[hit.index].tooltip, this);
            } else {
                QToolTip::hideText();
            }
            update();
        }
        return;
    }
    const QPointF point = event->position();
    if (m_doubleTap) {
        // Down zooms in, up zooms out, about the clicked point.
        const double travel = point.y() - m_doubleTap->anchor.y();
        // Small jitter while the second click is held must still count as a double-click, so
        // zooming begins only after 4 px of vertical travel. Once it has begun, moving back inside
        // that distance keeps zooming.
        if (!m_doubleTap->zooming && std::abs(travel) < kDragThreshold) {
            return;
        }
        if (!m_doubleTap->zooming) {
            m_doubleTap->zooming = true;
            m_pressed = {};
            m_camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
        }
        // Zoom is worked out from the starting zoom and the total travel, not step by step, so
        // errors do not add up and returning to the anchor's height restores the zoom. 60 px down
        // gives half a level in, 120 px up one level out.
        m_camera.zoomAbout(m_doubleTap->anchor, m_doubleTap->startZoom + travel / kDoubleTapDragPixels,
                           MapEventSource::Gesture, MapEventKind::DoubleTap);
        return;
    }
    // m_lastPoint is still the press point here, so the first pan also makes up the distance spent
    // below the threshold and the map stays under the pointer.
    if (!m_dragging && QLineF(*m_pressPoint, point).length() < kDragThreshold) {
        return;
    }
    if (!m_dragging) {
        m_dragging = true;
        m_pressed = {};
        setCursor(Qt::ClosedHandCursor);
        m_camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    }
    const QPointF delta = point - m_lastPoint;
    // Two moves can arrive within the same millisecond; the lower bound keeps the division below
    // from dividing by zero.
    const double seconds = std::max(0.001, m_moveClock.restart() / 1000.0);
    // A running average that leans on the newest move, so one odd sample does not decide the
    // fling. With 1000 px/s so far and a new sample of 500, the result is 300 + 350 = 650.
    m_velocity = m_velocity * 0.3 + (delta / seconds) * 0.7;
    m_lastPoint = point;
    m_camera.panBy(delta, MapEventSource::Gesture);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressPoint) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressPoint.reset();
    setCursor(Qt::ArrowCursor);
    if (m_doubleTap) {
        // Copied before the reset, because the choice below still needs the anchor and the flags.
        const DoubleTapDrag tap = *m_doubleTap;
        m_doubleTap.reset();
        m_pressed = {};
        update();
        // MoveEnd answers the MoveStart sent when the drag zoom began. Without such a drag, the
        // release is a plain double-click and zooms one whole level.
        if (tap.zooming) {
            m_camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
        } else {
            zoomBy(tap.zoomOut ? -1.0 : 1.0, tap.anchor, MapEventKind::DoubleTap, true);
        }
        return;
    }
    // The clock restarts with each drag move, so its elapsed time is how long the pointer has
    // rested. After more than 80 ms the velocity passed on is zero, and startFling then just sends
    // MoveEnd.
    if (m_dragging) {
        m_dragging = false;
        // A pointer that stopped before letting go does not fling.
        startFling(m_moveClock.elapsed() > 80 ? QPointF() : m_velocity);
        return;
    }
    const Hit pressed = m_pressed;
    m_pressed = {};
    update();
    // Tested before markers, so a click on the attribution toggles it even where a marker lies
    // beneath.
    if (attributionRect().contains(event->position())) {
        m_attributionOpen = !m_attributionOpen;
        update();
        return;
    }
    const Hit now = hitTest(event->position());
    // A marker or cluster is pressed only if press and release hit the same one; sliding from one
    // marker to its neighbour does nothing.
    if (pressed.kind == Hit::Kind::Marker && now.kind == Hit::Kind::Marker && now.index == pressed.index) {
        pressMarker(now.index);
    } else if (pressed.kind == Hit::Kind::Cluster && now.kind == Hit::Kind::Cluster &&
               now.clusterId == pressed.clusterId) {
        pressCluster(now.clusterId);
    } else if (now.kind == Hit::Kind::None) {
        // A click on bare map closes an open spread and reports the place, if the camera can turn
        // the point into one.
        collapseSpread();
        if (const auto point = m_camera.toLatLng(event->position())) {
            Q_EMIT mapTapped(*point);
        }
    }
}

// Arms the double-click state that the move and release handlers act on. On a marker or cluster it
// returns with no press point set, so the release that follows is passed to QWidget and does not
// press the item again.
void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || hitTest(event->position()).kind != Hit::Kind::None) {
        return;
    }
    // Let go, it zooms a step (out with Shift, as on other maps); held and dragged, it zooms freely.
    stopMotion();
    m_pressPoint = event->position();
    m_doubleTap = DoubleTapDrag{event->position(), m_camera.position().zoom,
                                event->modifiers().testFlag(Qt::ShiftModifier), false};
}

void MapView::wheelEvent(QWheelEvent* event) {
    event->accept();
    stopMotion();
    // A pixel delta marks a scroll that pans. With Ctrl held it goes on to the zoom code instead.
    const bool touchPad = !event->pixelDelta().isNull() && !event->modifiers().testFlag(Qt::ControlModifier);
    if (touchPad) {
        // Two-finger scroll on a touch pad pans.
        m_camera.panBy(QPointF(event->pixelDelta()), MapEventSource::Gesture);
        return;
    }
    // One mouse notch of 120 units is one step and so half a zoom level; finer wheels give
    // fractions of it. A purely sideways turn has no y part and leaves before any event is sent.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) {
        return;
    }
    m_camera.notify(MapEventKind::MoveStart, MapEventSource::Gesture);
    m_camera.zoomAbout(event->position(), m_camera.position().zoom + steps * kWheelStepZoom,
                       MapEventSource::Gesture, MapEventKind::Wheel);
    m_camera.notify(MapEventKind::MoveEnd, MapEventSource::Gesture);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
        // panBy moves the map's content, so the signs look reversed: Left pushes the content 80 px
        // to the right, which shows more of what lies to the left.
        case Qt::Key_Left: m_camera.panBy({kKeyPan, 0}, MapEventSource::Gesture); break;
        case Qt::Key_Right: m_camera.panBy({-kKeyPan, 0}, MapEventSource::Gesture); break;
        case Qt::Key_Up: m_camera.panBy({0, kKeyPan}, MapEventSource::Gesture); break;
        case Qt::Key_Down: m_camera.panBy({0, -kKeyPan}, MapEventSource::Gesture); break;
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoomBy(1.0, middle, MapEventKind::Move, true); break;
        case Qt::Key_Minus:
        case Qt::Key_Underscore: zoomBy(-1.0, middle, MapEventKind::Move, true); break;
        default: QWidget::keyPressEvent(event); return;
    }
    // Reached only by keys handled above; other keys have already gone to QWidget and returned.
    refreshProxies();
    event->accept();
}

void MapView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Moves stop arriving once the pointer is outside, so the highlight would otherwise stay on
    // the last item.
    if (m_hover.kind != Hit::Kind::None) {
        m_hover = {};
        update();
    }
}

bool MapView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::NativeGesture: {
            auto* gesture = static_cast<QNativeGestureEvent*>(event);
            // Zoom levels are powers of two, so a scale change becomes a level through log2: a
            // value of 0.1 means 1.1 times the size, or about 0.14 of a level.
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // A touch-pad pinch: value is the scale change.
                m_camera.zoomAbout(gesture->position(), m_camera.position().zoom + std::log2(1.0 + gesture->value()),
                                   MapEventSource::Gesture);
                return true;
            }
            if (gesture->gestureType() == Qt::RotateNativeGesture && m_camera.rotationEnabled()) {
                CameraPosition next = m_camera.position();
                next.rotation += gesture->value();
                m_camera.moveTo(next, MapEventSource::Gesture, MapEventKind::Rotate);
                return true;
            }
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            const auto& points = touch->points();
            // Only exactly two fingers are handled here; any other count goes on to
            // QWidget::event.
            if (points.size() == 2) {
                // Two fingers: pinch zooms about their middle, turning rotates where the map allows it.
                const QPointF a0 = points[0].lastPosition();
                const QPointF b0 = points[1].lastPosition();
                const QPointF a1 = points[0].position();
                const QPointF b1 = points[1].position();
                const double before = QLineF(a0, b0).length();
                const double after = QLineF(a1, b1).length();
                const QPointF mid = (a1 + b1) / 2.0;
                // Fingers that nearly coincide give no usable ratio, and a zero length would mean
                // dividing by zero or taking the log of zero.
                if (before > 1.0 && after > 1.0) {
                    // The pan comes first: it brings the place between the fingers to their new
                    // middle, and the zoom then holds it there. Fingers going from 100 to 200 px
                    // apart add log2(2), one level.
                    m_camera.panBy(mid - (a0 + b0) / 2.0, MapEventSource::Gesture);
                    m_camera.zoomAbout(mid, m_camera.position().zoom + std::log2(after / before),
                                       MapEventSource::Gesture);
                    if (m_camera.rotationEnabled()) {
                        CameraPosition next = m_camera.position();
                        // Line angles grow counter-clockwise, so measuring from the new line back
                        // to the old one gives a clockwise turn its plain value: 5 degrees
                        // clockwise adds 5. angleTo answers from 0 up to 360, so 5 degrees the
                        // other way adds 355.
                        next.rotation += QLineF(a1, b1).angleTo(QLineF(a0, b0));
                        m_camera.moveTo(next, MapEventSource::Gesture, MapEventKind::Rotate);
                    }
                }
                event->accept();
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::event(event);
}

// Matches the proxies to what is on screen: collects the visible items, puts the members of an
// open spread before them, binds one proxy to each and hides the rest. The collected pointers go
// into m_shown, which must not change while this runs.
void MapView::refreshProxies() {
    // Reading order: rows from the top, each from the start edge.
    std::vector<const ShownItem*> items;
    const QRectF view(QPointF(0, 0), QSizeF(size()));
    for (const ShownItem& item : m_shown) {
        // Markers with nothing to speak get no proxy. Clusters have a negative marker index and
        // pass, as their name is made up further down.
        if (view.intersects(itemRect(item)) &&
            (item.markerIndex < 0 || !m_markers[item.markerIndex].spokenName().isEmpty())) {
            items.push_back(&item);
        }
    }
    std::vector<std::pair<int, QRectF>> spread;
    // The two lookups differ: the member is an index into m_markers, while spreadRect takes the
    // position within the spread.
    for (std::size_t i = 0; i < m_spread.members.size(); ++i) {
        spread.emplace_back(m_spread.members[i], spreadRect(i));
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    std::stable_sort(items.begin(), items.end(), [&](const ShownItem* a, const ShownItem* b) {
        const QRectF ra = itemRect(*a);
        const QRectF rb = itemRect(*b);
        if (std::abs(ra.top() - rb.top()) > 8.0) {
            return ra.top() < rb.top();
        }
        return rtl ? ra.left() > rb.left() : ra.left() < rb.left();
    });
    // The limit covers both lists together. Spread members are bound first, so when it is reached
    // the items at the end of the reading order go without.
    const std::size_t wanted = std::min<std::size_t>(kMaxAccessibleMarkers, items.size() + spread.size());
    // Proxies are reused from call to call; new ones are made only when there are more items than
    // ever before.
    while (m_proxies.size() < wanted) {
        m_proxies.push_back(new MapMarkerProxy(this));
    }
    std::size_t used = 0;
    for (const auto& [index, rect] : spread) {
        if (used >= wanted) {
            break;
        }
        MapMarkerProxy* proxy = m_proxies[used++];
        proxy->bindMarker(index, m_markers[index].spokenName(), m_markers[index].tooltip);
        proxy->setGeometry(rect.toAlignedRect());
        proxy->show();
    }
    for (const ShownItem* item : items) {
        if (used >= wanted) {
            break;
        }
        MapMarkerProxy* proxy = m_proxies[used++];
        if (item->markerIndex >= 0) {
            const MapMarker& marker = m_markers[item->markerIndex];
            proxy->bindMarker(item->markerIndex, marker.spokenName(), marker.tooltip);
        } else {
            proxy->bindCluster(item->clusterId,
                               m_images.look()
                                   ? m_images.look()->clusterName(item->count)
                                   : ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("{count} places here")),
                                                                {{QStringLiteral("count"), item->count}}));
        }
        proxy->setGeometry(itemRect(*item).toAlignedRect());
        proxy->show();
    }
    // Spare proxies stay in the pool but must be hidden and unbound, or they would still stand for
    // items no longer shown.
    for (std::size_t i = used; i < m_proxies.size(); ++i) {
        m_proxies[i]->hide();
        m_proxies[i]->unbind();
    }
    // The map, then its markers, then whatever followed the map.
    QWidget* previous = this;
    for (std::size_t i = 0; i < used; ++i) {
        setTabOrder(previous, m_proxies[i]);
        previous = m_proxies[i];
    }
}
