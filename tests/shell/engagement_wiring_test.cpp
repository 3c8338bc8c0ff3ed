// Usage tracking, push topics and taps wired into the session and the lifecycle, against the loopback
// back end: sign-in identifies the user, sign-up is tracked, sign-out resets; taps on pages this
// version does not have yet say so.
#include "services/engagement_test_support.h"

#include "networks/rest_apis.h"
#include "services/notifications/push_notifications.h"
#include "shell/app_navigator.h"
#include "shell/engagement_wiring.h"
#include "shell/notification_routes.h"
#include "support/fakes/recording_services.h"
#include "utils/json_read.h"
#include "utils/toast_rules.h"

#include <QLabel>

using namespace engagement_test;

namespace {

// The id returns below in the preference key of the planned notifications, and user_type in the
// session start.
constexpr char kAccount[] =
    R"({"id":57,"status":1,"api_token":"tok","first_name":"Omar","user_type":"handyman"})";

// Runs the real wiring against the loopback back end. Hooks, messaging handlers, routes and toasts
// are process-wide, so the destructor has to undo whatever install() set up, or the next test
// would inherit it.
class EngagementWiring : public EngagementFixture {
protected:
    EngagementWiring() {
        backend.respondJson("POST", QStringLiteral("/api/configurations"), 200, R"({"status":true})");
        toasts::center().clear();
    }
    // The short real wait lets queued work finish while the hooks are still in place. The base
    // fixture, with its back end and platform, is destroyed after this body, so late requests
    // still find them.
    ~EngagementWiring() override {
        QTest::qWait(20);
        rest_apis::setSessionHooks({});
        firebase_messaging_utils::resetForTests();
        notification_routes::resetForTests();
        toasts::center().clear();
    }
    [[nodiscard]] QList<RecordedRequest> sessionStarts() const {
        return backend.requestsTo("POST", kSessionStart);
    }
    // The toast on screen (a plain one until a window hosts application toasts).
    [[nodiscard]] static QString toast() {
        // An application toast wins over a plain one; an empty string means that neither is
        // showing.
        const auto& app = toasts::center().appToast();
        const auto& plain = toasts::center().plainToast();
        return app ? app->message : plain ? plain->message : QString();
    }
};

TEST_F(EngagementWiring, SignInIdentifiesTheUserSignUpIsTrackedAndSignOutResets) {
    engagement_wiring::install();
    // The launch opening ran at once (no first frame is held here): counted under the anonymous prefix.
    ASSERT_TRUE(network_tests::pumpUntil([this] {
        return platform.preferences()
                   .getInt(QStringLiteral("zelto_engagement_anon_open_count"))
                   .value_or(0) == 1;
    }));

    // The account is stored before the sign-in, and the session start checked below carries its
    // user_type.
    const UserData user = UserData::fromJson(json_read::asObject(json_read::parse(kAccount)));
    ASSERT_TRUE(run(rest_apis::saveUserData(user)).ok());
    session.signIn(QStringLiteral("tok"));
    ASSERT_TRUE(network_tests::pumpUntil([this] { return countSent("user_identified") == 1; }));
    // One start in total, with source "login": the signed-out opening counted above sent none.
    ASSERT_EQ(sessionStarts().size(), 1);
    const boost::json::object start = parse(sessionStarts().front().body).as_object();
    EXPECT_EQ(start.at("properties").at("source").as_string(), "login");
    EXPECT_EQ(start.at("user_type").as_string(), "handyman");
    EXPECT_TRUE(service().sessionId());

    // Calls the hook that install() registered, without going through a sign-up request. The
    // contact number is deliberately blank.
    rest_apis::sessionHooks().trackSignupCompleted(
        boost::json::object{{"user_type", "provider"}, {"contact_number", " "}});
    ASSERT_TRUE(network_tests::pumpUntil([this] { return countSent("signup_completed") == 1; }));
    settle();

    // Set here so that the check after the logout proves a removal and not just a missing key.
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION"), true));
    backend.respondJson("GET", QStringLiteral("/api/logout"), 200, R"({"message":"bye"})");
    ASSERT_TRUE(run(rest_apis::confirmLogout()).ok());
    // The session end went out for the leaving user before the logout, with the token still valid.
    ASSERT_EQ(backend.requestsTo("POST", kSessionEnd).size(), 1);
    // Both searches run over one copy of the list, because iterators can be subtracted only within
    // the same container. The differences are positions in arrival order, so a smaller one was
    // received earlier.
    const QList<RecordedRequest> sent = backend.requests();
    const auto end = std::find_if(sent.cbegin(), sent.cend(), [](const RecordedRequest& r) { return r.path == kSessionEnd; });
    const auto logout =
        std::find_if(sent.cbegin(), sent.cend(), [](const RecordedRequest& r) { return r.path == u"/api/logout"; });
    // The session end needs no such check, as exactly one was counted above.
    ASSERT_NE(logout, sent.cend());
    EXPECT_LT(end - sent.cbegin(), logout - sent.cbegin());
    EXPECT_FALSE(service().sessionId());
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_FALSE(platform.preferences().contains(QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION")));
    // The key stays and holds an empty list; it is not removed as the subscription flag is.
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("zelto_engagement_57_scheduled_pushes")),
              QStringLiteral("[]"))
        << "the leaving user's planned notifications are cancelled";
}

TEST_F(EngagementWiring, LifecycleReturnsCountOpeningsAndPausesEndTheSession) {
    // install() is not called here: the tracking functions are driven directly, as a lifecycle
    // change would do.
    signIn(7);
    engagement_wiring::trackOpened(QStringLiteral("app_resumed"));
    ASSERT_TRUE(network_tests::pumpUntil([this] { return countSent("app_opened") == 1; }));
    // The text given to trackOpened travels unchanged into the session start's source.
    EXPECT_EQ(parse(sessionStarts().front().body).at("properties").at("source").as_string(), "app_resumed");
    // Going to the background sends two things, the session end and the app_backgrounded event.
    // They are awaited separately, so the test does not depend on which arrives first.
    engagement_wiring::trackBackgrounded();
    ASSERT_TRUE(
        network_tests::pumpUntil([this] { return backend.requestsTo("POST", kSessionEnd).size() == 1; }));
    ASSERT_TRUE(network_tests::pumpUntil([this] { return countSent("app_backgrounded") == 1; }));
    settle();
    EXPECT_FALSE(service().sessionId());
}

// Adds a root navigator holding one home page, so a depth of 1 after a tap means that nothing was
// opened.
class NotificationTaps : public EngagementWiring {
protected:
    NotificationTaps() {
        engagement_wiring::install();
        navigator.push(new QLabel(QStringLiteral("home")), QStringLiteral("/home"));
        AppNavigator::setRoot(&navigator);
    }
    // The root is a static pointer to the member below. This body runs before members are
    // destroyed, so the pointer is cleared while the navigator still exists.
    ~NotificationTaps() override { AppNavigator::setRoot(nullptr); }

    static PushMessage message(QMap<QString, QString> data) {
        PushMessage tapped;
        tapped.data = std::move(data);
        return tapped;
    }

    AppNavigator navigator;
};

TEST_F(NotificationTaps, PagesThisVersionLacksSayHonestlyThatTheyAreNotAvailable) {
    // A booking, a service, an order with its id and an order without one. No page builder is
    // registered in this test, so the four end in the same toast.
    const QMap<QString, QString> taps[] = {
        {{"additional_data", R"({"id":42,"check_booking_type":"booking"})"}},
        {{"additional_data", R"({"service_id":7})"}},
        {{"type", "pemqa_marketplace_order"}, {"order_public_id", "ord-1"}},
        {{"type", "pemqa_marketplace_order"}},
    };
    for (const auto& data : taps) {
        // The expected text is the same for each tap; without clearing, a toast left by the
        // previous one would satisfy the check.
        toasts::center().clear();
        firebase_messaging_utils::handleNotificationClick(message(data));
        EXPECT_EQ(toast(), QStringLiteral("This page is not available in this version yet."))
            << data.firstKey().toStdString();
        EXPECT_EQ(navigator.depth(), 1);
    }
}

TEST_F(NotificationTaps, RegisteredPagesOpenOnTheRootNavigatorDealRecordOverDealCase) {
    notification_routes::setPageBuilder(notification_routes::Target::dealCase,
                                        [](const notification_routes::Request& r) {
                                            return new QLabel(QStringLiteral("case %1").arg(r.id));
                                        });
    notification_routes::setPageBuilder(notification_routes::Target::dealRecord,
                                        [](const notification_routes::Request& r) {
                                            return new QLabel(QStringLiteral("record %1").arg(r.id));
                                        });
    // One tap carrying both an id and a service_id pushes two pages: /booking/42 first and
    // /service/7 above it, taking the depth from 1 to 3.
    firebase_messaging_utils::handleNotificationClick(
        message({{"additional_data", R"({"id":42,"check_booking_type":"booking","service_id":7})"}}));
    EXPECT_EQ(navigator.routeNames(), (QStringList{"/home", "/booking/42", "/service/7"}));
    EXPECT_TRUE(toast().isEmpty());
}

TEST_F(NotificationTaps, NothingOpensWithoutARootNavigator) {
    // Only the root pointer is dropped; the navigator itself lives on, so its depth can still be
    // read. No toast is expected either, unlike a tap on a page that is not available.
    AppNavigator::setRoot(nullptr);
    firebase_messaging_utils::handleNotificationClick(message({{"additional_data", R"({"service_id":7})"}}));
    EXPECT_TRUE(toast().isEmpty());
    EXPECT_EQ(navigator.depth(), 1);
}

}  // namespace

namespace {

TEST_F(EngagementWiring, WithoutASystemTrayAPlannedNotificationShowsInTheApp) {
    // Has to come before install(), whose launch opening plans the notifications.
    platform.notifications().setDeliversToSystem(false);
    engagement_wiring::install();
    // The first signed-out opening planned its notifications; the first one comes due.
    ASSERT_TRUE(
        network_tests::pumpUntil([this] { return !platform.notifications().pendingIds().isEmpty(); }));
    const QString first = platform.notifications().pendingIds().front();
    // Makes the notification come due at once, without waiting for its planned time.
    ASSERT_TRUE(platform.notifications().deliver(first));
    // The prefix alone is compared, as the rest depends on which notification was planned first.
    EXPECT_TRUE(toast().startsWith(QStringLiteral("ZELTO AI: "))) << toast().toStdString();
}

}  // namespace
