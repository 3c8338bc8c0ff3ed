// The "/api/v1/" intelligence repository and its disk cache: base addresses, cache keys and lifetimes,
// every answer shape, the contract checks, the failure texts, and one coalesced, atomic file per cache.
#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_fake_http.h"
#include "networks/intelligence/intelligence_map_repository.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "support/hard_numerals.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using intel_test::describe;
using intel_test::settle;
using intel_test::start;

// Fixed start for the manual clock. Strings in the disk cache tests are measured against it:
// 2026-02-28T09:00 is exactly 24 hours earlier, so too old, and 2026-03-01T08:00 is one hour old,
// so still usable. Moving this instant means moving those strings too.
const QDateTime kRepoStart = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// An answer read as the endpoint's page of items.
IntelligencePageData v2Items(const IntelligenceEndpoint& endpoint, const char* text) {
    return v2_page::read(text, endpoint, std::nullopt);
}

// The name "probe" is what the failure texts quote. With the default empty contract, items pass
// whatever fields they hold, so the shape cases can use arbitrary ones such as "avg".
IntelligenceEndpoint v2Row(QStringList contract = {}) {
    return IntelligenceEndpoint{QStringLiteral("probe"),
                                QStringLiteral("/api/v1/probe"),
                                IntelligenceCacheClass::live,
                                std::move(contract),
                                {},
                                {}};
}

TEST(IntelligenceMapConfig, BaseAddressLosesItsApiSuffixAndConfigurationFollowsTheToken) {
    IntelligenceMapConfig config;
    // Between them the three spellings cover blanks around the address, a suffix with a closing
    // slash, a suffix in capitals, and a bare slash with no suffix. All must come down to the same
    // host.
    for (const char* base : {" https://zelto.ae/api/v1/ ", "https://zelto.ae/API/V1", "https://zelto.ae/"}) {
        config.baseUrl = QString::fromLatin1(base);
        EXPECT_EQ(config.normalizedBaseUrl(), "https://zelto.ae") << base;
    }
    // A token of blanks counts as no token. Further down the token is cleared before the key is
    // set, so that the key alone is seen to be enough, and at the end a blank address outweighs a
    // good token.
    config.token = QStringLiteral("  ");
    EXPECT_FALSE(config.isConfigured());
    config.token = QStringLiteral("token");
    EXPECT_TRUE(config.isConfigured());
    config.token.clear();
    config.apiKey = QStringLiteral("key");
    EXPECT_TRUE(config.isConfigured());
    config.baseUrl = QStringLiteral("  ");
    config.token = QStringLiteral("token");
    EXPECT_FALSE(config.isConfigured());
}

TEST(IntelligenceMapWire, CacheKeysSortTheCleanedQuery) {
    // The first query arrives as limit then cursor, with a blank area and a null x. Cleaning drops
    // those two and the key lists cursor before limit, so it equals the key of the second query,
    // which is already clean and in order. Without this, one request could be stored under several
    // keys.
    const auto a = json_read::parse(R"({"limit":200,"cursor":"c1","area":"  ","x":null})").as_object();
    const auto b = json_read::parse(R"({"cursor":"c1","limit":200})").as_object();
    const QString key = intelligence_map_wire::cacheKey(
        QStringLiteral("intelligence-v2:7"), QStringLiteral("areas"), intelligence_map_wire::cleanQuery(a));
    EXPECT_EQ(key, R"(intelligence-v2:7:areas:{"cursor":"c1","limit":200}:)");
    EXPECT_EQ(key, intelligence_map_wire::cacheKey(QStringLiteral("intelligence-v2:7"),
                                                   QStringLiteral("areas"), b));
}

TEST(IntelligenceMapWire, AnswerShapesBecomeItemsWithPaging) {
    // What one payload must turn into. An absent cursor or total is nullopt rather than an empty
    // text or zero, so a page with no total can be told from one whose total is 0.
    struct Case {
        const char* payload;
        std::size_t items;
        std::optional<QString> cursor;
        bool done;
        std::optional<std::int64_t> total;
        const char* firstName;  // "" when not checked
    };
    // Cases worth tracing: "is_done" set to true discards the cursor "n2" that came with it. A map
    // of areas gives one item per entry, named by its key, while {"name":"solo","avg":3} stays a
    // single item. A total sent as the text "120" is read as 120, but a count of 120.5 gives no
    // total. An "error" beside usable data does not fail the answer.
    const Case cases[] = {
        {R"([{"name":"a"},3,{"name":"b"}])", 2, std::nullopt, true, std::nullopt, "a"},
        {R"({"data":{"items":[{"name":"a"}],"nextCursor":"n2"}})", 1, QStringLiteral("n2"), false,
         std::nullopt, "a"},
        {R"({"data":{"items":[{"name":"a"}],"nextCursor":"n2","is_done":true}})", 1, std::nullopt, true,
         std::nullopt, ""},
        {R"({"data":{"Marina":{"avg":1},"JLT":{"name":"inner","avg":2}}})", 2, std::nullopt, true,
         std::nullopt, "Marina"},
        {R"({"data":{"Marina":1.5,"JLT":2}})", 2, std::nullopt, true, std::nullopt, "Marina"},
        {R"({"data":{"name":"solo","avg":3}})", 1, std::nullopt, true, std::nullopt, "solo"},
        {R"({"data":{}})", 0, std::nullopt, true, std::nullopt, ""},
        {R"({"data":null,"total":5})", 0, std::nullopt, true, 5, ""},
        {R"({"items":[{"name":"a"}],"pagination":{"next_cursor":"p2","total":"120"}})", 1,
         QStringLiteral("p2"), false, 120, ""},
        {R"({"items":[{"name":"a"}],"meta":{"count":120.5}})", 1, std::nullopt, true, std::nullopt, ""},
        {R"({"error":"boom","data":[{"name":"a"}]})", 1, std::nullopt, true, std::nullopt, "a"},
    };
    for (const Case& c : cases) {
        const IntelligencePageData page = v2Items(v2Row(), c.payload);
        EXPECT_EQ(page.items.size(), c.items) << c.payload;
        EXPECT_EQ(page.nextCursor, c.cursor) << c.payload;
        EXPECT_EQ(page.isDone, c.done) << c.payload;
        EXPECT_EQ(page.total, c.total) << c.payload;
        if (*c.firstName != '\0') {
            // ASSERT leaves the test here if the page is empty, because calling front() on an
            // empty list is undefined.
            ASSERT_FALSE(page.items.empty());
            EXPECT_EQ(v2Text(page.items.front(), {"name"}), QString::fromUtf8(c.firstName)) << c.payload;
        }
    }
    // The inner "name" of a map entry wins over its key.
    const auto page = v2Items(v2Row(), R"({"data":{"JLT":{"name":"inner"}}})");
    EXPECT_EQ(v2Text(page.items.front(), {"name"}), "inner");
}

TEST(IntelligenceMapWire, ErrorsShapesAndContractsFail) {
    struct Case {
        const char* payload;
        QStringList contract;
        const char* message;
    };
    // An "error" key without data fails the answer even when its value is null, and then the
    // general text is used. The unrelated payload does hold the "name" its contract asks for, so
    // it is refused for its foreign fields and not for a missing one.
    const Case cases[] = {
        {R"({"error":"Quota exceeded"})", {}, "Quota exceeded"},
        {R"({"error":null})", {}, "Intelligence request failed."},
        {R"({"data":42})", {}, "Unexpected response shape for probe."},
        {R"("text")", {}, "Unexpected response shape for probe."},
        {R"([{"torvaneCode":1,"askingPrice":2,"purchasePrice":3,"buyerStatus":"x","name":"n"}])",
         {"name"},
         "The server returned an unrelated payload for probe."},
        {R"([{"other":1}])", {"name", "area"}, "The probe response does not match its contract."},
    };
    for (const Case& c : cases) {
        try {
            (void)v2Items(v2Row(c.contract), c.payload);
            // Reached only if the read did not throw. ADD_FAILURE records the miss and lets the
            // loop go on to the remaining cases.
            ADD_FAILURE() << "no failure for " << c.payload;
        } catch (const IntelligenceApiFailure& failure) {
            EXPECT_EQ(failure.message(), QString::fromUtf8(c.message)) << c.payload;
        }
    }
    // A contract is checked against items, and an empty list has none to break it, so "no results"
    // is a valid answer.
    EXPECT_NO_THROW((void)v2Items(v2Row({"name"}), "[]"));
}

// Shared setup for the repository tests. Members are built from top to bottom and destroyed in
// reverse, and the order matters: the clock must exist before the override that refers to it, and
// the folder before the cache whose file lies in it. On the way out the cache is let go before its
// folder is removed.
class V2RepositoryFixture : public ::testing::Test {
protected:
    ManualClock clock{kRepoStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    // The session's current token. Repositories made by repository() read it through a callback,
    // so a test can change it between requests.
    QString token = QStringLiteral("session-token");
    // Tests replace this to change what the server says. It can only give a real HTTP answer;
    // tests that need a dropped or held request build their own fake.
    std::function<MapsV3HttpAnswer(const MapsV3HttpRequest&)> answer = [](const MapsV3HttpRequest&) {
        return MapsV3HttpAnswer{200, R"({"data":[{"name":"Marina","area":"Dubai Marina"}]})"};
    };
    // The lambda looks up "answer" when a request arrives, not when the fake is built, so a later
    // assignment takes effect at once. Its "seen" list is how tests prove that a request was or
    // was not made.
    std::shared_ptr<IntelligenceFakeHttp> http = std::make_shared<IntelligenceFakeHttp>(
        [this](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply { return answer(request); });
    std::shared_ptr<IntelligenceDiskCache> cache = IntelligenceDiskCache::forFile(
        QDir(folder.path()).filePath(QString::fromLatin1(IntelligenceDiskCache::kFileName)));

    // Makes a repository over the fixture's fake and cache. baseToken goes into the configuration
    // and decides whether the repository counts as configured, while the callback supplies the
    // token to send. The callback holds "this", so the repository must not outlive the fixture.
    IntelligenceMapRepository repository(QString baseToken = QStringLiteral("session-token")) {
        IntelligenceMapConfig config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9/api/v1/");
        config.token = std::move(baseToken);
        // Cache keys begin with this scope. Tests that build a key by hand repeat the same text,
        // and would look up a different entry if the two drifted apart.
        config.cacheScope = QStringLiteral("intelligence-v2:7");
        return IntelligenceMapRepository(config, http, cache, [this] { return token; });
    }

    // Runs one request to its end and hands back its error, which is null if the request
    // succeeded. describe() then turns it into the text that tests compare.
    std::exception_ptr failureOf(IntelligenceMapRepository& repo, const IntelligenceEndpoint& endpoint,
                                 boost::json::object query = {}) {
        auto running = start(repo.get(endpoint, std::move(query), MapsV3CancelToken::create()));
        settle(running);
        return running->error;
    }

    // Runs one request that is expected to succeed. A failure is recorded with its text and an
    // empty page is returned, so the test goes on instead of stopping here.
    IntelligencePageData pageOf(IntelligenceMapRepository& repo, const IntelligenceEndpoint& endpoint,
                                boost::json::object query = {}, bool refresh = false) {
        auto running = start(repo.get(endpoint, std::move(query), MapsV3CancelToken::create(), refresh));
        settle(running);
        EXPECT_FALSE(running->error) << describe(running->error);
        return running->value ? *running->value : IntelligencePageData{};
    }

    // Waits until the cache has no flush under way. Tests call it before they move the clock,
    // count on the stored file or end, so that a write does not overlap with the next step.
    void settleCache() {
        intel_test::waitUntil([this] { return !cache->flushing(); });
    }
};

TEST_F(V2RepositoryFixture, SendsTheBearerTokenOfEachRequestToTheBareHost) {
    token.clear();
    IntelligenceMapRepository signedOut = repository({});
    EXPECT_EQ(describe(failureOf(signedOut, intelligence_endpoints::market())),
              "Intelligence Map is not configured for this build.");
    // A repository made while signed out stays unconfigured after a sign-in.
    token = QStringLiteral(" renewed ");
    EXPECT_EQ(describe(failureOf(signedOut, intelligence_endpoints::market())),
              "Intelligence Map is not configured for this build.");
    EXPECT_TRUE(http->seen.empty());
    // One made with a token sends the session's token of each request.
    IntelligenceMapRepository repo = repository(QStringLiteral("first-token"));
    QByteArray authorization;
    // The lambda holds a reference to the local "authorization" but is stored in the fixture, so
    // no request may run after this test's body has ended.
    answer = [&authorization](const MapsV3HttpRequest& request) {
        for (const auto& [name, value] : request.headers) {
            if (name == "Authorization") {
                authorization = value;
            }
        }
        return MapsV3HttpAnswer{200, R"({"data":[{"name":"Marina","area":"Dubai Marina"}]})"};
    };
    const IntelligencePageData page = pageOf(repo, intelligence_endpoints::market(), {{"limit", 200}});
    ASSERT_EQ(http->seen.size(), 1U);
    // The configured address ends in /api/v1/ and so does the start of the endpoint's path. The
    // suffix is taken off the address first, so it appears once here and not twice.
    EXPECT_EQ(http->seen[0].url.toString(), "http://127.0.0.1:9/api/v1/intelligence-map/market?limit=200");
    // Neither "first-token" from the configuration nor the blanks around " renewed " reach the
    // header: the session's token is used, trimmed.
    EXPECT_EQ(authorization, "Bearer renewed");
    EXPECT_EQ(page.items.size(), 1U);
    settleCache();
}

TEST_F(V2RepositoryFixture, RequiredQueryValuesAreCheckedAfterBlanksAreDropped) {
    IntelligenceMapRepository repo = repository();
    // The area is present but blank. Cleaning removes it before the check for required values, so
    // the request fails as if area had never been given, and nothing is sent.
    EXPECT_EQ(describe(failureOf(repo, intelligence_endpoints::publishedAreaDetail(), {{"area", "   "}})),
              "Missing required query values for published-market-area-detail: area.");
    EXPECT_TRUE(http->seen.empty());
}

TEST_F(V2RepositoryFixture, StoredAnswersServeUntilTheirLifetime) {
    IntelligenceMapRepository repo = repository();
    (void)pageOf(repo, intelligence_endpoints::market());
    settleCache();
    // The answer was stored at 09:00:00 and lives 300 seconds. At 09:04:59 it is 299 seconds old
    // and still served; one second later its age equals the lifetime and the network is asked
    // again. An entry is thus fresh only while its age is below the lifetime.
    clock.advance(std::chrono::seconds(299));
    EXPECT_TRUE(pageOf(repo, intelligence_endpoints::market()).fromCache);
    EXPECT_EQ(http->seen.size(), 1U);
    clock.advance(std::chrono::seconds(1));  // exactly as old as its lifetime
    EXPECT_FALSE(pageOf(repo, intelligence_endpoints::market()).fromCache);
    EXPECT_EQ(http->seen.size(), 2U);
    settleCache();
    // refresh skips the read but stores the fresh answer.
    answer = [](const MapsV3HttpRequest&) { return MapsV3HttpAnswer{200, R"([{"area":"JLT"}])"}; };
    (void)pageOf(repo, intelligence_endpoints::market(), {}, true);
    settleCache();
    EXPECT_EQ(http->seen.size(), 3U);
    // The refreshed answer went under the same key, so a plain read now finds JLT in place of
    // Marina, with no fourth request.
    const IntelligencePageData cached = pageOf(repo, intelligence_endpoints::market());
    EXPECT_TRUE(cached.fromCache);
    EXPECT_EQ(v2Text(cached.items.front(), {"area"}), "JLT");
}

// An answer is stored as its text, so one holding a number past the double's range (JSON all the same)
// is served from the cache as it was shown, its file read back whole.
TEST_F(V2RepositoryFixture, AnAnswerPastTheDoublesRangeIsStoredAsItsText) {
    // The price is far above the largest double, about 1.8E308, so it parses to infinity. JSON has
    // no numeral for infinity, which is why a stored tree could not give this number back as it
    // was spelled.
    const QByteArray body =
        R"({"data":[{"name":"Marina","area":"Dubai Marina","avgPriceSqft":99199113E399}]})";
    answer = [&body](const MapsV3HttpRequest&) { return MapsV3HttpAnswer{200, body}; };
    IntelligenceMapRepository repo = repository();
    EXPECT_TRUE(std::isinf(
        pageOf(repo, intelligence_endpoints::market()).items.front().at("avgPriceSqft").as_double()));
    settleCache();
    const QString key =
        intelligence_map_wire::cacheKey(QStringLiteral("intelligence-v2:7"), QStringLiteral("market"), {});
    // Made directly rather than through forFile, which would hand back the object already in use.
    // This one has to read the file itself.
    auto reopened = std::make_shared<IntelligenceDiskCache>(cache->path());
    auto read = start(reopened->read(key));
    settle(read);
    // Two levels of optional: the outer is set when the read finished with a result, the inner
    // when an entry was found under the key.
    ASSERT_TRUE(read->value && *read->value);
    EXPECT_EQ(*(*read->value)->text, body);
    const IntelligencePageData cached = pageOf(repo, intelligence_endpoints::market());
    EXPECT_TRUE(cached.fromCache);
    EXPECT_EQ(v2Text(cached.items.front(), {"area"}), "Dubai Marina");
    EXPECT_EQ(http->seen.size(), 1U);
}

TEST_F(V2RepositoryFixture, ABadStoredAnswerFailsWithoutANetworkAttempt) {
    IntelligenceMapRepository repo = repository();
    const QString key =
        intelligence_map_wire::cacheKey(QStringLiteral("intelligence-v2:7"), QStringLiteral("market"), {});
    // Puts an error answer under the very key the repository will build for market with no query.
    // The stored answer goes through the same checks as a fresh one, and its failure is final:
    // there is no fallback to the network.
    auto stored = start(cache->write(key, json_read::parse(R"({"error":"Stale quota"})")));
    settle(stored);
    EXPECT_EQ(describe(failureOf(repo, intelligence_endpoints::market())), "Stale quota");
    EXPECT_TRUE(http->seen.empty());
}

TEST_F(V2RepositoryFixture, StatusesBecomeReadyTexts) {
    struct Case {
        IntelligenceFakeHttp::Reply reply;
        const char* message;
    };
    const std::vector<Case> cases = {
        {IntelligenceFakeHttp::json(401, "{}"), "Intelligence access was denied."},
        {IntelligenceFakeHttp::json(403, "{}"), "Intelligence access was denied."},
        {IntelligenceFakeHttp::json(429, "{}"), "Intelligence is busy. Please try again shortly."},
        {IntelligenceFakeHttp::json(404, "{}"), "Intelligence service returned HTTP 404."},
        {IntelligenceFakeHttp::json(500, "{}"), "Intelligence service returned HTTP 500."},
        {IntelligenceFakeHttp::Dropped{}, "Could not reach Intelligence Map."},
    };
    std::vector<QString> reasons;
    // The sink stays installed until it is replaced and it refers to the local "reasons", so it is
    // reset below before that list goes out of scope.
    intelligence_telemetry::setNonFatalSink(
        [&reasons](const std::exception_ptr&, const QString& reason) { reasons.push_back(reason); });
    for (const Case& c : cases) {
        auto fake =
            std::make_shared<IntelligenceFakeHttp>([&c](const MapsV3HttpRequest&) { return c.reply; });
        IntelligenceMapConfig config;
        config.baseUrl = QStringLiteral("http://127.0.0.1:9");
        config.token = QStringLiteral("t");
        // All cases share the fixture's cache. Each still shows its own text, which holds only
        // because a failed request leaves nothing stored for the next one to find.
        IntelligenceMapRepository repo(config, fake, cache, [] { return QStringLiteral("t"); });
        EXPECT_EQ(describe(failureOf(repo, intelligence_endpoints::market())), c.message);
        try {
            std::rethrow_exception(failureOf(repo, intelligence_endpoints::market()));
        } catch (const IntelligenceApiFailure& failure) {
            // A dropped connection never had an HTTP status, so the failure carries none; the
            // other cases must pass on the status they received.
            if (std::holds_alternative<MapsV3HttpAnswer>(c.reply)) {
                EXPECT_EQ(failure.statusCode(), std::get<MapsV3HttpAnswer>(c.reply).status);
            } else {
                EXPECT_FALSE(failure.statusCode());
            }
        }
    }
    intelligence_telemetry::setNonFatalSink({});
    // Every failure but the 404 is recorded (twice each here).
    EXPECT_EQ(reasons.size(), 10U);
    EXPECT_EQ(reasons.front(), "Intelligence Map endpoint failure: market");
}

TEST_F(V2RepositoryFixture, ACancelledRequestSaysSo) {
    answer = [](const MapsV3HttpRequest&) { return MapsV3HttpAnswer{200, "[]"}; };
    // Held leaves the request open without an answer, so cancelling is the only way this one can
    // end.
    auto held = std::make_shared<IntelligenceFakeHttp>(
        [](const MapsV3HttpRequest&) -> IntelligenceFakeHttp::Reply { return IntelligenceFakeHttp::Held{}; });
    IntelligenceMapConfig config;
    config.baseUrl = QStringLiteral("http://127.0.0.1:9");
    config.token = QStringLiteral("t");
    IntelligenceMapRepository repo(config, held, cache, [] { return QStringLiteral("t"); });
    auto token = MapsV3CancelToken::create();
    auto running = start(repo.get(intelligence_endpoints::market(), {}, token));
    // Cancelling before the request has reached the fake would test a different path, so the test
    // waits until it is in flight. The reason "closed" does not appear in the failure text.
    intel_test::waitUntil([&] { return !held->seen.empty(); });
    token->cancel(QStringLiteral("closed"));
    settle(running);
    EXPECT_EQ(describe(running->error), "Request cancelled.");
}

TEST_F(V2RepositoryFixture, AnAddressInTheClearToAnotherComputerGetsNoToken) {
    IntelligenceMapConfig config;
    config.baseUrl = QStringLiteral("http://intelligence.example.com");
    config.token = QStringLiteral("t");
    IntelligenceMapRepository repo(config, http, cache, [] { return QStringLiteral("t"); });
    EXPECT_EQ(describe(failureOf(repo, intelligence_endpoints::market())),
              "Could not reach Intelligence Map.");
    EXPECT_TRUE(http->seen.empty());
}

TEST_F(V2RepositoryFixture, ThreeWritesInOneTurnMakeOneFileWrite) {
    // All three writes are started before any is settled. Settling between them would let each
    // reach the file on its own, and the count of one would no longer hold.
    auto a = start(cache->write(QStringLiteral("a"), json_read::parse(R"({"n":1})")));
    auto b = start(cache->write(QStringLiteral("b"), json_read::parse("[2]")));
    auto c = start(cache->write(QStringLiteral("c"), boost::json::value(nullptr)));
    settle(a);
    settle(b);
    settle(c);
    EXPECT_EQ(cache->fileWrites(), 1);
    QFile file(cache->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const boost::json::object stored = json_read::parse(file.readAll().toStdString()).as_object();
    EXPECT_EQ(stored.size(), 3U);
    // A null payload is stored as an explicit null, so the entry exists and differs from a key
    // that was never written.
    EXPECT_TRUE(stored.at("c").as_object().at("payload").is_null());
    EXPECT_TRUE(stored.at("a").as_object().at("storedAt").as_string().ends_with("Z"));
}

TEST(IntelligenceDiskCache, DamagedOldOrForeignFilesCountAsEmpty) {
    ManualClock clock{kRepoStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    // The QFile is closed when the lambda returns, so the text is on disk before a cache opens the
    // path.
    const auto fileWith = [&folder](const QString& name, const QByteArray& text) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    };
    const auto entryOf = [](const std::shared_ptr<IntelligenceDiskCache>& cache, const char* key) {
        auto running = start(cache->read(QString::fromLatin1(key)));
        settle(running);
        return running->value ? *running->value : std::optional<IntelligenceCacheEntry>();
    };
    // In order: a root that is no object, text that is no JSON, an entry without a time, one with
    // an unreadable time, and one exactly 24 hours old. Each must read as no entry rather than as
    // an error.
    for (const char* text :
         {"[]", "not json", R"({"k":{"payload":1}})", R"({"k":{"storedAt":"soon","payload":1}})",
          R"({"k":{"storedAt":"2026-02-28T09:00:00.000Z","payload":1}})"}) {
        auto cache = IntelligenceDiskCache::forFile(fileWith(QStringLiteral("f.json"), text));
        EXPECT_FALSE(entryOf(cache, "k")) << text;
    }
    // A young entry with no payload reads as a null payload; writing replaces a foreign file with an object.
    auto young = IntelligenceDiskCache::forFile(
        fileWith(QStringLiteral("g.json"), R"({"k":{"storedAt":"2026-03-01T08:00:00.000Z"}})"));
    const auto entry = entryOf(young, "k");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->payload->is_null());
    auto foreign = IntelligenceDiskCache::forFile(fileWith(QStringLiteral("h.json"), "[]"));
    auto written = start(foreign->write(QStringLiteral("new"), boost::json::value(1)));
    settle(written);
    QFile file(foreign->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(json_read::parse(file.readAll().toStdString()).as_object().size(), 1U);
}

TEST(IntelligenceDiskCache, APayloadTooDeepToReadBackIsDroppedAloneAndTheRestIsReadAgain) {
    ManualClock clock{kRepoStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("deep.json"));
    // Wraps the number 1 in the given count of arrays: nested(0) is 1 and nested(2) is [[1]].
    const auto nested = [](std::size_t depth) {
        boost::json::value value = 1;
        for (std::size_t level = 0; level < depth; ++level) {
            value = boost::json::array{std::move(value)};
        }
        return value;
    };
    const auto entryOf = [](const std::shared_ptr<IntelligenceDiskCache>& cache, const char* key) {
        auto running = start(cache->read(QString::fromLatin1(key)));
        settle(running);
        return running->value ? *running->value : std::optional<IntelligenceCacheEntry>();
    };
    {
        // The inner block matters: when it ends, the last pointer to this cache is gone, so the
        // later forFile call makes a new object instead of returning this one.
        auto cache = IntelligenceDiskCache::forFile(path);
        for (const auto& [key, value] : {std::pair{"flat", boost::json::value(1)},
                                         std::pair{"deepest kept", nested(IntelligenceDiskCache::kMaxPayloadDepth)},
                                         std::pair{"too deep", nested(IntelligenceDiskCache::kMaxPayloadDepth + 1)}}) {
            auto written = start(cache->write(QString::fromLatin1(key), value));
            settle(written);
        }
    }
    // A new object reads the file again.
    auto reopened = IntelligenceDiskCache::forFile(path);
    EXPECT_TRUE(entryOf(reopened, "flat"));
    const auto deepest = entryOf(reopened, "deepest kept");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(*intel_test::treeOf(*deepest), nested(IntelligenceDiskCache::kMaxPayloadDepth));
    EXPECT_FALSE(entryOf(reopened, "too deep"));
}

// The file gives back every number it was given: an answer kept as its tree (its reals written in their
// shortest form that reads back to the same double, integers as integers) and one kept as its text (as
// the answer spelled it), for the numerals readers round wrong.
TEST(IntelligenceDiskCache, EveryNumberReadsBackAsItWasGiven) {
    ManualClock clock{kRepoStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("numbers.json"));
    std::string list = "[";
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        // Numerals too large for a double are skipped, since an infinite value could not be
        // compared through a stored tree.
        if (std::isfinite(hard_numerals::expectedReal(numeral.text))) {
            list += (list.size() > 1 ? "," : "") + std::string(numeral.text);
        }
    }
    list += "]";
    const boost::json::value given = json_read::parse(list);
    {
        auto cache = IntelligenceDiskCache::forFile(path);
        auto asTree = start(cache->write(QStringLiteral("tree"), given));
        auto asText = start(cache->write(QStringLiteral("text"), QByteArray::fromStdString(list)));
        settle(asTree);
        settle(asText);
    }
    auto reopened = IntelligenceDiskCache::forFile(path);
    for (const char* key : {"tree", "text"}) {
        SCOPED_TRACE(key);
        auto read = start(reopened->read(QString::fromLatin1(key)));
        settle(read);
        ASSERT_TRUE(read->value && *read->value);
        const std::shared_ptr<const boost::json::value> tree = intel_test::treeOf(**read->value);
        const boost::json::array& back = tree->as_array();
        ASSERT_EQ(back.size(), given.as_array().size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            const boost::json::value& number = given.as_array()[i];
            // The kind is compared first, so an integer that came back as a real fails even when
            // the two are equal in value.
            ASSERT_EQ(back[i].kind(), number.kind()) << i;
            // Reals are compared by their bits, because == would accept 0.0 for -0.0 and hide a
            // lost sign.
            EXPECT_TRUE(number.is_double()
                            ? hard_numerals::sameBits(back[i].get_double(), number.get_double())
                            : back[i] == number)
                << i;
        }
    }
}

TEST(IntelligenceDiskCache, OneObjectPerFileAndSignOutEmptiesIt) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sub/cache.json"));
    auto first = IntelligenceDiskCache::forFile(path);
    // The same file spelled with a detour. The folder "sub" does not exist yet, so the two paths
    // have to be matched by their cleaned text and not by looking on disk.
    auto second =
        IntelligenceDiskCache::forFile(QDir(folder.path()).filePath(QStringLiteral("sub/../sub/cache.json")));
    EXPECT_EQ(first, second);
    auto written = start(first->write(QStringLiteral("k"), boost::json::value(1)));
    settle(written);
    EXPECT_TRUE(QFile::exists(path));  // the folder was made
    // Cleared through one pointer and read through the other: the file is gone, and the entry is
    // not served from memory either.
    auto cleared = start(second->clear());
    settle(cleared);
    EXPECT_FALSE(QFile::exists(path));
    auto read = start(first->read(QStringLiteral("k")));
    settle(read);
    EXPECT_FALSE(*read->value);
}

}  // namespace

namespace {

TEST(IntelligenceDiskCache, FlushesDropStaleEntriesAndKeepTheFileUnderItsCapOldestFirst) {
    ManualClock clock{kRepoStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    // Built directly to set a cap of 400 bytes, small enough for three short entries to pass it.
    auto cache =
        std::make_shared<IntelligenceDiskCache>(QDir(folder.path()).filePath(QStringLiteral("c.json")), 400);
    const auto put = [&cache](const char* key, std::size_t size) {
        auto running =
            start(cache->write(QString::fromLatin1(key), boost::json::value(std::string(size, 'x'))));
        settle(running);
    };
    // Lists the keys from the file on disk, not from the cache's memory, and sorts them so that
    // the order in the file does not matter.
    const auto stored = [&cache] {
        QFile file(cache->path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList keys;
        const boost::json::value text = json_read::parse(file.readAll().toStdString());
        for (const auto& entry : text.as_object()) {
            keys.push_back(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())));
        }
        keys.sort();
        return keys;
    };
    put("old", 10);
    // "old" is now exactly 24 hours old. It is small enough to fit beside "a", so its absence
    // shows that it was dropped for its age and not for the cap.
    clock.advance(std::chrono::hours(24));
    put("a", 100);
    EXPECT_EQ(stored(), QStringList({"a"})) << "a day-old entry is never usable again";
    // A second between writes gives each entry its own time, so "oldest" is never a tie. With "c"
    // the three payloads of 100 characters, plus keys and times, would pass 400 bytes; removing
    // "a" alone brings the file back under.
    clock.advance(std::chrono::seconds(1));
    put("b", 100);
    clock.advance(std::chrono::seconds(1));
    put("c", 100);
    EXPECT_EQ(stored(), QStringList({"b", "c"})) << "the oldest goes first when the file would pass its cap";
    EXPECT_LT(QFileInfo(cache->path()).size(), 400);
}

}  // namespace
