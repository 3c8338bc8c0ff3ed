// The desktop CRM dashboard: the command-centre hero, six KPI cards, the pipeline chart, revenue and
// lead analytics, today's agenda, the performance card, hot leads, top projects and the activity feed.
#pragma once

#include "screens/crm/dashboard/dashboard_cards.h"

#include <QWidget>

class AppState;
class CrmAdaptiveGrid;
class CrmFloatingInsightCard;
class CrmResponsiveSection;
class PremiumKpiCard;

// "New Lead" (filled), "New Deal", "New Task" and the two insight cards beside them.
class CommandCenterHero final : public PremiumCrmCard {
    Q_OBJECT
public:
    CommandCenterHero(const DashboardState& state, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] const QList<CrmFloatingInsightCard*>& insights() const { return m_insights; }
    [[nodiscard]] CrmResponsiveSection* insightPair() const { return m_pair; }

private:
    QList<CrmFloatingInsightCard*> m_insights;
    CrmResponsiveSection* m_pair = nullptr;
};

// The revenue card (win-rate ring and three amounts) beside the leads funnel (bars and status legend),
// equal halves from 840 wide, else stacked; each 288 high.
class RevenueAndLeadAnalytics final : public QWidget {
    Q_OBJECT
public:
    explicit RevenueAndLeadAnalytics(const DashboardState& state, QWidget* parent = nullptr);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    CrmResponsiveSection* m_section;
};

// "CRM Performance": task-completion ring, the five-axis radar, three figure rows.
class AgentProductivityCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    explicit AgentProductivityCard(const DashboardState& state, QWidget* parent = nullptr);
};

// "Hot Leads": the five highest-scoring leads, or "No hot leads".
class HotLeadsCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    HotLeadsCard(const DashboardState& state, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] const QList<HotLeadRow*>& rows() const { return m_rows; }

private:
    QList<HotLeadRow*> m_rows;
};

// A titled table card: the header with its action button and, when there are rows, the table in a
// rounded frame that scrolls sideways (also by the wheel); otherwise "No records yet".
class CrmDataTableCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmDataTableCard(const QString& title, const QString& subtitle, const QStringList& columns,
                     const QList<QList<QWidget*>>& rows, QWidget* action, QWidget* parent = nullptr);
    [[nodiscard]] int rowCount() const { return m_rowCount; }

private:
    int m_rowCount;
};

// "Top Projects" as a CrmDataTableCard with "New Project".
class TopProjectsTable final : public QWidget {
    Q_OBJECT
public:
    TopProjectsTable(const DashboardState& state, AppState& store, QWidget* parent = nullptr);
    [[nodiscard]] CrmDataTableCard* table() const { return m_table; }

private:
    CrmDataTableCard* m_table;
};

class DesktopCrmDashboard final : public QWidget {
    Q_OBJECT
public:
    DesktopCrmDashboard(AppState& store, const DashboardState& state, QWidget* parent = nullptr);
    [[nodiscard]] const QList<PremiumKpiCard*>& kpiCards() const { return m_kpis; }
    [[nodiscard]] CrmAdaptiveGrid* kpiGrid() const { return m_grid; }
    // Switches the enclosing CRM shell to `page`; nothing outside a shell.
    void goTo(int page) const;

private:
    QList<PremiumKpiCard*> m_kpis;
    CrmAdaptiveGrid* m_grid = nullptr;
};
