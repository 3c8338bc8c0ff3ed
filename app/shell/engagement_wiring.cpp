// Usage tracking, push topics and taps wired into start-up, the session and the lifecycle.
#include "shell/engagement_wiring.h"

#include "networks/rest_apis.h"
#include "platform/local_notifications.h"
#include "platform/platform_services.h"
#include "services/engagement/engagement_service.h"
#include "services/notifications/push_notifications.h"
#include "services/startup/first_frame.h"
#include "shell/notification_routes.h"
#include "utils/toast_rules.h"

#include <QLoggingCategory>

// Fills in the session's hooks so that sign-in, sign-up and sign-out reach usage tracking and the
// push topics, and starts the engagement service behind the first-frame latch. Most calls are
// handed to startDetached with a label, so the session does not wait for them; the logout reset
// goes back to the session as a task. The two lifecycle functions look at the same latch and drop
// their event while it is closed.
Q_LOGGING_CATEGORY(lcEngagementWiring, "zelto.engagement.wiring")

namespace {

ZeltoEngagementService& engagement() {
    return ZeltoEngagementService::instance();
}

// A failed topic call goes to the log and the failure recorder of the detached runner.
QCoro::Task<void> subscribeTopics() {
    QCoro::Task<bool> subscribed = firebase_messaging_utils::subscribeToFirebaseTopic();
    (void)co_await std::move(subscribed);
}

QCoro::Task<void> unsubscribeTopics(qint64 userId) {
    QCoro::Task<bool> left = firebase_messaging_utils::unsubscribeFirebaseTopic(userId);
    (void)co_await std::move(left);
}

// Without a system tray a delivered notification reaches only the in-app listeners: show it as a toast.
void showDeliveriesInApp() {
    static platform::Subscription delivered;
    // Static, so the subscription outlives this call. It is dropped before the early return, so a
    // repeated install does not keep the earlier listener even when the system now delivers by
    // itself.
    delivered.reset();
    auto* notifications = platform_services::get<platform::LocalNotifications>();
    if (notifications == nullptr || notifications->deliversToSystem()) {
        return;
    }
    delivered = notifications->onDelivered([](const platform::LocalNotification& notification) {
        // Title "Order" with body "Shipped" reads "Order: Shipped"; without a title the body
        // stands alone.
        const QString text = notification.title.isEmpty()
                                 ? notification.body
                                 : notification.title + QStringLiteral(": ") + notification.body;
        common::showAppToast(text, AppToastType::info);
    });
}

QCoro::Task<void> resetForLogout() {
    QCoro::Task<void> reset = engagement().resetForLogout();
    co_await std::move(reset);
}

}  // namespace

namespace engagement_wiring {

void install() {
    // Starts from the hooks already set and replaces only those assigned below, so others keep
    // their values.
    rest_apis::SessionHooks hooks = rest_apis::sessionHooks();
    hooks.identifyLoggedInUser = [] {
        rest_apis::startDetached(engagement().identifyLoggedInUser(), "engagement sign-in");
    };
    hooks.subscribePushTopics = [] { rest_apis::startDetached(subscribeTopics(), "push topics sign-in"); };
    hooks.unsubscribePushTopics = [](qint64 userId) {
        rest_apis::startDetached(unsubscribeTopics(userId), "push topics sign-out");
    };
    // Returned and not detached, so the code that runs the hook can wait for the reset before it
    // goes on.
    hooks.resetEngagementForLogout = [] { return resetForLogout(); };
    hooks.trackSignupCompleted = [](const boost::json::object& fields) {
        rest_apis::startDetached(engagement().trackSignupCompleted(fields), "engagement sign-up");
    };
    rest_apis::setSessionHooks(std::move(hooks));
    firebase_messaging_utils::setNotificationNavigator(&ShellNotificationNavigator::instance());
    showDeliveriesInApp();
    rest_apis::startDetached(startAfterFirstFrame(), "engagement start");
}

QCoro::Task<void> startAfterFirstFrame() {
    QCoro::Task<void> frame = first_frame::released();
    co_await std::move(frame);
    // An engagement failure ends here as a debug line: the program runs on without the service.
    try {
        QCoro::Task<void> initialized = engagement().initialize();
        co_await std::move(initialized);
    } catch (const std::exception& error) {
        qCDebug(lcEngagementWiring).noquote() << "Engagement start skipped:" << error.what();
    }
}

void trackOpened(const QString& source) {
    // Before the first frame the launch opening of the start is still to come.
    if (!first_frame::isReleased()) {
        return;
    }
    rest_apis::startDetached(engagement().trackAppOpened(source), "engagement opening");
}

void trackBackgrounded() {
    // The same gate as in trackOpened, so a pause is not reported where the matching opening would
    // have been dropped.
    if (!first_frame::isReleased()) {
        return;
    }
    rest_apis::startDetached(engagement().trackAppBackgrounded(), "engagement pause");
}

}  // namespace engagement_wiring
