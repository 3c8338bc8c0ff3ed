// The website builder's client: paths, bodies, the unwrapping of answers, generation with its own
// bound and the one retry of a refused design mode.
#include "networks/sites/zelto_sites_api.h"

#include "networks/failure_text.h"
#include "networks/guarded_network_future.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/sites/site_detail_reader.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/query_encoder.h"
#include "utils/worker_task.h"

#include <QStringList>

#include <boost/json.hpp>

namespace ZeltoSitesApi {

namespace {

// QString::toStdString gives UTF-8, the encoding Boost.JSON expects in its strings. A null QString
// comes out as an empty string, so a text member filled through here is sent as "" and never as
// JSON null.
std::string sitesApiUtf8(const QString& text) {
    return text.toStdString();
}

// The rest is appended as it stands, so it must bring its own leading slash: 7 alone gives
// "zelto-sites/7", and 7 with "/publish" gives "zelto-sites/7/publish".
QString sitesApiPath(std::int64_t siteId, const QString& rest = {}) {
    return QStringLiteral("zelto-sites/") + QString::number(siteId) + rest;
}

// The result starts with a slash but does not end with one, so it fits straight into sitesApiPath
// and can take a further suffix: "revisions" and 3 give "/revisions/3", to which restoreRevision
// adds "/restore".
QString sitesApiIdPart(const char* segment, std::int64_t id) {
    return QLatin1Char('/') + QLatin1String(segment) + QLatin1Char('/') + QString::number(id);
}

// What a request needs beyond its path. The defaults describe a plain GET with no body, no bound
// of its own and no way to cancel it, which is why the reads pass nothing; sitesPost, sitesPut and
// sitesDelete fill in the rest.
struct SitesCall {
    RequestMethod method = RequestMethod::Get;
    std::optional<boost::json::object> body;
    std::optional<std::chrono::milliseconds> bound;
    std::shared_ptr<CancelHandle> cancel;
};

// Sends through the shared request function.
QCoro::Task<HttpResponse> sitesSend(QString path, SitesCall how) {
    RequestOptions options;
    options.method = how.method;
    // An engaged but empty object still counts as a body and goes out as {}; only a missing one,
    // as for GET and DELETE, leaves the request without a body.
    if (how.body) {
        options.request = network_utils::jsonBody(std::move(*how.body));
    }
    options.bound = how.bound;
    // The timeout message goes only with a call that has its own bound, which here means the
    // generations; other calls leave both options unset.
    if (how.bound) {
        options.timeoutMessage = network_utils::defaultTimeoutMessage();
    }
    options.cancel = std::move(how.cancel);
    auto sending = network_utils::buildHttpResponse(std::move(path), std::move(options));
    co_return co_await std::move(sending);
}

// The shared response handler, then the unwrapping: an object answer gives its "data" (null when it has
// none), any other answer is taken as it is (null for an empty body).
boost::json::value sitesData(const HttpResponse& response) {
    // This runs before any unwrapping, so a refused answer throws here and its "data" is never
    // looked at. None means there was no value to decode, and it becomes JSON null for the
    // callers.
    std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    if (!decoded) {
        return boost::json::value();
    }
    // For example, {"data":[1]} gives [1], {"message":"ok"} gives null and a bare [1,2] gives
    // [1,2]. An object without "data" is therefore not an error here; whether null is acceptable
    // is decided by the caller, through sitesListOf, sitesMapOf or a record's fromJson.
    if (decoded->is_object()) {
        boost::json::value* data = decoded->get_object().if_contains("data");
        return data != nullptr ? std::move(*data) : boost::json::value();
    }
    return std::move(*decoded);
}

// Sends, then unwraps the answer (sitesData).
QCoro::Task<boost::json::value> sitesCall(QString path, SitesCall how = {}) {
    auto sending = sitesSend(std::move(path), std::move(how));
    const HttpResponse response = co_await std::move(sending);
    co_return sitesData(response);
}

// The site read from a successful answer's bytes, or none where the reader gives way to the shared
// handler: a failed status, a blank body or one in another charset, text that is not JSON, "status" false.
std::optional<ZeltoSiteDetail> sitesReadSite(const HttpResponse& response, Nesting nesting) {
    const std::optional<std::string_view> body = network_utils::successfulUtf8Body(response);
    if (!body) {
        return std::nullopt;
    }
    // Only the parse error becomes none, which sends the caller on to sitesHandledSite. An error
    // of another type, such as the one for a generation whose data is not an object, passes
    // through to the caller.
    try {
        return site_detail_reader::read(*body, nesting);
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
}

// The site of an answer the reader gave way for: the shared handler fails for it as it does for every
// answer (in the session's language), or gives its value (a blank body's none, a body decoded from
// another charset), which the reader reads from its text.
ZeltoSiteDetail sitesHandledSite(const HttpResponse& response, Nesting nesting) {
    // For a refused answer this call throws and nothing below runs. Past it the answer is a
    // successful one that only the first reading could not take.
    const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    // The decoded value is written back to JSON text so that the same reader, with the same
    // nesting rules, handles it. A blank body becomes the text "null", which with Nesting::data
    // reads as a site of defaults.
    const std::string text = decoded ? json_write::serialize(*decoded) : std::string("null");
    std::optional<ZeltoSiteDetail> site = site_detail_reader::read(text, nesting);
    return site ? std::move(*site) : ZeltoSiteDetail();
}

// Sends, then reads the site of the answer as siteOfResponse does, the reader on a worker.
QCoro::Task<ZeltoSiteDetail> sitesSiteCall(QString path, SitesCall how = {}, Nesting nesting = Nesting::data) {
    auto sending = sitesSend(std::move(path), std::move(how));
    const HttpResponse response = co_await std::move(sending);
    // The lambda holds its own copies of the response and the nesting, so the worker does not
    // depend on this coroutine's frame, and the response here is still intact for the fallback
    // below.
    auto reading = worker_task::run([response, nesting] { return sitesReadSite(response, nesting); });
    std::optional<ZeltoSiteDetail> site = co_await std::move(reading);
    if (site) {
        co_return std::move(*site);
    }
    // Reached only when the reader gave none. The shared handler is called here in the coroutine,
    // not inside the worker's lambda, and it either throws the answer's failure or yields a value
    // to read.
    co_return sitesHandledSite(response, nesting);
}

// The default body is an engaged empty object, so a bare sitesPost() sends {} rather than nothing.
// That is what publish, unpublish, previewUrl, restoreRevision, verifyDomain and markLeadRead rely
// on.
SitesCall sitesPost(std::optional<boost::json::object> body = boost::json::object()) {
    SitesCall how;
    how.method = RequestMethod::Post;
    how.body = std::move(body);
    return how;
}

SitesCall sitesPut(boost::json::object body) {
    SitesCall how;
    how.method = RequestMethod::Put;
    how.body = std::move(body);
    return how;
}

// No body is set, so the request goes out with the method and path alone.
SitesCall sitesDelete() {
    SitesCall how;
    how.method = RequestMethod::Delete;
    return how;
}

// A list answer: null is empty, anything but a list a type error.
template <class Record>
QList<Record> sitesListOf(const boost::json::value& data) {
    // One record is made for each row, in the answer's order, with duplicates kept. Dropping
    // unusable records is left to the caller, as getThemePresets and getAiDesignPrompts do.
    QList<Record> records;
    if (data.is_null()) {
        return records;
    }
    const boost::json::array& rows = json_read::asArray(data, "data");
    records.reserve(static_cast<qsizetype>(rows.size()));
    for (const boost::json::value& row : rows) {
        records.append(Record::fromJson(row));
    }
    return records;
}

// Unlike sitesListOf, null is not accepted: an answer without "data" fails with the type error.
// The map is returned by value because the callers' data is a local that ends with their
// coroutine.
boost::json::object sitesMapOf(const boost::json::value& data) {
    return json_read::asObject(data, "data");
}

// One attempt at a generation, shared by the plain and the design-aware calls. Nesting::generation
// makes the reader look for the site one level deeper, in the "data" inside the answer's data,
// before it falls back to the data itself.
QCoro::Task<ZeltoSiteDetail> sendGeneration(std::int64_t siteId, boost::json::object body,
                                            std::shared_ptr<CancelHandle> cancel) {
    SitesCall how = sitesPost(std::move(body));
    // The bound is kept in seconds and sent in milliseconds: 130 s becomes 130000 ms. It applies
    // to each attempt, so a refused first mode followed by the retry gets a fresh bound.
    how.bound = std::chrono::duration_cast<std::chrono::milliseconds>(kGenerationBound);
    how.cancel = std::move(cancel);
    auto sending = sitesSiteCall(sitesApiPath(siteId, QStringLiteral("/generate")), std::move(how), Nesting::generation);
    co_return co_await std::move(sending);
}

// Tries the design-aware mode first and falls back at most once to an older-style body with only a
// mode and a brief. A failure of the second attempt goes to the caller as it is.
QCoro::Task<ZeltoSiteDetail> designAwareGeneration(std::int64_t siteId, GenerationMode mode, DesignBrief input,
                                                   std::shared_ptr<CancelHandle> cancel) {
    // co_await is not allowed inside a catch handler, so the failure is stored here and the retry
    // is made after the try block has ended.
    std::exception_ptr first;
    try {
        // The cancel handle is copied, not moved, because it is needed again for the check below
        // and for the retry.
        auto sending = sendGeneration(siteId, generationBody(mode, input), cancel);
        co_return co_await std::move(sending);
    } catch (...) {
        first = std::current_exception();
    }
    const QString merged = mergedDesignBrief(input);
    // All three conditions must allow the retry: the failure is the refused mode, there is text to
    // send, and the user has not cancelled meanwhile. Otherwise the caller gets the first failure
    // unchanged, with its own type and message.
    if (!isUnknownMode(first) || merged.isEmpty() || (cancel && cancel->isCancelled())) {
        std::rethrow_exception(first);
    }
    // themeOnly goes from "theme_only" to "theme", and fullSiteAiDesign from "full_site_ai_design"
    // to "full". The design keys are left out of this body; the style's prompt text and the custom
    // notes travel inside the merged brief instead.
    const char* fallbackMode = mode == GenerationMode::themeOnly ? "theme" : "full";
    boost::json::object body{{"mode", fallbackMode}, {"brief", sitesApiUtf8(merged)}};
    auto retry = sendGeneration(siteId, std::move(body), std::move(cancel));
    co_return co_await std::move(retry);
}

// Adds each key only when it has something to say, so the body never holds an empty design key.
// The prompt key is an identifier and is passed on untouched, while the notes are typed text and
// are trimmed, so notes of spaces alone add nothing.
void sitesPutDesignKeys(boost::json::object& body, const DesignBrief& input) {
    if (input.designPromptKey && !input.designPromptKey->isEmpty()) {
        body["design_prompt_key"] = sitesApiUtf8(*input.designPromptKey);
    }
    const QString notes = input.customDesignPrompt.trimmed();
    if (!notes.isEmpty()) {
        body["custom_design_prompt"] = sitesApiUtf8(notes);
    }
}

// Keeps the caller's order, which is the whole meaning of a reorder request. An empty vector gives
// an empty array, so "ordered_ids" is still present.
boost::json::array sitesIdList(const std::vector<std::int64_t>& ids) {
    boost::json::array list;
    list.reserve(ids.size());
    for (const std::int64_t id : ids) {
        list.emplace_back(id);
    }
    return list;
}

}  // namespace

// ---- Bodies and paths ---------------------------------------------------------------------------------

boost::json::object generationBody(GenerationMode mode, const DesignBrief& input) {
    boost::json::object body;
    // There is no default branch, so a mode added to the enum needs its own case here; without one
    // the body would be returned empty, with no "mode" in it.
    switch (mode) {
        case GenerationMode::full:
            // The plain mode sends the brief untrimmed, even when it is empty, and ignores the
            // design fields of the input.
            body["brief"] = sitesApiUtf8(input.brief);
            body["mode"] = "full";
            break;
        case GenerationMode::fullSiteAiDesign:
            body["mode"] = "full_site_ai_design";
            body["brief"] = sitesApiUtf8(input.brief);
            sitesPutDesignKeys(body, input);
            break;
        case GenerationMode::themeOnly: {
            body["mode"] = "theme_only";
            const QString brief = input.brief.trimmed();
            if (!brief.isEmpty()) {
                body["brief"] = sitesApiUtf8(brief);
            }
            sitesPutDesignKeys(body, input);
            break;
        }
    }
    return body;
}

// For a brief of " Cafe ", no design prompt and the notes "warm", the result is "Cafe", a blank
// line, then "Custom design notes: warm". The brief has no label, and blank parts leave neither a
// label nor an extra gap. An empty result tells designAwareGeneration not to retry.
QString mergedDesignBrief(const DesignBrief& input) {
    QStringList parts;
    const QString brief = input.brief.trimmed();
    if (!brief.isEmpty()) {
        parts.append(brief);
    }
    const QString direction = input.designPrompt.trimmed();
    if (!direction.isEmpty()) {
        parts.append(QStringLiteral("Design direction: ") + direction);
    }
    const QString notes = input.customDesignPrompt.trimmed();
    if (!notes.isEmpty()) {
        parts.append(QStringLiteral("Custom design notes: ") + notes);
    }
    return parts.join(QStringLiteral("\n\n"));
}

bool isUnknownMode(std::exception_ptr failure) {
    if (!failure) {
        return false;
    }
    // The text is lowered first, so the phrase compared with it must stay in lower case. The match
    // rests on the English wording of the message: a failure worded differently is not recognised,
    // and then no retry is made.
    return network_failure::text(failure).toLower().contains(QLatin1String("selected mode is invalid"));
}

QString slugCheckPath(const QString& slug) {
    return QStringLiteral("zelto-sites/slug-check?slug=") + query_encoder::encodeComponent(slug);
}

// Page 2 with status "new" and search " a b " gives
// "zelto-sites/leads?page=2&status=new&search=a+b". An absent or empty status and a blank search
// leave their parameter out, so those filters are not sent at all.
QString allLeadsPath(int page, const QString& search, const std::optional<QString>& status) {
    QString path = QStringLiteral("zelto-sites/leads?page=") + QString::number(page);
    if (status && !status->isEmpty()) {
        path += QStringLiteral("&status=") + *status;
    }
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        path += QStringLiteral("&search=") + query_encoder::encodeComponent(text);
    }
    return path;
}

// The body always carries all four members, so a change of visibility alone still sends the
// section's present content and settings. A given value wins even when it looks empty: an empty
// content object replaces the content, and false hides the section.
boost::json::object updateSectionBody(const ZeltoSiteSection& section,
                                      const std::optional<boost::json::object>& content,
                                      std::optional<bool> isVisible) {
    return boost::json::object{{"type", sitesApiUtf8(section.type)},
                               {"content", content ? *content : section.content()},
                               {"settings", section.settings()},
                               {"is_visible", isVisible.value_or(section.isVisible)}};
}

// The same two steps as sitesSiteCall, but for an answer already at hand and run entirely on the
// calling thread.
ZeltoSiteDetail siteOfResponse(const HttpResponse& response, Nesting nesting) {
    if (std::optional<ZeltoSiteDetail> site = sitesReadSite(response, nesting)) {
        return std::move(*site);
    }
    return sitesHandledSite(response, nesting);
}

QString uploadedAssetUrl(const std::optional<boost::json::value>& answer) {
    if (!answer || !answer->is_object()) {
        return {};
    }
    const boost::json::object* body = &answer->get_object();
    // The search moves into "data" only when that is an object; with null or another kind it stays
    // on the answer itself. Once inside it does not come back: {"data":{},"url":"x"} gives an
    // empty text.
    if (const boost::json::value* data = body->if_contains("data"); data != nullptr && data->is_object()) {
        body = &data->get_object();
    }
    const boost::json::value* url = body->if_contains("url");
    return url != nullptr && url->is_string() ? json_read::textForm(*url) : QString();
}

// ---- Reads ----------------------------------------------------------------------------------------------

QCoro::Task<ZeltoSitesDashboard> dashboard() {
    // The task is held in a local, here and in the other calls, so it lives in the coroutine's
    // frame until it has finished.
    auto sending = sitesCall(QStringLiteral("zelto-sites/dashboard"));
    const boost::json::value data = co_await std::move(sending);
    co_return ZeltoSitesDashboard::fromJson(data);
}

QCoro::Task<ZeltoSitesLimits> limits() {
    auto sending = sitesCall(QStringLiteral("zelto-sites/limits"));
    const boost::json::value data = co_await std::move(sending);
    co_return ZeltoSitesLimits::fromJson(data);
}

QCoro::Task<QList<ZeltoSiteSummary>> sites() {
    auto sending = sitesCall(QStringLiteral("zelto-sites"));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesListOf<ZeltoSiteSummary>(data);
}

QCoro::Task<ZeltoSiteDetail> site(std::int64_t siteId) {
    auto sending = sitesSiteCall(sitesApiPath(siteId));
    co_return co_await std::move(sending);
}

QCoro::Task<boost::json::object> slugCheck(QString slug) {
    auto sending = sitesCall(slugCheckPath(slug));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesMapOf(data);
}

QCoro::Task<QList<ZeltoSiteTemplate>> templates() {
    auto sending = sitesCall(QStringLiteral("zelto-sites/templates"));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesListOf<ZeltoSiteTemplate>(data);
}

QCoro::Task<QList<ZeltoSiteThemePreset>> getThemePresets() {
    QList<ZeltoSiteThemePreset> kept;
    try {
        auto sending = sitesCall(QStringLiteral("zelto-sites/theme-presets"));
        const boost::json::value data = co_await std::move(sending);
        // sitesListOf has read the whole list before the loop starts, and the list is a temporary
        // owned by the loop, so its records can be moved out. A preset with an empty key or an
        // empty theme is passed over.
        for (ZeltoSiteThemePreset& preset : sitesListOf<ZeltoSiteThemePreset>(data)) {
            if (!preset.key.isEmpty() && !preset.theme.empty()) {
                kept.append(std::move(preset));
            }
        }
    } catch (const std::exception&) {
        kept.clear();  // the built-in presets stand in for any failure
    }
    // An empty list, a list whose records were all dropped and a caught failure end up here alike,
    // so the caller cannot tell them apart and always gets the fallbacks in their place.
    co_return kept.isEmpty() ? ZeltoSiteThemePreset::fallbacks() : kept;
}

QCoro::Task<QList<ZeltoSiteAiDesignPrompt>> getAiDesignPrompts() {
    QList<ZeltoSiteAiDesignPrompt> kept;
    try {
        auto sending = sitesCall(QStringLiteral("zelto-sites/ai-design-prompts"));
        const boost::json::value data = co_await std::move(sending);
        for (ZeltoSiteAiDesignPrompt& style : sitesListOf<ZeltoSiteAiDesignPrompt>(data)) {
            // A style needs a key and a title to be kept; one that lacks its other fields still
            // passes.
            if (!style.key.isEmpty() && !style.title.isEmpty()) {
                kept.append(std::move(style));
            }
        }
    } catch (const std::exception&) {
        kept.clear();
    }
    co_return kept.isEmpty() ? ZeltoSiteAiDesignPrompt::fallbacks() : kept;
}

QCoro::Task<boost::json::array> revisions(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/revisions")));
    const boost::json::value data = co_await std::move(sending);
    // Null is checked first because asArray takes a list only; with this test, a site without
    // "data" in its revisions answer gives an empty list and not a type error.
    if (data.is_null()) {
        co_return boost::json::array();
    }
    co_return json_read::asArray(data, "data");
}

QCoro::Task<QList<ZeltoSiteDomain>> domains(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/domains")));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesListOf<ZeltoSiteDomain>(data);
}

// The page number is sent as given, with no range check. The answer must hold a map, so null data
// fails here, whereas domains reads it as an empty list.
QCoro::Task<boost::json::object> leads(std::int64_t siteId, int page) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/leads?page=") + QString::number(page)));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesMapOf(data);
}

QCoro::Task<boost::json::object> allLeads(int page, QString search, std::optional<QString> status) {
    auto sending = sitesCall(allLeadsPath(page, search, status));
    const boost::json::value data = co_await std::move(sending);
    co_return sitesMapOf(data);
}

// ---- Sites ----------------------------------------------------------------------------------------------

QCoro::Task<ZeltoSiteDetail> createSite(NewSite site) {
    boost::json::object body{{"template_key", sitesApiUtf8(site.templateKey)},
                             {"name", sitesApiUtf8(site.name)},
                             {"slug", sitesApiUtf8(site.slug)},
                             {"language", sitesApiUtf8(site.language)},
                             {"settings", std::move(site.settings)}};
    auto sending = sitesSiteCall(QStringLiteral("zelto-sites"), sitesPost(std::move(body)));
    co_return co_await std::move(sending);
}

QCoro::Task<ZeltoSiteDetail> updateSite(std::int64_t siteId, boost::json::object body) {
    auto sending = sitesSiteCall(sitesApiPath(siteId), sitesPut(std::move(body)));
    co_return co_await std::move(sending);
}

// The returned data is dropped, but the answer still goes through sitesData, so a refused deletion
// throws when the task is awaited. The other calls that return nothing work the same way.
QCoro::Task<void> deleteSite(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId), sitesDelete());
    co_await std::move(sending);
}

QCoro::Task<void> publish(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/publish")), sitesPost());
    co_await std::move(sending);
}

QCoro::Task<void> unpublish(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/unpublish")), sitesPost());
    co_await std::move(sending);
}

QCoro::Task<QString> previewUrl(std::int64_t siteId) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/preview-token")), sitesPost());
    const boost::json::value data = co_await std::move(sending);
    const boost::json::object answer = sitesMapOf(data);
    const boost::json::value* url = answer.if_contains("url");
    // A missing or null "url" gives an empty text; any other value goes through textForm, so
    // unlike uploadedAssetUrl this does not insist on a string.
    co_return url != nullptr && !url->is_null() ? json_read::textForm(*url) : QString();
}

QCoro::Task<ZeltoSiteDetail> restoreRevision(std::int64_t siteId, std::int64_t revisionId) {
    auto sending = sitesSiteCall(sitesApiPath(siteId, sitesApiIdPart("revisions", revisionId) + QStringLiteral("/restore")), sitesPost());
    co_return co_await std::move(sending);
}

// ---- Generation ---------------------------------------------------------------------------------------

QCoro::Task<ZeltoSiteDetail> generate(std::int64_t siteId, QString brief, std::shared_ptr<CancelHandle> cancel) {
    auto sending = sendGeneration(siteId, generationBody(GenerationMode::full, DesignBrief{brief, {}, {}, {}}),
                                  std::move(cancel));
    co_return co_await std::move(sending);
}

QCoro::Task<ZeltoSiteDetail> generateAiDesignedSite(std::int64_t siteId, DesignBrief input,
                                                    std::shared_ptr<CancelHandle> cancel) {
    auto sending = designAwareGeneration(siteId, GenerationMode::fullSiteAiDesign, std::move(input), std::move(cancel));
    co_return co_await std::move(sending);
}

QCoro::Task<ZeltoSiteDetail> generateAiThemeOnly(std::int64_t siteId, DesignBrief input,
                                                 std::shared_ptr<CancelHandle> cancel) {
    auto sending = designAwareGeneration(siteId, GenerationMode::themeOnly, std::move(input), std::move(cancel));
    co_return co_await std::move(sending);
}

// ---- Pages and sections -----------------------------------------------------------------------------

QCoro::Task<boost::json::value> createPage(std::int64_t siteId, boost::json::object body) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/pages")), sitesPost(std::move(body)));
    co_return co_await std::move(sending);
}

QCoro::Task<boost::json::value> updatePage(std::int64_t siteId, std::int64_t pageId, boost::json::object body) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("pages", pageId)), sitesPut(std::move(body)));
    co_return co_await std::move(sending);
}

QCoro::Task<void> deletePage(std::int64_t siteId, std::int64_t pageId) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("pages", pageId)), sitesDelete());
    co_await std::move(sending);
}

QCoro::Task<void> reorderPages(std::int64_t siteId, std::vector<std::int64_t> orderedIds) {
    boost::json::object body{{"ordered_ids", sitesIdList(orderedIds)}};
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/pages/reorder")), sitesPost(std::move(body)));
    co_await std::move(sending);
}

QCoro::Task<boost::json::value> createSection(std::int64_t siteId, boost::json::object body) {
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/sections")), sitesPost(std::move(body)));
    co_return co_await std::move(sending);
}

QCoro::Task<void> updateSection(std::int64_t siteId, ZeltoSiteSection section,
                                std::optional<boost::json::object> content, std::optional<bool> isVisible) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("sections", section.id)),
                        sitesPut(updateSectionBody(section, content, isVisible)));
    co_await std::move(sending);
}

QCoro::Task<void> deleteSection(std::int64_t siteId, std::int64_t sectionId) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("sections", sectionId)), sitesDelete());
    co_await std::move(sending);
}

QCoro::Task<void> reorderSections(std::int64_t siteId, std::int64_t pageId, std::vector<std::int64_t> orderedIds) {
    // The page's id goes along with the order because the path names only the site, not the page
    // whose sections are being arranged.
    boost::json::object body{{"page_id", pageId}, {"ordered_ids", sitesIdList(orderedIds)}};
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/sections/reorder")), sitesPost(std::move(body)));
    co_await std::move(sending);
}

// ---- Assets -------------------------------------------------------------------------------------------

QCoro::Task<std::optional<boost::json::value>> uploadAsset(std::int64_t siteId, QString filePath,
                                                           AssetUpload options) {
    // The files and fields are locals of this coroutine, so they stay alive in its frame until the
    // upload has ended.
    QStringList files{std::move(filePath)};
    const boost::json::object fields{{"kind", "image"}};
    network_utils::UploadOptions upload;
    upload.progress = std::move(options.progress);
    upload.cancel = std::move(options.cancel);
    // The upload has its own request function and does not pass through sitesCall, so the answer
    // keeps its outer object and "data" is not taken out. No bound is set here either.
    auto sending = network_utils::buildMultiPartResponse(sitesApiPath(siteId, QStringLiteral("/assets")),
                                                         QStringLiteral("image"), files, fields, std::move(upload));
    co_return co_await std::move(sending);
}

// ---- Domains and leads --------------------------------------------------------------------------------

QCoro::Task<ZeltoSiteDomain> addDomain(std::int64_t siteId, QString domain) {
    boost::json::object body{{"domain", sitesApiUtf8(domain)}};
    auto sending = sitesCall(sitesApiPath(siteId, QStringLiteral("/domains")), sitesPost(std::move(body)));
    const boost::json::value data = co_await std::move(sending);
    // The record comes from the tolerant reader, so an answer without "data" gives a domain of
    // defaults rather than an error; verifyDomain behaves the same.
    co_return ZeltoSiteDomain::fromJson(data);
}

QCoro::Task<ZeltoSiteDomain> verifyDomain(std::int64_t siteId, std::int64_t domainId) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("domains", domainId) + QStringLiteral("/verify")), sitesPost());
    const boost::json::value data = co_await std::move(sending);
    co_return ZeltoSiteDomain::fromJson(data);
}

QCoro::Task<void> deleteDomain(std::int64_t siteId, std::int64_t domainId) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("domains", domainId)), sitesDelete());
    co_await std::move(sending);
}

QCoro::Task<void> markLeadRead(std::int64_t siteId, std::int64_t leadId) {
    auto sending = sitesCall(sitesApiPath(siteId, sitesApiIdPart("leads", leadId) + QStringLiteral("/read")), sitesPost());
    co_await std::move(sending);
}

}  // namespace ZeltoSitesApi
