// Whether the signed-in user may watch briefings: asked once shown, every 30 s while active and in the
// foreground, on return to the foreground, when the view becomes active again and when the user changes.
// At most one check runs; one asked meanwhile runs after it.
#pragma once

#include "services/lifecycle/resume_recovery.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class NativeBriefingApi;

class BriefingEligibilityGate final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRecheck{30'000};
    using ApiFactory = std::function<std::unique_ptr<NativeBriefingApi>()>;

    explicit BriefingEligibilityGate(std::int64_t userId, ApiFactory factory = {}, QObject* parent = nullptr);
    ~BriefingEligibilityGate() override;

    // The first check (once) and the timer.
    void start();
    QCoro::Task<void> refresh();
    void setUserId(std::int64_t userId);
    void setActive(bool active);
    void didChangeAppLifecycleState(AppLifecycleState state);

    [[nodiscard]] bool hasVerdict() const { return m_hasVerdict; }
    [[nodiscard]] bool allowed() const { return m_allowed; }
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    [[nodiscard]] const std::optional<QString>& code() const { return m_code; }
    [[nodiscard]] bool polling() const { return m_timer.isPending(); }

Q_SIGNALS:
    void changed();

private:
    void schedule();

    std::int64_t m_userId;
    ApiFactory m_factory;
    bool m_hasVerdict = false;
    bool m_allowed = false;
    bool m_busy = false;
    bool m_pending = false;
    bool m_foreground = true;
    bool m_active = true;
    bool m_started = false;
    int m_statusCode = 503;
    std::optional<QString> m_code;
    int m_generation = 0;
    TimerHandle m_timer;
};
