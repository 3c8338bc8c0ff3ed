// The monitor's controller: load guards, paging by cursor, the repeated cursor, completeness, the merge
// by key, failures, and revocation on 401/403 or another account.
#include "services/monitor/monitor_controller.h"

#include "services/monitor/monitor_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using monitor_test::FakeMonitorSource;
using monitor_test::page;
using monitor_test::records;

constexpr auto kAreas = MonitorDataset::areas;
constexpr auto kBuildings = MonitorDataset::buildings;
constexpr auto kTransactions = MonitorDataset::transactions;
constexpr auto kAreaLayer = IntelligenceV2Layer::areas;

// Drives the controller by hand: a load stays suspended in the fake source until the test answers
// it, so each test decides what happens during the wait.
class MonitorControllerTest : public ::testing::Test {
protected:
    // Declared before the controller, which holds a pointer to it, and so destroyed after it.
    FakeMonitorSource source;
    bool allowed = true;
    QString identity = QStringLiteral("7:3:provider");
    // Both lambdas read the fixture's members on each call. Assigning to them later is how a test
    // takes away access or switches the account.
    MonitorController controller{[this] { return allowed; }, [this] { return identity; }, &source};

    // Returns as soon as the load is waiting for the source. The task is dropped without being
    // awaited, and the load goes on when the source is answered.
    void load(MonitorDataset dataset, bool more = false, bool refresh = false) {
        [[maybe_unused]] QCoro::Task<void> loading = controller.load(dataset, more, refresh);
    }
    const MonitorSnapshot& areas() const { return controller.snapshot(kAreas); }
    // Every dataset loaded with one page that has a next cursor.
    void loadAllThree() {
        for (MonitorDataset dataset : kMonitorDatasets) {
            load(dataset);
            // Each load is answered before the next begins, since an answer goes to the oldest
            // open call.
            source.answer(page(records(monitorDatasetLayer(dataset), 0, 3), QStringLiteral("next"), false));
        }
    }
};

TEST_F(MonitorControllerTest, LoadGuardsAskTheSourceOnlyWhenThereIsSomethingToLoad) {
    load(kAreas, /*more=*/true);  // nothing loaded, no cursor
    EXPECT_TRUE(source.calls.empty());

    load(kAreas);
    EXPECT_TRUE(areas().loading);
    // Even a refresh is turned away while the dataset is loading, so there is still one call.
    load(kAreas, false, true);  // the same dataset while it loads
    ASSERT_EQ(source.calls.size(), 1U);
    EXPECT_FALSE(source.calls[0].cursor.has_value());

    source.answer(page(records(kAreaLayer, 0, 5)));
    EXPECT_FALSE(areas().loading);
    EXPECT_TRUE(areas().loaded);
    EXPECT_TRUE(areas().complete);

    load(kAreas);                 // a plain load of a loaded dataset
    load(kAreas, true);           // no cursor left
    EXPECT_EQ(source.calls.size(), 1U);

    load(kAreas, false, true);    // a refresh goes ahead and skips the cache
    ASSERT_EQ(source.calls.size(), 2U);
    EXPECT_TRUE(source.calls[1].refresh);
}

TEST_F(MonitorControllerTest, PagesFollowTheCursorAndARepeatedCursorEndsWithPagination) {
    load(kAreas);
    source.answer(page(records(kAreaLayer, 0, 200), QStringLiteral("c1"), false));
    EXPECT_EQ(areas().cursor, QStringLiteral("c1"));
    EXPECT_FALSE(areas().complete);

    load(kAreas, true);
    ASSERT_EQ(source.calls.size(), 2U);
    EXPECT_EQ(source.calls[1].cursor, QStringLiteral("c1"));
    source.answer(page(records(kAreaLayer, 200, 200), QStringLiteral("c2"), false));

    load(kAreas, true);
    // The chain runs c1, c2, c1, and following it would fetch the same pages forever. The cursor
    // is dropped and the dataset stays incomplete although the page says done, but its records are
    // kept: 200 + 200 + 10.
    source.answer(page(records(kAreaLayer, 400, 10), QStringLiteral("c1"), true));  // c1 again
    EXPECT_EQ(areas().error, QStringLiteral("pagination"));
    EXPECT_FALSE(areas().cursor.has_value());
    EXPECT_FALSE(areas().complete);
    EXPECT_EQ(areas().items().size(), 410U);

    // A first-page load starts the cursor memory afresh.
    load(kAreas, false, true);
    // The same c1 is accepted now because the refresh forgot the earlier cursors, and its 200
    // records replace the 410.
    source.answer(page(records(kAreaLayer, 0, 200), QStringLiteral("c1"), false));
    EXPECT_FALSE(areas().error.has_value());
    EXPECT_EQ(areas().cursor, QStringLiteral("c1"));
    EXPECT_EQ(areas().items().size(), 200U);
}

TEST_F(MonitorControllerTest, CompletenessFollowsTheLastPageAndTheAnnouncedTotal) {
    // A dataset is complete when the page says done, leaves no cursor to follow, and no announced
    // total exceeds the number held.
    struct Case {
        std::optional<QString> next;
        bool done;
        std::optional<std::int64_t> total;
        bool complete;
        bool hasCursor;
    } cases[] = {
        {std::nullopt, true, std::nullopt, true, false},
        {std::nullopt, true, 500, false, false},           // 480 held of 500 announced
        {std::nullopt, true, 480, true, false},
        {QString(), true, std::nullopt, true, false},       // "" is no cursor
        {std::nullopt, false, std::nullopt, false, false},  // not done, nothing to follow
        {QStringLiteral("n"), false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        // A refresh replaces the earlier records, so every case is judged with exactly 480 held.
        load(kAreas, false, true);
        source.answer(page(records(kAreaLayer, 0, 480), c.next, c.done, c.total));
        // In the failure text, -1 stands for a case without an announced total.
        EXPECT_EQ(areas().complete, c.complete) << c.total.value_or(-1);
        EXPECT_EQ(areas().cursor.has_value(), c.hasCursor);
    }
}

TEST_F(MonitorControllerTest, ARecordSeenOnTwoPagesKeepsItsFirstPlaceWithTheLaterData) {
    load(kBuildings);
    // The first page holds r0, r1 and r2; the second brings r3 and then r1 again. The result is
    // four records with r1 still at index 1, not five with the new one at the end.
    source.answer(page(records(IntelligenceV2Layer::buildings, 0, 3), QStringLiteral("c1"), false));
    IntelligenceV2Entities second = records(IntelligenceV2Layer::buildings, 3, 1);
    second.push_back(monitor_test::entity(R"({"id":"r1","name":"Renamed"})", IntelligenceV2Layer::buildings));
    load(kBuildings, true);
    source.answer(page(second));

    const IntelligenceV2Entities& items = controller.snapshot(kBuildings).items();
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[1]->title(), QStringLiteral("Renamed"));
    EXPECT_EQ(items[3]->serverId(), QStringLiteral("r3"));
}

TEST_F(MonitorControllerTest, AFailureKeepsTheRecordsAndTheNextLoadClearsIt) {
    load(kTransactions);
    source.answer(page(records(IntelligenceV2Layer::transactions, 0, 200), QStringLiteral("c1"), false));
    load(kTransactions, true);
    // A failure without an HTTP status becomes the unavailable error and does not cost the monitor
    // its access, unlike a 401 or 403.
    source.fail(IntelligenceApiFailure(QStringLiteral("Could not reach Intelligence Map.")));
    // The reference is kept across the next load, so it must go on showing the controller's
    // current state for this dataset.
    const MonitorSnapshot& snapshot = controller.snapshot(kTransactions);
    EXPECT_EQ(snapshot.error, QStringLiteral("unavailable"));
    EXPECT_EQ(snapshot.items().size(), 200U);
    // The cursor survives the failure, so the next load takes up the page that was missed.
    EXPECT_EQ(snapshot.cursor, QStringLiteral("c1"));
    EXPECT_TRUE(controller.authorized());

    load(kTransactions, true);
    // The error goes away when the new attempt starts, before its answer is known.
    EXPECT_FALSE(snapshot.error.has_value());
    source.answer(page(records(IntelligenceV2Layer::transactions, 200, 5)));
    EXPECT_EQ(snapshot.items().size(), 205U);
    EXPECT_TRUE(snapshot.complete);
}

TEST_F(MonitorControllerTest, A401Or403DuringMoreEmptiesAllThreeDatasetsForGood) {
    for (const int status : {401, 403}) {
        // Revocation is final, so each status needs a controller and a source of its own.
        FakeMonitorSource fresh;
        MonitorController denied{[] { return true; }, [] { return QStringLiteral("u"); }, &fresh};
        for (MonitorDataset dataset : kMonitorDatasets) {
            [[maybe_unused]] QCoro::Task<void> loading = denied.load(dataset);
            fresh.answer(page(records(monitorDatasetLayer(dataset), 0, 3), QStringLiteral("next"), false));
        }
        [[maybe_unused]] QCoro::Task<void> more = denied.load(kAreas, true);
        fresh.fail(IntelligenceApiFailure(QStringLiteral("Intelligence access was denied."), status));
        EXPECT_TRUE(denied.revoked()) << status;
        for (MonitorDataset dataset : kMonitorDatasets) {
            EXPECT_TRUE(denied.snapshot(dataset).items().empty()) << status;
        }
        [[maybe_unused]] QCoro::Task<void> again = denied.load(kBuildings, false, true);
        // Three first pages and the refused one make four calls; the refresh after the revocation
        // must not add a fifth.
        EXPECT_EQ(fresh.calls.size(), 4U);
    }
}

TEST_F(MonitorControllerTest, AnotherAccountDuringAWaitDropsThePageAndCancelsEveryLoad) {
    loadAllThree();
    // Two loads are left open so that the answer to one can be seen to end the other. The answer
    // below goes to buildings, the older of the two.
    load(kBuildings, true);
    load(kTransactions, true);
    // The token is fetched while the load is still running, so that its state can be checked after
    // the revocation.
    const std::shared_ptr<MapsV3CancelToken> transactionsToken = controller.token(kTransactions);
    // The account changes while both loads wait. It is compared again when the page arrives, and
    // the three buildings records are thrown away.
    identity = QStringLiteral("8:3:provider");
    source.answer(page(records(IntelligenceV2Layer::buildings, 3, 3)));

    EXPECT_TRUE(controller.revoked());
    EXPECT_FALSE(controller.authorized());
    EXPECT_TRUE(transactionsToken->isCancelled());
    for (MonitorDataset dataset : kMonitorDatasets) {
        EXPECT_TRUE(controller.snapshot(dataset).items().empty());
    }
    // Signing back in with the first account does not bring the monitor back.
    identity = QStringLiteral("7:3:provider");
    EXPECT_FALSE(controller.authorized());
}

TEST_F(MonitorControllerTest, LoadingWithoutAccessRevokesAtOnce) {
    allowed = false;
    // The signal is watched from before the load, as the refusal comes within the call itself and
    // must be announced once.
    QSignalSpy changed(&controller, &MonitorController::changed);
    load(kAreas);
    EXPECT_TRUE(source.calls.empty());
    EXPECT_TRUE(controller.revoked());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MonitorControllerTest, DisposeCancelsQuietlyAndALateAnswerChangesNothing) {
    load(kAreas);
    // Watching starts only after the load has begun, so its own signal is not counted and 0 means
    // that neither dispose() nor the late answer sent one.
    QSignalSpy changed(&controller, &MonitorController::changed);
    controller.dispose();
    EXPECT_TRUE(source.calls[0].cancel->isCancelled());
    source.answer(page(records(kAreaLayer, 0, 3)));
    EXPECT_TRUE(areas().items().empty());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(MonitorControllerTest, DestroyingTheControllerDuringALoadLeavesTheLateAnswerUnapplied) {
    // The source outlives the controller here and keeps the open call, which makes the answer
    // after the reset possible.
    FakeMonitorSource fresh;
    auto owned = std::make_unique<MonitorController>([] { return true; }, [] { return QStringLiteral("u"); }, &fresh);
    [[maybe_unused]] QCoro::Task<void> loading = owned->load(kAreas);
    // The load is suspended at this point. When it resumes it must find out that its controller is
    // gone before touching any member.
    owned.reset();
    fresh.answer(page(records(kAreaLayer, 0, 3)));  // resumes the load after its controller is gone
    // The token is still reachable through the recorded call, and it shows that destroying the
    // controller cancels a running load without dispose() being called first.
    EXPECT_TRUE(fresh.calls[0].cancel->isCancelled());
}

}  // namespace
