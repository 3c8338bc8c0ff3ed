// The lead store's requests over the shared request function.
#include "networks/rest_apis_lead_store.h"

#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/response_handling.h"
#include "networks/zelto_network_exception.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// The items of "data" when the answer is an object holding a list there; each must be an object.
template <class Record>
std::vector<Record> dataItems(const std::optional<boost::json::value>& answer) {
    std::vector<Record> records;
    // No answer, or one that is not an object, gives an empty list instead of an error;
    // createLeadStoreRankedPurchase uses requireObject where that would hide a problem.
    if (!answer || !answer->is_object()) {
        return records;
    }
    const boost::json::value* data = answer->get_object().if_contains("data");
    if (data == nullptr || !data->is_array()) {
        return records;
    }
    records.reserve(data->get_array().size());
    for (const boost::json::value& item : data->get_array()) {
        // One item that is not an object throws and drops the records read so far, so callers get
        // the complete list or a failure, not a part of it.
        records.push_back(Record::fromJson(json_read::asObject(item, "data item")));
    }
    return records;
}

// The one way out for the requests below. The arguments are taken by value so that they live in
// the coroutine frame while the answer is awaited.
QCoro::Task<std::optional<boost::json::value>> send(QString endpoint, RequestMethod method,
                                                    std::optional<boost::json::object> body = std::nullopt,
                                                    qint64 maxResponseBytes = kDefaultMaxResponseBytes) {
    RequestOptions options;
    options.method = method;
    options.maxResponseBytes = maxResponseBytes;
    // Only an absent body leaves the request unset; an empty object would still be sent as a body.
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    }
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return network_utils::handleResponse(response);
}

// An answer that must be an object.
boost::json::object requireObject(const std::optional<boost::json::value>& answer) {
    if (!answer || !answer->is_object()) {
        // The last argument tells the two failures apart: a list or a text as answer gives
        // "another JSON value", no value at all gives "nothing".
        throw json_read::JsonReadError("response body", "object", answer ? "another JSON value" : "nothing");
    }
    // Returns a copy, so the object stays valid after the caller's answer is destroyed.
    return answer->get_object();
}

}  // namespace

namespace rest_apis {

QCoro::Task<std::vector<LeadStoreProject>> getLeadStoreProjects(
    std::function<void(const LeadStoreSettings&)> onSettings) {
    try {
        auto answering = send(QStringLiteral("lead-store/projects?per_page=100&page=1"), RequestMethod::Get);
        const std::optional<boost::json::value> answer = co_await std::move(answering);
        // Starts with the defaults and is replaced only when the answer holds a settings object,
        // so the callback receives a usable value either way.
        LeadStoreSettings settings;
        if (answer && answer->is_object()) {
            const boost::json::value* stored = answer->get_object().if_contains("store_settings");
            if (stored != nullptr && stored->is_object()) {
                settings = LeadStoreSettings::fromJson(stored->get_object());
            }
        }
        // Runs before the projects are read, so the settings arrive even if a bad project item
        // fails the request afterwards. An empty function is allowed and skipped.
        if (onSettings) {
            onSettings(settings);
        }
        std::vector<LeadStoreProject> projects = dataItems<LeadStoreProject>(answer);
        main::appStore().setLoading(false);
        co_return projects;
    } catch (...) {
        // Also reached when the callback or a record's reading throws, so the busy flag does not
        // stay set; the failure then goes on to the caller.
        main::appStore().setLoading(false);
        throw;
    }
}

// Passes its own size limit for the answer in place of send's default. This request, like the
// languages below, leaves the busy flag alone.
QCoro::Task<std::vector<LeadStorePackage>> getLeadStorePackages() {
    auto answering = send(QStringLiteral("lead-store/packages"), RequestMethod::Get, std::nullopt,
                          rest_requests::kListPageMaxBytes);
    const std::optional<boost::json::value> answer = co_await std::move(answering);
    co_return dataItems<LeadStorePackage>(answer);
}

QCoro::Task<std::vector<LeadStoreLanguageOption>> getLeadStoreLanguages() {
    auto answering = send(QStringLiteral("lead-store/languages"), RequestMethod::Get);
    const std::optional<boost::json::value> answer = co_await std::move(answering);
    co_return dataItems<LeadStoreLanguageOption>(answer);
}

// List order carries the ranking and must not be sorted or deduplicated on the way. Languages
// "de", "en" with projects 7, 3 and package 2 give {"package_id": 2, "languages": ["de", "en"],
// "preferences": [7, 3]}.
boost::json::object leadStoreRankedPurchaseBody(const QStringList& languages,
                                                const std::vector<std::int64_t>& rankedProjectIds,
                                                std::int64_t packageId) {
    boost::json::array languageList;
    for (const QString& language : languages) {
        languageList.emplace_back(language.toStdString());
    }
    boost::json::array preferences;
    for (const std::int64_t id : rankedProjectIds) {
        preferences.emplace_back(id);
    }
    // A Boost.JSON object keeps insertion order, so the order of these assignments is the order of
    // the keys in the body.
    boost::json::object body;
    body["package_id"] = packageId;
    body["languages"] = std::move(languageList);
    body["preferences"] = std::move(preferences);
    return body;
}

QCoro::Task<LeadStoreCreatePurchaseResponse> createLeadStoreRankedPurchase(QStringList languages,
                                                                           std::vector<std::int64_t> rankedProjectIds,
                                                                           std::int64_t packageId) {
    auto answering = send(QStringLiteral("lead-store/create-ranked"), RequestMethod::Post,
                          leadStoreRankedPurchaseBody(languages, rankedProjectIds, packageId));
    const std::optional<boost::json::value> answer = co_await std::move(answering);
    // A purchase needs a real answer, so a missing or differently shaped one throws here instead
    // of yielding an empty response.
    co_return LeadStoreCreatePurchaseResponse::fromJson(requireObject(answer));
}

}  // namespace rest_apis

namespace browser_lead_checkout_api {

// An answer without a clear yes counts as unavailable, including "enabled" given as 1 or "true". A
// failed request is not turned into false; it reaches the caller as an exception.
QCoro::Task<bool> available() {
    auto answering = send(QStringLiteral("lead-store/browser-checkout/config"), RequestMethod::Get);
    const std::optional<boost::json::value> answer = co_await std::move(answering);
    if (!answer || !answer->is_object()) {
        co_return false;
    }
    const boost::json::value* enabled = answer->get_object().if_contains("enabled");
    co_return enabled != nullptr && enabled->is_bool() && enabled->get_bool();
}

// Both steps send the same body and differ only in the path: purchase 7 posts {"purchase_id": 7}
// either to prepare the checkout or to verify it. The answer object is handed on uninterpreted, so
// reading its fields is up to the caller.
QCoro::Task<boost::json::object> request(std::int64_t purchaseId, bool verify) {
    const QString endpoint =
        verify ? QStringLiteral("lead-store/browser-checkout/verify") : QStringLiteral("lead-store/browser-checkout");
    auto answering = send(endpoint, RequestMethod::Post, boost::json::object{{"purchase_id", purchaseId}});
    const std::optional<boost::json::value> answer = co_await std::move(answering);
    co_return requireObject(answer);
}

}  // namespace browser_lead_checkout_api
