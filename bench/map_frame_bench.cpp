// A pan or zoom frame of a 1920 × 1080 map view with 10,000 visible markers (labelled pills over
// Dubai, no tiles), against composing the markers anew each frame through the draw plan (the way
// before kept marker pictures), copying every marker's cached picture whole (the way before the draw
// plan) and a yardstick that paints every marker's shape and text anew each frame.
// Frames alternate small pans with a zoom step every tenth frame (a pinch back and forth); a second
// run of the view zooms to a new level every frame (a long pinch, nothing kept can serve it).
// Counters give the median and p99.
#include "kivo/map/map_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kMarkers = 10000;
constexpr double kZoom = 12.0;
const LatLng kCentre{25.12, 55.20};

std::vector<MapMarker> frameMarkers() {
    std::vector<MapMarker> markers;
    markers.reserve(kMarkers);
    for (int i = 0; i < kMarkers; ++i) {
        // A 100 × 100 grid inside what a 1920 × 1080 view shows at zoom 12.
        MapMarker marker;
        marker.id = QString::number(i);
        marker.position = {kCentre.lat - 0.13 + 0.0026 * (i / 100), kCentre.lng - 0.28 + 0.0056 * (i % 100)};
        marker.label = QStringLiteral("AED %1M").arg(1 + i % 9);
        marker.shape = MapMarker::Shape::Pill;
        marker.anchor = {0.5, 0.5};
        markers.push_back(std::move(marker));
    }
    return markers;
}

// The frame's camera move: a few pixels of pan, and a small zoom step every tenth frame.
void moveCamera(MapCamera& camera, int frame) {
    if (frame % 10 == 9) {
        const double zoom = kZoom + ((frame / 10) % 2 == 0 ? 0.05 : 0.0);
        camera.zoomAbout({960, 540}, zoom, MapEventSource::Gesture);
    } else {
        camera.panBy({(frame / 20) % 2 == 0 ? 3.0 : -3.0, (frame % 2 == 0) ? 1.0 : -1.0}, MapEventSource::Gesture);
    }
}

void report(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters["ms_median"] = times[times.size() / 2];
    state.counters["ms_p99"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// Times the yardsticks' frames: move the camera, clear the picture, paint.
template <typename Paint>
void timeFrames(benchmark::State& state, MapCamera& camera, const Paint& paint) {
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    int frame = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        moveCamera(camera, frame++);
        image.fill(QColor(0x26, 0x26, 0x28));
        {
            QPainter painter(&image);
            paint(painter);
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    report(state, std::move(times));
}

// A long pinch: every frame at a zoom not seen before, about the middle, in and out again.
void zoomCamera(MapCamera& camera, int frame) {
    const int step = frame % 200;
    const double zoom = kZoom + 0.001 * (step < 100 ? step : 200 - step) + 0.0000001 * frame;
    camera.zoomAbout({960, 540}, zoom, MapEventSource::Gesture);
}

template <typename Move>
void viewFrames(benchmark::State& state, const Move& move) {
    MapView view;
    view.setAnimationsEnabled(false);
    view.resize(1920, 1080);
    view.show();
    QApplication::processEvents();
    view.camera().moveTo({kCentre, kZoom}, MapEventSource::Controller);
    view.setMarkers(frameMarkers());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    if (view.visibleMarkers().size() < kMarkers) {
        state.SkipWithError("not every marker is in view");
        return;
    }
    std::vector<double> times;
    int frame = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        move(view.camera(), frame++);
        view.render(&image);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    report(state, std::move(times));
    state.counters["parts"] = static_cast<double>(view.lastDrawPlan().partCount());
    state.counters["kept_px"] = static_cast<double>(view.lastDrawPlan().keptPixels());
    state.counters["composed"] = static_cast<double>(view.sceneLayers().composed());
    state.counters["layer_MiB"] = static_cast<double>(view.sceneLayers().bytes()) / (1024.0 * 1024.0);
    // ZELTO_BENCH_MAP_PICTURE=<file.png> keeps the last frame, for a person to look at.
    if (const QString picture = qEnvironmentVariable("ZELTO_BENCH_MAP_PICTURE"); !picture.isEmpty()) {
        image.save(picture);
    }
}

void MapFrameWith10000Markers(benchmark::State& state) { viewFrames(state, moveCamera); }

void MapFrameWith10000MarkersZoomingEveryFrame(benchmark::State& state) { viewFrames(state, zoomCamera); }

// The yardsticks' camera and the markers' plain pictures, painted before the timed frames.
struct Pictured {
    MapCamera camera{{kCentre, kZoom}};
    std::vector<MapMarker> markers = frameMarkers();
    MarkerImages images;
    std::vector<std::shared_ptr<const MarkerSprite>> looks;

    Pictured() {
        camera.setViewSize({1920, 1080});
        looks.reserve(markers.size());
        for (const MapMarker& marker : markers) {
            looks.push_back(images.marker(marker, MarkerState::Normal, 1.0));
        }
    }
    // Where marker i's picture goes this frame, if anywhere.
    [[nodiscard]] std::optional<QPoint> topLeft(std::size_t i) const {
        const std::optional<QPointF> at = camera.toScreen(markers[i].position);
        if (!at) {
            return std::nullopt;
        }
        const QSize size = looks[i]->logicalSize;
        return QPointF(at->x() - size.width() / 2.0, at->y() - size.height() / 2.0).toPoint();
    }
};

// The way before kept marker pictures: each frame plans and copies every marker's visible parts.
void MapFrameComposingEveryFrame(benchmark::State& state) {
    Pictured pictured;
    MarkerDrawPlan plan;
    timeFrames(state, pictured.camera, [&](QPainter& painter) {
        plan.begin({1920, 1080});
        for (std::size_t i = pictured.markers.size(); i-- > 0;) {
            if (const auto at = pictured.topLeft(i)) {
                plan.addTopmostFirst(pictured.looks[i], *at);
            }
        }
        plan.paint(painter);
    });
}

// The way before the draw plan: every marker's cached picture copied whole, bottom first.
void MapFrameCopyingWholePictures(benchmark::State& state) {
    Pictured pictured;
    timeFrames(state, pictured.camera, [&](QPainter& painter) {
        for (std::size_t i = 0; i < pictured.markers.size(); ++i) {
            if (const auto at = pictured.topLeft(i)) {
                painter.drawImage(*at, pictured.looks[i]->image);
            }
        }
    });
}

// The yardstick: each frame projects every marker and paints its pill and text from scratch.
void MapFramePaintingEveryMarkerAnew(benchmark::State& state) {
    MapCamera camera({kCentre, kZoom});
    camera.setViewSize({1920, 1080});
    const std::vector<MapMarker> markers = frameMarkers();
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    timeFrames(state, camera, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        for (const MapMarker& marker : markers) {
            const std::optional<QPointF> at = camera.toScreen(marker.position);
            if (!at) {
                continue;
            }
            const double width = metrics.horizontalAdvance(marker.label) + 16.0;
            const QRectF box(at->x() - width / 2.0, at->y() - 11.0, width, 22.0);
            QPainterPath pill;
            pill.addRoundedRect(box, 11.0, 11.0);
            painter.fillPath(pill, QColor(0x1f, 0x6f, 0xeb));
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, marker.label);
        }
    });
}

}  // namespace

BENCHMARK(MapFrameWith10000Markers)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(MapFrameWith10000MarkersZoomingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(MapFrameComposingEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(MapFrameCopyingWholePictures)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(MapFramePaintingEveryMarkerAnew)->Unit(benchmark::kMillisecond)->Iterations(200);
