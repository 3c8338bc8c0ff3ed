// Notifications, reference lists, payment gateways and the employee's own actions: the smaller classic
// API functions over the shared request function.
#pragma once

#include "models/deals/service_data.h"
#include "models/deals/service_review.h"
#include "models/lookups/lookups.h"
#include "models/notifications/notification_list.h"
#include "models/payments/payment_records.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace rest_apis {

using NotificationList = std::vector<NotificationData>;

// ---- Notifications -------------------------------------------------------------------------------

// POST "notification-list?per_page=25&page=<page>" with `body` ({"type": ""} to load, {"type":
// "markas_read"} to mark all read). Replaces `list`'s rows with the answer's, reports the last page (true
// unless exactly 25 came) before they are added and clears the busy flag on every path; the first page's
// list becomes the cached notification list (a later page's list is the caller's to merge). A failure
// leaves the list and the cache as they were.
[[nodiscard]] QCoro::Task<std::shared_ptr<NotificationList>> getNotification(
    boost::json::object body, std::function<void(bool isLastPage)> lastPage,
    std::shared_ptr<NotificationList> list, int page = 1);
// None at start and after sign-out.
[[nodiscard]] std::shared_ptr<NotificationList> cachedNotificationList();

// ---- Lookups -------------------------------------------------------------------------------------

// POST "country-list" without a body.
[[nodiscard]] QCoro::Task<std::vector<CountryListResponse>> getCountryList();
// POST "state-list" with {"country_id": …}.
[[nodiscard]] QCoro::Task<std::vector<StateListResponse>> getStateList(boost::json::object body);
// POST "city-list" with {"state_id": …}.
[[nodiscard]] QCoro::Task<std::vector<CityListResponse>> getCityList(boost::json::object body);
// GET "zones?page=1&per_page=25": replaces `list`'s zones. Clears the busy flag on every path.
[[nodiscard]] QCoro::Task<std::shared_ptr<std::vector<ZoneModel>>> getZoneList(
    std::shared_ptr<std::vector<ZoneModel>> list);
// GET "provider-zones?provider_id=…".
[[nodiscard]] QCoro::Task<SelectZoneModelResponse> selectedZones(qint64 providerId);
// GET "provider-zones?provider_id=…&per_page=all&page=1": appends to `list` (never emptied first).
// Clears the busy flag on every path.
[[nodiscard]] QCoro::Task<std::shared_ptr<std::vector<ZoneResponse>>> getZoneWithPagination(
    qint64 providerId, std::shared_ptr<std::vector<ZoneResponse>> list);
// GET "provideraddress-list?provider_id=…".
[[nodiscard]] QCoro::Task<ServiceAddressesResponse> getAddresses(qint64 providerId);
// GET "category-list?per_page=all" with the headers of `languageCode`.
[[nodiscard]] QCoro::Task<CategoryResponse> getCategoryList(QString languageCode);
// GET "subcategory-list?category_id=…&per_page=all" with the headers of `languageCode`.
[[nodiscard]] QCoro::Task<CategoryResponse> getSubCategoryList(qint64 categoryId, QString languageCode);

// ---- Payment gateways ----------------------------------------------------------------------------

// The online kinds hidden while online payment is switched off (compared exactly).
[[nodiscard]] const QStringList& onlinePaymentKinds();
// Drops cash and wallet gateways, and the online kinds unless `onlinePaymentOn`; order kept.
[[nodiscard]] std::vector<PaymentSetting> usableGateways(std::vector<PaymentSetting> gateways,
                                                         bool onlinePaymentOn);
// GET "payment-gateways" (a list answer), filtered by the configuration's online payment switch.
[[nodiscard]] QCoro::Task<std::vector<PaymentSetting>> getPaymentGateways();

// ---- Employee actions and reviews ----------------------------------------------------------------

// POST "employee-split/approve" / "employee-split/reject" with {}.
[[nodiscard]] QCoro::Task<CommonResponseModel> approveEmployeeSplit();
[[nodiscard]] QCoro::Task<CommonResponseModel> rejectEmployeeSplit();
// POST "handyman-update-available-status" with {"is_available": 0|1, "id": …}.
[[nodiscard]] QCoro::Task<BaseResponseModel> updateHandymanAvailabilityApi(boost::json::object body);
// GET "get-provider-slot?provider_id=…" (a list answer).
[[nodiscard]] QCoro::Task<std::vector<SlotData>> getProviderSlot(qint64 providerId);
// POST "handyman-reviews?per_page=all" with {"handyman_id": …}; an answer without "data" is no reviews.
[[nodiscard]] QCoro::Task<std::vector<RatingData>> handymanReviews(boost::json::object body);

}  // namespace rest_apis
