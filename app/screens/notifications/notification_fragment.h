// The notifications page: header, unread summary with "Mark all as Read", five tabs and the tiles of
// the current tab. Opens as a panel from the end edge on wide windows, else as a pushed page. A tapped
// tile leads to its deal case, deal record, wallet history, briefing or insight, else to its detail
// sheet.
#pragma once

#include "platform/subscription.h"
#include "screens/notifications/notification_screen_state.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class SelectChip;
class TapControl;
class ZeltoBottomSheet;

// Where a tapped notification leads. The application fills them; an empty one shows that the page is
// not available in this version yet.
struct NotificationOpeners {
    std::function<void(QWidget* from)> openWeeklyBrief;
    std::function<void(QWidget* from, const QString& insightId)> openPropertyInsight;
    std::function<void(QWidget* from, qint64 bookingId)> openDealCase;
    std::function<void(QWidget* from, qint64 serviceId)> openDealRecord;
    std::function<void(QWidget* from)> openWalletHistory;
};
void setNotificationOpeners(NotificationOpeners openers);
[[nodiscard]] const NotificationOpeners& notificationOpeners();

class NotificationFragment final : public QWidget {
    Q_OBJECT
public:
    explicit NotificationFragment(QWidget* parent = nullptr, bool isDesktopPanel = false);
    ~NotificationFragment() override;

    // Opens the page over `context`'s window: a panel from the end edge when the window is at least
    // 700 wide (returns the panel), else a pushed page (returns null; the navigator owns it).
    static QWidget* open(QWidget* context);

    [[nodiscard]] NotificationScreenState& state() { return *m_state; }
    [[nodiscard]] bool isDesktopPanel() const { return m_isDesktopPanel; }
    [[nodiscard]] QList<TapControl*> tiles() const { return m_tiles; }
    [[nodiscard]] QList<TapControl*> tabPills() const { return m_tabs; }
    // Opens the detail sheet of a notification.
    ZeltoBottomSheet* showDetailSheet(const NotificationData& notification);

Q_SIGNALS:
    // The panel's close button.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void confirmMarkAll();
    void carryOut(const NotificationScreenState::TapOutcome& outcome);
    [[nodiscard]] double scale() const;

    std::unique_ptr<NotificationScreenState> m_state;
    bool m_isDesktopPanel;
    platform::Subscription m_subscription;
    QWidget* m_summary = nullptr;
    QWidget* m_tabRow = nullptr;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_listHost = nullptr;
    QVBoxLayout* m_summaryLayout = nullptr;
    QList<TapControl*> m_tiles;
    QList<TapControl*> m_tabs;
};
