// State of the employee dashboard: the current tab, the tab event of the employee workspace with its
// hand-over of a deal-status filter to the deals list, the update check after opening and the double
// back press that leaves.
#pragma once

#include "utils/clock.h"
#include "utils/event_bus.h"

#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

class HandymanDashboardState {
public:
    static constexpr int kHome = 0;
    static constexpr int kDeals = 1;
    static constexpr int kProfile = 2;
    static constexpr std::chrono::milliseconds kStatusDelay{100};
    static constexpr std::chrono::milliseconds kUpdateCheckDelay{3000};
    static constexpr std::chrono::milliseconds kBackWindow{2000};

    struct Collaborators {
        std::function<void()> changed;
        // The back-press hint (the process-wide toast by default).
        std::function<void(const QString&)> toast;
        // The update check 3 s after opening; on the desktop nothing is ever due, so it shows nothing.
        std::function<void()> updateCheck;
        // The employee's team permission for a key (the session store's by default).
        std::function<bool(QStringView)> canAccessTeamFeature;
    };

    explicit HandymanDashboardState(Collaborators collaborators = {});
    ~HandymanDashboardState();
    HandymanDashboardState(const HandymanDashboardState&) = delete;
    HandymanDashboardState& operator=(const HandymanDashboardState&) = delete;

    [[nodiscard]] int index() const { return m_index; }
    // Whether the tab is offered: the deals tab only with the team permission "deals"; home and
    // profile always.
    [[nodiscard]] bool offers(int index) const;
    // Shows the tab when it exists and is offered; otherwise nothing changes.
    void select(int index);
    // Back to home when the shown tab is no longer offered (the permissions came again).
    void recheck();
    // Subscribes to the tab event (once, however often it runs) and schedules the update check.
    void start();
    // A payload of "LIVESTREAM_CHANGE_HANDYMAN_TAB": a map with an integer "index" 0..2 and, optionally,
    // "booking_type". Any other payload, and one for a tab not offered, is ignored.
    void handleTabEvent(const QVariant& payload);
    // True when this press leaves (a second press within 2 s); otherwise shows the hint and arms.
    [[nodiscard]] bool backPressed();

    [[nodiscard]] static QString title(int index, bool arabic);
    [[nodiscard]] static QString navigationLabel(int index, bool arabic);
    [[nodiscard]] static QString dealRequestLabel(bool arabic);
    [[nodiscard]] static QString backHint(bool arabic);

private:
    void notify();

    Collaborators m_collaborators;
    int m_index = kHome;
    std::optional<EventBus::Subscription> m_subscription;
    TimerHandle m_updateCheck;
    std::optional<std::chrono::milliseconds> m_armedAt;
};
