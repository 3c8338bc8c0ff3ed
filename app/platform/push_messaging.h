// Push messages from the hosted back end (topic subscriptions, the device's push token, the streams of
// arriving and opened messages).
// Desktop: stand-in — unavailable (no push service reaches a desktop build); operations fail with
// UnavailableError "unavailable", and no message ever arrives.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// One push message: an optional notification part and a data map of text keys.
struct PushMessage {
    std::optional<QString> title;
    std::optional<QString> body;
    QMap<QString, QString> data;
};

class PushMessaging {
public:
    static constexpr std::string_view kServiceId = "push_messaging";
    using Listener = std::function<void(const PushMessage&)>;

    virtual ~PushMessaging() = default;

    [[nodiscard]] virtual bool isAvailable() const = 0;
    // Operations throw PlatformError.
    virtual QCoro::Task<bool> subscribeToTopic(QString topic) = 0;
    virtual QCoro::Task<bool> unsubscribeFromTopic(QString topic) = 0;
    // The token the back end addresses this device by; none while it has not been issued.
    virtual QCoro::Task<std::optional<QString>> token() = 0;

    // Whether the facility starts by itself (registers the device) when the app starts.
    virtual QCoro::Task<void> setAutoInitEnabled(bool enabled);
    // Messages arriving while the app is in the foreground.
    virtual Subscription onMessage(Listener listener);
    // Messages whose notification the user opened while the app ran in the background.
    virtual Subscription onMessageOpenedApp(Listener listener);
    // The message whose notification started the app, once; none otherwise.
    virtual QCoro::Task<std::optional<PushMessage>> initialMessage();
    // Called for messages that arrive while the app is in the background.
    virtual void setBackgroundHandler(Listener handler);
    // How a message arriving in the foreground is presented by the system itself.
    virtual QCoro::Task<void> setForegroundPresentation(bool alert, bool badge, bool sound);
};

// Without streams of its own a facility delivers nothing: these do nothing.
inline QCoro::Task<void> PushMessaging::setAutoInitEnabled(bool) {
    co_return;
}
inline Subscription PushMessaging::onMessage(Listener) {
    return {};
}
inline Subscription PushMessaging::onMessageOpenedApp(Listener) {
    return {};
}
inline QCoro::Task<std::optional<PushMessage>> PushMessaging::initialMessage() {
    co_return std::nullopt;
}
inline void PushMessaging::setBackgroundHandler(Listener) {}
inline QCoro::Task<void> PushMessaging::setForegroundPresentation(bool, bool, bool) {
    co_return;
}

}  // namespace platform
