// The market monitor's data against the real zelto_demo_backend: the app's own source and controller
// read the market areas (two pages, the rental heat map joined where one cell names the area), the
// transactions with their dollar, square-metre and undated rows, and the three monitor scenarios.
#include "demo_backend_process.h"
#include "models/monitor/monitor_data.h"
#include "networks/monitor/intelligence_monitor_source.h"
#include "services/monitor/monitor_controller.h"
#include "support/cache_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Puts the app's own monitor source and controller on top of a running demo backend, so a test
// calls load() and then reads snapshot(). The constructor signs in first, because the token it
// gets goes both into the map config and into the callback that supplies the bearer. Nothing is
// asserted here: each test checks backend.started() itself before it trusts a snapshot.
struct MonitorDemo {
    explicit MonitorDemo(const QStringList& arguments = {}) : backend(arguments) {
        token = backend.signIn(demo_backend_tests::kAgentEmail);
        IntelligenceMapConfig config;
        config.baseUrl = backend.baseUrl() + QStringLiteral("/api/v1");
        config.cacheScope = QStringLiteral("monitor-v2:1");
        config.token = token;
        auto cache = IntelligenceDiskCache::forFile(folder.file());
        // The callback captures this local by value and so owns its token. Naming the member in
        // the lambda would capture the fixture's pointer instead.
        const QString bearer = token;
        source = std::make_unique<IntelligenceMonitorSource>(std::make_shared<IntelligenceMapRepository>(
            config, MapsV3Http::network(), cache, [bearer] { return bearer; }));
        // The controller gets a bare pointer and the fixture keeps ownership. That is why source
        // is declared before controller: members are destroyed in reverse, so the controller goes
        // first.
        controller = std::make_unique<MonitorController>([] { return true; }, [] { return QStringLiteral("agent"); },
                                                         source.get());
    }

    // Runs one load to its end (at most 60 s of real time).
    void load(MonitorDataset dataset, bool more = false) {
        // run() sets this through a pointer once the controller's task has ended. Events are
        // pumped until then, because the reply and the coroutine that waits for it both need this
        // thread's event loop.
        bool done = false;
        run(controller->load(dataset, more, true), &done);
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done && elapsed.elapsed() < 60'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }
    // Taking the task by value keeps it in this coroutine's frame while it is suspended, so the
    // temporary made in load() may end with its own statement. The flag is set only after the
    // awaited load has finished.
    static QCoro::Task<void> run(QCoro::Task<void> task, bool* done) {
        co_await std::move(task);
        *done = true;
    }
    // Hands out the controller's own object, not a copy. The area test depends on this: one
    // reference taken after the first page shows 200 rows, and shows 226 after the second load.
    [[nodiscard]] const MonitorSnapshot& snapshot(MonitorDataset dataset) const {
        return controller->snapshot(dataset);
    }

    // Declared first and so destroyed last: the process stays up until the controller and the
    // source that talk to it are gone.
    demo_backend_tests::DemoBackendProcess backend;
    QString token;
    CacheFolder folder;
    std::unique_ptr<IntelligenceMonitorSource> source;
    std::unique_ptr<MonitorController> controller;
};

// Returns the first entity whose area matches exactly, including case, or null when none does.
// Callers assert on the result before they dereference it.
IntelligenceV2EntityPtr areaNamed(const MonitorSnapshot& snapshot, const QString& name) {
    for (const IntelligenceV2EntityPtr& entity : snapshot.items()) {
        if (entity->area() == name) {
            return entity;
        }
    }
    return nullptr;
}

TEST(DemoMonitor, AreasAndTransactionsLoadWithTheirRentalJoinAndDoubtfulRows) {
    MonitorDemo demo;
    ASSERT_TRUE(demo.backend.started());
    ASSERT_FALSE(demo.token.isEmpty());

    demo.load(MonitorDataset::areas);
    const MonitorSnapshot& areas = demo.snapshot(MonitorDataset::areas);
    ASSERT_FALSE(areas.error.has_value()) << areas.error->toStdString();
    EXPECT_EQ(areas.items().size(), 200U);
    EXPECT_EQ(areas.cursor, QStringLiteral("mk-200"));
    EXPECT_EQ(areas.source, QStringLiteral("Dubai Land Department"));
    demo.load(MonitorDataset::areas, true);
    // The second page is appended to the first, 200 + 26, rather than replacing it.
    EXPECT_EQ(areas.items().size(), 226U);
    EXPECT_TRUE(areas.complete);

    const IntelligenceV2EntityPtr marina = areaNamed(areas, QStringLiteral("Dubai Marina"));
    ASSERT_NE(marina, nullptr);
    EXPECT_TRUE(v2Number(marina->record(), {"rentalMetrics.avgAnnualRent"}).has_value());
    // at() throws when the key is absent, so a join that brought no rental year fails here as
    // well.
    EXPECT_EQ(marina->record().at("rentalYear").as_int64(), 2026);
    EXPECT_TRUE(monitorPriceSqft(*marina).has_value());
    // The counterpart to Dubai Marina: when the join is ambiguous the area keeps its own record
    // and gets no rental figures, instead of one of the two candidates being picked.
    const IntelligenceV2EntityPtr jvc = areaNamed(areas, QStringLiteral("Jumeirah Village Circle"));
    ASSERT_NE(jvc, nullptr);
    EXPECT_FALSE(jvc->record().contains("rentalMetrics"));  // named by two rental cells

    demo.load(MonitorDataset::transactions);
    const MonitorSnapshot& transactions = demo.snapshot(MonitorDataset::transactions);
    ASSERT_EQ(transactions.items().size(), 200U);
    EXPECT_FALSE(transactions.complete);
    // Each counter must end at exactly 1 among the 200 rows. A reader that lost all the dates or
    // amounts would fail just as one that missed the odd row would.
    int dollars = 0;
    int metres = 0;
    int undated = 0;
    for (const IntelligenceV2EntityPtr& row : transactions.items()) {
        dollars += monitorAed(*row) ? 0 : 1;
        // Counted only when the row carries square metres and a square-foot size can still be
        // obtained from it, so the 1 expected below proves the conversion too.
        metres += row->record().contains("areaSqm") && monitorSqft(*row) ? 1 : 0;
        undated += row->transactionDate() ? 0 : 1;
        // A row without a dirham value must give no amount at all, so a dollar figure can't pass
        // for dirhams.
        if (!monitorAed(*row)) {
            EXPECT_EQ(monitorAmount(*row), std::nullopt);
        }
    }
    EXPECT_EQ(dollars, 1);
    EXPECT_EQ(metres, 1);
    EXPECT_EQ(undated, 1);
}

TEST(DemoMonitor, TheMonitorScenarios) {
    {
        MonitorDemo repeated({QStringLiteral("--scenario"), QStringLiteral("monitor-repeated-cursor")});
        ASSERT_TRUE(repeated.backend.started());
        repeated.load(MonitorDataset::transactions);
        repeated.load(MonitorDataset::transactions, true);
        const MonitorSnapshot& snapshot = repeated.snapshot(MonitorDataset::transactions);
        // Rows already received stay, 200 + 200, but the cursor is cleared together with the
        // error. With no cursor left, paging can't go round on the same one.
        EXPECT_EQ(snapshot.error, QStringLiteral("pagination"));
        EXPECT_EQ(snapshot.items().size(), 400U);
        EXPECT_FALSE(snapshot.cursor.has_value());
    }
    {
        MonitorDemo denied({QStringLiteral("--scenario"), QStringLiteral("monitor-denied-more")});
        ASSERT_TRUE(denied.backend.started());
        // Buildings are loaded first so that a second dataset holds rows when areas is refused.
        // The 200 checked below shows there was something to lose.
        denied.load(MonitorDataset::buildings);
        denied.load(MonitorDataset::areas);
        EXPECT_EQ(denied.snapshot(MonitorDataset::buildings).items().size(), 200U);
        denied.load(MonitorDataset::areas, true);
        // A refusal on the next page of one dataset revokes the whole controller: buildings, which
        // was not being loaded, is emptied along with areas.
        EXPECT_TRUE(denied.controller->revoked());
        EXPECT_TRUE(denied.snapshot(MonitorDataset::buildings).items().empty());
        EXPECT_TRUE(denied.snapshot(MonitorDataset::areas).items().empty());
    }
    {
        MonitorDemo shortTotal({QStringLiteral("--scenario"), QStringLiteral("monitor-short-total")});
        ASSERT_TRUE(shortTotal.backend.started());
        shortTotal.load(MonitorDataset::areas);
        shortTotal.load(MonitorDataset::areas, true);
        const MonitorSnapshot& snapshot = shortTotal.snapshot(MonitorDataset::areas);
        EXPECT_EQ(snapshot.items().size(), 226U);
        // The end of the cursor alone doesn't make a dataset complete; the row count has to reach
        // the announced total too.
        EXPECT_FALSE(snapshot.cursor.has_value());
        EXPECT_FALSE(snapshot.complete);  // 226 of 500 announced
    }
}

}  // namespace
