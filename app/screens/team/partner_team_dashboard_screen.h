// The team command centre page: counts, search and filters, employee cards with their actions, and the
// recent team activity.
#pragma once

#include "screens/team/partner_team_dashboard_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class GlassTextField;
class QBoxLayout;
class QLabel;
class QVBoxLayout;
class SelectChip;
class VirtualList;
struct VirtualCard;
class ZeltoLiquidButton;
class ZeltoActivityIndicator;

class PartnerTeamDashboardScreen final : public QWidget {
    Q_OBJECT
public:
    // Collaborators left empty get the page's own: the editor and the access sheet as pages and sheets
    // over this page, the confirmation dialog, the shared requests. `onBack` shows the back button.
    explicit PartnerTeamDashboardScreen(QWidget* parent = nullptr);
    PartnerTeamDashboardScreen(PartnerTeamDashboardState::Collaborators collaborators, std::function<void()> onBack,
                               QWidget* parent = nullptr);

    [[nodiscard]] PartnerTeamDashboardState& state() { return *m_state; }
    [[nodiscard]] GlassTextField* searchField() const { return m_search; }

    // The confirmation texts: title, message and confirm label (English keys of the copy table).
    struct ConfirmationTexts {
        const char* title;
        const char* message;
        const char* confirm;
    };
    [[nodiscard]] static ConfirmationTexts textsFor(PartnerTeamDashboardState::Confirmation kind);

    // The employees' list (a card a row, keyed by the employee's id).
    [[nodiscard]] VirtualList* employeeList() const { return m_cards; }

    static constexpr int kMaxColumnWidth = 1000;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildList();
    void arrangeMetrics();
    // The header's paddings and gaps from the glass app bar's metrics at the window's width and scale.
    void arrangeHeader();
    [[nodiscard]] static VirtualCard card(const UserData& employee);
    [[nodiscard]] std::optional<UserData> employeeOf(const QString& key) const;
    void showMenu(const QPoint& at, const UserData& employee);

    std::unique_ptr<PartnerTeamDashboardState> m_state;
    QLabel* m_notice = nullptr;
    QWidget* m_loadingGap = nullptr;
    ZeltoActivityIndicator* m_spinner = nullptr;
    QWidget* m_errorGap = nullptr;
    QWidget* m_errorPanel = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_content = nullptr;
    QBoxLayout* m_metrics = nullptr;
    QLabel* m_metricValues[3] = {};
    GlassTextField* m_search = nullptr;
    QList<SelectChip*> m_chips;
    QLabel* m_shown = nullptr;
    VirtualList* m_cards = nullptr;
    QWidget* m_empty = nullptr;
    QVBoxLayout* m_activity = nullptr;
    ZeltoLiquidButton* m_add = nullptr;
    class SectionCard* m_header = nullptr;
    QBoxLayout* m_headerRow = nullptr;
    QWidget* m_headerBox = nullptr;
    QLabel* m_title = nullptr;
    bool m_started = false;
};
