// The website builder: the AI Studio's website tools (studio home, creation wizard, sites list and the
// leads of every site) open its screens, and its screens (the site editor too) open one another through
// the sites openers.
#include "main/wiring/feature_wiring.h"

#include "kivo/pages/page_navigation.h"
#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/sites_domains_screen.h"
#include "screens/sites/sites_generator_screen.h"
#include "screens/sites/sites_home_screen.h"
#include "screens/sites/sites_leads_screen.h"
#include "screens/sites/sites_list_screen.h"
#include "screens/sites/sites_openers.h"
#include "screens/sites/sites_preview_screen.h"
#include "screens/sites/sites_wizard_screen.h"

#include <QPointer>

#include <memory>

namespace feature_wiring {
namespace {

// The wizard pushed by the AI Studio, which waits for no result: closing with one pops it.
QWidget* studioWizard(QWidget* parent) {
    auto page = std::make_shared<QPointer<QWidget>>();
    auto* wizard = new SitesWizardScreen(
        [page](const QVariant&) {
            if (*page) {
                page_navigation::safePop(*page);
            }
        },
        parent);
    *page = wizard;
    return wizard;
}

}  // namespace

void installSites() {
    ai_studio_pages::setPageBuilder(StudioTarget::sites, [](QWidget* parent) { return new SitesHomeScreen(parent); });
    ai_studio_pages::setPageBuilder(StudioTarget::sitesCreate, &studioWizard);
    ai_studio_pages::setPageBuilder(StudioTarget::sitesList, [](QWidget* parent) { return new SitesListScreen(parent); });
    ai_studio_pages::setPageBuilder(StudioTarget::sitesLeads,
                                    [](QWidget* parent) { return new SitesLeadsScreen(std::nullopt, parent); });

    sites_openers::setEditorBuilder([](QWidget* parent, std::int64_t siteId) { return new ZeltoSitesEditorScreen(siteId, parent); });
    sites_openers::setPreviewBuilder([](QWidget* parent, const QString& title, const QString& link) {
        return new SitesPreviewScreen(title, link, parent);
    });
    sites_openers::setDomainsBuilder(
        [](QWidget* parent, const ZeltoSiteDetail& site) { return new SitesDomainsScreen(site, parent); });
    sites_openers::setLeadsBuilder(
        [](QWidget* parent, std::optional<std::int64_t> siteId) { return new SitesLeadsScreen(siteId, parent); });
    sites_openers::setWizardBuilder(
        [](QWidget* parent, sites_openers::Done done) { return new SitesWizardScreen(std::move(done), parent); });
    sites_openers::setGeneratorBuilder([](QWidget* parent, const sites_openers::GeneratorRequest& request, sites_openers::Done done) {
        return new SitesGeneratorScreen(request, std::move(done), parent);
    });
    sites_openers::setSitesListBuilder([](QWidget* parent) { return new SitesListScreen(parent); });
}

}  // namespace feature_wiring
