// The RFP service's client and the secure store it shares with the controller.
#include "networks/rfp/rfp_api.h"

#include "networks/bounded_reply.h"
#include "networks/routing/routing_urls.h"
#include "networks/transport_wire.h"
#include "platform/platform_services.h"
#include "platform/secure_store.h"
#include "utils/clock.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <stdexcept>

// ---- Secure store ------------------------------------------------------------------------------------

RfpSecureStore::RfpSecureStore(platform::SecureStore* store) : m_store(store) {}

// The store given to the constructor wins; otherwise the registered platform service is looked up
// on each call, so one registered later is still found. With neither, this throws, so callers
// never hold a null store.
platform::SecureStore& RfpSecureStore::store() const {
    platform::SecureStore* store = m_store != nullptr ? m_store : platform_services::get<platform::SecureStore>();
    if (store == nullptr) {
        throw std::runtime_error("No secure store");
    }
    return *store;
}

// store() is called inside the coroutine, so a missing store also fails through the returned task,
// when it is awaited.
QCoro::Task<std::optional<QString>> RfpSecureStore::read(QString key) {
    auto reading = store().read(std::move(key));
    std::optional<QString> value = co_await std::move(reading);
    co_return value;
}

// The platform store reports a refusal as false. Turning it into an exception keeps verify() from
// going on to a session that was never stored.
QCoro::Task<void> RfpSecureStore::write(QString key, QString value) {
    auto writing = store().write(std::move(key), std::move(value));
    const bool written = co_await std::move(writing);
    if (!written) {
        throw std::runtime_error("The secure store refused the value");
    }
}

QCoro::Task<void> RfpSecureStore::remove(QString key) {
    auto removing = store().remove(std::move(key));
    const bool removed = co_await std::move(removing);
    if (!removed) {
        throw std::runtime_error("The secure store refused the removal");
    }
}

// ---- Settings ----------------------------------------------------------------------------------------

namespace rfp_config {

QString baseUrl() {
    QString base = appEnv().valueOr(QString::fromLatin1(kBaseUrlKey), QString()).trimmed();
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base;
}

// An address that carries a user name or password is refused. Plain http passes the scheme test
// but must still satisfy isSecureDestination.
bool usable(const QString& base) {
    const QUrl url(base);
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           zelto_routing_service::isSecureDestination(url);
}

}  // namespace rfp_config

// ---- Client ------------------------------------------------------------------------------------------

namespace {

QString encoded(const QString& id) {
    // Slashes and question marks are encoded too, so an id stays one path segment: "a/b" becomes
    // "a%2Fb". The result is pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace

// An empty base is allowed: send() then reads the configured address anew for each request.
ZeltoRfpApi::ZeltoRfpApi(QString account, std::function<QString()> currentAccount, std::shared_ptr<RfpPrivateStore> store,
                         QString base)
    : m_account(std::move(account)),
      m_currentAccount(std::move(currentAccount)),
      m_store(std::move(store)),
      m_base(std::move(base)),
      m_http(std::make_unique<QNetworkAccessManager>()) {
    while (m_base.endsWith(u'/')) {
        m_base.chop(1);
    }
}

ZeltoRfpApi::~ZeltoRfpApi() = default;

// Ties this client to the account it was made for. Callers repeat it after a wait, because the
// current account may change or close() may run while a coroutine is suspended. A missing callback
// or an empty account counts as a mismatch.
void ZeltoRfpApi::checkAccount() const {
    if (m_closed || m_account.isEmpty() || !m_currentAccount || m_currentAccount() != m_account) {
        throw RfpFailure(QStringLiteral("account"));
    }
}

QString ZeltoRfpApi::codeOf(int status) {
    switch (status) {
    case 401:
        return QStringLiteral("auth");
    case 400:
    case 422:
        return QStringLiteral("validation");
    case 404:
        return QStringLiteral("missing");
    case 409:
        return QStringLiteral("conflict");
    case 429:
        return QStringLiteral("limited");
    // Every other refusal lands here, such as 403 or 500, and also a redirect like 302, since
    // send() does not follow redirects.
    default:
        return QStringLiteral("connection");
    }
}

boost::json::object ZeltoRfpApi::readBody(const QByteArray& body) {
    if (body.size() > kMaxBodyBytes) {
        throw RfpFailure(QStringLiteral("response"));
    }
    // The decoded text is thrown away; this pass only proves that the bytes are valid UTF-8 before
    // the parser gets them. Stateless makes a sequence cut off at the end an error instead of
    // keeping it for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(body);
    if (utf8.hasError()) {
        throw RfpFailure(QStringLiteral("response"));
    }
    try {
        boost::json::value parsed = json_read::parse(body);
        // Valid JSON of another kind, such as an array, fails with the same "response" code as a
        // parse error.
        if (!parsed.is_object()) {
            throw RfpFailure(QStringLiteral("response"));
        }
        return std::move(parsed.get_object());
    } catch (const RfpFailure&) {
        throw;
    } catch (const std::exception&) {
        throw RfpFailure(QStringLiteral("response"));
    }
}

QCoro::Task<boost::json::object> ZeltoRfpApi::request(QByteArray method, QString path, std::optional<boost::json::object> body,
                                                      bool authenticated) {
    checkAccount();
    // A session that expires exactly now already counts as expired. The failure carries 401 like a
    // refusal by the server, but nothing is sent.
    if (authenticated && (!m_session || !(m_session->expiresAt > appClock().now().toUTC()))) {
        throw RfpFailure(QStringLiteral("auth"), 401);
    }
    try {
        auto sending = send(std::move(method), std::move(path), std::move(body), authenticated);
        boost::json::object answer = co_await std::move(sending);
        co_return answer;
    } catch (const RfpFailure&) {
        throw;
    } catch (const std::exception&) {
        throw RfpFailure(QStringLiteral("connection"));
    }
}

QCoro::Task<boost::json::object> ZeltoRfpApi::send(QByteArray method, QString path, std::optional<boost::json::object> body,
                                                   bool authenticated) {
    const QString base = m_base.isEmpty() ? rfp_config::baseUrl() : m_base;
    if (!rfp_config::usable(base) || !m_http) {
        throw RfpFailure(QStringLiteral("connection"));
    }
    // The path is already percent-encoded, so it is taken as encoded and "%2F" is not encoded
    // again. Strict mode makes malformed input an invalid URL instead of repairing it.
    const QUrl url = QUrl::fromEncoded((base + QStringLiteral("/api/rfp") + path).toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) {
        throw RfpFailure(QStringLiteral("connection"));
    }
    QNetworkRequest wire(url);
    wire.setRawHeader("Accept", "application/json");
    wire.setRawHeader("Content-Type", body ? "application/json; charset=utf-8" : "application/json");
    if (authenticated) {
        // request() has checked that m_session is set, and nothing suspends between that check and
        // this line.
        wire.setRawHeader("Authorization", "Bearer " + m_session->token.toUtf8());
    }
    // Redirects are not followed, so neither the bearer token nor the body goes on to an address
    // named by the answer.
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* raw = nullptr;
    if (body) {
        const QByteArray bytes = json_write::toBytes(*body);
        // With upload buffering off, Qt does not read the body ahead to learn its size, so the
        // length is set here.
        wire.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
        wire.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto device = std::make_unique<transport_wire::OneShotBody>(bytes);
        raw = m_http->sendCustomRequest(wire, method, device.get());
        // The reply reads from the device while sending, so the device must live as long as the
        // reply. Until the reply exists, the unique_ptr owns it.
        device.release()->setParent(raw);
    } else {
        raw = m_http->sendCustomRequest(wire, method);
    }
    const transport_wire::ReplyRelease release(raw);
    bounded_reply::Bounds bounds;
    // The same limit that readBody() checks, so a body that is too long fails with "response" at
    // either place.
    bounds.maxBytes = kMaxBodyBytes;
    bounds.headTimeout = kHeadersTimeout;
    bounds.timeout = kBodyTimeout;
    bounds.start = body ? transport_wire::BodyStart::fromEventLoop : transport_wire::BodyStart::atOnce;
    auto finishing = bounded_reply::finish(raw, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    // Comes before the answer is looked at, so a late answer can neither reach a changed account
    // nor clear a session after close().
    checkAccount();
    using Kind = bounded_reply::Ending::Kind;
    // Only a successful answer's body is read: an oversized refusal still fails by its status.
    const bool refusal = ending.status != 0 && (ending.status < 200 || ending.status > 299);
    // An oversized 200 fails with "response", while an oversized 404 passes this test and ends as
    // "missing" through codeOf().
    if (ending.kind == Kind::tooLarge && !refusal) {
        throw RfpFailure(QStringLiteral("response"));
    }
    // A time-out wins over a status already received: a 401 that timed out gives "connection" and
    // leaves the session in place.
    if (ending.kind == Kind::timedOut || ending.kind == Kind::gone || ending.status == 0) {
        throw RfpFailure(QStringLiteral("connection"));
    }
    const int status = ending.status;
    if (status >= 200 && status <= 299 && ending.kind == Kind::failed) {
        // The body broke off.
        throw RfpFailure(QStringLiteral("connection"));
    }
    const QByteArray& bytes = ending.body;
    // The server no longer accepts this token, so it is dropped from memory first and then from
    // the store, where restore() would find it again. A 401 without authentication, for instance
    // from "/auth/verify", leaves the session alone. Both end in the "auth" failure below unless
    // the account changed or the removal failed.
    if (status == 401 && authenticated) {
        m_session.reset();
        auto removing = m_store->remove(sessionKey());
        co_await std::move(removing);
        checkAccount();
    }
    if (status >= 200 && status <= 299) {
        // Callers that ignore the answer, such as status() and extend(), still fail with
        // "response" when a successful body is not a JSON object.
        co_return readBody(bytes);
    }
    throw RfpFailure(codeOf(status), status);
}

QCoro::Task<QString> ZeltoRfpApi::requestCode(QString email) {
    boost::json::object body;
    body["email"] = email.trimmed().toStdString();
    auto asking = request(QByteArrayLiteral("POST"), QStringLiteral("/auth/request"), std::move(body), false);
    const boost::json::object answer = co_await std::move(asking);
    const boost::json::value* challenge = answer.if_contains("challenge");
    const QString text = rfp_values::text(challenge);
    // The challenge is checked here because the caller hands it back to verify() later.
    if (challenge == nullptr || !challenge->is_string() || !rfp_values::isHex64(text)) {
        throw RfpFailure(QStringLiteral("response"));
    }
    co_return text;
}

QCoro::Task<void> ZeltoRfpApi::verify(QString challenge, QString code) {
    boost::json::object body;
    body["challenge"] = challenge.toStdString();
    body["code"] = code.trimmed().toStdString();
    auto asking = request(QByteArrayLiteral("POST"), QStringLiteral("/auth/verify"), std::move(body), false);
    const boost::json::object answer = co_await std::move(asking);
    const qint64 lifetime = rfp_values::integer(answer.if_contains("expiresInSeconds"));
    const QDateTime now = appClock().now().toUTC();
    boost::json::object candidate;
    if (const auto* email = answer.if_contains("email")) {
        candidate["email"] = *email;
    }
    if (const auto* token = answer.if_contains("accessToken")) {
        candidate["token"] = *token;
    }
    // The expiry is counted on this device's clock, the one request() compares with: 3600 seconds
    // received at 10:00 give 11:00.
    candidate["expiresAt"] = now.addSecs(lifetime).toString(Qt::ISODateWithMs).toStdString();
    // The new session goes through the same decoding as a stored one, so both meet the same rules.
    // A lifetime of zero or less is refused without decoding.
    const std::optional<RfpSession> session =
        lifetime > 0 ? RfpSession::decode(QString::fromStdString(json_write::serialize(candidate)), now) : std::nullopt;
    if (!session) {
        throw RfpFailure(QStringLiteral("response"));
    }
    // The account is checked before the token is stored and again after the wait. m_session is set
    // last, so a refused write leaves it as it was.
    checkAccount();
    auto writing = m_store->write(sessionKey(), session->encode());
    co_await std::move(writing);
    checkAccount();
    m_session = session;
}

QCoro::Task<std::optional<RfpSession>> ZeltoRfpApi::restore() {
    checkAccount();
    auto reading = m_store->read(sessionKey());
    const std::optional<QString> stored = co_await std::move(reading);
    checkAccount();
    // Replaces whatever session was in memory, even with none when nothing is stored or the value
    // no longer decodes.
    m_session = RfpSession::decode(stored, appClock().now());
    // An unusable stored value is removed so that the next restore does not meet it again.
    if (stored && !m_session) {
        auto removing = m_store->remove(sessionKey());
        co_await std::move(removing);
    }
    // A copy: the task's promise moves from what it is given.
    std::optional<RfpSession> restored = m_session;
    co_return restored;
}

// Signs out locally even when the server cannot be told. With no session the server is not asked;
// with an expired one request() fails before sending, and the local removal still follows.
QCoro::Task<void> ZeltoRfpApi::logout() {
    std::exception_ptr failure;
    if (m_session) {
        try {
            auto sending = request(QByteArrayLiteral("POST"), QStringLiteral("/auth/logout"), boost::json::object());
            co_await std::move(sending);
        } catch (...) {
            // The failure is kept for later because a coroutine cannot co_await inside a catch
            // handler, and the removal below has to be awaited.
            failure = std::current_exception();
        }
    }
    m_session.reset();
    auto removing = m_store->remove(sessionKey());
    co_await std::move(removing);
    // Reached only when the removal succeeded; if that throws, its exception replaces this one.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<std::vector<RfpBrief>> ZeltoRfpApi::list() {
    auto asking = request(QByteArrayLiteral("GET"), QStringLiteral("/me"));
    const boost::json::object answer = co_await std::move(asking);
    const boost::json::value* briefs = answer.if_contains("briefs");
    // An empty array is a valid, empty list; only a missing or wrongly typed "briefs" is an error.
    // It is thrown outside request(), so it arrives as RfpFormatError and is not turned into
    // "connection".
    if (briefs == nullptr || !briefs->is_array()) {
        throw RfpFormatError("Invalid RFP response");
    }
    std::vector<RfpBrief> read;
    read.reserve(briefs->get_array().size());
    for (const boost::json::value& brief : briefs->get_array()) {
        // No entry is skipped: an exception from one brief fails the whole list.
        read.emplace_back(rfp_values::object(brief));
    }
    co_return read;
}

QCoro::Task<RfpDetail> ZeltoRfpApi::detail(QString briefId) {
    auto asking = request(QByteArrayLiteral("GET"), u'/' + encoded(briefId));
    const boost::json::object answer = co_await std::move(asking);
    co_return RfpDetail::fromJson(answer);
}

QCoro::Task<RfpBrief> ZeltoRfpApi::publish(boost::json::object payload) {
    // The empty path posts to "/api/rfp" itself.
    auto asking = request(QByteArrayLiteral("POST"), QString(), std::move(payload));
    const boost::json::object answer = co_await std::move(asking);
    const boost::json::value* brief = answer.if_contains("brief");
    // A missing "brief" is passed on as JSON null, so it goes through the same check as a value of
    // the wrong type.
    co_return RfpBrief(rfp_values::object(brief != nullptr ? *brief : boost::json::value()));
}

QCoro::Task<void> ZeltoRfpApi::status(QString briefId, QString status) {
    boost::json::object body;
    body["status"] = status.toStdString();
    auto sending = request(QByteArrayLiteral("PATCH"), u'/' + encoded(briefId), std::move(body));
    co_await std::move(sending);
}

QCoro::Task<void> ZeltoRfpApi::extend(QString briefId) {
    // The empty object still counts as a body, so "{}" is sent with its length and not a bare
    // POST.
    auto sending = request(QByteArrayLiteral("POST"), u'/' + encoded(briefId) + QStringLiteral("/extend"), boost::json::object());
    co_await std::move(sending);
}

QCoro::Task<void> ZeltoRfpApi::shortlist(QString briefId, QString replyId, bool shortlisted, bool callNotice) {
    boost::json::object body;
    body["shortlisted"] = shortlisted;
    // The notice goes out only when shortlisting; taking a reply off the list sends just
    // "shortlisted": false, whatever callNotice says.
    if (shortlisted && callNotice) {
        body["callNotice"] = true;
    }
    auto sending = request(QByteArrayLiteral("PATCH"), u'/' + encoded(briefId) + QStringLiteral("/replies/") + encoded(replyId),
                           std::move(body));
    co_await std::move(sending);
}

QCoro::Task<void> ZeltoRfpApi::rate(QString briefId, QString replyId, std::optional<QString> rating) {
    boost::json::object body;
    if (rating) {
        body["fitRating"] = rating->toStdString();
    } else {
        // No rating is sent as an explicit null, so the key is present either way.
        body["fitRating"] = nullptr;
    }
    auto sending = request(QByteArrayLiteral("PUT"),
                           u'/' + encoded(briefId) + QStringLiteral("/replies/") + encoded(replyId) + QStringLiteral("/rating"),
                           std::move(body));
    co_await std::move(sending);
}

// Once m_closed is set, a coroutine that resumes later fails with "account" at its next
// checkAccount(). The stored session is left alone, so a new client can restore it.
void ZeltoRfpApi::close() {
    m_closed = true;
    m_session.reset();
    m_http.reset();
}
