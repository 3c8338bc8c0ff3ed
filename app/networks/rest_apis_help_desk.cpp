// The help desk's requests over the shared request function and the multipart sender.
#include "networks/rest_apis_help_desk.h"

#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_registration.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace rest_apis {
namespace {

constexpr int kHelpDeskPageSize = 25;

std::shared_ptr<HelpDeskList>& helpDeskCache() {
    static std::shared_ptr<HelpDeskList> cache;
    static const bool registered = [] {
        registerSessionCache(QStringLiteral("cachedHelpDeskList"), [] { helpDeskCache().reset(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void clearHelpDeskBusy() {
    main::appStore().setLoading(false);
}

}  // namespace

QCoro::Task<std::shared_ptr<HelpDeskList>> getHelpDeskList(int page, QString status,
                                                           std::shared_ptr<HelpDeskList> list,
                                                           std::function<void(bool)> lastPage) {
    if (!list) {
        list = std::make_shared<HelpDeskList>();
    }
    const auto ticket = list->begin(page);
    std::optional<HelpDeskResponse> answer;
    try {
        const QString endpoint = QStringLiteral("helpdesk-list?status=%1&per_page=%2&page=%3")
                                     .arg(rest_requests::encoded(status))
                                     .arg(kHelpDeskPageSize)
                                     .arg(page);
        auto request = rest_requests::getListPage(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = HelpDeskResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        clearHelpDeskBusy();
        throw;
    }
    std::vector<HelpDeskListData> rows = std::move(answer->data).value_or(std::vector<HelpDeskListData>{});
    AppStore& store = main::appStore();
    if (!rows.empty() || store.isHelpDeskFirstTime()) {
        QCoro::Task<void> storing = store.setIsHelpDeskFirstTime();
        co_await std::move(storing);
    }
    const bool isLastPage = rows.size() != static_cast<std::size_t>(kHelpDeskPageSize);
    list->deliver(ticket, std::move(rows), [lastPage = std::move(lastPage), isLastPage] {
        if (lastPage) {
            lastPage(isLastPage);
        }
    });
    clearHelpDeskBusy();
    helpDeskCache() = list;
    co_return list;
}

QCoro::Task<std::shared_ptr<HelpDeskActivityList>> getHelpDeskDetail(
    qint64 ticketNumber, int page, std::shared_ptr<HelpDeskActivityList> list,
    std::function<void(bool, const QString&)> onPage) {
    if (!list) {
        list = std::make_shared<HelpDeskActivityList>();
    }
    const auto ticket = list->begin(page);
    std::optional<HelpDeskDetailResponse> answer;
    try {
        const QString endpoint = QStringLiteral("helpdesk-detail?id=%1&per_page=%2&page=%3")
                                     .arg(rest_requests::encoded(ticketNumber))
                                     .arg(kHelpDeskPageSize)
                                     .arg(page);
        auto request = rest_requests::getListPage(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = HelpDeskDetailResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        clearHelpDeskBusy();
        throw;
    }
    std::vector<HelpDeskActivityData> rows =
        std::move(answer->activity).value_or(std::vector<HelpDeskActivityData>{});
    const bool isLastPage = rows.size() != static_cast<std::size_t>(kHelpDeskPageSize);
    const QString status = answer->status.value_or(QString());
    list->deliver(ticket, std::move(rows), [onPage = std::move(onPage), isLastPage, status] {
        if (onPage) {
            onPage(isLastPage, status);
        }
    });
    clearHelpDeskBusy();
    co_return list;
}

QCoro::Task<BaseResponseModel> helpDeskClosed(qint64 ticket) {
    auto request = rest_requests::postObject(QStringLiteral("helpdesk-closed/") + rest_requests::encoded(ticket),
                                             boost::json::object());
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

QCoro::Task<HelpDeskReplyOutcome> saveHelpDeskActivity(qint64 ticket, QStringList files, QString replyText) {
    AppStore& store = main::appStore();
    HelpDeskReplyOutcome outcome;
    try {
        MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("helpdesk-activity-save/") +
                                                                      rest_requests::encoded(ticket));
        request.setField(QString::fromLatin1(kHelpDeskReplyField), replyText);
        if (!files.isEmpty()) {
            request.files.append(getMultipartImages(files, QStringLiteral("helpdesk_activity_attachment_")));
            request.setField(QStringLiteral("attachment_count"), QString::number(files.size()));
        }
        request.addHeaders(network_utils::buildHeaderTokens());
        store.setLoading(true);
        std::function<void(const QString&)> onError = [&outcome](const QString& message) {
            outcome = {false, message};
        };
        std::function<void(const QString&)> onSuccess = [&outcome](const QString& body) {
            const boost::json::object answer = json_read::asObject(json_read::parse(body.toUtf8()), "response body");
            const auto* message = answer.if_contains("message");
            const auto* status = answer.if_contains("status");
            outcome.message = message != nullptr && message->is_string() ? json_read::textForm(*message) : QString();
            outcome.sent = status == nullptr || !status->is_bool() || status->get_bool();
        };
        auto sending = network_utils::sendMultiPartRequest(std::move(request), std::move(onError), std::move(onSuccess));
        co_await std::move(sending);
    } catch (const std::exception& error) {
        outcome = {false, main::services()->errorText(error)};
    }
    store.setLoading(false);
    co_return outcome;
}

std::shared_ptr<HelpDeskList> cachedHelpDeskList() {
    return helpDeskCache();
}

}  // namespace rest_apis
