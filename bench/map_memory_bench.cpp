// What a map holds over a long pan: a 1920 × 1080 map view with 10,000 labelled markers pans east for
// 5,000 frames while its zoom walks 10 → 16 → 10, its tiles coming over loopback HTTP from a tile
// server of its own (noisy 256-px PNGs, cacheable; every 97th answer a 1.5 MiB body) through the
// network tile provider and its disk cache. Counters: the largest decoded-tile memory, requests on the
// wire, disk cache (its own count and the folder's files) and marker pictures seen at any frame, and
// whether the first three stayed within their bounds (64 MiB, 8, 100 MiB; the marker pictures are the
// cache's at most 24 MiB and those of the markers drawn in the last 64 frames; the composed marker
// pictures kept are at most 48 MiB, one of them whatever its size); the process's resident
// memory before and after; tiles asked and refused for size; the frame time.
#include "http_stub/stub_server.h"
#include "kivo/map/map_view.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace map_memory_bench {

constexpr int kFrames = 5000;
constexpr int kFramesPerZoom = 250;
constexpr double kPanPerFrame = 24.0;
constexpr qint64 kMiB = 1024 * 1024;

QByteArray noisyPng(quint32 seed, int noisyRows) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xE4, 0xDC));
    QRandomGenerator random(seed);
    for (int y = 0; y < noisyRows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 256; ++x) {
            line[x] = 0xFF000000U | (random.generate() & 0x3F3F3FU) | 0x808080U;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}

// Bytes of every file under a folder (the cache's own files and the tiles being written).
qint64 folderBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

std::vector<MapMarker> bandOfMarkers() {
    // Along the pan's path east of Dubai, each with a label of its own.
    std::vector<MapMarker> markers;
    QRandomGenerator random(11);
    for (int i = 0; i < 10000; ++i) {
        MapMarker marker;
        marker.id = QString::number(i);
        marker.position = {24.9 + random.bounded(0.6), 55.0 + random.bounded(40.0)};
        marker.label = QStringLiteral("AED %1K").arg(100 + i);
        marker.shape = MapMarker::Shape::Pill;
        marker.anchor = {0.5, 0.5};
        markers.push_back(std::move(marker));
    }
    return markers;
}

// The zoom of a frame: up one level every kFramesPerZoom frames from 10 to 16, then down again.
double zoomAt(int frame) {
    const int step = (frame / kFramesPerZoom) % 12;
    return 10.0 + (step <= 6 ? step : 12 - step);
}

void MapMemoryOverA5000FramePan(benchmark::State& state) {
    std::vector<QByteArray> bodies;
    for (quint32 i = 0; i < 8; ++i) {
        bodies.push_back(noisyPng(i, 96));
    }
    const QByteArray oversized(static_cast<int>(3 * kMiB / 2), 'x');
    std::atomic<int> served{0};
    std::atomic<int> servedOversized{0};
    StubServer server;
    server.onRegex("GET", QStringLiteral("^/t/\\d+/-?\\d+/-?\\d+\\.png$"), [&](const RecordedRequest&) {
        const int n = served.fetch_add(1);
        if (n % 97 == 96) {
            servedOversized.fetch_add(1);
            return ScriptedResponse::text(200, oversized, "image/png");
        }
        return ScriptedResponse::text(200, bodies[static_cast<std::size_t>(n) % bodies.size()], "image/png")
            .withHeader("Cache-Control", "max-age=86400");
    });
    server.start();
    QTemporaryDir cacheFolder;
    auto provider = std::make_shared<MapsV3NetworkTileProvider>(cacheFolder.path());

    MapView view;
    view.setAnimationsEnabled(false);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    TileLayerOptions options;
    options.urlTemplate = server.baseUrl() + QStringLiteral("/t/{z}/{x}/{y}.png");
    view.setTileLayer(provider, options);
    view.camera().moveTo({{25.2, 55.0}, zoomAt(0), 0.0}, MapEventSource::Controller);
    view.setMarkers(bandOfMarkers());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);

    const qint64 residentBefore = residentBytes();
    qint64 decodedMax = 0;
    qint64 diskMax = 0;
    qint64 folderMax = 0;
    qint64 picturesMax = 0;
    qint64 layersMax = 0;
    int activeMax = 0;
    std::vector<double> times;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto started = std::chrono::steady_clock::now();
            const double zoom = zoomAt(frame);
            if (zoom != view.camera().position().zoom) {
                view.camera().zoomAbout({960, 540}, zoom, MapEventSource::Gesture);
            }
            view.camera().panBy({-kPanPerFrame, (frame / 40) % 2 == 0 ? 2.0 : -2.0}, MapEventSource::Gesture);
            view.render(&image);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            // Let the network and the decoders move on, as the event loop would between frames.
            QApplication::processEvents(QEventLoop::AllEvents, 4);
            decodedMax = std::max(decodedMax, view.tileLayer()->images().bytes());
            activeMax = std::max(activeMax, provider->client().activeCount());
            if (frame % 25 == 0) {
                diskMax = std::max(diskMax, provider->diskCacheBytes());
                folderMax = std::max(folderMax, folderBytes(cacheFolder.path()));
                picturesMax = std::max(picturesMax, view.markerPictureBytes());
                layersMax = std::max(layersMax, view.sceneLayers().bytes());
            }
        }
    }
    server.stop();
    const qint64 residentAfter = residentBytes();
    malloc_trim(0);  // what the allocator keeps without using it is not the map's
    const qint64 residentTrimmed = residentBytes();
    std::sort(times.begin(), times.end());
    const bool held = decodedMax <= view.tileLayer()->images().maxBytes() &&
                      activeMax <= MapsV3TileClient::maxConcurrent &&
                      folderMax <= MapsV3NetworkTileProvider::kDiskCacheBytes;
    state.counters["bounds_held"] = held ? 1 : 0;
    state.counters["decoded_max_MiB"] = static_cast<double>(decodedMax) / kMiB;
    state.counters["decoded_bound_MiB"] = static_cast<double>(view.tileLayer()->images().maxBytes()) / kMiB;
    state.counters["active_max"] = activeMax;
    state.counters["disk_cache_max_MiB"] = static_cast<double>(diskMax) / kMiB;
    state.counters["disk_folder_max_MiB"] = static_cast<double>(folderMax) / kMiB;
    state.counters["marker_pictures_max_MiB"] = static_cast<double>(picturesMax) / kMiB;
    state.counters["kept_pictures_max_MiB"] = static_cast<double>(layersMax) / kMiB;
    state.counters["tiles_served"] = served.load();
    state.counters["oversized_served"] = servedOversized.load();
    state.counters["tiles_failed_now"] = view.tileLayer()->failedCount();
    state.counters["rss_before_MiB"] = static_cast<double>(residentBefore) / kMiB;
    state.counters["rss_after_MiB"] = static_cast<double>(residentAfter) / kMiB;
    state.counters["rss_after_trim_MiB"] = static_cast<double>(residentTrimmed) / kMiB;
    state.counters["ms_median"] = times[times.size() / 2];
    state.counters["ms_p99"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

}  // namespace map_memory_bench

BENCHMARK(map_memory_bench::MapMemoryOverA5000FramePan)->Unit(benchmark::kMillisecond)->Iterations(1);
