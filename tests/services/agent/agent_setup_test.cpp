// Naming the agent: the one-time offer (12 attempts a second apart, only for an unnamed, loaded,
// permitted account whose screen is in front), one set-up dialog at a time, and the dialog's state.
#include "agent_test_support.h"
#include "support/fakes/memory_preference_store.h"
#include "support/manual_clock.h"
#include "services/agent/agent_setup.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using agent_tests::ProfileAnswer;
using agent_tests::ScriptedAgentRepository;
using agent_tests::started;
using agent_tests::advanceClock;
using agent_tests::settle;
using agent_tests::startedVoid;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The set-up dialog, open until closeAll().
class SetupDialogs : public QObject {
    Q_OBJECT

public:
    // Rises when the task body starts, not when the dialog closes, so a test can count showings
    // while one is still open.
    int shown = 0;
    // Waiting coroutines resume through the event loop, so settling here lets them finish before
    // the caller checks results. With no dialog open the signal has no listener and nothing
    // happens, which lets TearDown call it after each test.
    void closeAll() {
        Q_EMIT closed();
        agent_tests::settle();
    }

Q_SIGNALS:
    void closed();
};

// Plays the part of the real dialog. A QCoro task runs at once up to its first suspension, so the
// count has gone up before the caller gets the task back; the task then ends only when closed()
// fires.
QCoro::Task<void> setupDialogUntilClosed(SetupDialogs* dialogs) {
    ++dialogs->shown;
    co_await qCoro(dialogs, &SetupDialogs::closed);
}

class AgentSetupTest : public ::testing::Test {
protected:
    // The set-up state is static and outlives a fixture, so each test starts by resetting it. The
    // callbacks read the fixture's flags when called, which lets a test flip one, such as resumed,
    // in the middle of a running offer.
    void SetUp() override {
        ZeltoAgentSetup::resetForTests();
        ZeltoAgentSetup::setDialogShower([this](ZeltoAgentIdentity&) { return setupDialogUntilClosed(&dialogs); });
        ZeltoAgentSetup::OfferEnvironment environment;
        environment.permitted = [this] { return permitted; };
        environment.moduleEnabled = [this] { return moduleOn; };
        environment.signedInUser = [this] { return signedIn; };
        environment.appResumed = [this] { return resumed; };
        ZeltoAgentSetup::setOfferEnvironment(environment);
    }
    // Order matters: closing first lets suspended coroutines finish while dialogs and identity
    // still exist. The reset comes before the fixture is destroyed because the registered
    // callbacks hold a pointer to it.
    void TearDown() override {
        dialogs.closeAll();
        ZeltoAgentSetup::resetForTests();
    }
    ZeltoAgentIdentity::Options identityOptions() {
        ZeltoAgentIdentity::Options made;
        made.repository = repository;
        // Comparing an empty optional with a number gives false, so with nobody signed in no
        // account counts as current.
        made.isCurrentAccount = [this](qint64 account) { return signedIn == account; };
        made.store = [this] { return &store; };
        return made;
    }
    ZeltoAgentSetup::OfferScreen screen() {
        return {[this] { return mounted; }, [this] { return onTop; }};
    }

    // Declared before the override that refers to it, and so destroyed after it.
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    fakes::MemoryPreferenceStore store;
    std::shared_ptr<ScriptedAgentRepository> repository = std::make_shared<ScriptedAgentRepository>();
    SetupDialogs dialogs;
    bool permitted = true;
    bool moduleOn = true;
    bool resumed = true;
    bool mounted = true;
    bool onTop = true;
    std::optional<qint64> signedIn = 7;
    // Has to stay below repository: its initialiser calls identityOptions(), which copies that
    // shared pointer, and members are built in the order they are declared.
    ZeltoAgentIdentity identity{identityOptions()};
};

TEST_F(AgentSetupTest, AnUnnamedAgentIsOfferedOnceWhenTheScreenIsInFront) {
    const auto offered = startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    // The scripted profile answers after 100 ms, so this step covers the load. A dialog at 200 ms
    // also shows that the offer does not first wait a whole second.
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(identity.offered());
    EXPECT_TRUE(ZeltoAgentSetup::dialogActive());
    const auto second = startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    // Longer than all 12 attempts, so the second offer must have ended by now even though the
    // first dialog is still open.
    advanceClock(clock, seconds(13));
    EXPECT_TRUE(second->value) << "offered already: gives up";
    EXPECT_EQ(dialogs.shown, 1);
    dialogs.closeAll();
    EXPECT_TRUE(offered->value);
    EXPECT_FALSE(ZeltoAgentSetup::dialogActive());
}

TEST_F(AgentSetupTest, ACoveredScreenLapsesAfterTwelveSecondsAndALaterScreenOffersAgain) {
    onTop = false;
    const auto covered = startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    // 11 s falls inside the 12 attempts; the 2 s added below bring the total to 13 s, past the
    // last one.
    advanceClock(clock, seconds(11));
    EXPECT_FALSE(covered->value) << "still trying";
    advanceClock(clock, seconds(2));
    EXPECT_TRUE(covered->value);
    EXPECT_EQ(dialogs.shown, 0);
    // A lapsed offer must not use up the single offer, or the later screen below could never show
    // the dialog.
    EXPECT_FALSE(identity.offered());

    resumed = false;
    onTop = true;
    const auto later = startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    // Three seconds use only part of the 12 attempts, so the offer is still alive when the
    // application comes back, and one more second reaches its next attempt.
    advanceClock(clock, seconds(3));
    EXPECT_EQ(dialogs.shown, 0) << "waits while the application is in the background";
    resumed = true;
    advanceClock(clock, seconds(1));
    EXPECT_EQ(dialogs.shown, 1);
}

// The first three parts each use another account (7, 8, 9), so the identity loads a new profile
// instead of reusing the last one. The lists hold one answer, which the repository repeats for
// further requests.
TEST_F(AgentSetupTest, NoOfferForANamedAgentAModuleSwitchedOffAFailedLoadOrAGoneScreen) {
    repository->profileAnswers = {ProfileAnswer{QStringLiteral("Nora")}};
    (void)startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    advanceClock(clock, seconds(13));
    EXPECT_EQ(dialogs.shown, 0) << "named";

    signedIn = 8;
    // No name and fails set: the repository throws after its delay. The account must not be taken
    // for an unnamed one just because no name arrived.
    repository->profileAnswers = {ProfileAnswer{std::nullopt, true}};
    (void)startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    advanceClock(clock, seconds(13));
    EXPECT_EQ(identity.status(), AgentProfileStatus::unavailable);
    EXPECT_EQ(dialogs.shown, 0) << "the profile could not be read";

    signedIn = 9;
    // A default answer is a successful load without a name, which would normally bring the offer,
    // so only the module switch can be holding it back.
    repository->profileAnswers = {ProfileAnswer{}};
    moduleOn = false;
    (void)startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    advanceClock(clock, seconds(13));
    EXPECT_EQ(dialogs.shown, 0) << "module off";

    moduleOn = true;
    // Covering the screen keeps the offer waiting, so that the screen can go away in the middle of
    // it.
    onTop = false;
    const auto gone = startedVoid(ZeltoAgentSetup::offer(screen(), identity));
    advanceClock(clock, seconds(2));
    // onTop turns true together with this, so only the missing screen can stop the dialog. Four
    // seconds in total is well before the lapse, so the offer ended because the screen went.
    mounted = false;
    onTop = true;
    advanceClock(clock, seconds(2));
    EXPECT_TRUE(gone->value);
    EXPECT_EQ(dialogs.shown, 0) << "the offering screen went";
}

TEST_F(AgentSetupTest, ShowingWhileADialogIsOpenDoesNothing) {
    (void)startedVoid(ZeltoAgentSetup::show(identity));
    // The first show is still waiting for closed(), since dropping its result does not end the
    // task. The second finishes without the clock moving.
    const auto second = startedVoid(ZeltoAgentSetup::show(identity));
    EXPECT_TRUE(second->value);
    EXPECT_EQ(dialogs.shown, 1);
}

TEST_F(AgentSetupTest, TheDialogPreviewsValidatesAndSavesThroughTheIdentity) {
    identity.syncAccount(7);
    advanceClock(clock, milliseconds(200));
    // False selects the English copy and true the Arabic one.
    ZeltoAgentSetupDialogState dialog(identity, AgentSetupCopy{false});
    EXPECT_EQ(dialog.title(), QStringLiteral("Name your Agent"));
    EXPECT_EQ(dialog.secondaryLabel(), QStringLiteral("Later"));
    // One character is below the minimum of two, so the preview falls back to the default name and
    // save() answers false.
    dialog.setName(QStringLiteral("N"));
    EXPECT_EQ(dialog.preview(), QStringLiteral("Zelto Agent"));
    const auto invalid = started(dialog.save());
    EXPECT_EQ(invalid->value, false);
    EXPECT_EQ(dialog.validationText(),
              QStringLiteral("Enter 2–40 characters with at least one letter and no special symbols."));
    EXPECT_TRUE(repository->savedNames.isEmpty()) << "the server is not asked";

    repository->saveFails = true;
    dialog.pickSuggestion(2);
    EXPECT_EQ(dialog.preview(), QStringLiteral("Sage"));
    const auto failing = started(dialog.save());
    // The repository waits 100 ms and the clock has not moved since save(), so these checks see
    // the dialog in the middle of saving.
    EXPECT_TRUE(dialog.saving());
    EXPECT_EQ(dialog.saveLabel(), QStringLiteral("Saving…"));
    EXPECT_FALSE(dialog.mayClose());
    // Has no effect, as the name check after the failure shows: it still finds Sage.
    dialog.setName(QStringLiteral("ignored while saving"));
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(failing->value, false);
    EXPECT_TRUE(dialog.saveFailed());
    EXPECT_EQ(dialog.name(), QStringLiteral("Sage")) << "the typed name stays";
    EXPECT_EQ(dialog.errorText(), QStringLiteral("Could not save the name. Check your connection and try again."));
    // Even a trailing space counts as an edit.
    dialog.setName(QStringLiteral("Sage "));
    EXPECT_FALSE(dialog.saveFailed()) << "an edit clears the error";

    repository->saveFails = false;
    const auto saved = started(dialog.save());
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(saved->value, true);
    // A new dialog starts from the name the identity now holds. The text saved was "Sage " and
    // comes back as "Sage", so the space was dropped on the way.
    ZeltoAgentSetupDialogState renaming(identity, AgentSetupCopy{true});
    EXPECT_EQ(renaming.title(), QStringLiteral("اسم وكيلك ودوره"));
    EXPECT_EQ(renaming.secondaryLabel(), QStringLiteral("إغلاق"));
    EXPECT_EQ(renaming.name(), QStringLiteral("Sage"));
}

TEST_F(AgentSetupTest, TheDialogClosesAfterTheFrameWhenAnotherAccountSignsIn) {
    identity.syncAccount(7);
    ZeltoAgentSetupDialogState dialog(identity, AgentSetupCopy{false});
    QSignalSpy closing(&dialog, &ZeltoAgentSetupDialogState::closeRequested);
    advanceClock(clock, milliseconds(200));
    EXPECT_EQ(closing.count(), 0) << "the same account's load does not close it";
    signedIn = 9;
    identity.syncAccount(9);
    EXPECT_EQ(closing.count(), 0);
    // No time passes, but advanceClock still runs the event loop, which delivers the deferred
    // close request. Directly after syncAccount the count was still 0.
    advanceClock(clock, milliseconds(0));
    EXPECT_EQ(closing.count(), 1);
}

TEST(AgentSetupCopyTable, HasSixCapabilityGroupsAndArabicSuggestions) {
    EXPECT_EQ(AgentSetupCopy{false}.capabilities().size(), 6);
    EXPECT_EQ(AgentSetupCopy{true}.capabilities().front().first, QStringLiteral("يومك والعملاء"));
    EXPECT_EQ(AgentSetupCopy{true}.suggestions().front(), QStringLiteral("نور"));
    // Texts are looked up by their English wording, so changing an English string means changing
    // its key here too.
    EXPECT_EQ(AgentSetupCopy{true}.text(QStringLiteral("Saving…")), QStringLiteral("جارٍ الحفظ…"));
}

}  // namespace

#include "agent_setup_test.moc"
