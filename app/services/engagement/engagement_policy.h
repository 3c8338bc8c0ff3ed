// The engagement policy the back end sends, the account state, the event throttle and the plan of
// re-engagement notifications with its frequency cap. Pure rules: no storage, no network.
#pragma once

#include <boost/json/fwd.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class ZeltoAccountState { guest, subscriber, unknown };
enum class ZeltoEngagementChannel { push };

namespace zelto_engagement_policy {

// The state whose name equals the text trimmed and lower-cased; anything else (or none) is unknown.
[[nodiscard]] ZeltoAccountState zeltoAccountStateFromName(const std::optional<QString>& name);
[[nodiscard]] QString accountStateName(ZeltoAccountState state);
// ISO 8601 in local time without a zone designator ("2025-03-01T09:30:00.000").
[[nodiscard]] QString localIso(const QDateTime& time);
// ISO 8601 in UTC with a trailing "Z" ("2025-03-01T05:30:00.000Z").
[[nodiscard]] QString utcIso(const QDateTime& time);

}  // namespace zelto_engagement_policy

class ZeltoEngagementRemotePolicy {
public:
    ZeltoAccountState state = ZeltoAccountState::unknown;
    bool shouldAskForReview = false;
    bool shouldShowOnboardingTip = false;
    qint64 reviewPromptDays = 14;
    qint64 maxEventsPerBatch = 50;
    qint64 minEventIntervalSeconds = 15;
    QDateTime fetchedAt;

    // Without `fetchedAt` the stored "fetched_at" decides (the current time when it is missing or
    // unreadable).
    [[nodiscard]] static ZeltoEngagementRemotePolicy fromJson(
        const boost::json::object& json, std::optional<QDateTime> fetchedAt = std::nullopt);
    [[nodiscard]] boost::json::object toJson() const;
    // Less than 6 hours since the fetch, on the app clock.
    [[nodiscard]] bool isFresh() const;
    // An integer as it is, another number truncated, anything else parsed as decimal text; else `fallback`.
    [[nodiscard]] static qint64 _asInt(const boost::json::value* value, qint64 fallback);
};

struct ZeltoEngagementSnapshot {
    QDateTime firstOpenAt;
    QDateTime lastOpenAt;
    QDateTime now;
    qint64 openCount = 0;
    bool signedIn = false;
};

struct ZeltoEngagementAction {
    QString key;
    ZeltoEngagementChannel channel = ZeltoEngagementChannel::push;
    QString message;
    QDateTime sendAt;
    int priority = 0;
};

class ZeltoEngagementPolicy {
public:
    [[nodiscard]] static ZeltoAccountState accountState(
        bool signedIn, const std::optional<ZeltoEngagementRemotePolicy>& policy);
    [[nodiscard]] static bool shouldSendEvent(const QString& event, const std::optional<QDateTime>& lastAt,
                                              const QDateTime& now,
                                              const std::optional<ZeltoEngagementRemotePolicy>& policy);
    [[nodiscard]] static QList<ZeltoEngagementAction> pushPlan(const ZeltoEngagementSnapshot& snapshot);
    [[nodiscard]] static QList<ZeltoEngagementAction> enforcePushFrequency(
        const ZeltoEngagementSnapshot& snapshot, const QList<ZeltoEngagementAction>& actions);
    // The local calendar day, "2025-03-07".
    [[nodiscard]] static QString _dayKey(const QDateTime& time);
};
