// The module API client: at most two requests in flight, the others in arrival order, project records
// kept 60 s (40 of them), the service's error texts, and the project and combined catalogues.
#include "intelligence_fake_http.h"
#include "intelligence_test_support.h"
#include "networks/intelligence/intelligence_settings.h"
#include "networks/intelligence/intelligence_v3_source.h"
#include "networks/rest_apis.h"
#include "utils/worker_pool.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using intel_test::describe;
using intel_test::settle;
using intel_test::start;

namespace {

const QDateTime kModulesStart = QDateTime::fromString(QStringLiteral("2026-12-10T08:00:00Z"), Qt::ISODate);

TEST(IntelligenceV3Modules, AThirdRequestWaitsAndACancelledWaiterHandsItsTurnOn) {
    auto http = std::make_shared<IntelligenceFakeHttp>([](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::Held{}; });
    IntelligenceV3Modules modules(http, QStringLiteral("https://intel.example"));
    auto first = start(modules.get("/tools", {}));
    auto second = start(modules.get("/markets", {}));
    auto waitingToken = MapsV3CancelToken::create();
    auto third = start(modules.get("/filters", waitingToken));
    auto fourth = start(modules.get("/capabilities", {}));
    EXPECT_EQ(http->seen.size(), 2U);
    EXPECT_EQ(modules.waiting(), 2U);
    waitingToken->cancel("Tool closed");
    EXPECT_FALSE(third->done) << "it waits for its turn";
    http->release({200, R"({"items":[]})"});
    settle(first);
    settle(third);
    EXPECT_EQ(describe(third->error), "cancelled: Tool closed");
    ASSERT_EQ(http->seen.size(), 3U);
    EXPECT_EQ(http->seen[2].url.toString(), "https://intel.example/api/intelligence/modules/capabilities");
    EXPECT_EQ(modules.active(), 2);
}

TEST(IntelligenceV3Modules, ErrorsCarryTheServiceTextAndStatus) {
    int status = 422;
    std::string body = R"({"error":"Layout not published"})";
    auto http = std::make_shared<IntelligenceFakeHttp>([&](const MapsV3HttpRequest&) {
        return IntelligenceFakeHttp::json(status, body);
    });
    IntelligenceV3Modules modules(http, QStringLiteral("https://intel.example"));
    const auto outcome = [&](QCoro::Task<V3Json> task) {
        auto running = start(std::move(task));
        settle(running);
        return describe(running->error);
    };
    EXPECT_EQ(outcome(modules.get("/markets", {})), "Layout not published 422");
    status = 500;
    body = "";
    EXPECT_EQ(outcome(modules.get("/markets", {})), " 500");
    status = 200;
    body = "[]";
    EXPECT_EQ(outcome(modules.get("/markets", {})), "Invalid module response");
    EXPECT_EQ(outcome(modules.get("/projects/a/b", {})), "Unsupported module");
    EXPECT_EQ(outcome(modules.post("/compare", boost::json::object{{"scope", "project"}}, {})), "Select candidates first 422");
    const auto sent = http->seen.size();
    auto failing = std::make_shared<IntelligenceFakeHttp>([](const MapsV3HttpRequest&) { return IntelligenceFakeHttp::Dropped{}; });
    IntelligenceV3Modules offline(failing, QStringLiteral("https://intel.example"));
    EXPECT_EQ(outcome(offline.get("/markets", {})), "Source temporarily unavailable");
    EXPECT_EQ(http->seen.size(), sent) << "refused requests are never sent";
}

TEST(IntelligenceV3Modules, ProjectRecordsAreKeptSixtySecondsFortyAtATime) {
    ManualClock clock(kModulesStart);
    ScopedClockOverride use(clock);
    auto http = std::make_shared<IntelligenceFakeHttp>([](const MapsV3HttpRequest& request) {
        const QString id = request.url.path().section('/', -1);
        return IntelligenceFakeHttp::json(200, R"({"id":")" + (id == "odd" ? std::string("other") : id.toStdString()) + "\"}");
    });
    IntelligenceV3Modules modules(http, QStringLiteral("https://intel.example"));
    const auto read = [&](const QString& id) { settle(start(modules.get("/projects/" + id, {}))); };
    read("p0");
    read("p0");
    EXPECT_EQ(http->count("/p0"), 1);
    read("odd");
    read("odd");
    EXPECT_EQ(http->count("/odd"), 2) << "an answer for another id is not kept";
    for (int i = 1; i <= 40; ++i) {
        read("p" + QString::number(i));
    }
    read("p0");
    EXPECT_EQ(http->count("/p0"), 2) << "the 41st project pushed the first out";
    clock.advance(60s);
    read("p40");
    EXPECT_EQ(http->count("/p40"), 2);
    read("p40");
    rest_apis::clearSessionCaches();
    read("p40");
    EXPECT_EQ(http->count("/p40"), 2) << "the sign-out keeps the project records (no account reads them)";
}

TEST(IntelligenceV3Modules, PostSendsTheCheckedBodyAndChecksTheAnswer) {
    auto http = std::make_shared<IntelligenceFakeHttp>([](const MapsV3HttpRequest&) {
        return IntelligenceFakeHttp::json(200, R"({"status":"calculated","inputs":{"priceAED":1000000.0,"downPaymentAED":0,
            "annualRatePct":4,"years":25,"purchaseCostsAED":0,"financeFeesAED":0}})");
    });
    IntelligenceV3Modules modules(http, QStringLiteral("https://intel.example"));
    boost::json::object body{{"priceAED", 1000000}, {"downPaymentAED", 0}, {"annualRatePct", 4},
                             {"years", 25},         {"purchaseCostsAED", 0}, {"financeFeesAED", 0}};
    auto running = start(modules.post("/tools/mortgage-cash", body, {}));
    settle(running);
    EXPECT_EQ(describe(running->error), "none");
    ASSERT_TRUE(http->seen[0].body);
    EXPECT_TRUE(http->seen[0].body->startsWith(R"({"priceAED":1000000,)"));
}

// ---- Project and combined catalogues -------------------------------------------------------------------

std::string catalogue() {
    return R"({"count":3,"items":[{"id":"p1","name":"One","coordinates":{"latitude":25.1,"longitude":55.1}},
        {"id":"p2","name":"Two","restricted":true},{"id":"p3","name":"Three","removedFromCurrentSource":true}]})";
}

struct CatalogueRig {
    // The cache's writes and the workers' jobs end before the folder and the rig they use go.
    ~CatalogueRig() {
        intel_test::waitUntil([this] { return !cache->saving(); });
        if (QThreadPool* pool = WorkerPool::current()) {
            pool->waitForDone();
        }
        QCoreApplication::processEvents();
    }

    ManualClock clock{kModulesStart};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    std::function<IntelligenceFakeHttp::Reply(const MapsV3HttpRequest&)> route = [](const MapsV3HttpRequest& request) {
        const QString path = request.url.path();
        if (path.endsWith("/map-catalogue")) {
            return IntelligenceFakeHttp::json(200, catalogue());
        }
        if (path.endsWith("/projects")) {
            return IntelligenceFakeHttp::json(200, R"({"items":[],"page":{"total":3}})");
        }
        return IntelligenceFakeHttp::json(503, "{}");
    };
    std::shared_ptr<IntelligenceFakeHttp> http =
        std::make_shared<IntelligenceFakeHttp>([this](const MapsV3HttpRequest& request) { return route(request); });
    std::shared_ptr<IntelligenceV3ReadCache> cache = std::make_shared<IntelligenceV3ReadCache>(folder.path());
    CurrentIntelligenceV3Source source{
        http, QStringLiteral("https://intel.example"), cache,
        std::make_shared<MapsV3Api>(http, "https://maps.example/api/maps/v2", [] { return QStringLiteral("https://api.example"); })};

    std::vector<IntelligenceV3Batch> run(IntelligenceV3Layer layer, bool refresh = false,
                                         std::shared_ptr<MapsV3CancelToken> token = MapsV3CancelToken::create(),
                                         int stopAfter = 1000) {
        std::vector<IntelligenceV3Batch> batches;
        auto running = start(source.catalog(layer, token, refresh, [&](const IntelligenceV3Batch& batch) {
            batches.push_back(batch);
            return static_cast<int>(batches.size()) < stopAfter;
        }));
        settle(running);
        return batches;
    }
};

TEST(IntelligenceV3ProjectCatalog, ListsPublishedProjectsAndServesAFreshCatalogueAgain) {
    CatalogueRig rig;
    const auto first = rig.run(IntelligenceV3Layer::projects);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first.back().complete);
    ASSERT_EQ(first.back().items->size(), 1U) << "restricted and removed projects are left out";
    EXPECT_EQ(first.back().items->front()->key(), "projects:p1");
    const int asked = rig.http->count("/map-catalogue");
    rig.clock.advance(299s);
    const auto again = rig.run(IntelligenceV3Layer::projects);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_TRUE(again[0].fromCache && again[0].complete);
    EXPECT_EQ(rig.http->count("/map-catalogue"), asked);
    rig.run(IntelligenceV3Layer::projects, true);
    EXPECT_GT(rig.http->count("/map-catalogue"), asked) << "a refresh asks the project map again";
}

TEST(IntelligenceV3CombinedCatalog, AFailedLayerLeavesTheOthersPartial) {
    CatalogueRig rig;
    const auto batches = rig.run(IntelligenceV3Layer::all);
    ASSERT_FALSE(batches.empty());
    const IntelligenceV3Batch& last = batches.back();
    EXPECT_FALSE(last.complete);
    EXPECT_EQ(last.partialError, "Some layers are unavailable. Retry to refresh.");
    EXPECT_EQ(last.sourceLabel, "Published buildings, areas and projects");
    EXPECT_EQ(last.items->size(), 1U) << "the project stays";
    EXPECT_FALSE(last.total);
    for (const IntelligenceV3Batch& batch : batches) {
        ASSERT_TRUE(batch.prepared) << "merged and prepared whole on a worker";
        EXPECT_EQ(batch.prepared->list, batch.items);
    }
}

TEST(IntelligenceV3CombinedCatalog, EveryLayerBatchAndFailureIsGivenOutInOrder) {
    // The workers are held busy, so the first combined batch stays in its merge while the failed
    // buildings, the projects' first page and the whole catalogue (its partial and its complete batch)
    // are published: one combined batch for each, given out in order once the workers are free.
    QThreadPool* pool = WorkerPool::current();
    ASSERT_NE(pool, nullptr);
    intel_test::waitUntil([pool] { return pool->activeThreadCount() == 0; });
    QSemaphore gate;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool->start([&gate] { gate.acquire(); });
    }
    CatalogueRig rig;
    rig.route = [](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
        const QString path = request.url.path();
        if (path.endsWith("/map-catalogue")) {
            return IntelligenceFakeHttp::Held{};
        }
        if (path.endsWith("/projects")) {
            return IntelligenceFakeHttp::json(200, R"({"items":[],"page":{"total":3}})");
        }
        return IntelligenceFakeHttp::json(503, "{}");
    };
    std::vector<IntelligenceV3Batch> batches;
    auto running = start(rig.source.catalog(IntelligenceV3Layer::all, MapsV3CancelToken::create(), false,
                                            [&](const IntelligenceV3Batch& batch) {
                                                batches.push_back(batch);
                                                return true;
                                            }));
    intel_test::waitUntil([&] { return rig.http->count("/map-catalogue") == 1 && rig.http->count("/projects") == 1; });
    rig.http->release({200, QByteArray::fromStdString(catalogue())});
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    EXPECT_TRUE(batches.empty()) << "the first merge is still held";
    gate.release(threads);
    settle(running);
    // The failure, the first page (no projects yet), the whole list as a page and as the complete
    // catalogue (the failure comes when the buildings' read gives up, before or between those), in order
    // and never complete after the failure. The project scan reports its first page only when it reads it
    // before the whole catalogue, so that page may be missing.
    const auto shape = [&batches] {
        std::string text;
        for (const IntelligenceV3Batch& batch : batches) {
            text += std::to_string(batch.items->size()) + (batch.partialError ? "!" : "") +
                    (batch.complete ? "c" : "") + " ";
        }
        return text;
    };
    ASSERT_GE(batches.size(), 3U) << shape();
    ASSERT_LE(batches.size(), 4U) << shape();
    for (std::size_t at = 0; at < batches.size(); ++at) {
        EXPECT_FALSE(batches[at].complete) << at;
        EXPECT_LE(batches[at > 0 ? at - 1 : 0].items->size(), batches[at].items->size()) << at;
    }
    // Once the failure is given out, every batch after it says so.
    const auto failed = std::find_if(batches.begin(), batches.end(),
                                     [](const IntelligenceV3Batch& batch) { return batch.partialError.has_value(); });
    ASSERT_NE(failed, batches.end()) << shape();
    EXPECT_TRUE(std::all_of(failed, batches.end(),
                            [](const IntelligenceV3Batch& batch) { return batch.partialError.has_value(); }))
        << shape();
    EXPECT_EQ(batches.back().items->size(), 1U);
    EXPECT_EQ(batches.back().partialError, "Some layers are unavailable. Retry to refresh.");
}

TEST(IntelligenceV3CombinedCatalog, LeavingTheStreamCancelsTheCallersToken) {
    CatalogueRig rig;
    rig.route = [](const MapsV3HttpRequest& request) -> IntelligenceFakeHttp::Reply {
        if (request.url.path().endsWith("/map-catalogue")) {
            return IntelligenceFakeHttp::json(200, catalogue());
        }
        return IntelligenceFakeHttp::Held{};
    };
    auto token = MapsV3CancelToken::create();
    const auto batches = rig.run(IntelligenceV3Layer::all, false, token, 1);
    EXPECT_EQ(batches.size(), 1U);
    EXPECT_TRUE(token->isCancelled());
    EXPECT_EQ(token->reason(), "All layers closed");
}

}  // namespace

namespace {

TEST(IntelligenceSettings, TheAddressIsHttpsOrPlainHttpToThisComputerOnly) {
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"https://intelligence.zelto.ae/", QStringLiteral("https://intelligence.zelto.ae")},
        {"http://127.0.0.1:8787", QStringLiteral("http://127.0.0.1:8787")},
        {"http://localhost:9000/", QStringLiteral("http://localhost:9000")},
        {"http://intelligence.zelto.ae", std::nullopt},
        {"https://user:secret@intelligence.zelto.ae", std::nullopt},
        {"ftp://127.0.0.1", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(intelligence_settings::acceptedBaseUrl(QString::fromLatin1(value)), expected) << value;
    }
}

}  // namespace
