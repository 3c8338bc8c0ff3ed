// The third-generation map's catalogue repository (snapshot file, one shared fetch, payment facets) and
// its controller (load states, partial merges, payment merge).
#include "services/maps_v3/maps_v3_catalog_controller.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "services/maps_v3/maps_v3_initial.h"
#include "support/manual_clock.h"
#include "support/maps_v3_fake_http.h"
#include "support/wait_until.h"
#include "utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <boost/json.hpp>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Builds a catalogue answer whose ids and names count up from zero: v3Catalogue(2) gives items p0
// "Project 0" and p1 "Project 1" with a count of 2. `extra` is pasted as raw JSON right after the
// name's closing quote, so a value for it has to start with a comma and needs its own quoting.
std::string v3Catalogue(int count, const char* extra = "") {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += (i ? "," : "") + std::string(R"({"id":"p)") + std::to_string(i) + R"(","name":"Project )" +
                 std::to_string(i) + "\"" + extra + "}";
    }
    return R"({"items":[)" + items + R"(],"count":)" + std::to_string(count) + "}";
}

// Parsing and the snapshot run on workers: wait in real time (a loaded machine may take a while).
void pump(const std::function<bool()>& done) {
    test_wait::until(done);
}

// A repository over a scripted back end and a snapshot folder of its own.
struct Fixture {
    // The address for the older API is a fixed string while the v3 one is a callback, and both
    // point at example hosts: the scripted handler decides each reply from the url it is given,
    // and tests match on the path's end or the query.
    explicit Fixture(FakeMapsV3Http::Handler handler)
        : http(std::make_shared<FakeMapsV3Http>(std::move(handler))),
          cache(std::make_shared<NativeMapsV3Cache>(folder.path())),
          repository(std::make_shared<MapsV3CatalogRepository>(
              std::make_shared<MapsV3Api>(http, QStringLiteral("https://maps.example/api/maps/v2"),
                                          [] { return QStringLiteral("https://api.example/zelto/maps/v3"); }),
              cache)) {}

    // The QFile closes when it goes out of scope, so the text is on disk before a test lets the
    // repository read it. A failed open ends this helper alone, not the calling test, because
    // ASSERT_TRUE just returns from the function it stands in.
    void writeSnapshot(const std::string& text) const {
        QFile file(cache->file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(text));
    }

    // Declared first because members are built in declaration order and the cache takes this
    // folder's path. Destruction runs in reverse, so the folder is removed after the fixture has
    // let go of the cache and the repository.
    QTemporaryDir folder;
    std::shared_ptr<FakeMapsV3Http> http;
    std::shared_ptr<NativeMapsV3Cache> cache;
    std::shared_ptr<MapsV3CatalogRepository> repository;
};

// Drops every request whatever its address, so what a controller shows with this handler comes
// from the snapshot or from nothing.
FakeMapsV3Http::Reply deadBackEnd(const QUrl&) {
    return FakeMapsV3Http::Dropped{};
}

// Four entries that shrink in two steps: decoding drops the bare 7 and keeps three objects, then
// parsing drops c2 for its missing name and leaves c1 and c3. Tests that start from this snapshot
// therefore expect two projects.
constexpr char kSnapshot[] =
    R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00.000Z","projects":[{"id":"c1","name":"Cached"},{"id":"c2"},7,{"id":"c3","name":"Cached 3"}]})";

}  // namespace

// Checks the two stages apart: decodeSnapshot judges the file's envelope and keeps raw objects,
// parseCachedProjects turns those into projects and reports what it left out.
TEST(MapsV3Snapshot, OnlyVersionOneWithATimeAndAList) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Each rejected text breaks one condition: another version, no time, projects as an object,
    // the version as a string, and text that is not JSON. The accepted one holds a stray number in
    // its list, so one bad entry does not cost the whole file.
    const Case cases[] = {
        {kSnapshot, true},
        {R"({"schemaVersion":2,"savedAt":"2026-12-01T08:00:00Z","projects":[]})", false},
        {R"({"schemaVersion":1,"projects":[]})", false},
        {R"({"schemaVersion":1,"savedAt":"2026-12-01T08:00:00Z","projects":{}})", false},
        {R"({"schemaVersion":"1","savedAt":"2026-12-01T08:00:00Z","projects":[]})", false},
        {"truncated {", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maps_v3_cache_native::decodeSnapshot(c.text).has_value(), c.valid) << c.text;
    }
    const auto snapshot = maps_v3_cache_native::decodeSnapshot(kSnapshot);
    EXPECT_EQ(snapshot->projects.size(), 3u) << "non-objects are dropped";
    // A Qt message handler is a plain function pointer, so the lambda cannot capture a local. A
    // static is reachable without capture, and it is cleared because it would keep its lines if
    // the test ran again in the same process.
    static QStringList said;
    said.clear();
    // The handler is process-wide and replaces the previous one until that is put back after
    // parsing. Filtering by category keeps unrelated messages out of the count.
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QByteArrayView(context.category) == "zelto.maps.v3.catalogue") {
                said.push_back(text);
            }
        });
    std::vector<MapsV3RawJson> objects = snapshot->projects;
    // Makes four raw objects, two of them without a name (c2 and this one). That gives two
    // projects read and two left out, and shows that two failures end up in a single log line.
    objects.push_back(std::make_shared<const std::string>(R"({"id":"no name"})"));
    const std::size_t read = maps_v3_catalog_repository::parseCachedProjects(objects)->size();
    qInstallMessageHandler(before);
    EXPECT_EQ(read, 2u) << "the objects without a name are skipped";
    EXPECT_EQ(said, QStringList{QStringLiteral(
                        "left out 2 cached projects, the first: Project id and name are required.")})
        << "once, with their count and the first reason";
}

TEST(MapsV3Repository, FetchWritesTheSnapshotAtomicallyAndSharesOneScan) {
    // The catalogue is held until both refreshes have asked: an answer given at once may be parsed before
    // the first refresh awaits it, which ends that refresh before the second is made.
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        if (url.path().endsWith(QLatin1String("/map-catalogue"))) {
            return FakeMapsV3Http::Held{};
        }
        return FakeMapsV3Http::json(500, "{}");
    });
    // An older snapshot is in place first, so finding p2 in the file later proves that the fetch
    // replaced it.
    f.writeSnapshot(kSnapshot);
    using Lists = std::pair<MapsV3ProjectList, MapsV3ProjectList>;
    // The coroutine gets both shared pointers as parameters, which are copied into its frame and
    // stay valid across each suspension.
    auto first = maps_v3_test::wait(
        [](std::shared_ptr<MapsV3CatalogRepository> r,
           std::shared_ptr<FakeMapsV3Http> http) -> QCoro::Task<Lists> {
            // Both tasks start running when called, before either is awaited, so the second
            // refresh meets a scan that is still held. Awaiting the first one here would block,
            // because the release comes after it.
            auto a = r->refresh({});
            auto b = r->refresh({});
            http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(v3Catalogue(3))});
            MapsV3ProjectList one = co_await std::move(a);
            MapsV3ProjectList two = co_await std::move(b);
            co_return std::make_pair(one, two);
        }(f.repository, f.http));
    EXPECT_EQ(first.first, first.second) << "both callers get the same list";
    EXPECT_EQ(f.http->countPath(QStringLiteral("/map-catalogue")), 1);
    // The refresh can finish before its snapshot is on disk, so the pending write is awaited
    // before the file is opened.
    maps_v3_test::wait(f.repository->lastWrite());
    QFile file(f.cache->file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const boost::json::object saved = json_read::asObject(json_read::parse(file.readAll()));
    // Exactly schemaVersion, savedAt and projects: the same three keys that decoding needs, and
    // nothing more.
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved.at("schemaVersion").as_int64(), 1);
    EXPECT_EQ(saved.at("projects").as_array()[2].as_object().at("id").as_string(), "p2");
    EXPECT_TRUE(QString::fromStdString(std::string(saved.at("savedAt").as_string())).endsWith(QLatin1Char('Z')));
    // The temporary file beside the snapshot is gone once the write is done, so no half-written
    // copy stays behind.
    EXPECT_FALSE(QFile::exists(f.cache->file() + QStringLiteral(".part")));
    maps_v3_test::wait(f.repository->readCache());
    EXPECT_EQ(f.repository->projects()->size(), 3u) << "memory already holds the network list";
}

TEST(MapsV3Repository, FetchTimesOutAfter35SecondsKeepingMemory) {
    // The override has to stand before the fixture is built and the fetch begins, so that the time
    // limit is measured on the manual clock instead of costing 35 real seconds.
    ManualClock clock;
    ScopedClockOverride use(clock);
    // The reply is held and not released in this test, so the time limit is what ends the fetch.
    Fixture f([](const QUrl&) { return FakeMapsV3Http::Held{}; });
    f.writeSnapshot(kSnapshot);
    maps_v3_test::wait(f.repository->readCache());
    ASSERT_EQ(f.repository->projects()->size(), 2u);
    bool done = false;
    QString message;
    // The lambda object is a temporary that is gone after this statement, while the coroutine is
    // still suspended in refresh. Whatever it needs is therefore passed as a parameter and not
    // captured. The two references point at locals of the test, which the pump below keeps alive
    // until `finished` is set.
    [](std::shared_ptr<MapsV3CatalogRepository> r, bool& finished, QString& text) -> QCoro::Task<void> {
        try {
            (void)co_await r->refresh({});
        } catch (const MapsV3ApiException& error) {
            text = error.message();
        }
        finished = true;
    }(f.repository, done, message);
    // Reaching the limit on the manual clock fires it, but the exception still has to travel back
    // to the coroutine, hence the pump. The message is the same one a dropped connection gives.
    clock.advance(std::chrono::milliseconds(35'000));
    pump([&] { return done; });
    EXPECT_EQ(message, QStringLiteral("ZELTO Maps is temporarily unavailable."));
    // The two projects read from the snapshot survive, so a failed refresh does not empty the
    // memory.
    EXPECT_EQ(f.repository->projects()->size(), 2u);
}

// Follows the request count: the failing call makes 1, the retry makes 2, the third call is
// answered from memory and stays at 2, and the call after a refresh makes 3.
TEST(MapsV3Repository, PaymentFacetsAreMemoisedUntilTheNextFetch) {
    int paymentCalls = 0;
    bool paymentFails = true;
    Fixture f([&](const QUrl& url) {
        // The payment request is told by its query, so it is matched there and counted before the
        // path is looked at.
        if (url.query().contains(QLatin1String("payment-facets"))) {
            ++paymentCalls;
            return paymentFails ? FakeMapsV3Http::json(400, "{}")
                                : FakeMapsV3Http::json(200, R"({"items":[{"id":"p0"}],"page":{}})");
        }
        return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::json(200, v3Catalogue(1))
                                                                    : FakeMapsV3Http::json(404, "{}");
    });
    EXPECT_THROW(maps_v3_test::wait(f.repository->paymentFilters()), MapsV3ApiException);
    paymentFails = false;
    EXPECT_EQ(maps_v3_test::wait(f.repository->paymentFilters()).size(), 1u) << "a failure is not memoised";
    (void)maps_v3_test::wait(f.repository->paymentFilters());
    // Two requests for three calls: the 400 was asked once without a retry, and the success was
    // kept.
    EXPECT_EQ(paymentCalls, 2);
    (void)maps_v3_test::wait(f.repository->refresh({}));
    (void)maps_v3_test::wait(f.repository->paymentFilters());
    EXPECT_EQ(paymentCalls, 3) << "a new catalogue asks again";
}

// The path of a start without a network: the snapshot fills the list, the fetch fails, and the
// state ends as stale with both a list and an error message.
TEST(MapsV3Controller, SnapshotThenNetworkFailureEndsStale) {
    Fixture f(deadBackEnd);
    f.writeSnapshot(kSnapshot);
    MapsV3CatalogController controller(f.repository.get());
    EXPECT_EQ(controller.state(), MapsV3LoadState::idle);
    maps_v3_test::wait(controller.ensureLoaded());
    EXPECT_EQ(controller.state(), MapsV3LoadState::stale);
    EXPECT_EQ(controller.errorMessage(), QStringLiteral("ZELTO Maps is temporarily unavailable."));
    EXPECT_EQ(controller.projects()->size(), 2u);
    ASSERT_TRUE(controller.updatedAt());
    // The time shown is the snapshot's own savedAt and not the moment of loading, so a user can
    // tell how old the saved list is.
    EXPECT_EQ(controller.updatedAt()->toIso8601String(), QStringLiteral("2026-12-01T08:00:00.000Z"));
    // The status line counts the projects that could be parsed, 2, and not the three objects kept
    // from the file.
    EXPECT_EQ(mapsV3StatusLine(controller, QStringLiteral("en")).text, QStringLiteral("Saved projects · 2"));
}

// With neither source the state is error instead of stale. The list is still there to be
// dereferenced, just empty, and the status line stays hidden.
TEST(MapsV3Controller, NoSnapshotAndNoNetworkEndsInError) {
    Fixture f(deadBackEnd);
    MapsV3CatalogController controller(f.repository.get());
    maps_v3_test::wait(controller.load());
    EXPECT_EQ(controller.state(), MapsV3LoadState::error);
    EXPECT_TRUE(controller.projects()->empty());
    EXPECT_FALSE(mapsV3StatusLine(controller, QStringLiteral("en")).shown);
}

TEST(MapsV3Controller, SeedShowsFirstThenTheWholeCatalogueReplacesIt) {
    // Holding the catalogue keeps the load in its middle phase, where the small first page is all
    // the controller has. Its page total of 1450 is where the expected total comes from.
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        if (url.path().endsWith(QLatin1String("/map-catalogue"))) {
            return FakeMapsV3Http::Held{};
        }
        return FakeMapsV3Http::json(200, R"({"items":[{"id":"s1","name":"Seed"}],"page":{"total":1450}})");
    });
    MapsV3CatalogController controller(f.repository.get());
    // The load runs as soon as it is called, and its task is kept so that it can be awaited after
    // the release. Awaiting it here would wait for a catalogue that is still held.
    auto load = controller.load();
    // The seed arrives through workers, so the test waits until its one project is visible before
    // it looks at the intermediate state.
    pump([&] { return controller.projects()->size() == 1; });
    EXPECT_EQ(controller.state(), MapsV3LoadState::loading);
    EXPECT_EQ(controller.expectedTotal(), 1450);
    EXPECT_EQ(mapsV3StatusLine(controller, QStringLiteral("en")).text, QStringLiteral("Updating · 1 / 1450"));
    EXPECT_EQ(mapsV3StatusLine(controller, QStringLiteral("ar")).text, QStringLiteral("جارٍ التحديث · 1 / 1450"));
    // The full catalogue holds p0 to p3 and no s1. Four projects afterwards mean that it replaced
    // the partial list; a merge would have left five.
    f.http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(v3Catalogue(4))});
    maps_v3_test::wait(std::move(load));
    EXPECT_EQ(controller.state(), MapsV3LoadState::ready);
    EXPECT_EQ(controller.projects()->size(), 4u) << "the seed-only project is gone";
    EXPECT_FALSE(mapsV3StatusLine(controller, QStringLiteral("en")).shown);
}

// Each list is shown once the search over it is prepared on a worker, whichever of the snapshot and the
// seed is prepared first: the snapshot alone never comes back over the seed, and the final list comes
// prepared. (Which order the workers finish in is not steered here.)
TEST(MapsV3Controller, TheSnapshotNeverCoversTheSeedAndTheFinalListComesPrepared) {
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        if (url.path().endsWith(QLatin1String("/map-catalogue"))) {
            return FakeMapsV3Http::Held{};
        }
        return FakeMapsV3Http::json(200, R"({"items":[{"id":"s1","name":"Seed"}],"page":{"total":1450}})");
    });
    f.writeSnapshot(kSnapshot);
    MapsV3CatalogController controller(f.repository.get());
    const auto holdsSeed = [](const MapsV3ProjectList& list) {
        return std::any_of(list->begin(), list->end(), [](const MapsV3Project& p) { return p.id == QStringLiteral("s1"); });
    };
    bool seedShown = false;
    bool seedCovered = false;
    // Looks at the list on each change, because a snapshot that covered the seed for a moment
    // would no longer show at the end. A missing seed counts as covered just while loading: the
    // final catalogue has no s1 either, and by then the state is expected to be ready.
    QObject::connect(&controller, &MapsV3CatalogController::changed, [&] {
        const bool seed = holdsSeed(controller.projects());
        seedCovered = seedCovered || (seedShown && !seed && controller.state() == MapsV3LoadState::loading);
        seedShown = seedShown || seed;
    });
    auto load = controller.load();
    // Three projects are the two usable ones of the snapshot plus the seed, so both partial
    // sources have been merged before the catalogue is let go.
    pump([&] { return holdsSeed(controller.projects()) && controller.projects()->size() == 3; });
    f.http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(v3Catalogue(4))});
    maps_v3_test::wait(std::move(load));
    EXPECT_FALSE(seedCovered) << "the snapshot alone came back over the seed";
    EXPECT_EQ(controller.state(), MapsV3LoadState::ready);
    ASSERT_EQ(controller.projects()->size(), 4u);
    // Asked before visibleProjects, so that the preparation found here comes from the load and not
    // from this test's own query.
    EXPECT_TRUE(maps_v3_filters::mapsV3SearchPrepared(controller.projects())) << "prepared before it was shown";
    EXPECT_EQ(controller.visibleProjects()->size(), 4u);
}

// The controller going away while the final list is prepared: nothing is shown and nothing breaks.
TEST(MapsV3Controller, DestroyedWhileTheNewListIsPrepared) {
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::Reply(FakeMapsV3Http::Held{})
                                                                    : FakeMapsV3Http::json(404, "{}");
    });
    auto controller = std::make_unique<MapsV3CatalogController>(f.repository.get());
    auto load = controller->load();
    // The request has to be out before the release, so that there is a held reply to answer.
    pump([&f] { return f.http->countPath(QStringLiteral("/map-catalogue")) > 0; });
    f.http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(v3Catalogue(3))});
    // The repository having the list marks the moment wanted here: the catalogue is parsed, while
    // the controller may still be preparing it for display.
    pump([&f] { return f.repository->projects()->size() == 3u; });
    // Destroys the controller with its load task still in the test's hands; awaiting that task
    // must end normally even so.
    controller.reset();
    maps_v3_test::wait(std::move(load));
    bool settled = false;
    // Gives the event loop another 20 ms, so that a late worker result aimed at the destroyed
    // controller would be delivered while the test can still notice it.
    QTimer::singleShot(20, [&settled] { settled = true; });
    pump([&settled] { return settled; });
    EXPECT_EQ(f.repository->projects()->size(), 3u);
}

// Unlike the destruction test, the controller object stays alive after dispose, so its signals and
// error message can still be examined when the answer comes in.
TEST(MapsV3Controller, DisposingDuringALoadIsSilent) {
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::Reply(FakeMapsV3Http::Held{})
                                                                    : FakeMapsV3Http::json(404, "{}");
    });
    auto controller = std::make_unique<MapsV3CatalogController>(f.repository.get());
    QSignalSpy spy(controller.get(), &MapsV3CatalogController::changed);
    auto load = controller->load();
    pump([&f] { return f.http->countPath(QStringLiteral("/map-catalogue")) > 0; });  // the scan is out
    // Changes announced up to here, while the load was starting, are legitimate. Taking the count
    // now limits the check to what follows dispose.
    const int before = spy.count();
    controller->dispose();
    f.http->release(MapsV3HttpAnswer{200, QByteArray::fromStdString(v3Catalogue(2))});
    maps_v3_test::wait(std::move(load));
    EXPECT_EQ(spy.count(), before);
    EXPECT_FALSE(controller->errorMessage());
    EXPECT_EQ(f.repository->projects()->size(), 2u) << "the repository still keeps the catalogue";
    // A second controller over the same repository starts from the list in memory. It begins as
    // stale and not idle, because there is something to show before its own load.
    MapsV3CatalogController later(f.repository.get());
    EXPECT_EQ(later.state(), MapsV3LoadState::stale) << "a page opened later starts with it";
}

// The catalogue holds p0 and p1. With facets for both, the load ends ready and the filter leaves
// p0, the one with a post-handover plan. With facets for p0 alone, p1 has no answer, and the load
// ends stale with an error.
TEST(MapsV3Controller, PaymentPlanFiltersMergeMetadataOrFail) {
    for (const bool complete : {true, false}) {
        Fixture f([&](const QUrl& url) {
            if (url.query().contains(QLatin1String("payment-facets"))) {
                return FakeMapsV3Http::json(200, complete ? R"({"items":[{"id":"p0","paymentPlan":[{"postHandover":true}]},{"id":"p1"}],"page":{}})"
                                                          : R"({"items":[{"id":"p0"}],"page":{}})");
            }
            return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::json(200, v3Catalogue(2))
                                                                        : FakeMapsV3Http::json(404, "{}");
        });
        MapsV3CatalogController controller(f.repository.get());
        MapsV3Filters filters;
        filters.paymentPlanTypes = {QStringLiteral("post handover")};
        // The filter is set before the load, so the load itself has to bring in the payment
        // metadata and its outcome decides the final state.
        controller.setFilters(filters);
        // The loading flag is off again by the time the load returns, so it has to be caught in
        // passing through the change signal.
        bool sawPaymentLoading = false;
        QObject::connect(&controller, &MapsV3CatalogController::changed,
                         [&] { sawPaymentLoading = sawPaymentLoading || controller.paymentMetadataLoading(); });
        maps_v3_test::wait(controller.load());
        EXPECT_TRUE(sawPaymentLoading);
        EXPECT_FALSE(controller.paymentMetadataLoading());
        if (complete) {
            EXPECT_EQ(controller.state(), MapsV3LoadState::ready);
            ASSERT_EQ(controller.visibleProjects()->size(), 1u);
            EXPECT_EQ(controller.visibleProjects()->front().id, QStringLiteral("p0"));
        } else {
            EXPECT_EQ(controller.state(), MapsV3LoadState::stale) << "the delivered projects stay shown";
            EXPECT_EQ(controller.errorMessage(), QStringLiteral("The payment filters were incomplete."));
        }
    }
}

TEST(MapsV3Controller, EnsurePaymentFiltersFetchesOnceAndSearchNotifiesOnChange) {
    int paymentCalls = 0;
    Fixture f([&](const QUrl& url) {
        if (url.query().contains(QLatin1String("payment-facets"))) {
            ++paymentCalls;
            return FakeMapsV3Http::json(200, R"({"items":[{"id":"p0"}],"page":{}})");
        }
        return url.path().endsWith(QLatin1String("/map-catalogue")) ? FakeMapsV3Http::json(200, v3Catalogue(1))
                                                                    : FakeMapsV3Http::json(404, "{}");
    });
    MapsV3CatalogController controller(f.repository.get());
    maps_v3_test::wait(controller.load());
    // Both calls are made before either is awaited, so the second one joins the request already
    // under way. Awaiting them in reverse order shows that neither depends on the other being
    // collected first.
    auto first = controller.ensurePaymentFilters();
    auto second = controller.ensurePaymentFilters();
    maps_v3_test::wait(std::move(second));
    maps_v3_test::wait(std::move(first));
    EXPECT_EQ(paymentCalls, 1);
    // The facet row for p0 carries no plan at all, yet the merged project has the key: "no plan"
    // is recorded and can be told apart from "not asked yet".
    EXPECT_TRUE(controller.projects()->front().raw().contains("paymentPlan"));
    QSignalSpy spy(&controller, &MapsV3CatalogController::changed);
    controller.setSearch(QStringLiteral("project"));
    controller.setSearch(QStringLiteral("project"));
    controller.setFilters(controller.filters());
    controller.setViewMode(MapsV3ViewMode::map);
    controller.setViewMode(MapsV3ViewMode::grid);
    // Three signals from five calls: the first search, the switch to map and the switch back to
    // grid. The repeated search and the unchanged filters announce nothing.
    EXPECT_EQ(spy.count(), 3);
}

// A developer filter chosen before the list's developer identity is worked out (a shortcut tapped as a new
// catalogue lands) keeps the list as it was, is answered once the identity is kept, with what filtering on
// the spot gives, and a second choice meanwhile waits for the same work-out.
TEST(MapsV3Controller, ADeveloperFilterBeforeTheIdentityIsReadyIsAnsweredWhenItIs) {
    // Projects a and b name their developer differently but share a brand id, while c has a
    // developer name and no brand id. The filter can therefore find a through "emaar properties"
    // just by way of the shared identity.
    Fixture f([](const QUrl& url) {
        return url.path().endsWith(QLatin1String("/map-catalogue"))
                   ? FakeMapsV3Http::json(200, R"({"items":[)"
                                               R"({"id":"a","name":"A","developer":"Emaar","developerBrandId":"emaar"},)"
                                               R"({"id":"b","name":"B","developer":"Emaar Properties","developerBrandId":"emaar"},)"
                                               R"({"id":"c","name":"C","developer":"Sobha"}],"count":3})")
                   : FakeMapsV3Http::json(404, "{}");
    });
    MapsV3CatalogController controller(f.repository.get());
    maps_v3_test::wait(controller.load());
    ASSERT_EQ(controller.projects()->size(), 3u);
    // The load alone must not have worked out the identity, or the waiting branch below would not
    // be reached.
    ASSERT_EQ(maps_v3_filters::keptMapsV3DeveloperIdentity(controller.projects()), nullptr);
    // The counter is not tied to this controller or list, so the test compares the difference and
    // not the absolute value.
    const int workOuts = maps_v3_filters::mapsV3DeveloperIdentityWorkOuts();
    const MapsV3ProjectList before = controller.visibleProjects();
    MapsV3Filters emaar;
    emaar.developers.insert(QStringLiteral("emaar properties"));
    QSignalSpy spy(&controller, &MapsV3CatalogController::changed);
    controller.setFilters(emaar);
    EXPECT_EQ(spy.count(), 1) << "the choice shows at once";
    EXPECT_TRUE(controller.identifying());
    EXPECT_EQ(controller.visibleProjects(), before) << "the list as it was until the identity is kept";
    MapsV3Filters sobha;
    sobha.developers.insert(QStringLiteral("sobha"));
    // Changes the choice to another developer and back while the work-out is running. The result
    // must follow the last choice, and the repeated requests must not start a second work-out.
    controller.setFilters(sobha);
    controller.setFilters(emaar);
    pump([&] { return !controller.identifying(); });
    EXPECT_EQ(maps_v3_filters::mapsV3DeveloperIdentityWorkOuts(), workOuts + 1) << "one work-out for the list";
    ASSERT_NE(maps_v3_filters::keptMapsV3DeveloperIdentity(controller.projects()), nullptr);
    QStringList ids;
    for (const MapsV3Project& project : *controller.visibleProjects()) {
        ids.append(project.id);
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("a"), QStringLiteral("b")})) << "Emaar under both its names";
    // The deferred answer has to have the same size as filtering directly with the same list, an
    // empty search and the same filter.
    EXPECT_EQ(controller.visibleProjects()->size(),
              maps_v3_filters::searchAndFilterMapsV3(controller.projects(), QString(), emaar)->size());
    // With the identity kept for this list, the filter is answered inside the call: no waiting
    // state, and the one Sobha project is visible without pumping.
    controller.setFilters(sobha);
    EXPECT_FALSE(controller.identifying()) << "kept: answered at once";
    EXPECT_EQ(controller.visibleProjects()->size(), 1u);
}

TEST(MapsV3Initial, DeveloperFilterAndInitialProject) {
    // Blank text gives no filter at all, instead of a filter that matches an empty name. The next
    // check shows that case, outer spaces and repeated inner spaces make no difference.
    EXPECT_FALSE(maps_v3_initial::developerFilters(QStringLiteral("   ")));
    EXPECT_EQ(maps_v3_initial::developerFilters(QStringLiteral(" Emaar   PROPERTIES "))->developers,
              maps_v3_initial::developerFilters(QStringLiteral("emaar properties"))->developers);

    ManualClock clock;
    ScopedClockOverride use(clock);
    // Just the single project p9 is answered. The catalogue stays held, so a lookup that waits for
    // it can end by its time limit alone.
    Fixture f([](const QUrl& url) -> FakeMapsV3Http::Reply {
        if (url.path().endsWith(QLatin1String("/projects/p9"))) {
            return FakeMapsV3Http::json(200, R"({"id":"p9","name":"Fetched"})");
        }
        return FakeMapsV3Http::Held{};
    });
    MapsV3CatalogController controller(f.repository.get());
    bool failed = false;
    // Not the accepted form, though trimmed it would be: it waits for the catalogue, and the wait's limit
    // is a failure of its own, with nothing fetched after it. (Asked before the catalogue starts, its limit
    // falls before the catalogue's own.)
    [](MapsV3CatalogController& c, bool& out) -> QCoro::Task<void> {
        try {
            (void)co_await maps_v3_initial::findInitialProject(c, QStringLiteral(" p9"));
        } catch (const MapsV3ApiException& error) {
            out = error.message() == QStringLiteral("The catalogue did not answer in time.");
        }
    }(controller, failed);
    auto load = controller.load();
    EXPECT_EQ(maps_v3_test::wait(maps_v3_initial::findInitialProject(controller, QStringLiteral("p9"))).name,
              QStringLiteral("Fetched"))
        << "an accepted id is fetched at once";
    // One second short of the limit the lookup must still be waiting; the next second makes 35,000
    // ms and ends it.
    clock.advance(std::chrono::milliseconds(34'000));
    EXPECT_FALSE(failed) << "waits for the catalogue";
    clock.advance(std::chrono::milliseconds(1'000));
    pump([&] { return failed; });
    EXPECT_TRUE(failed);
    // The load's task is not awaited in this test, so the controller is disposed before the locals
    // go, which keeps a late end of that load silent.
    controller.dispose();
}
