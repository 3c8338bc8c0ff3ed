// The resource-API HTTP client, its error mapping, the answer parser and the repository.
#include "networks/resource_api/api_client.h"

#include "networks/bounded_reply.h"
#include "networks/failure_text.h"
#include "networks/resource_api/resource_registry.h"
#include "networks/routing/routing_urls.h"
#include "networks/zelto_network_exception.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <boost/json.hpp>

#include <array>
#include <string_view>

// ---- Errors --------------------------------------------------------------------------------------

ApiException::ApiException(const QString& message) : std::runtime_error(message.toStdString()) {}

// Sets the wording and the cause together, so a caller can tell a timeout from a lost connection
// by `noAnswer` instead of comparing texts. getBody() uses it wherever no complete answer came
// back.
ApiException ApiException::noAnswerOf(api_errors::NoAnswer cause) {
    ApiException failure(api_errors::messageFor(cause));
    failure.noAnswer = cause;
    return failure;
}

QString ApiException::toString() const {
    return QStringLiteral("ApiException: ") + message();
}

namespace api_errors {

// There is no default case, so a compiler that checks enum switches can point out a cause added
// later. Certificate problems share the general text.
QString messageFor(NoAnswer cause) {
    switch (cause) {
        case NoAnswer::timeout:
            return QStringLiteral("This is taking longer than expected. Please try again.");
        case NoAnswer::connection:
            return QStringLiteral("You appear to be offline. Check your connection and try again.");
        case NoAnswer::certificate:
        case NoAnswer::other:
            break;
    }
    return QStringLiteral("The connection was interrupted. Please try again.");
}

QString messageFor(std::optional<int> status, const std::optional<boost::json::value>& body) {
    const bool serverSide = status && *status >= 500;
    const QString fallback = serverSide
                                 ? QStringLiteral("ZELTO is temporarily unavailable. Please try again in a moment.")
                                 : QStringLiteral("The request could not be completed. Please try again.");
    // For a refusal below 500 the first of these members that is not null gives the message:
    // {"message": null, "error": "Bad id"} yields "Bad id". An object with none of them gives the
    // fallback rather than raw JSON on the screen.
    if (status && !serverSide && body && body->is_object()) {
        for (const std::string_view key : {"message", "error", "detail"}) {
            const auto* value = body->get_object().if_contains(key);
            if (value != nullptr && !value->is_null()) {
                return json_read::textForm(*value);
            }
        }
        return fallback;
    }
    if (body && !body->is_null()) {
        return json_read::textForm(*body);
    }
    return fallback;
}

}  // namespace api_errors

// ---- Client --------------------------------------------------------------------------------------

namespace {

// Never fails on malformed JSON: an empty or blank body gives no value, and one that does not
// parse is kept as a JSON string of its text. An error page in plain text can thus still reach
// messageFor().
std::optional<boost::json::value> decodeBody(const QByteArray& body) {
    if (body.trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        return json_read::parse(body);
    } catch (const std::exception&) {
        const QByteArray text = body;
        return boost::json::value(boost::json::string(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    }
}

// Asked only when not even a status arrived. Qt reports its own transfer timeout as
// OperationCanceledError, hence its place beside TimeoutError; a cancel by the caller does not get
// here, since getBody() checks its flag first.
api_errors::NoAnswer causeOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return api_errors::NoAnswer::timeout;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return api_errors::NoAnswer::connection;
        case QNetworkReply::SslHandshakeFailedError:
            return api_errors::NoAnswer::certificate;
        default:
            return api_errors::NoAnswer::other;
    }
}

}  // namespace

// The headers are worked out once from the configuration passed in, so a changed key or bearer
// needs a new client.
ResourceHttpClient::ResourceHttpClient(ApiConfig config)
    : m_config(std::move(config)), m_manager(std::make_unique<QNetworkAccessManager>()) {
    m_headers.insert(QStringLiteral("Accept"), QStringLiteral("application/json"));
    m_headers.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const QString key = m_config.apiKey.trimmed();
    // A key that is switched on but blank adds no header at all, so no empty key is sent. The
    // bearer follows the same rule.
    if (m_config.useApiKey && !key.isEmpty()) {
        m_headers.insert(m_config.apiKeyHeader.trimmed(), key);
    }
    const QString bearer = m_config.bearerToken.trimmed();
    if (m_config.useBearer && !bearer.isEmpty()) {
        m_headers.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + bearer);
    }
}

// Defaulted here, where QNetworkAccessManager is a complete type, which the unique_ptr needs to
// delete it.
ResourceHttpClient::~ResourceHttpClient() = default;

QUrl ResourceHttpClient::resolve(const QString& path, const boost::json::object& query) const {
    QString base = m_config.baseUrl.trimmed();
    // Exactly one slash ends up between base and path: a base ending in "/api//" and the path
    // "items" give "/api/items", as does "/items".
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    // A path that starts with "http" counts as a full address and ignores the base, so a relative
    // path must not begin with these letters.
    QString address = path.startsWith(QLatin1String("http")) ? path
                                                             : base + (path.startsWith(u'/') ? path : u'/' + path);
    QStringList pairs;
    for (const auto& entry : query) {
        const QString key = QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
        // Name and value are encoded separately, before joining, so the separators inside them
        // lose their meaning: {"q": "a&b"} becomes "?q=a%26b" and not two parameters.
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(json_read::textForm(entry.value()))));
    }
    // The "?" is added whenever there are pairs, so a path that already has a query goes with an
    // empty `query`.
    if (!pairs.isEmpty()) {
        address += u'?' + pairs.join(u'&');
    }
    return QUrl(address, QUrl::TolerantMode);
}

// The name of the key's header comes from the configuration, so it is compared trimmed, as the
// constructor stored it, and without regard to case, as HTTP header names are.
bool ResourceHttpClient::carriesSecret(const QString& headerName) const {
    return headerName.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0 ||
           (m_config.useApiKey && headerName.compare(m_config.apiKeyHeader.trimmed(), Qt::CaseInsensitive) == 0);
}

// Throws instead of returning a request that would carry a secret over an unencrypted connection.
// getBody() calls it before the network manager is involved, so nothing has been sent by then.
QNetworkRequest ResourceHttpClient::requestFor(const QUrl& url) const {
    QNetworkRequest request(url);
    // The transport's rule: a key or a bearer travels only over https or to this computer.
    const bool secure = zelto_routing_service::isSecureDestination(url);
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        // getBody() sets these two itself on the finished request.
        if (it.key() == u"Accept" || it.key() == u"Content-Type") {
            continue;
        }
        if (!secure && carriesSecret(it.key())) {
            if (it.value().trimmed().isEmpty()) {
                continue;
            }
            // Sent without its key the request could only be refused: say why instead, before sending.
            qWarning("zelto.resource_api: the key and bearer are not sent unencrypted to %s",
                     qPrintable(url.host()));
            throw ApiException(network_failure::httpsRequired());
        }
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    // A redirect to another origin would carry the key along.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

// An empty body and a JSON null both come back as null, so a 204 answer is no error here. Failures
// of getBody() pass through.
QCoro::Task<boost::json::value> ResourceHttpClient::get(QString path, boost::json::object query,
                                                        std::shared_ptr<CancelHandle> cancel) {
    QCoro::Task<QByteArray> reading = getBody(std::move(path), std::move(query), std::move(cancel));
    const QByteArray body = co_await std::move(reading);
    co_return decodeBody(body).value_or(boost::json::value());
}

QCoro::Task<QByteArray> ResourceHttpClient::getBody(QString path, boost::json::object query,
                                                    std::shared_ptr<CancelHandle> cancel) {
    const QUrl url = resolve(path, query);
    // A request cancelled before it starts ends here, before the key check, and nothing goes out.
    if (cancel && cancel->isCancelled()) {
        throw ZeltoNetworkException::fromCode(QString(network_codes::kRequestCancelled), false);
    }
    QNetworkRequest request = requestFor(url);
    request.setRawHeader("Accept", m_headers.value(QStringLiteral("Accept")).toUtf8());
    request.setRawHeader("Content-Type", m_headers.value(QStringLiteral("Content-Type")).toUtf8());
    // Limits the time without any bytes moving. An answer that keeps trickling in does not trip
    // it; that is what the overall limit below is for.
    request.setTransferTimeout(static_cast<int>(kReceiveTimeout.count()));
    QNetworkReply* raw = m_manager->get(request);
    // Becomes null when the reply is deleted, so a cancel arriving late finds nothing to abort.
    const QPointer<QNetworkReply> reply(raw);
    const transport_wire::ReplyRelease release(raw);
    // The caller's cancel aborts the request on the wire.
    const auto cancelled = std::make_shared<bool>(false);
    CancelHandle::Subscription cancelling;
    if (cancel) {
        cancelling = cancel->subscribe([reply, cancelled] {
            // A cancel after the reply has finished changes nothing, and its answer is still
            // delivered. The flag is set before abort(), because abort() emits finished() and the
            // code waiting for it may already read the flag.
            if (reply && !reply->isFinished()) {
                *cancelled = true;
                reply->abort();
            }
        });
    }
    // The whole exchange is bounded on the application clock, not only the idle time between bytes, and
    // the answer is capped like the transport's.
    bounded_reply::Bounds bounds;
    bounds.timeout = kRequestTimeout;
    auto finishing = bounded_reply::finish(raw, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    // The subscription ends before the result is judged, so a later cancel no longer concerns this
    // request.
    cancelling.reset();
    // Checked before the kind of ending: an aborted reply also looks like a failure and would
    // otherwise be reported as a timeout. The caller's own cancel has its own exception type, so
    // it need not be shown as an error.
    if (*cancelled) {
        throw ZeltoNetworkException::fromCode(QString(network_codes::kRequestCancelled), false);
    }
    switch (ending.kind) {
        case bounded_reply::Ending::Kind::timedOut:
            throw ApiException::noAnswerOf(api_errors::NoAnswer::timeout);
        case bounded_reply::Ending::Kind::tooLarge:
        case bounded_reply::Ending::Kind::gone:
            throw ApiException::noAnswerOf(api_errors::NoAnswer::other);
        case bounded_reply::Ending::Kind::failed:
            // Status 0 means that no response head arrived, so the network error names the cause.
            // If there is no error either, the cause stays `other`.
            if (ending.status == 0) {
                throw ApiException::noAnswerOf(ending.error == QNetworkReply::NoError ? api_errors::NoAnswer::other
                                                                                     : causeOf(ending.error));
            }
            // The body broke off after its head.
            throw ApiException::noAnswerOf(api_errors::NoAnswer::connection);
        case bounded_reply::Ending::Kind::answered:
            break;
    }
    const QByteArray& body = ending.body;
    const int status = ending.status;
    // Everything outside 200 to 299 is a failure, a 304 included. A 404 with {"message": "Not
    // found"} throws "Not found" with `statusCode` 404; the endings above throw without setting a
    // status.
    if (status < 200 || status > 299) {
        ApiException failure(api_errors::messageFor(status, decodeBody(body)));
        failure.statusCode = status;
        throw failure;
    }
    co_return body;
}

ApiClient& ApiClient::instance() {
    static ApiClient client;
    return client;
}

// Reads the configuration at the time of the call and gives the caller a client of its own. It has
// to live as long as any repository built on it, which only refers to it.
std::unique_ptr<ResourceHttpClient> ApiClient::createDio() const {
    return std::make_unique<ResourceHttpClient>(ApiConfigStore::instance().config());
}

// ---- Parser --------------------------------------------------------------------------------------

namespace {

// Elements that are not objects are dropped without an error: [{"id": 1}, null, 5] gives one item.
QList<boost::json::object> objectsOf(const boost::json::array& elements) {
    QList<boost::json::object> items;
    for (const auto& element : elements) {
        if (element.is_object()) {
            items.append(element.get_object());
        }
    }
    return items;
}

// A nested object wins, and a member such as "pagination": null is passed over. Otherwise the
// known members are collected from the top level: {"items": [], "total": 40, "page": 2} gives
// {"total": 40, "page": 2}. With neither, the result is empty.
boost::json::object extractMeta(const boost::json::object& answer) {
    for (const std::string_view key : {"meta", "pagination", "pageInfo"}) {
        const auto* value = answer.if_contains(key);
        if (value != nullptr && value->is_object()) {
            return value->get_object();
        }
    }
    boost::json::object meta;
    for (const std::string_view key : {"total", "count", "page", "pageSize", "limit", "offset", "nextCursor"}) {
        if (const auto* value = answer.if_contains(key)) {
            meta[key] = *value;
        }
    }
    return meta;
}

}  // namespace

// Accepts several answer shapes and does not reject any. `raw` keeps the whole answer; a bare
// array has no meta, and text, a number or null gives an empty list.
ParsedListResponse ResponseParser::parseList(const boost::json::value& answer) {
    ParsedListResponse parsed;
    parsed.raw = answer;
    if (answer.is_array()) {
        parsed.items = objectsOf(answer.get_array());
        return parsed;
    }
    if (!answer.is_object()) {
        return parsed;
    }
    const boost::json::object& object = answer.get_object();
    // Tells an empty list from a missing one: {"items": []} gives no items, while {"id": 7} has no
    // list and becomes the single item itself. Testing whether `items` is empty would mix the two
    // up.
    bool found = false;
    for (const std::string_view key : {"items", "data", "results", "records", "rows"}) {
        const auto* value = object.if_contains(key);
        if (value != nullptr && value->is_array()) {
            parsed.items = objectsOf(value->get_array());
            found = true;
            break;
        }
    }
    if (!found) {
        parsed.items = {object};
    }
    parsed.meta = extractMeta(object);
    return parsed;
}

// Looks for an envelope one level deep: {"data": {"id": 7}} gives {"id": 7}. If "data" is an
// array, the whole object is returned. An answer that is no object is wrapped, so [1, 2] becomes
// {"value": [1, 2]} and an empty body {"value": null}.
boost::json::object ResponseParser::parseObject(const boost::json::value& answer) {
    if (!answer.is_object()) {
        return boost::json::object{{"value", answer}};
    }
    const boost::json::object& object = answer.get_object();
    for (const std::string_view key : {"item", "data", "result", "record"}) {
        const auto* value = object.if_contains(key);
        if (value != nullptr && value->is_object()) {
            return value->get_object();
        }
    }
    return object;
}

// ---- Repository ----------------------------------------------------------------------------------

ResourceRepository::ResourceRepository(ResourceHttpClient& client) : m_client(client) {}

// Drops null and blank text, which would otherwise be sent as "q=". Zero and false are real values
// and stay: {"q": " ", "page": 0} leaves {"page": 0}.
boost::json::object ResourceRepository::removeEmpty(const boost::json::object& query) {
    boost::json::object cleaned;
    for (const auto& entry : query) {
        const auto& value = entry.value();
        if (value.is_null()) {
            continue;
        }
        if (value.is_string() && json_read::textForm(value).trimmed().isEmpty()) {
            continue;
        }
        cleaned[entry.key()] = value;
    }
    return cleaned;
}

QCoro::Task<ParsedListResponse> ResourceRepository::list(const ApiResourceDefinition& resource,
                                                         boost::json::object query) {
    // `resource` is a reference, and it is read only here, before the coroutine first waits.
    const boost::json::value answer = co_await m_client.get(resource.path, removeEmpty(query));
    co_return ResponseParser::parseList(answer);
}

QCoro::Task<boost::json::object> ResourceRepository::getById(const ApiResourceDefinition& resource, QString id,
                                                             boost::json::object query) {
    // The id is encoded so that "a/b" is sent as "a%2Fb" and stays one segment below the
    // resource's path.
    const QString path = resource.path + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(id));
    const boost::json::value answer = co_await m_client.get(path, removeEmpty(query));
    co_return ResponseParser::parseObject(answer);
}
