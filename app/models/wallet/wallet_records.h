// The money records: wallet balance and history, payouts received (earnings) and payout bank accounts.
#pragma once

#include "models/help_desk_pagination.h"
#include "models/pagination.h"
#include "utils/json_read.h"

#include <boost/json/object.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Value structs for the wallet balance, its history, the earnings and the bank accounts, each with
// a static fromJson that builds it and a const toJson that writes it back. Item records are nested
// in list records, so reading a list response reads its items too. An optional member keeps "not
// given" apart from zero or empty text. The bank types and the three balances of the history list
// hold plain values with defaults instead, so callers can use them without a test.
struct WalletResponse {
    std::optional<json_read::JsonNumber> balance;

    [[nodiscard]] static WalletResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// The amounts and references of one wallet activity.
struct ActivityData {
    // Amounts are held as JsonNumber instead of double, so a whole amount can be told apart and
    // handled as an integer.
    std::optional<json_read::JsonNumber> amount;
    std::optional<QString> providerName;
    std::optional<QString> title;
    std::optional<std::int64_t> userId;
    std::optional<json_read::JsonNumber> creditDebitAmount;
    std::optional<QString> transactionType;
    // The deal case the activity belongs to.
    std::optional<std::int64_t> bookingId;
    std::optional<QString> reference;
    std::optional<QString> note;
    std::optional<json_read::JsonNumber> availableAfter;
    std::optional<json_read::JsonNumber> lockedAfter;
    std::optional<json_read::JsonNumber> remainingBookingCommission;

    [[nodiscard]] static ActivityData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// One line of the wallet history: its display texts, with the amounts in the nested activity data.
struct WalletHistory {
    std::optional<ActivityData> activityData;
    std::optional<QString> activityMessage;
    std::optional<QString> activityType;
    // Kept as text; reading does not parse or check it as a date.
    std::optional<QString> datetime;
    std::optional<std::int64_t> id;
    std::optional<QString> userImage;

    [[nodiscard]] static WalletHistory fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct WalletHistoryListResponse {
    // Unset and empty differ here: an empty vector is a list without entries.
    std::optional<std::vector<WalletHistory>> data;
    std::optional<Pagination> pagination;
    // 0 when absent.
    json_read::JsonNumber availableBalance = json_read::JsonNumber(std::int64_t{0});
    // 0 when absent, and one of the two addends when the total has to be derived.
    json_read::JsonNumber nonWithdrawableAmount = json_read::JsonNumber(std::int64_t{0});
    // Available plus non-withdrawable when absent.
    json_read::JsonNumber totalBalance = json_read::JsonNumber(std::int64_t{0});

    // The only reader in this header that computes a field from others.
    [[nodiscard]] static WalletHistoryListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// One payout received.
struct TotalData {
    std::optional<json_read::JsonNumber> amount;
    std::optional<QString> createdAt;
    std::optional<QString> description;
    std::optional<std::int64_t> id;
    std::optional<QString> paymentMethod;

    [[nodiscard]] static TotalData fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// Both members are optional, so a caller must test the list before walking it.
struct TotalEarningResponse {
    std::optional<std::vector<TotalData>> data;
    std::optional<Pagination> pagination;

    [[nodiscard]] static TotalEarningResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// One payout bank account, read with defaults (never fails).
struct BankHistory {
    // -1 stands for an id that was not given.
    std::int64_t id = -1;
    std::int64_t providerId = -1;
    QString bankName;
    QString branchName;
    // Text, not a number, so leading zeros and long runs of digits survive. The same holds for the
    // other bank and identity numbers below.
    QString accountNo;
    // The bank code the screens label "IFSC / SWIFT".
    QString ifscNo;
    QString mobileNo;
    QString aadharNo;
    QString panNo;
    // 1 for the default account.
    std::int64_t isDefault = -1;

    [[nodiscard]] static BankHistory fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

// Unlike the other two list responses, this one has no optionals, so a response without data looks
// the same as one with an empty list.
struct BankListResponse {
    HelpDeskPagination pagination;
    std::vector<BankHistory> data;

    [[nodiscard]] static BankListResponse fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};
