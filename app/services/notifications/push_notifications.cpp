// Push topics, foreground display and tap routing of push messages.
#include "services/notifications/push_notifications.h"

#include "networks/bounded_reply.h"
#include "networks/guarded_network_future.h"
#include "networks/network_utils.h"
#include "networks/rest_apis.h"
#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"
#include "locale/launchers.h"
#include "platform/hosted_services_core.h"
#include "platform/local_notifications.h"
#include "platform/permissions.h"
#include "platform/platform_services.h"
#include "platform/push_messaging.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/checked_integer.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <map>

Q_LOGGING_CATEGORY(lcPush, "zelto.push")

namespace {

// The one state of the process, shared by the free functions below and by the callbacks given to
// the platform, which capture nothing and look it up when they run.
struct PushState {
    // Not owned: nothing here deletes it, and whoever set it must replace it or set null before it
    // goes away. Null means that taps open no page.
    NotificationNavigator* navigator = nullptr;
    bool listenersRegistered = false;
    // Foreground displays by id, so that a tap on one routes that message.
    std::map<QString, PushMessage> shown;
    platform::Subscription tapSubscription;
    platform::Subscription foregroundSubscription;
    platform::Subscription openedSubscription;
    // Counts registrations, so that a chain overtaken by a later one attaches nothing.
    int registration = 0;
    // Where notification images are saved; while empty, the application's data location is used.
    QString documentsFolder;
};

PushState& state() {
    static PushState instance;
    return instance;
}

// Looked up on each call instead of being kept, since the registered service can change; callers
// handle null.
platform::PushMessaging* messaging() {
    return platform_services::get<platform::PushMessaging>();
}

// Read from the store at the moment of the call. Unsubscribing therefore has to happen while the
// store still holds the user type that was subscribed, or the other role's topic is addressed.
QString roleTopic() {
    return main::appStore().userType() == u"handyman" ? QStringLiteral("handymanApp")
                                                            : QStringLiteral("providerApp");
}

QCoro::Task<void> storePushFlag(bool value) {
    QCoro::Task<void> write = main::appStore().setPushNotificationSubscriptionStatus(value);
    co_await std::move(write);
}

// A JSON number taken as an integer (a fraction dropped); a text of digits counts too.
std::optional<qint64> integerOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const auto* whole = value->if_int64()) {
        return *whole;
    }
    // The parser uses the unsigned form only for numbers that do not fit the signed one.
    if (value->is_uint64()) {
        return std::nullopt;  // past the largest signed integer: no record's id
    }
    // A number written with a fraction part, such as 42.0, arrives as a double.
    if (const auto* real = value->if_double()) {
        return checked_integer::inRange<qint64>(*real);
    }
    if (const auto* text = value->if_string()) {
        bool ok = false;
        // " 42 " gives 42 after trimming; "42.5", "4x" and an empty text fail the conversion and
        // give none.
        const qint64 parsed =
            QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())).trimmed().toLongLong(&ok);
        if (ok) {
            return parsed;
        }
    }
    return std::nullopt;
}

// The common error for an image that was refused, too large, cut off or impossible to save;
// timeouts and connection failures are raised as TransportFailure instead.
ZeltoNetworkException imageFailed() {
    return {QStringLiteral("notification_image_failed"),
            QStringLiteral("The notification image could not be loaded.")};
}

// The manager lives in the coroutine frame, because the reply must not outlast it across the wait.
// Locals are destroyed in reverse order, so the release, declared later, goes before the manager.
QCoro::Task<QByteArray> fetchImage(QUrl url) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    QNetworkReply* reply = manager.get(request);
    const transport_wire::ReplyRelease release(reply);
    // Bounded inside, so that a late or endless answer stops on the wire and not only for the caller.
    bounded_reply::Bounds bounds;
    bounds.timeout = network_utils::kGuardedTimeout;
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    switch (ending.kind) {
        case bounded_reply::Ending::Kind::timedOut:
            throw TransportFailure(TransportFailure::Kind::Timeout, QStringLiteral("No image within the bound"));
        case bounded_reply::Ending::Kind::failed:
            // Without an HTTP status no answer was received, so the error is taken from the reply
            // itself; with one, the server did respond and the image counts as failed.
            if (ending.status == 0) {
                throw TransportFailure::fromReply(*reply);
            }
            throw imageFailed();
        case bounded_reply::Ending::Kind::tooLarge:
        case bounded_reply::Ending::Kind::gone:
            throw imageFailed();
        case bounded_reply::Ending::Kind::answered:
            break;
    }
    // An answer can still be an error page: a 404 arrives as answered, and its body must not be
    // saved as a picture.
    if (ending.status < 200 || ending.status > 299) {
        throw imageFailed();
    }
    const QByteArray& body = ending.body;
    co_return body;
}

// Saves the image at `address` as `fileName` in the documents folder, replacing it; gives the path.
QCoro::Task<QString> downloadAndSaveFile(QString address, QString fileName) {
    // The folder is read before the wait, so a change made during the download does not move this
    // file.
    QString folder = state().documentsFolder;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    const QString path = folder + u'/' + fileName;
    QCoro::Task<QByteArray> fetch = fetchImage(QUrl(address));
    QCoro::Task<QByteArray> guarded = network_utils::withZeltoTimeout(std::move(fetch));
    const QByteArray body = co_await std::move(guarded);
    // Created only after the download succeeded, so a failed one leaves no folder behind.
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and puts it in place on commit. A short write or failed
    // commit thus leaves an earlier image untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        throw imageFailed();
    }
    co_return path;
}

// Wraps showNotification for callers that do not wait: an error is logged here since nobody is
// there to receive it. The message is taken by value because the caller's may be gone before the
// display is made.
QCoro::Task<void> showDetached(qint64 id, PushMessage message) {
    try {
        QCoro::Task<void> shown = firebase_messaging_utils::showNotification(id, std::move(message));
        co_await std::move(shown);
    } catch (const std::exception& error) {
        qCDebug(lcPush).noquote() << "push not shown:" << error.what();
    }
}

// Through the shared launcher, which shows "Invalid URL: " with an address it refuses; the message's
// own pages open after it all the same.
void openUrl(const QString& address) {
    try {
        common::commonLaunchUrl(address);
    } catch (const std::exception& error) {
        qCDebug(lcPush).noquote() << "push address not opened:" << error.what();
    }
}

// Reads a JSON object sent as text and opens up to two pages, the deal case first and the deal
// record after it. For instance id "42" with check_booking_type "booking" and service_id 7 leads
// to openDealCase(42) and then openDealRecord(7).
void routeAdditionalData(const QString& text, NotificationNavigator* navigator) {
    // Held in a variable because the parser is given a view into these bytes.
    const QByteArray bytes = text.toUtf8();
    const std::optional<boost::json::value> decoded =
        json_read::tryParse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!decoded) {
        qCDebug(lcPush).noquote() << "push additional_data unreadable:" << text;
        return;
    }
    const boost::json::object* data = decoded->if_object();
    // Valid JSON may still be a list or a bare number, which carries no fields to route by.
    if (data == nullptr || navigator == nullptr) {
        return;
    }
    const boost::json::value* id = data->if_contains("id");
    const boost::json::value* kind = data->if_contains("check_booking_type");
    // The id alone is not enough: the type must be a string, tested before it is read as one, and
    // equal "booking". A JSON null id counts as absent.
    if (id != nullptr && !id->is_null() && kind != nullptr && kind->is_string() &&
        kind->get_string() == "booking") {
        if (const std::optional<qint64> bookingId = integerOf(id)) {
            navigator->openDealCase(*bookingId);
        }
    }
    // Independent of the booking above, so a message carrying both opens both.
    const boost::json::value* serviceId = data->if_contains("service_id");
    if (serviceId != nullptr && !serviceId->is_null()) {
        if (const std::optional<qint64> recordId = integerOf(serviceId)) {
            navigator->openDealRecord(*recordId);
        }
    }
}

}  // namespace

bool firebase_runtime::isFirebaseRuntimeAvailable() {
    // A lookup that throws is reported as not available, so callers can use this as a plain yes or
    // no before touching messaging.
    try {
        const auto* core = platform_services::get<platform::HostedServicesCore>();
        return core != nullptr && core->isInitialised();
    } catch (...) {
        return false;
    }
}

namespace firebase_messaging_utils {

void setNotificationNavigator(NotificationNavigator* navigator) {
    state().navigator = navigator;
}

void setDocumentsFolder(const QString& folder) {
    state().documentsFolder = folder;
}

// Runs initFirebaseMessaging first and then joins the user's topic and the role's topic. The
// stored flag turns true only after both calls have returned; if either throws, the flag keeps its
// former value.
QCoro::Task<bool> subscribeToFirebaseTopic() {
    platform::PushMessaging* push = messaging();
    if (!firebase_runtime::isFirebaseRuntimeAvailable() || push == nullptr) {
        // Without the service there can be no subscription, so a flag left from an earlier run is
        // cleared.
        QCoro::Task<void> stored = storePushFlag(false);
        co_await std::move(stored);
        co_return false;
    }
    AppStore& store = main::appStore();
    bool result = store.isSubscribedForPushNotification();
    QCoro::Task<void> init = initFirebaseMessaging();
    co_await std::move(init);
    // Topics need an account. Signed out, the listeners have been set up but the stored flag is
    // returned as it was.
    if (!store.isLoggedIn()) {
        co_return result;
    }
    // User 42 gets "user_42"; unsubscribeFirebaseTopic must build the same text, or the
    // subscription would stay.
    const QString userTopic = QStringLiteral("user_") + QString::number(store.userId());
    QCoro::Task<bool> user = push->subscribeToTopic(userTopic);
    (void)co_await std::move(user);
    result = true;
    const QString role = roleTopic();
    QCoro::Task<bool> roleCall = push->subscribeToTopic(role);
    (void)co_await std::move(roleCall);
    result = true;
    QCoro::Task<void> stored = storePushFlag(result);
    co_await std::move(stored);
    co_return result;
}

// The mirror of subscribeToFirebaseTopic. The user id comes from the caller while the role still
// comes from the store, and the flag turns false only after both topics have been left.
QCoro::Task<bool> unsubscribeFirebaseTopic(qint64 userId) {
    platform::PushMessaging* push = messaging();
    if (!firebase_runtime::isFirebaseRuntimeAvailable() || push == nullptr) {
        QCoro::Task<void> stored = storePushFlag(false);
        co_await std::move(stored);
        co_return false;
    }
    bool result = main::appStore().isSubscribedForPushNotification();
    const QString userTopic = QStringLiteral("user_") + QString::number(userId);
    QCoro::Task<bool> user = push->unsubscribeFromTopic(userTopic);
    (void)co_await std::move(user);
    result = false;
    const QString role = roleTopic();
    QCoro::Task<bool> roleCall = push->unsubscribeFromTopic(role);
    (void)co_await std::move(roleCall);
    result = false;
    QCoro::Task<void> stored = storePushFlag(result);
    co_await std::move(stored);
    co_return result;
}

// Asks for permission, starts the listeners, then sets the background handler and the foreground
// presentation. It ends quietly when a needed service is missing or permission is refused, so a
// caller cannot tell from it whether listening began.
QCoro::Task<void> initFirebaseMessaging() {
    if (!firebase_runtime::isFirebaseRuntimeAvailable()) {
        co_return;
    }
    auto* permissions = platform_services::get<platform::Permissions>();
    if (permissions == nullptr) {
        co_return;
    }
    QCoro::Task<platform::PermissionStatus> asked =
        permissions->request(platform::PermissionKind::notifications);
    const platform::PermissionStatus answer = co_await std::move(asked);
    // Any answer other than granted stops here, before a listener or handler is attached.
    if (answer != platform::PermissionStatus::granted) {
        co_return;
    }
    try {
        // Only starts the chain and returns; the listeners are attached later, so
        // listenersRegistered() may still be false when this function ends.
        registerNotificationListeners();
    } catch (const std::exception& error) {
        qCDebug(lcPush).noquote() << "push listeners not registered:" << error.what();
    }
    // Looked up after the permission request, since the service may have changed while the user
    // was deciding.
    platform::PushMessaging* push = messaging();
    if (push == nullptr) {
        co_return;
    }
    push->setBackgroundHandler([](const PushMessage& message) { main::firebaseMessagingBackgroundHandler(message); });
    // A failure here is only logged, so subscribeToFirebaseTopic can still go on to the topics.
    try {
        QCoro::Task<void> presentation = push->setForegroundPresentation(true, true, true);
        co_await std::move(presentation);
    } catch (const std::exception& error) {
        qCDebug(lcPush).noquote() << "push foreground presentation not set:" << error.what();
    }
}

namespace {

// The waiting part of registerNotificationListeners: enables auto-init, attaches both listeners
// and then routes the message that launched the app, if there was one. It runs detached, so its
// handlers catch everything and log it.
QCoro::Task<void> listenAfterAutoInit(int registration) {
    try {
        platform::PushMessaging* push = messaging();
        if (push == nullptr) {
            co_return;
        }
        QCoro::Task<void> autoInit = push->setAutoInitEnabled(true);
        co_await std::move(autoInit);
        PushState& push_state = state();
        // Two quick registrations get the numbers 1 and 2. When the first resumes it finds 2 and
        // leaves, so only the latest attaches listeners. The same holds if the messaging service
        // was replaced during the wait.
        if (push_state.registration != registration || messaging() != push) {
            co_return;
        }
        push_state.foregroundSubscription = push->onMessage([](const PushMessage& message) {
            onForegroundMessage(message);
        });
        push_state.openedSubscription = push->onMessageOpenedApp([](const PushMessage& message) {
            handleNotificationClick(message);
        });
        // Set once both subscriptions are stored, and before the wait for the launch message,
        // which does not affect listening.
        push_state.listenersRegistered = true;
        // A tap that started the app happened before any listener existed, so it is fetched here
        // and sent down the same path as later taps.
        QCoro::Task<std::optional<PushMessage>> launch = push->initialMessage();
        const std::optional<PushMessage> launched = co_await std::move(launch);
        if (launched) {
            handleNotificationClick(*launched);
        }
    } catch (const std::exception& error) {
        qCDebug(lcPush).noquote() << "push listeners:" << error.what();
    } catch (...) {
        qCDebug(lcPush) << "push listeners failed";
    }
}

}  // namespace

void registerNotificationListeners() {
    if (!firebase_runtime::isFirebaseRuntimeAvailable() || messaging() == nullptr) {
        return;
    }
    // Raised before the chain starts, which makes any chain still waiting out of date at once.
    const int registration = ++state().registration;
    rest_apis::startDetached(listenAfterAutoInit(registration), "push listeners");
}

bool listenersRegistered() {
    return state().listenersRegistered;
}

void onForegroundMessage(const PushMessage& message) {
    // Both title and body are needed for a display, so messages that carry data alone are passed
    // over in the foreground.
    if (message.title.value_or(QString()).isEmpty() || message.body.value_or(QString()).isEmpty()) {
        return;
    }
    // Not awaited: two messages in one second share the id and the later display replaces the earlier.
    rest_apis::startDetached(showDetached(appClock().now().toSecsSinceEpoch(), message), "push display");
}

// Saves the image if there is one, remembers the message under its id and hands it to the local
// notifications. The subscription made here brings a tap back to handleNotificationClick with the
// remembered message.
QCoro::Task<void> showNotification(qint64 id, PushMessage message) {
    qCDebug(lcPush).noquote() << "push shown:" << message.title.value_or(QString()) << message.data
                              << message.data.value(QStringLiteral("image_url"));
    auto* notifications = platform_services::get<platform::LocalNotifications>();
    if (notifications == nullptr) {
        co_return;
    }
    // The reference stays valid across the waits below because the state is a static object.
    PushState& push = state();
    // Subscribed at the first display and kept, so one tap is not handled once per notification
    // shown.
    if (!push.tapSubscription.isActive()) {
        push.tapSubscription = notifications->onSelected([](const platform::LocalNotification& selected) {
            const auto found = state().shown.find(selected.id);
            // Notifications made below never set a payload, so one that has a payload comes from
            // elsewhere and is not routed here, even if the ids match.
            if (found != state().shown.end() && selected.payload.isEmpty()) {
                // Copied because the handler works on a reference, and the map entry could be
                // replaced or cleared while it runs.
                const PushMessage tapped = found->second;
                handleNotificationClick(tapped);
            }
        });
    }
    // Both downloads finish before the display is made, and an error in either leaves this
    // function without showing anything. The file names are fixed, so each message's image
    // replaces the previous one.
    if (message.data.contains(QStringLiteral("image_url"))) {
        const QString image = message.data.value(QStringLiteral("image_url"));
        QCoro::Task<QString> big = downloadAndSaveFile(image, QStringLiteral("bigPicture"));
        (void)co_await std::move(big);
        QCoro::Task<QString> icon = downloadAndSaveFile(image, QStringLiteral("largeIcon"));
        (void)co_await std::move(icon);
    }
    platform::LocalNotification notification;
    // The tap handler looks the message up by this text, so id 1200 has to be stored as "1200" in
    // both the notification and the map.
    notification.id = QString::number(id);
    notification.title = message.title.value_or(QString());
    notification.body = message.body.value_or(QString());
    notification.at = appClock().now();
    // Two messages in the same second share the id: the later display replaces the earlier.
    push.shown[notification.id] = message;
    // Comes after the map entry is stored, so that even an immediate tap finds its message.
    notifications->show(notification);
}

// Routes by the first case that matches: briefing, property insight, marketplace order. Each of
// these returns, even when it could open nothing; only messages outside them reach the url and
// additional_data, and those two can both act.
void handleNotificationClick(const PushMessage& message) {
    const QMap<QString, QString>& data = message.data;
    NotificationNavigator* navigator = state().navigator;
    // The presence of "notification-type" decides, not its content: if it is there but empty,
    // "type" is not consulted for the briefing test.
    const QString type = data.contains(QStringLiteral("notification-type"))
                             ? data.value(QStringLiteral("notification-type"))
                             : data.value(QStringLiteral("type"));
    if (type.startsWith(QStringLiteral("qova_briefing_"))) {
        // The briefing needs a page to open from and a signed-in user; otherwise the tap is
        // dropped and not tried as another kind.
        if (navigator != nullptr && navigator->hasCurrentPage() && main::appStore().isLoggedIn()) {
            try {
                navigator->openHomeWidgetModule(QStringLiteral("weeklyBrief"));
            } catch (const std::exception& error) {
                qCDebug(lcPush).noquote() << "weekly brief not opened:" << error.what();
            }
        }
        return;
    }
    // The navigator judges from the data whether this is a property insight, so such a message is
    // recognised whatever its type says.
    if (navigator != nullptr && navigator->propertyInsightId(data)) {
        navigator->openPropertyInsight(data);
        return;
    }
    // From here on only "type" counts. A message whose "notification-type" is something else can
    // still be an order if its "type" says so.
    const QString plainType = data.value(QStringLiteral("type"));
    if (plainType == u"zelto_property_insight") {
        if (navigator != nullptr) {
            navigator->openPropertyInsight(data);
        }
        return;
    }
    if (plainType == u"pemqa_marketplace_order") {
        if (navigator != nullptr) {
            const QString order = data.value(QStringLiteral("order_public_id"));
            // An order without an id cannot be opened directly, so the marketplace opens on its
            // orders tab.
            if (!order.isEmpty()) {
                navigator->openMarketplaceOrder(order);
            } else {
                navigator->openMarketplace(kMarketplaceOrdersTab);
            }
        }
        return;
    }
    // No return follows: the address is opened first, and the pages named in additional_data open
    // afterwards.
    if (data.contains(QStringLiteral("url"))) {
        openUrl(data.value(QStringLiteral("url")));
    }
    if (data.contains(QStringLiteral("additional_data"))) {
        routeAdditionalData(data.value(QStringLiteral("additional_data")), navigator);
    }
}

void resetForTests() {
    PushState& push = state();
    push.navigator = nullptr;
    push.listenersRegistered = false;
    push.shown.clear();
    push.tapSubscription.reset();
    push.foregroundSubscription.reset();
    push.openedSubscription.reset();
    // Raised instead of set to 0: after a reset to 0 the next registration would be 1 again, and
    // an old chain numbered 1 and still waiting would take itself for the current one.
    ++push.registration;
    push.documentsFolder.clear();
}

}  // namespace firebase_messaging_utils

// Only logs the data. Nothing is displayed or routed here; a tap is handled by
// handleNotificationClick once the app is opened.
void main::firebaseMessagingBackgroundHandler(const platform::PushMessage& message) {
    qCDebug(lcPush).noquote() << "push in the background:" << message.data;
}
