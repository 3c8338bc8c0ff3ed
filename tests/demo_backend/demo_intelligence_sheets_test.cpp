// What the stand-in serves the intelligence sheets, read through the real clients: the first building's
// three pages of sales and the second's page pointing back, the third building's access expiring two
// minutes after start, another snapshot on every fifth building, a project record with payment plans,
// 55 amenities and documents, a Customer Twin match outside the budget refused whole, the calculator's
// five figures and a presentation of slides with two unavailable records.
#include "demo_backend_process.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_module_rules.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "networks/intelligence/intelligence_v3_source.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

namespace {

// Runs the event loop until the task is done or 60 seconds have passed; without it no network
// answer could arrive. The function returns void because ASSERT_TRUE needs that. A failure leaves
// only this function, so callers still have to check the result before using it.
template <class T>
void settled(const std::shared_ptr<intel_test::Running<T>>& running) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!running->done && elapsed.elapsed() < 60'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(running->done) << "still running after 60 s";
}

// Joins the real client to the demo process: a read cache in the given folder and a source pointed
// at the process's address. Its helpers start a request, wait for it and hand back the outcome.
struct SheetsRig {
    // The callback for the v3 address captures its own copy of the URL, so it doesn't depend on
    // the backend object.
    explicit SheetsRig(const DemoBackendProcess& backend, const QString& folder)
        : cache(std::make_shared<IntelligenceV3ReadCache>(folder)),
          source(MapsV3Http::network(), backend.baseUrl(), cache,
                 std::make_shared<MapsV3Api>(MapsV3Http::network(), backend.baseUrl() + "/api/maps/v2",
                                             [url = backend.baseUrl()] { return url + "/api/zelto/maps/v3"; })) {}
    // Waits for the cache to finish saving. The tests declare the temporary folder before the rig,
    // so the rig goes first and nothing is still writing when the folder is removed.
    ~SheetsRig() { intel_test::waitUntil([this] { return !cache->saving(); }); }

    IntelligenceV3Entities firstBuildings() {
        // Shared with the callback: a search still running when the wait gives up writes into it harmlessly.
        auto found = std::make_shared<IntelligenceV3Entities>();
        // The callback replaces the list each time it is called, so found ends up with the latest
        // list delivered and not with a sum of them.
        auto search = intel_test::start(source.directory("tower", {}, [found](const IntelligenceV3Entities& list) {
            *found = list;
            return true;
        }));
        settled(search);
        return *found;
    }
    // Pages count from 0. The first page is read without a generation, and the later ones pass the
    // generation that the first page returned.
    IntelligenceV3Publication sales(const IntelligenceV3EntityPtr& building, std::optional<QString> generation, std::int64_t page) {
        auto read = intel_test::start(source.category(building, IntelligenceV3Category::sales, {}, std::move(generation), page));
        settled(read);
        EXPECT_TRUE(read->value) << intel_test::describe(read->error);
        // After a failed read an empty publication is returned, so the caller goes on to its own
        // checks instead of reading a value that isn't there.
        return read->value ? *read->value : IntelligenceV3Publication();
    }
    // Returns the finished task rather than its value, because some callers want the error and
    // others the answer.
    std::shared_ptr<intel_test::Running<V3Json>> post(const char* path, boost::json::object body) {
        auto running = intel_test::start(source.modules().post(QString::fromLatin1(path), std::move(body), {}));
        settled(running);
        return running;
    }

    // Declared before source, since members are built in this order and source is given the cache
    // when it is built.
    std::shared_ptr<IntelligenceV3ReadCache> cache;
    CurrentIntelligenceV3Source source;
};

// Uses the building's place in the directory to pick the behaviour: 0 for normal paging, 1 for the
// page that points back, 2 for expiring access and 4 for the other snapshot.
TEST(DemoIntelligenceSheets, PagesOfSalesAndTheirGuardsAccessExpiryAndSnapshots) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    SheetsRig rig(backend, folder.path());
    const IntelligenceV3Entities buildings = rig.firstBuildings();
    // The highest index used below is 4, so five buildings are the least the test can work with.
    ASSERT_GE(buildings.size(), 5U);
    const IntelligenceV3Publication first = rig.sales(buildings[0], std::nullopt, 0);
    ASSERT_TRUE(first.validated());
    EXPECT_EQ(first.nextPage(), 1);
    // The first page's generation is passed on, tying this page to the same state of the data.
    const IntelligenceV3Publication second = rig.sales(buildings[0], first.generation(), 1);
    EXPECT_EQ(second.nextPage(), 2);
    const IntelligenceV3Publication third = rig.sales(buildings[0], first.generation(), 2);
    // The page numbers run 0, 1, 2 and then none, so the last page must not name a next one.
    EXPECT_FALSE(third.nextPage());
    EXPECT_EQ(first.records().size() + second.records().size() + third.records().size(), 55U);

    // The second building's second page points back to the first: the client refuses it.
    const IntelligenceV3Publication loopStart = rig.sales(buildings[1], std::nullopt, 0);
    // Started directly instead of through sales(), which would report a failure when no value
    // comes back. Here the error is the expected outcome.
    auto back = intel_test::start(rig.source.category(buildings[1], IntelligenceV3Category::sales, {}, loopStart.generation(), 1));
    settled(back);
    // Looks for part of the message, so that a different error, such as a failed connection,
    // doesn't pass as the refusal.
    EXPECT_EQ(intel_test::describe(back->error).find("Invalid saved building history") != std::string::npos, true)
        << intel_test::describe(back->error);

    const IntelligenceV3Publication expiring = rig.sales(buildings[2], std::nullopt, 0);
    // Having an expiry and being validated go together here: access that will run out later is
    // still good at the time of reading.
    ASSERT_TRUE(expiring.expires());
    EXPECT_TRUE(expiring.validated());

    auto metrics = intel_test::start(rig.source.category(buildings[4], IntelligenceV3Category::metrics, {}));
    settled(metrics);
    ASSERT_TRUE(metrics->value);
    // The first building serves as the one to compare with; only the two versions' being different
    // matters, not their values.
    auto shared = intel_test::start(rig.source.category(buildings[0], IntelligenceV3Category::metrics, {}));
    settled(shared);
    ASSERT_TRUE(shared->value);
    EXPECT_NE(v3Text(metrics->value->metrics(), {"snapshotVersion"}), v3Text(shared->value->metrics(), {"snapshotVersion"}));
}

// Runs the tools on projects from the directory, with one cache folder for all of them. The calls
// don't build on each other; they share only the project list read first.
TEST(DemoIntelligenceSheets, ModuleAnswersForTheTools) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    SheetsRig rig(backend, folder.path());
    // Shared with the callback, as in firstBuildings().
    auto found = std::make_shared<IntelligenceV3Entities>();
    auto search = intel_test::start(rig.source.projectDirectory("", {}, [found](const IntelligenceV3Entities& list) {
        *found = list;
        return true;
    }));
    settled(search);
    const IntelligenceV3Entities projects = *found;
    // The presentation at the end takes three projects.
    ASSERT_GE(projects.size(), 3U);
    // The path uses the id the server gave the project, taken from the directory entry.
    auto project = intel_test::start(rig.source.modules().get(QStringLiteral("/projects/") + projects[0]->serverId(), {}));
    settled(project);
    ASSERT_TRUE(project->value) << intel_test::describe(project->error);
    // The first star opens the optional value and the second the JSON it points to. The reference
    // stays good as long as project does.
    const boost::json::object& record = **project->value;
    EXPECT_EQ(record.at("amenities").as_array().size(), 55U);
    EXPECT_EQ(record.at("documents").as_array().size(), 3U);
    EXPECT_FALSE(record.at("paymentPlan").as_array().empty());

    // Starts from the selection of one project and adds the wishes. The budget of 100,000 is set
    // so low that the match served lies outside it, and the client must then refuse the whole
    // answer.
    boost::json::object twin = v3ModuleSelection({projects[0]});
    twin["budgetAED"] = 100'000.0;
    twin["bedrooms"] = 1;
    twin["propertyType"] = "apartment";
    twin["goal"] = "lowest_price";
    // No value is expected, so the test reads the error, and prints it in full if the wording
    // differs.
    auto refused = rig.post("/customer-twin/matches", twin);
    EXPECT_NE(intel_test::describe(refused->error).find("Source match does not satisfy the supplied constraints"), std::string::npos)
        << intel_test::describe(refused->error);

    // The down payment is a fifth of the price, leaving 1,200,000 to finance over 25 years.
    boost::json::object calculator{{"priceAED", 1'500'000.0}, {"downPaymentAED", 300'000.0}, {"annualRatePct", 4.25},
                                   {"years", 25},             {"purchaseCostsAED", 60'000.0}, {"financeFeesAED", 15'000.0}};
    auto cash = rig.post("/tools/mortgage-cash", calculator);
    ASSERT_TRUE(cash->value) << intel_test::describe(cash->error);
    EXPECT_TRUE((*cash->value)->at("cashPurchase").as_object().contains("upfrontAED"));
    // With the upfront sum of the cash purchase above, these four entries make up the five
    // figures.
    EXPECT_EQ((*cash->value)->at("financedPurchase").as_object().size(), 4U);

    auto present = rig.post("/present", v3ModuleSelection({projects[0], projects[1], projects[2]}));
    ASSERT_TRUE(present->value) << intel_test::describe(present->error);
    EXPECT_EQ((*present->value)->at("format"), boost::json::value("presentation-data"));
    // One slide for each of the three projects sent. The unavailable records are listed apart and
    // don't reduce the number of slides.
    EXPECT_EQ((*present->value)->at("slides").as_array().size(), 3U);
    EXPECT_EQ((*present->value)->at("unavailable").as_array().size(), 2U);
}

}  // namespace
