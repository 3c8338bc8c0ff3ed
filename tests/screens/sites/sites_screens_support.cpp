// The website builder screens' stand-in calls.
#include "sites_screens_support.h"
#include <QCoreApplication>

#include "platform/platform_services.h"

namespace sites_screens_tests {
namespace {

FakeSites* g_fake = nullptr;

template <class T>
QCoro::Task<T> answerOf(Calls<T>& calls) {
    // The standing answer is put in the queue just when nothing else waits there, so answers
    // queued by hand go first. With A queued and B standing, three calls get A, B, B, since next()
    // takes one entry per call.
    if (calls.m_always && calls.ready.empty()) {
        calls.ready.push_back(calls.m_always);
    }
    return calls.next();
}

}  // namespace

FakeSites::FakeSites() {
    g_fake = this;
    platform_services::setRegistry(&platform.registry());
    toasts::center().clear();
    // Application toasts replace one another (the newest is the last one shown).
    toasts::center().setToastContext(qApp);
    SitesBackend backend;
    backend.dashboard = [] { return answerOf(g_fake->dashboard); };
    backend.limits = [] { return answerOf(g_fake->limits); };
    backend.sites = [] { return answerOf(g_fake->sites); };
    backend.site = [](std::int64_t id) {
        // The site, publish, unpublish, delete, preview and domains calls share this one list, so
        // a test that mixes them reads the ids in call order.
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->site);
    };
    backend.publish = [](std::int64_t id) {
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->publish);
    };
    backend.unpublish = [](std::int64_t id) {
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->unpublish);
    };
    backend.deleteSite = [](std::int64_t id) {
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->deleteSite);
    };
    backend.previewUrl = [](std::int64_t id) {
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->previewUrl);
    };
    backend.templates = [] { return answerOf(g_fake->templates); };
    backend.designPrompts = [] { return answerOf(g_fake->designPrompts); };
    backend.slugAvailable = [](QString slug) {
        g_fake->slugs << slug;
        return answerOf(g_fake->slugAvailable);
    };
    backend.createSite = [](ZeltoSiteCreateRequest request) {
        g_fake->created.push_back(request);
        return answerOf(g_fake->createSite);
    };
    backend.generate = [](ZeltoSiteGenerationRequest request, std::shared_ptr<CancelHandle> cancel) {
        g_fake->generations.push_back(request);
        // Keeps a share of the caller's handle, so a test can look at the same cancel object the
        // screen holds.
        g_fake->cancels.push_back(cancel);
        return answerOf(g_fake->generate);
    };
    backend.domains = [](std::int64_t id) {
        g_fake->siteIds.push_back(id);
        return answerOf(g_fake->domains);
    };
    backend.addDomain = [](std::int64_t, QString domain) {
        // Just the domain name is noted here; the site id is dropped, as are both ids in the
        // verify and delete calls below.
        g_fake->domainNames << domain;
        return answerOf(g_fake->addDomain);
    };
    backend.verifyDomain = [](std::int64_t, std::int64_t) { return answerOf(g_fake->verifyDomain); };
    backend.deleteDomain = [](std::int64_t, std::int64_t) { return answerOf(g_fake->deleteDomain); };
    backend.leads = [](std::int64_t siteId, int page) {
        // Both lead calls write to leadAsks. An entry with a site id came from the per-site call,
        // which has no search or status; one without came from allLeads.
        g_fake->leadAsks.push_back({siteId, page, {}, std::nullopt});
        return answerOf(g_fake->leads);
    };
    backend.allLeads = [](int page, QString search, std::optional<QString> status) {
        g_fake->leadAsks.push_back({std::nullopt, page, search, status});
        return answerOf(g_fake->allLeads);
    };
    backend.markLeadRead = [](std::int64_t siteId, std::int64_t leadId) {
        g_fake->marked.emplace_back(siteId, leadId);
        return answerOf(g_fake->markLeadRead);
    };
    sites_backend::setForTests(std::move(backend));
}

// The backend goes first, because its lambdas dereference g_fake. The registry is unset while the
// platform member is still alive, since members are destroyed after this body.
FakeSites::~FakeSites() {
    sites_backend::reset();
    g_fake = nullptr;
    toasts::center().clear();
    toasts::center().setToastContext(nullptr);
    platform_services::setRegistry(nullptr);
}

ZeltoSiteSummary summary(std::int64_t id, const QString& name, const QString& status, std::int64_t leads, const QString& updatedAt) {
    ZeltoSiteSummary site;
    site.id = id;
    site.name = name;
    // Lowercases the name and turns spaces into hyphens, so "Al Waha" gives "al-waha". Other
    // characters stay as they are.
    site.slug = name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    site.status = status;
    site.leadsCount = leads;
    site.updatedAt = updatedAt;
    return site;
}

ZeltoSiteLead lead(std::int64_t id, const QString& name, const QString& status, const QString& phone, const QString& email,
                   std::int64_t siteId) {
    ZeltoSiteLead entry;
    entry.id = id;
    entry.name = name;
    entry.status = status;
    entry.phone = phone;
    entry.email = email;
    entry.siteId = siteId;
    entry.siteName = QStringLiteral("Al Waha Villas");
    return entry;
}

// Takes the vector by value so that its entries can be moved into the page. The page numbers are
// stored as given and need not match the number of items.
ZeltoSiteLeadPage leadPage(std::vector<ZeltoSiteLead> items, std::int64_t current, std::int64_t last) {
    ZeltoSiteLeadPage page;
    for (ZeltoSiteLead& entry : items) {
        page.items.append(std::move(entry));
    }
    page.currentPage = current;
    page.lastPage = last;
    return page;
}

ZeltoSiteDetail detail(std::int64_t id, const QString& name, const QString& slug) {
    ZeltoSiteDetail site;
    site.id = id;
    site.name = name;
    site.slug = slug;
    return site;
}

}  // namespace sites_screens_tests
