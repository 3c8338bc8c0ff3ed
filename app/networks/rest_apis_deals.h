// The classic API functions of deal records and deal cases: the paged deals list, one deal case's
// detail, update and QR link, saving (multipart), deleting and reading a deal record, and the agent's
// shops; with the process-wide copies of their last answers, which the sign-out empties.
#pragma once

#include "locale/main.h"
#include "models/deals/booking_data.h"
#include "models/deals/booking_detail.h"
#include "models/deals/service_detail.h"
#include "models/deals/shop_model.h"
#include "models/paged_list.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rest_apis {

using BookingList = PagedList<BookingData>;

// The deals list's filters; an empty text leaves its key out of the query.
struct BookingListQuery {
    int page = 1;
    // Ids joined by commas.
    QString serviceId;
    QString dateFrom;
    QString dateTo;
    QString customerId;
    QString providerId;
    // The employee filter.
    QString handymanId;
    // Status keys joined by commas.
    QString status;
    QString paymentStatus;
    QString paymentType;
    QString search;
    // The signed-in user's id when the user is an employee ("handyman"), else empty: a second
    // "handyman_id".
    QString ownHandymanId;
    // Shop ids joined by commas.
    QString shopId;
};

// The query text of "booking-list", values percent-encoded, "per_page=25&page=N" last.
[[nodiscard]] QString bookingListQuery(const BookingListQuery& query);

// GET "booking-list?…" into `list` (page 1 empties it once its answer is read; pages are applied in
// request order). `lastPage` gets true unless exactly 25 rows came; `earnings` gets the total earning
// and the breakdown when the answer has both. Makes `list` the cached deals list and clears the busy
// flag; a failure clears the busy flag and leaves the list and the cache as they were.
[[nodiscard]] QCoro::Task<std::shared_ptr<BookingList>> getBookingList(
    BookingListQuery query, std::shared_ptr<BookingList> list,
    std::function<void(bool isLastPage)> lastPage = {},
    std::function<void(const QString& totalEarning, const PaymentBreakdown& breakdown)> earnings = {});
// The list the deals list filled last; none at start, after sign-out and after resetCachedBookingList.
[[nodiscard]] std::shared_ptr<BookingList> cachedBookingList();
// The deals list re-queries with new filters.
void resetCachedBookingList();

// POST "booking-detail" with a copy of `body` carrying "include_commission_breakdown": 1. Clears the
// busy flag and keeps the answer as the one cached detail of its deal case (an answer without
// "booking_detail" is returned uncached). A failure leaves the cache and the busy flag alone.
[[nodiscard]] QCoro::Task<BookingDetailResponse> bookingDetail(boost::json::object body);
// The cache is main::cachedBookingDetailList(): at most one entry per deal case id, the newest last.
// The cached detail of a deal case, or none.
[[nodiscard]] std::optional<BookingDetailResponse> cachedBookingDetail(qint64 bookingId);
// Replaces (or adds) the cached detail of the answer's deal case: the deal case screen after a QR link.
void replaceCachedBookingDetail(const BookingDetailResponse& detail);

// POST "booking-update"; on success emits "LiveStreamUpdateBookings" once and clears the busy flag.
// A failure emits nothing and leaves the busy flag to the caller.
[[nodiscard]] QCoro::Task<BaseResponseModel> bookingUpdate(boost::json::object body);
// POST "booking-generate-qr": the refreshed detail with the deal's QR link. Touches neither the cache
// nor the busy flag.
[[nodiscard]] QCoro::Task<BookingDetailResponse> generateBookingQr(boost::json::object body);

// What a save ends in: the back end's answer, or {"__save_error": true, "message": …}.
inline constexpr char kSaveErrorKey[] = "__save_error";
// Multipart POST "service-save": every field by its text form, "service_zones" as the JSON list when
// `serviceZones` is not empty, and for files the parts "service_attachment_0", … with
// "attachment_count". Busy flag on while it runs and off on every path; the answer's (or the
// failure's) message is shown as a toast. Never fails: a failure, and an answer whose "status" is
// false, give the error object.
[[nodiscard]] QCoro::Task<std::optional<boost::json::object>> addServiceMultiPartWithResult(
    QStringList files, QList<qint64> serviceZones, boost::json::object fields);
// True for the error object of a save.
[[nodiscard]] bool isSaveError(const std::optional<boost::json::object>& result);

// POST "service-delete/<id>" without a body.
[[nodiscard]] QCoro::Task<CommonResponseModel> deleteService(qint64 serviceId);

// POST "service-detail" with `body` ("service_id" as an integer) and keeps the answer as the one
// cached detail of that deal record. A "service_id" that is not an integer fails after the answer has
// been read, uncached.
[[nodiscard]] QCoro::Task<ServiceDetailResponse> getServiceDetail(boost::json::object body);
// The cache is main::listOfCachedData(): (deal record id, detail), at most one pair per id.

// GET "shop-list?per_page=<pageSize>&page=1" with "&service_id=" when given and the agency's
// "&provider_id=" (the agent's own id, or an employee's stored provider id). Replaces `list`'s rows;
// `lastPage` gets true unless exactly 25 shops came. Clears the busy flag on every path; a failure
// leaves the list as it was.
[[nodiscard]] QCoro::Task<std::shared_ptr<std::vector<ShopModel>>> getShopList(
    std::function<void(bool isLastPage)> lastPage, QString pageSize, QString serviceId,
    std::shared_ptr<std::vector<ShopModel>> list);

}  // namespace rest_apis
