// The website builder's page openers, filled by the wiring.
#include "screens/sites/sites_openers.h"

#include "models/sites/zelto_sites_models.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/workspace/feature_unavailable_page.h"

#include <QPointer>

namespace sites_openers {
namespace {

// Keeps one builder per page in a process-wide store and turns each open call into a pushed page
// that is awaited until it closes. An open call starts from the unavailable page, replaces it with
// the installed builder when the slot is filled, binds its arguments into a build function and
// hands that with a route to push or pushForTrue. previewSite and openDomainsOfSite first await
// the back end and then take the same path. Slots are read when a page is opened, so a builder set
// later affects only later openings.
struct Installed {
    SitePageBuilder editor;
    PreviewPageBuilder preview;
    DomainsPageBuilder domains;
    LeadsPageBuilder leads;
    WizardPageBuilder wizard;
    GeneratorPageBuilder generator;
    PageBuilder sitesList;
};

// The static is created on the first call, so a setter works however early it runs. The reference
// lets the setters and resetForTests write to the one shared instance.
Installed& installed() {
    static Installed instance;
    return instance;
}

QWidget* unavailable(QWidget* parent) {
    return new FeatureUnavailablePage(QStringLiteral("KOLVARIS"), parent);
}

QCoro::Task<void> push(QWidget* from, std::function<QWidget*(QWidget*)> build, QString route) {
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(from, std::move(build), std::move(route));
    co_await std::move(shown);
}

// A page closed without calling its done callback yields an invalid QVariant and so false;
// done(true) yields true.
QCoro::Task<bool> pushForTrue(QWidget* from, desktop_navigation::ResultPageBuilder build, QString route) {
    QCoro::Task<QVariant> shown = desktop_navigation::pushForResult(from, std::move(build), std::move(route));
    const QVariant result = co_await std::move(shown);
    co_return result.isValid() && result.toBool();
}

}  // namespace

void setEditorBuilder(SitePageBuilder builder) { installed().editor = std::move(builder); }
void setPreviewBuilder(PreviewPageBuilder builder) { installed().preview = std::move(builder); }
void setDomainsBuilder(DomainsPageBuilder builder) { installed().domains = std::move(builder); }
void setLeadsBuilder(LeadsPageBuilder builder) { installed().leads = std::move(builder); }
void setWizardBuilder(WizardPageBuilder builder) { installed().wizard = std::move(builder); }
void setGeneratorBuilder(GeneratorPageBuilder builder) { installed().generator = std::move(builder); }
void setSitesListBuilder(PageBuilder builder) { installed().sitesList = std::move(builder); }

QCoro::Task<void> openEditor(QWidget* from, std::int64_t siteId) {
    std::function<QWidget*(QWidget*)> build = &unavailable;
    // An empty std::function tests false, which leaves the unavailable page in place. The capture
    // below copies the builder itself, not the reference to the slot, so resetting the slot cannot
    // disturb an opening already under way.
    if (const SitePageBuilder& editor = installed().editor) {
        build = [editor, siteId](QWidget* parent) { return editor(parent, siteId); };
    }
    return push(from, std::move(build), QStringLiteral("/zelto-sites/editor"));
}

QCoro::Task<void> openPreview(QWidget* from, QString title, QString link) {
    std::function<QWidget*(QWidget*)> build = &unavailable;
    if (const PreviewPageBuilder& preview = installed().preview) {
        // Title and link are captured by value because the build function can run after
        // openPreview has returned.
        build = [preview, title, link](QWidget* parent) { return preview(parent, title, link); };
    }
    return push(from, std::move(build), QStringLiteral("/zelto-sites/preview"));
}

QCoro::Task<void> openDomains(QWidget* from, ZeltoSiteDetail site) {
    std::function<QWidget*(QWidget*)> build = &unavailable;
    if (const DomainsPageBuilder& domains = installed().domains) {
        // The builder receives a reference to the detail stored inside this lambda; a page that
        // needs it for longer must keep its own copy.
        build = [domains, site = std::move(site)](QWidget* parent) { return domains(parent, site); };
    }
    return push(from, std::move(build), QStringLiteral("/zelto-sites/domains"));
}

QCoro::Task<void> openLeads(QWidget* from, std::optional<std::int64_t> siteId) {
    std::function<QWidget*(QWidget*)> build = &unavailable;
    if (const LeadsPageBuilder& leads = installed().leads) {
        build = [leads, siteId](QWidget* parent) { return leads(parent, siteId); };
    }
    return push(from, std::move(build), QStringLiteral("/zelto-sites/leads"));
}

QCoro::Task<bool> openWizard(QWidget* from) {
    // The fallback drops its Done, so the unavailable page has no way to report a value and the
    // caller gets false.
    desktop_navigation::ResultPageBuilder build = [](QWidget* parent, Done) { return unavailable(parent); };
    if (const WizardPageBuilder& wizard = installed().wizard) {
        // This builder already takes a parent and a Done, so nothing has to be bound.
        build = wizard;
    }
    return pushForTrue(from, std::move(build), QStringLiteral("/zelto-sites/create"));
}

QCoro::Task<bool> openGenerator(QWidget* from, GeneratorRequest request) {
    desktop_navigation::ResultPageBuilder build = [](QWidget* parent, Done) { return unavailable(parent); };
    if (const GeneratorPageBuilder& generator = installed().generator) {
        build = [generator, request](QWidget* parent, Done done) { return generator(parent, request, std::move(done)); };
    }
    return pushForTrue(from, std::move(build), QStringLiteral("/zelto-sites/generate"));
}

QCoro::Task<void> openSitesList(QWidget* from) {
    std::function<QWidget*(QWidget*)> build = &unavailable;
    if (const PageBuilder& list = installed().sitesList) {
        build = list;
    }
    return push(from, std::move(build), QStringLiteral("/zelto-sites/list"));
}

QCoro::Task<void> previewSite(QWidget* from, std::int64_t siteId, QString siteName) {
    // The opener may be destroyed while the request runs; the guarded pointer then reads null, and
    // the raw `from` is not used after the await.
    QPointer<QWidget> context(from);
    QString link;
    try {
        QCoro::Task<QString> asked = sites_backend::get().previewUrl(siteId);
        link = co_await std::move(asked);
    } catch (const std::exception& error) {
        if (context) {
            sites_kit::toast(sites_kit::errorText(error));
        }
        // The error ends here: the caller's await finishes normally, just as after a closed page.
        co_return;
    }
    if (!context) {
        co_return;
    }
    QCoro::Task<void> shown = openPreview(context, std::move(siteName), std::move(link));
    co_await std::move(shown);
}

QCoro::Task<void> openDomainsOfSite(QWidget* from, std::int64_t siteId) {
    QPointer<QWidget> context(from);
    std::optional<ZeltoSiteDetail> site;
    try {
        QCoro::Task<ZeltoSiteDetail> read = sites_backend::get().site(siteId);
        site = co_await std::move(read);
    } catch (const std::exception& error) {
        if (context) {
            sites_kit::toast(sites_kit::errorText(error));
        }
        co_return;
    }
    if (!context) {
        co_return;
    }
    // The optional holds a value at this point, since a failed read has already left through the
    // catch block.
    QCoro::Task<void> shown = openDomains(context, std::move(*site));
    co_await std::move(shown);
}

// Assigning a fresh struct empties every slot at once, including slots added to it later.
void resetForTests() { installed() = Installed{}; }

}  // namespace sites_openers
