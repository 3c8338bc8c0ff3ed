// The website builder's one client: the "zelto-sites" family of the main API. Stateless; every screen of
// the builder and the AI Studio's website card reach the back end only through it. Requests go through
// the shared request function and response handler, so headers, routing, session recovery and the
// mapping of refused answers to ZeltoNetworkException are theirs.
//
// Unwrapping: an object answer gives its "data" (null when it has none); any other answer (a list, a
// text, null for an empty body) is taken as it is. Where a call returns a list, the data must be a list
// or null (null is empty); where it returns a map, a map. Anything else fails with
// json_read::JsonReadError ("type error"). Records are read by the tolerant readers of
// models/sites/zelto_sites_models.h and never fail.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "networks/http_types.h"
#include "networks/sites/site_detail_reader.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CancelHandle;

namespace ZeltoSitesApi {

// The one bound of a generation request, in place of the shared 30 s per send.
inline constexpr std::chrono::seconds kGenerationBound{130};

// ---- Bodies and paths (exposed for their tables of cases) ------------------------------------------
// The design-aware generations' inputs. `designPrompt` (the chosen style's prompt text) is used only
// in the merged brief of the retry; `designPromptKey` may be none.
struct DesignBrief {
    QString brief;
    QString customDesignPrompt;
    QString designPrompt;
    std::optional<QString> designPromptKey;
};
enum class GenerationMode { full, fullSiteAiDesign, themeOnly };
// "full": {"brief", "mode":"full"}. "full_site_ai_design": "mode", "brief" (always, unchanged),
// "design_prompt_key" (non-empty, untrimmed), "custom_design_prompt" (trimmed, non-empty).
// "theme_only": "mode", "brief" (trimmed, only when non-empty), then the same two keys.
[[nodiscard]] boost::json::object generationBody(GenerationMode mode, const DesignBrief& input);
// The non-blank of: the brief; "Design direction: " + designPrompt; "Custom design notes: " +
// customDesignPrompt; trimmed and joined by a blank line. Empty when all three are blank.
[[nodiscard]] QString mergedDesignBrief(const DesignBrief& input);
// Whether a failure's text contains "selected mode is invalid" (any case).
[[nodiscard]] bool isUnknownMode(std::exception_ptr failure);
// "zelto-sites/slug-check?slug=" + the slug query-component encoded (a space as "+"), not slugified.
[[nodiscard]] QString slugCheckPath(const QString& slug);
// "zelto-sites/leads?page=N", then "&status=" + status (unchanged) when non-empty, then "&search=" +
// the trimmed search, encoded, when non-blank.
[[nodiscard]] QString allLeadsPath(int page, const QString& search, const std::optional<QString>& status);
// "type", "content" (the given one, else the section's), "settings", "is_visible" (the given one,
// else the section's).
[[nodiscard]] boost::json::object updateSectionBody(const ZeltoSiteSection& section,
                                                    const std::optional<boost::json::object>& content,
                                                    std::optional<bool> isVisible);
// The site of an answer to site, create, update, restore or (with Nesting::generation) a generation:
// read from its bytes by site_detail_reader (the calls run it on a worker thread); an answer that reader
// gives way for fails through the shared response handler as every other answer does.
using site_detail_reader::Nesting;
[[nodiscard]] ZeltoSiteDetail siteOfResponse(const HttpResponse& response, Nesting nesting = Nesting::data);
// The uploaded file's address in uploadAsset's answer: "url" of its non-null "data", else of the
// answer itself; empty when there is none.
[[nodiscard]] QString uploadedAssetUrl(const std::optional<boost::json::value>& answer);

// ---- Reads -----------------------------------------------------------------------------------------
// GET "zelto-sites/dashboard" / "zelto-sites/limits": records of defaults for a missing "data".
[[nodiscard]] QCoro::Task<ZeltoSitesDashboard> dashboard();
[[nodiscard]] QCoro::Task<ZeltoSitesLimits> limits();
// GET "zelto-sites".
[[nodiscard]] QCoro::Task<QList<ZeltoSiteSummary>> sites();
// GET "zelto-sites/{id}".
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> site(std::int64_t siteId);
// GET the slug check: a copy of the data map; "available" is true for a free slug.
[[nodiscard]] QCoro::Task<boost::json::object> slugCheck(QString slug);
// GET "zelto-sites/templates".
[[nodiscard]] QCoro::Task<QList<ZeltoSiteTemplate>> templates();
// GET the theme presets / AI design styles; those without a key and theme (key and title) dropped.
// Never fail: nothing left, or any failure, gives the built-in fallbacks.
[[nodiscard]] QCoro::Task<QList<ZeltoSiteThemePreset>> getThemePresets();
[[nodiscard]] QCoro::Task<QList<ZeltoSiteAiDesignPrompt>> getAiDesignPrompts();
// GET "zelto-sites/{id}/revisions": the raw revision objects (null is empty).
[[nodiscard]] QCoro::Task<boost::json::array> revisions(std::int64_t siteId);
// GET "zelto-sites/{id}/domains".
[[nodiscard]] QCoro::Task<QList<ZeltoSiteDomain>> domains(std::int64_t siteId);
// GET one page of a site's leads / of every site's leads: a copy of the data map ("items",
// "current_page", "last_page"; read it with ZeltoSiteLeadPage::fromJson).
[[nodiscard]] QCoro::Task<boost::json::object> leads(std::int64_t siteId, int page = 1);
[[nodiscard]] QCoro::Task<boost::json::object> allLeads(int page, QString search, std::optional<QString> status);

// ---- Sites -----------------------------------------------------------------------------------------
struct NewSite {
    QString language;  // "en", "ar" or "both"
    QString name;
    boost::json::object settings;
    QString slug;  // already slugified by the caller
    QString templateKey;
};
// POST "zelto-sites" with "template_key", "name", "slug", "language", "settings".
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> createSite(NewSite site);
// PUT "zelto-sites/{id}" with the caller's partial site object.
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> updateSite(std::int64_t siteId, boost::json::object body);
[[nodiscard]] QCoro::Task<void> deleteSite(std::int64_t siteId);
// POST ".../publish", ".../unpublish" with an empty object.
[[nodiscard]] QCoro::Task<void> publish(std::int64_t siteId);
[[nodiscard]] QCoro::Task<void> unpublish(std::int64_t siteId);
// POST ".../preview-token": the data's "url" as text, empty when absent.
[[nodiscard]] QCoro::Task<QString> previewUrl(std::int64_t siteId);
// POST ".../revisions/{revisionId}/restore".
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> restoreRevision(std::int64_t siteId, std::int64_t revisionId);

// ---- Generation ------------------------------------------------------------------------------------
// POST ".../generate", bounded by kGenerationBound alone: past it the call fails with
// ZeltoNetworkException "request_timeout". Cancelling `cancel` withdraws the request at once
// ("request_cancelled"); the back end may still finish it. The data must be a map; the site is read
// from its non-null "data", else from the map.
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> generate(std::int64_t siteId, QString brief,
                                                    std::shared_ptr<CancelHandle> cancel = {});
// A refused mode ("selected mode is invalid") is sent once more as {"mode": "full" / "theme", "brief":
// mergedDesignBrief} unless that is empty (then the first failure stands).
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> generateAiDesignedSite(std::int64_t siteId, DesignBrief input,
                                                                  std::shared_ptr<CancelHandle> cancel = {});
[[nodiscard]] QCoro::Task<ZeltoSiteDetail> generateAiThemeOnly(std::int64_t siteId, DesignBrief input,
                                                               std::shared_ptr<CancelHandle> cancel = {});

// ---- Pages and sections ----------------------------------------------------------------------------
// The data of the answer, unchanged.
[[nodiscard]] QCoro::Task<boost::json::value> createPage(std::int64_t siteId, boost::json::object body);
[[nodiscard]] QCoro::Task<boost::json::value> updatePage(std::int64_t siteId, std::int64_t pageId,
                                                         boost::json::object body);
[[nodiscard]] QCoro::Task<void> deletePage(std::int64_t siteId, std::int64_t pageId);
// POST ".../pages/reorder" with "ordered_ids".
[[nodiscard]] QCoro::Task<void> reorderPages(std::int64_t siteId, std::vector<std::int64_t> orderedIds);
// The created section's data, unchanged.
[[nodiscard]] QCoro::Task<boost::json::value> createSection(std::int64_t siteId, boost::json::object body);
// PUT ".../sections/{section.id}" with updateSectionBody.
[[nodiscard]] QCoro::Task<void> updateSection(std::int64_t siteId, ZeltoSiteSection section,
                                              std::optional<boost::json::object> content = {},
                                              std::optional<bool> isVisible = {});
[[nodiscard]] QCoro::Task<void> deleteSection(std::int64_t siteId, std::int64_t sectionId);
// POST ".../sections/reorder" with "page_id" and "ordered_ids".
[[nodiscard]] QCoro::Task<void> reorderSections(std::int64_t siteId, std::int64_t pageId,
                                                std::vector<std::int64_t> orderedIds);

// ---- Assets ----------------------------------------------------------------------------------------
struct AssetUpload {
    // Bytes sent of the whole body as they go out.
    std::function<void(qint64 sent, qint64 total)> progress;
    // Cancelling aborts the upload ("request_cancelled").
    std::shared_ptr<CancelHandle> cancel;
};
// Multipart POST ".../assets": the file (streamed from disk) under "image", the field "kind" = "image".
// The decoded answer, not unwrapped (uploadedAssetUrl reads the address).
[[nodiscard]] QCoro::Task<std::optional<boost::json::value>> uploadAsset(std::int64_t siteId, QString filePath,
                                                                         AssetUpload options = {});

// ---- Domains and leads -----------------------------------------------------------------------------
// POST ".../domains" with "domain".
[[nodiscard]] QCoro::Task<ZeltoSiteDomain> addDomain(std::int64_t siteId, QString domain);
// POST ".../domains/{domainId}/verify" with an empty object.
[[nodiscard]] QCoro::Task<ZeltoSiteDomain> verifyDomain(std::int64_t siteId, std::int64_t domainId);
[[nodiscard]] QCoro::Task<void> deleteDomain(std::int64_t siteId, std::int64_t domainId);
// POST ".../leads/{leadId}/read" with an empty object.
[[nodiscard]] QCoro::Task<void> markLeadRead(std::int64_t siteId, std::int64_t leadId);

}  // namespace ZeltoSitesApi
