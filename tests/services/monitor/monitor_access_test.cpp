// The monitor's way in: the tab range, the module gates in order, the calling view and the account
// checked after every wait, and the page pushed on its tab.
#include "services/monitor/monitor_access.h"

#include "networks/single_flight.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Scripts the hooks that MonitorAccess::open() calls and records what it did with them. The hooks
// read the members at the time of each call, so a change made halfway through an opening is seen
// by its next check.
struct Gates {
    std::map<QString, bool> answers;  // a key not listed allows
    QStringList asked;
    std::vector<int> pushed;
    bool permitted = true;
    bool mounted = true;
    QString identity = QStringLiteral("1:2:provider");
    // Runs while the named gate "shows its sheet".
    std::function<void(const QString&)> duringGate;

    // The lambdas hold a pointer to this object, so it has to outlive the opening they are passed
    // to.
    MonitorOpenHooks hooks() {
        MonitorOpenHooks hooks;
        hooks.permitted = [this] { return permitted; };
        hooks.identity = [this] { return identity; };
        hooks.isMounted = [this] { return mounted; };
        hooks.canOpen = [this](QString key) { return canOpen(std::move(key)); };
        hooks.pushPage = [this](int tab) { return push(tab); };
        return hooks;
    }
    // The key is recorded first, then duringGate runs, then the answer is given. A change made by
    // duringGate is therefore in force when the opening resumes after this gate, even if the gate
    // itself allows.
    QCoro::Task<bool> canOpen(QString key) {
        asked.append(key);
        if (duringGate) {
            duringGate(key);
        }
        const auto found = answers.find(key);
        co_return found == answers.end() || found->second;
    }
    QCoro::Task<void> push(int tab) {
        pushed.push_back(tab);
        co_return;
    }
    bool open(int tab) {
        // An empty value means that the opening has not ended. The hooks here never suspend, so
        // the value is there when run() returns; an opening left hanging would read as refused.
        auto result = std::make_shared<std::optional<bool>>();
        run(MonitorAccess::open(hooks(), tab), result);
        return result->value_or(false);
    }
    // The result is held through a shared pointer because the coroutine may finish after its
    // caller has gone on, as in the last test.
    static QCoro::Task<void> run(QCoro::Task<bool> task, std::shared_ptr<std::optional<bool>> out) {
        *out = co_await std::move(task);
    }
};

const QString kMap = QStringLiteral("workspace.intelligenceMap");
const QString kMonitor = QStringLiteral("workspace.zeltoMonitor");
const QString kInsights = QStringLiteral("workspace.propertyInsights");

TEST(MonitorAccess, OpensAfterTheGatesInOrderOnTheAskedTab) {
    Gates tab0;
    EXPECT_TRUE(tab0.open(0));
    EXPECT_EQ(tab0.asked, (QStringList{kMap, kMonitor}));
    EXPECT_EQ(tab0.pushed, std::vector<int>{0});

    Gates tab5;
    EXPECT_TRUE(tab5.open(5));
    // The order of asking is not the order of moduleKeys(5): property insights is asked first but
    // listed last.
    EXPECT_EQ(tab5.asked, (QStringList{kInsights, kMap, kMonitor}));
    EXPECT_EQ(tab5.pushed, std::vector<int>{5});
    EXPECT_EQ(MonitorAccess::moduleKeys(5), (QStringList{kMap, kMonitor, kInsights}));
    EXPECT_EQ(MonitorAccess::moduleKeys(3), (QStringList{kMap, kMonitor}));
}

TEST(MonitorAccess, RefusesWithoutAskingFurtherGates) {
    // The expected keys show where each opening stopped. A gate that refuses is still in the list,
    // while one that comes after the refusal is not.
    struct Case {
        const char* name;
        int tab;
        std::function<void(Gates&)> setUp;
        QStringList asked;
    } cases[] = {
        {"tab 6", 6, [](Gates&) {}, {}},
        {"tab -1", -1, [](Gates&) {}, {}},
        {"not permitted", 0, [](Gates& g) { g.permitted = false; }, {}},
        {"insights hidden", 5, [](Gates& g) { g.answers[kInsights] = false; }, {kInsights}},
        {"map locked", 0, [](Gates& g) { g.answers[kMap] = false; }, {kMap}},
        {"monitor in maintenance", 1, [](Gates& g) { g.answers[kMonitor] = false; }, {kMap, kMonitor}},
        {"view gone before the gates", 0, [](Gates& g) { g.mounted = false; }, {}},
        {"view gone during a gate", 0,
         [](Gates& g) { g.duringGate = [&g](const QString&) { g.mounted = false; }; }, {kMap}},
        {"account switch during a gate", 2,
         [](Gates& g) {
             // The map gate itself allows here. It is the changed identity, checked after the
             // wait, that keeps the monitor gate from being asked.
             g.duringGate = [&g](const QString& key) {
                 if (key == kMap) {
                     g.identity = QStringLiteral("9:2:provider");
                 }
             };
         },
         {kMap}},
        {"right lost during the last gate", 0,
         [](Gates& g) { g.duringGate = [&g](const QString& key) { g.permitted = key != kMonitor; }; },
         {kMap, kMonitor}},
    };
    for (const Case& c : cases) {
        // Each case gets new gates, as the setups change them and the records must start empty.
        Gates gates;
        c.setUp(gates);
        EXPECT_FALSE(gates.open(c.tab)) << c.name;
        EXPECT_EQ(gates.asked, c.asked) << c.name;
        EXPECT_TRUE(gates.pushed.empty()) << c.name;
    }
}

TEST(MonitorAccess, AnswersOnlyOnceThePageIsClosed) {
    auto closed = std::make_shared<SharedOutcome<void>>();
    MonitorOpenHooks hooks;
    hooks.permitted = [] { return true; };
    hooks.identity = [] { return QStringLiteral("u"); };
    hooks.isMounted = [] { return true; };
    hooks.canOpen = [](QString) -> QCoro::Task<bool> { co_return true; };
    // The page stays open until the test resolves the outcome, unlike the one in Gates, which
    // closes at once.
    hooks.pushPage = [closed](int) { return SharedOutcome<void>::wait(closed); };
    auto result = std::make_shared<std::optional<bool>>();
    Gates::run(MonitorAccess::open(hooks, 4), result);
    // All gates have allowed by now, yet there is no result, because the opening is still waiting
    // for the page.
    EXPECT_FALSE(result->has_value());
    closed->resolve(std::monostate{});
    // No event loop runs in between, so resolving the outcome has to carry the opening through to
    // its result.
    EXPECT_EQ(*result, true);
}

}  // namespace
