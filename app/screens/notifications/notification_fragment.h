// The notifications page: header, unread summary with "Mark all as Read", five tabs and the current
// tab's notifications as cards of a virtual list (a change of the list reaches it as the rows that
// changed). Opens as a panel from the end edge on wide windows, else as a pushed page. A tapped
// tile leads to its deal case, deal record, wallet history, briefing or insight, else to its detail
// sheet.
#pragma once

#include "platform/subscription.h"
#include "kivo/pages/virtual_list.h"
#include "screens/notifications/notification_screen_state.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class VirtualList;
class QVBoxLayout;
class SelectChip;
class TapControl;
class ZeltoBottomSheet;
class ZeltoLiquidButton;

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
    // A tab's tiles fade in over this long, each this long after the one above it.
    static constexpr int kTileFadeMs = 500;
    static constexpr int kTileStaggerMs = 50;

    explicit NotificationFragment(QWidget* parent = nullptr, bool isDesktopPanel = false);
    ~NotificationFragment() override;

    // Opens the page over `context`'s window: a panel from the end edge when the window is at least
    // 700 wide (returns the panel), else a pushed page (returns null; the navigator owns it).
    static QWidget* open(QWidget* context);
    // One notification's card of the list, keyed `key`, in the current language.
    [[nodiscard]] static VirtualCard cardOf(const NotificationData& notification, const QString& key, double scale = 1.0);

    [[nodiscard]] NotificationScreenState& state() { return *m_state; }
    [[nodiscard]] bool isDesktopPanel() const { return m_isDesktopPanel; }
    // The current tab's notifications, one row each, keyed by the notification's id.
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] QList<TapControl*> tabPills() const { return m_tabs; }
    // How many notification cards were made so far (a reload makes only the cards of the rows that changed).
    [[nodiscard]] std::uint64_t cardsMade() const { return m_cardsMade; }
    // Opens the detail sheet of a notification.
    ZeltoBottomSheet* showDetailSheet(const NotificationData& notification);

Q_SIGNALS:
    // The panel's close button.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A pill that takes the keyboard focus is scrolled into view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // Takes in the rows added at the end of those the list shows (their cards only): false, and nothing
    // done, when the list must be filled again.
    bool appendRows();
    void placeTabs();
    // The header and the summary bar, made at `m_chromeScale`; the page's margins and gaps at it.
    QWidget* buildHeader(QWidget* canvas);
    QWidget* buildSummary(QWidget* canvas);
    void applyScale();
    void openRow(const QString& key);
    void confirmMarkAll();
    void carryOut(const NotificationScreenState::TapOutcome& outcome);
    [[nodiscard]] double scale() const;

    std::unique_ptr<NotificationScreenState> m_state;
    bool m_isDesktopPanel;
    platform::Subscription m_subscription;
    // The scale the header and the summary bar were made at (the window's width sets it).
    double m_chromeScale = 1.0;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_summary = nullptr;
    // The summary bar: its dot, text and button follow the counts.
    QWidget* m_summaryDot = nullptr;
    QLabel* m_summaryText = nullptr;
    ZeltoLiquidButton* m_markAll = nullptr;
    QWidget* m_tabRow = nullptr;
    QScrollArea* m_tabScroller = nullptr;
    int m_tabRowWidth = 0;
    QWidget* m_stateBox = nullptr;
    QVBoxLayout* m_stateLayout = nullptr;
    VirtualList* m_list = nullptr;
    // The rows' cards by key, written again only when their notification changed; the list is handed the
    // same card objects, so a row whose card is kept costs it no comparison.
    struct CachedCard {
        NotificationData notification;
        std::shared_ptr<const VirtualCard> card;
    };
    QHash<QString, CachedCard> m_cards;
    std::uint64_t m_cardsMade = 0;
    // What the list was last filled with: the state's epoch, the tab and how many of the shown rows it
    // went through; whether it showed rows (later rows can then be added alone).
    bool m_appendable = false;
    std::uint64_t m_builtEpoch = 0;
    NotifTab m_builtTab = NotifTab::all;
    std::size_t m_taken = 0;
    // The tab whose tiles the list shows now (none while a block stands in its place): the tiles fade in
    // when the list comes to show another.
    std::optional<NotifTab> m_listedTab;
    QList<TapControl*> m_tabs;
};
