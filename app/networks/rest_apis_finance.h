// The finance requests of the main API: a page of the signed-in user's requests, one request by id,
// filing a request for a deal case and the request of a deal case.
#pragma once

#include "models/finance/finance_request.h"
#include "models/paged_list.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace rest_apis {

// The rows of the finance requests list, page by page: a page-1 answer starts a new generation, so an
// answer of an earlier filter or reload never lands in the list.
using FinanceRequestPages = PagedList<FinanceRequestModel>;

inline constexpr int kFinancePageSize = 25;

// The answer had no usable "data" ("Invalid response", "Invalid response (data is null)").
class FinanceResponseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// GET "finance/my-requests?per_page=25&page=<page>&include_advanced=1" (and "&status=<status>" when
// one is given, percent-encoded). The items are "data"."data" when that is a list, else "data" when a
// list, else none; each must be an object (else the call fails and nothing is added). Page 1 empties
// `list` once its answer is in; the records are appended; `lastPage` hears whether the count was not
// exactly 25 (only when the page was applied). Returns the list's rows. Failures are passed on, the list
// and the callback untouched. A null `list` gets a fresh one.
[[nodiscard]] QCoro::Task<std::vector<FinanceRequestModel>> getMyFinanceRequests(
    int page, std::function<void(bool isLastPage)> lastPage, std::shared_ptr<FinanceRequestPages> list,
    QString status = {});

// GET "finance/<id>". A missing or null "data" fails with FinanceResponseError("Invalid response"); a
// "data" that is not an object fails with json_read::JsonReadError.
[[nodiscard]] QCoro::Task<FinanceRequestModel> getFinanceRequestById(std::int64_t requestId);

// POST "finance/apply" with {"booking_id", "finance_percent", "interest_percent", "accepted_terms",
// "include_advanced": 1}. A refusal fails with the server's message (ZeltoNetworkException); a missing
// or null "data" with FinanceResponseError("Invalid response (data is null)").
[[nodiscard]] QCoro::Task<FinanceRequestModel> applyFinanceRequest(bool acceptedTerms, std::int64_t bookingId,
                                                                   double financePercent, double interestPercent);

// POST "finance/by-booking" with {"booking_id", "include_advanced": 1}: the deal case's request, none
// when "data" is missing or null.
[[nodiscard]] QCoro::Task<std::optional<FinanceRequestModel>> fetchFinanceRequestByBooking(std::int64_t bookingId);

}  // namespace rest_apis
