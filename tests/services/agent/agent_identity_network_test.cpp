// The agent identity over the real AI client against a loopback back end: a named profile, and the bad
// answers that leave the agent unnamed (status unavailable): not an object, a 5xx, a time-out on the
// clock, a dead back end.
#include "networks/network_test_support.h"
#include "services/agent/agent_identity.h"
#include "services/ai/zelto_ai_config.h"
#include "support/fakes/memory_preference_store.h"

#include <QThread>

#include <atomic>

namespace {

using network_tests::NetworkFixture;

// Drives the identity through a real ZeltoChatRepository and HTTP, so parsing, status codes and
// time-outs are tested along with the state they lead to. A test scripts the profile route on the
// loopback server, builds an identity with identity() and syncs account 7, then reads the status,
// the name and the preference store. The identities of one test share the fixture's store and
// server. The back end must be running before an identity loads, except in the case that stops it
// on purpose.
class AgentIdentityNetworkTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The config is a process-wide singleton, so TearDown() replaces this getter with an empty
        // one to keep the token out of later tests.
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok-ai"); });
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    void TearDown() override {
        backend.stop();
        ZeltoAiConfig::instance().setTokenGetter({});
    }
    std::unique_ptr<ZeltoAgentIdentity> identity() {
        ZeltoAgentIdentity::Options options;
        // Uses the same constant by which the time-out test advances the clock, so the two stay in
        // step if the value changes.
        options.repository = std::make_shared<ZeltoChatRepository>(ZeltoChatRepository::kIdentityTimeout);
        options.isCurrentAccount = [](qint64 account) { return account == 7; };
        // The lambda captures the fixture, so an identity must not outlive it; the tests keep
        // theirs in local variables.
        options.store = [this] { return &store; };
        return std::make_unique<ZeltoAgentIdentity>(std::move(options));
    }
    // Loads account 7 and waits until the load has ended.
    void loadSeven(ZeltoAgentIdentity& agent) {
        agent.syncAccount(7);
        // A failed ASSERT here returns from this helper alone and the test body goes on, which is
        // why the callers check the status again.
        ASSERT_TRUE(network_tests::pumpUntil([&agent] {
            return agent.status() == AgentProfileStatus::ready || agent.status() == AgentProfileStatus::unavailable;
        }));
    }

    LoopbackServer backend;
    fakes::MemoryPreferenceStore store;
};

TEST_F(AgentIdentityNetworkTest, ReadsTheNamedProfile) {
    backend.respondJson("GET", "/api/v1/zelto-agent/profile", 200, R"({"ok":true,"profile":{"display_name":"Noor"}})");
    auto agent = identity();
    loadSeven(*agent);
    EXPECT_EQ(agent->status(), AgentProfileStatus::ready);
    EXPECT_EQ(agent->displayNameFor(7), QStringLiteral("Noor"));
    EXPECT_EQ(store.getText(QStringLiteral("zelto_agent_display_name_v1:7")), QStringLiteral("Noor"));
}

TEST_F(AgentIdentityNetworkTest, BadAnswersLeaveTheAgentUnnamed) {
    const struct {
        const char* what;
        int status;
        const char* body;
    } cases[] = {
        {"not an object", 200, R"([1,2])"},
        {"a 5xx", 503, R"({"ok":false})"},
        {"a profile without a valid name", 200, R"({"ok":true,"profile":{"display_name":"!"}})"},
    };
    for (const auto& c : cases) {
        backend.respondJson("GET", "/api/v1/zelto-agent/profile", c.status, c.body);
        // A new identity for each case, so the unavailable status of one case can't satisfy the
        // check of the next.
        auto agent = identity();
        loadSeven(*agent);
        EXPECT_EQ(agent->status(), AgentProfileStatus::unavailable) << c.what;
        EXPECT_FALSE(agent->displayNameFor(7)) << c.what;
    }
}

TEST_F(AgentIdentityNetworkTest, ATimeOutOnTheClockAndADeadBackEndLeaveItUnavailable) {
    std::atomic<bool> released{false};
    backend.on("GET", "/api/v1/zelto-agent/profile", [&released](const RecordedRequest&) {
        // Holds the answer back until the test releases it. The bound of 4000 sleeps of 2 ms,
        // about 8 seconds, ends the handler even if the test stops early at an assertion.
        for (int waited = 0; !released.load() && waited < 4000; ++waited) {
            QThread::msleep(2);
        }
        return ScriptedResponse::json(200, R"({"ok":true,"profile":null})");
    });
    auto slow = identity();
    slow->syncAccount(7);
    // The clock moves after the request has reached the server, so the time-out hits a request in
    // flight.
    ASSERT_TRUE(backend.waitForRequests(1));
    clock.advance(ZeltoChatRepository::kIdentityTimeout);
    ASSERT_TRUE(network_tests::pumpUntil([&slow] { return slow->status() == AgentProfileStatus::unavailable; }));
    // The handler reads this local by reference, so it is let go and given 20 ms to finish before
    // the server stops and the variable goes out of scope.
    released = true;
    QTest::qWait(20);

    backend.stop();
    auto dead = identity();
    loadSeven(*dead);
    EXPECT_EQ(dead->status(), AgentProfileStatus::unavailable);
    EXPECT_FALSE(dead->profile());
}

}  // namespace
