// The intelligence map's entry gate and the page's read check: one open at a time, nothing for an
// account without the right or whose identity changed during the module check, errors passed on after
// the flag was cleared, the back control's width rule, and a read right that never returns once lost.
#include "services/intelligence/intelligence_v3_access_gate.h"

#include "networks/single_flight.h"

#include <gtest/gtest.h>

namespace {

// The outcome is taken by value, so the waiting coroutine keeps it alive by itself. The test later
// resolves it or fails it through its own share.
QCoro::Task<bool> gateHeldAnswer(std::shared_ptr<SharedOutcome<bool>> outcome) {
    co_return co_await SharedOutcome<bool>::wait(outcome);
}

// The page counts as on screen for as long as this task is unfinished, which is until the test
// resolves the outcome.
QCoro::Task<void> gateHeldPage(std::shared_ptr<SharedOutcome<void>> outcome) {
    co_await SharedOutcome<void>::wait(outcome);
}

// Runs an open to its end and keeps an exception's text, so the test can tell a quiet return (the
// text stays empty) from a failure. The text is shared, so this coroutine can still write to it
// whenever it ends.
QCoro::Task<void> gateRunOpen(IntelligenceV3OpenHooks hooks, std::shared_ptr<QString> error) {
    try {
        QCoro::Task<void> opening = IntelligenceV3Access::open(std::move(hooks));
        co_await std::move(opening);
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
}

// A session the test changes, a module check and a page the test answers.
struct OpenGate {
    // The hooks capture this and read the fields when they are called, not when they are made.
    // That lets a test change the session in the middle of an open, and it means the gate must
    // stay where it is while one is running.
    IntelligenceV3OpenHooks hooks() {
        IntelligenceV3OpenHooks h;
        h.permitted = [this] { return permitted; };
        h.identity = [this] { return identity; };
        h.isMounted = [this] { return mounted; };
        // Each check gets an outcome of its own at the end of the list, so checks.size() tells how
        // many were begun and a test answers the n-th one by its index.
        h.canOpen = [this](QString key) {
            keys.append(key);
            checks.push_back(std::make_shared<SharedOutcome<bool>>());
            return gateHeldAnswer(checks.back());
        };
        h.pushPage = [this] {
            pages.push_back(std::make_shared<SharedOutcome<void>>());
            return gateHeldPage(pages.back());
        };
        return h;
    }
    // The coroutine runs at once up to its first wait, so a check it starts is already in the list
    // when this returns.
    void open() { tasks.push_back(gateRunOpen(hooks(), error)); }

    bool permitted = true;
    QString identity = QStringLiteral("7:3:provider");
    bool mounted = true;
    QStringList keys;
    std::vector<std::shared_ptr<SharedOutcome<bool>>> checks;
    std::vector<std::shared_ptr<SharedOutcome<void>>> pages;
    std::shared_ptr<QString> error = std::make_shared<QString>();
    std::vector<QCoro::Task<void>> tasks;
};

}  // namespace

TEST(IntelligenceV3Access, OpensOnceAtATimeAndHoldsTheFlagWhileThePageIsShown) {
    OpenGate gate;
    gate.open();
    EXPECT_TRUE(IntelligenceV3Access::opening());
    // An ASSERT, because the lines below index this entry.
    ASSERT_EQ(gate.checks.size(), 1U);
    EXPECT_EQ(gate.keys.first(), QStringLiteral("workspace.intelligenceMap"));
    gate.open();
    EXPECT_EQ(gate.checks.size(), 1U) << "a second open while the module check waits does nothing";
    // Resolving resumes the waiting open inside this call: the page is there on the next line with
    // no event loop run in between.
    gate.checks[0]->resolve(true);
    ASSERT_EQ(gate.pages.size(), 1U);
    gate.open();
    EXPECT_EQ(gate.checks.size(), 1U) << "nor while the page is on screen";
    EXPECT_TRUE(IntelligenceV3Access::opening());
    gate.pages[0]->resolve({});
    EXPECT_FALSE(IntelligenceV3Access::opening());
    gate.open();
    EXPECT_EQ(gate.checks.size(), 2U) << "open again once the page was closed";
    // The page count stays at 1, the page of the first open. The refusal also has to lower the
    // flag, although no page was shown that could close.
    gate.checks[1]->resolve(false);
    EXPECT_EQ(gate.pages.size(), 1U) << "a refused module opens nothing";
    EXPECT_FALSE(IntelligenceV3Access::opening());
}

TEST(IntelligenceV3Access, NothingOpensForAnotherAccountOrWithoutTheRight) {
    {
        OpenGate gate;
        // The right is read before the module check, so without it not even a check is begun.
        gate.permitted = false;  // an employee without "intelligence_map", or signed out
        gate.open();
        EXPECT_TRUE(gate.checks.empty()) << "no module check";
        EXPECT_FALSE(IntelligenceV3Access::opening());
    }
    // The change is applied after the check has begun and before it is answered, the gap in which
    // a session can change unnoticed.
    struct Case {
        const char* name;
        std::function<void(OpenGate&)> during;
    };
    const Case cases[] = {
        {"identity changed", [](OpenGate& g) { g.identity = QStringLiteral("8:3:provider"); }},
        {"signed out", [](OpenGate& g) { g.permitted = false; }},
        {"caller gone", [](OpenGate& g) { g.mounted = false; }},
    };
    for (const Case& c : cases) {
        OpenGate gate;
        gate.open();
        c.during(gate);
        // The answer is true in each row, so only the changed field can be the reason that no page
        // opens.
        gate.checks.at(0)->resolve(true);
        EXPECT_TRUE(gate.pages.empty()) << c.name;
        EXPECT_FALSE(IntelligenceV3Access::opening()) << c.name;
        EXPECT_TRUE(gate.error->isEmpty()) << c.name << ": quietly";
    }
    OpenGate gate;
    gate.open();
    // The failure passes from the check through canOpen and open() into the catch of gateRunOpen,
    // which stores its text.
    gate.checks.at(0)->fail(std::make_exception_ptr(std::runtime_error("gate broke")));
    EXPECT_EQ(*gate.error, QStringLiteral("gate broke")) << "the error reaches the caller";
    EXPECT_FALSE(IntelligenceV3Access::opening()) << "after the flag was cleared";
}

TEST(IntelligenceV3Access, TheBackControlShowsOnlyBelowElevenHundredPixels) {
    // The last argument is the width, with 1099 the last one that shows the control. Below the
    // limit the first argument must be true and one of the three after it is enough: each is tried
    // alone, and with none of them the control stays hidden.
    EXPECT_TRUE(IntelligenceV3Access::showBack(true, true, false, false, 1099));
    EXPECT_FALSE(IntelligenceV3Access::showBack(true, true, false, false, 1100));
    EXPECT_FALSE(IntelligenceV3Access::showBack(false, true, true, true, 700));
    EXPECT_TRUE(IntelligenceV3Access::showBack(true, false, true, false, 700)) << "an onBack is given";
    EXPECT_FALSE(IntelligenceV3Access::showBack(true, false, false, false, 700)) << "nothing to go back to";
    EXPECT_TRUE(IntelligenceV3Access::showBack(true, false, false, true, 700)) << "the route can pop";
}

TEST(IntelligenceV3PageAccess, TheReadRightEndsForGoodOnceLost) {
    bool permitted = true;
    QString identity = QStringLiteral("7:3:provider");
    std::optional<QString> status;
    // The three lambdas read the locals by reference, so each assignment below is seen at the next
    // call.
    IntelligenceV3PageAccess access({[&] { return permitted; }, [&] { return identity; }, [&] { return status; }});
    EXPECT_TRUE(access.start());
    EXPECT_TRUE(access.canRead()) << "no module control counts as enabled";
    // The key joins the right and the identity, so a change of either one changes it.
    EXPECT_EQ(access.accessKey(), QStringLiteral("true:7:3:provider"));
    EXPECT_FALSE(access.accessKeyChanged()) << "the observer does not run at start";
    status = QStringLiteral("enabled");
    EXPECT_TRUE(access.canRead());

    identity = QStringLiteral("8:3:provider");
    // canRead() compares with the identity taken at the start and refuses at once, before
    // recheck() has marked the page as revoked.
    EXPECT_FALSE(access.canRead()) << "another account";
    // Reporting a change also stores the new key, which is why the second call finds nothing.
    EXPECT_TRUE(access.accessKeyChanged());
    EXPECT_FALSE(access.accessKeyChanged()) << "once per change";
    // No controller is needed to revoke. The call returns true only when it finds the loss, so the
    // later one returns false.
    EXPECT_TRUE(access.recheck(nullptr));
    EXPECT_TRUE(access.revoked());
    identity = QStringLiteral("7:3:provider");
    EXPECT_FALSE(access.canRead()) << "signing in again with the same account does not bring it back";
    EXPECT_FALSE(access.recheck(nullptr));

    // The status is compared exactly: "Enabled" with a capital is refused like the others.
    for (const char* other : {"maintenance", "locked", "hidden", "Enabled"}) {
        status = QString::fromLatin1(other);
        // Each status needs a new page, since a revoked one would refuse whatever the status is.
        IntelligenceV3PageAccess page({[&] { return permitted; }, [&] { return identity; }, [&] { return status; }});
        EXPECT_FALSE(page.start()) << other;
        EXPECT_TRUE(page.revoked()) << other;
        EXPECT_FALSE(page.canRead()) << other;
    }
    // The status is cleared so that the missing right is the only cause of the refusal. A page
    // refused at the start holds no identity either.
    status.reset();
    permitted = false;
    IntelligenceV3PageAccess closed({[&] { return permitted; }, [&] { return identity; }, [&] { return status; }});
    EXPECT_FALSE(closed.start()) << "the page opened without the right starts closed";
    EXPECT_FALSE(closed.identity());
}
