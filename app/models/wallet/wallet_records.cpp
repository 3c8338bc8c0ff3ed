// Reading and writing the money records.
#include "models/wallet/wallet_records.h"

#include "models/record_json.h"

#include <boost/json.hpp>

using json_read::integer;
using json_read::JsonNumber;
using json_read::number;
using json_read::text;
using model_json::putOrNull;

// Converts the money records between JSON objects and plain structs, with fromJson and toJson of a
// type using the same keys. Most fields are optionals that come from number, text or integer and
// go back through putOrNull. The list records are built from the item records by handing the item
// type to the record_json helpers. Two places leave that pattern: the history list settles its
// three amounts to plain values, deriving the total if needed, and the bank records use defaults
// instead of optionals. No state is shared between calls.
WalletResponse WalletResponse::fromJson(const boost::json::object& json) {
    return WalletResponse{number(json, "balance")};
}

boost::json::object WalletResponse::toJson() const {
    boost::json::object json;
    putOrNull(json, "balance", balance);
    return json;
}

// Assigns the fields by name, so their order here is free, unlike the brace-initialised records
// below. The keys must stay the same as those in toJson, or a record would lose fields when
// written and read again.
ActivityData ActivityData::fromJson(const boost::json::object& json) {
    ActivityData a;
    a.amount = number(json, "amount");
    a.providerName = text(json, "provider_name");
    a.title = text(json, "title");
    a.userId = integer(json, "user_id");
    a.creditDebitAmount = number(json, "credit_debit_amount");
    a.transactionType = text(json, "transaction_type");
    a.bookingId = integer(json, "booking_id");
    a.reference = text(json, "reference");
    a.note = text(json, "note");
    a.availableAfter = number(json, "available_after");
    a.lockedAfter = number(json, "locked_after");
    a.remainingBookingCommission = number(json, "remaining_booking_commission");
    return a;
}

boost::json::object ActivityData::toJson() const {
    boost::json::object json;
    putOrNull(json, "amount", amount);
    putOrNull(json, "provider_name", providerName);
    putOrNull(json, "title", title);
    putOrNull(json, "user_id", userId);
    putOrNull(json, "credit_debit_amount", creditDebitAmount);
    putOrNull(json, "transaction_type", transactionType);
    putOrNull(json, "booking_id", bookingId);
    putOrNull(json, "reference", reference);
    putOrNull(json, "note", note);
    putOrNull(json, "available_after", availableAfter);
    putOrNull(json, "locked_after", lockedAfter);
    putOrNull(json, "remaining_booking_commission", remainingBookingCommission);
    return json;
}

WalletHistory WalletHistory::fromJson(const boost::json::object& json) {
    // The braces fill the members by position, so this order must follow the declaration in the
    // header. The message, the type and the date-time have the same C++ type, so swapping two of
    // them would still compile and would silently exchange their contents.
    return WalletHistory{record_json::member<ActivityData>(json, "activity_data"),
                         text(json, "activity_message"),
                         text(json, "activity_type"),
                         text(json, "datetime"),
                         integer(json, "id"),
                         text(json, "user_image")};
}

boost::json::object WalletHistory::toJson() const {
    boost::json::object json;
    // The activity data is a record of its own, so it goes through putMember; the plain values
    // below go through putOrNull.
    record_json::putMember(json, "activity_data", activityData);
    putOrNull(json, "activity_message", activityMessage);
    putOrNull(json, "activity_type", activityType);
    putOrNull(json, "datetime", datetime);
    putOrNull(json, "id", id);
    putOrNull(json, "user_image", userImage);
    return json;
}

// Reads the list and pagination as optionals, then settles the amounts. The two partial balances
// must be set before the total, because the total may be computed from them.
WalletHistoryListResponse WalletHistoryListResponse::fromJson(const boost::json::object& json) {
    WalletHistoryListResponse response;
    response.data = record_json::list<WalletHistory>(json, "data");
    response.pagination = record_json::member<Pagination>(json, "pagination");
    // An integer zero, not a floating one, so a missing amount does not push the sum below into
    // floating point.
    const JsonNumber zero(std::int64_t{0});
    response.availableBalance = number(json, "available_balance").value_or(zero);
    response.nonWithdrawableAmount = number(json, "non_withdrawable_amount").value_or(zero);
    // Kept as an optional, unlike the two amounts above, because a missing total must be told
    // apart from a total of zero. With 100 available, 50 non-withdrawable and a sent total of 0,
    // the total stays 0; only without a sent total does it become 150.
    const std::optional<JsonNumber> total = number(json, "total_balance");
    if (total) {
        response.totalBalance = *total;
    } else if (response.availableBalance.isInteger() && response.nonWithdrawableAmount.isInteger()) {
        // Two whole amounts are added as 64-bit integers, which keeps digits that a double would
        // lose above 2 to the power of 53. For example, 1200 and 300 give the integer 1500.
        response.totalBalance =
            JsonNumber(response.availableBalance.toInt64() + response.nonWithdrawableAmount.toInt64());
    } else {
        // One fractional amount is enough to reach this branch: 1200 and 0.5 give 1200.5.
        response.totalBalance =
            JsonNumber(response.availableBalance.toDouble() + response.nonWithdrawableAmount.toDouble());
    }
    return response;
}

boost::json::object WalletHistoryListResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "data", data);
    record_json::putMember(json, "pagination", pagination);
    // The three amounts are plain values, so they are assigned directly and their keys are present
    // in the output. A total that was derived on reading is written like one that was sent, so
    // reading the output again takes it as given.
    json["available_balance"] = model_json::toJsonNumber(availableBalance);
    json["non_withdrawable_amount"] = model_json::toJsonNumber(nonWithdrawableAmount);
    json["total_balance"] = model_json::toJsonNumber(totalBalance);
    return json;
}

TotalData TotalData::fromJson(const boost::json::object& json) {
    // Filled by position as well: the creation time, the description and the payment method are
    // all texts, so their order must match the header.
    return TotalData{number(json, "amount"), text(json, "created_at"), text(json, "description"),
                     integer(json, "id"), text(json, "payment_method")};
}

boost::json::object TotalData::toJson() const {
    boost::json::object json;
    putOrNull(json, "amount", amount);
    putOrNull(json, "created_at", createdAt);
    putOrNull(json, "description", description);
    putOrNull(json, "id", id);
    putOrNull(json, "payment_method", paymentMethod);
    return json;
}

TotalEarningResponse TotalEarningResponse::fromJson(const boost::json::object& json) {
    return TotalEarningResponse{record_json::list<TotalData>(json, "data"),
                                record_json::member<Pagination>(json, "pagination")};
}

boost::json::object TotalEarningResponse::toJson() const {
    boost::json::object json;
    record_json::putList(json, "data", data);
    record_json::putMember(json, "pagination", pagination);
    return json;
}

// Reads with fallbacks instead of optionals. The -1 passed for the three integers equals the
// member initialisers in the header, so both places must change together.
BankHistory BankHistory::fromJson(const boost::json::object& json) {
    BankHistory bank;
    bank.id = record_json::integerOr(json, "id", -1);
    bank.providerId = record_json::integerOr(json, "provider_id", -1);
    bank.bankName = record_json::stringOrEmpty(json, "bank_name");
    bank.branchName = record_json::stringOrEmpty(json, "branch_name");
    bank.accountNo = record_json::stringOrEmpty(json, "account_no");
    bank.ifscNo = record_json::stringOrEmpty(json, "ifsc_no");
    bank.mobileNo = record_json::stringOrEmpty(json, "mobile_no");
    bank.aadharNo = record_json::stringOrEmpty(json, "aadhar_no");
    bank.panNo = record_json::stringOrEmpty(json, "pan_no");
    bank.isDefault = record_json::integerOr(json, "is_default", -1);
    return bank;
}

// Writes all ten keys whatever the fields hold, an id of -1 included. As the fields are not
// optionals, the output cannot show whether a value was sent or is a default.
boost::json::object BankHistory::toJson() const {
    return boost::json::object{{"id", id},
                               {"provider_id", providerId},
                               {"bank_name", model_json::toJsonText(bankName)},
                               {"branch_name", model_json::toJsonText(branchName)},
                               {"account_no", model_json::toJsonText(accountNo)},
                               {"ifsc_no", model_json::toJsonText(ifscNo)},
                               {"mobile_no", model_json::toJsonText(mobileNo)},
                               {"aadhar_no", model_json::toJsonText(aadharNo)},
                               {"pan_no", model_json::toJsonText(panNo)},
                               {"is_default", isDefault}};
}

// A missing or wrongly typed part is skipped, which leaves the default pagination or an empty list
// in the response.
BankListResponse BankListResponse::fromJson(const boost::json::object& json) {
    BankListResponse response;
    // if_contains gives a null pointer for a missing key, and get_object requires the value to be
    // an object already, so both tests must come before the call.
    if (const auto* paging = json.if_contains("pagination"); paging != nullptr && paging->is_object()) {
        response.pagination = HelpDeskPagination::fromJson(paging->get_object());
    }
    if (const auto* data = json.if_contains("data"); data != nullptr && data->is_array()) {
        response.data = record_json::readObjects<BankHistory>(data->get_array(), "data");
    }
    return response;
}

// Neither member is an optional, so both keys are written even when the list is empty.
boost::json::object BankListResponse::toJson() const {
    return boost::json::object{{"pagination", pagination.toJson()}, {"data", record_json::toArray(data)}};
}
