// The legacy briefing experience's pages: the schedule of weekly briefing slots (Upcoming and Past,
// grouped by month, with an overview) and one slot's details with its Zoom meeting and copy buttons.
#pragma once

#include "models/briefings/briefing_slot.h"

#include <QWidget>

#include <functional>
#include <vector>

class BriefingMonthDivider;
class BriefingSlotDetailState;
class BriefingSlotsSkeleton;
class BriefingStatCard;
class BriefingTab;
class BriefingTintChip;
class ClampedText;
class GlassAppBar;
class BriefingSlotsState;
class BriefingSlotErrorPanel;
class ZeltoLiquidButton;
class ErrorState;
class FigureTile;
class StatusPill;
class LoadingState;
class PageHeader;
class QLabel;
class QStackedWidget;
class SelectChip;
class VirtualList;

class BriefingSlotsScreen final : public QWidget {
    Q_OBJECT
public:
    // `state` null: one over the slot client and the reminders.
    explicit BriefingSlotsScreen(BriefingSlotsState* state = nullptr, QWidget* parent = nullptr);

    [[nodiscard]] BriefingSlotsState& state() const { return *m_state; }
    // The wide layout: inside a section root of the desktop workspace, or from 1100 wide up.
    [[nodiscard]] bool isWide() const;
    [[nodiscard]] double scale() const { return m_scale; }

    // How a slot's details open (set by the wiring; by default pushed on the nearest navigator).
    static void setDetailOpener(std::function<void(QWidget* from, const BriefingSlotModel& slot)> opener);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void arrange();
    void fillFocus(const QDateTime& now);
    void fillGroups(const QDateTime& now);
    void openSlot(const QString& key);
    [[nodiscard]] GlassAppBar* appBar(bool withRefresh, QWidget* parent);

    BriefingSlotsState* m_state;
    bool m_loaded = false;
    bool m_wide = false;
    // 1 in the wide layout, else the window's UI scale.
    double m_scale = 1.0;
    QStackedWidget* m_faces;
    QWidget* m_loadingFace;
    BriefingSlotsSkeleton* m_loading;
    QWidget* m_errorPanel;
    QLabel* m_errorText;
    QWidget* m_content;
    QWidget* m_contentColumn;
    QWidget* m_errorColumn;
    ClampedText* m_next;
    QWidget* m_nextBox;
    QLabel* m_updated;
    ClampedText* m_heroWide;
    ClampedText* m_heroNarrow;
    QWidget* m_focus;
    QWidget* m_focusBody;
    QLabel* m_focusNote;
    BriefingTab* m_upcomingTab;
    BriefingTab* m_pastTab;
    QLabel* m_listTitle;
    QLabel* m_listSubtitle;
    BriefingTintChip* m_listIcon;
    BriefingTintChip* m_countPill;
    QWidget* m_groups;
    QWidget* m_empty;
    BriefingTintChip* m_emptyIcon;
    QLabel* m_emptyTitle;
    QLabel* m_emptyHint;
    std::vector<BriefingStatCard*> m_stats;
    std::vector<VirtualList*> m_monthLists;
    std::vector<BriefingMonthDivider*> m_monthDividers;
};

// The slot page's error view content: the cloud-off icon, "Failed to load briefing", the error text
// centred below it and "Retry" (refresh icon).
class BriefingSlotErrorPanel final : public QWidget {
    Q_OBJECT
public:
    explicit BriefingSlotErrorPanel(std::function<void()> retry, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] ZeltoLiquidButton* retryButton() const { return m_retry; }

private:
    QLabel* m_message;
    ZeltoLiquidButton* m_retry;
};

class BriefingSlotDetailScreen final : public QWidget {
    Q_OBJECT
public:
    // Starts from the slot handed over; Refresh and Retry read it again by its id.
    explicit BriefingSlotDetailScreen(BriefingSlotModel slot, QWidget* parent = nullptr);
    // `state` is adopted when it has no parent.
    explicit BriefingSlotDetailScreen(BriefingSlotDetailState* state, QWidget* parent = nullptr);

    [[nodiscard]] BriefingSlotDetailState& state() const { return *m_state; }

    // Puts `value` on the clipboard and says "<label> copied to clipboard".
    static void copyValue(const QString& label, const QString& value);

private:
    void showState();
    [[nodiscard]] QWidget* buildSlotView(const BriefingSlotModel& slot);

    BriefingSlotDetailState* m_state;
    QStackedWidget* m_faces;
    QWidget* m_loading;
    BriefingSlotErrorPanel* m_error;
    QWidget* m_errorPanel;
    QWidget* m_noData;
    QWidget* m_view = nullptr;
};
