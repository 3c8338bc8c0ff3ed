// The second-generation map's entry: one open at a time, nothing pushed for an account that changed
// during the module check or a refused module, and the page's read check revoked for good on a change.
#include "services/intelligence/intelligence_v2_page_access.h"

#include "networks/single_flight.h"
#include "services/intelligence/intelligence_v2_controller.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The hooks point into the rig, so it has to outlive the open that uses them. A test steers an
// open by changing the fields and by resolving the two outcomes when it wants the module check or
// the page to end.
struct V2OpenRig {
    bool permitted = true;
    QString identity = QStringLiteral("7:3:provider");
    std::shared_ptr<SharedOutcome<bool>> moduleAnswer = std::make_shared<SharedOutcome<bool>>();
    std::shared_ptr<SharedOutcome<void>> pageClosed = std::make_shared<SharedOutcome<void>>();
    int pushed = 0;

    // Static, with the outcome taken by value: the coroutine frame holds its own share of it while
    // it waits and does not depend on a lambda's captures.
    static QCoro::Task<bool> answer(std::shared_ptr<SharedOutcome<bool>> outcome) {
        co_return co_await SharedOutcome<bool>::wait(outcome);
    }
    // The push is counted before the wait, so pushed goes up as soon as the page is asked for and
    // not when it closes.
    static QCoro::Task<void> page(std::shared_ptr<SharedOutcome<void>> outcome, int* pushed) {
        ++*pushed;
        co_await SharedOutcome<void>::wait(outcome);
    }

    IntelligenceV3OpenHooks hooks() {
        IntelligenceV3OpenHooks h;
        h.permitted = [this] { return permitted; };
        h.identity = [this] { return identity; };
        h.isMounted = [] { return true; };
        h.canOpen = [this](QString) { return answer(moduleAnswer); };
        h.pushPage = [this] { return page(pageClosed, &pushed); };
        return h;
    }
};

TEST(IntelligenceV2PageAccess, OpensOnceAtATimeForTheAccountThatAsked) {
    V2OpenRig rig;
    auto first = IntelligenceV2Access::open(rig.hooks());
    EXPECT_TRUE(IntelligenceV2Access::opening());
    auto second = IntelligenceV2Access::open(rig.hooks());
    // The first open was waiting for this answer. The events are processed before the count is
    // read, so that a continuation queued on the event loop has run by then.
    rig.moduleAnswer->resolve(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.pushed, 1) << "the second call returned at once";
    // The page's end is what lets the flag fall. The flag is static and shared by all rigs, so it
    // must be down before the next open, which would otherwise return at once.
    rig.pageClosed->resolve(std::monostate{});
    QCoreApplication::processEvents();
    EXPECT_FALSE(IntelligenceV2Access::opening());

    // Another account signs in while the module sheet is open: nothing is pushed.
    V2OpenRig changed;
    auto during = IntelligenceV2Access::open(changed.hooks());
    // The module check still answers true here, so only the identity, changed after the open
    // began, can keep the page from being pushed.
    changed.identity = QStringLiteral("8:3:provider");
    changed.moduleAnswer->resolve(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.pushed, 0);
    EXPECT_FALSE(IntelligenceV2Access::opening());

    V2OpenRig refused;
    auto no = IntelligenceV2Access::open(refused.hooks());
    refused.moduleAnswer->resolve(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.pushed, 0);
    EXPECT_FALSE(IntelligenceV2Access::opening());
}

TEST(IntelligenceV2PageAccess, AnAccountChangeRevokesForGoodAndClearsTheController) {
    bool permitted = true;
    QString identity = QStringLiteral("7:3:provider");
    // The lambdas read the two locals by reference, so a later assignment to either acts as a
    // change of session.
    IntelligenceV2PageAccess access({[&] { return permitted; }, [&] { return identity; }});
    ASSERT_TRUE(access.start());
    EXPECT_TRUE(access.canRead());
    // A controller without a working backend is enough here: the test needs only its search text,
    // as a sample of the private data that a revocation must clear.
    IntelligenceV2Controller controller(
        std::make_shared<CurrentIntelligenceV2Source>(std::make_shared<IntelligenceMapRepository>(
            IntelligenceMapConfig{}, nullptr,
            IntelligenceDiskCache::forFile(QStringLiteral("/nonexistent/p.json")),
            [] { return QString(); })));
    controller.setSearch(QStringLiteral("marina"));
    identity = QStringLiteral("9:3:provider");
    // recheck() reports true for the loss it finds and clears the controller it was given in the
    // same call.
    EXPECT_TRUE(access.recheck(&controller));
    EXPECT_TRUE(controller.search().isEmpty()) << "private data cleared";
    // The identity equals the one at the start again, so a plain comparison would pass. The loss
    // is remembered in the access object instead.
    identity = QStringLiteral("7:3:provider");
    EXPECT_FALSE(access.canRead()) << "returning access does not bring the workspace back";

    permitted = false;
    // A new object is needed, since the one above is already revoked and could not show that the
    // missing right alone stops start().
    IntelligenceV2PageAccess without({[&] { return permitted; }, [&] { return identity; }});
    EXPECT_FALSE(without.start());
    EXPECT_FALSE(without.canRead());
}

}  // namespace
