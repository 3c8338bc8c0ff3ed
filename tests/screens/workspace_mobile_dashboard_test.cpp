// The tab dashboard: its page and tab rules, its state, and the screen with its bar, quick-action
// button and menus, in English and Arabic.
#include "kivo/controls/bottom_nav.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/tools/real_estate_tools_screen.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "services/home_widgets/home_widget_launcher.h"
#include "services/home_widgets/home_widget_models.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "screens/workspace/mobile/provider_dashboard_state.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "screens/workspace/quick_actions/quick_action_views.h"
#include "services/module_controls/module_gate_service.h"
#include "services/startup_test_support.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "support/fakes/recording_services.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"
#include "utils/toast_rules.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <boost/json.hpp>

using namespace startup_test;
using namespace std::chrono_literals;
using namespace provider_dashboard;

namespace {

// Tests the tab dashboard in three layers: pure rules that turn conditions into pages, a state
// that holds the selected position, and the screen built on both. Conditions decide the page list,
// the state keeps its position valid as the list changes, and the screen shows the matching page
// with its bar and quick actions. Openers, toasts, language and module controls are shared between
// tests, so the screen fixture resets them on both sides. Asynchronous work finishes when a test
// settles the loop, and timed steps when it advances the time.
QList<DashboardPage> kinds(const QList<DashboardPageEntry>& pages) {
    QList<DashboardPage> result;
    for (const DashboardPageEntry& entry : pages) {
        result.append(entry.page);
    }
    return result;
}

// The list is captured by value because the callback runs long after this call has returned. A
// feature not named in it is refused.
DashboardConditions employeeWith(QStringList granted, MapExperienceMode mode = MapExperienceMode::classic) {
    DashboardConditions conditions;
    conditions.employeeMode = true;
    conditions.canAccessTeamFeature = [granted](const QString& key) { return granted.contains(key); };
    conditions.mapMode = mode;
    return conditions;
}

using TapOutcome = ProviderDashboardState::TapOutcome;

// Writes the result of a tap where the test can read it once the task has finished. The outcome is
// a shared pointer held by the coroutine itself, so it stays valid across the suspension; the
// state is a plain pointer and must outlive the task.
QCoro::Task<void> recordTap(ProviderDashboardState* state, int entry, std::shared_ptr<TapOutcome> outcome) {
    QCoro::Task<TapOutcome> tapping = state->tapBarEntry(entry);
    *outcome = co_await std::move(tapping);
}

// Wraps the rollout's settings in an optional because the rule under test also accepts no control
// at all. The text must be a JSON object, otherwise as_object throws.
std::optional<ZeltoModuleControl> rollout(const char* metaJson) {
    ZeltoModuleControl control;
    control.moduleKey = QStringLiteral("maps.rollout");
    control.meta = boost::json::parse(metaJson).as_object();
    return control;
}

}  // namespace

TEST(DashboardRules, PagesAndTabsFollowTheUserAndTheMapGeneration) {
    using P = DashboardPage;
    // Default conditions describe an agent, who gets the full list without a single permission
    // being granted.
    const QList<DashboardPageEntry> agent = dashboardPages({});
    EXPECT_EQ(kinds(agent), (QList<P>{P::home, P::exclusive, P::deals, P::map, P::intelligenceMap}));
    // Five pages but four bar entries: the intelligence map is reachable by position and has no
    // tab.
    EXPECT_EQ(barCount(agent), 4);
    // Home has no module key, so no module control is tied to it.
    EXPECT_FALSE(agent.front().moduleKey.has_value());
    EXPECT_EQ(agent.at(1).moduleKey, std::optional<QString>(QStringLiteral("workspace.exclusiveCatalog")));
    EXPECT_EQ(agent.at(3).moduleKey, std::optional<QString>(QStringLiteral("workspace.zeltoMaps")));
    EXPECT_EQ(agent.at(4).moduleKey, std::optional<QString>(QStringLiteral("workspace.intelligenceMap")));
    EXPECT_EQ(agent.at(2).tab,
              (ZeltoBottomBarTab{QStringLiteral("Deals"), QStringLiteral("handshake_outlined"),
                                 QStringLiteral("handshake")}));

    const QList<DashboardPageEntry> onlyIntelligence =
        dashboardPages(employeeWith({QStringLiteral("intelligence_map")}));
    EXPECT_EQ(kinds(onlyIntelligence), (QList<P>{P::home, P::intelligenceMap}));
    // The intelligence map is again left out of the count, which leaves home as the one tab.
    EXPECT_EQ(barCount(onlyIntelligence), 1);

    const QList<DashboardPageEntry> nothing = dashboardPages(employeeWith({}));
    // Home needs no permission, so the list is never empty and position 0 stays valid.
    EXPECT_EQ(kinds(nothing), QList<P>{P::home});
    EXPECT_EQ(barCount(nothing), 1);

    DashboardConditions mapsOff;
    mapsOff.mapMode = MapExperienceMode::off;
    // Dropping the map moves the intelligence map from position 4 to 3. Stored positions can
    // therefore point at another page after a change.
    EXPECT_EQ(kinds(dashboardPages(mapsOff)),
              (QList<P>{P::home, P::exclusive, P::deals, P::intelligenceMap}));
    // The permissions are granted as maps, then deals, yet deals still comes first: the order of
    // the pages is fixed and does not follow the grants.
    EXPECT_EQ(kinds(dashboardPages(employeeWith({QStringLiteral("maps"), QStringLiteral("deals")}))),
              (QList<P>{P::home, P::deals, P::map}));
}

TEST(DashboardRules, MeasuresLayoutChoiceProfilePhotosAndMapModes) {
    // The pairs sit on both sides of each breakpoint. A breakpoint belongs to the wider range, so
    // 599 still gives 8 and 600 already gives 10.
    const QList<std::pair<double, double>> insets{{390, 8},   {599, 8},   {600, 10}, {1099, 10},
                                                  {1100, 12}, {1599, 12}, {1600, 16}};
    for (const auto& [width, inset] : insets) {
        EXPECT_DOUBLE_EQ(sideInset(width), inset) << width;
    }
    // The sum used for large text would give 22 plus 40, or 62, at normal size. The result is 76,
    // so that height acts as a minimum.
    EXPECT_DOUBLE_EQ(barHeight(1.0, 1.0), 76);
    EXPECT_DOUBLE_EQ(barHeight(0.9, 2.0), 84) << "large text: twice 22 plus 40";

    // The second argument marks an employee, who keeps the tab dashboard at any width; for an
    // agent the desktop begins at 600.
    EXPECT_FALSE(usesDesktopWorkspace(599, false));
    EXPECT_TRUE(usesDesktopWorkspace(600, false));
    EXPECT_FALSE(usesDesktopWorkspace(1920, true));

    // An address needs a web scheme and a host. The last entry has the scheme alone and is refused
    // like the empty one.
    const QList<std::pair<const char*, bool>> photos{{"https://cdn.zelto.test/sara.png", true},
                                                     {"http://cdn.zelto.test/a.jpg", true},
                                                     {"cdn.zelto.test/sara.png", false},
                                                     {"ftp://cdn.zelto.test/sara.png", false},
                                                     {"file:///home/sara.png", false},
                                                     {"", false},
                                                     {"https://", false}};
    for (const auto& [address, shows] : photos) {
        EXPECT_EQ(isProfilePhotoAddress(QString::fromUtf8(address)), shows) << address;
    }

    // Classic is the fallback for whatever cannot be read: no control, a mode in the wrong case,
    // or modes given as an array instead of an object.
    EXPECT_EQ(mapModeFromControl(std::nullopt), MapExperienceMode::classic);
    EXPECT_EQ(mapModeFromControl(rollout(R"({"modes":{"windows":"v3"}})")), MapExperienceMode::v3);
    // The windows entry decides; the android entry beside it has no influence.
    EXPECT_EQ(mapModeFromControl(rollout(R"({"modes":{"windows":"off","android":"v3"}})")),
              MapExperienceMode::off);
    EXPECT_EQ(mapModeFromControl(rollout(R"({"modes":{"windows":"v2"}})")), MapExperienceMode::v2);
    EXPECT_EQ(mapModeFromControl(rollout(R"({"modes":{"windows":"V3"}})")), MapExperienceMode::classic);
    EXPECT_EQ(mapModeFromControl(rollout(R"({"modes":["v3"]})")), MapExperienceMode::classic);
}

namespace {

// The state over conditions the test changes between rebuilds.
class DashboardStateTest : public StartupFixture {
protected:
    // The state gets a callback that reads the fixture's conditions, so a test edits them and then
    // triggers a rebuild. A second call replaces the object, which ends the life of the reference
    // returned before.
    ProviderDashboardState& make(bool employee, std::optional<int> initial = std::nullopt) {
        state = std::make_unique<ProviderDashboardState>(employee, initial, [this] { return conditions; });
        return *state;
    }
    // Declared before the state, and so destroyed after it: the state's callback reads this
    // member.
    DashboardConditions conditions;
    std::unique_ptr<ProviderDashboardState> state;
};

}  // namespace

TEST_F(DashboardStateTest, SelectionFollowsTapsEventsAndPagesOutsideTheList) {
    ProviderDashboardState& s = make(false, 7);
    EXPECT_EQ(s.currentIndex(), 0) << "a first position outside the pages shows home";
    EXPECT_EQ(s.tabs().size(), 4);

    s.onProviderAllBooking(1);
    EXPECT_EQ(s.currentPage().page, DashboardPage::exclusive);
    // The text "2" could be converted to a number, but the payload's type is checked first.
    // Position 1 stays selected.
    s.onProviderAllBooking(QStringLiteral("2"));
    EXPECT_EQ(s.currentIndex(), 1) << "a payload that is not an integer changes nothing";
    // A number outside the pages goes home, unlike a payload of the wrong type, which is ignored.
    s.onProviderAllBooking(9);
    EXPECT_EQ(s.currentIndex(), 0);

    s.onProviderAllBooking(4);
    EXPECT_EQ(s.currentPage().page, DashboardPage::intelligenceMap);
    // The position is 4 while the bar has entries 0 to 3, so nothing is highlighted.
    EXPECT_EQ(s.selectedBarEntry(), -1) << "the intelligence map has no bar entry";

    auto tapped =
        std::make_shared<ProviderDashboardState::TapOutcome>(ProviderDashboardState::TapOutcome::none);
    // The tap is a task: starting it is not enough, and the outcome may be read only after the
    // loop has settled.
    start(recordTap(state.get(), 2, tapped));
    settle(5);
    EXPECT_EQ(*tapped, ProviderDashboardState::TapOutcome::selected);
    EXPECT_EQ(s.selectedBarEntry(), 2);

    // The call leads home from wherever the selection is; here that is the deals page at position
    // 2.
    start(s.returnFromMapToHome());
    settle(5);
    EXPECT_EQ(s.currentIndex(), 0);
}

TEST_F(DashboardStateTest, TheV3MapOpensOverTheDashboardAndHidesTheBarWhileShown) {
    ProviderDashboardState& s = make(false);
    s.onProviderAllBooking(3);
    EXPECT_TRUE(s.showsBar());
    // Editing the conditions changes nothing by itself. The state asks for them again when it is
    // told that the controls changed.
    conditions.mapMode = MapExperienceMode::v3;
    s.onModuleControlsChanged();
    EXPECT_TRUE(s.isV3MapTab());
    EXPECT_FALSE(s.showsBar());

    // Leaves the map first, so that the tap below would show up as a change of position if it
    // selected the entry.
    s.onProviderAllBooking(1);
    auto tapped =
        std::make_shared<ProviderDashboardState::TapOutcome>(ProviderDashboardState::TapOutcome::none);
    start(recordTap(state.get(), 3, tapped));
    settle(5);
    // An event can select the v3 map as a page, as above, but a tap on its bar entry asks the
    // caller to open the separate workspace.
    EXPECT_EQ(*tapped, ProviderDashboardState::TapOutcome::openMapsWorkspace);
    EXPECT_EQ(s.currentIndex(), 1) << "the selected entry stays where it was";
}

TEST_F(DashboardStateTest, ModuleControlChangesKeepAValidPage) {
    // An agent on the map: with the map off the intelligence map moves into position 3.
    ProviderDashboardState& agent = make(false);
    // Position 3 is the map among five pages. With four left the position is still valid and is
    // kept, even though another page now stands there.
    agent.onProviderAllBooking(3);
    conditions.mapMode = MapExperienceMode::off;
    agent.onModuleControlsChanged();
    EXPECT_EQ(agent.currentIndex(), 3);
    EXPECT_EQ(agent.currentPage().page, DashboardPage::intelligenceMap);

    // An employee on the map as the last page: the new last page shows.
    conditions = employeeWith({QStringLiteral("exclusive"), QStringLiteral("deals"), QStringLiteral("maps")});
    // This replaces the state created above, so the agent reference must not be used from here on.
    ProviderDashboardState& employee = make(true);
    employee.onProviderAllBooking(3);
    EXPECT_EQ(employee.currentPage().page, DashboardPage::map);
    // The list shrinks from four pages to three, and position 3 falls off its end. The selection
    // moves to position 2, the deals, and not back to home.
    conditions = employeeWith({QStringLiteral("exclusive"), QStringLiteral("deals"), QStringLiteral("maps")},
                              MapExperienceMode::off);
    employee.onModuleControlsChanged();
    EXPECT_EQ(employee.currentPage().page, DashboardPage::deals);
}

TEST_F(DashboardStateTest, BackLeavesOnlyOnASecondRequestWithinTwoSeconds) {
    ProviderDashboardState& s = make(false);
    using B = ProviderDashboardState::BackOutcome;
    EXPECT_EQ(s.backRequested(&clock), B::stay);
    // After three seconds the first request has expired. The second one counts as a new first
    // request and starts another two-second period.
    clock.advance(3s);
    EXPECT_EQ(s.backRequested(&clock), B::stay);
    // One millisecond inside the limit, measured from the second request and not from the first.
    clock.advance(1999ms);
    EXPECT_EQ(s.backRequested(&clock), B::leave);
    EXPECT_EQ(s.backRequested(&clock), B::stay) << "after leaving the count starts again";
}

namespace {

class DashboardScreenTest : public StartupFixture {
protected:
    // These objects are shared by the whole process, so whatever an earlier test installed or left
    // showing is cleared before a screen is built.
    DashboardScreenTest() {
        ZeltoModuleGateService::instance().resetForTests();
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        dashboard_openers::resetForTests();
        workspace_openers::resetForTests();
        toasts::center().clear();
    }
    ~DashboardScreenTest() override {
        // The screen goes first and the loop settles, so that pending work ends while the openers
        // and services it may use are still in place. The resets follow.
        screen.reset();
        settle();
        ZeltoModuleGateService::instance().resetForTests();
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        dashboard_openers::resetForTests();
        workspace_openers::resetForTests();
        toasts::center().clear();
    }
    // The default size is narrow enough for the bar. Opening again builds the new screen before
    // the old one is destroyed, and references to the old one end there.
    ProviderDashboardScreen& open(bool employee, QSize size = {390, 800}) {
        screen = std::make_unique<ProviderDashboardScreen>(employee);
        screen->resize(size);
        screen->show();
        settle(5);
        return *screen;
    }
    // Reads the names a screen reader would say, in bar order, so one comparison covers labels,
    // order and count.
    [[nodiscard]] QStringList barNames() const {
        QStringList names;
        for (TapControl* slot : screen->bottomNav()->slotControls()) {
            names.append(slot->accessibleName());
        }
        return names;
    }
    // Finds a control by what the user hears and skips hidden ones, because closed menus keep
    // their tiles as children. Returns null when nothing visible carries the name.
    template <class T>
    [[nodiscard]] T* named(const QString& name) const {
        for (T* widget : screen->findChildren<T*>()) {
            if (widget->accessibleName() == name && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // Problems come back as bracketed texts instead of a crash or an empty string, so a failed
    // comparison says whether the notice was missing or wrongly named.
    [[nodiscard]] QString pageMessage() const {
        auto* notice = screen->currentPageBoundary()->findChild<FeatureUnavailablePage*>();
        if (notice == nullptr) {
            return QStringLiteral("<no notice>");
        }
        // What the user reads is also what a screen reader says.
        auto* label = notice->findChild<QLabel*>(QStringLiteral("feature_unavailable_message"));
        if (label == nullptr || label->text() != notice->message() || label->accessibleName() != notice->message()) {
            return QStringLiteral("<unnamed notice>");
        }
        return notice->message();
    }

    std::unique_ptr<ProviderDashboardScreen> screen;
};

}  // namespace

TEST_F(DashboardScreenTest, AnAgentDrivesTheBarAndTheQuickActionsToWhatsApp) {
    // Set before the screen opens; the name must appear in the support message at the end of the
    // flow.
    store_test::finish(main::appStore().setFirstName(QStringLiteral("Layla")));
    ProviderDashboardScreen& dashboard = open(false);
    EXPECT_FALSE(dashboard.showsDesktopShell());
    EXPECT_EQ(barNames(), (QStringList{QStringLiteral("Home"), QStringLiteral("Exclusive"),
                                       QStringLiteral("Deals"), QStringLiteral("Maps")}));
    EXPECT_EQ(pageMessage(), QStringLiteral("The home page is not available in this version yet."));

    dashboard.bottomNav()->slotControls().at(2)->activate();
    settle(5);
    EXPECT_EQ(dashboard.state().currentIndex(), 2);
    EXPECT_EQ(dashboard.bottomNav()->selectedIndex(), 2);
    EXPECT_EQ(pageMessage(), QStringLiteral("The deals list is not available in this version yet."));
    EXPECT_EQ(dashboard.currentPageBoundary()->objectName(), QStringLiteral("provider_dashboard_page"));

    auto* button = named<ProviderNavigationQuickAction>(QStringLiteral("Open quick actions"));
    ASSERT_NE(button, nullptr);
    button->activate();
    // The menu fades in and grows from 0.92 about its centre, ending whole.
    auto* look = qobject_cast<QuickActionMenuEffect*>(dashboard.assistantMenu()->graphicsEffect());
    ASSERT_NE(look, nullptr);
    // With animations disabled the menu may already be whole at this point, so the starting values
    // are checked only when it really animates.
    if (!DesignContext::instance().animationsDisabled()) {
        EXPECT_NEAR(look->scale(), 0.92, 1e-6);
        EXPECT_NEAR(look->opacity(), 0.0, 1e-6);
    }
    settle(5);
    // The extra 50 ms carry the animation past its end, so the final values are compared and not
    // the last step before them.
    advance(QuickActionMenuState::kForward + 50ms);
    EXPECT_NEAR(look->scale(), 1.0, 1e-6);
    EXPECT_NEAR(look->opacity(), 1.0, 1e-6);
    ASSERT_TRUE(dashboard.assistantMenu()->isVisible());
    EXPECT_TRUE(dashboard.scrim()->isVisible());
    // The same button renames itself when the menu opens. Looking it up by the old name would now
    // find nothing, which is why the pointer is kept.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Close quick actions"));
    // In English the menu opens at the right end of the bar area, above the bar.
    EXPECT_GT(dashboard.assistantMenu()->geometry().center().x(), dashboard.width() / 2);
    EXPECT_LT(dashboard.assistantMenu()->geometry().bottom(), dashboard.bottomNav()->geometry().top());

    auto* support = named<QuickActionTile>(QStringLiteral("Support"));
    ASSERT_NE(support, nullptr);
    support->activate();
    // The first menu has to finish closing before the support menu takes its place, so the closing
    // time must pass first.
    advance(QuickActionMenuState::kReverse);
    ASSERT_TRUE(dashboard.supportMenu()->isVisible());
    EXPECT_FALSE(dashboard.assistantMenu()->isVisible());
    auto* whatsApp = named<QuickActionTile>(QStringLiteral("WhatsApp"));
    ASSERT_NE(whatsApp, nullptr);
    whatsApp->activate();
    // The link is opened as the menu closes; one launch is expected, not one per menu.
    advance(QuickActionMenuState::kReverse);
    EXPECT_FALSE(dashboard.scrim()->isVisible());
    ASSERT_EQ(platform.urlLauncher().launched().size(), 1);
    EXPECT_EQ(platform.urlLauncher().launched().front().host(), QStringLiteral("wa.me"));
    // The fully encoded form is searched because the name travels inside the address; plain Latin
    // letters stay readable in it.
    EXPECT_TRUE(platform.urlLauncher()
                    .launched()
                    .front()
                    .toString(QUrl::FullyEncoded)
                    .contains(QStringLiteral("Layla")));

    // Agent without an installed launcher: an honest toast, nothing else.
    button->activate();
    settle(5);
    named<QuickActionTile>(QStringLiteral("Zelto Agent"))->activate();
    // The action's result is visible once the menu has closed, so the toast is read after that
    // time.
    advance(QuickActionMenuState::kReverse);
    ASSERT_TRUE(toasts::center().plainToast().has_value());
    EXPECT_EQ(toasts::center().plainToast()->message,
              QStringLiteral("Zelto Agent is not available in this version yet."));

    // The event bus moves the dashboard.
    appEventBus().emitEvent(QString::fromLatin1(kProviderAllBookingEvent), 1);
    // The event carried position 1, the exclusive catalogue, and takes effect on the screen once
    // the loop has run.
    settle(5);
    EXPECT_EQ(pageMessage(), QStringLiteral("The exclusive catalogue is not available in this version yet."));
}

TEST_F(DashboardScreenTest, TheScrimClosesTheMenuAndInstalledPagesReplaceTheNotice) {
    int built = 0;
    // Installed before the screen opens, because the page is built at that moment. The counter
    // shows whether a later step builds it again.
    dashboard_openers::setPage(DashboardPage::home, [&built](const DashboardPageContext&, QWidget* parent) {
        ++built;
        auto* label = new QLabel(QStringLiteral("Real home"), parent);
        label->setObjectName(QStringLiteral("real_home"));
        return label;
    });
    ProviderDashboardScreen& dashboard = open(false);
    EXPECT_EQ(built, 1);
    EXPECT_NE(dashboard.currentPageBoundary()->findChild<QLabel*>(QStringLiteral("real_home")), nullptr);

    dashboard.quickAction()->activate();
    settle(5);
    ASSERT_TRUE(dashboard.scrim()->isVisible());
    // A point in the top left corner, away from the menu, which in English opens at the right end
    // above the bar. The click therefore lands on the scrim itself.
    QTest::mouseClick(dashboard.scrim(), Qt::LeftButton, {}, QPoint(10, 10));
    advance(QuickActionMenuState::kReverse);
    EXPECT_FALSE(dashboard.scrim()->isVisible());
    EXPECT_FALSE(dashboard.assistantMenu()->isVisible());
    EXPECT_EQ(built, 1) << "the page is kept while the menus open and close";
}

TEST_F(DashboardScreenTest, ArabicNamesEveryControlAndOpensTheMenuAtTheLeft) {
    // The language is chosen before the screen is built, so its first labels are already Arabic.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    ProviderDashboardScreen& dashboard = open(false);
    EXPECT_EQ(barNames(), (QStringList{QStringLiteral("الرئيسية"), QStringLiteral("حصري"),
                                       QStringLiteral("الصفقات"), QStringLiteral("الخرائط")}));
    EXPECT_EQ(pageMessage(), QStringLiteral("الصفحة الرئيسية غير متاحة في هذا الإصدار بعد."));
    auto* button = named<ProviderNavigationQuickAction>(QStringLiteral("فتح الإجراءات السريعة"));
    ASSERT_NE(button, nullptr);
    button->activate();
    settle(5);
    ASSERT_TRUE(dashboard.assistantMenu()->isVisible());
    // The mirror image of the English case: the centre of the menu lies in the left half.
    EXPECT_LT(dashboard.assistantMenu()->geometry().center().x(), dashboard.width() / 2);
    EXPECT_NE(named<QuickActionTile>(QStringLiteral("وكيل زيلتو")), nullptr);
    EXPECT_EQ(dashboard.scrim()->accessibleName(), QStringLiteral("إغلاق الإجراءات السريعة"));

    // The quick-action menu is still open here, and the request is nevertheless counted as the
    // first one and answered with the toast.
    dashboard.requestBack();
    ASSERT_TRUE(toasts::center().plainToast().has_value());
    EXPECT_EQ(toasts::center().plainToast()->message, QStringLiteral("اضغط رجوع مرة أخرى للخروج من التطبيق"));
    int left = 0;
    dashboard.setLeaveAction([&left] { ++left; });
    // No time has been advanced since the first request, so this one falls within the two seconds
    // and runs the leave action.
    dashboard.requestBack();
    EXPECT_EQ(left, 1);
}

TEST_F(DashboardScreenTest, AnAgentOnAWideWindowGetsTheDesktopShellAndAnEmployeeNever) {
    // The shell is a simple label: the test is about when the dashboard asks for a shell, not
    // about its contents.
    dashboard_openers::setDesktopShell([](QWidget* parent) {
        auto* shell = new QLabel(QStringLiteral("desktop"), parent);
        shell->setObjectName(QStringLiteral("desktop_shell"));
        return shell;
    });
    ProviderDashboardScreen& agent = open(false, {1280, 720});
    EXPECT_TRUE(agent.showsDesktopShell());
    EXPECT_FALSE(agent.state().isShown());
    // One pixel below the limit of 600. The choice is made again on resizing, so the same screen
    // goes back to its tabs and the state counts as shown.
    agent.resize(599, 720);
    settle(5);
    EXPECT_FALSE(agent.showsDesktopShell());
    EXPECT_TRUE(agent.state().isShown());

    store_test::finish(main::appStore().setUserType(QStringLiteral("handyman")));
    // The shell builder is still installed and the window just as wide, so being an employee is
    // the one thing that keeps the tabs. The agent's screen is destroyed by this call.
    ProviderDashboardScreen& employee = open(true, {1280, 720});
    EXPECT_FALSE(employee.showsDesktopShell());
    EXPECT_EQ(employee.desktopShell(), nullptr);
    EXPECT_EQ(barNames().size(), employee.state().barCount());
}

// Pages pushed over the narrow dashboard (the calculator hub from the home, a calculator from the hub)
// carry a back control in their header, named in the current language, that pops one page at a time.
TEST_F(DashboardScreenTest, PagesPushedOverTheNarrowDashboardGoBackOnePageAtATime) {
    for (const auto& [language, back] : {std::pair{"en", "Back"}, std::pair{"ar", "رجوع"}}) {
        SCOPED_TRACE(language);
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        const QString backName = QString::fromUtf8(back);
        // A guarded pointer, which becomes null if the navigator deletes the page, so the check
        // below can tell a living page from a lost one.
        QPointer<QWidget> home;
        // The builder refers to a variable of this loop pass. It is removed at the end of the
        // pass, before that variable goes away.
        dashboard_openers::setPage(DashboardPage::home, [&home](const DashboardPageContext&, QWidget* parent) {
            home = new QWidget(parent);
            return home.data();
        });
        AppNavigator navigator;
        AppNavigator::setRoot(&navigator);
        auto* dashboard = new ProviderDashboardScreen(false);
        navigator.replaceAll(dashboard, QStringLiteral("Provider dashboard"));
        // Narrower than 600, so the agent gets the tab dashboard and not the desktop shell.
        navigator.resize(560, 900);
        navigator.show();
        settle(5);
        ASSERT_FALSE(dashboard->showsDesktopShell());
        ASSERT_NE(home, nullptr);
        // Searches the top page alone and asks for visibility and the translated name, since pages
        // further down keep their own controls. It must be called again after each change of page.
        const auto shownBack = [&navigator, &backName]() -> ZeltoBackButton* {
            QWidget* page = navigator.currentPage();
            for (ZeltoBackButton* button : page->findChildren<ZeltoBackButton*>()) {
                if (button->isVisible() && button->accessibleName() == backName) {
                    return button;
                }
            }
            return nullptr;
        };
        EXPECT_EQ(shownBack(), nullptr) << "the dashboard itself has nowhere to go back to";

        // The home page serves as the starting point, from which the navigator to push on is
        // found.
        desktop_navigation::desktopPush(
            home, [](QWidget* parent) { return new CalculatorHubScreen(parent); }, QStringLiteral("/calculator"));
        settle(5);
        ASSERT_EQ(navigator.depth(), 2);
        auto* hub = navigator.currentPage()->findChild<CalculatorHubScreen*>();
        ASSERT_NE(hub, nullptr);
        ASSERT_FALSE(hub->tiles().isEmpty());
        ASSERT_NE(shownBack(), nullptr);

        qobject_cast<TapControl*>(hub->tiles().first())->activate();
        settle(5);
        ASSERT_EQ(navigator.depth(), 3) << "a calculator opens over the hub";
        ZeltoBackButton* calculatorBack = shownBack();
        ASSERT_NE(calculatorBack, nullptr);
        // One press takes the depth from 3 to 2, back to the hub. Going home needs the hub's own
        // control, found anew.
        calculatorBack->activate();
        settle(5);
        EXPECT_EQ(navigator.depth(), 2);
        ASSERT_NE(shownBack(), nullptr);
        shownBack()->activate();
        settle(5);
        EXPECT_EQ(navigator.depth(), 1);
        EXPECT_EQ(navigator.currentPage(), dashboard);
        // The root is a plain static pointer to a navigator living in this pass. It is cleared
        // before that navigator is destroyed, and the next pass sets its own.
        AppNavigator::setRoot(nullptr);
        dashboard_openers::resetForTests();
    }
}

TEST_F(DashboardScreenTest, AForcedUpdateSwitchesAutomaticUpdatesOffThreeSecondsAfterStart) {
    // Stored before the dashboard starts, as the check belongs to its start.
    ASSERT_TRUE(platform.preferences().setBool(QString(kForceUpdateKey), true));
    open(false);
    advance(2999ms);
    // At 2999 ms the value is absent, which differs from false: nothing has been written yet. The
    // next millisecond completes the three seconds.
    EXPECT_FALSE(platform.preferences().getBool(QString(kAutoUpdateKey)).has_value());
    advance(1ms);
    EXPECT_EQ(platform.preferences().getBool(QString(kAutoUpdateKey)), std::optional<bool>(false));
}

TEST_F(DashboardScreenTest, TheProfileButtonLoadsOnlyWebPhotosAndIsNamedByItsLabel) {
    int taps = 0;
    QWidget header;
    // The header owns the three buttons, so they are destroyed with it at the end of the test.
    auto* web = new ZeltoHomeProfileButton(QStringLiteral("https://cdn.zelto.test/sara.png"),
                                           QStringLiteral("Profile"), &header);
    auto* plain = new ZeltoHomeProfileButton(QStringLiteral("cdn.zelto.test/sara.png"),
                                             QStringLiteral("الملف الشخصي"), &header);
    auto* other = new ZeltoHomeProfileButton(QStringLiteral("ftp://cdn.zelto.test/sara.png"),
                                             QStringLiteral("Profile"), &header);
    QObject::connect(plain, &TapControl::tapped, &header, [&taps] { ++taps; });
    header.show();
    EXPECT_EQ(web->size(), QSize(48, 48));
    // Asking for a photo and showing one are separate states. A valid address starts the request,
    // and the placeholder stays until an image has arrived.
    EXPECT_TRUE(web->requestsPhoto());
    EXPECT_FALSE(web->showsPhoto()) << "nothing has loaded yet";
    // Without a scheme the address is not a web address, although it names the same host and file
    // as the first button's.
    EXPECT_FALSE(plain->requestsPhoto());
    EXPECT_FALSE(other->requestsPhoto());
    EXPECT_EQ(plain->accessibleName(), QStringLiteral("الملف الشخصي"));
    EXPECT_EQ(web->toolTip(), QStringLiteral("Profile"));
    plain->activate();
    EXPECT_EQ(taps, 1);
}

// The dashboard keeps a home-widget link coordinator from after its first frame: a change of what the
// dashboard depends on (its language) rewrites the stored selection in its normalised form.
TEST_F(DashboardScreenTest, ALanguageChangeRewritesTheStoredHomeWidgetSelectionNormalised) {
    const QString key = QStringLiteral("zelto_home_widget_selection_v1");
    // The stored list mixes usable modules with a repeated one, an unknown name and a number, to
    // show what normalising removes.
    ASSERT_TRUE(platform.preferences().setText(
        key, QStringLiteral(R"({"modules":["crm","crm","nope",5,"wallet","deals","aiChat","zeltoMaps"],"theme":"dark"})")));
    open(false);
    ASSERT_NE(screen->homeWidgetLinks(), nullptr) << "made after the first frame";
    // Read as raw text: the unknown name is still there, so the rewrite seen later comes from the
    // language change and not from opening.
    EXPECT_TRUE(platform.preferences().getText(key)->contains(u"nope")) << "start alone rewrites nothing";

    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    settle();
    const HomeWidgetSelection stored = HomeWidgetSelection::parse(platform.preferences().getText(key));
    // The repeated crm, the unknown name and the number are gone. Four modules remain, in the
    // order in which they were first stored.
    EXPECT_EQ(stored.modules(), (QStringList{QStringLiteral("crm"), QStringLiteral("wallet"), QStringLiteral("deals"),
                                             QStringLiteral("aiChat")}));
    // Parsing may drop the unknown name by itself, so the comparison above does not prove a
    // rewrite. The raw text does.
    EXPECT_FALSE(platform.preferences().getText(key)->contains(u"nope"));
}
