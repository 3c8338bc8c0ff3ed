// The opportunity feed client.
#include "services/zero/zero_repository.h"

#include "networks/network_utils.h"
#include "services/ai/zelto_ai_config.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <QCoreApplication>
#include <QUrl>

namespace zero_client {

// Turns feed operations into HTTP requests and their JSON answers into feed models. `discover`,
// `state` and `detail` build a path and body and hand them to `request`, which adds the token and
// query, sends through the configured sender and checks the answer. Failures travel as exceptions
// through the awaited tasks. All requests of one repository share a cancel handle, so closing or
// destroying it cancels them together.
const QString kBase = QStringLiteral("v1/zelto-zero");

// The request is taken by value so that it lives in the coroutine frame throughout the wait. The
// status is passed on unjudged; `request` decides what counts as failure.
QCoro::Task<std::pair<int, QByteArray>> sendThroughTransport(ZeroRepository::Request request) {
    RequestOptions options;
    options.header = request.headers;
    options.method = request.method;
    options.request = request.body;
    // A 401 here only revokes the feed; the session's own renewal stays elsewhere.
    options.recoverSessionOnUnauthorized = false;
    options.attemptBound = request.attemptBound;
    options.timeoutMessage = QStringLiteral("The opportunity feed timed out");
    options.cancel = request.cancel;
    const HttpResponse response = co_await network_utils::buildHttpResponse(request.path, options);
    co_return std::make_pair(response.statusCode, response.body);
}

std::optional<QString> applicationVersion() {
    const QString version = QCoreApplication::applicationVersion();
    // None rather than empty text, so that the query leaves out `app_version` altogether.
    if (version.isEmpty()) {
        return std::nullopt;
    }
    return version;
}

// Percent-encoded as a URI component: letters, digits and "-_.!~*'()" stay as they are.
QString segment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id, "!~*'()")); }

}  // namespace zero_client

// An empty function selects the default. The cancel handle is made once and never replaced, so
// requests made after `close` carry the cancelled one.
ZeroRepository::ZeroRepository(Send send, VersionReader version)
    : m_send(send ? std::move(send) : Send(&zero_client::sendThroughTransport)),
      m_readVersion(version ? std::move(version) : VersionReader(&zero_client::applicationVersion)),
      m_cancel(CancelHandle::create()) {}

ZeroRepository::~ZeroRepository() { m_cancel->cancel(); }

void ZeroRepository::close() { m_cancel->cancel(); }

QCoro::Task<boost::json::object> ZeroRepository::request(QString path, RequestMethod method,
                                                         std::optional<boost::json::object> body) {
    // Read for each request, so a token renewed in between is picked up. Without one, nothing is
    // sent.
    const QString token = ZeltoAiConfig::instance().bearerToken();
    if (token.isEmpty()) {
        throw ZeroFailure(401);
    }
    // The outer optional says whether the version was read, the inner one whether there is any. A
    // failed read stores an empty inner value, so the reader is not called again.
    if (!m_version) {
        try {
            m_version = m_readVersion();
        } catch (...) {
            m_version = std::optional<QString>();
        }
    }
    // Every value percent-encoded, "+" included, so that a form decoder reads it back unchanged.
    QString query = QStringLiteral("platform=windows");
    // Version "1.2+3" becomes "&app_version=1.2%2B3"; a bare "+" would be read back as a space.
    if (*m_version) {
        query += QStringLiteral("&app_version=") + QString::fromLatin1(QUrl::toPercentEncoding(**m_version));
    }
    Request request;
    // Discovery with version 1.2.0 gives
    // "v1/zelto-zero/discover?platform=windows&app_version=1.2.0".
    request.path = zero_client::kBase + path + u'?' + query;
    request.method = method;
    request.headers = {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token},
                       {QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    // A method other than GET always carries a JSON object, `{}` when the caller gave none.
    if (method != RequestMethod::Get) {
        request.body = network_utils::jsonBody(body ? std::move(*body) : boost::json::object{});
    }
    request.cancel = m_cancel;
    auto sending = m_send(std::move(request));
    const std::pair<int, QByteArray> reply = co_await std::move(sending);
    // The status is kept in the failure because the controller revokes the feed on 401 and 403 and
    // treats others as passing errors.
    if (reply.first < 200 || reply.first > 299) {
        throw ZeroFailure(reply.first);
    }
    const boost::json::value decoded = json_read::parse(reply.second);
    boost::json::object answer = zeroMap(decoded);
    const auto* ok = answer.if_contains("ok");
    // Only a JSON boolean true passes; the text "true" or the number 1 ends as 503 despite a 2xx
    // status.
    if (!ok || !ok->is_bool() || !ok->get_bool()) {
        throw ZeroFailure(503);
    }
    co_return answer;
}

QCoro::Task<ZeroFeed> ZeroRepository::discover(std::optional<QString> cursor, bool refresh) {
    boost::json::object body;
    // The key is left out for the first page instead of being sent as null.
    if (cursor) {
        body["cursor"] = cursor->toStdString();
    }
    body["refresh"] = refresh;
    auto loading = request(QStringLiteral("/discover"), RequestMethod::Post, std::move(body));
    const boost::json::object answer = co_await std::move(loading);
    co_return ZeroFeed::read(answer);
}

QCoro::Task<ZeroOpportunity> ZeroRepository::state(QString id, QString state) {
    boost::json::object body;
    body["state"] = state.toStdString();
    // Encoding keeps the id within one path segment: "a/b" is sent as "/a%2Fb/state".
    auto sending = request(u'/' + zero_client::segment(id) + QStringLiteral("/state"), RequestMethod::Put,
                           std::move(body));
    const boost::json::object answer = co_await std::move(sending);
    const auto* item = answer.if_contains("item");
    co_return ZeroOpportunity(item ? zeroMap(*item) : boost::json::object{});
}

QCoro::Task<ZeroOpportunity> ZeroRepository::detail(QString id, bool analyze) {
    // With `analyze` this is a POST to "/<id>/analysis" with an empty object, otherwise a plain
    // GET of "/<id>".
    const QString path = u'/' + zero_client::segment(id) + (analyze ? QStringLiteral("/analysis") : QString());
    auto loading = analyze ? request(path, RequestMethod::Post, boost::json::object{})
                           : request(path, RequestMethod::Get);
    const boost::json::object answer = co_await std::move(loading);
    const auto* item = answer.if_contains("item");
    co_return ZeroOpportunity(item ? zeroMap(*item) : boost::json::object{});
}
