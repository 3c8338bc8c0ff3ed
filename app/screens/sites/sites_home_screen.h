// The website studio home ("KOLVARIS"): the dashboard of the agent's websites (counts, usage, domain
// and lead health, quick actions, the latest sites and leads), or the hero inviting the first website.
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_home_state.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

class SitesHomeScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SitesHomeScreen(QWidget* parent = nullptr);
    ~SitesHomeScreen() override;

    [[nodiscard]] SitesHomeState& state() { return m_state; }
    [[nodiscard]] QWidget* latestSites() const { return m_sites; }
    [[nodiscard]] QWidget* latestLeads() const { return m_leads; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void buildDashboard();
    void fillLists();
    void create();
    void allSites();
    void allLeads();
    void siteAction(const ZeltoSiteSummary& site, const QString& action);
    // Pushes a page and reloads when it has closed.
    template <class Open>
    void openThenReload(Open open);

    SitesHomeState m_state;
    QStackedWidget* m_body = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_errorFace = nullptr;
    QVBoxLayout* m_errorColumn = nullptr;
    QWidget* m_heroFace = nullptr;
    QWidget* m_dashboardFace = nullptr;
    QVBoxLayout* m_dashboardColumn = nullptr;
    QWidget* m_dashboardTop = nullptr;
    QWidget* m_sites = nullptr;
    QVBoxLayout* m_sitesColumn = nullptr;
    QWidget* m_leads = nullptr;
    QVBoxLayout* m_leadsColumn = nullptr;
    QWidget* m_leadsHeading = nullptr;
    int m_builtWidthClass = -1;
    std::uint64_t m_builtSerial = 0;
    platform::Subscription m_changes;
};
