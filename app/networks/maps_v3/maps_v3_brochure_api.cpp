// The collection-brochure service's client: strict answers, one exception type with stable codes.
#include "networks/maps_v3/maps_v3_brochure_api.h"

#include "networks/configs.h"
#include "networks/failure_text.h"
#include "networks/network_utils.h"
#include "networks/rest_transport.h"
#include "networks/routing/routing_urls.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QRegularExpression>
#include <QUrl>

#include <boost/json.hpp>

#include <algorithm>
#include <limits>

using namespace maps_v3_brochure;

namespace {

// Talks to a service that builds PDF brochures: it asks what the service offers, creates a job,
// reads the job's state and downloads the finished file. A discovery that passes its checks must
// come first, because create, status and download refuse to send anything until it has set the
// shared available flag. State::request builds each request with its headers, brochureExchange
// sends it, and failureOf turns a failed exchange into an exception with a code. Answers are
// checked strictly before a job or a document is handed out.
const QString kServiceUnavailable = QStringLiteral("SERVICE_UNAVAILABLE");

// A missing value and one that is not text both give an empty string, so a caller cannot tell them
// from an empty text; brochureOptionalText keeps that difference.
QString brochureText(const boost::json::value* value) {
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    const boost::json::string& text = value->get_string();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> brochureOptionalText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return brochureText(value);
}

// A value of an error answer as text: a text as it is, any other value but null in its text form.
std::optional<QString> brochureAnswerText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return value->is_string() ? brochureText(value) : json_read::textForm(*value);
}

// A JSON integer, or a text of 1 to 10 decimal digits; anything else is none.
std::optional<qint64> byteSizeOf(const boost::json::value* value) {
    // The number 5000 and the text "5000" both give 5000, while 5000.0, "-5" and a text of 11
    // digits give none. A negative JSON integer is passed on, and fromJson applies the size limits
    // to finished jobs.
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        const std::uint64_t size = value->get_uint64();
        // A number above the signed 64-bit maximum would turn negative in the cast, so it counts
        // as none.
        return size <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::optional<qint64>(static_cast<qint64>(size))
                   : std::nullopt;
    }
    if (value->is_string()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
        const QString text = brochureText(value);
        // Ten digits reach at most 9999999999, which fits 64 bits, so the conversion cannot
        // overflow.
        if (digits.match(text).hasMatch()) {
            return text.toLongLong();
        }
    }
    return std::nullopt;
}

// The body decoded as JSON (strict UTF-8), or none.
std::optional<boost::json::value> brochureDecoded(const QByteArray& body) {
    try {
        // Broken text is not an error at this level: failureOf goes on to judge by the status
        // alone, while brochureAnswer throws.
        return json_read::parse(body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

namespace maps_v3_brochure {

// Accepts the plain form with hyphens, 8-4-4-4-12 hex digits in either case, without braces; the
// version digits are not checked. It guards job ids and also decides whether failureOf shows a
// request id.
bool isUuid(const QString& text) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return uuid.match(text).hasMatch();
}

}  // namespace maps_v3_brochure

// The base class is constructed before the members, so it reads message before the initializer of
// m_message moves the text away.
MapsV3BrochureException::MapsV3BrochureException(QString code, QString message, std::optional<int> statusCode)
    : std::runtime_error(message.toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_statusCode(statusCode) {}

bool MapsV3BrochureJob::pending() const {
    return state == QLatin1String("queued") || state == QLatin1String("generating");
}

// Builds a job only from an answer that meets all the rules, and otherwise throws the same
// invalid-job error whichever rule failed. Fields are read by type first and by content
// afterwards.
MapsV3BrochureJob MapsV3BrochureJob::fromJson(const boost::json::object& json) {
    // The part before the extension is eight characters, hex digits or hyphens, as in
    // "ZELTO-collection-1a2b3c4d.pdf". A name with a folder in it does not match.
    static const QRegularExpression fileName(QStringLiteral("^ZELTO-collection-[0-9A-Fa-f-]{8}\\.pdf$"));
    const auto invalid = [] { return MapsV3BrochureFormatError(kInvalidJob); };
    if (brochureText(json.if_contains("protocol")) != QLatin1String(kProtocol)) {
        throw invalid();
    }
    const boost::json::value* id = json.if_contains("id");
    const boost::json::value* state = json.if_contains("state");
    const boost::json::value* name = json.if_contains("filename");
    if (id == nullptr || !id->is_string() || state == nullptr || !state->is_string() || name == nullptr ||
        !name->is_string()) {
        throw invalid();
    }
    MapsV3BrochureJob job;
    job.id = brochureText(id);
    job.state = brochureText(state);
    job.filename = brochureText(name);
    job.byteSize = byteSizeOf(json.if_contains("byte_size"));
    // A state that is neither pending, ready nor failed is refused here, so a caller waiting for a
    // job never has to handle an unknown one.
    if (!isUuid(job.id) || !fileName.match(job.filename).hasMatch() ||
        !(job.pending() || job.ready() || job.failed())) {
        throw invalid();
    }
    // The size is compulsory only for a ready job, where download later compares the received
    // bytes with it. A queued job may come without one.
    if (job.ready() && (!job.byteSize || *job.byteSize < kMinPdfBytes || *job.byteSize > kMaxPdfBytes)) {
        throw invalid();
    }
    // Error details are optional: if the error is missing or no object, code and message stay
    // unset and the job is still valid.
    if (const boost::json::value* error = json.if_contains("error"); error != nullptr && error->is_object()) {
        job.code = brochureOptionalText(error->get_object(), "code");
        job.message = brochureOptionalText(error->get_object(), "message");
    }
    return job;
}

// Shared between the client and its running coroutines, which hold their own reference, so a wait
// may outlast the MapsV3BrochureApi object.
struct MapsV3BrochureApi::State {
    std::shared_ptr<MapsV3Http> http;
    Headers headers;
    std::function<QString()> baseSource;
    std::optional<QString> base;
    // False until discover succeeds; create, status and download read it before anything else.
    bool available = false;

    const QString& baseAddress() {
        // Asked once and then kept, so all later requests of this client go to the same base, even
        // if the source would answer differently by then.
        if (!base) {
            base = baseSource ? baseSource() : configs::buildZeltoApiUrl(QStringLiteral("v2/brochures"));
        }
        return *base;
    }

    // Prepares a request without sending it. It can throw when a token would have to travel over
    // an insecure link, and in the coroutines that call it this reaches the caller through the
    // awaited task.
    MapsV3HttpRequest request(const QString& suffix, std::chrono::seconds receive,
                              const QString& accept = {}) {
        MapsV3HttpRequest wire;
        wire.url = QUrl(baseAddress() + suffix);
        wire.connectTimeout = kConnectTimeout;
        wire.receiveTimeout = receive;
        // The headers, which may hold a token, are not carried on to another address. A redirect
        // therefore counts as an answer outside 2xx and ends in failureOf.
        wire.followRedirects = false;
        // Read anew for each request, so a token renewed between two calls is used by the next
        // one.
        HeaderMap headerMap = headers ? headers() : network_utils::buildHeaderTokens();
        if (!accept.isEmpty()) {
            headerMap.insert(QStringLiteral("accept"), accept);
        }
        // A bearer token travels only over https or to this computer.
        const bool secure = zelto_routing_service::isSecureDestination(wire.url);
        for (auto it = headerMap.cbegin(); it != headerMap.cend(); ++it) {
            // Header names do not depend on case, so "Authorization" is caught too. Over an
            // insecure link only a request that holds this header is stopped; one without it is
            // still built.
            if (!secure && it.key().compare(QLatin1String("authorization"), Qt::CaseInsensitive) == 0) {
                // Without its token the service could only refuse: say why, and send nothing.
                throw MapsV3BrochureException(QString::fromLatin1(network_failure::kHttpsRequiredCode),
                                              network_failure::httpsRequired());
            }
            wire.headers.emplace_back(it.key().toUtf8(), it.value().toUtf8());
        }
        return wire;
    }
};

MapsV3BrochureApi::MapsV3BrochureApi(std::shared_ptr<MapsV3Http> http, Headers headers,
                                     std::function<QString()> base)
    : m_state(std::make_shared<State>()) {
    m_state->http = http ? std::move(http) : MapsV3Http::network();
    m_state->headers = std::move(headers);
    m_state->baseSource = std::move(base);
}

bool MapsV3BrochureApi::available() const {
    return m_state->available;
}

QString MapsV3BrochureApi::base() const {
    return m_state->baseAddress();
}

// The order of the cases sets their priority: 401, 403 and 404 have fixed texts whatever the body
// says, then comes an error object in the body, then the rules by status. A 503 with {"error":
// {"code": "BUSY"}} thus gives the code BUSY, the default message and the status 503.
MapsV3BrochureException MapsV3BrochureApi::failureOf(std::optional<int> status, const QByteArray& body) {
    if (status == 401) {
        return {QStringLiteral("SESSION_EXPIRED"), QString::fromLatin1(kSessionExpired), 401};
    }
    if (status == 403) {
        return {QStringLiteral("ACCESS_DENIED"), QString::fromLatin1(kAccessDenied), 403};
    }
    if (status == 404) {
        return {kServiceUnavailable, QString::fromLatin1(kServiceMissing), 404};
    }
    const std::optional<boost::json::value> json = brochureDecoded(body);
    // This pointer leads into json, so json has to stay in place until the last use of object
    // below.
    const boost::json::object* object = json ? json->if_object() : nullptr;
    if (object != nullptr) {
        if (const boost::json::value* error = object->if_contains("error");
            error != nullptr && error->is_object()) {
            const boost::json::object& details = error->get_object();
            return {brochureAnswerText(details, "code").value_or(QStringLiteral("REQUEST_FAILED")),
                    brochureAnswerText(details, "message").value_or(QString::fromLatin1(kRequestFailed)),
                    status};
        }
        // Only a 422 without an error object gets here; its message is looked up at the top level
        // of the answer.
        if (status == 422) {
            return {QStringLiteral("INVALID_SELECTION"),
                    brochureAnswerText(*object, "message").value_or(QString::fromLatin1(kReviewSelection)),
                    422};
        }
    }
    if (status == 500 || status == 502 || status == 503 || status == 504) {
        QString requestId =
            object != nullptr ? brochureOptionalText(*object, "request_id").value_or(QString()) : QString();
        // Only a well-formed request id is shown. A 502 without one reads "HTTP 502 · -".
        if (!isUuid(requestId)) {
            requestId = QStringLiteral("-");
        }
        return {QStringLiteral("BROCHURE_HTTP_ERROR"),
                QStringLiteral("HTTP %1 \u00b7 %2").arg(*status).arg(requestId), status};
    }
    // No status means that no answer came, which is how brochureExchange reports both a
    // cancellation and a broken connection.
    if (!status) {
        return {QStringLiteral("NETWORK_INTERRUPTED"), QString::fromLatin1(kInterrupted)};
    }
    // What remains is a status without a rule of its own, for example a 409 whose body has no
    // error object.
    return {QStringLiteral("REQUEST_FAILED"), QString::fromLatin1(kRequestFailedRetry), status};
}

namespace {

// One exchange: the answer of a 2xx status, or the exception of the error rules.
QCoro::Task<QByteArray> brochureExchange(std::shared_ptr<MapsV3Http> http, MapsV3HttpRequest request) {
    MapsV3HttpAnswer answer;
    try {
        // Cancelled and failed requests both leave as NETWORK_INTERRUPTED, so callers of this
        // client do not see the exception types of the HTTP layer.
        answer = co_await http->get(std::move(request));
    } catch (const MapsV3HttpCancelled&) {
        throw MapsV3BrochureApi::failureOf(std::nullopt, {});
    } catch (const MapsV3HttpFailure&) {
        throw MapsV3BrochureApi::failureOf(std::nullopt, {});
    }
    if (answer.status < 200 || answer.status > 299) {
        throw MapsV3BrochureApi::failureOf(answer.status, answer.body);
    }
    co_return answer.body;
}

boost::json::object brochureAnswer(const QByteArray& body) {
    std::optional<boost::json::value> json = brochureDecoded(body);
    // A 2xx answer that is not a JSON object is an error of its own, RESPONSE_INVALID, without a
    // status.
    if (!json || !json->is_object()) {
        throw MapsV3BrochureException(QStringLiteral("RESPONSE_INVALID"), QString::fromLatin1(kUnreadable));
    }
    return std::move(json->get_object());
}

MapsV3BrochureException notAvailable() {
    return {kServiceUnavailable, QString::fromLatin1(kNotAvailable)};
}

// Tells whether each wanted text is in the list. Order, extra entries and values that are not text
// do not matter: ["fa", "en", "ar", "de"] holds en, ar and fa, while ["en", "ar"] does not.
bool holdsAll(const boost::json::value* list, std::initializer_list<std::string_view> wanted) {
    if (list == nullptr || !list->is_array()) {
        return false;
    }
    const boost::json::array& values = list->get_array();
    return std::all_of(wanted.begin(), wanted.end(), [&](std::string_view item) {
        return std::any_of(values.begin(), values.end(), [&](const boost::json::value& v) {
            return v.is_string() && v.get_string() == item;
        });
    });
}

QCoro::Task<void> discoverOn(std::shared_ptr<MapsV3BrochureApi::State> state, MapsV3HttpRequest request) {
    const std::shared_ptr<MapsV3Http> http = state->http;
    // Cleared before the request goes out, so a failed exchange, an unreadable answer or an unmet
    // protocol leaves the client unavailable, even if an earlier discovery had succeeded.
    state->available = false;
    const QByteArray body = co_await brochureExchange(http, std::move(request));
    const boost::json::object answer = brochureAnswer(body);
    const boost::json::value* maxProjects = answer.if_contains("max_projects");
    // The project limit must be equal to kMaxProjects, not merely as large. It is compared as a
    // double, so an integer and the same number written as a fraction both pass.
    const bool protocolMet = brochureText(answer.if_contains("protocol")) == QLatin1String(kProtocol) &&
                             maxProjects != nullptr && maxProjects->is_number() &&
                             maxProjects->to_number<double>() == kMaxProjects &&
                             holdsAll(answer.if_contains("languages"), {"en", "ar", "fa"}) &&
                             holdsAll(answer.if_contains("currencies"), {"AED", "USD", "RUB", "ALL"});
    if (!protocolMet) {
        throw notAvailable();
    }
    const boost::json::value* available = answer.if_contains("available");
    // Only the JSON value true counts; the number 1 or the text "true" means not available.
    if (available == nullptr || !available->is_bool() || !available->get_bool()) {
        const QString message = brochureText(answer.if_contains("message")).trimmed();
        // The service's own explanation is shown if it is not blank and has at most 500
        // characters, counted before trimming; otherwise the general text is used.
        if (!message.isEmpty() && brochureText(answer.if_contains("message")).size() <= 500) {
            throw MapsV3BrochureException(kServiceUnavailable, message);
        }
        throw notAvailable();
    }
    // Set as the last step, once every check above has passed.
    state->available = true;
}

QCoro::Task<MapsV3BrochureJob> jobOn(std::shared_ptr<MapsV3BrochureApi::State> state,
                                     MapsV3HttpRequest request) {
    const std::shared_ptr<MapsV3Http> http = state->http;
    const QByteArray body = co_await brochureExchange(http, std::move(request));
    co_return MapsV3BrochureJob::fromJson(brochureAnswer(body));
}

QCoro::Task<QByteArray> downloadOn(std::shared_ptr<MapsV3BrochureApi::State> state, MapsV3HttpRequest request,
                                   std::optional<qint64> byteSize) {
    const std::shared_ptr<MapsV3Http> http = state->http;
    const QByteArray bytes = co_await brochureExchange(http, std::move(request));
    // The document must have exactly the size the job announced and begin with the PDF signature,
    // so a cut-off transfer or an error page sent with status 200 is refused. A job without a size
    // cannot pass.
    if (!byteSize || bytes.size() != *byteSize || bytes.size() < kMinPdfBytes || !bytes.startsWith("%PDF-")) {
        throw MapsV3BrochureException(QStringLiteral("PDF_INVALID"), QString::fromLatin1(kPdfInvalid));
    }
    co_return bytes;
}

// Runs before the id becomes part of a path. It throws the format error type, not
// MapsV3BrochureException, so a caller has to expect both.
void checkJobId(const QString& id) {
    if (!isUuid(id)) {
        throw MapsV3BrochureFormatError(kInvalidId);
    }
}

}  // namespace

QCoro::Task<void> MapsV3BrochureApi::discover() {
    // The local copy keeps the state alive during the wait. The request is built first, so a
    // refused token ends the call before discoverOn touches the available flag.
    const std::shared_ptr<State> state = m_state;
    MapsV3HttpRequest request = state->request(QStringLiteral("/capabilities"), kCapabilitiesTimeout);
    co_await discoverOn(state, std::move(request));
}

// The checks come first and fail the task without sending anything; `this` is not used after a wait.
QCoro::Task<MapsV3BrochureJob> MapsV3BrochureApi::create(boost::json::object body, QString key) {
    const std::shared_ptr<State> state = m_state;
    if (!state->available) {
        throw notAvailable();
    }
    MapsV3HttpRequest request = state->request(QString(), kJobTimeout);
    request.jsonBody = json_write::toBytes(body);
    // The key comes from the caller and is neither made nor remembered here. A caller that repeats
    // a create after a lost answer can therefore send the same key, by which a service that
    // honours it recognises the repeat.
    request.headers.emplace_back(QByteArrayLiteral("Idempotency-Key"), key.toUtf8());
    co_return co_await jobOn(state, std::move(request));
}

// Asks once and returns the state of that moment; asking again while the job is pending is left to
// the caller.
QCoro::Task<MapsV3BrochureJob> MapsV3BrochureApi::status(QString jobId) {
    const std::shared_ptr<State> state = m_state;
    if (!state->available) {
        throw notAvailable();
    }
    checkJobId(jobId);
    MapsV3HttpRequest request = state->request(QLatin1Char('/') + jobId, kJobTimeout);
    co_return co_await jobOn(state, std::move(request));
}

QCoro::Task<QByteArray> MapsV3BrochureApi::download(MapsV3BrochureJob job) {
    const std::shared_ptr<State> state = m_state;
    if (!state->available) {
        throw notAvailable();
    }
    checkJobId(job.id);
    // Checked on the job the caller passes in, without asking the service again, so a job read
    // while it was still generating must be refreshed through status first.
    if (!job.ready()) {
        throw MapsV3BrochureException(QStringLiteral("PDF_NOT_READY"), QString::fromLatin1(kNotReady));
    }
    MapsV3HttpRequest request = state->request(QLatin1Char('/') + job.id + QStringLiteral("/download"),
                                               kDownloadTimeout, QStringLiteral("application/pdf"));
    // The transport's limit is set to the largest size fromJson accepts for a ready job, so a
    // valid document is not cut short by a smaller one.
    request.maxBytes = kMaxPdfBytes;
    // A large document over a slow link: bounded by its idle time and by the transport's upload limit.
    request.totalTimeout = RestTransport::kUploadLimit;
    // The announced size travels along because the answer itself is only bytes, and downloadOn
    // needs it to tell a complete document from a partial one.
    co_return co_await downloadOn(state, std::move(request), job.byteSize);
}
