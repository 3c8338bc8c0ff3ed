// Tests for the employee workspace: the dashboard's tab event, the home tab, the profile tab's rules,
// the reviews and earnings lists, the image viewer and the About page.
#include "screens/about/about_us_screen.h"
#include "screens/about/about_us_state.h"
#include "screens/employee/handyman_dashboard_screen.h"
#include "screens/employee/handyman_dashboard_state.h"
#include "screens/employee/handyman_home_fragment.h"
#include "screens/employee/handyman_profile_state.h"
#include "screens/employee/reviews_earnings_screens.h"
#include "screens/employee/reviews_earnings_state.h"
#include "screens/employee/zoom_image_screen.h"
#include "kivo/content/zoom_pan_view.h"
#include "screens/profile/routing_control_page.h"
#include "shell/app_navigator.h"
#include "kivo/pages/virtual_list.h"

#include "networks/account_test_support.h"

#include "kivo/bars/liquid_bars.h"
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "support/test_paths.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVariantMap>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr char kEmployee[] =
    R"({"id":21,"status":1,"api_token":"tok-21","first_name":"Omar","last_name":"Kaabi","email":"omar@team.test",)"
    R"("user_type":"handyman","provider_id":7,"created_at":"2024-03-01"})";

constexpr char kDashboard[] =
    R"({"status":true,"total_booking":9,"completed_booking":4,"remaining_payout":1500,"total_revenue":12000.5,)"
    R"("monthly_revenue":{"revenueData":[{"1":1200},{"2":"350.5"},{"7":500}]},"upcomming_booking":[],)"
    R"("handyman_reviews":[],"isHandymanAvailable":1,"notification_unread_count":7,)"
    R"("commission":{"name":"Standard","type":"fixed","commission":500}})";

boost::json::object bodyOf(const RecordedRequest& request) {
    return json_read::asObject(json_read::parse(request.body));
}

class EmployeeWorkspaceTest : public account_tests::AccountFixture {
protected:
    EmployeeWorkspaceTest() {
        signIn(kEmployee);
        backend.clearRequests();
    }

    // What the deals list is handed: each status the dashboard emits, and the "Completed Deals" tile.
    [[nodiscard]] static EventBus::Subscription recordStatuses(QStringList& statuses) {
        return appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise),
                                       [&statuses](const QVariant& value) { statuses.append(value.toString()); });
    }
    static void showCompletedDeals() {
        appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                                QVariantMap{{QStringLiteral("index"), 1}, {QStringLiteral("booking_type"), QStringLiteral("completed")}});
    }
};

TEST_F(EmployeeWorkspaceTest, TabEventSwitchesAndHandsTheStatusToTheDealsList) {
    HandymanDashboardScreen dashboard;
    QStringList statuses;
    const EventBus::Subscription listening = recordStatuses(statuses);
    showCompletedDeals();
    EXPECT_EQ(dashboard.state().index(), 1);
    auto* title = dashboard.findChild<QLabel*>(QStringLiteral("handyman_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"Deals");
    EXPECT_TRUE(statuses.isEmpty());
    clock.advance(100ms);
    EXPECT_EQ(statuses, QStringList{QStringLiteral("completed")});

    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                            QVariantMap{{QStringLiteral("index"), 1}});
    clock.advance(100ms);
    EXPECT_EQ(statuses.last(), QString());
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                            QVariantMap{{QStringLiteral("index"), 2}});
    clock.advance(100ms);
    EXPECT_EQ(statuses.size(), 2);
    EXPECT_EQ(title->text(), u"Profile");
}

TEST(HandymanDashboardState, TheDealsTabIsOfferedOnlyWithTheDealsPermission) {
    for (const bool deals : {true, false}) {
        HandymanDashboardState::Collaborators collaborators;
        collaborators.canAccessTeamFeature = [deals](QStringView key) { return key != u"deals" || deals; };
        HandymanDashboardState state(collaborators);
        EXPECT_TRUE(state.offers(HandymanDashboardState::kHome));
        EXPECT_TRUE(state.offers(HandymanDashboardState::kProfile));
        EXPECT_EQ(state.offers(HandymanDashboardState::kDeals), deals);
        state.select(HandymanDashboardState::kDeals);
        EXPECT_EQ(state.index(), deals ? HandymanDashboardState::kDeals : HandymanDashboardState::kHome);
    }
    // The permission taken away while the deals tab shows: back to home.
    bool deals = true;
    HandymanDashboardState::Collaborators collaborators;
    collaborators.canAccessTeamFeature = [&deals](QStringView) { return deals; };
    HandymanDashboardState state(collaborators);
    state.select(HandymanDashboardState::kDeals);
    deals = false;
    state.recheck();
    EXPECT_EQ(state.index(), HandymanDashboardState::kHome);
}

TEST_F(EmployeeWorkspaceTest, AnEmployeeWithoutDealsGetsNoDealsTabNorItsTabEvent) {
    signIn(R"({"id":22,"status":1,"api_token":"tok-22","first_name":"Sara","email":"sara@team.test",)"
           R"("user_type":"handyman","team_role":"member","team_permissions":{"deals":false}})");
    ASSERT_FALSE(store().canAccessTeamFeature(u"deals"));
    HandymanDashboardScreen dashboard;
    auto* dealsTab = dashboard.findChild<QWidget*>(QStringLiteral("handyman_nav_1"));
    ASSERT_NE(dealsTab, nullptr);
    EXPECT_TRUE(dealsTab->isHidden());
    EXPECT_FALSE(dashboard.findChild<QWidget*>(QStringLiteral("handyman_nav_2"))->isHidden());
    QStringList statuses;
    const EventBus::Subscription listening = recordStatuses(statuses);
    // The home tab's "Completed Deals" tile: nothing opens, nothing is handed on.
    showCompletedDeals();
    clock.advance(100ms);
    EXPECT_EQ(dashboard.state().index(), HandymanDashboardState::kHome);
    EXPECT_TRUE(statuses.isEmpty());
}

TEST(HandymanDashboardState, DoubleBackPressLeaves) {
    ManualClock clock;
    ScopedClockOverride override(clock);
    int hints = 0;
    HandymanDashboardState::Collaborators collaborators;
    collaborators.toast = [&hints](const QString&) { ++hints; };
    HandymanDashboardState state(collaborators);
    EXPECT_FALSE(state.backPressed());
    clock.advance(1s);
    EXPECT_TRUE(state.backPressed());
    EXPECT_FALSE(state.backPressed());
    clock.advance(3s);
    EXPECT_FALSE(state.backPressed());
    EXPECT_EQ(hints, 3);
}

TEST_F(EmployeeWorkspaceTest, HomeTabShowsTheDashboardAndItsFailure) {
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    HandymanHomeFragment home;
    home.resize(800, 900);
    home.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return home.state().view() == HandymanHomeState::View::content; }));
    auto* greeting = home.findChild<QLabel*>(QStringLiteral("handyman_greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), u"Hello, Omar Kaabi");
    EXPECT_EQ(home.findChild<QWidget*>(QStringLiteral("handyman_upcoming_heading")), nullptr);
    EXPECT_NE(home.findChild<QLabel*>(QStringLiteral("handyman_no_review")), nullptr);
    auto* completed = home.findChild<TapControl*>(QStringLiteral("handyman_tile_completed_deals"));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->accessibleName(), u"Completed Deals: 4");
    EXPECT_EQ(store().notificationCount().toDouble(), 7.0);
    const auto& chart = home.state().answer()->chart;
    ASSERT_EQ(chart.size(), 3U);
    EXPECT_EQ(chart[1].revenue, 350.5);
    EXPECT_EQ(chart[2].revenue, 0.0);

    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 500, R"({"message":"Dashboard down"})");
    run(home.state().refresh());
    EXPECT_EQ(home.state().view(), HandymanHomeState::View::error);
    EXPECT_FALSE(store().isLoading());
    auto* reload = home.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_home_reload"));
    ASSERT_NE(reload, nullptr);
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    reload->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return home.state().view() == HandymanHomeState::View::content; }));
}

TEST(HandymanProfileRules, ExperienceCommissionAndProposal) {
    const dart::DartDateTime now = dart::DartDateTime::parse(QStringLiteral("2026-03-12T12:00:00"));
    const auto created = [&](int days) { return now.addMicroseconds(-std::int64_t{days} * 86400 * 1000000).toIso8601String(); };
    EXPECT_EQ(HandymanProfileState::experienceText(created(364), now, false), u"364 Day");
    EXPECT_EQ(HandymanProfileState::experienceText(created(365), now, false), u"1 Year");
    EXPECT_EQ(HandymanProfileState::experienceText(created(729), now, false), u"1 Year");
    EXPECT_EQ(HandymanProfileState::experienceText(created(730), now, true), u"2 سنة");
    EXPECT_EQ(HandymanProfileState::experienceText(QStringLiteral("soon"), now, false), u"0");

    const std::optional<Commission> fixed =
        HandymanProfileState::storedCommission(QStringLiteral(R"({"name":"Standard","type":"fixed","commission":500})"));
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(HandymanProfileState::commissionLines(*fixed, std::nullopt, QStringLiteral("AED"), false).commissionValue,
              u"AED500 (Villa)");
    const EmployeeAccount split = EmployeeAccount::fromJson(json_read::asObject(json_read::parse(
        R"({"id":1,"employee_split_percent":40.0,"provider_retained_percent":60,"provider_plan_commission_percent":2.5,"split_status":"pending"})")));
    const auto lines = HandymanProfileState::commissionLines(*fixed, split, QStringLiteral("AED"), false);
    EXPECT_EQ(lines.typeValue, u"Employee agreement");
    EXPECT_EQ(lines.commissionValue, u"40.0%");
    EXPECT_EQ(lines.planLine, u"Provider plan 2.5% | Provider keeps 60%");
    EXPECT_FALSE(HandymanProfileState::storedCommission(QString()).has_value());
}

TEST_F(EmployeeWorkspaceTest, AvailabilityFlipsBackWhenTheRequestFails) {
    backend.respondJson("POST", QStringLiteral("/api/handyman-update-available-status"), 500, R"({"message":"No"})");
    QStringList toasts;
    HandymanProfileState::Collaborators collaborators;
    collaborators.toast = [&toasts](const QString& text) { toasts.append(text); };
    HandymanProfileState state(collaborators);
    run(store().setHandymanAvailability(0));
    run(state.toggleAvailability(true));
    EXPECT_FALSE(state.available());
    EXPECT_EQ(toasts.size(), 1);
    EXPECT_EQ(bodyOf(backend.lastRequest()).at("is_available"), boost::json::value(1));
}

TEST_F(EmployeeWorkspaceTest, EarningsPagesKnowTheirLastPage) {
    const auto page = [](int rows) {
        boost::json::array data;
        for (int i = 0; i < rows; ++i) {
            data.push_back(boost::json::object{{"id", i}, {"amount", 10}, {"payment_method", "cash"}});
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", data}});
    };
    backend.respondSequence("GET", QStringLiteral("/api/handyman-payout-list"), {page(25), page(24)});
    TotalEarningScreen screen;
    screen.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return screen.state().view() == TotalEarningState::View::list; }));
    EXPECT_FALSE(screen.state().isLastPage());
    run(screen.state().loadNext());
    EXPECT_TRUE(screen.state().isLastPage());
    EXPECT_EQ(screen.state().rows().size(), 49U);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.list()->cards()->rowCount(), 49);  // the second page's rows joined the list
    EXPECT_EQ(backend.lastRequest().rawQuery, "per_page=25&page=2");
    run(screen.state().loadNext());
    EXPECT_EQ(backend.requestsTo("GET", u"/api/handyman-payout-list").size(), 2);
    EXPECT_EQ(TotalEarningState::paymentMethodText(QStringLiteral("cash")), u"Cash");
}

TEST_F(EmployeeWorkspaceTest, ReviewsPageShowsItsEmptyState) {
    backend.respondJson("POST", QStringLiteral("/api/handyman-reviews"), 200, R"({"data":[]})");
    RatingViewAllScreen reviews(21, QStringLiteral("Reviews"));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return reviews.state().view() == RatingViewAllState::View::empty; }));
    auto* empty = reviews.findChild<QLabel*>(QStringLiteral("reviews_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), u"Get your first review");
    EXPECT_EQ(bodyOf(backend.lastRequest()).at("handyman_id"), boost::json::value(21));
}

TEST(ZoomImageScreen, PagesBounceAndTheBarToggles) {
    ZoomImageScreen viewer(2, {QStringLiteral("https://x/a.png"), QStringLiteral("https://x/b.png"),
                               QStringLiteral("https://x/c.png")});
    EXPECT_EQ(viewer.currentIndex(), 2);
    viewer.showPage(3);
    EXPECT_EQ(viewer.currentIndex(), 2);
    viewer.showPage(1);
    EXPECT_EQ(viewer.currentIndex(), 1);
    EXPECT_FALSE(viewer.showsBar());
    viewer.toggleBar();
    EXPECT_TRUE(viewer.showsBar());
    viewer.toggleBar();
    EXPECT_FALSE(viewer.showsBar());
    viewer.resize(800, 600);
    viewer.show();
    QCoreApplication::processEvents();
    viewer.zoomBy(0.5);
    EXPECT_EQ(viewer.zoom(), 1.0);
    // The image itself grows, past the common 6 ×, and a new page starts fitted.
    viewer.zoomBy(4.0);
    viewer.zoomBy(4.0);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 16.0);
    ZoomPanView* view = nullptr;
    for (ZoomPanView* candidate : viewer.findChildren<ZoomPanView*>()) {
        if (candidate->isVisible()) {
            view = candidate;
        }
    }
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->width(), 400);
    EXPECT_EQ(view->content()->width(), 16 * view->width());
    viewer.showPage(2);
    EXPECT_EQ(viewer.zoom(), 1.0);
    // A tap on the image shows the bar.
    for (ZoomPanView* candidate : viewer.findChildren<ZoomPanView*>()) {
        if (candidate->isVisible()) {
            QTest::mousePress(candidate->content(), Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseRelease(candidate->content(), Qt::LeftButton, {}, QPoint(101, 100));
        }
    }
    EXPECT_TRUE(viewer.showsBar());
}

TEST_F(EmployeeWorkspaceTest, AboutEntriesFollowTheRoleAndTheLongPressIsRefused) {
    QStringList opened;
    QStringList toasts;
    int routing = 0;
    AboutUsState::Collaborators collaborators;
    collaborators.allowed = [](const char*) { return false; };
    collaborators.target = [](const char* name) {
        return std::string(name) == "helplineNumber" ? QStringLiteral("+971800123") : QString();
    };
    collaborators.openLink = [&opened](const QString& value, const QString&) { opened.append(value); };
    collaborators.openRoutingControl = [&routing] { ++routing; };
    collaborators.toast = [&toasts](const QString& text) { toasts.append(text); };
    AboutUsScreen about(collaborators, nullptr);
    const std::vector<AboutEntry> entries = about.state().entries();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].model.title, u"Helpline Number");
    auto* helpline = about.findChild<AboutEntryTile*>(QStringLiteral("about_entry_helpline"));
    ASSERT_NE(helpline, nullptr);
    EXPECT_EQ(helpline->icon(), QStringLiteral("call")) << "the handset of the helpline's icon";
    helpline->activate();
    about.findChild<AboutEntryTile*>(QStringLiteral("about_entry_rate"))->activate();
    EXPECT_EQ(opened, QStringList{QStringLiteral("+971800123")});
    about.state().longPress();
    EXPECT_EQ(routing, 0);
    EXPECT_EQ(toasts.value(0), u"Demo user cannot be granted for this action");
    EXPECT_FALSE(about.state().label().isEmpty());
}

TEST_F(EmployeeWorkspaceTest, AnAgentsLongPressOnTheAboutFooterOpensTheRoutingControlPage) {
    QWidget window;
    AppNavigator navigator(&window);
    navigator.resize(800, 600);
    window.show();
    navigator.push(new QLabel(QStringLiteral("Home")), QStringLiteral("home"));
    AboutUsState::Collaborators collaborators;
    collaborators.allowed = [](const char*) { return false; };
    collaborators.target = [](const char*) { return QString(); };
    collaborators.isTester = [] { return false; };
    collaborators.userType = [] { return QStringLiteral("provider"); };
    auto* about = new AboutUsScreen(collaborators, nullptr);
    navigator.push(about, QStringLiteral("about"));
    QCoreApplication::processEvents();
    about->state().longPress();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<ZeltoRoutingControlPage*>() != nullptr; }, 2000));
}

// The dashboard's chrome in both languages and themes: the liquid navigation bar with its three
// destinations, the bell's count badge, the floating "Deal Request" with its add icon; every text and
// icon readable.
TEST_F(EmployeeWorkspaceTest, DashboardChromeReadsInBothThemesAndLanguages) {
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    const QDir pictures(test_paths::picturesDir());
    QDir().mkpath(pictures.path());
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            HandymanDashboardScreen dashboard;
            // As in the app: the tabs' scrolling pages fill with the theme's window colour.
            dashboard.setPalette(DesignContext::instance().theme().qPalette());
            dashboard.resize(1280, 720);
            dashboard.show();
            (void)run(main::appStore().setNotificationCount(json_read::JsonNumber(7)));
            // The home tab's parts have faded in.
            QTest::qWait(1500);
            auto* navigation = dashboard.findChild<ZeltoLiquidNavigationBar*>(QStringLiteral("handyman_navigation"));
            ASSERT_NE(navigation, nullptr);
            EXPECT_EQ(navigation->destinationControls().size(), 3);
            auto* badge = dashboard.findChild<QLabel*>(QStringLiteral("handyman_badge"));
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->text(), u"7");
            EXPECT_TRUE(badge->isVisibleTo(&dashboard));
            auto* fab = dashboard.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_deal_request"));
            ASSERT_NE(fab, nullptr);
            EXPECT_EQ(fab->icon(), u"add");
            const QImage shot = dashboard.grab().toImage();
            shot.save(pictures.filePath(QStringLiteral("employee-dashboard-%1-%2.png")
                                            .arg(QString::fromLatin1(language), QString::fromLatin1(dark ? "dark" : "light"))));
            for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&dashboard, shot)) {
                ADD_FAILURE() << language << (dark ? " dark: " : " light: ") << fault.text.toStdString() << " "
                              << fault.ratio << ":1 " << fault.foreground.name().toStdString() << " on "
                              << fault.background.name().toStdString();
            }
        }
    }
    (void)run(main::appStore().setNotificationCount(json_read::JsonNumber(0)));
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

}  // namespace
