// The agent's name per account: a late answer for an account left behind is dropped, id 0 is no
// account, two loads share one request, the cache shows at once and survives a failed refresh, a null
// profile clears it, and a save normalises the name and fails cleanly.
#include "agent_test_support.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "services/agent/agent_identity.h"

#include <gtest/gtest.h>

namespace {

using agent_tests::ProfileAnswer;
using agent_tests::ScriptedAgentRepository;
using agent_tests::advanceClock;
using agent_tests::settle;
using agent_tests::startedVoid;
using std::chrono::milliseconds;

// Runs the identity against a scripted repository and a manual clock, so the order in which
// answers arrive is decided by the test. A test queues profile answers with their delays, syncs an
// account and advances the clock to let the answers land. It then compares three places that must
// agree: the identity's profile, the preference store and the requests the repository counted. The
// account lives in two places, signedIn for the isCurrentAccount callback and the argument of
// syncAccount(), and a test that switches accounts changes both.
class AgentIdentityTest : public ::testing::Test {
protected:
    ZeltoAgentIdentity::Options options() {
        ZeltoAgentIdentity::Options made;
        made.repository = repository;
        // An empty signedIn equals no number, so with nobody signed in this answers false for each
        // id.
        made.isCurrentAccount = [this](qint64 account) { return signedIn == account; };
        made.store = [this] { return &store; };
        return made;
    }
    // Builds the key from the class's own prefix, so account 7 gives the prefix followed by 7.
    static QString cacheKey(qint64 account) { return QString(ZeltoAgentIdentity::kCachePrefix) + QString::number(account); }

    ManualClock clock;
    // Declared after the clock it refers to and before the identity, so the override is in place
    // while the identity is built and is lifted before the clock is destroyed.
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<ScriptedAgentRepository> repository = std::make_shared<ScriptedAgentRepository>();
    std::optional<qint64> signedIn = 7;
    // Must stay the last member: options() copies the repository pointer, which would still be
    // empty if the identity were initialised first.
    ZeltoAgentIdentity identity{options()};
};

TEST_F(AgentIdentityTest, ALateAnswerForTheAccountLeftBehindIsDropped) {
    // Atlas is due at 500 ms. The switch to account 9 comes at 50 ms, so Nora is due at 150 ms and
    // arrives first; the advance by 1000 ms then brings the stale Atlas after it.
    repository->profileAnswers = {ProfileAnswer{QStringLiteral("Atlas"), false, milliseconds(500)},
                                  ProfileAnswer{QStringLiteral("Nora"), false, milliseconds(100)}};
    identity.syncAccount(7);
    EXPECT_EQ(identity.status(), AgentProfileStatus::loading);
    advanceClock(clock, milliseconds(50));
    // Set before syncAccount(9), so the callback already agrees with the new account when its load
    // starts.
    signedIn = 9;
    identity.syncAccount(9);
    advanceClock(clock, milliseconds(1000));
    EXPECT_EQ(identity.account(), 9);
    ASSERT_TRUE(identity.profile());
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Nora"));
    EXPECT_FALSE(store.contains(cacheKey(7))) << "7's late answer wrote nothing";
    EXPECT_EQ(store.getText(cacheKey(9)), QStringLiteral("Nora"));
    EXPECT_EQ(identity.displayNameFor(9), QStringLiteral("Nora"));
    EXPECT_FALSE(identity.displayNameFor(7)) << "never shown to another account";
}

TEST_F(AgentIdentityTest, NoAccountBelowOneAndOneRequestForTwoLoads) {
    identity.syncAccount(0);
    identity.syncAccount(-3);
    EXPECT_FALSE(identity.account());
    // Time passes before the count is read, so a request that was merely delayed would show up
    // too.
    advanceClock(clock, milliseconds(1000));
    EXPECT_EQ(repository->profileRequests, 0);
    EXPECT_EQ(identity.status(), AgentProfileStatus::idle);

    identity.syncAccount(7);
    // syncAccount() has already begun a load, so both calls join it and the count ends at one, not
    // three.
    const auto first = startedVoid(identity.load());
    const auto second = startedVoid(identity.load());
    advanceClock(clock, milliseconds(200));
    EXPECT_TRUE(first->value && second->value);
    EXPECT_EQ(repository->profileRequests, 1);
    EXPECT_EQ(identity.status(), AgentProfileStatus::ready);
    // The clock isn't advanced after this call, so it has to finish from the ready state without a
    // request.
    const auto third = startedVoid(identity.load());
    EXPECT_TRUE(third->value) << "ready: at once";
    EXPECT_EQ(repository->profileRequests, 1);
}

TEST_F(AgentIdentityTest, TheCachedNameShowsAtOnceStaysOnFailureAndANullProfileClearsIt) {
    ASSERT_TRUE(store.setText(cacheKey(7), QStringLiteral("Sage")));
    // The second field makes the request fail. With false and no name, as further down, the
    // request succeeds and reports that there is no profile.
    repository->profileAnswers = {ProfileAnswer{std::nullopt, true}};
    identity.syncAccount(7);
    // The clock hasn't moved yet, so this name can only have come from the store.
    ASSERT_TRUE(identity.profile());
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Sage"));
    EXPECT_EQ(identity.status(), AgentProfileStatus::loading);
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(identity.status(), AgentProfileStatus::unavailable);
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Sage"));

    // A second identity on the same store, where Sage has outlived the failed refresh. It starts
    // from that cached name, so the empty profile at the end shows that it was removed.
    ZeltoAgentIdentity fresh{options()};
    repository->profileAnswers = {ProfileAnswer{std::nullopt, false}};
    fresh.syncAccount(7);
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(fresh.status(), AgentProfileStatus::ready);
    EXPECT_FALSE(fresh.profile());
    EXPECT_FALSE(store.contains(cacheKey(7)));
}

TEST_F(AgentIdentityTest, SavingNormalisesTheNameAndAFailureChangesNothing) {
    // Lets the first load end, so that the saves below don't have to wait for it.
    identity.syncAccount(7);
    advanceClock(clock, milliseconds(200));
    const auto saved = startedVoid(identity.save(QStringLiteral("  Sage  ")));
    advanceClock(clock, milliseconds(200));
    EXPECT_TRUE(saved->value);
    // The trimmed name is what is sent, and the same form ends up in the profile and in the store.
    EXPECT_EQ(repository->savedNames, QStringList{QStringLiteral("Sage")});
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Sage"));
    EXPECT_EQ(store.getText(cacheKey(7)), QStringLiteral("Sage"));

    repository->saveFails = true;
    const auto refused = startedVoid(identity.save(QStringLiteral("Atlas")));
    advanceClock(clock, milliseconds(200));
    EXPECT_TRUE(refused->failed);
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Sage"));

    // A one-letter name is refused without the clock moving, so the failure doesn't depend on an
    // answer from the repository.
    const auto invalid = startedVoid(identity.save(QStringLiteral("A")));
    EXPECT_TRUE(invalid->failed);
    identity.syncAccount(std::nullopt);
    const auto signedOut = startedVoid(identity.save(QStringLiteral("Atlas")));
    EXPECT_TRUE(signedOut->failed);
}

TEST_F(AgentIdentityTest, ASaveWaitsForTheLoadAndFailsWhenTheAccountChangedMeanwhile) {
    repository->profileAnswers = {ProfileAnswer{QStringLiteral("Atlas"), false, milliseconds(500)}};
    identity.syncAccount(7);
    // Begins while the load still has 500 ms to run. The first advance, 600 ms, ends the load; the
    // second gives the save its own time to finish.
    const auto saving = startedVoid(identity.save(QStringLiteral("Nora")));
    advanceClock(clock, milliseconds(600));
    advanceClock(clock, milliseconds(200));
    EXPECT_TRUE(saving->value);
    EXPECT_EQ(identity.profile()->displayName, QStringLiteral("Nora")) << "the late load did not overwrite the name";

    repository->profileAnswers = {ProfileAnswer{std::nullopt, false, milliseconds(500)}};
    signedIn = 9;
    identity.syncAccount(9);
    const auto moved = startedVoid(identity.save(QStringLiteral("Atlas")));
    // The account changes while the save for 9 is still waiting for the load. The save must then
    // fail, not carry Atlas over to account 11.
    signedIn = 11;
    identity.syncAccount(11);
    advanceClock(clock, milliseconds(2000));
    EXPECT_TRUE(moved->failed);
    // The one entry is Nora from the first half, so the abandoned save sent nothing.
    EXPECT_TRUE(repository->savedNames.size() == 1);
}

}  // namespace
