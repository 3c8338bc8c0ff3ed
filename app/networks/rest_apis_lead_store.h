// The lead store's requests: projects (with the store settings), packages, delivery languages, the ranked
// purchase, and the browser checkout of a purchase (availability, prepare, verify). Every request goes
// through the shared request function and response handler; their failures reach the caller unchanged.
#pragma once

#include "models/lead_store/lead_store_models.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace rest_apis {

// GET "lead-store/projects?per_page=100&page=1" (the first page only). The settings under
// "store_settings" (or the defaults) go to `onSettings` first; then the projects of "data" (none when it
// is not a list). Clears the session store's busy flag on every path. An item that is not an object
// fails the whole request (after `onSettings` has run).
[[nodiscard]] QCoro::Task<std::vector<LeadStoreProject>> getLeadStoreProjects(
    std::function<void(const LeadStoreSettings&)> onSettings);
// GET "lead-store/packages": the packages of "data", in the answer's order.
[[nodiscard]] QCoro::Task<std::vector<LeadStorePackage>> getLeadStorePackages();
// GET "lead-store/languages": the options of "data", in the answer's order.
[[nodiscard]] QCoro::Task<std::vector<LeadStoreLanguageOption>> getLeadStoreLanguages();
// The body of a ranked purchase: "package_id", "languages" (most preferred first), "preferences" (the
// ranked project ids, most preferred first), in this order.
[[nodiscard]] boost::json::object leadStoreRankedPurchaseBody(const QStringList& languages,
                                                              const std::vector<std::int64_t>& rankedProjectIds,
                                                              std::int64_t packageId);
// POST "lead-store/create-ranked". An answer that is not an object is a failure.
[[nodiscard]] QCoro::Task<LeadStoreCreatePurchaseResponse> createLeadStoreRankedPurchase(
    QStringList languages, std::vector<std::int64_t> rankedProjectIds, std::int64_t packageId);

}  // namespace rest_apis

// The back end's browser checkout of a lead purchase; no state.
namespace browser_lead_checkout_api {

// GET "lead-store/browser-checkout/config": true exactly when the answer is an object whose top-level
// "enabled" is the JSON value true.
[[nodiscard]] QCoro::Task<bool> available();
// POST "lead-store/browser-checkout" (or ".../verify" when `verify`) with {"purchase_id": id}. The answer
// must be an object; anything else is a failure.
[[nodiscard]] QCoro::Task<boost::json::object> request(std::int64_t purchaseId, bool verify);

}  // namespace browser_lead_checkout_api
