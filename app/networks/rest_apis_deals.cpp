// Deal records, deal cases and shops over the shared request function.
#include "networks/rest_apis_deals.h"

#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_registration.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "utils/event_bus.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <algorithm>

namespace rest_apis {

namespace {

constexpr int kPageSize = BookingList::kPageSize;

std::shared_ptr<BookingList>& bookingListCache() {
    static std::shared_ptr<BookingList> cache;
    static const bool registered = [] {
        registerSessionCache(QStringLiteral("cachedBookingList"), [] { bookingListCache().reset(); });
        return true;
    }();
    (void)registered;
    return cache;
}

std::vector<BookingDetailResponse>& bookingDetailCache() {
    static std::vector<BookingDetailResponse> cache;
    static const bool registered = [] {
        registerSessionCache(QStringLiteral("cachedBookingDetailList"), [] { bookingDetailCache().clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

std::vector<std::pair<qint64, ServiceDetailResponse>>& serviceDetailCache() {
    static std::vector<std::pair<qint64, ServiceDetailResponse>> cache;
    static const bool registered = [] {
        registerSessionCache(QStringLiteral("listOfCachedData"), [] { serviceDetailCache().clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void clearBusyFlag() {
    main::appStore().setLoading(false);
}

void showToast(const QString& text) {
    main::services()->showToast(text);
}

boost::json::object saveError(const std::optional<QString>& message) {
    boost::json::object error;
    error[kSaveErrorKey] = true;
    error["message"] =
        message ? boost::json::value(model_json::toJsonText(*message)) : boost::json::value(nullptr);
    return error;
}

// "message" of an answer when it is a non-empty text.
std::optional<QString> answerMessage(const boost::json::object& answer) {
    const auto* message = answer.if_contains("message");
    if (message == nullptr || !message->is_string() || message->get_string().empty()) {
        return std::nullopt;
    }
    return json_read::textForm(*message);
}

}  // namespace

// ---- Deals list ----------------------------------------------------------------------------------

QString bookingListQuery(const BookingListQuery& query) {
    const std::pair<const char*, const QString*> filters[] = {
        {"service_id", &query.serviceId},
        {"date_from", &query.dateFrom},
        {"date_to", &query.dateTo},
        {"customer_id", &query.customerId},
        {"provider_id", &query.providerId},
        {"handyman_id", &query.handymanId},
        {"status", &query.status},
        {"payment_status", &query.paymentStatus},
        {"payment_type", &query.paymentType},
        {"search", &query.search},
        {"handyman_id", &query.ownHandymanId},
        {"shop_id", &query.shopId},
    };
    QStringList pairs;
    for (const auto& [key, value] : filters) {
        if (!value->isEmpty()) {
            pairs.append(QString::fromLatin1(key) + u'=' + rest_requests::encoded(*value));
        }
    }
    pairs.append(QStringLiteral("per_page=%1").arg(kPageSize));
    pairs.append(QStringLiteral("page=%1").arg(query.page));
    return pairs.join(u'&');
}

QCoro::Task<std::shared_ptr<BookingList>> getBookingList(
    BookingListQuery query, std::shared_ptr<BookingList> list, std::function<void(bool)> lastPage,
    std::function<void(const QString&, const PaymentBreakdown&)> earnings) {
    if (!list) {
        list = std::make_shared<BookingList>();
    }
    const BookingList::Ticket ticket = list->begin(query.page);
    std::optional<BookingListResponse> answer;
    try {
        const QString endpoint = QStringLiteral("booking-list?") + bookingListQuery(query);
        auto request = rest_requests::getListPage(endpoint);
        const boost::json::object json = co_await std::move(request);
        answer = BookingListResponse::fromJson(json);
    } catch (...) {
        list->abandon(ticket);
        clearBusyFlag();
        throw;
    }
    std::vector<BookingData> rows = std::move(answer->data).value_or(std::vector<BookingData>{});
    const bool isLastPage = rows.size() != static_cast<std::size_t>(kPageSize);
    // May run later, once an earlier page of the generation has arrived: owns what it uses.
    list->deliver(ticket, std::move(rows), [lastPage, isLastPage] {
        if (lastPage) {
            lastPage(isLastPage);
        }
    });
    const QString total = answer->totalEarning.value_or(QString());
    if (earnings && !total.isEmpty() && total != QLatin1String("null") && answer->paymentBreakdown) {
        earnings(total, *answer->paymentBreakdown);
    }
    bookingListCache() = list;
    clearBusyFlag();
    co_return list;
}

std::shared_ptr<BookingList> cachedBookingList() {
    return bookingListCache();
}

void resetCachedBookingList() {
    bookingListCache().reset();
}

// ---- Deal case detail ----------------------------------------------------------------------------

QCoro::Task<BookingDetailResponse> bookingDetail(boost::json::object body) {
    body["include_commission_breakdown"] = 1;
    const QString endpoint = QStringLiteral("booking-detail");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object json = co_await std::move(request);
    BookingDetailResponse detail = BookingDetailResponse::fromJson(json);
    clearBusyFlag();
    if (detail.bookingDetail) {
        replaceCachedBookingDetail(detail);
    }
    co_return detail;
}

std::optional<BookingDetailResponse> cachedBookingDetail(qint64 bookingId) {
    for (const BookingDetailResponse& detail : bookingDetailCache()) {
        if (detail.bookingId() == bookingId) {
            return detail;
        }
    }
    return std::nullopt;
}

void replaceCachedBookingDetail(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail) {
        return;
    }
    std::vector<BookingDetailResponse>& cache = bookingDetailCache();
    const std::optional<std::int64_t> id = detail.bookingId();
    cache.erase(std::remove_if(cache.begin(), cache.end(),
                               [&id](const BookingDetailResponse& entry) { return entry.bookingId() == id; }),
                cache.end());
    cache.push_back(detail);
}

QCoro::Task<BaseResponseModel> bookingUpdate(boost::json::object body) {
    const QString endpoint = QStringLiteral("booking-update");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object json = co_await std::move(request);
    BaseResponseModel answer = BaseResponseModel::fromJson(json);
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookings));
    clearBusyFlag();
    co_return answer;
}

QCoro::Task<BookingDetailResponse> generateBookingQr(boost::json::object body) {
    const QString endpoint = QStringLiteral("booking-generate-qr");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object json = co_await std::move(request);
    co_return BookingDetailResponse::fromJson(json);
}

// ---- Deal records --------------------------------------------------------------------------------

bool isSaveError(const std::optional<boost::json::object>& result) {
    if (!result) {
        return false;
    }
    const auto* flag = result->if_contains(kSaveErrorKey);
    return flag != nullptr && flag->is_bool() && flag->get_bool();
}

QCoro::Task<std::optional<boost::json::object>> addServiceMultiPartWithResult(QStringList files,
                                                                              QList<qint64> serviceZones,
                                                                              boost::json::object fields) {
    AppStore& store = main::appStore();
    std::optional<boost::json::object> result;
    try {
        MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("service-save"));
        request.setFields(network_utils::getMultipartFields(fields));
        if (!serviceZones.isEmpty()) {
            boost::json::array zones;
            for (const qint64 zone : serviceZones) {
                zones.emplace_back(zone);
            }
            request.setField(QStringLiteral("service_zones"),
                             QString::fromStdString(json_write::serialize(zones)));
        }
        if (!files.isEmpty()) {
            request.files.append(getMultipartImages(files, QStringLiteral("service_attachment_")));
            request.setField(QStringLiteral("attachment_count"), QString::number(files.size()));
        }
        request.addHeaders(network_utils::buildHeaderTokens());
        store.setLoading(true);

        std::function<void(const QString&)> onError = [&store, &result](const QString& message) {
            showToast(message);
            store.setLoading(false);
            result = saveError(message.isEmpty() ? std::nullopt : std::optional<QString>(message));
        };
        std::function<void(const QString&)> onSuccess = [&store, &result](const QString& body) {
            store.setLoading(false);
            boost::json::object answer = json_read::asObject(json_read::parse(body.toUtf8()));
            const std::optional<QString> message = answerMessage(answer);
            const auto* status = answer.if_contains("status");
            if (status != nullptr && status->is_bool() && !status->get_bool()) {
                // Refused by the back end although the status line said 200: never a success.
                if (message) {
                    showToast(*message);
                }
                result = saveError(message);
                return;
            }
            if (message) {
                showToast(*message);
            }
            result = std::move(answer);
        };
        auto sending =
            network_utils::sendMultiPartRequest(std::move(request), std::move(onError), std::move(onSuccess));
        co_await std::move(sending);
    } catch (const std::exception& error) {
        store.setLoading(false);
        const QString text = main::services()->errorText(error);
        showToast(text);
        result = saveError(text);
    }
    if (!result) {
        store.setLoading(false);
        result = saveError(std::nullopt);
    }
    co_return result;
}

QCoro::Task<CommonResponseModel> deleteService(qint64 serviceId) {
    const QString endpoint = QStringLiteral("service-delete/") + rest_requests::encoded(serviceId);
    auto request = rest_requests::postObject(endpoint, std::nullopt);
    const boost::json::object json = co_await std::move(request);
    co_return CommonResponseModel::fromJson(json);
}

QCoro::Task<ServiceDetailResponse> getServiceDetail(boost::json::object body) {
    const std::optional<boost::json::value> id =
        body.contains("service_id") ? std::optional<boost::json::value>(body.at("service_id")) : std::nullopt;
    const QString endpoint = QStringLiteral("service-detail");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object json = co_await std::move(request);
    ServiceDetailResponse detail = ServiceDetailResponse::fromJson(json);
    if (!id || !id->is_int64()) {
        record_json::fail("service_id", "integer", id.value_or(boost::json::value(nullptr)));
    }
    const qint64 serviceId = id->get_int64();
    auto& cache = serviceDetailCache();
    const auto found = std::find_if(cache.begin(), cache.end(),
                                    [serviceId](const auto& entry) { return entry.first == serviceId; });
    if (found != cache.end()) {
        found->second = detail;
    } else {
        cache.emplace_back(serviceId, detail);
    }
    co_return detail;
}

// ---- Shops ---------------------------------------------------------------------------------------

QCoro::Task<std::shared_ptr<std::vector<ShopModel>>> getShopList(
    std::function<void(bool)> lastPage, QString pageSize, QString serviceId,
    std::shared_ptr<std::vector<ShopModel>> list) {
    if (!list) {
        list = std::make_shared<std::vector<ShopModel>>();
    }
    const AppStore& store = main::appStore();
    QString extra;
    if (!serviceId.isEmpty()) {
        extra += QStringLiteral("&service_id=") + rest_requests::encoded(serviceId);
    }
    if (store.userId() > 0 && store.userType() == QLatin1String("provider")) {
        extra += QStringLiteral("&provider_id=") + rest_requests::encoded(store.userId());
    }
    if (store.providerId() > 0 && store.userType() == QLatin1String("handyman")) {
        extra += QStringLiteral("&provider_id=") + rest_requests::encoded(store.providerId());
    }
    std::vector<ShopModel> shops;
    try {
        const QString endpoint = QStringLiteral("shop-list?per_page=") + rest_requests::encoded(pageSize) +
                                 QStringLiteral("&page=1") + extra;
        auto request = rest_requests::getObject(endpoint);
        const boost::json::object json = co_await std::move(request);
        shops = ShopListResponse::fromJson(json).data;
    } catch (...) {
        clearBusyFlag();
        throw;
    }
    const bool isLastPage = shops.size() != static_cast<std::size_t>(kPageSize);
    *list = std::move(shops);
    if (lastPage) {
        lastPage(isLastPage);
    }
    clearBusyFlag();
    co_return list;
}

}  // namespace rest_apis

const std::vector<BookingDetailResponse>& main::cachedBookingDetailList() {
    return rest_apis::bookingDetailCache();
}

const std::vector<std::pair<qint64, ServiceDetailResponse>>& main::listOfCachedData() {
    return rest_apis::serviceDetailCache();
}
