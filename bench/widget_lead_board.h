// The CRM's leads board as it was before the virtual board: a widget tree per card, every column in a
// scroll area with a style sheet. Kept only as the yardstick of the leads page benchmark.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_page_kit.h"

#include <QWidget>

#include <vector>

class AppState;
class QMenu;
class QTimer;
class QVariantAnimation;

namespace yardstick {
inline constexpr int kColumnWidth = 335;
inline constexpr int kDragPreviewWidth = 310;
inline constexpr int kLongPressMs = 500;
inline constexpr QLatin1String kLeadMime{"application/x-zelto-crm-lead"};

// "Stage" with a swap icon (tooltip "Change stage"): a menu of the seven stages; choosing another stage
// than the lead's moves it through the store.
class LeadStageActionButton final : public TapControl {
public:
    LeadStageActionButton(const Lead& lead, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // The menu the button opens (for tests); the caller owns it.
    [[nodiscard]] QMenu* buildMenu(QWidget* parent);
    // What choosing `stage` in the menu does.
    void choose(LeadStatus stage);

protected:
    void paintContent(QPainter& painter) override;

private:
    Lead m_lead;
    AppState* m_store;
};

// The star icon button of lead cards (tooltip "Star"; filled when starred).
class LeadStarButton final : public TapControl {
public:
    LeadStarButton(const Lead& lead, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_starred;
};

// A lead on the board: name and star, contact, pills, area or source and the stage button. A tap opens
// the lead's details; a press held for 500 ms starts dragging it.
class LeadMiniKanbanCard final : public PremiumCrmCard {
public:
    LeadMiniKanbanCard(const Lead& lead, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] const QString& leadId() const { return m_lead.id; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag();
    Lead m_lead;
    QTimer* m_longPress;
    QPoint m_pressAt;
    bool m_dragging = false;
};

// One stage: header with its count, the stage's cards (or "Drop leads here"), and a drop target that
// takes leads of other stages.
class LeadKanbanColumn final : public QWidget {
public:
    LeadKanbanColumn(AppState& store, LeadStatus stage, const std::vector<Lead>& leads, QWidget* parent = nullptr);
    [[nodiscard]] LeadStatus stage() const { return m_stage; }
    [[nodiscard]] int count() const { return m_count; }
    // Whether a dragged lead with this id would be taken (a known lead of another stage).
    [[nodiscard]] bool accepts(const QString& leadId) const;
    // What a drop of this lead does: moves it here through the store; false when refused.
    bool dropLead(const QString& leadId);
    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setHighlighted(bool on);
    AppState* m_store;
    LeadStatus m_stage;
    int m_count;
    bool m_highlighted = false;
    double m_glow = 0;
    QVariantAnimation* m_animation = nullptr;
};

// The seven columns in stage order, 12 apart, in a scroller that a vertical wheel moves sideways.
class LeadsKanbanBoard final : public QWidget {
public:
    LeadsKanbanBoard(AppState& store, const std::vector<Lead>& leads, QWidget* parent = nullptr);
    [[nodiscard]] const QList<LeadKanbanColumn*>& columns() const { return m_columns; }

private:
    QList<LeadKanbanColumn*> m_columns;
};

}  // namespace yardstick
