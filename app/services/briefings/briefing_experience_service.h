// Which briefing experience the back end chooses (the legacy schedule of slots, or the native live
// briefing and recordings), polled every 30 s while a view shows briefing content and the application
// is in the foreground. A lower revision never overrides a higher one.
#pragma once

#include "services/lifecycle/resume_recovery.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

enum class BriefingExperienceMode { legacy, native };

class BriefingExperienceService final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPoll{30'000};
    static constexpr std::chrono::milliseconds kRequestBound{10'000};

    // The answer's "data" object (404 or 405: legacy, revision 1).
    using Request = std::function<QCoro::Task<boost::json::object>()>;
    using CancelReminders = std::function<QCoro::Task<void>()>;

    // Empty arguments take the defaults: GET "zelto/briefings/experience" and withdrawing the reminders.
    explicit BriefingExperienceService(Request request = {}, CancelReminders cancelReminders = {},
                                       QObject* parent = nullptr);
    ~BriefingExperienceService() override;

    // The process-wide service; setInstance replaces it (tests; nullptr restores).
    [[nodiscard]] static BriefingExperienceService& instance();
    static void setInstance(BriefingExperienceService* service);

    void retain();
    void release();
    // Shared by every caller while one runs; never fails.
    QCoro::Task<void> refresh();
    void didChangeAppLifecycleState(AppLifecycleState state);
    void dispose();

    [[nodiscard]] const std::optional<BriefingExperienceMode>& mode() const { return m_mode; }
    [[nodiscard]] std::int64_t revision() const { return m_revision; }
    [[nodiscard]] bool unavailable() const { return m_unavailable; }
    [[nodiscard]] int retainCount() const { return m_retainCount; }
    [[nodiscard]] bool polling() const { return m_timer.isPending(); }

    [[nodiscard]] static QCoro::Task<boost::json::object> requestExperience();

Q_SIGNALS:
    void changed();

private:
    struct Flight;
    QCoro::Task<bool> refreshOnce();
    void poll();

    Request m_request;
    CancelReminders m_cancelReminders;
    std::optional<BriefingExperienceMode> m_mode;
    std::int64_t m_revision = 0;
    int m_retainCount = 0;
    bool m_unavailable = false;
    bool m_disposed = false;
    bool m_foreground = true;
    TimerHandle m_timer;
    std::shared_ptr<Flight> m_flight;
};
