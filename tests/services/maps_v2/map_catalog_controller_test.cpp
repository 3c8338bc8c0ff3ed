// The second-generation catalogue controller against a loopback back end: the first load from the file
// and the network, page-by-page filling (background refreshes too) until the final list, one
// refresh at a time, the failure texts, the keep rule, the search score, filters and facets.
#include "services/maps_v2/map_catalog_controller.h"
#include "networks/maps_v2/maps_v2_api.h"
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "services/maps_v2/catalog_cache.h"
#include "support/catalog_answer.h"
#include "support/loopback/loopback_server.h"

#include <QTemporaryDir>

#include <boost/json.hpp>

#include <atomic>
#include <thread>

using network_tests::drive;
using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Drives the catalogue controller against a real HTTP server on the loopback, a temporary cache
// folder and a manual clock. A load goes from the cache file to the network, fills the shown list
// after the first page, replaces it with the final list and then writes the raw items back to the
// file. Tests that look at a state between pages start the task without waiting, pump until that
// state appears and then set the release flag that lets the held answer go. Search, filter and
// facet tests skip the network and hand a ready catalogue to setCatalog.
const QString kCatalogue = QStringLiteral("/api/v1/launch-intelligence");

// Gives an item both coordinates, without which the controller keeps it out of the shown list.
boost::json::object located(int id, const char* name = "Project") {
    return boost::json::object{{"id", id}, {"name", name}, {"latitude", 25.1}, {"longitude", 55.2}};
}

// Builds one page in the service's shape. A null next is written as a JSON null cursor and marks
// the last page; a text such as C makes the controller ask again with cursor=C. The null pointer
// is handled apart because it can't be read as text.
ScriptedResponse pageAnswer(boost::json::array data, const char* next) {
    boost::json::object pagination{{"nextCursor", next == nullptr ? boost::json::value(nullptr) : boost::json::value(next)}};
    return ScriptedResponse::json(200, boost::json::serialize(boost::json::object{{"data", std::move(data)},
                                                                                  {"pagination", std::move(pagination)}}));
}

// Sends the items through the same body form as a server answer. An initializer list gives only
// const access, so the objects are copied into the array.
CatalogChunk chunkOf(std::initializer_list<boost::json::object> items) {
    return catalog_answer::chunkOf(catalog_answer::bodyOf(boost::json::array(items.begin(), items.end())));
}

// Keeps the list's order, so comparing names checks the sorting as well as the content.
QStringList namesOf(const CatalogList& list) {
    QStringList names;
    for (const CatalogProject& record : list) {
        names.append(record.name);
    }
    return names;
}

// Members are destroyed in reverse order, so the controller goes while the folder and the back end
// still exist.
class MapCatalogControllerTest : public ::testing::Test {
protected:
    MapCatalogControllerTest() : m_clockOverride(clock) {
        // The server starts first, since makeController copies its address into the settings.
        backend.start();
        controller = makeController();
    }

    // An empty cacheFolder means the fixture's own folder. Passing another one gives a controller
    // that can't see what earlier steps of the same test cached.
    std::unique_ptr<MapCatalogController> makeController(const QString& cacheFolder = {}) {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        return std::make_unique<MapCatalogController>(
            std::make_unique<MapsV2Api>(std::make_unique<ResourceHttpClient>(settings)),
            std::make_unique<CatalogCache>(cacheFolder.isEmpty() ? folder.path() : cacheFolder));
    }

    // Runs a task to its end under the manual clock. A failing ASSERT leaves only this helper, so
    // the calling test carries on with its own checks.
    void run(QCoro::Task<void> task) { ASSERT_TRUE(drive(std::move(task), clock).ok()); }

    // Two pages: the second waits until `release` is set (or 5 s).
    void servePagesHeldBetween() {
        backend.on("GET", kCatalogue, [this](const RecordedRequest& request) {
            // A request without the cursor gets page one: one project to show, one archived and
            // one with no coordinates. The last two stay out of the list but still belong to the
            // raw items.
            if (request.queryItem(u"cursor") != QStringLiteral("C")) {
                boost::json::object archived = located(2, "Archived Tower");
                archived["sync_status"] = "Archived";
                boost::json::object nowhere{{"id", 3}, {"name", "Nowhere"}};
                return pageAnswer({located(1, "First"), archived, nowhere}, "C");
            }
            // Bounded to 1'000 turns of 5 ms, so a test that stops before setting the flag does
            // not leave the request hanging.
            for (int waited = 0; !release && waited < 5000; waited += 5) {
                std::this_thread::sleep_for(5ms);
            }
            // Id 1 comes back under another name, which shows that the first item with an id wins.
            return pageAnswer({located(4, "Second"), located(1, "First again")}, nullptr);
        });
    }

    ManualClock clock;
    LoopbackServer backend;
    QTemporaryDir folder;
    std::unique_ptr<MapCatalogController> controller;
    // Atomic because the server's handler polls it while the test sets it.
    std::atomic<bool> release{false};

private:
    // Last in declaration order, yet still set up ahead of the constructor's body, so the
    // controller is built under the manual clock.
    ScopedClockOverride m_clockOverride;
};

// Every value of `all` after the first, by project names.
struct AllRecorder {
    // The reaction runs once at construction, which only raises the started flag; later runs
    // append a list of names. The lambda holds the address of this object and of the controller,
    // so the recorder must stay in place and must not outlive the controller.
    explicit AllRecorder(const MapCatalogController& controller)
        : reaction([this, &controller] {
              // Reading through get ties the reaction to the list, while the tests look at values
              // with peek.
              const CatalogList& all = controller.all().get();
              if (started) {
                  published.push_back(namesOf(all));
              }
              started = true;
          }) {}
    bool started = false;
    std::vector<QStringList> published;
    // Declared last because its first run happens during construction and uses the two fields
    // above, which have to be initialised by then.
    reactive::Reaction reaction;
};

}  // namespace

TEST_F(MapCatalogControllerTest, FirstLoadFillsTheMapPageByPageAndCachesTheRawItems) {
    servePagesHeldBetween();
    AllRecorder recorder(*controller);
    // Keeps the outcome of a load that is started but not awaited, so the state between the two
    // pages can be checked.
    auto load = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(load, controller->ensureLoaded());
    // Page two can't be answered before the release, so a list that is not empty here holds page
    // one.
    ASSERT_TRUE(pumpUntil([&] { return !controller->all().peek().isEmpty(); }));
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready) << "the first page shows while the next loads";
    EXPECT_TRUE(controller->refreshing().peek());
    EXPECT_EQ(namesOf(controller->all().peek()), QStringList{QStringLiteral("First")})
        << "archived and unlocated projects are left out";
    release = true;
    ASSERT_TRUE(pumpUntil([&] { return load->isSettled(); }));
    EXPECT_EQ(namesOf(controller->all().peek()), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}))
        << "the repeated id is dropped";
    // The last value observers saw is the final list, so no intermediate page is left on show.
    EXPECT_EQ(recorder.published.back(), namesOf(controller->all().peek()));
    EXPECT_FALSE(controller->refreshing().peek());
    EXPECT_FALSE(controller->error().peek());
    // Waits for the write to finish before a second CatalogCache reads the same folder.
    run(controller->lastCacheWrite());
    CatalogCache cache(folder.path());
    const auto cached = drive(cache.load(), clock).value;
    // The outer level tells whether the task gave a value, the inner one whether the load returned
    // a list.
    ASSERT_TRUE(cached && *cached);
    // The pages carry ids 1, 2, 3 and then 4, 1. The repeated 1 is dropped here too, which leaves
    // four of the five items.
    EXPECT_EQ((**cached)->size(), 4U) << "the raw items, unlocated and archived ones included";
}

TEST_F(MapCatalogControllerTest, ABackgroundRefreshShowsItsFirstPagesUntilItsFinalList) {
    // Puts a catalogue on show first, so the refresh has something to replace. The recorder is
    // built after this call and therefore does not record it.
    controller->setCatalog({chunkOf({located(9, "Shown")})});
    servePagesHeldBetween();
    AllRecorder recorder(*controller);
    auto refresh = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(refresh, controller->refresh(true));
    // The second request proves that page one was read and its cursor followed; its answer is held
    // until the release.
    ASSERT_TRUE(backend.waitForRequests(2));
    // Page one is shown in place of the earlier catalogue while page two is held.
    ASSERT_TRUE(pumpUntil([&] { return !recorder.published.empty(); }));
    EXPECT_EQ(recorder.published[0], QStringList{QStringLiteral("First")});
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready);
    EXPECT_TRUE(controller->refreshing().peek());
    release = true;
    ASSERT_TRUE(pumpUntil([&] { return refresh->isSettled(); }));
    // Two values for two pages: page one, then the final list. A separate value for page two would
    // make three.
    ASSERT_EQ(recorder.published.size(), 2U) << "the last page waits for the final list";
    EXPECT_EQ(recorder.published[1], (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready);
}

TEST_F(MapCatalogControllerTest, RunsOneRefreshAtATime) {
    // Set beforehand, so the handler answers page two without waiting.
    release = true;
    servePagesHeldBetween();
    auto first = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(first, controller->refresh());
    auto second = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(second, controller->refresh());
    // Nothing has been pumped since the call, so the second refresh ended without going through
    // the event loop.
    EXPECT_TRUE(second->isSettled()) << "the second returns at once";
    ASSERT_TRUE(pumpUntil([&] { return first->isSettled(); }));
    // A second fetch of its own would bring the count up to four.
    EXPECT_EQ(backend.requestsTo("GET", kCatalogue).size(), 2) << "one fetch of two pages";
}

TEST_F(MapCatalogControllerTest, AFreshCacheShowsAtOnceAndAFailedRefreshIsSilent) {
    {
        // Saved before the clock moves, so the entry's age is the time added below.
        run(CatalogCache(folder.path())
                .save(catalog_answer::rawOf(catalog_answer::bodyOf({located(1, "Cached")}))));
    }
    // 6 days and 23 hours, one hour short of the seven days at which an entry stops being shown.
    clock.setNow(clock.now().addSecs(6 * 24 * 3600 + 23 * 3600));
    // With the server stopped the refresh behind the cached list has to fail, and since something
    // is on show the failure sets neither the error text nor the error status.
    backend.stop();
    run(controller->ensureLoaded());
    EXPECT_EQ(namesOf(controller->all().peek()), QStringList{QStringLiteral("Cached")});
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready);
    EXPECT_FALSE(controller->error().peek());
    EXPECT_TRUE(controller->loadStarted());
}

TEST_F(MapCatalogControllerTest, AStaleCacheWaitsForTheNetwork) {
    {
        run(CatalogCache(folder.path())
                .save(catalog_answer::rawOf(catalog_answer::bodyOf({located(1, "Cached")}))));
    }
    // One second past seven days, 604'801 seconds in all, is enough to make the entry stale.
    clock.setNow(clock.now().addSecs(7 * 24 * 3600 + 1));
    backend.on("GET", kCatalogue, [this](const RecordedRequest&) {
        for (int waited = 0; !release && waited < 5000; waited += 5) {
            std::this_thread::sleep_for(5ms);
        }
        return pageAnswer({located(5, "Fresh")}, nullptr);
    });
    auto load = std::make_shared<SharedOutcome<void>>();
    SharedOutcome<void>::settleFrom(load, controller->ensureLoaded());
    // The held answer keeps the load in its network phase, where the status is loading and the old
    // entry stays out of the list.
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(controller->status().peek(), CatalogStatus::loading);
    EXPECT_TRUE(controller->all().peek().isEmpty());
    release = true;
    ASSERT_TRUE(pumpUntil([&] { return load->isSettled(); }));
    EXPECT_EQ(namesOf(controller->all().peek()), QStringList{QStringLiteral("Fresh")});
}

TEST_F(MapCatalogControllerTest, FailuresWithNothingShownBecomeTheErrorAndAllowAnotherStart) {
    const struct {
        const char* what;
        int status;
        const char* body;
        const char* error;
    } rows[] = {
        {"access denied", 401, R"({"message":"no key"})", "Access denied by the API (HTTP 401). Check the API key in settings."},
        {"server error", 503, "{}", "The server returned an error (HTTP 503)."},
        {"no projects", 200, R"({"data":[]})", "No projects returned by the API."},
    };
    // One controller goes through all the rows, so each failed start has to allow the next one;
    // otherwise a later row would still show the earlier text. The last row is a failure despite
    // its status 200, because an answer with no items at all counts as one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        backend.respondJson("GET", kCatalogue, row.status, row.body);
        run(controller->ensureLoaded());
        EXPECT_EQ(controller->status().peek(), CatalogStatus::error);
        EXPECT_EQ(controller->error().peek(), QString::fromUtf8(row.error));
    }
    backend.respond("GET", kCatalogue, pageAnswer({located(1, "Back")}, nullptr));
    run(controller->ensureLoaded());
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready) << "a failed first load starts again";
    EXPECT_FALSE(controller->error().peek());
    // An unchanged count shows that the later call neither loads nor refreshes.
    const qsizetype requests = backend.requestCount();
    run(controller->ensureLoaded());
    EXPECT_EQ(backend.requestCount(), requests) << "after a success it returns at once";

    backend.stop();
    // The fixture's folder may by now hold the project loaded above, which would be shown in place
    // of an error. An empty folder leaves the new controller with neither a file nor a server.
    QTemporaryDir empty;
    auto offline = makeController(empty.path());
    run(offline->ensureLoaded());
    EXPECT_EQ(offline->error().peek(), QStringLiteral("Can't reach the server. Check your connection and retry."));
}

TEST_F(MapCatalogControllerTest, ACatalogueWithoutLocationsIsReadyAndEmpty) {
    // Unlike an empty data array, this answer does hold an item. Only the missing coordinates keep
    // it out of the list, so the load counts as a success.
    backend.respond("GET", kCatalogue, pageAnswer({boost::json::object{{"id", 1}, {"name", "Nowhere"}}}, nullptr));
    run(controller->ensureLoaded());
    EXPECT_EQ(controller->status().peek(), CatalogStatus::ready);
    EXPECT_TRUE(controller->all().peek().isEmpty());
}

TEST_F(MapCatalogControllerTest, SearchesByScoreThenFiltersAndKeepsFacetsPerCatalogue) {
    boost::json::object heights = located(1, "Marina Heights");
    boost::json::object tower = located(2, "The Marina Tower");
    boost::json::object developer = located(3, "Creek Vista");
    developer["developerName"] = "Marina Developments";
    developer["status"] = "launch";
    boost::json::object district = located(4, "Palm Court");
    district["districtName"] = "Dubai Marina";
    boost::json::object other = located(5, "Elsewhere");
    // The order given here differs from the order of the scores, so a search that failed to sort
    // would show up.
    controller->setCatalog({chunkOf({district, developer, tower, other, heights})});
    EXPECT_EQ(controller->facets().developers.size(), 1U);

    // Spaces at the ends and letter case don't count: the text matches as marina.
    controller->query().set(QStringLiteral("  Marina "));
    EXPECT_EQ(namesOf(controller->visible().peek()),
              (QStringList{QStringLiteral("Marina Heights"), QStringLiteral("The Marina Tower"), QStringLiteral("Creek Vista"),
                           QStringLiteral("Palm Court")}));
    const CatalogList& all = controller->all().peek();
    // Scores in catalogue order: 1 for a match in the district, 2 in the developer, 3 inside the
    // name, 0 for no match and 4 at the start of the name. The visible list takes the highest
    // first and drops the 0, hence Heights, Tower, Creek Vista and Palm Court.
    const int expected[] = {1, 2, 3, 0, 4};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(MapCatalogController::score(all.at(i), QStringLiteral("marina")), expected[i]) << i;
    }

    // The filter works together with the search still in place; Creek Vista is the one project
    // with a launch status.
    controller->filters().update([](const FiltersV2& current) {
        return current.copyWith({.statuses = QStringList{QStringLiteral("launch")}});
    });
    EXPECT_EQ(namesOf(controller->visible().peek()), QStringList{QStringLiteral("Creek Vista")});
    // Clearing the search leaves the filter as it was, so the same single project remains.
    controller->query().set(QString());
    EXPECT_EQ(namesOf(controller->visible().peek()), QStringList{QStringLiteral("Creek Vista")});
    controller->filters().clear();
    EXPECT_EQ(controller->visible().peek().size(), 5U) << "catalogue order without a search";
    // Four of the five projects carry no status and add no facet entry, so launch is counted once.
    EXPECT_EQ(controller->facets().statuses, (FacetOptions{{QStringLiteral("launch"), 1}}))
        << "filters never change the facets";
    controller->setCatalog({chunkOf({other})});
    EXPECT_TRUE(controller->facets().developers.empty()) << "a new catalogue, new facets";
}

TEST(MapCatalogControllerSearch, EveryKeystrokeAgreesWithThePlainSearch) {
    const char* places[] = {"Dubai Marina", "Marina Gate", "Al Barsha", "Business Bay"};
    const char* developers[] = {"Marina Developments", "Emaar", "Damac"};
    boost::json::array items;
    // 60 is the least common multiple of 3, 4 and 5, the cycles behind name, district and emirate,
    // so each combination of the three occurs exactly once.
    for (int i = 0; i < 60; ++i) {
        boost::json::object item = located(i, i % 3 == 0 ? "Marina Bay" : (i % 3 == 1 ? "Marble Arch" : "The Marina Walk"));
        item["districtName"] = places[i % 4];
        // Every third item takes the last developer and the others alternate between the first
        // two: item 2 gets index 2, item 3 index 1 and item 4 index 0.
        item["developerName"] = developers[i % 3 == 2 ? 2 : i % 2];
        item["emirate"] = i % 5 == 0 ? "Abu Dhabi" : "Dubai";
        item["status"] = i % 2 ? "launch" : "available";
        items.push_back(std::move(item));
    }
    QTemporaryDir folder;
    // The client gets empty settings because setCatalog supplies the list and no load is started.
    MapCatalogController controller(std::make_unique<MapsV2Api>(std::make_unique<ResourceHttpClient>(ApiConfig{})),
                                    std::make_unique<CatalogCache>(folder.path()));
    controller.setCatalog({catalog_answer::chunkOf(catalog_answer::bodyOf(std::move(items)))});
    const FiltersV2Ptr launch = FiltersV2::empty()->copyWith({.statuses = QStringList{QStringLiteral("launch")}});
    // The same controller serves both rounds, so whatever it keeps from one search is also tested
    // against a change of filters.
    for (const FiltersV2Ptr& filters : {FiltersV2::empty(), launch}) {
        controller.filters().set(filters);
        // The text grows, shrinks, branches and jumps. Item 7, Marble Arch in Business Bay,
        // matches mar but not mari, so going back from mari to mar has to bring it in again;
        // narrowing the previous result would lose it.
        for (const char* typed : {"m", "ma", "mar", "mari", "mar", "marb", "ma", "a", "ab", "dam", "z", ""}) {
            SCOPED_TRACE(typed);
            controller.query().set(QString::fromUtf8(typed));
            // The plain search works from the whole list each time and serves as the reference,
            // for order as well as content.
            EXPECT_EQ(namesOf(controller.visible().peek()),
                      namesOf(MapCatalogController::searchAndFilterPlain(controller.all().peek(), *filters,
                                                                         QString::fromUtf8(typed))));
        }
    }
}

TEST(MapCatalogControllerStatus, NamesItsValues) {
    EXPECT_EQ(catalogStatusText(CatalogStatus::idle), QStringLiteral("CatalogStatus.idle"));
    EXPECT_EQ(catalogStatusText(CatalogStatus::error), QStringLiteral("CatalogStatus.error"));
}

TEST(MapCatalogControllerErrors, GivesTheFriendlyTextOfEachFailure) {
    // The exception's own message is x, which appears in none of the expected texts: with a status
    // set, the text depends on the status alone.
    const auto withStatus = [](int status) {
        ApiException failure(QStringLiteral("x"));
        failure.statusCode = status;
        return std::make_exception_ptr(failure);
    };
    // Builds a failure in which no HTTP answer arrived, so the cause decides the text in place of
    // a status.
    const auto without = [](api_errors::NoAnswer cause) { return std::make_exception_ptr(ApiException::noAnswerOf(cause)); };
    const struct {
        const char* what;
        // An exception_ptr lets one table hold unrelated exception types. A foreign type and a
        // client error with neither status nor cause share the general text, while a bad
        // certificate and a cancelled request share a shorter one that doesn't blame the
        // connection.
        std::exception_ptr failure;
        const char* text;
    } rows[] = {
        {"not a client failure", std::make_exception_ptr(std::runtime_error("boom")), "Something went wrong loading projects. Please retry."},
        {"a client error without a transfer", std::make_exception_ptr(ApiException(QStringLiteral("Resource not registered"))),
         "Something went wrong loading projects. Please retry."},
        {"time-out", without(api_errors::NoAnswer::timeout), "The request timed out. Check your connection and retry."},
        {"connection", without(api_errors::NoAnswer::connection), "Can't reach the server. Check your connection and retry."},
        {"unknown kind", without(api_errors::NoAnswer::other), "Can't reach the server. Check your connection and retry."},
        {"401", withStatus(401), "Access denied by the API (HTTP 401). Check the API key in settings."},
        {"403", withStatus(403), "Access denied by the API (HTTP 403). Check the API key in settings."},
        {"bad certificate", without(api_errors::NoAnswer::certificate), "The request failed. Please retry."},
        {"cancelled", std::make_exception_ptr(ZeltoNetworkException::fromCode(QString(network_codes::kRequestCancelled), false)),
         "The request failed. Please retry."},
        {"other status", withStatus(500), "The server returned an error (HTTP 500)."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(MapCatalogController::friendlyError(row.failure), QString::fromUtf8(row.text));
    }
}
