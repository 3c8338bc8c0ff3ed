// The "Domain settings" page of one website: the site's own link, and (when the back end allows custom
// domains) adding a domain, each domain's DNS records, "Verify DNS" and removal.
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_domains_state.h"

#include <QWidget>

class ZeltoLiquidButton;
class GlassTextField;
class QStackedWidget;
class QVBoxLayout;

class SitesDomainsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SitesDomainsScreen(ZeltoSiteDetail site, QWidget* parent = nullptr);
    ~SitesDomainsScreen() override;

    [[nodiscard]] SitesDomainsState& state() { return m_state; }
    [[nodiscard]] GlassTextField* domainField() const { return m_field; }

private:
    void render();
    void renderDomains();
    QWidget* domainCard(const ZeltoSiteDomain& domain, QWidget* parent);
    void askRemove(const ZeltoSiteDomain& domain);

    SitesDomainsState m_state;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_errorFace = nullptr;
    QVBoxLayout* m_errorColumn = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_addCard = nullptr;
    QWidget* m_comingSoon = nullptr;
    GlassTextField* m_field = nullptr;
    ZeltoLiquidButton* m_add = nullptr;
    QWidget* m_domainsHolder = nullptr;
    QVBoxLayout* m_domainsColumn = nullptr;
    int m_addedSeen = 0;
    platform::Subscription m_changes;
};
