// The brand studio with a 12-megapixel photo (4000 × 3000, encoded as JPEG as a camera would):
//
//   BrandStudioSliderMoveAgainstWholePhoto  one slider move as the studio does it (the state's setter:
//       the preview, cropped to the 460 × 575 canvas once, graded again) against the plain approach
//       (grading the whole photo on every move). Counters: move_ms and whole_photo_ms (medians) and
//       ratio = whole_photo_ms / move_ms. Targets: move_ms at most 8, ratio at least 10.
//   BrandStudioExport  the 1080 × 1350 PNG export from the full photo (crop, grade, overlays, encode).
//       Target: at most 250 ms a run.
//   BrandStudioMemoryWithPhoto  the studio page open with the photo: what the process holds then
//       (resident_mb) and what opening it added (growth_mb). Target: resident at most 150 MB.
//
//   build/release/bench_bin/zelto_bench --benchmark_filter=BrandStudio
#include "bench_stats.h"

#include "screens/zelto_media/brand_canvas.h"
#include "screens/zelto_media/brand_studio_page.h"
#include "screens/zelto_media/brand_studio_state.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A camera-like photo: gradients and some detail, so neither the JPEG nor the PNG is trivially small.
QImage studioPhoto() {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            line[x] = qRgb((x * 255) / photo.width(), (y * 255) / photo.height(), ((x ^ y) & 0x3F) + 96);
        }
    }
    return photo;
}

QByteArray studioJpeg(const QImage& photo) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG", 90);
    return bytes;
}

QCoro::Task<std::optional<QByteArray>> studioPicked(QByteArray bytes) {
    co_return std::optional<QByteArray>(std::move(bytes));
}

BrandStudioSources studioSources(const QByteArray& jpeg) {
    BrandStudioSources s;
    s.fetchBytes = [](QString) { return studioPicked({}); };
    s.pickImage = [jpeg] { return studioPicked(jpeg); };
    s.nowMs = [] { return qint64{0}; };
    return s;
}

// The state with the photo picked and decoded, and a 460-wide canvas.
void studioOpen(BrandStudioState& state) {
    QCoro::Task<void> picking = state.pickFromGallery();
    (void)picking;
    while (state.photo().isNull()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.setCanvas(460, 1.0);
}

void BrandStudioSliderMoveAgainstWholePhoto(benchmark::State& run) {
    const QImage photo = studioPhoto();
    BrandStudioState state(std::nullopt, std::nullopt, studioSources(studioJpeg(photo)));
    studioOpen(state);
    std::vector<double> moves;
    std::vector<double> whole;
    int step = 0;
    for (auto _ : run) {
        const double value = (step++ % 20 - 10) * 0.03;
        QElapsedTimer timer;
        timer.start();
        state.setBrightness(value);
        benchmark::DoNotOptimize(state.preview().constBits());
        moves.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        run.PauseTiming();
        brand_studio::Grade grade = state.settings().grade;
        grade.brightness = value;
        QElapsedTimer plain;
        plain.start();
        const QImage graded = brand_canvas::graded(state.photo(), brand_studio::colorMatrix(grade));
        benchmark::DoNotOptimize(graded.constBits());
        whole.push_back(static_cast<double>(plain.nsecsElapsed()) / 1e6);
        run.ResumeTiming();
    }
    const double move = bench_stats::median(moves);
    const double all = bench_stats::median(whole);
    run.counters["move_ms"] = move;
    run.counters["whole_photo_ms"] = all;
    run.counters["ratio"] = move > 0 ? all / move : 0;
}
BENCHMARK(BrandStudioSliderMoveAgainstWholePhoto)->Unit(benchmark::kMillisecond)->Iterations(30);

void BrandStudioExport(benchmark::State& run) {
    const QImage photo = studioPhoto();
    brand_canvas::Scene scene;
    scene.width = 460;
    scene.brandColor = QColor(0xFF, 0x5A, 0x1F);
    scene.contact = {QStringLiteral("Al Waha Properties"), QStringLiteral("+971 50 123 4567"),
                     QStringLiteral("alwaha.example")};
    scene.settings.price = QStringLiteral("AED 2.4M");
    scene.settings.beds = QStringLiteral("3");
    scene.settings.baths = QStringLiteral("2");
    scene.settings.headline = QStringLiteral("Sea views from every room in Dubai Marina");
    scene.settings.grade.warmth = 0.1;
    scene.settings.grade.saturation = 1.2;
    std::vector<double> runs;
    qsizetype bytes = 0;
    for (auto _ : run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray png = brand_canvas::renderPng(scene, photo);
        runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        bytes = png.size();
        benchmark::DoNotOptimize(png.constData());
    }
    run.counters["export_ms"] = bench_stats::median(runs);
    run.counters["png_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BrandStudioExport)->Unit(benchmark::kMillisecond)->Iterations(10);

void BrandStudioMemoryWithPhoto(benchmark::State& run) {
    const QByteArray jpeg = studioJpeg(studioPhoto());
    for (auto _ : run) {
        const double before = bench_stats::residentMb();
        auto page = std::make_unique<BrandStudioPage>(std::nullopt, std::nullopt, nullptr, studioSources(jpeg));
        page->resize(1280, 900);
        page->show();
        studioOpen(page->state());
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
        }
        run.counters["resident_mb"] = bench_stats::residentMb();
        run.counters["growth_mb"] = bench_stats::residentMb() - before;
        run.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        run.ResumeTiming();
    }
}
BENCHMARK(BrandStudioMemoryWithPhoto)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
