// Tests for the employee workspace: the dashboard's tab event, the home tab, the profile tab's rules,
// the reviews and earnings lists, the image viewer and the About page.
#include <QFile>
#include <QKeyEvent>
#include <QPainterPath>
#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/content/zoom_pan_view.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/virtual_list.h"
#include "locale/formats.h"
#include "networks/rest_apis_dashboards.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/about/about_us_screen.h"
#include "screens/about/about_us_state.h"
#include "screens/employee/entrance_motion.h"
#include "screens/employee/handyman_dashboard_screen.h"
#include "screens/employee/handyman_dashboard_state.h"
#include "screens/employee/handyman_home_fragment.h"
#include "screens/employee/handyman_profile_fragment.h"
#include "screens/employee/handyman_profile_state.h"
#include "screens/employee/review_list.h"
#include "screens/employee/reviews_earnings_screens.h"
#include "screens/employee/reviews_earnings_state.h"
#include "screens/employee/zoom_image_screen.h"
#include "screens/profile/profile_widgets.h"
#include "screens/profile/routing_control_page.h"
#include "shell/app_navigator.h"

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

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVariantMap>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The account most tests here run under. Its values come back in expectations: the first and last
// names join into the greeting "Hello, Omar Kaabi", and 21 is the id the reviews request must
// carry. It has no "team_permissions"; the test of a refused deals tab signs in a second employee
// instead.
constexpr char kEmployee[] =
    R"({"id":21,"status":1,"api_token":"tok-21","first_name":"Omar","last_name":"Kaabi","email":"omar@team.test",)"
    R"("user_type":"handyman","provider_id":7,"created_at":"2024-03-01"})";

// The answer to /api/handyman-dashboard, shaped for several expectations at once: 4 completed
// deals for the tile, 7 unread for the store's count, and empty deal and review lists for the
// empty sections. The revenue entries mix a number, a number in quotes and a month key that does
// not match its place. The spelling "upcomming_booking" is the key the home tab's list is filled
// from, so it must stay as it is.
constexpr char kDashboard[] =
    R"({"status":true,"total_booking":9,"completed_booking":4,"remaining_payout":1500,"total_revenue":12000.5,)"
    R"("monthly_revenue":{"revenueData":[{"1":1200},{"2":"350.5"},{"7":500}]},"upcomming_booking":[],)"
    R"("handyman_reviews":[],"isHandymanAvailable":1,"notification_unread_count":7,)"
    R"("commission":{"name":"Standard","type":"fixed","commission":500}})";

// Parses a recorded request's body into a JSON object, so that a test can compare one field with
// its JSON kind instead of searching the raw text.
boost::json::object bodyOf(const RecordedRequest& request) {
    return json_read::asObject(json_read::parse(request.body));
}

// GoogleTest builds a new fixture object for each test, so each TEST_F below starts with the
// employee of kEmployee signed in. The scripted backend, the test clock, the store and the
// recorded toasts are reached through the base class.
class EmployeeWorkspaceTest : public account_tests::AccountFixture {
protected:
    // Signs in first and clears the recorded requests afterwards, so that the counts and the "last
    // request" read by the tests concern only what the test itself set off.
    EmployeeWorkspaceTest() {
        signIn(kEmployee);
        backend.clearRequests();
    }

    // What the deals list is handed: each status the dashboard emits, and the "Completed Deals" tile.
    [[nodiscard]] static EventBus::Subscription recordStatuses(QStringList& statuses) {
        // The callback writes into the caller's list by reference, so the list has to outlive the
        // subscription: callers declare the list first and keep the returned subscription in a
        // local after it. A value that holds no string arrives as an empty one.
        return appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise),
                                       [&statuses](const QVariant& value) { statuses.append(value.toString()); });
    }
    // Emits the event as the tile does: index 1 is the deals tab, and "booking_type" is the status
    // its list should be filtered by. The emission reaches subscribers directly, so a dashboard
    // must exist before this is called.
    static void showCompletedDeals() {
        appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                                QVariantMap{{QStringLiteral("index"), 1}, {QStringLiteral("booking_type"), QStringLiteral("completed")}});
    }
};

TEST_F(EmployeeWorkspaceTest, TabEventSwitchesAndHandsTheStatusToTheDealsList) {
    HandymanDashboardScreen dashboard;
    QStringList statuses;
    const EventBus::Subscription listening = recordStatuses(statuses);
    // The event has two effects at different times. The tab and its title change during the
    // emission, while the status is handed on only once 100 ms have passed on the test clock. The
    // empty list checked before the clock advances pins that order.
    showCompletedDeals();
    EXPECT_EQ(dashboard.state().index(), 1);
    auto* title = dashboard.findChild<QLabel*>(QStringLiteral("handyman_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), u"Deals");
    EXPECT_TRUE(statuses.isEmpty());
    clock.advance(100ms);
    EXPECT_EQ(statuses, QStringList{QStringLiteral("completed")});

    // The same tab without a "booking_type": a status is still handed on, but an empty one, so the
    // list grows to two entries.
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                            QVariantMap{{QStringLiteral("index"), 1}});
    clock.advance(100ms);
    // Qt holds a null and an empty QString equal, so this accepts either form of "no status".
    EXPECT_EQ(statuses.last(), QString());
    // Index 2 is the profile tab. It changes the title but hands no status on, so the count stays
    // at the two entries from the deals events.
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab),
                            QVariantMap{{QStringLiteral("index"), 2}});
    clock.advance(100ms);
    EXPECT_EQ(statuses.size(), 2);
    EXPECT_EQ(title->text(), u"Profile");
}

// Drives the state object alone, without the fixture: the permission comes from a callback, so no
// account or backend is needed. The first half builds one state per answer, the second changes the
// answer under a living state.
TEST(HandymanDashboardState, TheDealsTabIsOfferedOnlyWithTheDealsPermission) {
    for (const bool deals : {true, false}) {
        HandymanDashboardState::Collaborators collaborators;
        // Refuses only the key "deals", and only in the round where deals is false. With deals
        // false, "deals" gives false || false and is refused, while another key gives true.
        collaborators.canAccessTeamFeature = [deals](QStringView key) { return key != u"deals" || deals; };
        HandymanDashboardState state(collaborators);
        EXPECT_TRUE(state.offers(HandymanDashboardState::kHome));
        EXPECT_TRUE(state.offers(HandymanDashboardState::kProfile));
        EXPECT_EQ(state.offers(HandymanDashboardState::kDeals), deals);
        state.select(HandymanDashboardState::kDeals);
        // Selecting a tab that is not offered leaves the index where it was, which for a new state
        // is home.
        EXPECT_EQ(state.index(), deals ? HandymanDashboardState::kDeals : HandymanDashboardState::kHome);
    }
    // The permission taken away while the deals tab shows: back to home.
    bool deals = true;
    // This callback captures the flag by reference, unlike the copy taken in the loop, so that the
    // permission can change after the state was built.
    HandymanDashboardState::Collaborators collaborators;
    collaborators.canAccessTeamFeature = [&deals](QStringView) { return deals; };
    HandymanDashboardState state(collaborators);
    state.select(HandymanDashboardState::kDeals);
    deals = false;
    // The state is told to ask again here; the flag alone has no way to notify it. The shown tab
    // is then no longer offered, and the index falls back to home.
    state.recheck();
    EXPECT_EQ(state.index(), HandymanDashboardState::kHome);
}

TEST_F(EmployeeWorkspaceTest, AnEmployeeWithoutDealsGetsNoDealsTabNorItsTabEvent) {
    // Replaces the account signed in by the fixture's constructor with one whose
    // "team_permissions" refuse deals explicitly.
    signIn(R"({"id":22,"status":1,"api_token":"tok-22","first_name":"Sara","email":"sara@team.test",)"
           R"("user_type":"handyman","team_role":"member","team_permissions":{"deals":false}})");
    // The precondition of the whole test: were the store to grant deals here, the hidden tab and
    // the empty status list below would be checked against the wrong account.
    ASSERT_FALSE(store().canAccessTeamFeature(u"deals"));
    HandymanDashboardScreen dashboard;
    auto* dealsTab = dashboard.findChild<QWidget*>(QStringLiteral("handyman_nav_1"));
    ASSERT_NE(dealsTab, nullptr);
    // The refused tab is still created and is only hidden. The tabs therefore keep their numbers:
    // profile is handyman_nav_2 with or without the deals tab.
    EXPECT_TRUE(dealsTab->isHidden());
    EXPECT_FALSE(dashboard.findChild<QWidget*>(QStringLiteral("handyman_nav_2"))->isHidden());
    QStringList statuses;
    const EventBus::Subscription listening = recordStatuses(statuses);
    // The home tab's "Completed Deals" tile: nothing opens, nothing is handed on.
    showCompletedDeals();
    // Waits out the 100 ms after which a permitted dashboard hands the status on. Without this
    // step the empty list below would hold for a permitted employee too and prove nothing.
    clock.advance(100ms);
    EXPECT_EQ(dashboard.state().index(), HandymanDashboardState::kHome);
    EXPECT_TRUE(statuses.isEmpty());
}

// Four presses: the first only hints; the second, 1 s later, leaves; the third comes straight
// after but starts a new pair, so it hints again; the fourth comes 3 s later, too late to complete
// that pair, and hints once more. The press that leaves shows no hint, which makes three hints for
// four presses.
TEST(HandymanDashboardState, DoubleBackPressLeaves) {
    ManualClock clock;
    // Installed before the state is built, so that the state measures the gap between presses on
    // the manual clock and the test needs no real waiting.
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
    // The answer must be scripted before the fragment exists, because the fragment loads by itself
    // without being asked.
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    HandymanHomeFragment home;
    home.resize(800, 900);
    home.show();
    // The load finishes through the event loop, so the test pumps events until the state reports
    // content; only then do the labels below exist to be read.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return home.state().view() == HandymanHomeState::View::content; }));
    auto* greeting = home.findChild<QLabel*>(QStringLiteral("handyman_greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), u"Hello, Omar Kaabi");
    // With no upcoming deals the heading is not built at all, while an empty review list does get
    // its own label.
    EXPECT_EQ(home.findChild<QWidget*>(QStringLiteral("handyman_upcoming_heading")), nullptr);
    EXPECT_NE(home.findChild<QLabel*>(QStringLiteral("handyman_no_review")), nullptr);
    auto* completed = home.findChild<TapControl*>(QStringLiteral("handyman_tile_completed_deals"));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->accessibleName(), u"Completed Deals: 4");
    // Loading the dashboard also carries "notification_unread_count" into the store, which the
    // bell's badge is read from.
    EXPECT_EQ(store().notificationCount().toDouble(), 7.0);
    const auto& chart = home.state().answer()->chart;
    ASSERT_EQ(chart.size(), 3U);
    // The second month's revenue arrives as the text "350.5" and must still be read as a number.
    EXPECT_EQ(chart[1].revenue, 350.5);
    // An entry counts by its place in the list: the third one is keyed "7", so it yields 0 for the
    // third month and its 500 is not shown there.
    EXPECT_EQ(chart[2].revenue, 0.0);

    // From here on the same address fails, so the refresh below turns a tab that already shows
    // content into the error view.
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 500, R"({"message":"Dashboard down"})");
    run(home.state().refresh());
    EXPECT_EQ(home.state().view(), HandymanHomeState::View::error);
    // A failed load must let go of the global busy flag as well, or the app would stay covered by
    // its loader.
    EXPECT_FALSE(store().isLoading());
    auto* reload = home.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_home_reload"));
    ASSERT_NE(reload, nullptr);
    // The good answer is put back before the button is pressed, since pressing it starts the
    // request.
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    reload->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return home.state().view() == HandymanHomeState::View::content; }));
}

// The home tab's chart and sections: the axis in compact currency, the legend's words in their places,
// a curve that never overshoots its points, "View all" from four rows, the placeholder and error panels.
TEST(HandymanHomeRules, CompactAmountsLegendAndCurve) {
    struct Case {
        double amount;
        const char* shown;
    };
    // The thousands keep two significant digits: 1234 is 1.234K and shows 1.2K, and 12345 is
    // 12.345K and shows 12K without a decimal. 999999 would round to 1000K, so it moves up a unit
    // to 1M. Below 1000 the amount is shown as it is, and a whole value gets no ".0".
    for (const Case c : {Case{0, "AED0"}, Case{950, "AED950"}, Case{1234, "AED1.2K"}, Case{12345, "AED12K"},
                         Case{999999, "AED1M"}, Case{3500000, "AED3.5M"}}) {
        EXPECT_EQ(HandymanHomeState::compactAmount(c.amount, QStringLiteral("AED")), QString::fromUtf8(c.shown)) << c.amount;
    }
    EXPECT_EQ(HandymanHomeState::chartLegend(QStringLiteral("AED"), false), u"Monthly Revenue in AED");
    // In Arabic the first two words change, while "in AED" stays in its place at the end.
    EXPECT_EQ(HandymanHomeState::chartLegend(QStringLiteral("AED"), true), QStringLiteral("شهري الإيرادات in AED"));
    // A plateau stays flat: the curve between two equal points does not rise above them.
    const std::vector<QPointF> points{{0, 100}, {10, 20}, {20, 20}, {30, 100}};
    // In widget coordinates y grows downwards, so the plateau at y = 20 is the highest part of the
    // chart and an overshoot would show as a top edge below 20. boundingRect measures the curve
    // itself, not its control points; the 1e-9 only absorbs rounding in that calculation.
    const QPainterPath path = ChartComponent::monotonePath(points);
    EXPECT_GE(path.boundingRect().top(), 20.0 - 1e-9);
    EXPECT_LE(path.boundingRect().bottom(), 100.0 + 1e-9);
    // The curve has to begin and end exactly on the first and last data points; smoothing may only
    // shape what lies between them.
    EXPECT_EQ(path.pointAtPercent(0.0), points.front());
    EXPECT_EQ(path.pointAtPercent(1.0), points.back());
}

TEST_F(EmployeeWorkspaceTest, HomeTabListsUpcomingDealsAndReviewsUnderTheirHeadings) {
    // Builds a dashboard answer with the wanted number of deals and reviews. It starts from
    // kDashboard and replaces just those two lists, so the other fields keep the values that
    // fixture gives them.
    const auto dashboard = [](int deals, int reviews) {
        boost::json::object answer = json_read::asObject(json_read::parse(kDashboard));
        boost::json::array upcoming;
        for (int i = 0; i < deals; ++i) {
            upcoming.push_back(boost::json::object{{"id", 500 + i}, {"status", "pending"}, {"service_name", "Marina flat"}});
        }
        boost::json::array rated;
        for (int i = 0; i < reviews; ++i) {
            rated.push_back(boost::json::object{{"id", i + 1}, {"rating", 4}, {"customer_name", "Mona"}});
        }
        answer["upcomming_booking"] = upcoming;
        answer["handyman_reviews"] = rated;
        return ScriptedResponse::jsonValue(200, answer);
    };
    // The two answers stand on either side of the "View all" limit: 3 deals and 0 reviews for the
    // first load, then 4 of each for the refresh.
    backend.respondSequence("GET", QStringLiteral("/api/handyman-dashboard"), {dashboard(3, 0), dashboard(4, 4)});
    HandymanHomeState::Collaborators firstOfTheRun;
    // Reports that no earlier dashboard is kept, so the tab has to begin with its placeholder
    // whatever tests ran before this one in the same process.
    firstOfTheRun.cached = [] { return std::optional<HandymanDashBoardResponse>(); };
    HandymanHomeFragment home(firstOfTheRun, nullptr);
    home.resize(800, 1400);
    EXPECT_NE(home.findChild<HandymanDashboardShimmer*>(), nullptr);  // the first load of the run
    home.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return home.state().view() == HandymanHomeState::View::content; }));
    // Gives false both when the heading is missing and when its link is disabled. The deals
    // heading is therefore asserted on its own below, so that a false for it can only mean a
    // disabled link.
    const auto link = [&home](const char* name) {
        auto* heading = home.findChild<ViewAllLabel*>(QString::fromLatin1(name));
        return heading != nullptr && heading->link()->isEnabled();
    };
    ASSERT_NE(home.findChild<ViewAllLabel*>(QStringLiteral("handyman_upcoming_heading")), nullptr);
    EXPECT_FALSE(link("handyman_upcoming_heading"));  // three deals
    // The three deals are listed even though "View all" is off: the limit governs the link, not
    // the rows.
    EXPECT_EQ(home.findChild<VirtualList*>(QStringLiteral("handyman_upcoming_list"))->cards()->rowCount(), 3);
    EXPECT_FALSE(home.findChild<QLabel*>(QStringLiteral("handyman_no_review"))->isHidden());
    EXPECT_FALSE(link("handyman_reviews_heading"));
    // Each deal card leaves out its date-and-agency block.
    EXPECT_TRUE(home.findChild<VirtualList*>(QStringLiteral("handyman_upcoming_list"))->cards()->card(0).panel.empty());

    // Starts the second scripted answer. The indicator must be up as soon as the call returns,
    // before the request has been answered.
    home.refreshFromTop();
    EXPECT_TRUE(home.showsRefreshIndicator());
    // The link becomes enabled only with the fourth deal, so waiting for it also waits for the
    // refreshed answer to reach the widgets.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return link("handyman_upcoming_heading"); }));
    EXPECT_TRUE(link("handyman_reviews_heading"));
    EXPECT_TRUE(home.findChild<QLabel*>(QStringLiteral("handyman_no_review"))->isHidden());
    ASSERT_NE(home.findChild<ReviewListViewComponent*>(), nullptr);
    EXPECT_EQ(home.findChild<ReviewListViewComponent*>()->cards().size(), 4);
    // The indicator stays for a set time measured on the test clock, so it goes when that clock is
    // moved on, not simply when the answer arrives.
    clock.advance(std::chrono::milliseconds(HandymanHomeFragment::kRefreshShownMs));
    EXPECT_FALSE(home.showsRefreshIndicator());
}

// The profile tab: the split overrides the stored commission, the proposal offers its two answers, the
// sections carry their titles, the update switch stores its value, and F5 loads again.
TEST_F(EmployeeWorkspaceTest, ProfileTabShowsTheSplitAndItsSections) {
    platform::PreferenceStore* preferences = platform_services::get<platform::PreferenceStore>();
    ASSERT_NE(preferences, nullptr);
    // A stored commission of 500 fixed, which the account's 40 percent split has to override. It
    // is stored before the tab is built, so that the tab could have shown it.
    ASSERT_TRUE(preferences->setText(QString::fromLatin1(rest_apis::kDashboardCommissionKey),
                                     QStringLiteral(R"({"name":"Standard","type":"fixed","commission":500})")));
    ASSERT_TRUE(preferences->setBool(QStringLiteral("FORCE_UPDATE_PROVIDER_APP"), true));
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200,
                        R"({"data":{"id":21,"user_type":"handyman","employee_split_percent":40,"provider_retained_percent":60,)"
                        R"("provider_plan_commission_percent":2.5,"split_status":"pending"}})");
    HandymanProfileFragment tab;
    tab.resize(800, 1600);
    tab.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return tab.state().account().has_value(); }));
    // The account is in the state at this point, but the widgets may still be waiting for queued
    // events; these have to run before the labels are read.
    QCoreApplication::processEvents();
    // getBool returns an optional, so this asks for a stored false: a preference that was not
    // written at all would fail the comparison.
    EXPECT_EQ(preferences->getBool(QStringLiteral("AUTO_UPDATE")), std::optional<bool>(false));
    const auto text = [&tab](const char* name) {
        auto* label = tab.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("handyman_partner_type"), u"Employee agreement");
    EXPECT_EQ(text("handyman_my_commission"), u"40%");
    // The suffix belongs to the fixed commission. With the split shown instead, its label must not
    // be built at all.
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("handyman_my_commission_suffix")), nullptr);
    EXPECT_EQ(text("handyman_plan_line"), u"Provider plan 2.5% | Provider keeps 60%");
    EXPECT_NE(tab.findChild<QWidget*>(QStringLiteral("handyman_commission_badge")), nullptr);
    // The pending split_status in the scripted account is what brings the proposal up; both
    // answers are looked for only after the panel is known to exist.
    ASSERT_NE(tab.findChild<QWidget*>(QStringLiteral("handyman_split_proposal")), nullptr);
    EXPECT_NE(tab.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_split_approve")), nullptr);
    EXPECT_NE(tab.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_split_reject")), nullptr);
    EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("handyman_section_general"))->accessibleName(), u"GENERAL");
    EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("handyman_section_setting"))->accessibleName(), u"SETTING");
    EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("handyman_section_danger"))->accessibleName(), u"DANGER ZONE");
    EXPECT_NE(tab.findChild<QWidget*>(QStringLiteral("handyman_availability_card")), nullptr);

    auto* update = tab.findChild<TapControl*>(QStringLiteral("handyman_update_notify"));
    ASSERT_NE(update, nullptr);
    // This test stores nothing under UPDATE_NOTIFY beforehand, so one activation ending in a
    // stored false also shows that the switch starts out on.
    update->activate();
    EXPECT_EQ(preferences->getBool(QStringLiteral("UPDATE_NOTIFY")), std::optional<bool>(false));

    // The count taken before the key press tells the reload's request from the one the tab sent
    // when it opened.
    const auto before = backend.requestsTo("GET", u"/api/user-detail").size();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    // Sent straight to the tab, so the result does not depend on which widget has the focus or on
    // the window being active. sendEvent handles the event before it returns and does not take
    // ownership, so an event on the stack is fine here.
    QCoreApplication::sendEvent(&tab, &f5);
    EXPECT_TRUE(tab.showsRefreshIndicator());
    ASSERT_TRUE(network_tests::pumpUntil([&] { return backend.requestsTo("GET", u"/api/user-detail").size() > before; }));
    clock.advance(std::chrono::milliseconds(HandymanProfileFragment::kRefreshShownMs));
    EXPECT_FALSE(tab.showsRefreshIndicator());
}

// The Profile destination shows the user's photo in both states while one is stored, else its icons.
TEST_F(EmployeeWorkspaceTest, ProfileDestinationShowsTheUsersPhoto) {
    // The process id in the name keeps test processes running side by side from writing and
    // deleting each other's picture.
    const QString photo = QDir(QDir::tempPath()).filePath(QStringLiteral("employee-photo-%1.png").arg(QCoreApplication::applicationPid()));
    QImage square(32, 32, QImage::Format_ARGB32);
    square.fill(Qt::darkCyan);
    ASSERT_TRUE(square.save(photo));
    HandymanDashboardScreen dashboard;
    auto* bar = dashboard.findChild<ZeltoLiquidNavigationBar*>(QStringLiteral("handyman_navigation"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->showsPicture(2));
    // The dashboard already exists here, so the bar has to follow the store's change live; it is
    // not rebuilt between the two checks.
    run(store().setUserProfile(photo));
    EXPECT_TRUE(bar->showsPicture(2));
    // Selects the profile tab through the event, because a destination may draw itself differently
    // when it is selected.
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab), QVariantMap{{QStringLiteral("index"), 2}});
    EXPECT_TRUE(bar->showsPicture(2));  // selected too
    EXPECT_FALSE(bar->showsPicture(0));
    // Clearing the photo must bring the icons back, and it also leaves no path to the file that is
    // deleted below.
    run(store().setUserProfile(QString()));
    EXPECT_FALSE(bar->showsPicture(2));
    QFile::remove(photo);
}

TEST(HandymanProfileRules, ExperienceCommissionAndProposal) {
    // A fixed "now" handed to the rule, so the day counts do not depend on when the test runs.
    const dart::DartDateTime now = dart::DartDateTime::parse(QStringLiteral("2026-03-12T12:00:00"));
    // Gives the date a number of days before now. The braces widen the count to 64 bits before it
    // is multiplied: 364 days are 31,449,600,000,000 microseconds, far beyond a 32-bit int.
    const auto created = [&](int days) { return now.addMicroseconds(-std::int64_t{days} * 86400 * 1000000).toIso8601String(); };
    // These sit at the edges of a 365-day year with the remainder dropped: 364 days stay in days,
    // 365 make 1 year, 729 still make 1, and 730 make 2. The unit's word is not put into the
    // plural.
    EXPECT_EQ(HandymanProfileState::experienceText(created(364), now, false), u"364 Day");
    EXPECT_EQ(HandymanProfileState::experienceText(created(365), now, false), u"1 Year");
    EXPECT_EQ(HandymanProfileState::experienceText(created(729), now, false), u"1 Year");
    EXPECT_EQ(HandymanProfileState::experienceText(created(730), now, true), u"2 سنة");
    // Text that is no date gives "0" without a unit.
    EXPECT_EQ(HandymanProfileState::experienceText(QStringLiteral("soon"), now, false), u"0");

    const std::optional<Commission> fixed =
        HandymanProfileState::storedCommission(QStringLiteral(R"({"name":"Standard","type":"fixed","commission":500})"));
    ASSERT_TRUE(fixed.has_value());
    const auto fixedLines = HandymanProfileState::commissionLines(*fixed, std::nullopt, QStringLiteral("AED"), false);
    // The value and its suffix come as separate strings, because the tab draws them in different
    // styles; joined, they must read as one phrase with the space supplied by the suffix.
    EXPECT_EQ(fixedLines.commissionValue + fixedLines.suffix, u"AED500 (Villa)");  // the suffix in the secondary style
    // The split is written as 40.0 here and as 40 in the profile tab's test, and the two are shown
    // as "40.0%" and "40%": the number keeps the form in which the JSON gave it.
    const EmployeeAccount split = EmployeeAccount::fromJson(json_read::asObject(json_read::parse(
        R"({"id":1,"employee_split_percent":40.0,"provider_retained_percent":60,"provider_plan_commission_percent":2.5,"split_status":"pending"})")));
    // Both sources are handed over, the fixed commission and the account with a split; each line
    // must come from the account.
    const auto lines = HandymanProfileState::commissionLines(*fixed, split, QStringLiteral("AED"), false);
    EXPECT_EQ(lines.typeValue, u"Employee agreement");
    EXPECT_EQ(lines.commissionValue, u"40.0%");
    EXPECT_EQ(lines.planLine, u"Provider plan 2.5% | Provider keeps 60%");
    // No stored text means no commission, not one with a value of zero.
    EXPECT_FALSE(HandymanProfileState::storedCommission(QString()).has_value());
}

// Stands in for the account request and finishes without suspending. The tests' callbacks call
// this function and are not coroutines themselves, so no coroutine depends on a lambda's captures.
// The text comes from string literals, which live as long as the program.
QCoro::Task<EmployeeAccount> accountAnswer(const char* json) {
    co_return EmployeeAccount::fromJson(json_read::asObject(json_read::parse(json)));
}

// The answer of the split decision, which the state passes on as a toast. The texts used are plain
// ASCII, so reading them as Latin-1 changes nothing.
QCoro::Task<QString> message(const char* text) {
    co_return QString::fromLatin1(text);
}

// The result of a topic change that succeeded; the callers' own counters record whether it was
// asked for at all.
QCoro::Task<bool> topicsAnswer() {
    co_return true;
}

// Stands in for the wallet and settings load, so that only the number of calls matters.
QCoro::Task<void> noSettings() {
    co_return;
}

// A decision reloads the account record alone (not the wallet and the other settings) and the proposal
// goes once it is answered; the busy flag is held until the record is in.
TEST_F(EmployeeWorkspaceTest, SplitDecisionReloadsOnlyTheAccountRecord) {
    int settings = 0;
    int accounts = 0;
    QStringList toasts;
    std::vector<bool> busy;
    HandymanProfileState::Collaborators collaborators;
    // Counted when the callback is called, before the task it returns is awaited; after the one
    // load() the count has to stay at 1.
    collaborators.loadSettings = [&settings](HandymanProfileState&) {
        ++settings;
        return noSettings();
    };
    // The first call answers "pending" and later ones "approved", as a server would once the
    // decision is made. The proposal can thus go away only if the record really is fetched again.
    collaborators.loadAccount = [&accounts](std::int64_t) {
        return accountAnswer(++accounts == 1
                                 ? R"({"id":21,"employee_split_percent":40,"split_status":"pending"})"
                                 : R"({"id":21,"employee_split_percent":40,"split_status":"approved"})");
    };
    collaborators.decideSplit = [](bool approve) { return message(approve ? "Approved." : "Rejected."); };
    collaborators.toast = [&toasts](const QString& text) { toasts.append(text); };
    // Keeps the whole sequence of changes, not just the last value, so that a second raise or a
    // missing release would show.
    collaborators.setBusy = [&busy](bool on) { busy.push_back(on); };
    HandymanProfileState state(collaborators);
    // Uses up the first account answer and the one settings load. It must leave the busy list
    // empty, since the list compared at the end holds only the decision's pair.
    run(state.load());
    ASSERT_TRUE(state.showsProposal());
    run(state.decideSplit(true));
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(accounts, 2);
    EXPECT_FALSE(state.showsProposal());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Approved.")});
    // One raise and one release for the whole decision. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

// "App Notifications" on the tab: without hosted services a change only shows the tab's own toast; with
// them, a change while another action holds the busy flag stores the choice and leaves the topics.
TEST_F(EmployeeWorkspaceTest, AppNotificationsOnTheTabSpeakOfTheDesktopBuildAndWaitOutTheBusyFlag) {
    platform::PreferenceStore* preferences = platform_services::get<platform::PreferenceStore>();
    ASSERT_NE(preferences, nullptr);
    const QString choice = QString::fromLatin1(PushSwitchState::kChoiceKey);
    {
        // This first half has its own scope, so the tab and its callbacks are gone before the
        // second half stores a choice and uses the busy flag.
        HandymanProfileState::Collaborators collaborators;
        collaborators.push.runtimeAvailable = [] { return false; };
        collaborators.loadAccount = [](std::int64_t) { return accountAnswer(R"({"id":21})"); };
        HandymanProfileFragment tab({}, collaborators, nullptr);
        auto* push = tab.findChild<ProfileTileRow*>(QStringLiteral("handyman_push"));
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->accessibleName(), u"App Notifications");
        // The row shows off although no choice is stored: without the hosted runtime the default
        // of "on" does not apply to what is shown.
        EXPECT_FALSE(push->toggleValue());
        push->activate();
        ASSERT_TRUE(network_tests::pumpUntil([&] { return !services->toasts.empty(); }));
        EXPECT_EQ(services->toasts.back(),
                  u"Push notifications are not available on this desktop build yet.");
        // An empty optional, not a stored false. A stored false would keep notifications off
        // later, on a build that does have the runtime.
        EXPECT_FALSE(preferences->getBool(choice).has_value()) << "nothing stored";
    }
    int subscribed = 0;
    int unsubscribed = 0;
    HandymanProfileState::Collaborators collaborators;
    collaborators.push.runtimeAvailable = [] { return true; };
    collaborators.push.hostedUserSignedIn = [] { return true; };
    // Both topic callbacks only count, so the checks below can tell a stored choice from one that
    // was also carried out.
    collaborators.push.subscribe = [&subscribed] {
        ++subscribed;
        return topicsAnswer();
    };
    collaborators.push.unsubscribe = [&unsubscribed](qint64) {
        ++unsubscribed;
        return topicsAnswer();
    };
    HandymanProfileState state(collaborators);
    EXPECT_TRUE(state.pushShown());  // the choice is on when none is stored
    // Plays the part of another action that is still running and holds the global busy flag.
    store().setLoading(true);
    run(state.togglePush(false));
    // The choice is written and shown even though the topics were left alone, so the user's wish
    // is kept while the flag is taken.
    EXPECT_EQ(preferences->getBool(choice), std::optional<bool>(false));
    EXPECT_EQ(unsubscribed, 0);
    EXPECT_FALSE(state.pushShown());
    // Releases the flag on behalf of that other action. The next toggle is then free to reach the
    // topics, and it must put the flag down again itself.
    store().setLoading(false);
    run(state.togglePush(true));
    EXPECT_EQ(subscribed, 1);
    EXPECT_TRUE(state.pushShown());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(EmployeeWorkspaceTest, AvailabilityFlipsBackWhenTheRequestFails) {
    backend.respondJson("POST", QStringLiteral("/api/handyman-update-available-status"), 500, R"({"message":"No"})");
    QStringList toasts;
    HandymanProfileState::Collaborators collaborators;
    collaborators.toast = [&toasts](const QString& text) { toasts.append(text); };
    HandymanProfileState state(collaborators);
    // Starts from unavailable, so that falling back to the earlier value can be told apart from
    // keeping the wished one.
    run(store().setHandymanAvailability(0));
    run(state.toggleAvailability(true));
    EXPECT_FALSE(state.available());
    EXPECT_EQ(toasts.size(), 1);
    // The request did carry the wished value, so the switch went back because of the failure and
    // not because nothing was sent. The field goes as the number 1: a JSON number does not equal a
    // JSON true.
    EXPECT_EQ(bodyOf(backend.lastRequest()).at("is_available"), boost::json::value(1));
}

TEST_F(EmployeeWorkspaceTest, EarningsPagesKnowTheirLastPage) {
    // Builds one payout page. Only the number of rows matters in this test, so each page counts
    // its ids from 0.
    const auto page = [](int rows) {
        boost::json::array data;
        for (int i = 0; i < rows; ++i) {
            data.push_back(boost::json::object{{"id", i}, {"amount", 10}, {"payment_method", "cash"}});
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", data}});
    };
    // A page asks for 25 rows. The first comes full, so more may follow; the second holds 24 and
    // so must be taken as the last.
    backend.respondSequence("GET", QStringLiteral("/api/handyman-payout-list"), {page(25), page(24)});
    TotalEarningScreen screen;
    screen.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return screen.state().view() == TotalEarningState::View::list; }));
    EXPECT_FALSE(screen.state().isLastPage());
    EXPECT_FALSE(main::appStore().isLoading());  // the first page sets no busy flag
    run(screen.state().loadNext());
    EXPECT_TRUE(screen.state().isLastPage());
    EXPECT_EQ(screen.state().rows().size(), 49U);
    // The state has its 49 rows as soon as loadNext is done; the list widget takes them over in a
    // later event.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.shownRows(), 49);  // the second page's rows joined the list
    EXPECT_EQ(backend.lastRequest().rawQuery, "per_page=25&page=2");
    // After the last page a further call must not reach the backend, which is why the count stays
    // at the two requests made before.
    run(screen.state().loadNext());
    EXPECT_EQ(backend.requestsTo("GET", u"/api/handyman-payout-list").size(), 2);
}

// A payout row: the method with its first letter raised, the description only when there is one, the
// amount 0 when absent, "-" for a date that cannot be read.
TEST_F(EmployeeWorkspaceTest, PayoutRowsShowWhatTheyHold) {
    // One payout as JSON and what its card should show. A null date means the text is not
    // compared, as for the first row, whose date can be read and is then formatted.
    struct Case {
        const char* row;
        const char* method;
        bool description;
        const char* date;
    };
    const Case cases[] = {
        {R"({"payment_method":"cash","description":"March split","amount":250,"created_at":"2024-03-05 10:00:00"})", "Cash", true, nullptr},
        {R"({"payment_method":"bank","description":""})", "Bank", false, "-"},
        {R"({"created_at":"soon"})", "", false, "-"},
    };
    for (const Case& c : cases) {
        const TotalData data = TotalData::fromJson(json_read::asObject(json_read::parse(c.row)));
        // The second argument is the card's key in the list; it has no effect on the texts checked
        // here.
        const VirtualCard card = TotalEarningWidget::card(data, QStringLiteral("1"));
        ASSERT_FALSE(card.lines.empty());
        EXPECT_EQ(card.lines[0].label, u"Payment Method ");
        EXPECT_EQ(card.lines[0].text, QString::fromUtf8(c.method)) << c.row;
        // The description is a second line, and an empty one counts as absent: the "bank" row
        // sends "" and has one line, just like the row without the field.
        EXPECT_EQ(card.lines.size(), c.description ? 2U : 1U) << c.row;
        // The panel has both entries even when the payout names neither value; their order, amount
        // then date, is what the accessible name relies on.
        ASSERT_EQ(card.panel.size(), 2U);
        EXPECT_EQ(card.panel[0].label, u"Amount");
        EXPECT_EQ(card.panel[1].label, u"Date");
        if (!data.amount) {
            // The expected text is produced with the current price settings, so the check holds
            // whatever currency or decimals are set.
            EXPECT_EQ(card.panel[0].text, NumExtension::toPriceFormat(0.0, price_display::settings()))
                << c.row;
        }
        if (c.date) {
            EXPECT_EQ(card.panel[1].text, QString::fromUtf8(c.date)) << c.row;
        }
        // A screen reader hears the method, the amount and the date.
        EXPECT_EQ(card.accessibleName, QStringLiteral("Payment Method %1, %2, %3")
                                           .arg(card.lines[0].text, card.panel[0].text, card.panel[1].text));
    }
}

// 500 payouts (20 full pages): the list holds every row but paints only those in view, each row is an
// accessible list item reached by the keyboard, End brings the last row into view and asks for the next page,
// and only the page appended fades in.
TEST_F(EmployeeWorkspaceTest, ALongEarningsListBuildsOnlyWhatIsInView) {
    // Counts on across the pages, so the ids run from 0 to 502 without a repeat. The list finds
    // its rows by these ids as keys, and "0", "499" and the keyboard steps below depend on that.
    int next = 0;
    const auto page = [&next](int rows) {
        boost::json::array data;
        for (int i = 0; i < rows; ++i, ++next) {
            data.push_back(boost::json::object{{"id", next},
                                               {"amount", 10 + next},
                                               {"payment_method", "cash"},
                                               {"description", "Split"},
                                               {"created_at", "2024-03-05 10:00:00"}});
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", data}});
    };
    QList<ScriptedResponse> pages;
    for (int i = 0; i < 20; ++i) {
        pages.push_back(page(25));
    }
    // Page 21 holds 3 rows. Being short, it is the last page, and it is fetched only when End asks
    // for it.
    pages.push_back(page(3));
    backend.respondSequence("GET", QStringLiteral("/api/handyman-payout-list"), pages);
    TotalEarningScreen screen;
    screen.resize(1280, 720);
    screen.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return screen.shownRows() == 25; }));
    // Page 1 came with opening the screen, so 19 more make 20 pages, 20 × 25 = 500 rows.
    for (int i = 1; i < 20; ++i) {
        run(screen.state().loadNext());
    }
    ASSERT_EQ(screen.state().rows().size(), 500U);
    QCoreApplication::processEvents();
    ASSERT_EQ(screen.shownRows(), 500);
    VirtualList* list = screen.list();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isFadingIn());
    // Row "0" came with the first page and row "499" with the latest one, so the two opacities
    // show that the fade covers only what was added.
    EXPECT_EQ(list->opacityOf(QStringLiteral("0")), 1.0) << "rows shown before stay as they are";
    EXPECT_LT(list->opacityOf(QStringLiteral("499")), 1.0) << "the page appended fades in";
    // Counting starts afresh here, because the rows painted while the pages came in would spoil
    // the number. repaint() draws at once, whereas update() would only queue the drawing and leave
    // the count at 0.
    list->cardDelegate()->resetPaintCount();
    list->viewport()->repaint();
    EXPECT_GT(list->cardDelegate()->paintCount(), 0);
    EXPECT_LT(list->cardDelegate()->paintCount(), 20) << "only the rows in view are painted";
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("499")), 0);

    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(shown, nullptr);
    // Accessibility sees all 500 rows although only a few are painted, so a screen reader can tell
    // the list's true length.
    ASSERT_EQ(shown->childCount(), 500);
    EXPECT_EQ(shown->child(0)->role(), QAccessible::ListItem);
    // Only the start of the name is compared; the amount and date after it follow the format
    // settings.
    EXPECT_TRUE(shown->child(0)->text(QAccessible::Name).startsWith(u"Payment Method Cash, "))
        << shown->child(0)->text(QAccessible::Name).toStdString();

    list->setFocus();
    // Home gives the steps a known start: the current row is "0", so Down must lead to "1",
    // whatever was current before.
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(list->currentKey(), u"0");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentKey(), u"1");
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentKey(), u"499");
    // Moving to the last row is what sends the request for the next page; the test itself does not
    // call loadNext here.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return screen.state().rows().size() == 503U; }));
    EXPECT_EQ(backend.lastRequest().rawQuery, "per_page=25&page=21");
    EXPECT_TRUE(screen.state().isLastPage());
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.shownRows(), 503);
    // The three rows added below must not push the current row out of view. An empty rectangle
    // would mean that the row has no place in the view.
    EXPECT_FALSE(list->rowRect(QStringLiteral("499")).isEmpty()) << "the last row came into view";
    // F5 on the list is the page's refresh.
    QTest::keyClick(list, Qt::Key_F5);
    EXPECT_TRUE(screen.showsRefreshIndicator());
}

// A second opening starts from the run's last list, then shows the fresh first page; a failed next page
// shows the error panel, and its "Reload" starts again from page 1 under the busy flag.
TEST_F(EmployeeWorkspaceTest, EarningsStartFromTheLastListAndReloadFromPageOne) {
    // The first id differs from page to page, so that rows from different answers cannot share a
    // key.
    const auto page = [](int rows, int first) {
        boost::json::array data;
        for (int i = 0; i < rows; ++i) {
            data.push_back(boost::json::object{{"id", first + i}, {"amount", 5}, {"payment_method", "bank"}});
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", data}});
    };
    // The four answers are used up strictly in order: the first screen's page, the second screen's
    // fresh page, the failing refresh, and the page after "Reload". An extra request anywhere
    // would shift the answers that follow.
    backend.respondSequence("GET", QStringLiteral("/api/handyman-payout-list"),
                            {page(25, 0), page(3, 100), ScriptedResponse::jsonValue(500, boost::json::object{{"message", "Server down"}}),
                             page(2, 200)});
    {
        // Lives only in this scope. What it leaves behind is the kept list of 25 rows that the
        // next screen opens with.
        TotalEarningScreen first;
        // Its own first page (an earlier list of the run may show until then).
        ASSERT_TRUE(network_tests::pumpUntil([&] { return first.state().rows().size() == 25; }));
    }
    TotalEarningScreen second;
    EXPECT_EQ(second.state().view(), TotalEarningState::View::list);  // at once, from the last list
    EXPECT_EQ(second.shownRows(), 25);
    // The fresh page replaces the kept list: 3 rows, where adding them would have given 28.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return second.state().rows().size() == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(second.shownRows(), 3);
    EXPECT_TRUE(second.state().isLastPage());

    second.refreshFromTop();  // the desktop's refresh: a full first page clears the last-page flag again
    EXPECT_TRUE(second.showsRefreshIndicator());
    ASSERT_TRUE(network_tests::pumpUntil([&] { return second.state().view() == TotalEarningState::View::failed; }));
    EXPECT_FALSE(main::appStore().isLoading());
    ASSERT_NE(second.findChild<ErrorStateWidget*>(), nullptr);
    auto* reload = second.findChild<ZeltoLiquidButton*>(QStringLiteral("total_earning_reload"));
    ASSERT_NE(reload, nullptr);
    reload->activate();
    // The flag is up as soon as the button is activated, unlike on the first load of a screen, and
    // it is released again once the list is in.
    EXPECT_TRUE(main::appStore().isLoading());
    ASSERT_TRUE(network_tests::pumpUntil([&] { return second.state().view() == TotalEarningState::View::list; }));
    EXPECT_EQ(backend.lastRequest().rawQuery, "per_page=25&page=1");
    EXPECT_FALSE(main::appStore().isLoading());
    // After the reload only the 2 new rows remain; the 3 from before the failure are not kept.
    EXPECT_EQ(second.state().rows().size(), 2U);
}

TEST_F(EmployeeWorkspaceTest, ReviewsPageShowsItsEmptyStateAndItsCards) {
    // The first answer is an empty list and the second has two reviews, one for each of the two
    // screens opened below. The second review lacks a "service_id" on purpose of the tap check
    // further down.
    backend.respondSequence("POST", QStringLiteral("/api/handyman-reviews"),
                            {ScriptedResponse::jsonValue(200, boost::json::object{{"data", boost::json::array{}}}),
                             ScriptedResponse::jsonValue(200, json_read::parse(
                                 R"({"data":[{"id":1,"rating":4,"review":"Quick and clear","service_id":31,"customer_name":"Mona",)"
                                 R"("service_name":"Marina flat"},{"id":2,"rating":3.5,"customer_name":"Ali"}]})"))});
    {
        RatingViewAllScreen reviews(21, QStringLiteral("Reviews"));
        ASSERT_TRUE(network_tests::pumpUntil([&] { return reviews.state().view() == RatingViewAllState::View::empty; }));
        auto* empty = reviews.findChild<QLabel*>(QStringLiteral("reviews_empty_title"));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->text(), u"Get your first review");
        EXPECT_EQ(reviews.findChild<QLabel*>(QStringLiteral("reviews_empty_subtitle"))->text(),
                  u"Capture high-quality product reviews for your Deal Request");
        EXPECT_NE(reviews.findChild<EmptyStateWidget*>(), nullptr);
        // The reviews are asked for by POST: the employee's id, passed to the screen, travels in
        // the body, while the paging stays in the address and asks for everything at once.
        EXPECT_EQ(bodyOf(backend.lastRequest()).at("handyman_id"), boost::json::value(21));
        EXPECT_EQ(backend.lastRequest().rawQuery, "per_page=all");
    }
    QList<qint64> opened;
    // Replaces what a tap on a review card does for the whole class, so the test can record the
    // deal's id without opening a page.
    ReviewWidget::setOpenDealRecord([&opened](QWidget*, qint64 serviceId) { opened.append(serviceId); });
    RatingViewAllScreen reviews(21, QStringLiteral("Reviews"));
    EXPECT_NE(reviews.findChild<ReviewShimmer*>(), nullptr);  // while the request runs
    ASSERT_TRUE(network_tests::pumpUntil([&] { return reviews.state().view() == RatingViewAllState::View::list; }));
    ASSERT_NE(reviews.list(), nullptr);
    ASSERT_EQ(reviews.list()->cards().size(), 2);
    // Each card is the deal record's review card, its rating on the pill with one decimal.
    EXPECT_EQ(reviews.list()->cards()[0]->findChild<QWidget*>(QStringLiteral("review_rating"))->accessibleName(), u"4.0");
    EXPECT_EQ(reviews.list()->cards()[1]->findChild<QWidget*>(QStringLiteral("review_rating"))->accessibleName(), u"3.5");
    reviews.list()->cards()[0]->activate();
    reviews.list()->cards()[1]->activate();  // names no deal: the record 0 opens
    EXPECT_EQ(opened, (QList<qint64>{31, 0}));
    // The hook is static and refers to this test's own list, so it has to be emptied before the
    // list goes out of scope, or a later tap would write into a dead object.
    ReviewWidget::setOpenDealRecord({});
}

// A row's entrance: nothing before its delay, then the fade linear and the slide easing to its place.
TEST(EntranceMotion, RowsFadeAndSlideAfterTheirDelay) {
    // The third row, index 2, starts after 2 × 50 = 100 ms. Its fade runs 2000 ms and its slide
    // 500 ms over a distance of 50, so the whole entrance ends with the fade at 100 + 2000 = 2100
    // ms.
    const entrance_motion::Timing third = entrance_motion::listRow(2, 2000, 50, 500, 50);
    EXPECT_EQ(entrance_motion::totalMs(third), 2100);
    struct Case {
        int elapsed;
        double opacity;
        double offset;
    };
    // At 100 ms the delay is just over and nothing has moved yet. At 1100 ms the fade is halfway,
    // (1100 - 100) / 2000 = 0.5, while the slide ended long before, at 600 ms.
    for (const Case& c : {Case{0, 0.0, 50.0}, Case{100, 0.0, 50.0}, Case{1100, 0.5, 0.0}, Case{2100, 1.0, 0.0}}) {
        const entrance_motion::Look look = entrance_motion::at(third, c.elapsed);
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity) << c.elapsed;
        EXPECT_DOUBLE_EQ(look.offset, c.offset) << c.elapsed;
    }
    // Halfway through the slide, 250 of its 500 ms. A steady slide would have exactly 25 of the 50
    // left here.
    const entrance_motion::Look midway = entrance_motion::at(third, 100 + 250);
    EXPECT_GT(midway.offset, 0.0);
    EXPECT_LT(midway.offset, 25.0);  // decelerating: more than half the way after half the time
}

TEST(ZoomImageScreen, PagesBounceAndTheBarToggles) {
    ZoomImageScreen viewer(2, {QStringLiteral("https://x/a.png"), QStringLiteral("https://x/b.png"),
                               QStringLiteral("https://x/c.png")});
    EXPECT_EQ(viewer.currentIndex(), 2);
    // The three pages are 0 to 2, so page 3 does not exist and the viewer stays on the last one
    // instead of wrapping round.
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
    // The viewer has to be shown and laid out from here on: the checks below pick the visible
    // image view and compare real widths.
    viewer.show();
    QCoreApplication::processEvents();
    // Halving would give 0.5, but an image is not made smaller than its fitted size, so the zoom
    // stays at 1.
    viewer.zoomBy(0.5);
    EXPECT_EQ(viewer.zoom(), 1.0);
    // The image itself grows, past the common 6 ×, and a new page starts fitted.
    viewer.zoomBy(4.0);
    // The factors multiply, 4 × 4 = 16.
    viewer.zoomBy(4.0);
    EXPECT_DOUBLE_EQ(viewer.zoom(), 16.0);
    ZoomPanView* view = nullptr;
    // The viewer holds more than one image view; the visible one belongs to the current page.
    for (ZoomPanView* candidate : viewer.findChildren<ZoomPanView*>()) {
        if (candidate->isVisible()) {
            view = candidate;
        }
    }
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->width(), 400);
    // The picture's own widget has to grow with the zoom, to 16 times the width of the view around
    // it, so this checks the drawn size and not just the reported number.
    EXPECT_EQ(view->content()->width(), 16 * view->width());
    viewer.showPage(2);
    EXPECT_EQ(viewer.zoom(), 1.0);
    // A tap on the image shows the bar.
    for (ZoomPanView* candidate : viewer.findChildren<ZoomPanView*>()) {
        if (candidate->isVisible()) {
            // Press and release are one pixel apart. So small a movement must still count as a tap
            // and not as the start of a drag.
            QTest::mousePress(candidate->content(), Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseRelease(candidate->content(), Qt::LeftButton, {}, QPoint(101, 100));
        }
    }
    EXPECT_TRUE(viewer.showsBar());
}

// An opener showing the same address hands its picture over: it flies from the opener's place to its
// fitted place (at once, without a flight, while motion is reduced); another address starts none.
TEST(ZoomImageScreen, TheOpenersPictureFliesIn) {
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("hero-%1.png").arg(QCoreApplication::applicationPid()));
    QImage wide(200, 100, QImage::Format_ARGB32);
    wide.fill(Qt::darkMagenta);
    ASSERT_TRUE(wide.save(file));
    QWidget opener;
    // The opener shows a 200 × 100 picture in a 60 × 60 box, so its place differs in both size and
    // shape from the fitted one the picture flies to.
    CachedImageWidget::Options options;
    options.height = 60;
    options.width = 60;
    auto* thumb = new CachedImageWidget(file, options, &opener);
    opener.resize(100, 100);
    opener.show();
    // The opener must have its picture loaded before a viewer is built, since that picture is what
    // it hands over.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return thumb->state() == CachedImageWidget::State::loaded; }));
    // The picture is scaled by the smaller of 400 / 200 = 2 and 400 / 100 = 4, which gives 400 ×
    // 200. Centred in the 400 high area it leaves (400 - 200) / 2 = 100 above it.
    EXPECT_EQ(ZoomImageScreen::heroTarget(QSizeF(200, 100), QRectF(0, 0, 400, 400)), QRectF(0, 100, 400, 200));
    for (const bool reduced : {false, true}) {
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = reduced;
        DesignContext::instance().setEnvironment(environment);
        ZoomImageScreen viewer(0, {file});
        // The opener is named before the viewer is shown, so that the flight can begin with its
        // first layout.
        viewer.flyFrom(&opener);
        viewer.resize(400, 400);
        viewer.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(viewer.heroInFlight(), !reduced) << "reduced " << reduced;
        // The flight has to end by itself within 2 seconds. With motion reduced none was started,
        // so the condition holds straight away.
        EXPECT_TRUE(network_tests::pumpUntil([&] { return !viewer.heroInFlight(); }, 2s));
    }
    ViewEnvironment environment = DesignContext::instance().environment();
    // The environment is shared by the whole process and was left with motion reduced by the last
    // round. It is switched back before the next viewer, whose missing flight would otherwise be
    // due to the setting and not to its different address.
    environment.disableAnimations = false;
    DesignContext::instance().setEnvironment(environment);
    ZoomImageScreen other(0, {QStringLiteral("https://x/other.png")});
    other.flyFrom(&opener);
    other.resize(400, 400);
    other.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(other.heroInFlight());
    QFile::remove(file);
}

TEST_F(EmployeeWorkspaceTest, AboutEntriesFollowTheRoleAndTheLongPressIsRefused) {
    QStringList opened;
    QStringList toasts;
    int routing = 0;
    AboutUsState::Collaborators collaborators;
    // Refuses each entry that depends on a permission; what the page still lists below does not
    // need one.
    collaborators.allowed = [](const char*) { return false; };
    // Only the helpline has a target. The "rate" entry is still listed, but the tap on it further
    // down must open nothing.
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
    // The account is a plain employee, so the long press ends in a toast and the callback that
    // would open the page is not called.
    about.state().longPress();
    EXPECT_EQ(routing, 0);
    // value(0) gives an empty string when there is no toast, so a missing one fails the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(toasts.value(0), u"Demo user cannot be granted for this action");
    EXPECT_FALSE(about.state().label().isEmpty());
    // The build label's muted colour is the current theme's, also after a live switch.
    auto* label = about.findChild<QLabel*>(QStringLiteral("about_build_label"));
    ASSERT_NE(label, nullptr);
    const bool wasDark = DesignContext::instance().theme().dark;
    // The label was built under the other theme. Its colour must change with the switch itself,
    // without the page being opened anew.
    DesignContext::instance().setDarkMode(!wasDark);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), design::theme().palette.textSecondary);
    // The theme is shared by all tests of the process, so the one found at the start is put back;
    // the label has to follow this switch too.
    DesignContext::instance().setDarkMode(wasDark);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), design::theme().palette.textSecondary);
}

TEST_F(EmployeeWorkspaceTest, AnAgentsLongPressOnTheAboutFooterOpensTheRoutingControlPage) {
    QWidget window;
    // The page under test finds its way through this navigator, so it needs a real window and a
    // home page beneath it.
    AppNavigator navigator(&window);
    navigator.resize(800, 600);
    window.show();
    navigator.push(new QLabel(QStringLiteral("Home")), QStringLiteral("home"));
    AboutUsState::Collaborators collaborators;
    collaborators.allowed = [](const char*) { return false; };
    collaborators.target = [](const char*) { return QString(); };
    // Not a tester, so it is the user type "provider" alone that lets the long press through. The
    // previous test, under an employee's account, is the counterpart that is refused.
    collaborators.isTester = [] { return false; };
    collaborators.userType = [] { return QStringLiteral("provider"); };
    auto* about = new AboutUsScreen(collaborators, nullptr);
    navigator.push(about, QStringLiteral("about"));
    QCoreApplication::processEvents();
    about->state().longPress();
    // The new page may appear only after further events, so the test waits up to 2 seconds for it.
    // The search starts at the window, because the page is put into the navigator and not into the
    // About page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChild<ZeltoRoutingControlPage*>() != nullptr; }, 2000));
}

// The dashboard's chrome in both languages and themes: the liquid navigation bar with its three
// destinations, the bell's count badge, the floating "Deal Request" with its add icon; every text and
// icon readable.
TEST_F(EmployeeWorkspaceTest, DashboardChromeReadsInBothThemesAndLanguages) {
    backend.respondJson("GET", QStringLiteral("/api/handyman-dashboard"), 200, kDashboard);
    const QDir pictures(test_paths::picturesDir());
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(pictures.path());
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            // Built anew for each of the four combinations, after the language and theme are set,
            // so its texts and colours come from that combination from the start.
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
            // Visibility is asked relative to the dashboard, so the answer concerns the badge and
            // the widgets between the two, not the state of the window.
            EXPECT_TRUE(badge->isVisibleTo(&dashboard));
            auto* fab = dashboard.findChild<ZeltoLiquidButton*>(QStringLiteral("handyman_deal_request"));
            ASSERT_NE(fab, nullptr);
            EXPECT_EQ(fab->icon(), u"add");
            const QImage shot = dashboard.grab().toImage();
            // The picture is only left for viewing; whether it could be saved does not decide the
            // test.
            shot.save(pictures.filePath(QStringLiteral("employee-dashboard-%1-%2.png")
                                            .arg(QString::fromLatin1(language), QString::fromLatin1(dark ? "dark" : "light"))));
            for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&dashboard, shot)) {
                // Adds a failure without ending the test, so one run names every unreadable text
                // in the four combinations with its ratio and both colours.
                ADD_FAILURE() << language << (dark ? " dark: " : " light: ") << fault.text.toStdString() << " "
                              << fault.ratio << ":1 " << fault.foreground.name().toStdString() << " on "
                              << fault.background.name().toStdString();
            }
        }
    }
    (void)run(main::appStore().setNotificationCount(json_read::JsonNumber(0)));
    // Language and theme belong to the whole process. They are set to fixed values here, so the
    // tests that follow do not inherit Arabic or the light theme.
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}


// The employee's own pages, each in both languages and themes: every text and icon reads on what it is
// drawn on. The pictures are left for a look.
TEST_F(EmployeeWorkspaceTest, EmployeePagesReadInBothThemesAndLanguages) {
    // The second payout has no description and no date, so the contrast check also sees a short
    // row and its "-".
    backend.respondJson("GET", QStringLiteral("/api/handyman-payout-list"), 200,
                        R"({"data":[{"id":1,"amount":250,"payment_method":"cash","description":"March split","created_at":"2024-03-05 10:00:00"},)"
                        R"({"id":2,"amount":90.5,"payment_method":"bank"}]})");
    backend.respondJson("POST", QStringLiteral("/api/handyman-reviews"), 200,
                        R"({"data":[{"id":1,"rating":4.5,"review":"Quick and clear, kept us informed at every stage of the deal.","service_id":31,)"
                        R"("customer_name":"Mona Saeed","service_name":"Marina flat","created_at":"2024-03-05 10:00:00"}]})");
    // The split is pending, so the proposal panel with its two buttons is among the things checked
    // for contrast.
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200,
                        R"({"data":{"id":21,"user_type":"handyman","employee_split_percent":40,"provider_retained_percent":60,)"
                        R"("provider_plan_commission_percent":2.5,"split_status":"pending"}})");
    platform::PreferenceStore* preferences = platform_services::get<platform::PreferenceStore>();
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(preferences->setText(QString::fromLatin1(rest_apis::kDashboardCommissionKey),
                                     QStringLiteral(R"({"name":"Standard","type":"fixed","commission":500})")));
    // Still pictures: every entrance at its end.
    ViewEnvironment still = DesignContext::instance().environment();
    // A row caught halfway through its fade would be grabbed in paler colours and reported as
    // unreadable, so the entrances are switched off for this test.
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    const QDir pictures(test_paths::picturesDir());
    QDir().mkpath(pictures.path());
    // Shows one page, saves its picture and reports each contrast fault under the page's name. It
    // takes a finished page: the callers wait for the data first, or a placeholder would be
    // measured instead of the content.
    const auto check = [&pictures](QWidget& page, const QString& name, const char* language, bool dark) {
        page.setPalette(DesignContext::instance().theme().qPalette());
        page.resize(1280, 720);
        page.show();
        QTest::qWait(50);  // the rows shown and laid out
        const QImage shot = page.grab().toImage();
        shot.save(pictures.filePath(QStringLiteral("employee-%1-%2-%3.png")
                                        .arg(name, QString::fromLatin1(language), QString::fromLatin1(dark ? "dark" : "light"))));
        for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&page, shot)) {
            ADD_FAILURE() << name.toStdString() << " " << language << (dark ? " dark: " : " light: ") << fault.text.toStdString()
                          << " " << fault.ratio << ":1 " << fault.foreground.name().toStdString() << " on "
                          << fault.background.name().toStdString();
        }
    };
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            {
                // Each page lives in its own block, so it is destroyed before the next one is
                // built. It loads without being shown, which is why the wait can come before the
                // check that shows it.
                TotalEarningScreen earnings;
                ASSERT_TRUE(network_tests::pumpUntil([&] { return earnings.shownRows() == 2; }));
                check(earnings, QStringLiteral("earnings"), language, dark);
            }
            {
                // The caller supplies this page's title, so it is picked in the current language
                // here; the other two pages are built without one.
                RatingViewAllScreen reviews(21, DesignContext::instance().pick(QStringLiteral("Reviews"), QStringLiteral("التقييمات")));
                ASSERT_TRUE(network_tests::pumpUntil([&] { return reviews.state().view() == RatingViewAllState::View::list; }));
                check(reviews, QStringLiteral("reviews"), language, dark);
            }
            {
                HandymanProfileFragment profile;
                ASSERT_TRUE(network_tests::pumpUntil([&] { return profile.state().account().has_value(); }));
                check(profile, QStringLiteral("profile-tab"), language, dark);
            }
        }
    }
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
    // The same copy of the environment is reused with motion on again, so that later tests which
    // look for a flight or a fade find one.
    still.disableAnimations = false;
    DesignContext::instance().setEnvironment(still);
}

}  // namespace
