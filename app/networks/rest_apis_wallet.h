// The money functions: wallet balance and history, payouts received, payout bank accounts and
// withdrawal requests; with the process-wide copies of the last payout and bank lists.
#pragma once

#include "models/paged_list.h"
#include "models/user_data.h"
#include "models/wallet/wallet_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace rest_apis {

using WalletHistoryList = PagedList<WalletHistory>;
using PayoutList = PagedList<TotalData>;
using BankList = PagedList<BankHistory>;

// GET "user-wallet-balance": "balance" (0 when absent). A failure clears the busy flag and is passed
// on: a stale balance is never reported as the current one.
[[nodiscard]] QCoro::Task<json_read::JsonNumber> getUserWalletBalance();

struct WalletBalanceCallbacks {
    std::function<void(json_read::JsonNumber)> availableBalance;
    std::function<void(json_read::JsonNumber)> nonWithdrawableAmount;
    std::function<void(json_read::JsonNumber)> totalBalance;
    std::function<void(bool isLastPage)> lastPage;
};
// GET "wallet-history?per_page=25&page=N&orderby=desc" into `list`; the three balances are reported
// for every answer, the last page when its rows are applied. Clears the busy flag on every path.
[[nodiscard]] QCoro::Task<std::shared_ptr<WalletHistoryList>> getWalletHistory(
    int page, std::shared_ptr<WalletHistoryList> list, WalletBalanceCallbacks callbacks = {});

// GET "provider-payout-list" (an agent) or "handyman-payout-list" with "?per_page=25&page=N" into
// `list`, kept as the cached payout list. Clears the busy flag on every path.
[[nodiscard]] QCoro::Task<std::shared_ptr<PayoutList>> getTotalEarningList(
    int page, std::shared_ptr<PayoutList> list, std::function<void(bool isLastPage)> lastPage = {});

// GET "user-bank-detail?per_page=25&page=N&user_id=…" into `list`, kept as the cached bank list;
// clears the busy flag on success. A failure is passed on and leaves the busy flag to the caller.
[[nodiscard]] QCoro::Task<std::shared_ptr<BankList>> getBankListDetail(
    std::function<void(bool isLastPage)> lastPage, std::shared_ptr<BankList> list, int page, qint64 userId);

// POST "delete-bank/<id>" with {}.
[[nodiscard]] QCoro::Task<BaseResponseModel> deleteBank(qint64 accountId);
// POST "default-bank?id=<id>" with {}.
[[nodiscard]] QCoro::Task<BaseResponseModel> chooseDefaulBank(qint64 accountId);

// The withdrawal screen's body: "user_id", "payment_method" and "payment_gateway" "bank", "bank" (the
// account id, "" when none is chosen) and "amount" (the typed text as a real, 0 when it is not a
// number). No session token: the bearer header authenticates the request.
[[nodiscard]] boost::json::object withdrawalBody(qint64 userId, std::optional<qint64> bankId,
                                                 const QString& amount);
// POST "withdraw-money". A "_token" member of `body` is removed before sending.
[[nodiscard]] QCoro::Task<BaseResponseModel> walletMoneyWithdrawal(boost::json::object body);

// The lists the earnings and bank screens filled last; none at start and after sign-out.
[[nodiscard]] std::shared_ptr<PayoutList> cachedPayoutList();
[[nodiscard]] std::shared_ptr<BankList> cachedBankList();

}  // namespace rest_apis
