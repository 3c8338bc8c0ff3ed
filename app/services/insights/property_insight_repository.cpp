// The property insight client.
#include "services/insights/property_insight_repository.h"

#include "networks/network_utils.h"
#include "services/ai/zelto_ai_config.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <QUrl>

#include <stdexcept>

namespace property_insight_client {

// Turns four operations into HTTP exchanges and their JSON answers into models. Each public method
// picks a suffix, a method and a body and hands them to request(), which adds the token, sends
// through m_send and checks the answer before the method decodes it. All requests share one cancel
// handle, which close() triggers for good.
const QString kBase = QStringLiteral("v1/property-insights");

// Takes the request by value, so the coroutine owns its path, body and handle while it is
// suspended.
QCoro::Task<std::pair<int, QByteArray>> sendThroughTransport(PropertyInsightRepository::Request request) {
    RequestOptions options;
    options.header = request.headers;
    options.method = request.method;
    options.request = request.body;
    // A 401 here ends nothing: the caller drops its feed and the session's own renewal stays elsewhere.
    options.recoverSessionOnUnauthorized = false;
    options.attemptBound = request.attemptBound;
    options.timeoutMessage = QStringLiteral("Property insights timed out");
    options.cancel = request.cancel;
    const HttpResponse response = co_await network_utils::buildHttpResponse(request.path, options);
    co_return std::make_pair(response.statusCode, response.body);
}

}  // namespace property_insight_client

using property_insight_client::kBase;

// An empty `send` tests false and selects the transport above. The cancel handle is made once and
// never replaced, so a closed repository cannot be opened again.
PropertyInsightRepository::PropertyInsightRepository(Send send)
    : m_send(send ? std::move(send) : Send(&property_insight_client::sendThroughTransport)), m_cancel(CancelHandle::create()) {}

PropertyInsightRepository::~PropertyInsightRepository() = default;

void PropertyInsightRepository::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_cancel->cancel();
}

QCoro::Task<boost::json::object> PropertyInsightRepository::request(QString suffix, RequestMethod method,
                                                                    JsonBody body) {
    // This is a plain runtime_error, so PropertyInsightController records a failure without a
    // status and keeps its feed, unless it was sending preferences.
    if (m_closed) {
        throw std::runtime_error("property insight client closed");
    }
    // Read for each request, so a token renewed in between is used by the next one.
    const QString token = ZeltoAiConfig::instance().bearerToken();
    if (token.isEmpty()) {
        // Nothing is sent. The caller sees the same status as for a refusal by the server, and
        // PropertyInsightController drops its feed for either.
        throw PropertyInsightFailure(401);
    }
    Request request;
    request.path = kBase + suffix;
    request.method = method;
    request.headers = {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token},
                       {QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    // A body given with a GET is ignored. Other methods send at least an empty JSON object, which
    // is what refresh() relies on when it passes none.
    if (method != RequestMethod::Get) {
        request.body = body ? std::move(body) : network_utils::jsonBody(boost::json::object{});
    }
    // Only the POST of refresh() gets the long bound; the PUT of preferences() has the same 20 s
    // as a GET.
    request.attemptBound = method == RequestMethod::Post ? kPostTimeout : kTimeout;
    request.cancel = m_cancel;
    auto sending = m_send(std::move(request));
    const std::pair<int, QByteArray> reply = co_await std::move(sending);
    // Checked before parsing, so an error page that is not JSON still reports its own status, such
    // as 502, instead of a decoder error.
    if (reply.first < 200 || reply.first > 299) {
        throw PropertyInsightFailure(reply.first);
    }
    const boost::json::value decoded = json_read::parse(reply.second);
    const boost::json::object answer = property_insight_models::insightMap(decoded);
    const auto* ok = answer.if_contains("ok");
    // is_bool() must come before get_bool(), which requires a boolean. A 200 answer with "ok":
    // "true" as a string therefore ends as 503.
    if (!ok || !ok->is_bool() || !ok->get_bool()) {
        throw PropertyInsightFailure(503);
    }
    co_return answer;
}

QCoro::Task<PropertyInsightFeed> PropertyInsightRepository::feed() {
    auto loading = request(QString(), RequestMethod::Get, {});
    const boost::json::object answer = co_await std::move(loading);
    co_return PropertyInsightFeed::read(answer);
}

QCoro::Task<PropertyInsightFeed> PropertyInsightRepository::refresh() {
    auto loading = request(QStringLiteral("/refresh"), RequestMethod::Post, {});
    const boost::json::object answer = co_await std::move(loading);
    co_return PropertyInsightFeed::read(answer);
}

QCoro::Task<PropertyInsightFeed> PropertyInsightRepository::preferences(boost::json::object body) {
    auto loading = request(QStringLiteral("/preferences"), RequestMethod::Put, network_utils::jsonBody(std::move(body)));
    const boost::json::object answer = co_await std::move(loading);
    co_return PropertyInsightFeed::read(answer);
}

QCoro::Task<PropertyInsight> PropertyInsightRepository::detail(QString id) {
    // Keeps the id within one path segment: "a/b" becomes "a%2Fb".
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(id));
    auto loading = request(QStringLiteral("/") + segment, RequestMethod::Get, {});
    const boost::json::object answer = co_await std::move(loading);
    const auto* insight = answer.if_contains("insight");
    // An answer without "insight" gives an insight built from an empty object, not an exception.
    co_return PropertyInsight(insight ? property_insight_models::insightMap(*insight) : boost::json::object{});
}
