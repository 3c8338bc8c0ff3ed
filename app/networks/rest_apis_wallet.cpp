// Wallet, earnings, bank accounts and withdrawals over the shared request function.
#include "networks/rest_apis_wallet.h"

#include "locale/formats.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <boost/json.hpp>

#include <cmath>

namespace rest_apis {

namespace {

constexpr int kPageSize = 25;

struct Caches {
    std::shared_ptr<PayoutList> payouts;
    std::shared_ptr<BankList> banks;
};

Caches& caches() {
    static Caches instance;
    static const bool registered = [] {
        registerSessionCache(QStringLiteral("cachedPayoutList"), [] { caches().payouts.reset(); });
        registerSessionCache(QStringLiteral("cachedBankList"), [] { caches().banks.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

void clearBusyFlag() {
    main::appStore().setLoading(false);
}

template <class T>
std::shared_ptr<PagedList<T>> orNew(std::shared_ptr<PagedList<T>> list) {
    return list ? std::move(list) : std::make_shared<PagedList<T>>();
}

// Hands a page to its list; the last-page report runs once the rows are in.
template <class T>
void deliverPage(PagedList<T>& list, const typename PagedList<T>::Ticket& ticket, std::vector<T> rows,
                 std::function<void(bool)> lastPage) {
    const bool isLastPage = rows.size() != static_cast<std::size_t>(kPageSize);
    list.deliver(ticket, std::move(rows), [lastPage = std::move(lastPage), isLastPage] {
        if (lastPage) {
            lastPage(isLastPage);
        }
    });
}

}  // namespace

QCoro::Task<json_read::JsonNumber> getUserWalletBalance() {
    try {
        const QString endpoint = QStringLiteral("user-wallet-balance");
        auto request = rest_requests::getObject(endpoint);
        const boost::json::object json = co_await std::move(request);
        co_return WalletResponse::fromJson(json).balance.value_or(json_read::JsonNumber(std::int64_t{0}));
    } catch (...) {
        clearBusyFlag();
        throw;
    }
}

QCoro::Task<std::shared_ptr<WalletHistoryList>> getWalletHistory(int page,
                                                                 std::shared_ptr<WalletHistoryList> list,
                                                                 WalletBalanceCallbacks callbacks) {
    list = orNew(std::move(list));
    const auto ticket = list->begin(page);
    std::optional<WalletHistoryListResponse> answer;
    try {
        const QString endpoint =
            QStringLiteral("wallet-history?per_page=%1&page=%2&orderby=desc").arg(kPageSize).arg(page);
        auto request = rest_requests::getObject(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = WalletHistoryListResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        clearBusyFlag();
        throw;
    }
    std::vector<WalletHistory> rows = std::move(answer->data).value_or(std::vector<WalletHistory>{});
    if (callbacks.availableBalance) {
        callbacks.availableBalance(answer->availableBalance);
    }
    if (callbacks.nonWithdrawableAmount) {
        callbacks.nonWithdrawableAmount(answer->nonWithdrawableAmount);
    }
    if (callbacks.totalBalance) {
        callbacks.totalBalance(answer->totalBalance);
    }
    clearBusyFlag();
    deliverPage(*list, ticket, std::move(rows), std::move(callbacks.lastPage));
    co_return list;
}

QCoro::Task<std::shared_ptr<PayoutList>> getTotalEarningList(int page, std::shared_ptr<PayoutList> list,
                                                             std::function<void(bool)> lastPage) {
    list = orNew(std::move(list));
    const auto ticket = list->begin(page);
    const bool agent = main::appStore().userType() == QLatin1String("provider");
    std::optional<TotalEarningResponse> answer;
    try {
        const QString endpoint =
            (agent ? QStringLiteral("provider-payout-list") : QStringLiteral("handyman-payout-list")) +
            QStringLiteral("?per_page=%1&page=%2").arg(kPageSize).arg(page);
        auto request = rest_requests::getObject(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = TotalEarningResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        clearBusyFlag();
        throw;
    }
    clearBusyFlag();
    deliverPage(*list, ticket, std::move(answer->data).value_or(std::vector<TotalData>{}),
                std::move(lastPage));
    caches().payouts = list;
    co_return list;
}

QCoro::Task<std::shared_ptr<BankList>> getBankListDetail(std::function<void(bool)> lastPage,
                                                         std::shared_ptr<BankList> list, int page,
                                                         qint64 userId) {
    list = orNew(std::move(list));
    const auto ticket = list->begin(page);
    std::optional<BankListResponse> answer;
    try {
        const QString endpoint =
            QStringLiteral("user-bank-detail?per_page=%1&page=%2&user_id=").arg(kPageSize).arg(page) +
            rest_requests::encoded(userId);
        auto request = rest_requests::getObject(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = BankListResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        throw;
    }
    caches().banks = list;
    clearBusyFlag();
    deliverPage(*list, ticket, std::move(answer->data), std::move(lastPage));
    co_return list;
}

QCoro::Task<BaseResponseModel> deleteBank(qint64 accountId) {
    const QString endpoint = QStringLiteral("delete-bank/") + rest_requests::encoded(accountId);
    auto request = rest_requests::postObject(endpoint, boost::json::object{});
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

QCoro::Task<BaseResponseModel> chooseDefaulBank(qint64 accountId) {
    const QString endpoint = QStringLiteral("default-bank?id=") + rest_requests::encoded(accountId);
    auto request = rest_requests::postObject(endpoint, boost::json::object{});
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

boost::json::object withdrawalBody(qint64 userId, std::optional<qint64> bankId, const QString& amount) {
    bool ok = false;
    const double parsed = common::foldToAsciiDigits(amount).trimmed().toDouble(&ok);
    boost::json::object body;
    body["user_id"] = userId;
    body["payment_method"] = "bank";
    body["payment_gateway"] = "bank";
    body["bank"] = bankId ? boost::json::value(*bankId) : boost::json::value("");
    body["amount"] = ok && std::isfinite(parsed) ? parsed : 0.0;
    return body;
}

QCoro::Task<BaseResponseModel> walletMoneyWithdrawal(boost::json::object body) {
    body.erase("_token");
    const QString endpoint = QStringLiteral("withdraw-money");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

std::shared_ptr<PayoutList> cachedPayoutList() {
    return caches().payouts;
}

std::shared_ptr<BankList> cachedBankList() {
    return caches().banks;
}

}  // namespace rest_apis
