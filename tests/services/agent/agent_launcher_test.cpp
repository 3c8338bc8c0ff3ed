// The agent launcher: who may use the agent, one assistant dialog at a time (shared with the AI chat),
// the insight drafts (same revision continues, a ninth pushes out the oldest), an account switch, and
// a white-space prompt.
#include "agent_test_support.h"
#include "support/manual_clock.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "services/agent/agent_launcher.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using agent_tests::advanceClock;
using agent_tests::settle;
using agent_tests::startedVoid;

// A dialog that stays open until close() is called.
class HeldDialog : public QObject {
    Q_OBJECT

public:
    int shown = 0;
    // The arguments of the latest opening. They are kept after closing, so a test can still look
    // at the draft the dialog was given.
    ZeltoAgentLauncher::Dialog last;
    // Emitting the signal resumes the waiting coroutine; settle() then lets the launcher finish
    // its own steps, so callers can check the flags straight away.
    void close() {
        Q_EMIT closed();
        agent_tests::settle();
    }

Q_SIGNALS:
    void closed();
};

// A QCoro task runs at once up to its first wait, so it is already listening when the dialog
// shower returns. The dialog is passed as a bare pointer and must outlive the wait.
QCoro::Task<void> heldUntilClosed(HeldDialog* dialog) {
    co_await qCoro(dialog, &HeldDialog::closed);
}

QCoro::Task<void> countAiDialog(int* shown) {
    ++*shown;
    co_return;
}

// Replaces the launcher's outside dependencies with fields of the fixture. The defaults let an
// opening through, so a refusal test has to change just the one condition it is about.
class AgentLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both launchers keep static state and share the rule of one open assistant, so both are
        // reset before and after each test.
        ZeltoAgentLauncher::resetForTests();
        ZeltoAiLauncher::resetForTests();
        ZeltoAgentLauncher::setPermission([this] { return permitted; });
        ZeltoAgentLauncher::setAccountSource([this] { return account; });
        ZeltoAgentLauncher::setIntelligenceAccess([this] { return intelligence; });
        ZeltoAgentLauncher::setIdentitySync([this](std::optional<qint64> synced) { identityAccount = synced; });
        ZeltoAgentLauncher::setGate([](QPointer<QObject>) -> QCoro::Task<bool> { co_return true; });
        // A plain lambda that returns the task of a free coroutine: the coroutine holds the
        // pointer in its own frame and doesn't depend on the lambda's captures after it suspends.
        ZeltoAgentLauncher::setDialogShower([this](QPointer<QObject>, ZeltoAgentLauncher::Dialog dialog) {
            ++held.shown;
            held.last = dialog;
            return heldUntilClosed(&held);
        });
    }
    void TearDown() override {
        // Closed first, so an opening still waiting can end while the dialog and the callbacks
        // exist. With nothing open the signal has no listener.
        held.close();
        ZeltoAgentLauncher::resetForTests();
        ZeltoAiLauncher::resetForTests();
    }
    ZeltoAgentLauncher::OpenOptions insight(int number, const char* revision = "r1") {
        ZeltoAgentLauncher::OpenOptions options;
        options.insightId = QStringLiteral("insight-%1").arg(number);
        options.insightRevision = QString::fromLatin1(revision);
        options.insightLabel = QStringLiteral("Marina %1").arg(number);
        return options;
    }
    // Opens and closes the dialog once.
    void openAndClose(ZeltoAgentLauncher::OpenOptions options) {
        const auto opened = startedVoid(ZeltoAgentLauncher::open(&context, std::move(options)));
        // open() finishes when its dialog closes, so the result is checked after this line.
        held.close();
        ASSERT_TRUE(opened->value);
    }

    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    QObject context;
    HeldDialog held;
    bool permitted = true;
    bool intelligence = true;
    std::optional<qint64> account = 7;
    // What the identity sync received last; empty also stands for a sync without an account.
    std::optional<qint64> identityAccount;
};

TEST(AgentLauncherRule, PermitsAgentsAndEmployeesWithTheTeamRightAi) {
    const auto facts = [](bool signedIn, const char* type, bool ai) {
        AgentAccessFacts made;
        made.signedIn = signedIn;
        made.userType = QString::fromLatin1(type);
        // Grants each feature except ai, which follows the flag, so the ai right alone decides the
        // employee cases.
        made.canAccessTeamFeature = [ai](QStringView feature) { return feature != u"ai" || ai; };
        return made;
    };
    // A provider passes without the ai right and a handyman needs it. A super_admin is refused
    // even with it, and so is a provider who isn't signed in.
    EXPECT_TRUE(ZeltoAgentLauncher::permitted(facts(true, "provider", false)));
    EXPECT_TRUE(ZeltoAgentLauncher::permitted(facts(true, "handyman", true)));
    EXPECT_FALSE(ZeltoAgentLauncher::permitted(facts(true, "handyman", false)));
    EXPECT_FALSE(ZeltoAgentLauncher::permitted(facts(true, "super_admin", true)));
    EXPECT_FALSE(ZeltoAgentLauncher::permitted(facts(false, "provider", true)));
}

TEST_F(AgentLauncherTest, OneAssistantDialogAtATime) {
    QSignalSpy showing(&ZeltoAgentLauncher::events(), &ZeltoAgentLauncherEvents::showingChanged);
    const auto first = startedVoid(ZeltoAgentLauncher::open(&context));
    // The first opening is still suspended in the held dialog, so this one must return by itself
    // and leave the shown count at 1.
    const auto second = startedVoid(ZeltoAgentLauncher::open(&context));
    EXPECT_TRUE(second->value) << "the second tap is ignored at once";
    EXPECT_EQ(held.shown, 1);
    EXPECT_TRUE(ZeltoAgentLauncher::showing());
    EXPECT_EQ(identityAccount, 7) << "the identity follows the opening's account";

    int aiShown = 0;
    // The AI launcher gets hooks that all agree, so the open agent dialog is what keeps it shut.
    ZeltoAiLauncher::setPermission([] { return true; });
    ZeltoAiLauncher::setAccountSource([] { return std::optional<qint64>(7); });
    ZeltoAiLauncher::setGate([](QPointer<QWidget>) -> QCoro::Task<bool> { co_return true; });
    ZeltoAiLauncher::setDialogShower([&aiShown](QPointer<QWidget>, ZeltoAiDraft*) { return countAiDialog(&aiShown); });
    QWidget aiContext;
    const auto ai = startedVoid(ZeltoAiLauncher::open(&aiContext));
    EXPECT_TRUE(ai->value);
    EXPECT_EQ(aiShown, 0) << "the AI chat stays shut while the agent is open";

    held.close();
    EXPECT_TRUE(first->value);
    EXPECT_FALSE(ZeltoAgentLauncher::showing());
    EXPECT_FALSE(ZeltoAgentLauncher::assistantDialogOpen());
    // One signal for opening and one for closing; neither the ignored second tap nor the refused
    // AI chat added another.
    EXPECT_EQ(showing.count(), 2);
    // The same call as before now succeeds, which shows that the shared lock was released.
    const auto again = startedVoid(ZeltoAiLauncher::open(&aiContext));
    settle();
    EXPECT_TRUE(again->value);
    EXPECT_EQ(aiShown, 1);
}

TEST_F(AgentLauncherTest, RefusalsReleaseTheFlagsSilently) {
    // Three refusals in turn: no permission, a context that no longer allows it, and an insight
    // without intelligence access. A flag left set by one of them would block later openings,
    // hence the checks at the end.
    permitted = false;
    (void)startedVoid(ZeltoAgentLauncher::open(&context));
    permitted = true;
    ZeltoAgentLauncher::OpenOptions withdrawn;
    withdrawn.contextStillAllowed = [] { return false; };
    (void)startedVoid(ZeltoAgentLauncher::open(&context, withdrawn));
    intelligence = false;
    (void)startedVoid(ZeltoAgentLauncher::open(&context, insight(1)));
    EXPECT_EQ(held.shown, 0);
    EXPECT_FALSE(ZeltoAgentLauncher::opening());
    EXPECT_FALSE(ZeltoAgentLauncher::assistantDialogOpen());
}

TEST_F(AgentLauncherTest, InsightDraftsContinueByRevisionAndTheNinthPushesOutTheOldest) {
    openAndClose(insight(1));
    // Holding a reference keeps the draft alive after the launcher drops it, so the test can see
    // that its text was emptied too.
    const std::shared_ptr<ZeltoAgentDraft> firstDraft = held.last.draft;
    EXPECT_TRUE(held.last.insightLaunch);
    firstDraft->prompt = QStringLiteral("Is the service charge high?");
    openAndClose(insight(1));
    // Compares the pointers, so an equal copy wouldn't pass.
    EXPECT_EQ(held.last.draft, firstDraft) << "the same revision continues";
    openAndClose(insight(1, "r2"));
    EXPECT_NE(held.last.draft, firstDraft) << "a new revision starts afresh";
    EXPECT_TRUE(held.last.draft->prompt.isEmpty());

    // Revisions r1 and r2 of insight 1 make two keys and insights 2 to 7 fill up to eight, so
    // insight 8 is the ninth and pushes one out.
    for (int number = 2; number <= 8; ++number) {
        openAndClose(insight(number));
    }
    // Nine keys were opened: insight-1:r1 (the least recently opened) went, emptied.
    EXPECT_EQ(ZeltoAgentLauncher::insightDraftKeys().size(), 8);
    EXPECT_FALSE(ZeltoAgentLauncher::insightDraft(QStringLiteral("insight-1:r1")));
    EXPECT_TRUE(firstDraft->prompt.isEmpty());
    // The keys run from the least to the most recently opened, so r2 is now next in line to go.
    EXPECT_EQ(ZeltoAgentLauncher::insightDraftKeys().front(), QStringLiteral("insight-1:r2"));

    ZeltoAgentLauncher::OpenOptions noRevision;
    // Without a revision the key still ends in its colon.
    noRevision.insightId = QStringLiteral("insight-9");
    openAndClose(noRevision);
    EXPECT_EQ(ZeltoAgentLauncher::insightDraftKeys().back(), QStringLiteral("insight-9:"));
}

TEST_F(AgentLauncherTest, AnAccountSwitchEmptiesTheDraftsStillHeldAndGivesNewOnes) {
    ZeltoAgentLauncher::OpenOptions prompted;
    prompted.prompt = QStringLiteral("  Summarise my day  ");
    openAndClose(prompted);
    const std::shared_ptr<ZeltoAgentDraft> held7 = held.last.draft;
    EXPECT_EQ(held7->takeLaunchPrompt(), QStringLiteral("Summarise my day"));
    EXPECT_FALSE(held7->takeLaunchPrompt()) << "taken once";
    held7->prompt = QStringLiteral("unsent text of account 7");
    // Adds an insight draft, so the account switch has both kinds of draft to clear.
    openAndClose(insight(3));

    account = 9;
    // Changing the field alone tells the launcher nothing; it reads the account source during this
    // call.
    ZeltoAgentLauncher::syncAccount();
    EXPECT_TRUE(held7->prompt.isEmpty()) << "a panel still holding it shows nothing of account 7";
    EXPECT_NE(ZeltoAgentLauncher::draft(), held7);
    EXPECT_TRUE(ZeltoAgentLauncher::insightDraftKeys().isEmpty());
    EXPECT_EQ(identityAccount, 9);

    // The account is still 9, so the empty id passed to the identity sync comes from the lost
    // permission.
    permitted = false;
    ZeltoAgentLauncher::syncAccount();
    EXPECT_FALSE(identityAccount) << "no identity without the right";
}

TEST_F(AgentLauncherTest, AWhiteSpacePromptQueuesNothingAndLostIntelligenceDropsInsightDrafts) {
    ZeltoAgentLauncher::OpenOptions blank;
    // Nothing is left after trimming, so the dialog opens but no launch prompt is queued.
    blank.prompt = QStringLiteral("   ");
    openAndClose(blank);
    EXPECT_FALSE(held.last.draft->launchPrompt);

    openAndClose(insight(4));
    // The account stays 7, so the insight drafts go because of the lost access and not because of
    // a switch.
    intelligence = false;
    ZeltoAgentLauncher::syncAccount();
    EXPECT_TRUE(ZeltoAgentLauncher::insightDraftKeys().isEmpty());
}

}  // namespace

#include "agent_launcher_test.moc"
