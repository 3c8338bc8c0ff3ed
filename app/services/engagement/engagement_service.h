// The usage tracker: engagement sessions, the per-user event queue and its delivery, the cached
// engagement policy, and the planned re-engagement notifications rebuilt after every opening.
#pragma once

#include "platform/subscription.h"
#include "services/engagement/engagement_policy.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <map>
#include <optional>

namespace platform {
class PreferenceStore;
}

class ZeltoEngagementService {
public:
    static constexpr qsizetype kQueueLimit = 100;
    static constexpr int kFirstNotificationId = 730'000;

    [[nodiscard]] static ZeltoEngagementService& instance();

    // Once per run: time zone, local notifications, cached policy, then the launch opening.
    QCoro::Task<void> initialize();
    QCoro::Task<void> trackAppOpened(QString source);
    QCoro::Task<void> trackAppBackgrounded();
    QCoro::Task<void> identifyLoggedInUser();
    QCoro::Task<void> trackSignupCompleted(boost::json::object signupFields);
    QCoro::Task<void> trackNotificationOpened();
    QCoro::Task<void> startSession(QString source);
    QCoro::Task<void> endSession();
    // The leaving user's session end, last flush and cancellation; then forgets policy and throttle.
    QCoro::Task<void> resetForLogout();
    // Sends the stored queue now (signed in only); failures are logged, the unsent events kept.
    QCoro::Task<void> flushQueue();

    // The id of a planned notification's key: 730000 plus a 31-hash of its UTF-16 units modulo 100000.
    [[nodiscard]] static int _notificationId(QStringView key);

    [[nodiscard]] std::optional<QString> sessionId() const { return m_sessionId; }
    [[nodiscard]] const std::optional<ZeltoEngagementRemotePolicy>& remotePolicy() const {
        return m_remotePolicy;
    }
    [[nodiscard]] bool isFlushing() const { return m_flushing; }
    // "zelto_engagement_<id>_" or "zelto_engagement_anon_".
    [[nodiscard]] QString _prefix() const;
    // Forgets every in-memory state (tests; the stored values stay).
    void resetForTests();

private:
    ZeltoEngagementService() = default;

    QCoro::Task<void> _track(QString event, bool critical, boost::json::object properties);
    void _enqueueEvent(boost::json::object event);
    [[nodiscard]] boost::json::array _readQueue(const QString& prefix) const;
    void _saveQueue(const QString& prefix, const boost::json::array& events);
    QCoro::Task<void> _flushQueue();
    QCoro::Task<bool> _postJson(QString path, boost::json::value body);
    QCoro::Task<void> _refreshPolicyIfStale(bool force);
    void _loadCachedPolicy();
    void _ensureFirstOpen();
    [[nodiscard]] QString _deviceId();
    [[nodiscard]] ZeltoAccountState _accountState() const;
    [[nodiscard]] QDateTime _now() const;
    [[nodiscard]] static QString _randomHex(int count);

    // Planned notifications.
    void _initTimezone();
    void _initLocalNotifications();
    QCoro::Task<void> _rebuildEngagementPlan();
    [[nodiscard]] ZeltoEngagementSnapshot _snapshot() const;
    void _schedulePushes(const ZeltoEngagementSnapshot& snapshot,
                         const QList<ZeltoEngagementAction>& actions);
    [[nodiscard]] bool _shouldSkipAction(const ZeltoEngagementSnapshot& snapshot,
                                         const ZeltoEngagementAction& action,
                                         const QSet<QString>& sentKeys) const;
    void _scheduleLocalPush(const ZeltoEngagementAction& action);
    void _cancelScheduledEngagementPushes();
    [[nodiscard]] QSet<QString> _stringSet(const QString& key) const;
    void _handleNotificationPayload(const QString& payload);

    bool m_initialized = false;
    bool m_timezoneReady = false;
    bool m_flushing = false;
    std::optional<QString> m_sessionId;
    std::optional<QDateTime> m_sessionStartedAt;
    std::optional<QString> m_appVersion;
    std::map<QString, QDateTime> m_lastEventAt;
    std::optional<ZeltoEngagementRemotePolicy> m_remotePolicy;
    std::optional<QDateTime> m_lastPolicyFetchAt;
    // Counts the policy requests and the resets: only the answer to the latest request since the last
    // reset is taken.
    quint64 m_policyRequests = 0;
    QTimeZone m_zone;
    platform::Subscription m_tapSubscription;
};
