#include "networks/social/yevo_v2_api.h"

#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/response_handling.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

boost::json::string yevoV2Text(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// "data" as an object: missing or null is an empty one; another kind fails.
YevoV2Post postOf(const boost::json::object& answer) {
    static const boost::json::object empty;
    const boost::json::object* data = json_read::object(answer, "data");
    return YevoV2Post::fromJson(data != nullptr ? *data : empty);
}

// "data" as an array of objects: missing or null is an empty list; another kind fails.
template <typename Record>
QList<Record> listOf(const boost::json::object& answer) {
    QList<Record> out;
    const boost::json::array* rows = json_read::array(answer, "data");
    if (rows == nullptr) {
        return out;
    }
    out.reserve(static_cast<qsizetype>(rows->size()));
    for (const boost::json::value& row : *rows) {
        out.append(Record::fromJson(json_read::asObject(row, "data")));
    }
    return out;
}

// Sends through the shared request function and handler; the decoded answer must be an object: an
// empty or blank body (no answer at all) fails as any other kind does.
QCoro::Task<boost::json::object> answerOf(QString endpoint, RequestOptions options) {
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    const boost::json::value answer = decoded ? *decoded : boost::json::value(nullptr);
    co_return json_read::asObject(answer);
}

QCoro::Task<boost::json::object> getAnswer(QString endpoint, qint64 maxResponseBytes = 0) {
    RequestOptions options;
    if (maxResponseBytes > 0) {
        options.maxResponseBytes = maxResponseBytes;
    }
    auto request = answerOf(std::move(endpoint), std::move(options));
    co_return co_await std::move(request);
}

RequestOptions postOptions(std::optional<boost::json::object> body, std::shared_ptr<CancelHandle> cancel = {}) {
    RequestOptions options;
    options.method = RequestMethod::Post;
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    }
    options.cancel = std::move(cancel);
    return options;
}

QCoro::Task<YevoV2Post> postCall(QString endpoint, std::optional<boost::json::object> body) {
    auto request = answerOf(std::move(endpoint), postOptions(std::move(body)));
    const boost::json::object answer = co_await std::move(request);
    co_return postOf(answer);
}

QCoro::Task<YevoV2Post> cancellableCall(QString endpoint, boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
    auto request = answerOf(std::move(endpoint), postOptions(std::move(body), std::move(cancel)));
    const boost::json::object answer = co_await std::move(request);
    co_return postOf(answer);
}

}  // namespace

namespace yevo_v2_api {

QString postsEndpoint(const QString& format) {
    QString endpoint = QStringLiteral("yevo/v2/posts?page=1&per_page=20");
    if (!format.isEmpty()) {
        endpoint += QStringLiteral("&format=") + format;
    }
    return endpoint;
}

}  // namespace yevo_v2_api

namespace rest_apis {

QCoro::Task<YevoV2PlatformsData> yevoV2Platforms() {
    auto request = getAnswer(QStringLiteral("yevo/v2/platforms"));
    const boost::json::object answer = co_await std::move(request);
    static const boost::json::object empty;
    const boost::json::object* data = json_read::object(answer, "data");
    co_return YevoV2PlatformsData::fromJson(data != nullptr ? *data : empty);
}

QCoro::Task<YevoV2Post> yevoV2PostDetail(std::int64_t postId) {
    auto request = getAnswer(QStringLiteral("yevo/v2/posts/%1").arg(postId));
    const boost::json::object answer = co_await std::move(request);
    co_return postOf(answer);
}

QCoro::Task<YevoV2Post> yevoV2Generate(boost::json::object body) {
    return postCall(QStringLiteral("yevo/v2/generate"), std::move(body));
}

QCoro::Task<YevoV2Post> yevoV2GenerateFromImage(boost::json::object body) {
    return postCall(QStringLiteral("yevo/v2/generate-from-image"), std::move(body));
}

QCoro::Task<YevoV2Post> yevoV2GenerateCarousel(boost::json::object body) {
    return postCall(QStringLiteral("yevo/v2/carousel/generate"), std::move(body));
}

QCoro::Task<YevoV2Post> yevoV2Generate(boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
    return cancellableCall(QStringLiteral("yevo/v2/generate"), std::move(body), std::move(cancel));
}

QCoro::Task<YevoV2Post> yevoV2GenerateFromImage(boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
    return cancellableCall(QStringLiteral("yevo/v2/generate-from-image"), std::move(body), std::move(cancel));
}

QCoro::Task<YevoV2Post> yevoV2GenerateCarousel(boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
    return cancellableCall(QStringLiteral("yevo/v2/carousel/generate"), std::move(body), std::move(cancel));
}

QCoro::Task<QList<YevoTrendTopic>> yevoV2Trends() {
    auto request = getAnswer(QStringLiteral("yevo/v2/trends?region=UAE"));
    const boost::json::object answer = co_await std::move(request);
    co_return listOf<YevoTrendTopic>(answer);
}

QCoro::Task<YevoConnectStartData> yevoV2ConnectStart(QString platform) {
    boost::json::object body;
    body["platform"] = yevoV2Text(platform);
    auto request = answerOf(QStringLiteral("yevo/v2/platforms/connect-start"), postOptions(std::move(body)));
    const boost::json::object answer = co_await std::move(request);
    const boost::json::value* data = answer.if_contains("data");
    const boost::json::value* message = answer.if_contains("message");
    const boost::json::value* status = answer.if_contains("status");
    co_return YevoConnectStartData::fromDynamic(
        data != nullptr ? *data : boost::json::value(nullptr),
        message != nullptr && !message->is_null() ? json_read::textForm(*message) : QString(),
        status != nullptr && status->is_bool() && status->get_bool(), platform);
}

QCoro::Task<YevoV2Post> yevoV2PublishPost(std::int64_t postId, QStringList targets) {
    boost::json::array keys;
    for (const QString& target : targets) {
        keys.emplace_back(yevoV2Text(target));
    }
    boost::json::object body;
    body["targets"] = std::move(keys);
    return postCall(QStringLiteral("yevo/v2/posts/%1/publish").arg(postId), std::move(body));
}

QCoro::Task<YevoV2Post> yevoV2RetrySlideImage(std::int64_t postId, std::int64_t slideId) {
    return postCall(QStringLiteral("yevo/v2/posts/%1/slides/%2/retry").arg(postId).arg(slideId), std::nullopt);
}

QCoro::Task<QList<YevoV2Post>> yevoV2Posts(QString format) {
    auto request = getAnswer(yevo_v2_api::postsEndpoint(format), rest_requests::kListPageMaxBytes);
    const boost::json::object answer = co_await std::move(request);
    co_return listOf<YevoV2Post>(answer);
}

}  // namespace rest_apis
