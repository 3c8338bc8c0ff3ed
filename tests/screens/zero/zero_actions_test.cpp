// The opportunity's actions: what each key opens, the team permissions asked first, and the checks run
// again after every wait.
#include "screens/zero/zero_actions.h"

#include "services/zero/zero_controller.h"
#include "services/zero/zero_test_support.h"
#include "support/manual_clock.h"
#include "zero_screen_fakes.h"

#include <gtest/gtest.h>

namespace zero_actions_tests {
namespace {

using zero_screen_tests::FakeApp;
using zero_screen_tests::opportunity;

// The time the whole fixture runs at. record() defaults to an expiry in 2099, far after it; a test
// that needs an expired opportunity passes an earlier time, such as 11:59:59 on the same day.
constexpr char kNow[] = "2025-03-01T12:00:00Z";

// Both arguments are pasted into the JSON text unescaped. The subject must therefore be a complete
// JSON value of its own, while expires goes between quotes that are already there.
QByteArray record(const char* subject, const char* expires = "2099-01-01T00:00:00Z") {
    return QByteArray(R"({"id":"z-7","title":{"en":"Launch"},"reason":{"en":"New phase."},"expires_at":")") + expires +
           R"(","subject":)" + subject + "}";
}

// Member order matters: the override refers to the clock, so the clock is declared first and
// destroyed after it.
class ZeroActionsTest : public ::testing::Test {
protected:
    ManualClock clock{QDateTime::fromString(QString::fromLatin1(kNow), Qt::ISODate)};
    ScopedClockOverride clockOverride{clock};
    FakeApp app;
    QWidget view;

    // Starts the action as a key press would and returns once one round of event handling is over.
    // The QCoro task begins running at the call and is not cancelled when its handle is dropped,
    // so the result is read from what the fake app recorded.
    void run(const QString& key, const QByteArray& json) {
        QCoro::Task<void> running =
            ZeroActions::open(QPointer<QWidget>(&view), key, opportunity(json.constData()), app.hooks());
        (void)running;
        // Continuations queued by the action's waits run here. Without this call the expectations
        // would look at an action still halfway through.
        QCoreApplication::processEvents();
    }
};

TEST_F(ZeroActionsTest, EachKeyOpensItsDestination) {
    struct Case {
        const char* key;
        const char* subject;
        QStringList maps;
        QList<ServiceKey> started;
        QStringList routes;
    };
    // A building leads to its project, so id 9 with project_id "p-3" must open "p-3" and not "9".
    // Without a project_id there is nothing to open and the row expects three empty lists, as does
    // "share".
    const QList<Case> cases{
        {"project", R"({"type":"project","id":42})", {QStringLiteral("42")}, {}, {QStringLiteral("/maps")}},
        {"qova", R"({"type":"project","id":42})", {QStringLiteral("42")}, {}, {QStringLiteral("/maps")}},
        {"project", R"({"type":"building","id":9,"project_id":"p-3"})", {QStringLiteral("p-3")}, {}, {QStringLiteral("/maps")}},
        {"project", R"({"type":"building","id":9})", {}, {}, {}},
        {"crm", R"({"type":"area","id":"a-1"})", {}, {ServiceKey::crm}, {}},
        {"crm_deals", R"({"type":"area","id":"a-1"})", {}, {ServiceKey::crm}, {}},
        {"media", R"({"type":"area","id":"a-1"})", {}, {ServiceKey::zeltoMedia}, {}},
        {"report", R"({"type":"area","id":"a-1"})", {}, {}, {QStringLiteral("/zelto-zero/brief")}},
        {"intelligence", R"({"type":"area","id":"a-1"})", {}, {}, {QStringLiteral("/zelto-zero/intelligence")}},
        {"share", R"({"type":"area","id":"a-1"})", {}, {}, {}},
    };
    for (const Case& item : cases) {
        // A fresh fake for each row, since the recorded lists would otherwise carry over from the
        // row before. Assigning in place keeps the object's address.
        app = FakeApp{};
        run(QString::fromLatin1(item.key), record(item.subject));
        SCOPED_TRACE(std::string(item.key) + " " + item.subject);
        EXPECT_EQ(app.mapsOpened, item.maps);
        EXPECT_EQ(app.started, item.started);
        QStringList routes;
        for (const auto& pushed : app.pushed) {
            routes.append(pushed.route);
        }
        EXPECT_EQ(routes, item.routes);
        // Rows that open nothing must also stay silent: a missing project or an unhandled key
        // gives no message.
        EXPECT_TRUE(app.toasts.isEmpty());
    }
}

TEST_F(ZeroActionsTest, TheAgentGetsTheOpportunityPromptAndTheStillCurrentTest) {
    run(QStringLiteral("agent"), record(R"({"type":"area","id":"a-1"})"));
    ASSERT_EQ(app.agent.size(), 1);
    EXPECT_TRUE(app.agent[0].prompt.startsWith(
        QStringLiteral("Explain this opportunity, its priority and the next practical action. Respond in English.")));
    EXPECT_TRUE(app.agent[0].stillAllowedAtOpen);
    // The account changes after the agent has opened. The test handed over must look at the
    // identity at the moment it is asked, not repeat the answer it gave at opening.
    app.identity = QStringLiteral("9:9:provider:null:{}");
    EXPECT_FALSE(app.lastStillAllowed());
}

TEST_F(ZeroActionsTest, NothingOpensWithoutAccessWhenExpiredOrWithoutTheIntelligenceRight) {
    const QByteArray area = record(R"({"type":"project","id":42})");
    // Each key runs twice on one fake: first without access on a live record, then with access on
    // a record that expired one second before the clock. The lists are checked once after both
    // runs, so either run leaving a trace fails the row.
    for (const char* key : {"project", "crm", "media", "agent", "report", "intelligence"}) {
        SCOPED_TRACE(key);
        app = FakeApp{};
        app.allowed = false;
        run(QString::fromLatin1(key), area);
        app.allowed = true;
        run(QString::fromLatin1(key), record(R"({"type":"project","id":42})", "2025-03-01T11:59:59Z"));
        EXPECT_TRUE(app.gatesAsked.isEmpty() && app.servicesAsked.isEmpty() && app.started.isEmpty());
        EXPECT_TRUE(app.pushed.isEmpty() && app.agent.isEmpty() && app.toasts.isEmpty());
    }
    app = FakeApp{};
    // Access and expiry are both fine here, so the missing right alone has to stop the action, and
    // before the gate is asked.
    app.intelligence = false;
    run(QStringLiteral("intelligence"), area);
    EXPECT_TRUE(app.gatesAsked.isEmpty());
    EXPECT_TRUE(app.pushed.isEmpty());
}

TEST_F(ZeroActionsTest, AMissingTeamPermissionShowsItsMessageAndStops) {
    // "media" asks for the "tools" permission, so denying that one is enough to stop it.
    app.deniedTeamFeatures = {QStringLiteral("tools")};
    run(QStringLiteral("media"), record(R"({"type":"area","id":"a-1"})"));
    EXPECT_EQ(app.toasts, QStringList{QStringLiteral("Your team permissions do not include this action.")});
    EXPECT_TRUE(app.started.isEmpty());
    // The agent, the brief and the intelligence view ask no team permission.
    run(QStringLiteral("agent"), record(R"({"type":"area","id":"a-1"})"));
    EXPECT_EQ(app.agent.size(), 1);
    // The new fake drops the first toast, so the list compared below holds the Arabic message
    // alone.
    app = FakeApp{};
    app.language = QStringLiteral("ar");
    app.deniedTeamFeatures = {QStringLiteral("maps")};
    run(QStringLiteral("qova"), record(R"({"type":"project","id":42})"));
    EXPECT_EQ(app.toasts, QStringList{QStringLiteral("صلاحيات فريقك لا تشمل هذا الإجراء.")});
    // The permission is tested before the service is asked for, so a refused user never reaches
    // that wait.
    EXPECT_TRUE(app.servicesAsked.isEmpty());
}

// Each row changes something while the question is still pending. The checks made before the wait
// have passed by then, so nothing but a second look afterwards can keep the destination closed.
TEST_F(ZeroActionsTest, AfterTheGateWaitTheAccountAccessAndRightsAreCheckedAgain) {
    struct Case {
        const char* name;
        const char* key;
        std::function<void(FakeApp&)> duringWait;
    };
    const QList<Case> cases{
        {"another account", "project", [](FakeApp& app) { app.identity = QStringLiteral("5:5:provider:null:{}"); }},
        {"access lost", "project", [](FakeApp& app) { app.allowed = false; }},
        {"maps permission withdrawn", "project", [](FakeApp& app) { app.deniedTeamFeatures = {QStringLiteral("maps")}; }},
        {"gate refuses", "project", [](FakeApp& app) { app.gateAnswer = false; }},
        {"another account", "intelligence", [](FakeApp& app) { app.identity = QStringLiteral("5:5:provider:null:{}"); }},
        {"access lost", "intelligence", [](FakeApp& app) { app.allowed = false; }},
        {"gate refuses", "intelligence", [](FakeApp& app) { app.gateAnswer = false; }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.key) + ": " + item.name);
        app = FakeApp{};
        FakeApp* fake = &app;
        // The function is stored inside the fake it changes and outlives the local list of cases,
        // so it holds its own copy of the row's change and a pointer to the fixture's app.
        app.duringWait = [fake, change = item.duringWait] { change(*fake); };
        run(QString::fromLatin1(item.key), record(R"({"type":"project","id":42})"));
        // Adding the two lists lets one expectation serve keys that ask different questions.
        // Exactly one proves that the run reached the wait; had it stopped earlier, the empty
        // lists below would prove nothing about the second check.
        EXPECT_EQ(app.gatesAsked.size() + app.servicesAsked.size(), 1);
        EXPECT_TRUE(app.pushed.isEmpty());
        EXPECT_TRUE(app.mapsOpened.isEmpty());
    }
}

TEST_F(ZeroActionsTest, TheWorkspaceGateRunsActionsOnlyForAnAuthorizedFreshFeedAndALiveOpportunity) {
    zero_tests::ScopedToken token;
    zero_tests::ScriptedServer server;
    ZeroRepository repository{server.sender(), [] { return std::optional<QString>(); }};
    // The lambdas read the fake at each call, so the controller sees later changes to access and
    // identity. It also points at the repository, which must be declared before it.
    ZeroController controller{[this] { return app.allowed; }, [this] { return app.identity; }, &repository};
    ZeroScreenHooks hooks = app.hooks();
    // Captures hooks by reference, so the controller set further down is seen by the later calls.
    const auto through = [&](const QByteArray& json) {
        QCoro::Task<void> running = zero_actions::gate(QPointer<QWidget>(&view), QStringLiteral("report"),
                                                       opportunity(json.constData()), hooks);
        (void)running;
        QCoreApplication::processEvents();
    };
    through(record(R"({"type":"area","id":"a-1"})"));  // no controller
    EXPECT_TRUE(app.pushed.isEmpty());
    hooks.controller = &controller;
    through(record(R"({"type":"area","id":"a-1"})", "2025-03-01T11:00:00Z"));  // expired
    EXPECT_TRUE(app.pushed.isEmpty());
    // The controller has not loaded anything yet, and that does not count as a stale feed: the
    // action goes through.
    through(record(R"({"type":"area","id":"a-1"})"));
    EXPECT_EQ(app.pushed.size(), 1);
    // The hooks still point at the disposed controller. The count staying at 1, not 2, shows that
    // the same live opportunity is now refused.
    controller.dispose();
    through(record(R"({"type":"area","id":"a-1"})"));
    EXPECT_EQ(app.pushed.size(), 1);
}

// A project's numeric id comes back as text, 42 as "42". For another subject type its own id is
// passed over in favour of project_id, here 7. A null project_id, or a subject that is plain text,
// gives an empty string.
TEST(ZeroActionRules, ProjectIdsAndTeamPermissions) {
    EXPECT_EQ(zero_actions::projectId(opportunity(R"({"subject":{"type":"project","id":42}})")), QStringLiteral("42"));
    EXPECT_EQ(zero_actions::projectId(opportunity(R"({"subject":{"type":"area","id":42,"project_id":7}})")),
              QStringLiteral("7"));
    EXPECT_EQ(zero_actions::projectId(opportunity(R"({"subject":{"type":"area","id":42,"project_id":null}})")), QString());
    EXPECT_EQ(zero_actions::projectId(opportunity(R"({"subject":"Marina"})")), QString());
    EXPECT_EQ(zero_actions::teamPermission(QStringLiteral("qova")), QStringLiteral("maps"));
    EXPECT_EQ(zero_actions::teamPermission(QStringLiteral("crm_deals")), QStringLiteral("crm"));
    EXPECT_EQ(zero_actions::teamPermission(QStringLiteral("media")), QStringLiteral("tools"));
    // No value means that no team permission is asked for this key, which is different from a
    // permission that is denied.
    EXPECT_EQ(zero_actions::teamPermission(QStringLiteral("agent")), std::nullopt);
    EXPECT_EQ(zero_actions::teamPermission(QStringLiteral("intelligence")), std::nullopt);
}

}  // namespace
}  // namespace zero_actions_tests
