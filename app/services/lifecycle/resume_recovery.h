// The away clock: how long the app was in the background, and the recovery (and restart) on its return.
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

struct ZeltoResumeDecision {
    bool shouldRecover = false;
    bool shouldRestart = false;

    friend bool operator==(const ZeltoResumeDecision&, const ZeltoResumeDecision&) = default;
};

struct ZeltoResumePolicy {
    std::chrono::seconds recoverAfter{120};
    std::chrono::seconds restartAfter{14'400};

    // The away time is `now` minus `leftAt`: zero without a `leftAt`, zero when the clock went back.
    [[nodiscard]] ZeltoResumeDecision evaluate(const std::optional<QDateTime>& leftAt, const QDateTime& now) const;
};

// What a recovery does, bound by the root view to the REST transport, the stores, the platform's
// connectivity, the routing service and the restart boundary. Every member may be empty.
// Task-returning members: plain functions or non-capturing lambdas around coroutine functions.
struct ResumeRecoveryActions {
    // Forgets the shared in-flight requests and replaces the network client.
    std::function<void()> resetTransport;
    std::function<void()> clearBusyFlag;
    // False only when the platform reports no connection at all.
    std::function<QCoro::Task<bool>()> isOnline;
    std::function<QCoro::Task<void>()> refreshRemoteConfig;
    // GET "user-detail?id=…" through the response handler, when a user is signed in with an id > 0.
    std::function<QCoro::Task<void>()> probeSession;
    // Restarts the views below the restart boundary; false when that cannot happen (no view).
    std::function<bool()> restart;
    std::function<void(const QString& text, bool isError)> showMessage;
    std::function<void(std::exception_ptr failure)> record;
    std::function<QString()> languageCode;
    // Usage tracking of the returns and departures.
    std::function<void(const QString& source)> trackOpened;
    std::function<void()> trackBackgrounded;
};

// The root view's lifecycle state. Returns after the thresholds schedule one recovery 350 ms later;
// recoveries run one at a time. Time is read from appClock(). UI thread only; destroying it cancels
// a pending recovery and makes a running one skip its restart.
class MyAppState {
public:
    static constexpr std::chrono::milliseconds kScheduleDelay{350};
    static constexpr std::chrono::milliseconds kConnectivityTimeout{6'000};
    static constexpr std::chrono::milliseconds kRemoteConfigTimeout{10'000};
    static constexpr std::chrono::milliseconds kProbeTimeout{35'000};

    explicit MyAppState(ResumeRecoveryActions actions, ZeltoResumePolicy policy = {});
    ~MyAppState();
    MyAppState(const MyAppState&) = delete;
    MyAppState& operator=(const MyAppState&) = delete;

    void didChangeAppLifecycleState(AppLifecycleState state);

    [[nodiscard]] const std::optional<QDateTime>& backgroundedAt() const;
    [[nodiscard]] bool isRecovering() const;
    [[nodiscard]] bool hasPendingRecovery() const;
    [[nodiscard]] const ZeltoResumePolicy& resumePolicy() const;

    [[nodiscard]] static QString offlineMessage(const QString& languageCode);
    [[nodiscard]] static QString refreshLaterMessage(const QString& languageCode);

private:
    struct State;
    void scheduleProductionRecovery(ZeltoResumeDecision decision);
    static QCoro::Task<void> recoverAfterResume(std::shared_ptr<State> state, ZeltoResumeDecision decision);

    std::shared_ptr<State> m_state;
};
