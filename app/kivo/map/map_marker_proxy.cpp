// Visible markers as accessible, focusable, pressable children of the map view.
#include "kivo/map/map_marker_proxy.h"

#include "kivo/map/map_view.h"
#include "ui/controls/accessibility.h"

#include <QAccessible>
#include <QKeyEvent>

MapMarkerProxy::MapMarkerProxy(MapView* map) : QWidget(map), m_map(map) {
    setFocusPolicy(Qt::TabFocus);
    // Real pointer events go to the map, which knows which marker is on top.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Nor is it painted: the dozens of proxies over a map would each cost a paint event on every frame.
    setUpdatesEnabled(false);
    accessibility::setRole(this, QAccessible::Button);
}

void MapMarkerProxy::bindMarker(int markerIndex, const QString& name, const QString& tooltip) {
    m_markerIndex = markerIndex;
    m_clusterId = -1;
    setAccessibleName(name);
    setToolTip(tooltip);
}

void MapMarkerProxy::bindCluster(std::int64_t clusterId, const QString& name) {
    m_markerIndex = -1;
    m_clusterId = clusterId;
    setAccessibleName(name);
    setToolTip(name);
}

void MapMarkerProxy::unbind() {
    m_markerIndex = -1;
    m_clusterId = -1;
    setAccessibleName(QString());
    setToolTip(QString());
}

void MapMarkerProxy::activate() {
    if (m_markerIndex >= 0) {
        m_map->pressMarker(m_markerIndex);
    } else if (m_clusterId >= 0) {
        m_map->pressCluster(m_clusterId);
    }
}

void MapMarkerProxy::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        activate();
        return;
    }
    // Arrows, + and − keep working while a marker has the focus.
    QCoreApplication::sendEvent(m_map, event);
}

void MapMarkerProxy::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MapMarkerProxy::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    activate();
}

void MapMarkerProxy::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_map->update();
}

void MapMarkerProxy::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_map->update();
}
