// The one carrier of social sign-in callback links for the whole run: pages that wait for a connection
// listen to its links, and the last link is held until a page consumes it. Nothing on this desktop
// publishes into it (no links reach the program from the operating system); a connection completes
// through the refresh on the return to the application.
#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class YevoOAuthLinkService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static YevoOAuthLinkService& instance();

    // Sends the link to every listener and holds it until consumed.
    void publish(const QUrl& link);
    // The held link when `accepts` takes it (the hold is cleared); otherwise none, the hold unchanged.
    [[nodiscard]] std::optional<QUrl> consumeCachedUriWhere(const std::function<bool(const QUrl&)>& accepts);
    // Clears the hold when it holds this link (compared as text).
    void markConsumed(const QUrl& link);
    [[nodiscard]] const std::optional<QUrl>& cached() const { return m_cached; }

Q_SIGNALS:
    // Not replayed to later listeners.
    void linkReceived(const QUrl& link);

private:
    YevoOAuthLinkService() = default;
    std::optional<QUrl> m_cached;
};
