// State of the notifications page: the one list it loads (the latest 25 notifications, one page),
// refreshes and marks read, the tab counts and summary, and where a tapped notification leads.
#pragma once

#include "networks/rest_apis_lookups.h"
#include "platform/subscription.h"
#include "screens/notifications/notification_rules.h"
#include "utils/event_bus.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace app_events {
inline constexpr char kLiveStreamUpdateNotifications[] = "LIVESTREAM_UPDATE_NOTIFICATIONS";
}  // namespace app_events

class NotificationScreenState {
public:
    enum class Phase { pending, ready, failed };

    // What a tap ends in, for the page to carry out.
    struct TapOutcome {
        notification_rules::TapAction action = notification_rules::TapAction::detailSheet;
        std::int64_t id = 0;
        QString insightId;
        NotificationData notification;
    };

    NotificationScreenState();
    ~NotificationScreenState();
    NotificationScreenState(const NotificationScreenState&) = delete;
    NotificationScreenState& operator=(const NotificationScreenState&) = delete;

    // Listens to the mark-all event and starts the first ordinary load.
    void start();

    // Starts a load of that request type ("" to load, "markas_read" to mark all read) and makes it the
    // current one.
    void init(const QString& type = QString());
    // Busy flag on, an ordinary load.
    void refresh();
    // The confirmed "Mark all as Read" (and the mark-all event): busy flag on, "markas_read".
    void markAllRead();
    // The failure block's "Reload".
    void retry();

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const QString& failureText() const { return m_failure; }
    // What the list area shows: the list once a load answered, the cache while the first load runs.
    [[nodiscard]] const std::vector<NotificationData>& shown() const;
    // Neither data nor failure yet: the loader.
    [[nodiscard]] bool showsLoader() const;
    [[nodiscard]] std::vector<const NotificationData*> rowsFor(NotifTab tab) const;
    [[nodiscard]] int countFor(NotifTab tab) const;
    [[nodiscard]] int unreadCount() const { return countFor(NotifTab::unread); }
    [[nodiscard]] int totalCount() const { return static_cast<int>(shown().size()); }
    // Changes with every answer that refills the shown rows; 0 while the cache is shown. Within one
    // epoch what was made for the row at an index still stands for it.
    [[nodiscard]] std::uint64_t epoch() const { return m_answered ? m_epoch : 0; }

    [[nodiscard]] NotifTab currentTab() const { return m_tab; }
    void setCurrentTab(NotifTab tab);

    // Decides where a tap leads and carries out the read marking it needs first; `done` gets the
    // outcome (a screen to open, or the detail sheet) unless the state went away meanwhile.
    void handleTap(const NotificationData& notification, std::function<void(const TapOutcome&)> done);
    // POST "booking-detail" ({"booking_id": id text}) or "service-detail" ({"service_id": id}); on success
    // an ordinary reload. A failure is ignored.
    [[nodiscard]] QCoro::Task<void> readNotificationGeneric(boost::json::value id, QString kind);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void changed();
    // The rows of each tab among those shown, counted again.
    void recount();
    void count(const NotificationData& row);
    static QCoro::Task<void> run(std::weak_ptr<int> alive, NotificationScreenState* self,
                                 std::uint64_t serial, QString type,
                                 std::shared_ptr<rest_apis::NotificationList> list);
    static QCoro::Task<void> tap(std::weak_ptr<int> alive, NotificationScreenState* self,
                                 NotificationData notification, std::function<void(const TapOutcome&)> done);

    std::shared_ptr<rest_apis::NotificationList> m_list = std::make_shared<rest_apis::NotificationList>();
    // The rows of the latest answer, what the page shows once a load answered.
    std::vector<NotificationData> m_all;
    std::uint64_t m_epoch = 1;
    // The rows of m_all in each tab (by NotifTab).
    std::array<int, 5> m_counts{};
    Phase m_phase = Phase::pending;
    bool m_answered = false;
    QString m_failure;
    std::uint64_t m_serial = 0;
    NotifTab m_tab = NotifTab::all;
    EventBus::Subscription m_markAllEvent;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
