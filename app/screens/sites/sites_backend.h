// What the website builder's screens ask of the back end, as one set of calls: by default the sites
// client (ZeltoSitesApi); tests put their own in its place. Every call throws the client's failure.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "utils/cancel_handle.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The new site the wizard creates ("template_key", "name", "slug", "language", "settings").
struct ZeltoSiteCreateRequest {
    QString templateKey;
    QString name;
    QString slug;
    QString language;
    boost::json::object settings;
};

// One generation: the whole-site AI design (with its design direction) or the rewrite of the template.
struct ZeltoSiteGenerationRequest {
    std::int64_t siteId = 0;
    QString brief;
    bool aiDesign = false;
    std::optional<QString> designPromptKey;
    QString customDesignPrompt;
    QString designPrompt;
};

struct SitesBackend {
    std::function<QCoro::Task<ZeltoSitesDashboard>()> dashboard;
    std::function<QCoro::Task<ZeltoSitesLimits>()> limits;
    std::function<QCoro::Task<QList<ZeltoSiteSummary>>()> sites;
    std::function<QCoro::Task<ZeltoSiteDetail>(std::int64_t siteId)> site;
    std::function<QCoro::Task<void>(std::int64_t siteId)> publish;
    std::function<QCoro::Task<void>(std::int64_t siteId)> unpublish;
    std::function<QCoro::Task<void>(std::int64_t siteId)> deleteSite;
    std::function<QCoro::Task<QString>(std::int64_t siteId)> previewUrl;
    std::function<QCoro::Task<QList<ZeltoSiteTemplate>>()> templates;
    // Never fails: the built-in styles stand in.
    std::function<QCoro::Task<QList<ZeltoSiteAiDesignPrompt>>()> designPrompts;
    // Whether the back end answered "available" true for `slug` as given.
    std::function<QCoro::Task<bool>(QString slug)> slugAvailable;
    std::function<QCoro::Task<ZeltoSiteDetail>(ZeltoSiteCreateRequest request)> createSite;
    // Withdrawn (a failure) when `cancel` is cancelled; a generation past 130 s fails.
    std::function<QCoro::Task<ZeltoSiteDetail>(ZeltoSiteGenerationRequest request, std::shared_ptr<CancelHandle> cancel)>
        generate;
    std::function<QCoro::Task<QList<ZeltoSiteDomain>>(std::int64_t siteId)> domains;
    std::function<QCoro::Task<ZeltoSiteDomain>(std::int64_t siteId, QString domain)> addDomain;
    std::function<QCoro::Task<ZeltoSiteDomain>(std::int64_t siteId, std::int64_t domainId)> verifyDomain;
    std::function<QCoro::Task<void>(std::int64_t siteId, std::int64_t domainId)> deleteDomain;
    std::function<QCoro::Task<ZeltoSiteLeadPage>(std::int64_t siteId, int page)> leads;
    // `status` none: every status; `search` as typed (the client trims it).
    std::function<QCoro::Task<ZeltoSiteLeadPage>(int page, QString search, std::optional<QString> status)> allLeads;
    std::function<QCoro::Task<void>(std::int64_t siteId, std::int64_t leadId)> markLeadRead;
};

namespace sites_backend {
// The installed calls (the sites client unless a test replaced them).
[[nodiscard]] const SitesBackend& get();
// Replaces the calls; an empty member keeps the client's. `reset` brings the client back.
void setForTests(SitesBackend backend);
void reset();
}  // namespace sites_backend
