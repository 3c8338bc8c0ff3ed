// The CRM's leads page: the stats strip with its focus cards, the spreadsheet entry, the toolbar with the
// search, view toggle, filters and "Add Lead", the filter pills, and the leads as a list, a kanban
// board (wide) or a stage picker with cards (narrow). Its state (LeadsPageState) lives while the page is
// the shell's chosen one: a rebuild after a change of the store keeps the search, filters and view.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/leads_page_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class CrmSearchField;
class QVBoxLayout;
class QVariantAnimation;
class LeadsViewToggle;

// A figure card of the strip: the dashboard card, outlined in its accent when selected.
class LeadStatCard final : public QWidget {
    Q_OBJECT
public:
    LeadStatCard(const QString& title, const QString& value, const QString& icon, const QString& caption,
                 const QColor& accent, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] CrmMobileDashboardCard* card() const { return m_card; }

private:
    CrmMobileDashboardCard* m_card;
    bool m_selected;
};

// The five focus cards: "Visible Leads", "Hot Leads", "Follow-ups", "Purchased", "Website".
class LeadStatsStrip final : public QWidget {
    Q_OBJECT
public:
    LeadStatsStrip(const LeadStats& stats, std::optional<LeadsFocus> active,
                   std::function<void(LeadsFocus)> onFocus, QWidget* parent = nullptr);
    [[nodiscard]] const QList<LeadStatCard*>& cards() const { return m_cards; }

private:
    QList<LeadStatCard*> m_cards;
};

// One half of the view toggle: icon and label, tinted with the primary colour while selected.
class ToggleSegment final : public TapControl {
    Q_OBJECT
public:
    ToggleSegment(const QString& label, const QString& icon, bool selected, std::function<void()> onTap,
                  QWidget* parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_selected;
    double m_tint;
    QVariantAnimation* m_animation;
};

// "Kanban" | "List".
class LeadsViewToggle final : public QWidget {
    Q_OBJECT
public:
    LeadsViewToggle(bool kanban, std::function<void(bool kanban)> onChange, QWidget* parent = nullptr);
    void setKanban(bool kanban);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToggleSegment* m_kanban;
    ToggleSegment* m_list;
};

class LeadsPage final : public QWidget {
    Q_OBJECT
public:
    explicit LeadsPage(AppState& store, QWidget* parent = nullptr);
    ~LeadsPage() override;

    [[nodiscard]] LeadsPageState& state() { return *m_state; }
    // Draws the strip, pills and content again from the state and the store.
    void redraw();
    // Applies a focus card's focus and redraws.
    void focusSegment(LeadsFocus focus);
    // Opens the filter sheet; completes when it closes.
    QCoro::Task<void> openLeadFilters();
    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    [[nodiscard]] CrmSearchField* searchField() const { return m_search; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] int boardHeight() const;
    void clear(QVBoxLayout* layout);
    [[nodiscard]] QWidget* buildContent(const std::vector<Lead>& leads);
    void openLead(const Lead& lead);

    AppState* m_store;
    std::shared_ptr<LeadsPageState> m_state;
    CrmPage* m_page = nullptr;
    CrmSearchField* m_search = nullptr;
    LeadsViewToggle* m_toggle = nullptr;
    CrmGlassButton* m_add = nullptr;
    QVBoxLayout* m_stats = nullptr;
    QVBoxLayout* m_pills = nullptr;
    QVBoxLayout* m_content = nullptr;
    QPointer<QWidget> m_board;
    bool m_narrow = false;
};
