// Push topics of the signed-in user, foreground display of push messages and the routing of a tapped
// message to the page it concerns. Every operation asks first whether the hosted services run here.
#pragma once

#include "platform/push_messaging.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

// One push message: an optional notification part and a data map of text keys.
using PushMessage = platform::PushMessage;

// The pages a tapped message can open. The screens come later; the application installs an
// implementation bound to the root view's navigator. Without one, no page opens.
class NotificationNavigator {
public:
    virtual ~NotificationNavigator() = default;

    // The navigator shows a page.
    [[nodiscard]] virtual bool hasCurrentPage() const = 0;
    // The home-widget module of that key ("weeklyBrief").
    virtual void openHomeWidgetModule(const QString& moduleKey) = 0;
    // The property insight a message's data names, when it names one.
    [[nodiscard]] virtual std::optional<QString> propertyInsightId(
        const QMap<QString, QString>& data) const = 0;
    // Opens nothing without a valid insight id.
    virtual void openPropertyInsight(const QMap<QString, QString>& data) = 0;
    virtual void openMarketplaceOrder(const QString& orderPublicId) = 0;
    // The marketplace on the tab `initialTab` (0 to 3; 2 is the orders tab).
    virtual void openMarketplace(int initialTab) = 0;
    virtual void openDealCase(qint64 bookingId) = 0;
    virtual void openDealRecord(qint64 serviceId) = 0;
};

namespace firebase_runtime {

// True when a hosted-services app is initialised in this process; false on any error while asking.
[[nodiscard]] bool isFirebaseRuntimeAvailable();

}  // namespace firebase_runtime

namespace firebase_messaging_utils {

inline constexpr int kMarketplaceOrdersTab = 2;

// The navigator pages open on (nullptr: none yet). The caller keeps it alive until it is replaced.
void setNotificationNavigator(NotificationNavigator* navigator);

// "user_<id>" and "handymanApp" / "providerApp". Give the push flag afterwards.
QCoro::Task<bool> subscribeToFirebaseTopic();
QCoro::Task<bool> unsubscribeFirebaseTopic(qint64 userId);
// Asks for notification permission (alert, badge, sound); when granted, registers the listeners, the
// background handler and the foreground presentation (alert, badge, sound).
QCoro::Task<void> initFirebaseMessaging();
// Turns the facility's automatic start on and then listens: a foreground message goes to
// onForegroundMessage, an opened one and the one that launched the app to handleNotificationClick.
// Nobody waits for it; its errors are only logged. A later registration replaces the listeners, so
// each message is delivered once.
void registerNotificationListeners();
// Whether the listeners are registered.
[[nodiscard]] bool listenersRegistered();

// A message that arrived while the app is in the foreground: shown when its title and body are not
// empty, with the arrival time in seconds as id.
void onForegroundMessage(const PushMessage& message);
// Shows the message as a local notification whose tap routes it. With "image_url" the image is first
// saved as "bigPicture" and "largeIcon" in the documents folder; a failed download throws
// ZeltoNetworkException "notification_image_failed" and nothing is shown.
QCoro::Task<void> showNotification(qint64 id, PushMessage message);
// Where the downloaded images go (empty: the application's data folder). Tests point it elsewhere.
void setDocumentsFolder(const QString& folder);
void handleNotificationClick(const PushMessage& message);

// Forgets listeners, displays and the navigator (tests).
void resetForTests();

}  // namespace firebase_messaging_utils
