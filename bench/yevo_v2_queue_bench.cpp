// The second-generation content queue with 20 carousels of 7 slides each, the slides 1080 × 1350 PNGs
// on a loopback server:
//
//   YevoV2QueueThumbnailsAgainstWholeDecode  the image memory the queue holds with its slide thumbnails
//       decoded at 84 px × the pixel ratio (2, a HiDPI screen; the kit's shared loader, as the list's
//       delegate asks it) against decoding each slide picture whole (the plain approach). Counters:
//       thumbs_mb, whole_mb and ratio = whole_mb / thumbs_mb. Target: ratio at least 4.
//   YevoV2QueueFirstPaint  the queue's list of 20 cards built and painted the first time with the
//       thumbnails already in the loader's memory cache. Counter: paint_ms (median). Target: at most 100.
//
//   build/release/bench_bin/zelto_bench --benchmark_filter=YevoV2Queue
#include "bench_stats.h"

#include "http_stub/stub_server.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/v2/yevo_v2_queue_page.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "post_pictures.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kV2Carousels = 20;
constexpr int kV2Slides = 7;
constexpr double kV2HiDpi = 2.0;

// The loopback server with one picture per slide position (each carousel's slides at their own address)
// and the carousels pointing at them; the server stands as the back end's origin.
struct V2QueueFixture {
    StubServer server;
    std::vector<QByteArray> pictures;
    QList<YevoV2Post> posts;

    V2QueueFixture() {
        for (int s = 0; s < kV2Slides; ++s) {
            pictures.push_back(bench_pictures::postPicture(s));
        }
        server.onPrefix("GET", QStringLiteral("/slides/"), [this](const RecordedRequest& request) {
            const int position = request.path.section(u'-', -1).section(u'.', 0, 0).toInt();
            return ScriptedResponse::text(200, pictures[static_cast<std::size_t>(position % kV2Slides)], "image/png");
        });
        server.start();
        for (int c = 0; c < kV2Carousels; ++c) {
            YevoV2Post post;
            post.id = 6000 + c;
            post.format = YevoPostFormat::carousel;
            post.headline = QStringLiteral("Dubai rents after the Q4 renewals %1").arg(c);
            post.caption = QStringLiteral("Everything tenants in JVC and Dubai Marina pay now, slide by slide.");
            post.publishStatus = c % 3 == 0 ? QStringLiteral("published") : QStringLiteral("draft");
            for (int s = 0; s < kV2Slides; ++s) {
                YevoPostSlide slide;
                slide.id = post.id * 10 + s;
                slide.position = s;
                slide.imageGenerationStatus = QStringLiteral("done");
                slide.imageUrl = server.baseUrl() + QStringLiteral("/slides/%1-%2.png").arg(c).arg(s);
                post.slides.append(slide);
            }
            posts.append(post);
        }
    }

    [[nodiscard]] std::vector<VirtualCard> cards() const {
        std::vector<VirtualCard> out;
        for (const YevoV2Post& post : posts) {
            out.push_back(yevo_v2_queue::cardOf(post, false, false, QUrl(server.baseUrl())));
        }
        return out;
    }

    // Every slide in the loader's memory at the thumbnail's decode width.
    void warm(std::optional<int> width) const {
        int arrived = 0;
        QObject context;
        for (const YevoV2Post& post : posts) {
            for (const YevoPostSlide& slide : post.slides) {
                (void)cached_image::loadNetworkImage(slide.imageUrl, width, &context, [&arrived](const QImage&) { ++arrived; });
            }
        }
        QElapsedTimer waited;
        waited.start();
        while (arrived < kV2Carousels * kV2Slides && waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
};

void YevoV2QueueThumbnailsAgainstWholeDecode(benchmark::State& run) {
    V2QueueFixture fixture;
    const std::optional<int> width = cached_image::decodeWidth(yevo_v2_queue::kThumb, kV2HiDpi);
    fixture.warm(width);
    double thumbBytes = 0;
    double wholeBytes = 0;
    for (auto _ : run) {
        thumbBytes = 0;
        wholeBytes = 0;
        for (const YevoV2Post& post : fixture.posts) {
            for (const YevoPostSlide& slide : post.slides) {
                thumbBytes += static_cast<double>(cached_image::memoryImage(slide.imageUrl, width).sizeInBytes());
                const QImage whole = QImage::fromData(fixture.pictures[static_cast<std::size_t>(slide.position)]);
                wholeBytes += static_cast<double>(whole.sizeInBytes());
            }
        }
    }
    run.counters["thumbs_mb"] = thumbBytes / (1024.0 * 1024.0);
    run.counters["whole_mb"] = wholeBytes / (1024.0 * 1024.0);
    run.counters["ratio"] = thumbBytes > 0 ? wholeBytes / thumbBytes : 0;
}

void YevoV2QueueFirstPaint(benchmark::State& run) {
    V2QueueFixture fixture;
    std::vector<double> paints;
    {
        VirtualList probe;
        fixture.warm(cached_image::decodeWidth(yevo_v2_queue::kThumb, probe.devicePixelRatioF()));
    }
    for (auto _ : run) {
        QElapsedTimer timer;
        timer.start();
        VirtualList list;
        list.resize(900, 1400);
        list.setRows(fixture.cards());
        list.show();
        const QPixmap painted = list.grab();
        paints.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    run.counters["paint_ms"] = bench_stats::median(paints);
}

}  // namespace

BENCHMARK(YevoV2QueueThumbnailsAgainstWholeDecode)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(YevoV2QueueFirstPaint)->Iterations(15)->Unit(benchmark::kMillisecond);
