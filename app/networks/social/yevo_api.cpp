#include "networks/social/yevo_api.h"

#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/response_handling.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

QCoro::Task<BaseResponseModelV2> yevoEnvelope(QString endpoint, std::optional<boost::json::object> body) {
    auto request = rest_requests::postObject(std::move(endpoint), std::move(body));
    const boost::json::object answer = co_await std::move(request);
    co_return BaseResponseModelV2::fromJson(answer);
}

const boost::json::object& yevoDataObject(const boost::json::object& answer) {
    static const boost::json::object empty;
    const boost::json::object* data = json_read::object(answer, "data");
    return data != nullptr ? *data : empty;
}

boost::json::string yevoJsonText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

namespace rest_apis {

QCoro::Task<YevoOverviewData> yevoOverview() {
    auto request = rest_requests::getObject(QStringLiteral("yevo/overview"));
    const boost::json::object answer = co_await std::move(request);
    co_return YevoOverviewResponse::fromJson(answer).data;
}

QCoro::Task<BaseResponseModelV2> yevoSaveProfile(boost::json::object brief) {
    return yevoEnvelope(QStringLiteral("yevo/profile"), std::move(brief));
}

QCoro::Task<YevoBrandProfile> yevoUploadLogo(QByteArray imageBytes) {
    const QByteArray encoded = imageBytes.toBase64();
    boost::json::object body;
    body["image"] = boost::json::string(std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
    auto request = rest_requests::postObject(QStringLiteral("yevo/profile/logo"), std::move(body));
    const boost::json::object answer = co_await std::move(request);
    co_return YevoBrandProfile::fromJson(yevoDataObject(answer));
}

QCoro::Task<BaseResponseModelV2> yevoConnectStart(QString platform) {
    boost::json::object body;
    body["platform"] = yevoJsonText(platform);
    return yevoEnvelope(QStringLiteral("yevo/platforms/connect-start"), std::move(body));
}

QCoro::Task<BaseResponseModelV2> yevoGeneratePost(boost::json::object request) {
    return yevoEnvelope(QStringLiteral("yevo/generate"), std::move(request));
}

QCoro::Task<BaseResponseModelV2> yevoGeneratePost(boost::json::object request, std::shared_ptr<CancelHandle> cancel) {
    RequestOptions options;
    options.method = RequestMethod::Post;
    options.request = network_utils::jsonBody(std::move(request));
    options.cancel = std::move(cancel);
    auto sending = network_utils::buildHttpResponse(QStringLiteral("yevo/generate"), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    if (!decoded) {
        co_return BaseResponseModelV2::fromJson(boost::json::object{});
    }
    co_return BaseResponseModelV2::fromJson(json_read::asObject(*decoded));
}

QCoro::Task<BaseResponseModelV2> yevoRetryPostImage(std::int64_t postId) {
    return yevoEnvelope(QStringLiteral("yevo/posts/%1/image/retry").arg(postId), std::nullopt);
}

QCoro::Task<BaseResponseModelV2> yevoPublishPost(std::int64_t postId) {
    return yevoEnvelope(QStringLiteral("yevo/posts/%1/publish").arg(postId), std::nullopt);
}

QCoro::Task<YevoImageEditResult> yevoEditImage(boost::json::object request) {
    auto sending = rest_requests::postObject(QStringLiteral("yevo/images/edit"), std::move(request));
    const boost::json::object answer = co_await std::move(sending);
    co_return YevoImageEditResult::fromJson(yevoDataObject(answer));
}

QCoro::Task<BaseResponseModelV2> zeltoMediaServices() {
    auto request = rest_requests::getObject(QStringLiteral("zelto-media/services"));
    const boost::json::object answer = co_await std::move(request);
    co_return BaseResponseModelV2::fromJson(answer);
}

QCoro::Task<BaseResponseModelV2> zeltoMediaPrepareOrder(boost::json::object booking) {
    return yevoEnvelope(QStringLiteral("zelto-media/prepare-order"), std::move(booking));
}

QCoro::Task<BaseResponseModelV2> zeltoMediaConfirmPayment(std::int64_t orderId, QString paymentIntentId) {
    boost::json::object body;
    body["order_id"] = orderId;
    body["payment_intent_id"] = yevoJsonText(paymentIntentId);
    return yevoEnvelope(QStringLiteral("zelto-media/confirm-payment"), std::move(body));
}

}  // namespace rest_apis
