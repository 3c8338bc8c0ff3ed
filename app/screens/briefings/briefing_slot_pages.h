// The legacy briefing experience's pages: the schedule of weekly briefing slots (Upcoming and Past,
// grouped by month, with an overview) and one slot's details with its Zoom meeting and copy buttons.
#pragma once

#include "models/briefings/briefing_slot.h"

#include <QWidget>

#include <functional>

class BriefingSlotDetailState;
class BriefingSlotsSkeleton;
class BriefingSlotsState;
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

    // How a slot's details open (set by the wiring; by default pushed on the nearest navigator).
    static void setDetailOpener(std::function<void(QWidget* from, const BriefingSlotModel& slot)> opener);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fillFocus(const QDateTime& now);

    BriefingSlotsState* m_state;
    bool m_loaded = false;
    QStackedWidget* m_faces;
    BriefingSlotsSkeleton* m_loading;
    ErrorState* m_error;
    QWidget* m_errorPanel;
    QWidget* m_content;
    QLabel* m_next;
    QLabel* m_updated;
    QLabel* m_heroSubtitle;
    FigureTile* m_upcomingFigure;
    FigureTile* m_pastFigure;
    FigureTile* m_totalFigure;
    QLabel* m_listTitle;
    QLabel* m_listSubtitle;
    StatusPill* m_countPill;
    QWidget* m_focus;
    QWidget* m_focusBody;
    QLabel* m_focusNote;
    SelectChip* m_upcomingTab;
    SelectChip* m_pastTab;
    VirtualList* m_list;
};

class BriefingSlotDetailPage final : public QWidget {
    Q_OBJECT
public:
    // Starts from the slot handed over; Refresh and Retry read it again by its id.
    explicit BriefingSlotDetailPage(BriefingSlotModel slot, QWidget* parent = nullptr);
    // `state` is adopted when it has no parent.
    explicit BriefingSlotDetailPage(BriefingSlotDetailState* state, QWidget* parent = nullptr);

    [[nodiscard]] BriefingSlotDetailState& state() const { return *m_state; }

    // Puts `value` on the clipboard and says "<label> copied to clipboard".
    static void copyValue(const QString& label, const QString& value);

private:
    void showState();
    [[nodiscard]] QWidget* buildSlotView(const BriefingSlotModel& slot);

    BriefingSlotDetailState* m_state;
    QStackedWidget* m_faces;
    LoadingState* m_loading;
    ErrorState* m_error;
    QWidget* m_errorPanel;
    QWidget* m_noData;
    QWidget* m_view = nullptr;
};
