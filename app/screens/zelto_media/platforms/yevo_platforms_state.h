// The platform connections without widgets: the overview's Facebook and Instagram links, the connect
// start (the sign-in page opened in the browser over https, or http to this computer), the attempt it
// remembers, the callback links it accepts, the refresh 450 ms after a callback and 1200 ms after the
// return to the application, and the outcome message.
#pragma once

#include "screens/zelto_media/yevo_sources.h"
#include "utils/clock.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <optional>

namespace yevo_platforms {

inline constexpr char kPlatformsKey[] = "zelto_media.yevo.platforms";
inline constexpr char kConnectKey[] = "zelto_media.yevo.connect";
inline constexpr std::chrono::milliseconds kAfterCallback{450};
inline constexpr std::chrono::milliseconds kAfterResume{1200};
inline constexpr char kMissingUrl[] = "Missing or invalid Meta authorization URL from the server.";
inline constexpr char kCannotOpen[] = "Could not open Meta authorization page";
// The status chip of a connection under way.
inline constexpr QRgb kConnectingAmber = 0xFFFFC857;

// The application's own callback scheme and web hosts.
struct Config {
    QString packageId;
    QStringList webHosts;
    // The package name of the platform's app description and the application's two web hosts: those of
    // its primary and its (first) backup address.
    [[nodiscard]] static Config live();
};

struct PendingAttempt {
    QString platform;  // lower-cased
    QString state;
    std::optional<QUrl> redirectUri;
    QString callbackScheme;  // lower-cased
    QDateTime startedAt;
    [[nodiscard]] bool supportsAppReturn(const Config& config) const;
};

// "Facebook", "Instagram", else the first letter in capitals.
[[nodiscard]] QString platformLabel(const QString& platform);
[[nodiscard]] bool isSupportedAppCallbackScheme(const QString& scheme, const Config& config);
[[nodiscard]] bool matchesKnownOAuthCallback(const QUrl& link, const std::optional<PendingAttempt>& attempt,
                                             const Config& config);
[[nodiscard]] QString callbackErrorMessage(const QString& platform, const QUrl& link);
[[nodiscard]] QString launchInstruction(const PendingAttempt& attempt, const Config& config);
// "Synced just now", "Synced {count} min ago", …; "Not synced yet"; the text itself when unreadable
// (English with {count} filled).
[[nodiscard]] QPair<QString, QString> syncLine(const QString& lastSyncedAt, const QDateTime& now);
// The connection of a platform, or its inactive placeholder.
[[nodiscard]] YevoPlatformConnection connectionFor(const YevoOverviewData& overview, const QString& platform);
// What a platform's tile says: its button ("Connect", "Reconnect", "Connecting..."), its status pill
// ("Connecting", "Error", "Active", "Inactive"; English, shown through the copy) and its sync line (in the
// current language). Connecting wins over an error, an error over active.
struct TileView {
    enum class Status { connecting, error, active, inactive };
    QString action;
    QString statusText;
    Status status = Status::inactive;
    QString syncText;
};
[[nodiscard]] TileView tileView(const YevoPlatformConnection& connection, bool connecting,
                                const QDateTime& now);
// The outcome after the return: connected, needs attention, the callback's error, returned too early,
// or not connected yet.
[[nodiscard]] QString outcomeMessage(const QString& platform, const YevoPlatformConnection& connection,
                                     const std::optional<QUrl>& callback, const QString& reason, bool hadAttempt,
                                     const QDateTime& startedAt, const QDateTime& now);

}  // namespace yevo_platforms

class YevoPlatformsState final : public QObject {
    Q_OBJECT
public:
    YevoPlatformsState(YevoOverviewData overview, YevoSources sources, yevo_platforms::Config config,
                       QObject* parent = nullptr);

    [[nodiscard]] const YevoOverviewData& overview() const { return m_overview; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool refreshingAfterOAuth() const { return m_refreshingAfterOAuth; }
    [[nodiscard]] const std::optional<QString>& connectingPlatform() const { return m_connecting; }
    [[nodiscard]] const std::optional<yevo_platforms::PendingAttempt>& pendingAttempt() const { return m_attempt; }
    [[nodiscard]] bool loaderShown() const { return m_loaderShown; }
    [[nodiscard]] int activeCount() const;
    // Both tiles' buttons are disabled while a connection runs or the status is read after it.
    [[nodiscard]] bool tilesBusy() const { return m_connecting.has_value() || m_refreshingAfterOAuth; }
    [[nodiscard]] const yevo_platforms::Config& config() const { return m_config; }

    QCoro::Task<void> refresh(bool silent = false);
    QCoro::Task<void> connect(QString platform);
    // A link from the callback carrier; ignored unless it matches the attempt.
    void handleLink(const QUrl& link);
    // The application came back to the foreground.
    void applicationResumed();

Q_SIGNALS:
    void changed();
    void toastRequested(const QString& message, bool failure);

private:
    static QCoro::Task<void> runRefresh(QPointer<YevoPlatformsState> self, bool silent);
    static QCoro::Task<void> runConnect(QPointer<YevoPlatformsState> self, QString platform);
    static QCoro::Task<void> refreshAfterOAuth(QPointer<YevoPlatformsState> self, std::optional<QUrl> link, QString reason);
    void schedule(std::chrono::milliseconds delay, const QString& reason, std::optional<QUrl> link);
    void clearAttempt();

    YevoOverviewData m_overview;
    YevoSources m_sources;
    yevo_platforms::Config m_config;
    bool m_refreshing = false;
    bool m_loaderShown = false;
    std::optional<QString> m_connecting;
    std::optional<yevo_platforms::PendingAttempt> m_attempt;
    std::optional<QUrl> m_callback;
    bool m_refreshingAfterOAuth = false;
    TimerHandle m_timer;
};
