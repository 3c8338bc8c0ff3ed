// What an agent's "open_agent_module" action opens, and what it may not: booking ids, team rights,
// intelligence and insight access, the registry's entries and the safe draft the wizard receives.
#include "agent_test_support.h"
#include "services/agent/agent_module_workflow.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace {

using agent_tests::started;

// Checks the module workflow by replacing each thing it can ask or open with a recorder. open()
// parses a payload, runs the workflow in a fresh environment and returns its yes or no, while the
// callbacks append what they were asked to do to one list. That list shows both what opened and in
// which order the gates were asked. The coroutine helpers finish without suspending and take their
// values as arguments, so no lambda's captures have to survive a wait.
QCoro::Task<bool> answerNow(bool answer) {
    co_return answer;
}

QCoro::Task<void> doneNow() {
    co_return;
}

class AgentModuleWorkflowTest : public ::testing::Test {
protected:
    AgentModuleWorkflowEnvironment environment() {
        AgentModuleWorkflowEnvironment env;
        // Rights are granted unless listed, so a test names just the ones it takes away.
        env.canAccessTeamFeature = [this](QStringView feature) { return !deniedRights.contains(feature.toString()); };
        env.intelligencePermitted = [this] { return intelligence; };
        env.propertyInsightsAllowed = [this] { return insights; };
        env.moduleGate = [this](QPointer<QObject>, QString key) {
            // Recorded before the answer, so a refused gate leaves its entry too; the entry means
            // asked, not opened.
            opened.append(QStringLiteral("gate ") + key);
            return answerNow(gateOpen);
        };
        env.openMonitor = [this](QPointer<QObject>, int tab) {
            opened.append(QStringLiteral("monitor %1").arg(tab));
            return answerNow(true);
        };
        env.openDealCase = [this](QPointer<QObject>, qint64 id) {
            opened.append(QStringLiteral("deal case %1").arg(id));
            return doneNow();
        };
        env.openAddDeal = [this](QPointer<QObject>, boost::json::object draft) {
            opened.append(QStringLiteral("wizard"));
            // Kept so a test can compare what the wizard received after the workflow has ended.
            wizardDraft = std::move(draft);
            return doneNow();
        };
        // Gives three answers: empty for a module without a registry entry, true for one that is
        // coming soon, false for one that is available. An unknown name such as somewhere gets
        // false here, so its refusal doesn't come from this callback.
        env.registryComingSoon = [this](const QString& module) -> std::optional<bool> {
            if (module == QLatin1String("pemqaMarketplace")) {
                return std::nullopt;
            }
            return comingSoon.contains(module);
        };
        env.moduleAccess = [this](QPointer<QObject>, QString) { return answerNow(moduleAccess); };
        env.startModule = [this](QPointer<QObject>, QString module) { opened.append(QStringLiteral("start ") + module); };
        return env;
    }
    // The payload must be a JSON object, as as_object() throws on anything else. The result stays
    // empty if the workflow hasn't finished, so comparing it with true or false also checks that
    // it ended.
    std::optional<bool> open(const char* payload) {
        const auto answer = started(openAgentModuleWorkflow(&context, boost::json::parse(payload).as_object(), environment()));
        return answer->value;
    }

    QObject context;
    QStringList opened;
    QStringList deniedRights;
    QStringList comingSoon;
    bool intelligence = true;
    bool insights = true;
    bool gateOpen = true;
    bool moduleAccess = true;
    boost::json::object wizardDraft;
};

// Text isn't converted: "12" is refused and 12 opens. Zero, a negative id and a missing one are
// refused as well.
TEST_F(AgentModuleWorkflowTest, ADealCaseOpensOnlyForAPositiveIntegerBookingId) {
    const struct {
        const char* payload;
        bool opens;
    } cases[] = {
        {R"({"module": "deals", "booking_id": "12"})", false},
        {R"({"module": "deals", "booking_id": 12})", true},
        {R"({"module": "deals", "booking_id": 0})", false},
        {R"({"module": "deals", "booking_id": -1})", false},
        {R"({"module": "deals"})", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(open(c.payload), c.opens) << c.payload;
    }
}

TEST_F(AgentModuleWorkflowTest, RightsAndGatesRefuseBeforeAnythingOpens) {
    EXPECT_EQ(open(R"({"module": "deals", "booking_id": 12})"), true);
    // The gate is asked before the deal case opens, and the list compares that order.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("gate workspace.deals"), QStringLiteral("deal case 12")}));
    opened.clear();
    deniedRights = {QStringLiteral("deals")};
    EXPECT_EQ(open(R"({"module": "deals", "booking_id": 12})"), false) << "an employee without deals";
    EXPECT_EQ(open(R"({"module": "addDeal", "draft": {}})"), false);
    // Not even a gate entry was added, so the team right is checked before the gate. Losing deals
    // blocks addDeal as well.
    EXPECT_TRUE(opened.isEmpty());
    deniedRights.clear();
    // Stays closed for the rest of the test, yet zeltoMonitor still opens below, so this gate
    // doesn't hold back the monitor.
    gateOpen = false;
    EXPECT_EQ(open(R"({"module": "deals", "booking_id": 12})"), false);

    insights = false;
    EXPECT_EQ(open(R"({"module": "propertyInsights"})"), false) << "insights not allowed, though the monitor may open";
    EXPECT_EQ(open(R"({"module": "zeltoMonitor"})"), true);
    intelligence = false;
    EXPECT_EQ(open(R"({"module": "zeltoMonitor"})"), false);
    // Still the entry of the monitor opened before intelligence was lost; the refused call added
    // none after it.
    EXPECT_EQ(opened.last(), QStringLiteral("monitor 0"));

    comingSoon = {QStringLiteral("crm")};
    EXPECT_EQ(open(R"({"module": "crm"})"), false) << "coming soon";
    EXPECT_EQ(open(R"({"module": "pemqaMarketplace"})"), false) << "no registry entry";
    EXPECT_EQ(open(R"({"module": "somewhere"})"), false);
    // A payload without a module name is refused, not treated as an error.
    EXPECT_EQ(open(R"({"action": "open_agent_module"})"), false);
    moduleAccess = false;
    EXPECT_EQ(open(R"({"module": "zeltoMaps"})"), false);
}

TEST_F(AgentModuleWorkflowTest, RegistryModulesStartAndTheWizardGetsTheSafeDraftInItsOwnKeys) {
    EXPECT_EQ(open(R"({"module": "buyLeads"})"), true);
    EXPECT_EQ(opened.last(), QStringLiteral("start buyLeads"));
    insights = true;
    EXPECT_EQ(open(R"({"module": "propertyInsights"})"), true);
    // The same monitor as for zeltoMonitor, opened at tab 5 where that module gets tab 0.
    EXPECT_EQ(opened.last(), QStringLiteral("monitor 5"));

    EXPECT_EQ(open(R"({"module": "addDeal", "draft": {"buyer_full_name": "Omar", "date_of_offer": "2026-12-01",
                       "description": "Corner unit", "buyer_id_number": "784", "developer_tier": "A"}})"),
              true);
    EXPECT_EQ(opened.last(), QStringLiteral("wizard"));
    // Five keys go in and three come out: the buyer's name is kept, date_of_offer becomes
    // date_of_offer_text, description becomes notes, and the id number and developer tier are
    // dropped.
    EXPECT_EQ(wizardDraft, boost::json::parse(R"({"buyer_full_name": "Omar", "date_of_offer_text": "2026-12-01",
                                                  "notes": "Corner unit"})"));
    // A draft of the wrong type doesn't stop the wizard. The field still held the draft from the
    // call above, so finding it empty proves that an empty object was passed.
    EXPECT_EQ(open(R"({"module": "addDeal", "draft": "not a map"})"), true);
    EXPECT_TRUE(wizardDraft.empty()) << "the wizard then starts empty";
}

}  // namespace
