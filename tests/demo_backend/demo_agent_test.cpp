// zelto_demo_backend's personal agent read as the app reads it: a name per account, capabilities in
// several categories, answers that open every module (a deal draft past the app's limits among them),
// an approval that saves a CRM task, and an employee without the team rights "deals" and "ai".
#include "demo_backend_process.h"

#include "models/agent/agent_module_rules.h"
#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_chat/chat_json_values.h"
#include "models/ai_chat/chat_records.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "utils/json_read.h"

#include <QSet>

using demo_backend_tests::Answer;
using demo_backend_tests::DemoBackendProcess;
using demo_backend_tests::kAgentEmail;
using demo_backend_tests::kEmployeeEmail;

namespace {

// Starts a demo back end per test, signs in and checks the answers through the app's own readers,
// so both sides have to agree on the wire format. askAgent builds the request with agentBody,
// reads the reply with readSendReply and expands it with agentResponseBlocks, which also takes the
// question. The tests then follow what the blocks carry: module names, a deal draft, or an action
// id that goes into the approve or reject path. A status other than 200 is reported, but the
// reading goes on.
QList<ChatBlock> askAgent(DemoBackendProcess& backend, const QString& token, const QString& message) {
    ChatSendOptions options;
    options.useAgent = true;
    const Answer answer = backend.post(QStringLiteral("v1/zelto-agent/chat"),
                                       zelto_chat_wire::agentBody(message, options, std::nullopt, std::nullopt), token);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return agentResponseBlocks(zelto_chat_wire::readSendReply(answer.body, std::nullopt).blocks, message);
}

TEST(DemoBackendAgent, KeepsOneNamePerAccount) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const QString employee = backend.signIn(kEmployeeEmail);
    // The agent's own agent starts as "Atlas" (ZELTO_DEMO_AGENT_NAMES=none: unnamed).
    EXPECT_EQ(backend.call("GET", QStringLiteral("v1/zelto-agent/profile"), {}, agent).object().at("profile").at("display_name"), "Atlas");
    // The padding is trimmed before saving: the read below returns Noor.
    EXPECT_EQ(backend.post(QStringLiteral("v1/zelto-agent/profile"), {{"display_name", "  Noor  "}}, agent).status, 200);
    EXPECT_EQ(backend.post(QStringLiteral("v1/zelto-agent/profile"), {{"display_name", "N"}}, agent).status, 422);
    // Read after the refused one-letter name, so it also shows that a 422 leaves the saved name
    // alone.
    const boost::json::object named = backend.call("GET", QStringLiteral("v1/zelto-agent/profile"), {}, agent).object();
    EXPECT_EQ(named.at("profile").at("display_name"), "Noor");
    EXPECT_TRUE(backend.call("GET", QStringLiteral("v1/zelto-agent/profile"), {}, employee).object().at("profile").is_null())
        << "another account's agent has no name";
    // No token at all gives 401, whereas the employee above is signed in and merely has no
    // profile.
    EXPECT_EQ(backend.call("GET", QStringLiteral("v1/zelto-agent/profile")).status, 401);

    const QList<ZeltoAgentCapability> capabilities = chat_json::records<ZeltoAgentCapability>(
        backend.call("GET", QStringLiteral("v1/zelto-agent/capabilities?platform=windows"), {}, agent).object(),
        "capabilities");
    QSet<QString> categories;
    for (const ZeltoAgentCapability& capability : capabilities) {
        categories.insert(capability.category);
    }
    EXPECT_GE(categories.size(), 5);
}

TEST(DemoBackendAgent, AnswersOpenEveryModuleAndTheDealDraftGoesPastTheAppsLimits) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const QList<ChatBlock> modules = askAgent(backend, agent, QStringLiteral("Open my modules"));
    ASSERT_EQ(modules.size(), 2);
    // Collects the modules the buttons name, so the loop over the app's own entries can find any
    // that no button opens; a module added to the app fails here until the answer offers it.
    QSet<QString> named;
    for (const ActionButton& action : modules[1].actions) {
        EXPECT_EQ(action.action, QStringLiteral("open_agent_module"));
        if (const auto module = agent_modules::moduleName(action.payload)) {
            named.insert(*module);
        }
        // Only integer ids are tried; a button without a booking_id, or with one of another type,
        // is passed over.
        if (action.payload.contains("booking_id") && action.payload.at("booking_id").is_int64()) {
            EXPECT_TRUE(agent_modules::bookingId(action.payload)) << "a seeded deal case";
        }
    }
    for (const AgentModuleEntry& entry : agent_modules::entries()) {
        EXPECT_TRUE(named.contains(QString(entry.name))) << entry.name.data();
    }

    const QList<ChatBlock> deal = askAgent(backend, agent, QStringLiteral("Help me prepare a Close a Deal submission."));
    ASSERT_EQ(deal.size(), 2);
    ASSERT_EQ(deal[1].actions.size(), 1);
    // A reference into deal's payload, so deal has to stay in scope.
    const boost::json::object& draft = deal[1].actions[0].payload.at("draft").as_object();
    for (const QString& key : agent_modules::dealDraftKeys()) {
        EXPECT_TRUE(draft.contains(key.toStdString())) << key.toStdString();
    }
    EXPECT_TRUE(draft.contains("buyer_id_number")) << "one key the app must drop";
    EXPECT_EQ(draft.at("description").as_string().size(), 5000U);
    // The raw draft holds each key the app knows plus at least one foreign one; the filtered draft
    // must come down to 23 entries.
    EXPECT_EQ(agentSafeDealDraft(draft).size(), 23U);
}

TEST(DemoBackendAgent, AnApprovalSavesTheProposedTaskInTheCrm) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Asks the back end again on each call, since the count has to reflect what the approval
    // changed there.
    const auto taskCount = [&] {
        return json_read::asArray(backend.call("GET", QStringLiteral("crm/tasks"), {}, agent).object().at("data"), "tasks").size();
    };
    const std::size_t before = taskCount();
    const QList<ChatBlock> proposal = askAgent(backend, agent, QStringLiteral("Create a follow-up task for Ahmed"));
    ASSERT_EQ(proposal.size(), 2);
    // The approve id is taken from the first button, the reject id below from the second; textForm
    // turns the JSON id into text for the path.
    const QString actionId = json_read::textForm(proposal[1].actions[0].payload.at("actionId"));
    const Answer approved = backend.call("POST", QStringLiteral("v1/zelto-agent/actions/%1/approve").arg(actionId), "{}", agent);
    ASSERT_EQ(approved.status, 200);
    EXPECT_TRUE(chat_blocks::blocksOf(approved.object()).front().text->startsWith(QStringLiteral("Done:")));
    EXPECT_EQ(taskCount(), before + 1);

    // A fresh proposal is needed because the first one has been decided.
    const QList<ChatBlock> second = askAgent(backend, agent, QStringLiteral("Create a follow-up task for Ahmed"));
    const QString secondId = json_read::textForm(second[1].actions[1].payload.at("actionId"));
    EXPECT_EQ(backend.call("POST", QStringLiteral("v1/zelto-agent/actions/%1/reject").arg(secondId), "{}", agent).status, 200);
    EXPECT_EQ(taskCount(), before + 1) << "a rejection changes nothing";
}

TEST(DemoBackendAgent, AnEmployeeWithoutDealsAndAiSignsIn) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Posts the login directly because signIn returns a bare string, while these checks need the
    // user record in the reply.
    const boost::json::object login =
        backend.post(QStringLiteral("login"), {{"email", "sara@alwaha.example"}, {"password", "Zelto@2025"}}).object();
    const boost::json::object& user = login.at("data").as_object();
    EXPECT_EQ(user.at("user_type"), "handyman");
    // The rights are compared as JSON booleans, so a missing key throws and a 0 or 1 does not
    // match.
    EXPECT_EQ(user.at("team_permissions").at("deals"), false);
    EXPECT_EQ(user.at("team_permissions").at("ai"), false);
    EXPECT_EQ(user.at("team_permissions").at("crm"), true);
}

}  // namespace
