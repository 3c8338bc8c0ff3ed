// The gallery's map page.
#include "gallery_map.h"

#include "kivo/map/map_view.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <map>

namespace gallery {
namespace {

// A rough coast of Dubai (land to the south-east of it), enough to tell sea from land.
const LatLng kCoast[] = {{25.35, 55.45}, {25.27, 55.30}, {25.24, 55.26}, {25.20, 55.24}, {25.14, 55.19},
                         {25.10, 55.14}, {25.06, 55.12}, {25.00, 55.04}, {24.90, 54.92}};

// Paints 256-px tiles of sea and land in the light or dark look, answering on the next turn.
class PaintedTiles final : public MapTileProvider {
public:
    // The look is fixed when the provider is built, so switching between light and dark takes a
    // new provider.
    explicit PaintedTiles(bool dark) : m_dark(dark) {}
    // The path carries zoom, column and row: gallery:/11/1338/876.png splits into "11", "1338" and
    // "876.png", and the last one loses its suffix before it becomes a number. A path with fewer
    // than three pieces is answered with status 200 and an empty body.
    quint64 fetch(const QUrl& url, MapsV3TileClient::Callback callback) override {
        const quint64 id = ++m_next;
        const QStringList parts = url.path().split(u'/', Qt::SkipEmptyParts);
        TileFetchResult result;
        result.url = url;
        result.status = 200;
        if (parts.size() >= 3) {
            result.body = paint(parts[0].toInt(), parts[1].toInt(), QString(parts[2]).remove(".png").toInt());
        }
        // Posting the answer to the event loop lets the caller receive the id before its callback
        // runs. Callback and result are captured by value because both locals are gone by then,
        // and this is not captured, so the answer does not depend on the provider still existing.
        QTimer::singleShot(0, [callback, result] { callback(result); });
        return id;
    }
    void cancel(quint64) override {}

private:
    // The whole land outline is drawn for every tile in world pixels shifted by the tile's origin.
    // The image edge clips it, so neighbouring tiles join without any shared state.
    QByteArray paint(int z, int x, int y) const {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(m_dark ? QColor(0x1B, 0x26, 0x33) : QColor(0xAA, 0xD3, 0xDF));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF origin(x * 256.0, y * 256.0);
        QPolygonF land;
        for (const LatLng& p : kCoast) {
            land << web_mercator::project(p, z) - origin;
        }
        // Two inland corners close the shape. The coast runs from north-east to south-west, so the
        // south-east corner must come before the north-east one; swapped, the outline would cross
        // itself.
        land << web_mercator::project({24.0, 56.5}, z) - origin << web_mercator::project({26.0, 56.5}, z) - origin;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dark ? QColor(0x2B, 0x33, 0x3D) : QColor(0xF2, 0xEF, 0xE9));
        painter.drawPolygon(land);
        painter.setPen(QPen(m_dark ? QColor(0x4A, 0x55, 0x62) : QColor(0xFF, 0xFF, 0xFF), 3));
        painter.drawLine(web_mercator::project({25.27, 55.32}, z) - origin,
                         web_mercator::project({24.98, 55.05}, z) - origin);
        // Painting has to end before the image is saved, as the painter itself lives until the
        // method returns.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    bool m_dark;
    // Incremented before use, so the first id is 1.
    quint64 m_next = 0;
};

// Keeps the event loop turning, since PaintedTiles delivers its answers there and a plain sleep
// would hold them back. Tiles and clusters each get their own 5-second limit, so the wait can last
// about 10 seconds, and it returns without a signal when a limit runs out.
void waitForTiles(MapView* map) {
    QElapsedTimer clock;
    clock.start();
    while (map->tileLayer() && map->tileLayer()->loadingCount() > 0 && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QElapsedTimer clusters;
    clusters.start();
    while (!map->clustersReady() && clusters.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace

QList<Entry> mapCatalogue() {
    return {
        {QStringLiteral("map_view"), 560,
         [](QWidget* host) {
             auto* map = new MapView(host);
             map->setAnimationsEnabled(false);
             map->setFixedSize(560, 380);
             TileLayerOptions options;
             options.urlTemplate = QStringLiteral("gallery:/{z}/{x}/{y}.png");
             options.attribution = QStringLiteral("© OpenStreetMap contributors");
             // The palette and the dark flag are both read while the page is being built, so the
             // look must be chosen before this runs.
             options.background = design::palette().surfaceInset;
             map->setTileLayer(std::make_shared<PaintedTiles>(design::context().darkMode()), options);
             map->camera().moveTo({{25.13, 55.20}, 11.0, 0.0}, MapEventSource::Controller);
             std::vector<MapMarker> markers{
                 {.id = "marina", .position = {25.080, 55.140}, .label = "AED 2.1M", .shape = MapMarker::Shape::Pill},
                 {.id = "downtown", .position = {25.197, 55.274}, .label = "Downtown"},
                 {.id = "creek", .position = {25.205, 55.345}, .label = "", .accessibleName = "Creek Harbour",
                  .shape = MapMarker::Shape::Dot},
             };
             // Lays out 14 markers in rows of four: i = 13 gives latitude 25.056 and longitude
             // 55.226, with id "jvc13" and label "JVC 14". The grid is 0.021 degrees wide, about
             // 31 px at zoom 11 with 256-px tiles, which is well inside the cluster radius of 60.
             for (int i = 0; i < 14; ++i) {
                 markers.push_back({.id = QString("jvc%1").arg(i),
                                    .position = {25.050 + (i % 4) * 0.006, 55.205 + (i / 4) * 0.007},
                                    .label = QString("JVC %1").arg(i + 1)});
             }
             map->setClusteredMarkers(std::move(markers), {.maxZoom = 16, .radius = 60, .extent = 256});
             MapShapes shapes;
             shapes.polygons.push_back({{{25.17, 55.23}, {25.21, 55.23}, {25.21, 55.29}, {25.17, 55.29}}});
             shapes.polylines.push_back({{{25.25, 55.30}, {25.20, 55.25}, {25.12, 55.18}, {25.04, 55.10}},
                                         QColor(), 4.0, {2.0, 1.5}});
             shapes.circles.push_back({{25.12, 55.30}, 14.0});
             map->setShapes(std::move(shapes));
             return map;
         },
         [](QWidget* built) {
             auto* map = static_cast<MapView*>(built);
             waitForTiles(map);
             // Hovering the cluster shows its members' hull.
             for (const ClusterItem& item : map->clusterIndex()->clusters({-85, -180, 85, 180}, 11)) {
                 if (item.isCluster()) {
                     const QPointF at = *map->camera().toScreen(item.position);
                     // No button is held, so the move counts as a hover. sendEvent delivers it
                     // before returning and does not take ownership, which is why the event can
                     // live on the stack.
                     QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                      Qt::NoModifier);
                     QApplication::sendEvent(map, &move);
                     break;
                 }
             }
             // Covers tiles or clusters that became pending through the hover; with nothing
             // pending it returns at once.
             waitForTiles(map);
         }},
    };
}

}  // namespace gallery
