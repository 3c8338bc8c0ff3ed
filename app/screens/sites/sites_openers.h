// Where the website builder's screens lead one another: the editor of a site, the preview of its link,
// its custom domains, the leads inbox, the creation wizard, the AI generation and the sites list. The
// application's wiring installs a builder for each page; until it has, the page shows that the website
// builder's part is not available in this version yet. Every open pushes the page over `from` and
// finishes when it has closed, so the opener can reload its own data.
//
//   co_await sites_openers::openEditor(this, site.id);
//   const bool created = co_await sites_openers::openWizard(this);
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
struct ZeltoSiteDetail;

namespace sites_openers {

// What the AI generation page starts with: the new site (its id, name and stored brief), the brief to
// start from (empty: the site's stored brief), the mode and the design direction chosen in the wizard.
struct GeneratorRequest {
    std::int64_t siteId = 0;
    QString siteName;
    QString siteAiBrief;
    QString initialBrief;
    bool aiDesign = false;
    std::optional<QString> designPromptKey;
    QString customDesignPrompt;
    QString designPrompt;
};

// `done` closes the page with a value (the page is then popped); closing it otherwise hands back none.
using Done = std::function<void(QVariant)>;
using SitePageBuilder = std::function<QWidget*(QWidget* parent, std::int64_t siteId)>;
using PreviewPageBuilder = std::function<QWidget*(QWidget* parent, const QString& title, const QString& link)>;
using DomainsPageBuilder = std::function<QWidget*(QWidget* parent, const ZeltoSiteDetail& site)>;
// No site id: the leads of every site.
using LeadsPageBuilder = std::function<QWidget*(QWidget* parent, std::optional<std::int64_t> siteId)>;
using WizardPageBuilder = std::function<QWidget*(QWidget* parent, Done done)>;
using GeneratorPageBuilder = std::function<QWidget*(QWidget* parent, const GeneratorRequest& request, Done done)>;
using PageBuilder = std::function<QWidget*(QWidget* parent)>;

// An empty builder brings the honest page back.
void setEditorBuilder(SitePageBuilder builder);
void setPreviewBuilder(PreviewPageBuilder builder);
void setDomainsBuilder(DomainsPageBuilder builder);
void setLeadsBuilder(LeadsPageBuilder builder);
void setWizardBuilder(WizardPageBuilder builder);
void setGeneratorBuilder(GeneratorPageBuilder builder);
void setSitesListBuilder(PageBuilder builder);

// The site editor of `siteId`.
[[nodiscard]] QCoro::Task<void> openEditor(QWidget* from, std::int64_t siteId);
// The preview page of a link the caller already asked for (ZeltoSitesApi::previewUrl).
[[nodiscard]] QCoro::Task<void> openPreview(QWidget* from, QString title, QString link);
// The custom domains page of a site the caller already read in full.
[[nodiscard]] QCoro::Task<void> openDomains(QWidget* from, ZeltoSiteDetail site);
[[nodiscard]] QCoro::Task<void> openLeads(QWidget* from, std::optional<std::int64_t> siteId);
// The creation wizard; true when it created a site and handed it on.
[[nodiscard]] QCoro::Task<bool> openWizard(QWidget* from);
// The AI generation page; true when it opened the editor and the editor has closed.
[[nodiscard]] QCoro::Task<bool> openGenerator(QWidget* from, GeneratorRequest request);
[[nodiscard]] QCoro::Task<void> openSitesList(QWidget* from);

// Asks the back end for a fresh preview link of the site, then opens the preview with it (an empty link
// too: the preview says it is not available yet); a failed request is a toast and nothing opens.
[[nodiscard]] QCoro::Task<void> previewSite(QWidget* from, std::int64_t siteId, QString siteName);
// Reads the site in full, then opens its custom domains; a failed read is a toast.
[[nodiscard]] QCoro::Task<void> openDomainsOfSite(QWidget* from, std::int64_t siteId);

// Removes every installed builder.
void resetForTests();

}  // namespace sites_openers
