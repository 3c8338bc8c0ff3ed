// The CRM's deals pipeline: from 600 of its width a board with one column per stage, where a card is
// dragged to another stage after a 500 ms press; below it the deals of one stage chosen by chips.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/deals/deals_state.h"
#include "screens/crm/kit/crm_page_kit.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class AppState;
class QLabel;
class QVBoxLayout;
class DealsPipelinePage;

// A deal's card: lead, client, project, value and update time, and "Delete". A tap opens the editor;
// on the board a 500 ms press starts dragging it.
class DealCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    DealCard(const Deal& deal, AppState& state, DealsPipelinePage* board, QWidget* parent = nullptr);
    [[nodiscard]] const Deal& deal() const { return m_deal; }
    // "Delete": asks, then deletes the deal through the store.
    void deleteDeal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Deal m_deal;
    AppState& m_state;
    QPointer<DealsPipelinePage> m_board;
    QTimer m_longPress;
    QPoint m_pressAt;
};

// One stage's column of the board: title, count, the arrow while a dragged deal is over it, and the
// cards or "Drop here".
class KanbanColumn final : public QWidget {
    Q_OBJECT
public:
    KanbanColumn(DealStage stage, const std::vector<Deal>& deals, AppState& state, DealsPipelinePage* board,
                 QWidget* parent = nullptr);
    [[nodiscard]] DealStage stage() const { return m_stage; }
    void setDropTarget(bool over);
    [[nodiscard]] bool isDropTarget() const { return m_over; }

private:
    DealStage m_stage;
    QWidget* m_arrow;
    bool m_over = false;
};

class DealsPipelinePage final : public QWidget {
    Q_OBJECT
public:
    explicit DealsPipelinePage(AppState& state, QWidget* parent = nullptr);

    [[nodiscard]] bool showsBoard() const { return m_board; }
    [[nodiscard]] DealStage selectedStage() const { return m_selected; }
    void selectStage(DealStage stage);
    [[nodiscard]] const DealDragState& drag() const { return m_drag; }

    // The drag as the cards report it (global positions).
    void beginDrag(DealCard* card, const QPoint& globalGrab);
    void dragMoved(const QPoint& global);
    void dragReleased(const QPoint& global);
    // The column's drop: the stage change through the store, toasting "Moved to <stage>".
    void dropDeal(const Deal& deal, DealStage stage);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* buildBoard();
    [[nodiscard]] QWidget* buildList();
    [[nodiscard]] KanbanColumn* columnAt(const QPoint& global) const;

    AppState& m_state;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    bool m_board = false;
    DealStage m_selected = DealStage::intake;
    DealDragState m_drag;
    QPointer<DealCard> m_dragCard;
    QPointer<QLabel> m_ghost;
    QPoint m_grabOffset;
    QList<QPointer<KanbanColumn>> m_columns;
};
