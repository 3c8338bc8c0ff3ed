// The start-up sequence and the first-screen decision, over in-memory stores and scripted REST steps.
#include "services/startup/bounded_wait.h"
#include "services/startup/startup_flow.h"
#include "services/startup_test_support.h"
#include "locale/app_language.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/app_configuration/app_configuration.h"

using namespace startup_test;

namespace {

// What the scripted REST steps saw and did.
struct Script {
    // This rises before the failure check in fetchConfiguration, so a fetch that throws counts
    // too.
    int configurationFetches = 0;
    bool configurationFails = false;
    // Applying a configuration writes "synced at least once", as the real apply does.
    bool configurationApplies = true;
    int clearSessions = 0;
    int hostedSignIns = 0;
    bool hostedAvailable = false;
    // A null gate lets its step finish without waiting. A set gate belongs to the test body and
    // has to live until the step waiting on it has been released.
    Gate* hostedGate = nullptr;
    Gate* photoGate = nullptr;
    Gate* welcomeGate = nullptr;
    std::optional<QString> photo;
    std::vector<QString> reasons;
    // The fixture's constructor fills this in, and fetchConfiguration uses it without a null
    // check.
    fakes::MemoryPreferenceStore* preferences = nullptr;
};

QCoro::Task<void> fetchConfiguration(Script* script) {
    ++script->configurationFetches;
    if (script->configurationFails) {
        // The co_return below makes this function a coroutine, so the exception is kept in the
        // task and surfaces where the task is awaited, not at the call.
        throw std::runtime_error("offline");
    }
    if (script->configurationApplies) {
        (void)script->preferences->setBool(QString::fromLatin1(app_configuration::kSyncedAtLeastOnceKey), true);
    }
    co_return;
}

QCoro::Task<std::optional<QString>> fetchPhoto(Script* script) {
    if (script->photoGate != nullptr) {
        co_await script->photoGate->wait();
    }
    // The photo is read after the gate opens, so a test may set it at any time before the release.
    co_return script->photo;
}

QCoro::Task<void> hostedSignIn(Script* script) {
    // Counting before the wait lets a test see that a sign-in which never returns was really
    // begun.
    ++script->hostedSignIns;
    if (script->hostedGate != nullptr) {
        co_await script->hostedGate->wait();
    }
}

QCoro::Task<void> offerWelcome(Script* script) {
    if (script->welcomeGate != nullptr) {
        co_await script->welcomeGate->wait();
    }
}

QCoro::Task<void> clearSession(Script* script) {
    ++script->clearSessions;
    // The sign-out goes through the real app store, so the screen decision that follows sees a
    // logged-out session.
    co_await main::appStore().setLoggedIn(false);
}

class StartupFlowTest : public StartupFixture {
protected:
    StartupFlowTest() { script.preferences = &platform.preferences(); }

    StartupBackend backend() {
        // The callbacks hold a pointer to the script, not a copy. A test can therefore change the
        // script after the flow is built, as the retry test does when it turns configurationFails
        // off.
        Script* s = &script;
        StartupBackend table;
        table.fetchConfiguration = [s] { return fetchConfiguration(s); };
        table.fetchProfileImage = [s](qint64) { return fetchPhoto(s); };
        table.clearSession = [s] { return clearSession(s); };
        table.hostedServicesAvailable = [s] { return s->hostedAvailable; };
        table.hostedSignIn = [s] { return hostedSignIn(s); };
        // Just the reason text is kept; the exception itself is dropped, so tests compare which
        // step was recorded and not its error.
        table.record = [s](std::exception_ptr, const QString& reason) { s->reasons.push_back(reason); };
        table.offerReleaseWelcome = [s] { return offerWelcome(s); };
        return table;
    }

    StartupFlow& flow() {
        // The flow is built on first use, so a test can fill the preferences and the script before
        // the flow's constructor runs.
        if (!m_flow) {
            m_flow = std::make_unique<StartupFlow>(backend(), [this](FirstScreen screen) { screens.push_back(screen); });
        }
        return *m_flow;
    }

    // A failed ASSERT in a helper returns from the helper, not from the test that called it.
    void storeBool(const char* key, bool value) { ASSERT_TRUE(platform.preferences().setBool(QString::fromLatin1(key), value)); }
    void signIn(const QString& userType) {
        // These values go straight into the preferences, not through the app store, so tests call
        // this before they first touch flow().
        storeBool("IS_LOGGED_IN", true);
        ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("USER_ID"), 7));
        ASSERT_TRUE(platform.preferences().setText(QStringLiteral("USER_TYPE"), userType));
        storeBool("IS_USER_AUTHORIZED", true);
    }

    Script script;
    std::vector<FirstScreen> screens;

private:
    // Declared after script and screens, so it is destroyed before them; the flow's callbacks
    // point at both.
    std::unique_ptr<StartupFlow> m_flow;
};

TEST(FirstScreen, FollowsTheSessionAfterTheConfigurationChecks) {
    struct Case {
        bool loggedIn;
        const char* userType;
        bool firstStart;
        FirstScreen expected;
    };
    // The first-start flag decides between access and signIn for a logged-out session. When logged
    // in, the user type decides, and a type other than the two workspace ones falls back to
    // signIn.
    const Case cases[] = {
        {true, "provider", false, FirstScreen::workspace},
        {true, "handyman", true, FirstScreen::workspaceEmployee},
        {true, "user", false, FirstScreen::signIn},
        {false, "provider", true, FirstScreen::access},
        {false, "", false, FirstScreen::signIn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(first_screen::forSession(c.loggedIn, QString::fromLatin1(c.userType), c.firstStart), c.expected)
            << c.userType << c.loggedIn << c.firstStart;
    }
}

TEST_F(StartupFlowTest, WithoutAnyAppliedConfigurationItStaysInRecovery) {
    script.configurationFails = true;
    flow().start();
    settle();
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(flow().showsRecovery());
    EXPECT_TRUE(flow().loader().hasError());
    EXPECT_EQ(flow().loader().message(),
              QStringLiteral("Unable to load your workspace. Check your connection and try again."));
    // One failed fetch leaves exactly one record.
    EXPECT_EQ(script.reasons, std::vector<QString>{QStringLiteral("Startup configuration")});
    // The sync time was reset before the fetch.
    EXPECT_EQ(platform.preferences().getInt(QString::fromLatin1(app_configuration::kLastSyncedTimeKey)), 0);

    // "Continue" goes on to sign-in; the session navigates only once.
    flow().continueToSignIn();
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::signIn});
    // After the first navigation both entry points have no effect, so the count stays at one.
    flow().continueToSignIn();
    flow().start();
    settle();
    EXPECT_EQ(screens.size(), 1u);
}

TEST_F(StartupFlowTest, TryAgainRunsTheWholeSequenceAndLeavesRecovery) {
    script.configurationFails = true;
    flow().start();
    settle();
    ASSERT_TRUE(flow().showsRecovery());
    script.configurationFails = false;
    flow().start();
    // The second call comes while the retry is under way and must not begin another sequence: the
    // fetch count ends at 2, one failed and one retried, not 3.
    flow().start();
    settle();
    EXPECT_EQ(script.configurationFetches, 2);
    EXPECT_FALSE(flow().showsRecovery());
    // No first-start value was stored, which counts as a first start and leads to access.
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::access});
}

TEST_F(StartupFlowTest, ALaterStartWithoutNetworkUsesTheStoredConfiguration) {
    // This flag is what separates a tolerated fetch failure from recovery: with it set, the same
    // error is still recorded but the start goes on.
    storeBool(app_configuration::kSyncedAtLeastOnceKey, true);
    storeBool(first_screen::kFirstStartKey, false);
    script.configurationFails = true;
    flow().start();
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::signIn});
    EXPECT_EQ(script.reasons, std::vector<QString>{QStringLiteral("Startup configuration")});
}

TEST_F(StartupFlowTest, MaintenanceWinsOverTheSession) {
    signIn(QStringLiteral("provider"));
    // Without this flag the same session would open the workspace.
    storeBool("IN_MAINTENANCE_MODE", true);
    flow().start();
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::maintenance});
}

TEST_F(StartupFlowTest, AnAgentGetsTheHostedSignInOnlyWhereHostedServicesExist) {
    signIn(QStringLiteral("provider"));
    flow().start();
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::workspace});
    // hostedAvailable is false by default, so the step is skipped and the workspace opens without
    // any clock time passing.
    EXPECT_EQ(script.hostedSignIns, 0);
}

TEST_F(StartupFlowTest, AHostedSignInThatHangsIsDroppedAfterSixSeconds) {
    signIn(QStringLiteral("provider"));
    script.hostedAvailable = true;
    Gate never;
    script.hostedGate = &never;
    flow().start();
    settle();
    EXPECT_EQ(script.hostedSignIns, 1);
    EXPECT_TRUE(screens.empty());
    // The two advances pin the limit to the millisecond: nothing at 5.999 s, the workspace at 6 s.
    advance(6s - 1ms);
    EXPECT_TRUE(screens.empty());
    advance(1ms);
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::workspace});
    // Giving up on the hosted sign-in is not recorded as a failure.
    EXPECT_TRUE(script.reasons.empty());
    // The sign-in is still suspended on this local gate, so it is released while the gate exists.
    never.open();
}

TEST_F(StartupFlowTest, ASlowProfilePhotoHoldsTheFirstScreenFiveSecondsAndIsNotStoredAfterwards) {
    signIn(QStringLiteral("handyman"));
    Gate slowPhoto;
    script.photoGate = &slowPhoto;
    script.photo = QStringLiteral("https://cdn.example/late.png");
    flow().start();
    settle();
    EXPECT_TRUE(screens.empty());
    EXPECT_EQ(flow().loader().stage(), ZeltoSignalStage::tools);
    advance(5s);
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::workspaceEmployee});
    // The photo is released after the disposal, so its late result has to be dropped and the store
    // stays empty.
    flow().dispose();
    slowPhoto.open();
    settle();
    EXPECT_TRUE(main::appStore().userProfileImage().isEmpty());
}

TEST_F(StartupFlowTest, AProfilePhotoInTimeIsStored) {
    signIn(QStringLiteral("provider"));
    script.photo = QStringLiteral("https://cdn.example/me.png");
    flow().start();
    settle();
    EXPECT_EQ(main::appStore().userProfileImage(), QStringLiteral("https://cdn.example/me.png"));
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::workspace});
}

TEST_F(StartupFlowTest, AnotherSignedInTypeSeesSignInWithTheSessionKept) {
    signIn(QStringLiteral("user"));
    flow().start();
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::signIn});
    // This type gets the sign-in screen without being logged out, unlike the unauthorised user in
    // the next test.
    EXPECT_TRUE(main::appStore().isLoggedIn());
}

TEST_F(StartupFlowTest, AUserNoLongerAuthorisedIsSignedOutLocally) {
    signIn(QStringLiteral("provider"));
    // This has to follow signIn(), which stores true under the same key.
    storeBool("IS_USER_AUTHORIZED", false);
    flow().start();
    settle();
    EXPECT_EQ(script.clearSessions, 1);
    // clearSession logs the provider out before the screen is chosen, so the result is access and
    // not the workspace.
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::access});
}

TEST_F(StartupFlowTest, InTheBackgroundTheStepsRunButTheFirstScreenWaitsForTheReturn) {
    flow().setResumed(false);
    flow().start();
    settle();
    // The fetch has already run in the background; what is held back is the navigation.
    EXPECT_EQ(script.configurationFetches, 1);
    EXPECT_TRUE(screens.empty());
    flow().setResumed(true);
    settle();
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::access});
}

TEST_F(StartupFlowTest, TheLoaderRestsWhileTheWelcomeWaitsOnTheUserAndTheStartGoesOnAfterIt) {
    Gate welcome;
    script.welcomeGate = &welcome;
    flow().start();
    settle();
    EXPECT_TRUE(flow().loader().awaitsUser());
    EXPECT_TRUE(screens.empty()) << "the first screen comes after the welcome";
    welcome.open();
    settle();
    EXPECT_FALSE(flow().loader().awaitsUser());
    EXPECT_EQ(screens, std::vector<FirstScreen>{FirstScreen::access});
}

// The language is read once at start and written only when the user changes it: a start on a
// store that refuses writes still applies the stored language and reaches its first screen.
TEST_F(StartupFlowTest, TheLanguageStepAppliesTheStoredLanguageWithoutWritingIt) {
    // Preset because the scripted fetch cannot store this flag once writes are refused.
    storeBool(app_configuration::kSyncedAtLeastOnceKey, true);
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("selected_language_code"), QStringLiteral("ar")));
    // The fixture reset the stores before "ar" was written; this reset gives fresh ones with the
    // code already in the preferences.
    main::resetForTests();
    // Refusing writes comes last, since the two set-up writes above have to succeed.
    platform.preferences().failWrites();
    flow().start();
    settle();
    EXPECT_FALSE(screens.empty());
    EXPECT_FALSE(flow().showsRecovery());
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("ar"));
    // The current language is reached through free functions and not through the fixture, so the
    // test puts English back itself.
    app_language::set(u"en");
}

TEST_F(StartupFlowTest, TheRecoveryMessageFollowsTheLanguage) {
    // The upper-case code shows that the match ignores case. Comparing just the first word leaves
    // the rest of the wording free to change.
    EXPECT_TRUE(StartupFlow::recoveryMessage(QStringLiteral("AR")).startsWith(QStringLiteral("تعذّر")));
    EXPECT_TRUE(StartupFlow::recoveryMessage(QStringLiteral("en")).startsWith(QStringLiteral("Unable")));
}

}  // namespace
