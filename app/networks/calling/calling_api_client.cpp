// The calling service's HTTP client and its two endpoint families.
#include "networks/calling/calling_api_client.h"

#include "networks/bounded_reply.h"
#include "networks/calling/call_config.h"
#include "networks/failure_text.h"
#include "networks/transport_wire.h"
#include "utils/json_read.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <boost/json/serialize.hpp>

namespace {

// An answer larger than this is not the calling service's: the request fails as a network error.
constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// The same one-entry object serves two uses: get() turns it into the query "?callId=c1", and
// post() sends it as the JSON body {"callId":"c1"}. Callers that need more fields add them to the
// returned object before posting.
boost::json::object withCallId(const QString& callId) {
    boost::json::object body;
    body["callId"] = callId.toStdString();
    return body;
}

}  // namespace

// This provider reads the settings at each call and finishes without suspending. Another provider
// may suspend here, which is why send() checks its state again once it has the token.
QCoro::Task<QString> EnvCallAuthProvider::bearerToken() {
    co_return ZeltoCallConfig::rawToken();
}

// send() dereferences m_auth without a null check, so a caller passing its own provider must pass
// a non-null one.
CallingApiClient::CallingApiClient(std::unique_ptr<CallAuthProvider> auth)
    : m_auth(std::move(auth)), m_http(std::make_unique<QNetworkAccessManager>()) {}

// Defaulted here rather than in the header, where QNetworkAccessManager is only forward-declared:
// the unique_ptr needs the complete type to delete it.
CallingApiClient::~CallingApiClient() = default;

// Deleting the manager also deletes the replies it still owns, which ends the waits inside send().
// The null m_http then marks the client as disposed, so a later send() fails before it builds a
// request. A second call changes nothing.
void CallingApiClient::dispose() {
    m_http.reset();
}

// With the path "api/x" and the query {"callId":"c1","page":null} the result is the base followed
// by "/api/x?callId=c1". Parameters have to come through `query`, since setQuery below replaces
// any query written into the path itself.
QUrl CallingApiClient::uri(const QString& path, const boost::json::object& query) {
    const QString fullPath = path.startsWith(u'/') ? path : u'/' + path;
    QUrl url(ZeltoCallConfig::baseUrl() + fullPath);
    QUrlQuery items;
    for (const auto& entry : query) {
        if (!entry.value().is_null()) {
            // The key is a view with a length and no promised terminator, so its size is passed
            // along.
            items.addQueryItem(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())),
                               json_read::textForm(entry.value()));
        }
    }
    // An empty QUrlQuery clears the query part, so an address without parameters carries no
    // trailing "?".
    url.setQuery(items.isEmpty() ? QUrlQuery() : items);
    return url;
}

QString CallingApiClient::statusMessage(int status) {
    switch (status) {
    case 401:
        return QStringLiteral("You are not authorized to use calling.");
    case 403:
        return QStringLiteral("Calling is not available for your account.");
    case 404:
        return QStringLiteral("Not found.");
    case 409:
        return QStringLiteral("A conflict occurred with the current call.");
    case 503:
        return QStringLiteral("No agent is available right now.");
    default:
        return QStringLiteral("Request failed (%1).").arg(status);
    }
}

// The order of the checks decides the outcome: the "error" object first, then the status range,
// then a plain "message". A 502 with an HTML page becomes an empty object, passes the first check,
// fails the second and ends as "Request failed (502).".
boost::json::object CallingApiClient::readAnswer(int status, const QByteArray& body) {
    boost::json::object json;
    if (!body.isEmpty()) {
        try {
            boost::json::value decoded = json_read::parse(body);
            if (decoded.is_object()) {
                json = std::move(decoded.get_object());
            }
        } catch (const std::exception&) {
            // Not JSON: read as an empty object.
        }
    }
    // Tested before the status, so a 200 can still fail:
    // {"error":{"message":"Busy","code":"BUSY","status":409}} throws "Busy" with code BUSY and
    // status 409. An "error" that is not an object, such as a text, does not count here and leaves
    // the decision to the HTTP status.
    if (const boost::json::value* error = json.if_contains("error"); error != nullptr && error->is_object()) {
        const boost::json::object& details = error->get_object();
        const boost::json::value* message = call_values::pick(details, {"message"});
        const boost::json::value* code = call_values::pick(details, {"code"});
        const boost::json::value* named = details.if_contains("status");
        // The HTTP status stands unless the error object names an integer of its own; a null or a
        // text such as "409" leaves it unchanged.
        std::optional<int> errorStatus = status;
        if (named != nullptr && named->is_int64()) {
            errorStatus = static_cast<int>(named->get_int64());
        } else if (named != nullptr && named->is_uint64()) {
            errorStatus = static_cast<int>(named->get_uint64());
        }
        throw CallApiException(message != nullptr ? json_read::textForm(*message) : QStringLiteral("Request failed"),
                               call_values::asOptionalString(code), errorStatus);
    }
    if (status >= 200 && status <= 299) {
        return json;
    }
    // The service's own top-level message wins over the fixed text: a 503 with {"message":"Try
    // later"} shows "Try later", and one without a message shows statusMessage(503). No code is
    // passed on in this branch.
    const boost::json::value* message = call_values::pick(json, {"message"});
    throw CallApiException(message != nullptr ? json_read::textForm(*message) : statusMessage(status), std::nullopt,
                           status);
}

// QCoro tasks start when called, so the request is already under way when the task is awaited. The
// arguments are taken by value so that they live in the coroutine for as long as it runs.
QCoro::Task<boost::json::object> CallingApiClient::get(QString path, boost::json::object query) {
    auto sending = send(QByteArrayLiteral("GET"), uri(path, query), std::nullopt);
    co_return co_await std::move(sending);
}

QCoro::Task<boost::json::object> CallingApiClient::post(QString path, boost::json::object body) {
    const std::string encoded = boost::json::serialize(body);
    // The QByteArray constructor copies the bytes, so the body handed to send() does not depend on
    // `encoded`.
    auto sending = send(QByteArrayLiteral("POST"), uri(path),
                        QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
    co_return co_await std::move(sending);
}

// Every request passes through here: settings check, token, second check, request, bounded wait,
// then readAnswer(). The presence of a body selects POST, its absence GET. After the final wait no
// member is touched, because the client may be gone by then.
QCoro::Task<boost::json::object> CallingApiClient::send(QByteArray method, QUrl url, std::optional<QByteArray> body) {
    // Checked before the provider is asked, so an unconfigured service costs neither a token nor a
    // connection. needsHttps() chooses which of the two messages the user gets.
    if (!ZeltoCallConfig::isConfigured()) {
        throw CallApiException(ZeltoCallConfig::needsHttps() ? network_failure::httpsRequired()
                                                             : q(kNotConfiguredMessage));
    }
    auto asking = m_auth->bearerToken();
    const QString token = co_await std::move(asking);
    // dispose() can run while the token is awaited and leaves m_http null; using it below without
    // this check would dereference a null pointer.
    if (!m_http) {
        throw CallApiException(q(kNetworkMessage));
    }
    // The settings may have changed while the token was read: the token goes only where they allow.
    if (!url.isValid() || !ZeltoCallConfig::isConfigured()) {
        throw CallApiException(ZeltoCallConfig::needsHttps() ? network_failure::httpsRequired()
                                                             : q(kNotConfiguredMessage));
    }
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("Accept", "application/json");
    // The request carries the bearer token, so redirects are followed just within the same scheme,
    // host and port; one leading elsewhere ends in an error instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* raw = nullptr;
    if (body) {
        // With upload buffering turned off on the next line, Qt requires the content length to be
        // set beforehand for a sequential device.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto device = std::make_unique<transport_wire::OneShotBody>(*body);
        raw = m_http->post(request, device.get());
        // Qt reads the device while the request runs, so it has to outlive this block. The
        // unique_ptr covers it until post() returns; from then on the reply is its parent and
        // deletes it.
        device.release()->setParent(raw);
    } else {
        raw = m_http->get(request);
    }
    const transport_wire::ReplyRelease release(raw);
    bounded_reply::Bounds bounds;
    bounds.maxBytes = kMaxAnswerBytes;
    bounds.timeout = kTimeout;
    bounds.start = body ? transport_wire::BodyStart::fromEventLoop : transport_wire::BodyStart::atOnce;
    auto finishing = bounded_reply::finish(raw, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    // A timeout is told apart first because it has a message of its own; the remaining unanswered
    // endings share the network message below.
    if (ending.kind == bounded_reply::Ending::Kind::timedOut) {
        throw CallApiException(q(kTimeoutMessage));
    }
    // Cut off at the cap, broken off, or the client was disposed or destroyed while waiting (the reply
    // went with it): touch nothing of it.
    if (ending.kind != bounded_reply::Ending::Kind::answered) {
        throw CallApiException(q(kNetworkMessage));
    }
    co_return readAnswer(ending.status, ending.body);
}

// ---- Customer-experience calls -------------------------------------------------------------------

QCoro::Task<CallEligibility> CxCallApi::eligibility() {
    auto asking = m_client.get(QStringLiteral("/api/cx-call/eligibility"));
    const boost::json::object json = co_await std::move(asking);
    co_return CallEligibility::fromJson(json);
}

QCoro::Task<CallSession> CxCallApi::initiate() {
    boost::json::object body;
    body["preferredLanguage"] = "english";
    auto asking = m_client.post(QStringLiteral("/api/cx-call/initiate"), std::move(body));
    const boost::json::object json = co_await std::move(asking);
    co_return CallSession::fromJson(json);
}

QCoro::Task<CallStatusResult> CxCallApi::status(QString callId) {
    auto asking = m_client.get(QStringLiteral("/api/cx-call/status"), withCallId(callId));
    const boost::json::object json = co_await std::move(asking);
    co_return CallStatusResult::fromJson(json);
}

// The answer's content is dropped: completing means a 2xx without an "error" object, and a refusal
// reaches the caller as a CallApiException.
QCoro::Task<void> CxCallApi::end(QString callId) {
    auto asking = m_client.post(QStringLiteral("/api/cx-call/end"), withCallId(callId));
    co_await std::move(asking);
}

QCoro::Task<void> CxCallApi::postOffer(QString callId, boost::json::object offer) {
    boost::json::object body = withCallId(callId);
    body["offer"] = std::move(offer);
    auto asking = m_client.post(QStringLiteral("/api/cx-call/signaling/offer"), std::move(body));
    co_await std::move(asking);
}

// pick() settles on the first non-null key and does not go back to later ones.
// {"answer":null,"sdp":{...}} yields the "sdp" object, whereas {"answer":"x","data":{...}} yields
// nullopt because the chosen value is a text.
std::optional<boost::json::object> CxCallApi::answerOf(const boost::json::object& json) {
    const boost::json::value* answer = call_values::pick(json, {"answer", "sdp", "data"});
    if (answer == nullptr || !answer->is_object()) {
        return std::nullopt;
    }
    return answer->get_object();
}

QCoro::Task<std::optional<boost::json::object>> CxCallApi::getAnswer(QString callId) {
    auto asking = m_client.get(QStringLiteral("/api/cx-call/signaling/answer"), withCallId(callId));
    const boost::json::object json = co_await std::move(asking);
    co_return answerOf(json);
}

QCoro::Task<void> CxCallApi::postCandidate(QString callId, boost::json::object candidate) {
    boost::json::object body = withCallId(callId);
    // The candidate travels as a text inside the JSON body,
    // {"callId":"c1","candidate":"{\"sdpMid\":\"0\"}"}, unlike the offer above, which is nested as
    // an object. Assigning the object directly would change the format on the wire.
    body["candidate"] = boost::json::serialize(candidate);
    auto asking = m_client.post(QStringLiteral("/api/cx-call/signaling/candidate"), std::move(body));
    co_await std::move(asking);
}

QCoro::Task<CallbackStatus> CxCallApi::callbackStatus() {
    auto asking = m_client.get(QStringLiteral("/api/cx-call/callback/status"));
    const boost::json::object json = co_await std::move(asking);
    co_return CallbackStatus::fromJson(json);
}

// ---- Calls by call code --------------------------------------------------------------------------

QCoro::Task<CallEligibility> QovaCallApi::eligibility(QString code) {
    boost::json::object query;
    query["qovaCallCode"] = code.toStdString();
    auto asking = m_client.get(QStringLiteral("/api/qova-call/eligibility"), std::move(query));
    const boost::json::object json = co_await std::move(asking);
    co_return CallEligibility::fromJson(json);
}

// The call code identifies the callee just for eligibility and this request; the status, end and
// add-agent requests take a call id, which the returned CallSession carries.
QCoro::Task<CallSession> QovaCallApi::initiate(QString code) {
    boost::json::object body;
    body["qovaCallCode"] = code.toStdString();
    auto asking = m_client.post(QStringLiteral("/api/qova-call/initiate"), std::move(body));
    const boost::json::object json = co_await std::move(asking);
    co_return CallSession::fromJson(json);
}

QCoro::Task<CallStatusResult> QovaCallApi::status(QString callId) {
    auto asking = m_client.get(QStringLiteral("/api/qova-call/status"), withCallId(callId));
    const boost::json::object json = co_await std::move(asking);
    co_return CallStatusResult::fromJson(json);
}

QCoro::Task<void> QovaCallApi::end(QString callId) {
    auto asking = m_client.post(QStringLiteral("/api/qova-call/end"), withCallId(callId));
    co_await std::move(asking);
}

// Completion tells that the request was accepted, not that an agent has joined; CallStatusResult
// has the separate cxAgentJoined flag for that.
QCoro::Task<void> QovaCallApi::addCxAgent(QString callId) {
    auto asking = m_client.post(QStringLiteral("/api/qova-call/add-cx-agent"), withCallId(callId));
    co_await std::move(asking);
}

QCoro::Task<MyCode> QovaCallApi::myCode() {
    auto asking = m_client.get(QStringLiteral("/api/qova-call/my-code"));
    const boost::json::object json = co_await std::move(asking);
    co_return MyCode::fromJson(json);
}
