// The second-generation map's pills, cluster badges and selection ring.
#include "screens/maps/v2/map_v2_markers.h"

#include "kivo/map/map_view.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// Turns the listed projects into map markers and paints them, the cluster badges and the ring
// around the selected project. markersFor builds the marker data, and MarkerCacheV2 keeps the last
// result until a different list comes in. MapV2MarkerLook draws a marker from its label and
// colour, taking its sizes from map_v2_rules. MapV2SelectionRing is a child widget laid over the
// map; it stores the project and works out its place from the camera when it paints.
QFont pillFont(double size, int weight) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

}  // namespace

namespace map_v2 {

// Goes over the list twice, first for the keys and then for the markers. Both passes must skip the
// same records, because the second takes its ids by position.
std::vector<MapMarker> markersFor(const CatalogList& projects) {
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(projects.size()));
    for (const CatalogProject& record : projects) {
        if (record.location) {
            keys.append(record.stableId);
        }
    }
    const QStringList ids = markerIds(keys);
    std::vector<MapMarker> markers;
    markers.reserve(static_cast<std::size_t>(ids.size()));
    qsizetype next = 0;
    for (const CatalogProject& record : projects) {
        if (!record.location) {
            continue;
        }
        MapMarker marker;
        // next moves on for located records alone: of A, B and C, where B has no location, C takes
        // ids[1].
        marker.id = ids[next++];
        marker.position = {record.location->latitude, record.location->longitude};
        marker.label = pillLabel(record);
        marker.accessibleName = record.name.isEmpty() ? marker.label : record.name;
        marker.tooltip = marker.accessibleName;
        marker.shape = MapMarker::Shape::Pill;
        marker.color = map_controls::statusColor(record.status.toLower());
        marker.anchor = {0.5, 0.5};
        markers.push_back(std::move(marker));
    }
    return markers;
}

}  // namespace map_v2

// The returned reference points into the cache, so a later call with another list changes what it
// shows. m_built keeps holds() false before the first build, even for a list equal to the default
// m_source.
const std::vector<MapMarker>& MarkerCacheV2::markersFor(const CatalogList& list) {
    if (!holds(list)) {
        m_source = list;
        m_markers = map_v2::markersFor(list);
        m_built = true;
    }
    return m_markers;
}

QSizeF MapV2MarkerLook::markerSize(const MapMarker&) const {
    return {map_v2::kPillWidth, map_v2::kPillHeight};
}

void MapV2MarkerLook::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker,
                                  MarkerState state) const {
    const KivoPalette& palette = design::palette();
    const QColor status = marker.color.isValid() ? marker.color : palette.textTertiary;
    const QFont font = pillFont(11, 800);
    const QFontMetricsF metrics(font);
    const QString text = metrics.elidedText(marker.label, Qt::ElideRight, 60);
    // The pill hugs its content (dot, 5 gap, text) inside the 88 x 34 box, centred.
    const double contentWidth = 7 + 5 + std::min(60.0, metrics.horizontalAdvance(text));
    // The 20 is 10 of padding on each side. A text 30 wide gives 7 + 5 + 30 + 20 = 62; a full 60
    // would give 92 and is held to 86 in a box 88 wide.
    const double width = std::min(box.width() - 2, contentWidth + 20);
    const double height = 26;
    const QRectF pill(box.center().x() - width / 2, box.center().y() - height / 2, width, height);
    painter.setPen(QPen(colors::withOpacity(status, 0.9), 1.4));
    painter.setBrush(QColor(18, 22, 30, 225));
    painter.drawRoundedRect(pill, height / 2, height / 2);
    // The highlight is a second outline 2 outside the pill, its radius 2 larger so the curves stay
    // parallel. Dots mark focus, a solid line the other states.
    if (state != MarkerState::Normal) {
        painter.setPen(QPen(palette.primary, 2, state == MarkerState::Focused ? Qt::DotLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(pill.adjusted(-2, -2, 2, 2), height / 2 + 2, height / 2 + 2);
    }
    const double left = pill.left() + 10;
    painter.setPen(Qt::NoPen);
    painter.setBrush(status);
    painter.drawEllipse(QRectF(left, pill.center().y() - 3.5, 7, 7));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(left + 12, pill.top(), 60, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

double MapV2MarkerLook::clusterSide(int count) const {
    return map_v2::clusterBadgeSide(count);
}

void MapV2MarkerLook::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const {
    const KivoPalette& palette = design::palette();
    const double side = map_v2::clusterBadgeSide(count);
    // Inset by 1 because the pen of 2 spreads 1 past the circle: a side of 40 gives a circle of 38
    // whose border reaches 40.
    const QRectF circle(box.center().x() - side / 2 + 1, box.center().y() - side / 2 + 1, side - 2, side - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(circle.translated(0, 2));
    painter.setBrush(QColor(18, 22, 30, 235));
    painter.setPen(QPen(colors::withOpacity(palette.primary, state == MarkerState::Normal ? 0.85 : 1.0), 2));
    painter.drawEllipse(circle);
    painter.setFont(pillFont(13, 800));
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, map_v2::clusterBadgeLabel(count));
}

QString MapV2MarkerLook::clusterName(int count) const {
    return QStringLiteral("%1 projects").arg(count);
}

MapV2SelectionRing::MapV2SelectionRing(MapView* map) : QWidget(map), m_map(map) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Ring and map share origin and size, so the map coordinates from toScreen can be painted here
    // unchanged.
    setGeometry(map->rect());
    map->installEventFilter(this);
    // The ring's place is computed while painting, so a camera move needs just a repaint.
    connect(map, &MapView::cameraChanged, this, qOverload<>(&QWidget::update));
}

void MapV2SelectionRing::setProject(std::optional<projects::Project> project) {
    m_project = std::move(project);
    update();
}

QRectF MapV2SelectionRing::ringBox() const {
    if (!m_project || !m_project->location) {
        return {};
    }
    const std::optional<QPointF> at =
        m_map->camera().toScreen({m_project->location->latitude, m_project->location->longitude});
    if (!at) {
        return {};
    }
    // Centred on the project's point: at (200, 100) the box starts at (178, 78).
    const double half = map_v2::kSelectionSide / 2.0;
    return {at->x() - half, at->y() - half, 2 * half, 2 * half};
}

void MapV2SelectionRing::paintEvent(QPaintEvent*) {
    // A non-empty box also means that m_project is set, which the status lookup below relies on.
    const QRectF box = ringBox();
    if (box.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor status = map_controls::statusColor(m_project->status.toLower());
    painter.setBrush(colors::withOpacity(status, 0.25));
    painter.setPen(QPen(status, 3));
    // The pen of 3 spreads 1.5 past the radius of 15.5, so the outer edge lies at 17.
    painter.drawEllipse(box.center(), 17 - 1.5, 17 - 1.5);
}

// The base class answers false, so the map still handles its own resize.
bool MapV2SelectionRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_map && event->type() == QEvent::Resize) {
        setGeometry(m_map->rect());
    }
    return QWidget::eventFilter(watched, event);
}
