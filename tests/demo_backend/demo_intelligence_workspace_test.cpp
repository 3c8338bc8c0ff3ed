// The intelligence workspace's controller over the live client against the real zelto_demo_backend:
// the grid's full buildings catalogue reloads once when the published cohort changes under it, and ends
// complete with every approved building and no error.
#include "demo_backend_process.h"
#include "networks/intelligence/intelligence_v3_read_cache.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "support/fakes/memory_preference_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Here the controller does the reloading: the test starts one load and only watches the batch
// disappear and come back.
TEST(DemoIntelligenceWorkspace, TheGridReloadsOnceWhenTheCohortChanges) {
    demo_backend_tests::DemoBackendProcess backend(
        {QStringLiteral("--scenario"), QStringLiteral("intelligence-cohort-change")});
    ASSERT_TRUE(backend.started());
    QTemporaryDir folder;
    auto cache = std::make_shared<IntelligenceV3ReadCache>(folder.path());
    auto client = std::make_shared<CurrentIntelligenceV3Source>(
        MapsV3Http::network(), backend.baseUrl(), cache,
        std::make_shared<MapsV3Api>(MapsV3Http::network(), backend.baseUrl() + "/api/maps/v2",
                                    [url = backend.baseUrl()] { return url + "/api/zelto/maps/v3"; }));
    // The controller gets a bare pointer to this store, so the store is declared first and
    // outlives it.
    fakes::MemoryPreferenceStore preferences;
    const QString identity = QStringLiteral("1:1:provider");
    IntelligenceV3Controller controller(identity, {IntelligenceV3WorkspaceSource::live(client), &preferences});
    int dropped = 0;
    bool held = false;
    // Counts changes from a batch to none, not each notice without a batch. The sequence none,
    // batch, batch, none, none, batch gives one drop.
    QObject::connect(&controller, &IntelligenceV3Controller::changed, [&] {
        if (controller.batch() != nullptr) {
            held = true;
        } else if (held) {
            held = false;
            ++dropped;
        }
    });

    // A project-only filter keeps each batch's rebuild small in this debug build (every batch rebuilds).
    IntelligenceV3Filters projectsOnly;
    projectsOnly.ready = true;
    // The filter is set before the view, because choosing the grid starts the load, as the check
    // after it shows.
    controller.setFilters(projectsOnly);
    controller.setView(IntelligenceV3View::grid);
    ASSERT_TRUE(controller.loading());
    QElapsedTimer elapsed;
    elapsed.start();
    // This one wait spans both the abandoned attempt and the full reload.
    while (controller.loading() && elapsed.elapsed() < 150'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_FALSE(controller.loading()) << "still loading after 150 s";
    // The message is evaluated only if the check fails, so an empty error is not dereferenced.
    EXPECT_FALSE(controller.loadError()) << controller.loadError()->toStdString();
    EXPECT_EQ(dropped, 1) << "the first attempt's batch was dropped once";
    ASSERT_NE(controller.batch(), nullptr);
    EXPECT_TRUE(controller.batch()->complete);
    // items() is the whole catalogue whatever the filter; visible() follows the filter, so it is
    // checked only after the filter is cleared.
    EXPECT_EQ(controller.items().size(), 24'000U);
    controller.setFilters({});
    EXPECT_EQ(controller.visible().size(), 24'000U);
    // 24,000 less the 600 without a point leaves 23,400.
    EXPECT_EQ(controller.pointCount(), 23'400) << "every 40th building has no approved point";
    // The controller is stopped first, then the cache gets up to 200 short rounds to finish saving
    // before the temporary folder is removed.
    controller.dispose();
    for (int i = 0; i < 200 && cache->saving(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
