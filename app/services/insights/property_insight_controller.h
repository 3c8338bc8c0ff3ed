// One account's property insight feed for a view that shows it: loads it, asks for a regeneration,
// sends new preferences, polls a feed that is still being generated (every 20 s, at most 6 automatic
// loads in a row) and reloads a stale feed when the view becomes visible. Bound to the account it was
// made for: once that account changes or insights are no longer allowed it empties itself.
#pragma once

#include "models/insights/property_insight_models.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class PropertyInsightRepository;

// What `load` does: an automatic load (a poll or a freshness reload), new preferences, or a regeneration.
struct PropertyInsightLoadOptions {
    bool automatic = false;
    std::optional<boost::json::object> preferences;
    bool refresh = false;
};

class PropertyInsightController final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{20'000};
    static constexpr int kMaxAutomaticPolls = 6;
    // A freshness reload waits this long after the last attempt …
    static constexpr std::chrono::milliseconds kAttemptGap{30'000};
    // … and this long after the last feed received.
    static constexpr std::chrono::milliseconds kFreshFor{300'000};

    using LoadOptions = PropertyInsightLoadOptions;

    // `repository` stays the caller's (it closes it). `allowed`: insights are allowed now; `identity`:
    // the current account identity; `visible`: the view is on screen now.
    PropertyInsightController(PropertyInsightRepository* repository, std::function<bool()> allowed,
                              std::function<QString()> identity, std::optional<PropertyInsightFeed> initialFeed,
                              std::function<bool()> visible, std::optional<QDateTime> loadedAt,
                              QObject* parent = nullptr);
    ~PropertyInsightController() override;

    // Not disposed, allowed, and still the account it was made for.
    [[nodiscard]] bool authorized() const;
    // The one loading operation; never throws. A load while one runs is ignored, not queued.
    QCoro::Task<void> load(LoadOptions options = {});
    // The view reports whether it is visible.
    void setActive(bool active);
    // Reloads a visible feed older than 300 s, never within 30 s of the previous attempt.
    QCoro::Task<void> checkFreshness();
    // Forgets the feed; an answer in flight is dropped. The failure is kept.
    void clear();
    // Final: nothing runs or notifies afterwards.
    void dispose();

    [[nodiscard]] const QString& owner() const { return m_owner; }
    [[nodiscard]] const std::optional<PropertyInsightFeed>& feed() const { return m_feed; }
    [[nodiscard]] const std::optional<QDateTime>& loadedAt() const { return m_loadedAt; }
    [[nodiscard]] const std::optional<QDateTime>& attemptedAt() const { return m_attemptedAt; }
    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    // The status of the last PropertyInsightFailure; none for other errors.
    [[nodiscard]] std::optional<int> failureStatus() const { return m_failureStatus; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    [[nodiscard]] int automaticPolls() const { return m_automaticPolls; }
    [[nodiscard]] bool pollScheduled() const { return m_pollTimer.isPending(); }

Q_SIGNALS:
    void changed();

private:
    void schedulePoll();
    void notify();

    PropertyInsightRepository* m_repository;
    std::function<bool()> m_allowed;
    std::function<QString()> m_identity;
    std::function<bool()> m_visible;
    QString m_owner;
    std::optional<PropertyInsightFeed> m_feed;
    std::optional<QDateTime> m_loadedAt;
    std::optional<QDateTime> m_attemptedAt;
    bool m_active = false;
    bool m_loading = false;
    bool m_failed = false;
    std::optional<int> m_failureStatus;
    bool m_disposed = false;
    int m_generation = 0;
    int m_automaticPolls = 0;
    TimerHandle m_pollTimer;
};
