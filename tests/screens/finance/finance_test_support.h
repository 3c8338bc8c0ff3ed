// Hand-answered stand-ins for the finance pages' requests, and the deal case answers they read.
#pragma once

#include "models/deals/booking_detail.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "screens/finance/financing_state.h"
#include "screens/finance/finance_requests_state.h"
#include "utils/json_read.h"

#include <QStringList>

#include <boost/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace finance_tests {

// Shared because two sides hold it: the test that will answer it and the code that waits for the
// answer.
template <class T>
using Outcome = std::shared_ptr<SharedOutcome<T>>;

// An outcome nobody has answered yet; whoever waits on it stays suspended until the test calls
// resolve() or fail().
template <class T>
Outcome<T> pending() {
    return std::make_shared<SharedOutcome<T>>();
}

// A server refusal as the pages meet it. The message is the part the tests look for, because
// errorText shows message() for this exception type.
inline std::exception_ptr refusal(const QString& message) {
    return std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("operation_not_completed"), message, 409));
}

// Stands in for the pages' error wording: a network exception gives its own message, anything else
// its what() text. The parameter has to be a reference, since a copy would cut the object down to
// std::exception and the cast could never succeed.
inline QString errorText(const std::exception& error) {
    if (const auto* network = dynamic_cast<const ZeltoNetworkException*>(&error)) {
        return network->message();
    }
    return QString::fromUtf8(error.what());
}

// A deal case answer: its record's keys (JSON text of an object's members) and, when given, the KYC.
inline BookingDetailResponse financeDeal(const std::string& recordMembers, const std::string& kyc = {}) {
    // The text is put together by hand. Members given by the caller go inside booking_detail after
    // a comma added here, so they must not start with one; the KYC goes beside booking_detail, not
    // into it. Without members or a KYC the result is still complete JSON.
    std::string json = R"({"booking_detail":{"id":42,"service_name":"Creek Vista T1-1204","status":"offplan_closed",)"
                       R"("total_amount":25000)" +
                       (recordMembers.empty() ? std::string() : "," + recordMembers) + "}";
    if (!kyc.empty()) {
        json += R"(,"kyc":)" + kyc;
    }
    json += "}";
    return BookingDetailResponse::fromJson(json_read::asObject(json_read::parse(json)));
}

// Required but not ready, which is the combination that locks the terms and Apply Now.
inline constexpr char kKycPending[] = R"({"required":true,"ready":false,"gate":"spa"})";
inline constexpr char kKycReady[] =
    R"({"required":true,"ready":true,"available":true,"customer_received":true,"customer_action_required":false,"gate":"spa"})";

// Builds the model through its own JSON reading, so tests also cover how absent and null fields
// come out.
inline FinanceRequestModel request(std::string_view json) {
    return FinanceRequestModel::fromJson(json_read::asObject(json_read::parse(json)));
}

// Records what a FinancingState asks for and lets the test answer it. The collaborators capture
// this object's address, so it must not move and must outlive the state; tests declare it first
// for that reason.
struct FakeFinancing {
    // The arguments of one application next to the outcome that answers it. The member order
    // matters, as apply fills it by position.
    struct Application {
        bool accepted = false;
        std::int64_t bookingId = 0;
        double percent = 0;
        double fee = 0;
        Outcome<FinanceRequestModel> outcome;
    };
    // A new entry is added for each load, so back() is the latest one and earlier entries can
    // still be answered late.
    std::vector<Outcome<BookingDetailResponse>> deals;
    std::vector<Outcome<std::optional<FinanceRequestModel>>> lookups;
    std::vector<Application> applications;
    QStringList toasts;
    // Every call of setBusy in order, so tests can check that each true is followed by a false and
    // that ignored actions add nothing.
    QList<bool> busy;

    FinancingState::Collaborators collaborators() {
        FinancingState::Collaborators c;
        c.loadDeal = [this](std::int64_t) {
            deals.push_back(pending<BookingDetailResponse>());
            return SharedOutcome<BookingDetailResponse>::wait(deals.back());
        };
        c.lookup = [this](std::int64_t) {
            lookups.push_back(pending<std::optional<FinanceRequestModel>>());
            return SharedOutcome<std::optional<FinanceRequestModel>>::wait(lookups.back());
        };
        c.apply = [this](bool accepted, std::int64_t bookingId, double percent, double fee) {
            applications.push_back({accepted, bookingId, percent, fee, pending<FinanceRequestModel>()});
            return SharedOutcome<FinanceRequestModel>::wait(applications.back().outcome);
        };
        c.toast = [this](const QString& text) { toasts.append(text); };
        c.setBusy = [this](bool value) { busy.append(value); };
        c.errorText = &errorText;
        return c;
    }

    // The latest deal case load answers `answer`, the latest lookup none.
    void answer(const BookingDetailResponse& answer, std::optional<FinanceRequestModel> existing = std::nullopt) {
        deals.back()->resolve(answer);
        lookups.back()->resolve(std::move(existing));
    }
};

// One page request of the list, answered by hand.
struct FakePages {
    // One request as the loader received it, with the ticket that ties its answer to the
    // generation it was asked in.
    struct Call {
        int page = 0;
        QString status;
        std::function<void(bool)> lastPage;
        std::shared_ptr<rest_apis::FinanceRequestPages> list;
        rest_apis::FinanceRequestPages::Ticket ticket;
        Outcome<std::vector<FinanceRequestModel>> outcome;
    };
    std::vector<Call> calls;

    FinanceRequestsState::Loader loader() {
        return [this](int page, std::function<void(bool)> lastPage, std::shared_ptr<rest_apis::FinanceRequestPages> list,
                      QString status) {
            // The ticket is taken when the request starts, not when it is answered; that is what
            // lets the list recognise an answer from before a reset.
            const auto ticket = list->begin(page);
            calls.push_back({page, status, std::move(lastPage), list, ticket, pending<std::vector<FinanceRequestModel>>()});
            return SharedOutcome<std::vector<FinanceRequestModel>>::wait(calls.back().outcome);
        };
    }

    // Answers call `index` with `count` requests numbered from `firstId`, as the real call does.
    void answer(std::size_t index, int count, int firstId = 1, const char* status = "pending") {
        Call& call = calls.at(index);
        std::vector<FinanceRequestModel> rows;
        for (int at = 0; at < count; ++at) {
            FinanceRequestModel row;
            row.id = firstId + at;
            // Booking ids are kept far from the request ids (request 1 has booking 5001), so
            // mixing the two up is noticed.
            row.bookingId = 5000 + firstId + at;
            row.status = QString::fromLatin1(status);
            row.requestedAmount = 7000;
            row.interestPercent = 2.5;
            rows.push_back(row);
        }
        // Only a full page of 25 leaves more to come; 7 rows or none at all end the list.
        const bool last = count != 25;
        auto lastPage = call.lastPage;
        // The last-page flag goes in as a callback instead of being set here, so it is tied to the
        // delivery of the rows.
        call.list->deliver(call.ticket, std::move(rows), [lastPage, last] {
            if (lastPage) {
                lastPage(last);
            }
        });
        // The outcome carries everything the list holds, not just this page, so a page dropped by
        // the list adds nothing to the answer either.
        call.outcome->resolve(call.list->rows());
    }
    void fail(std::size_t index, const QString& message) {
        Call& call = calls.at(index);
        // The ticket is given up before the waiting state hears of the failure, so the list is no
        // longer occupied by this page when the state reacts and the same page can be asked for
        // again.
        call.list->abandon(call.ticket);
        call.outcome->fail(refusal(message));
    }
};

}  // namespace finance_tests
