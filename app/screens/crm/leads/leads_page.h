// The CRM's leads page: the stats strip with its focus cards, the spreadsheet entry, the toolbar with the
// search, view toggle, filters and "Add Lead", the filter pills, and the leads as a list, a kanban
// board (wide) or a stage picker with cards (narrow), on the page kit's virtual list and board. The page
// follows the store itself (the shell does not rebuild it on a change of the store): a change updates
// only the rows that changed. A search keystroke is taken on the next frame and narrows the previous
// matches. Its state (LeadsPageState) lives while the page is the shell's chosen one: a rebuild (a
// change of theme or language) keeps the search, filters and view.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/lead_search.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppState;
class CrmSearchField;
class QVBoxLayout;
class QVariantAnimation;
class LeadsContent;
class LeadsViewToggle;
class QTimer;
class VirtualBoard;
class VirtualList;

// A figure card of the strip: the dashboard card, outlined in its accent when selected.
class LeadStatCard final : public QWidget {
    Q_OBJECT
public:
    LeadStatCard(const QString& title, const QString& value, const QString& icon, const QString& caption,
                 const QColor& accent, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] CrmMobileDashboardCard* card() const { return m_card; }
    void setValue(const QString& value);

private:
    void name(const QString& value);
    QString m_title;
    QString m_caption;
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
    // The first card's count of the filtered leads, changed in place (a keystroke changes only it).
    void setVisibleCount(int visible);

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
    // Shows the strip, pills and content for the state and the store now (changed parts only).
    void redraw();
    // The same on the next frame (several keystrokes or changes in one frame make one update).
    void scheduleRedraw();
    // Applies a focus card's focus and redraws.
    void focusSegment(LeadsFocus focus);
    // Opens the filter sheet; completes when it closes.
    QCoro::Task<void> openLeadFilters();
    [[nodiscard]] bool isNarrow() const { return m_narrow; }
    [[nodiscard]] CrmSearchField* searchField() const { return m_search; }
    [[nodiscard]] LeadsContent* content() const { return m_contentView; }
    [[nodiscard]] VirtualBoard* board() const;
    [[nodiscard]] VirtualList* list() const;
    // The spreadsheet entry's tap: the spreadsheet integration page pushed as a full page with its back.
    static void openSheetsPage(QWidget* context, AppState& store);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int boardHeight() const;
    void clear(QVBoxLayout* layout);
    // Rebuilds the strip when the store's counts or the focus changed; a new count of the filtered
    // leads alone changes only its card's figure.
    void updateStrip(int visible, const crm_home::DateTime& now);
    void updatePills();
    void openLead(const QString& id);

    AppState* m_store;
    std::shared_ptr<LeadsPageState> m_state;
    CrmPage* m_page = nullptr;
    CrmSearchField* m_search = nullptr;
    LeadsViewToggle* m_toggle = nullptr;
    CrmGlassButton* m_add = nullptr;
    QVBoxLayout* m_stats = nullptr;
    QVBoxLayout* m_pills = nullptr;
    QVBoxLayout* m_content = nullptr;
    LeadsContent* m_contentView = nullptr;
    LeadSearch m_finder;
    QTimer* m_redraw = nullptr;
    int m_listener = 0;
    std::weak_ptr<const bool> m_storeLife;
    // What the strip and the pills show now: rebuilt only when it changes.
    std::optional<std::pair<LeadStats, std::optional<LeadsFocus>>> m_shownStats;
    QPointer<LeadStatsStrip> m_strip;
    std::optional<QStringList> m_shownPills;
    std::uint64_t m_statsGeneration = 0;
    std::optional<LeadStats> m_storeStats;
    // The timings in the log: from the page's start to its first painted rows, and from a keystroke to
    // the rows it settles on.
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceKey;
    bool m_shownLogged = false;
    bool m_narrow = false;
};
