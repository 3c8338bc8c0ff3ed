// The content queue with 36 posts whose pictures are 1080 × 1350 PNGs (as the stand-in serves them), on a
// loopback server:
//
//   YevoQueuePicturesAgainstWholeDecode  the image memory the queue holds with its pictures decoded at
//       their card size (the kit's shared loader, as the list's delegate asks it) against decoding each
//       picture whole (the plain approach). Counters: card_mb, whole_mb and ratio = whole_mb / card_mb.
//       Target: ratio at least 4.
//   YevoQueueFirstPaint  the queue's list of 36 cards built and painted the first time with the pictures
//       already in the loader's memory cache. Counter: paint_ms (median). Target: at most 150.
//
//   build/release/bench_bin/zelto_bench --benchmark_filter=YevoQueue
#include "bench_stats.h"

#include "http_stub/stub_server.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/virtual_list.h"
#include "screens/zelto_media/queue/yevo_queue_page.h"
#include "screens/zelto_media/queue/yevo_queue_state.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "post_pictures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kQueuePosts = 36;

// The loopback server with the 36 pictures and the posts pointing at them.
struct QueueFixture {
    StubServer server;
    std::vector<QByteArray> pictures;
    YevoOverviewData overview;

    QueueFixture() {
        for (int i = 0; i < kQueuePosts; ++i) {
            pictures.push_back(bench_pictures::postPicture(i));
            server.on("GET", QStringLiteral("/p/%1.png").arg(i),
                      [bytes = pictures.back()](const RecordedRequest&) { return ScriptedResponse::text(200, bytes, "image/png"); });
        }
        server.start();
        for (int i = 0; i < kQueuePosts; ++i) {
            YevoContentPost post;
            post.id = 700 + i;
            post.platform = i % 2 == 0 ? QStringLiteral("instagram") : QStringLiteral("facebook");
            post.contentType = QStringLiteral("post");
            post.objective = QStringLiteral("listing_promotion");
            post.headline = QStringLiteral("Marina views %1").arg(i);
            post.caption = QStringLiteral("Sea views from every room in Dubai Marina — book your private viewing this week.");
            post.hashtags = {QStringLiteral("Dubai"), QStringLiteral("#RealEstate")};
            post.imageGenerationStatus = QStringLiteral("completed");
            post.imageUrl = server.baseUrl() + QStringLiteral("/p/%1.png").arg(i);
            post.publishStatus = QStringLiteral("draft");
            post.createdAt = QStringLiteral("2026-12-18T10:00:00Z");
            overview.posts.append(post);
        }
    }

    // The cards as the page builds them, this server standing as the back end's origin.
    [[nodiscard]] std::vector<VirtualCard> cards(const YevoQueueState& state) const {
        std::vector<VirtualCard> out;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QUrl origin(server.baseUrl());
        for (const YevoContentPost& post : overview.posts) {
            out.push_back(yevo_queue::cardOf(post, state, now, false, origin));
        }
        return out;
    }

    // Every picture in the loader's memory at the card's decode width.
    void warm(std::optional<int> width) const {
        int arrived = 0;
        QObject context;
        for (const YevoContentPost& post : overview.posts) {
            (void)cached_image::loadNetworkImage(post.imageUrl, width, &context, [&arrived](const QImage&) { ++arrived; });
        }
        QElapsedTimer waited;
        waited.start();
        while (arrived < kQueuePosts && waited.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
};

std::optional<int> cardDecodeWidth() {
    return cached_image::decodeWidth(yevo_queue::kCardPicture, 1.0);
}

void YevoQueuePicturesAgainstWholeDecode(benchmark::State& run) {
    QueueFixture fixture;
    fixture.warm(cardDecodeWidth());
    double cardBytes = 0;
    double wholeBytes = 0;
    for (auto _ : run) {
        cardBytes = 0;
        wholeBytes = 0;
        for (int i = 0; i < kQueuePosts; ++i) {
            const QImage card = cached_image::memoryImage(fixture.overview.posts[i].imageUrl, cardDecodeWidth());
            cardBytes += static_cast<double>(card.sizeInBytes());
            const QImage whole = QImage::fromData(fixture.pictures[static_cast<std::size_t>(i)]);
            wholeBytes += static_cast<double>(whole.sizeInBytes());
        }
    }
    run.counters["card_mb"] = cardBytes / (1024.0 * 1024.0);
    run.counters["whole_mb"] = wholeBytes / (1024.0 * 1024.0);
    run.counters["ratio"] = cardBytes > 0 ? wholeBytes / cardBytes : 0;
}

void YevoQueueFirstPaint(benchmark::State& run) {
    QueueFixture fixture;
    fixture.warm(cardDecodeWidth());
    YevoQueueState state(fixture.overview, YevoSources{});
    std::vector<double> paints;
    for (auto _ : run) {
        QElapsedTimer timer;
        timer.start();
        VirtualList list;
        list.resize(900, 1400);
        list.setRows(fixture.cards(state));
        list.show();
        const QPixmap painted = list.grab();
        paints.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    run.counters["paint_ms"] = bench_stats::median(paints);
}

}  // namespace

BENCHMARK(YevoQueuePicturesAgainstWholeDecode)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(YevoQueueFirstPaint)->Iterations(15)->Unit(benchmark::kMillisecond);
