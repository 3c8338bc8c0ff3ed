// The mobile CRM dashboard (pane narrower than 600): quick actions, four figure cards, the pipeline
// summary, open deals by stage, the agenda, the three hottest leads and the latest activity, in one
// scrolling column that clears the floating bottom bar.
#pragma once

#include "screens/crm/dashboard/dashboard_cards.h"

#include <QWidget>

#include <functional>

class AppState;
class CrmLinearMeter;
class CrmMobileDashboardCard;

// "Search CRM" (outlined, with a search icon), then the "Tasks" and "New Lead" icon actions; wraps.
class CrmMobileHeader final : public QWidget {
    Q_OBJECT
public:
    CrmMobileHeader(std::function<void()> onNewLead, std::function<void()> onSearch,
                    std::function<void()> onTasks, QWidget* parent = nullptr);
};

class MobileCrmDashboard final : public QWidget {
    Q_OBJECT
public:
    MobileCrmDashboard(AppState& store, const DashboardState& state, QWidget* parent = nullptr);
    [[nodiscard]] const QList<CrmMobileDashboardCard*>& cards() const { return m_cards; }
    [[nodiscard]] const QList<MobileProgressRow*>& stageRows() const { return m_stages; }
    [[nodiscard]] CrmLinearMeter* taskCompletion() const { return m_completion; }
    [[nodiscard]] const QList<HotLeadRow*>& hotLeads() const { return m_hotLeads; }

private:
    void open(crm_dashboard_ui::MobileTap tap);
    AppState* m_store;
    QList<CrmMobileDashboardCard*> m_cards;
    QList<MobileProgressRow*> m_stages;
    QList<HotLeadRow*> m_hotLeads;
    CrmLinearMeter* m_completion = nullptr;
};
