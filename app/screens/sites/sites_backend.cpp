// The website builder screens' calls, bound to the sites client by default.
#include "screens/sites/sites_backend.h"

#include "networks/sites/zelto_sites_api.h"

namespace sites_backend {
namespace {

// Fills a SitesBackend, a struct of std::function members, with calls into ZeltoSitesApi and hands
// it out through get(). Most members point straight at a client call; the small coroutines here
// adapt the rest, turning a request struct into the client's input or a JSON answer into the
// screens' type. One static object holds the set, so setForTests and reset change what later get()
// callers reach.
QCoro::Task<bool> clientSlugAvailable(QString slug) {
    QCoro::Task<boost::json::object> request = ZeltoSitesApi::slugCheck(std::move(slug));
    const boost::json::object answer = co_await std::move(request);
    const boost::json::value* available = answer.if_contains("available");
    // A missing key, a null or the string "true" gives false; only a JSON boolean true counts. The
    // kind is tested before get_bool, which needs a boolean.
    co_return available != nullptr && available->is_bool() && available->get_bool();
}

QCoro::Task<ZeltoSiteDetail> clientCreateSite(ZeltoSiteCreateRequest request) {
    ZeltoSitesApi::NewSite site;
    site.language = request.language;
    site.name = request.name;
    // The request was taken by value and lives in this coroutine's frame, so its settings can be
    // moved out instead of copied.
    site.settings = std::move(request.settings);
    site.slug = request.slug;
    site.templateKey = request.templateKey;
    QCoro::Task<ZeltoSiteDetail> created = ZeltoSitesApi::createSite(std::move(site));
    co_return co_await std::move(created);
}

QCoro::Task<ZeltoSiteDetail> clientGenerate(ZeltoSiteGenerationRequest request, std::shared_ptr<CancelHandle> cancel) {
    // The rewrite takes only the site id and the brief; the three design fields are ignored unless
    // aiDesign is set.
    if (!request.aiDesign) {
        QCoro::Task<ZeltoSiteDetail> rewrite = ZeltoSitesApi::generate(request.siteId, request.brief, std::move(cancel));
        co_return co_await std::move(rewrite);
    }
    ZeltoSitesApi::DesignBrief input;
    input.brief = request.brief;
    input.customDesignPrompt = request.customDesignPrompt;
    input.designPrompt = request.designPrompt;
    input.designPromptKey = request.designPromptKey;
    QCoro::Task<ZeltoSiteDetail> designed =
        ZeltoSitesApi::generateAiDesignedSite(request.siteId, std::move(input), std::move(cancel));
    co_return co_await std::move(designed);
}

QCoro::Task<ZeltoSiteLeadPage> clientLeads(std::int64_t siteId, int page) {
    QCoro::Task<boost::json::object> request = ZeltoSitesApi::leads(siteId, page);
    const boost::json::object answer = co_await std::move(request);
    co_return ZeltoSiteLeadPage::fromJson(boost::json::value(answer));
}

QCoro::Task<ZeltoSiteLeadPage> clientAllLeads(int page, QString search, std::optional<QString> status) {
    // A status of none is passed on as none, not turned into an empty string.
    QCoro::Task<boost::json::object> request = ZeltoSitesApi::allLeads(page, std::move(search), std::move(status));
    const boost::json::object answer = co_await std::move(request);
    co_return ZeltoSiteLeadPage::fromJson(boost::json::value(answer));
}

SitesBackend client() {
    // A member added to SitesBackend has to be bound here as well: calling an empty std::function
    // throws std::bad_function_call.
    SitesBackend backend;
    backend.dashboard = &ZeltoSitesApi::dashboard;
    backend.limits = &ZeltoSitesApi::limits;
    backend.sites = &ZeltoSitesApi::sites;
    backend.site = &ZeltoSitesApi::site;
    backend.publish = &ZeltoSitesApi::publish;
    backend.unpublish = &ZeltoSitesApi::unpublish;
    backend.deleteSite = &ZeltoSitesApi::deleteSite;
    backend.previewUrl = &ZeltoSitesApi::previewUrl;
    backend.templates = &ZeltoSitesApi::templates;
    backend.designPrompts = &ZeltoSitesApi::getAiDesignPrompts;
    backend.slugAvailable = &clientSlugAvailable;
    backend.createSite = &clientCreateSite;
    backend.generate = &clientGenerate;
    backend.domains = &ZeltoSitesApi::domains;
    backend.addDomain = &ZeltoSitesApi::addDomain;
    backend.verifyDomain = &ZeltoSitesApi::verifyDomain;
    backend.deleteDomain = &ZeltoSitesApi::deleteDomain;
    backend.leads = &clientLeads;
    backend.allLeads = &clientAllLeads;
    backend.markLeadRead = &ZeltoSitesApi::markLeadRead;
    return backend;
}

SitesBackend& installed() {
    static SitesBackend backend = client();
    return backend;
}

template <class Call>
void keep(Call& into, Call& given) {
    // An empty std::function tests false, so a test that sets only `leads` leaves the other 19
    // calls as they were.
    if (given) {
        into = std::move(given);
    }
}

}  // namespace

const SitesBackend& get() {
    return installed();
}

void setForTests(SitesBackend backend) {
    SitesBackend& into = installed();
    // Starting from the client's set drops what an earlier test installed: after one test replaces
    // `leads` and the next only `domains`, `leads` is the client's again.
    into = client();
    keep(into.dashboard, backend.dashboard);
    keep(into.limits, backend.limits);
    keep(into.sites, backend.sites);
    keep(into.site, backend.site);
    keep(into.publish, backend.publish);
    keep(into.unpublish, backend.unpublish);
    keep(into.deleteSite, backend.deleteSite);
    keep(into.previewUrl, backend.previewUrl);
    keep(into.templates, backend.templates);
    keep(into.designPrompts, backend.designPrompts);
    keep(into.slugAvailable, backend.slugAvailable);
    keep(into.createSite, backend.createSite);
    keep(into.generate, backend.generate);
    keep(into.domains, backend.domains);
    keep(into.addDomain, backend.addDomain);
    keep(into.verifyDomain, backend.verifyDomain);
    keep(into.deleteDomain, backend.deleteDomain);
    keep(into.leads, backend.leads);
    keep(into.allLeads, backend.allLeads);
    keep(into.markLeadRead, backend.markLeadRead);
}

void reset() {
    // Assigns into the same object, so references obtained from get() stay valid.
    installed() = client();
}

}  // namespace sites_backend
