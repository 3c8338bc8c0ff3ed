// The splash screen, root view and recovery views as widgets, against the loopback back end.
#include "screens/splash/first_screen.h"
#include "screens/splash/signal_loader/signal_loader.h"
#include "shell/app_navigator.h"
#include "shell/restart_boundary.h"
#include "main/root_view.h"
#include "networks/network_test_support.h"
#include "kivo/controls/icon_button.h"
#include "screens/maintenance/maintenance_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/placeholders/placeholder_page.h"
#include "screens/route_table.h"
#include "screens/splash/splash_screen.h"
#include "services/error_reporting/error_reporting.h"
#include "services/startup_test_support.h"
#include "components/price_widget.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "ui/controls/liquid_button.h"
#include "locale/app_language.h"
#include "ui/presentation/app_assets.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace startup_test;
using network_tests::pumpUntil;

namespace {

// A signed-in agent's detail and a configuration that authorises the user, as the back end sends them.
constexpr char kUserDetail[] =
    R"({"data":{"id":7,"status":1,"first_name":"Sara","user_type":"provider","profile_image":"https://cdn.zelto.test/sara.png"}})";
constexpr char kConfiguration[] =
    R"({"is_user_authorized":true,"currency_position":"left","promotional_banner":true})";

// Routes the REST client to a loopback back end for the test's lifetime.
class SplashFixture : public StartupFixture {
protected:
    // Call this before the splash opens. The address enters through the environment, the routing
    // service reads it from there, the transport is built on the routing service, and the override
    // puts that transport in place of the usual one.
    void routeTo(const QString& baseUrl) {
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + baseUrl);
        m_routing = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment, nullptr);
        m_transport = std::make_unique<RestTransport>(*m_routing);
        m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
    }
    // The navigator goes first, so its pages are gone and settle() runs while the transport is
    // still in place. The rest is taken down in the reverse of the order in which routeTo() built
    // it, and the root pointer is cleared so that it does not outlast the navigator.
    ~SplashFixture() override {
        navigator.reset();
        settle();
        m_transportOverride.reset();
        m_transport.reset();
        m_routing.reset();
        AppNavigator::setRoot(nullptr);
    }

    // The navigator becomes the root before the splash is created, so code that asks for the root
    // during start-up already finds it. The fixture keeps ownership; callers get a reference valid
    // until the destructor.
    AppNavigator& openSplash() {
        navigator = std::make_unique<AppNavigator>();
        navigator->resize(1280, 720);
        AppNavigator::setRoot(navigator.get());
        navigator->replaceAll(new SplashScreen(), app_routes::name(AppRoute::splash));
        navigator->show();
        return *navigator;
    }

    // The splash against a back end that is gone (its address refuses connections).
    SplashScreen* openSplashWithoutABackEnd() {
        // Starting and stopping the server yields an address that was just in use and now has no
        // listener, so a request fails quickly instead of waiting for a timeout. The result is
        // null if the current page is not a splash, which callers assert against.
        backend.start();
        const QString closed = backend.baseUrl();
        backend.stop();
        routeTo(closed);
        return qobject_cast<SplashScreen*>(openSplash().currentPage());
    }

    LoopbackServer backend;
    // Declared ahead of the routing service that is built from it, so it is destroyed later.
    DotEnv environment;
    std::unique_ptr<AppNavigator> navigator;

private:
    // These three stay null in tests that never call routeTo(), and resetting them in the
    // destructor then does nothing.
    std::unique_ptr<ZeltoRoutingService> m_routing;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

TEST_F(SplashFixture, WithoutABackEndTheSplashOffersRecoveryAndContinueOpensSignIn) {
    SplashScreen* splash = openSplashWithoutABackEnd();
    ASSERT_NE(splash, nullptr);
    AppNavigator& nav = *navigator;
    // The failure arrives through the event loop, so the test waits up to ten seconds for the
    // retry state. The text and the button are only meaningful after that.
    ASSERT_TRUE(pumpUntil([&] { return splash->loader()->showsRetry(); }, 10s));
    EXPECT_EQ(splash->loader()->statusText(),
              QStringLiteral("Unable to load your workspace. Check your connection and try again."));
    // isVisibleTo() asks whether the button would show if the splash did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(splash->continueButton()->isVisibleTo(splash));

    splash->continueButton()->activate();
    ASSERT_TRUE(pumpUntil([&] { return nav.currentRouteName() == QStringLiteral("Sign in"); }));
    // A depth of 1 means that the sign-in page replaced the splash and was not put on top of it,
    // so going back cannot return to the failed start.
    EXPECT_EQ(nav.depth(), 1);
    EXPECT_NE(nav.findChild<PlaceholderPage*>(QStringLiteral("placeholder_sign_in")), nullptr);
}

// The host's first frame shows the loader before the application exists; the splash then goes on with
// that very widget, its recovery and its "Continue" included.
TEST_F(SplashFixture, TheSplashGoesOnWithTheLoaderOfTheHostsFirstFrame) {
    QWidget slot;
    slot.resize(1280, 720);
    // The preferences path does not exist on purpose: a first run without stored settings still
    // has to show a loader.
    ZeltoSignalLoader* shown =
        first_screen::show(&slot, {app_assets::dataDir(), QStringLiteral("/nonexistent/preferences.json")});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(first_screen::show(&slot, {app_assets::dataDir(), {}}), shown)
        << "a second call shows no second loader";
    slot.show();
    EXPECT_EQ(shown->statusText(),
              signal_loader::statusText(ZeltoSignalStage::connecting, std::nullopt, false, false));
    EXPECT_TRUE(shown->isTicking());

    // Creating the splash is what takes the loader over. The back end is gone, so the same run
    // also reaches the recovery state on the loader that was taken.
    SplashScreen* splash = openSplashWithoutABackEnd();
    ASSERT_NE(splash, nullptr);
    AppNavigator& nav = *navigator;
    EXPECT_EQ(splash->loader(), shown);
    // The loader has moved from the slot to the splash. That matters for its lifetime too: the
    // slot dies at the end of this test, before the navigator and its pages do.
    EXPECT_EQ(shown->parentWidget(), splash);
    EXPECT_EQ(first_screen::take(nullptr), nullptr) << "handed over once";
    ASSERT_TRUE(pumpUntil([&] { return shown->showsRetry(); }, 10s));
    EXPECT_TRUE(splash->continueButton()->isVisibleTo(splash));
    EXPECT_EQ(splash->continueButton()->parentWidget(), shown);
    splash->continueButton()->activate();
    ASSERT_TRUE(pumpUntil([&] { return nav.currentRouteName() == QStringLiteral("Sign in"); }));
}

// A first screen in another language than the one the application applied is not taken over, and a
// first screen nobody took goes when the application shows another.
TEST_F(SplashFixture, ALoaderInAnotherLanguageOrNotTakenGoes) {
    QTemporaryDir folder;
    const QString preferences = folder.filePath(QStringLiteral("preferences.json"));
    QFile file(preferences);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"selected_language_code":"ar"})");
    // Closed before the loader is made, so the text is really in the file when the preferences are
    // read.
    file.close();
    QWidget slot;
    slot.resize(1280, 720);
    // The guarded pointer turns null when the loader is deleted, which is how the test sees that
    // it has gone without touching freed memory.
    QPointer<ZeltoSignalLoader> arabic = first_screen::show(&slot, {app_assets::dataDir(), preferences});
    ASSERT_FALSE(arabic.isNull());
    EXPECT_EQ(arabic->language(), ZeltoSignalLanguage::arabic);
    EXPECT_EQ(arabic->layoutDirection(), Qt::RightToLeft);
    // The loader on screen is Arabic, as the file says, while the application now runs in English.
    // This must happen before the splash opens, since the two languages are compared when it takes
    // the loader over.
    app_language::set(u"en");

    backend.start();
    routeTo(backend.baseUrl());
    AppNavigator& nav = openSplash();
    auto* splash = qobject_cast<SplashScreen*>(nav.currentPage());
    ASSERT_NE(splash, nullptr);
    // The rejected loader is already deleted by the time openSplash() returns, and the splash has
    // made an English one of its own.
    EXPECT_TRUE(arabic.isNull());
    EXPECT_EQ(splash->loader()->language(), ZeltoSignalLanguage::english);

    QPointer<ZeltoSignalLoader> untaken = first_screen::show(&slot, {app_assets::dataDir(), {}});
    ASSERT_FALSE(untaken.isNull());
    // Nobody took this loader, so dismiss() has to delete it at once. The take() that follows must
    // then give null and not a pointer to the deleted widget.
    first_screen::dismiss();
    EXPECT_TRUE(untaken.isNull());
    EXPECT_EQ(first_screen::take(nullptr), nullptr);
}

TEST(FirstScreenPage, SpeaksTheLanguageThePreferencesStoreAsTheAppStoreReadsIt) {
    // Case and region are ignored, so "AR-ae" gives "ar". Everything else ends in English: an
    // unsupported language, a number instead of a string, a missing key, an array instead of an
    // object, JSON cut off before its closing brace, and no text at all.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {R"({"selected_language_code":"ar"})", "ar"},
        {R"({"selected_language_code":"AR-ae","theme_mode_index":0})", "ar"},
        {R"({"selected_language_code":"en"})", "en"},
        {R"({"selected_language_code":"fr"})", "en"},
        {R"({"selected_language_code":7})", "en"},
        {R"({"other":"ar"})", "en"},
        {R"(["selected_language_code","ar"])", "en"},
        {R"({"selected_language_code":"ar")", "en"},
        {"", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first_screen::storedLanguage(QByteArrayView(c.text)), QString::fromLatin1(c.code))
            << c.text;
    }
}

// This follows a whole start-up: a remembered session is restored from storage, the splash loads
// the configuration and the user's detail over the loopback server, and the workspace opens.
TEST_F(SplashFixture, ASignedInAgentWithTheBackEndServingReachesTheWorkspace) {
    backend.respondJson("POST", QStringLiteral("/api/configurations"), 200, kConfiguration);
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200, kUserDetail);
    backend.start();
    routeTo(backend.baseUrl());
    // The session is spread over two stores, with the flags and the user in the preferences and
    // the token in the secure store. All of it has to be written before restoreSession() reads it.
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("IS_LOGGED_IN"), true));
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("USER_ID"), 7));
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("USER_TYPE"), QStringLiteral("provider")));
    platform.secureStore().secrets().insert(QStringLiteral("TOKEN"), QStringLiteral("tok-7"));
    store_test::finish(main::appStore().restoreSession());

    std::vector<QString> failures;
    // Failures are collected so that a start-up that does not arrive can print its cause instead
    // of only timing out.
    ZeltoAppErrorReporter::setObserverForTests(
        [&failures](const std::exception_ptr& failure, bool, const std::optional<QString>&) {
            failures.push_back(error_reporting::describe(failure));
        });
    AppNavigator& nav = openSplash();
    // The result is kept in a variable and asserted two lines later, because a failed ASSERT
    // leaves the test at once and the observer, which refers to a local list, has to be removed
    // first.
    const bool reached =
        pumpUntil([&] { return nav.currentRouteName() == QStringLiteral("Provider dashboard"); }, 10s);
    ZeltoAppErrorReporter::setObserverForTests({});
    ASSERT_TRUE(reached) << failures.size() << (failures.empty() ? std::string() : failures.front().toStdString());
    EXPECT_NE(nav.findChild<PlaceholderPage*>(QStringLiteral("placeholder_workspace")), nullptr);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/configurations").size(), 1);
    // Nothing in the test sets this image directly; it can only come from the user detail the
    // server sent, so it shows that the answer reached the store.
    EXPECT_EQ(main::appStore().userProfileImage(), QStringLiteral("https://cdn.zelto.test/sara.png"));
    EXPECT_TRUE(main::appStore().isLoggedIn());
}

TEST_F(SplashFixture, AfterFourHoursAwayTheRootRestartsTheSplashWhileTheStoresKeepTheirState) {
    int splashBuilds = 0;
    // A counting placeholder takes the place of the real splash, so each restart of the root shows
    // up as one more build and no network is needed.
    app_routes::setBuilder(AppRoute::splash, [&splashBuilds](QWidget* parent) {
        ++splashBuilds;
        return new PlaceholderPage(QStringLiteral("test_splash"), QStringLiteral("Splash"), parent);
    });
    store_test::finish(main::appStore().setUserName(QStringLiteral("sara")));
    {
        MyApp root;
        ASSERT_EQ(splashBuilds, 1);
        AppLifecycle::instance().report(AppLifecycleState::paused);
        // An absence of 119 seconds must not restart anything. The extra second after the return
        // gives a delayed restart the time to show itself before the count is checked.
        advance(119s);
        AppLifecycle::instance().report(AppLifecycleState::resumed);
        advance(1s);
        EXPECT_EQ(splashBuilds, 1);

        AppLifecycle::instance().report(AppLifecycleState::hidden);
        // 14,400 seconds are 4 x 3,600, exactly four hours, so the limit itself already counts as
        // long enough.
        advance(14'400s);
        AppLifecycle::instance().report(AppLifecycleState::resumed);
        // The restart does not happen within the resume call: the clock moves on by 350 ms, and
        // then events are pumped until the second build is seen.
        advance(350ms);
        ASSERT_TRUE(pumpUntil([&] { return splashBuilds == 2; }));
        // The generation starts at 1 and grows with each restart, so 2 means exactly one. The user
        // name set before it survives, since the stores live outside the part that is rebuilt.
        EXPECT_EQ(root.boundary()->generation(), 2);
        EXPECT_EQ(main::appStore().userName(), QStringLiteral("sara"));
        EXPECT_EQ(AppNavigator::root()->currentRouteName(), QStringLiteral("Splash"));
    }
    // The builder refers to a local counter, so it has to be removed before the test returns. The
    // root is already gone by then, as it lived in the inner block.
    app_routes::setBuilder(AppRoute::splash, {});
}

// The same page fails twice in a row. Each attempt must show its own recovery card, while the
// failure is presented once.
TEST_F(SplashFixture, AGuardedPageThatThrowsShowsTheRecoveryCardAndIsReportedOncePerWindow) {
    // The reporter remembers what it has reported, so it starts empty; otherwise an earlier test
    // could have used up the one report expected here.
    DesktopErrorReporter::resetForTests();
    int presented = 0;
    framework_errors::setHook([&presented](const FrameworkErrorDetails&) { ++presented; });
    DesktopErrorReporter::installFrameworkHandler();
    const DesktopPageBuilder broken = [](QWidget*) -> QWidget* { throw std::runtime_error("wallet state"); };
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The builder throws while the guard is being constructed. The guard has to catch that and
        // still come out as a usable widget, marked as failed.
        DesktopNavigationGuard guard({QStringLiteral("Wallet history"), DesktopFallbackTarget::home}, broken);
        EXPECT_TRUE(guard.failed());
        auto* card = guard.findChild<DesktopRouteUnavailableView*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->title(), QStringLiteral("This page could not open"));
        auto* action = card->findChild<ZeltoLiquidButton*>(QStringLiteral("route_unavailable_action"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->icon(), QStringLiteral("home"));
        EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("route_unavailable_badge")), nullptr);
    }
    EXPECT_EQ(presented, 1);
    // The hook refers to a local counter and is removed before that counter goes.
    framework_errors::setHook({});
    DesktopErrorReporter::resetForTests();
}

TEST_F(SplashFixture, BackOnTheOnlyPageRestartsAtTheSplashOnlyInAWideWindow) {
    int splashBuilds = 0;
    app_routes::setBuilder(AppRoute::splash, [&splashBuilds](QWidget* parent) {
        ++splashBuilds;
        return new PlaceholderPage(QStringLiteral("test_splash"), QStringLiteral("Splash"), parent);
    });
    navigator = std::make_unique<AppNavigator>();
    AppNavigator::setRoot(navigator.get());
    auto* page = new QWidget();
    navigator->replaceAll(page, QStringLiteral("Sign in"));
    // The widths 600 and 1000 lie on either side of the limit. In the narrow window the call
    // returns false and leaves the page alone; the exact limit is not tested here.
    navigator->resize(600, 500);
    EXPECT_FALSE(desktop_navigation::desktopSafePop(page));
    EXPECT_EQ(splashBuilds, 0);
    navigator->resize(1000, 700);
    EXPECT_TRUE(desktop_navigation::desktopSafePop(page));
    EXPECT_EQ(splashBuilds, 1);
    // The stack now holds only the recovery route, so the old page has been replaced and is not
    // used after this point.
    EXPECT_EQ(navigator->routeNames(), QStringList{QStringLiteral("desktop-recover-root")});
    app_routes::setBuilder(AppRoute::splash, {});
}

QCoro::Task<void> reloadFails() {
    throw std::runtime_error("offline");
    // Never reached, but it makes the function a coroutine. The exception is then kept in the task
    // and thrown where the task is awaited; without this line it would leave the call itself.
    co_return;
}

TEST_F(SplashFixture, RecheckRestartsOnlyAfterTheConfigurationReloaded) {
    ZeltoAppErrorReporter::resetForTests();
    std::vector<bool> fatal;
    ZeltoAppErrorReporter::setObserverForTests(
        [&fatal](const std::exception_ptr&, bool isFatal, const std::optional<QString>&) { fatal.push_back(isFatal); });
    bool fails = true;
    // The reload refers to the local flag, so the same screen can fail first and succeed later.
    // The boundary builds the screen again at each restart.
    RestartBoundary boundary([&fails](QWidget* parent) -> QWidget* {
        return new MaintenanceModeScreen(
            [&fails]() -> QCoro::Task<void> { return fails ? reloadFails() : done(); }, parent);
    });
    auto* screen = qobject_cast<MaintenanceModeScreen*>(boundary.child());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->animationAsset().endsWith(QStringLiteral("_dark.json")), main::appStore().isDarkMode());
    screen->recheck();
    // The recheck runs as a coroutine, so its outcome is only there after the pending work has
    // been run.
    settle();
    // A failed reload leaves the generation at 1, so the same screen stays up for another try, and
    // the failure is reported once, as fatal.
    EXPECT_EQ(boundary.generation(), 1);
    EXPECT_EQ(fatal, std::vector<bool>{true});
    fails = false;
    ASSERT_NE(screen->recheckButton(), nullptr);
    EXPECT_EQ(screen->recheckButton()->label(), QStringLiteral("Recheck")) << "a text button";
    // This press reloads successfully and restarts the boundary, which builds a new child, so the
    // pointer to the old screen must not be used afterwards.
    screen->recheckButton()->activate();
    settle();
    EXPECT_EQ(boundary.generation(), 2);
    ZeltoAppErrorReporter::resetForTests();
}

}  // namespace

namespace {

TEST_F(SplashFixture, TheRootAppliesTheStoredThemeModeAfterItsFirstFrame) {
    app_routes::setBuilder(AppRoute::splash, [](QWidget* parent) {
        return new PlaceholderPage(QStringLiteral("test_splash"), QStringLiteral("Splash"), parent);
    });
    struct Case {
        std::optional<qint64> stored;
        bool dark;
    };
    // The row with nothing stored has to come first, because a stored value stays in the
    // preferences for the rounds after it. Without a value the root goes dark; 0 means light and 1
    // means dark.
    for (const Case c : {Case{std::nullopt, true}, Case{0, false}, Case{1, true}}) {
        if (c.stored) {
            ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("theme_mode_index"), *c.stored));
        }
        // The store is first set to the opposite of what is expected, so the check can only pass
        // if the root really changes it.
        store_test::finish(main::appStore().setDarkMode(!c.dark));
        MyApp root;
        settle();
        EXPECT_EQ(main::appStore().isDarkMode(), c.dark) << (c.stored ? *c.stored : -1);
    }
    app_routes::setBuilder(AppRoute::splash, {});
}

// Amounts carry the configured currency on its side while the root is up: the price settings follow
// the configuration store, so a change of the configuration shows at the next drawing. Once the root
// has gone, amounts take the plain settings again rather than read a store that may have gone too.
TEST_F(SplashFixture, TheRootShowsAmountsWithTheConfiguredCurrency) {
    app_routes::setBuilder(AppRoute::splash, [](QWidget* parent) {
        return new PlaceholderPage(QStringLiteral("test_splash"), QStringLiteral("Splash"), parent);
    });
    AppConfigurationStore& configuration = main::appConfigurationStore();
    store_test::finish(configuration.setCurrencySymbol(QStringLiteral("AED")));
    store_test::finish(configuration.setCurrencyPosition(QStringLiteral("left")));
    store_test::finish(configuration.setPriceDecimalPoint(2));
    {
        MyApp root;
        settle();
        // 51000 gets a thousands separator and the two configured decimals, and the symbol stands
        // directly before it without a space: AED51,000.00.
        EXPECT_EQ(price_display::amountText(51000, false, false), QStringLiteral("AED51,000.00"));
        // The position changes while the same root is up. Nothing is rebuilt, so the next amount
        // can only be right if the settings are read from the store each time.
        store_test::finish(configuration.setCurrencyPosition(QStringLiteral("right")));
        EXPECT_EQ(price_display::amountText(51000, false, false), QStringLiteral("51,000.00AED"));
    }
    // The root was destroyed at the end of the block, though the store still holds AED. The amount
    // must therefore match the default price settings and no longer the configured ones.
    EXPECT_EQ(price_display::amountText(51000, false, false),
              NumExtension::toPriceFormat(51000, NumExtension::PriceSettings{}));
    app_routes::setBuilder(AppRoute::splash, {});
}

}  // namespace

// The two employee routes have similar names but are different pages, so the mapping is pinned
// here, along with the plain workspace, which must keep its own route.
TEST(StartupRoutes, StartUpTakesASignedInEmployeeToTheWorkspaceInEmployeeMode) {
    // A sign-in opens the employee workspace; start-up with a remembered employee opens the agent's
    // workspace limited by the team permissions.
    EXPECT_EQ(app_routes::forFirstScreen(FirstScreen::workspaceEmployee), AppRoute::workspaceEmployeeMode);
    EXPECT_EQ(app_routes::name(AppRoute::workspaceEmployeeMode), QStringLiteral("Provider dashboard (employee mode)"));
    EXPECT_EQ(app_routes::forFirstScreen(FirstScreen::workspace), AppRoute::workspace);
}
