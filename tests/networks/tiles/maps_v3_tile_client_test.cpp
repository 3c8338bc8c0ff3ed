// The bounded tile client against the loopback back end: the limit of eight, arrival order, abandoned
// tiles, the 20 s stall limit on the test clock, 503 retries, the body cap and closing.
#include "networks/tiles/maps_v3_tile_client.h"
#include "networks/tiles/tile_url_template.h"
#include "support/loopback/loopback_server.h"
#include "support/manual_clock.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives the client with the event loop under the test's control. send() only queues; requests
// start when events are processed, so a test can look at the client before and after that step.
// Every ending, good or bad, arrives through the callback from record() and is appended to
// results. The client is a local of each test and goes before the fixture's server, network
// manager and results, which it and its callbacks use.
class TileClientTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }

    QUrl tile(int i) const { return server.url(QStringLiteral("/tiles/%1.png").arg(i)); }

    LoopbackServer server;
    QNetworkAccessManager network;
    std::vector<TileFetchResult> results;
    // Captures the fixture by pointer, so the callback must not run after the fixture is gone.
    MapsV3TileClient::Callback record() {
        return [this](const TileFetchResult& r) { results.push_back(r); };
    }
};

// The delay keeps a request in flight, and its slot taken, long enough for a test to look at the
// client.
ScriptedResponse png(std::chrono::milliseconds delay = 0ms) {
    return ScriptedResponse{.status = 200, .body = QByteArray(64, 'p'), .contentType = "image/png", .delay = delay};
}

}  // namespace

TEST_F(TileClientTest, TwentyTilesSendEightAndQueueTwelveInOrder) {
    // 300 ms holds the first eight slots while the counts below are read.
    server.onPrefix("GET", QStringLiteral("/tiles/"), [](const RecordedRequest&) { return png(300ms); });
    MapsV3TileClient client(network);
    for (int i = 0; i < 20; ++i) {
        client.send(tile(i), record());
    }
    EXPECT_EQ(client.activeCount(), 0);  // nothing starts inside the frame that asked
    // Runs the deferred start: of 20 tiles, 8 go out and 12 wait.
    QCoreApplication::processEvents();
    EXPECT_EQ(client.activeCount(), 8);
    EXPECT_EQ(client.pendingCount(), 12);
    QList<QUrl> first;
    for (int i = 0; i < 8; ++i) {
        first.append(tile(i));
    }
    EXPECT_EQ(client.activeUrls(), first);
    // Each freed slot takes the next tile in the order they were asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 5000));
    // Gives the client a turn to refill the slot that the first result freed.
    QCoreApplication::processEvents();
    EXPECT_LE(client.activeCount(), 8);
    EXPECT_TRUE(client.activeUrls().contains(tile(8)));
    // Several slots may free at once, so the exact active set is not fixed. Only tile 12 being
    // active while tile 9 is not counts as overtaking.
    EXPECT_FALSE(client.activeUrls().contains(tile(12)) && !client.activeUrls().contains(tile(9)));
    // With eight at a time the tiles go in rounds of 8, 8 and 4, about 0.9 s of scripted delay,
    // well inside the 10 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 20; }, 10000));
    for (const auto& r : results) {
        EXPECT_TRUE(r.isAnswer());
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body.size(), 64);
    }
}

TEST_F(TileClientTest, AnAbandonedQueuedTileIsNeverSent) {
    server.onPrefix("GET", QStringLiteral("/tiles/"), [](const RecordedRequest&) { return png(100ms); });
    MapsV3TileClient client(network);
    std::vector<quint64> ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back(client.send(tile(i), record()));
    }
    // No events have run since send(), so all ten tiles are still queued. abort() calls back
    // before it returns, which is why the result is checked at once.
    client.abort(ids[8]);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].failure, TileFetchResult::Failure::Aborted);
    EXPECT_EQ(results[0].error, QStringLiteral("Request aborted"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 10; }, 5000)) << results.size();
    EXPECT_TRUE(server.requestsTo("GET", QStringLiteral("/tiles/8.png")).isEmpty());
    // Tile 9 stood behind the abandoned one and must still go out, exactly once.
    EXPECT_EQ(server.requestsTo("GET", QStringLiteral("/tiles/9.png")).size(), 1);
}

TEST_F(TileClientTest, AStalledTileEndsAfterTwentySecondsOnTheTestClock) {
    // The clock and its override are declared before the client, so they outlive it and any timer
    // it holds.
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    // An answer after 60 s cannot arrive before the 20 s limit does.
    server.onPrefix("GET", QStringLiteral("/tiles/"), [](const RecordedRequest&) { return png(60s); });
    MapsV3TileClient client(network);
    client.send(tile(1), record());
    // Time moves only once the request has reached the server, so the limit is already running.
    ASSERT_TRUE(server.waitForRequests(1));
    clock.advance(19999ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.empty());
    // 19999 ms plus 1 ms is exactly 20 s. The timer fires inside advance(), so the result is there
    // without processing events.
    clock.advance(1ms);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].failure, TileFetchResult::Failure::TimedOut);
    EXPECT_EQ(results[0].error, QStringLiteral("Map tile response timed out"));
    EXPECT_EQ(client.activeCount(), 0);
}

TEST_F(TileClientTest, ABusyServerIsAskedAgainAfterHalfASecondThenSevenHundredFifty) {
    ManualClock clock;
    ScopedClockOverride useClock(clock);
    server.respondSequence("GET", QStringLiteral("/tiles/1.png"),
                           {ScriptedResponse{.status = 503}, ScriptedResponse{.status = 503}, png()});
    MapsV3TileClient client(network);
    client.send(tile(1), record());
    ASSERT_TRUE(server.waitForRequests(1));
    // Real time, not test time: the 503 has to come back and the retry timer has to be set before
    // the clock moves, or the step would be spent before the timer exists.
    QTest::qWait(50);
    clock.advance(499ms);
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(), 1);
    // 499 ms was too early; this completes the first wait of 500 ms.
    clock.advance(1ms);
    ASSERT_TRUE(server.waitForRequests(2));
    QTest::qWait(50);
    clock.advance(750ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 5000));
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(results[0].status, 200);
    // A server that stays busy: three retries, then the last 503 is handed back as it is.
    results.clear();
    server.respond("GET", QStringLiteral("/tiles/2.png"), 503, "busy");
    client.send(tile(2), record());
    // How many requests must have arrived before each step of the clock: 1, 2, then 3. Moving on
    // sooner would miss the next retry timer.
    int expected = 1;
    // Each wait is one and a half times the last: 500, 750, 1125 ms. With the first request that
    // makes four in all.
    for (int wait : {500, 750, 1125}) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server.requestsTo("GET", QStringLiteral("/tiles/2.png")).size() == expected; }, 5000));
        QTest::qWait(50);
        clock.advance(std::chrono::milliseconds(wait));
        ++expected;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 5000));
    EXPECT_EQ(server.requestsTo("GET", QStringLiteral("/tiles/2.png")).size(), 4);
    EXPECT_EQ(results[0].status, 503);
    // A final 503 still counts as an answer, not as a fetch failure, so callers have to look at
    // the status as well.
    EXPECT_TRUE(results[0].isAnswer());
}

TEST_F(TileClientTest, BodiesOverOneMebibyteAndDeadServersFail) {
    // Two mebibytes, twice the cap.
    server.respond("GET", QStringLiteral("/tiles/big.png"),
                   ScriptedResponse{.status = 200, .body = QByteArray(2 * 1024 * 1024, 'x'), .contentType = "image/png"});
    MapsV3TileClient client(network);
    client.send(server.url(QStringLiteral("/tiles/big.png")), record());
    client.send(QUrl(QStringLiteral("http://127.0.0.1:1/tiles/0.png")), record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 2; }, 5000));
    for (const auto& r : results) {
        // The two endings may come in either order, so they are told apart by port.
        if (r.url.port() == 1) {
            EXPECT_EQ(r.failure, TileFetchResult::Failure::Network);
        } else {
            EXPECT_EQ(r.failure, TileFetchResult::Failure::TooLarge);
        }
    }
}

TEST_F(TileClientTest, ClosingEndsEverythingAndRefusesNewTiles) {
    server.onPrefix("GET", QStringLiteral("/tiles/"), [](const RecordedRequest&) { return png(2s); });
    MapsV3TileClient client(network);
    for (int i = 0; i < 10; ++i) {
        client.send(tile(i), record());
    }
    // Puts eight tiles in flight and leaves two queued, so close() has both kinds to end.
    QCoreApplication::processEvents();
    client.close();
    // All ten callbacks have run by the time close() returns.
    ASSERT_EQ(results.size(), 10u);
    for (const auto& r : results) {
        EXPECT_EQ(r.error, QStringLiteral("Request aborted"));
    }
    client.close();  // a second close changes nothing
    results.clear();
    client.send(tile(11), record());
    EXPECT_TRUE(results.empty());  // never inside send()
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 1000));
    EXPECT_EQ(results[0].failure, TileFetchResult::Failure::Closed);
    EXPECT_EQ(results[0].error, QStringLiteral("Tile client closed"));
}

TEST(TileUrls, TemplatesFillEveryPlaceholder) {
    struct Case {
        QString urlTemplate;
        tile_urls::TileAddress tile;
        QStringList subdomains;
        bool highResolution;
        QString language;
        QString expected;
    };
    // Where subdomains are listed, the expected letter sits at (x + y) modulo their number: 1338 +
    // 875 = 2213, and 2213 mod 4 = 1, giving "b"; likewise (0 + 1) mod 2 = 1. With no list, {s}
    // becomes empty text. {r} is "@2x" for high resolution and otherwise empty. Placeholders go by
    // name, so the row with {y} before {x} swaps the two numbers.
    const Case cases[] = {
        {"https://{s}.t.example/dark_all/{z}/{x}/{y}{r}.png", {11, 1338, 875}, {"a", "b", "c", "d"}, false, "",
         "https://b.t.example/dark_all/11/1338/875.png"},
        {"https://{s}.t.example/{z}/{x}/{y}{r}.png", {1, 0, 1}, {"a", "b"}, true, "", "https://b.t.example/1/0/1@2x.png"},
        {"https://sat.example/tile/{z}/{y}/{x}", {11, 1338, 875}, {}, false, "", "https://sat.example/tile/11/875/1338"},
        {"https://{s}.t.example/{language}/{z}.png", {3, 1, 1}, {}, false, "AR_ae", "https://.t.example/ar/3.png"},
        {"https://t.example/{language}/{z}.png", {3, 1, 1}, {}, false, "fr", "https://t.example/en/3.png"},
        {"https://t.example/{language}/{z}.png", {3, 1, 1}, {}, false, "", "https://t.example/en/3.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tile_urls::fill(c.urlTemplate, c.tile, c.subdomains, c.highResolution, c.language), c.expected)
            << c.urlTemplate.toStdString();
    }
    // Case, outer spaces and the region after "-" or "_" do not matter. The language part must
    // equal "ar" as a whole: "arz" falls back to "en" like any other tag here.
    for (const auto& [tag, language] : std::vector<std::pair<QString, QString>>{
             {"AR_ae", "ar"}, {"ar", "ar"}, {" ar-AE ", "ar"}, {"en-US", "en"}, {"fr", "en"}, {"", "en"}, {"arz", "en"}}) {
        EXPECT_EQ(tile_urls::languageFor(tag), language) << tag.toStdString();
    }
    // Only the value of "key" is hidden. The name matches in any case and keeps its spelling, and
    // the value ends at the next "&" or "#", so later parameters and the fragment survive.
    EXPECT_EQ(tile_urls::masked("https://a.x/1.png?key=secret&z=1"), "https://a.x/1.png?key=***&z=1");
    EXPECT_EQ(tile_urls::masked("https://a.x/1.png?a=1&KEY=s#f"), "https://a.x/1.png?a=1&KEY=***#f");
}
