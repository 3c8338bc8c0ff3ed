/*
 * Turns listings calls into HTTP requests and their answers into records, raw objects or
 * exceptions. The JSON calls hand a verb, a path and an optional body to send(), which adds
 * headers and time limit, awaits the response and passes it to listing_api::decode; the image
 * upload builds its own multipart request but ends in the same decode. What decode returns goes
 * through readListRows, readListing or ZeltoListingPaymentIntent::fromJson, or straight to the
 * caller. Failures travel as exceptions out of the coroutines, and friendlyException makes the
 * screen's text of a caught one. Base address and token are set at construction and only read
 * afterwards.
 */
#include "networks/listings/zelto_listing_api.h"

#include "networks/configs.h"
#include "networks/guarded_network_future.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/session_access.h"
#include "platform/errors.h"
#include "utils/cancel_handle.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace {

// The tail brings its own slash: id 42 with "/submit" gives "/api/zelto/listings/42/submit".
QString listingIdPath(qint64 id, const char* tail = "") {
    return QStringLiteral("/api/zelto/listings/") + QString::number(id) + QLatin1String(tail);
}

// None means the header was absent, which stays distinct from a header sent empty.
std::optional<QString> listingRequestId(const HttpResponse& response) {
    if (!response.hasHeader("x-request-id")) {
        return std::nullopt;
    }
    return QString::fromUtf8(response.header("x-request-id"));
}

// A value that is not a string, such as a number, goes through textForm too instead of being
// refused; missing and null both give the empty text.
QString listingText(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value && !value->is_null() ? json_read::textForm(*value) : QString();
}

// Order and duplicates are kept, and an empty list gives [] rather than null. The cast is needed
// where qint64 and std::int64_t are different types of the same width.
boost::json::array idArray(const QList<qint64>& ids) {
    boost::json::array array;
    for (const qint64 id : ids) {
        array.emplace_back(static_cast<std::int64_t>(id));
    }
    return array;
}

}  // namespace

// `read` points into `answer`, so nothing is copied to choose the level. A "data" of the wrong
// type is not passed over for the outer object: {"data":"x"} throws, while
// {"data":null,"client_secret":"s"} is read from the outside.
ZeltoListingPaymentIntent ZeltoListingPaymentIntent::fromJson(const boost::json::value& answer) {
    const boost::json::value* read = &answer;
    if (const auto* object = answer.if_object()) {
        if (const auto* data = object->if_contains("data"); data && !data->is_null()) {
            read = data;
        }
    }
    if (!read->is_object()) {
        throw ZeltoListingReadError("The payment answer is not an object.");
    }
    const auto& object = read->get_object();
    return {listingText(object, "publishable_key"), listingText(object, "client_secret"),
            listingText(object, "payment_intent_id")};
}

namespace listing_api {

// The body is parsed before the status is looked at, so the two failures rank in that order: a 503
// with an HTML page is "invalid_response", a 503 with an empty body is "service_unavailable".
boost::json::object decode(const HttpResponse& response) {
    const std::optional<int> status = response.statusCode;
    boost::json::value decoded;
    try {
        // The empty text is not valid JSON; standing in "{}" lets a 204 or another bodiless
        // success pass as an empty object.
        decoded = json_read::parse(response.body.isEmpty() ? QByteArrayLiteral("{}") : response.body);
    } catch (const std::exception&) {
        throw ZeltoNetworkException(QString(network_codes::kInvalidResponse), QString::fromLatin1(kInvalidResponseMessage),
                                    status, listingRequestId(response));
    }
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        if (auto* object = decoded.if_object()) {
            // Moved out of the local value, so a long list of listings is not copied.
            return std::move(*object);
        }
        throw ZeltoNetworkException(QString(network_codes::kInvalidResponse), QString::fromLatin1(kInvalidResponseMessage));
    }
    // Takes whatever is neither a success nor 500 and above, a 302 as well as a 404 or 422.
    if (response.statusCode < 500) {
        QString message = QString::fromLatin1(kRequestFailedMessage);
        if (const auto* object = decoded.if_object()) {
            // Only a string replaces the generic text; a "message" holding an object or a list of
            // field errors leaves it in place.
            if (const auto* text = object->if_contains("message"); text && text->is_string()) {
                message = json_read::textForm(*text);
            }
        }
        throw ZeltoNetworkException(QString(network_codes::kRequestFailed), message, status, listingRequestId(response));
    }
    // The body's own "message" is not read here: server failures show the fixed text.
    throw ZeltoNetworkException(QStringLiteral("service_unavailable"), QString::fromLatin1(kUnavailableMessage), status,
                                listingRequestId(response));
}

// Having no listings and being unreadable stay apart: {} and {"data":null} give an empty list,
// {"data":[a,b]} and {"data":{"data":[a,b]}} give two items, but {"data":{}} and
// {"data":{"data":null}} throw, since null is forgiven only on the outer level.
std::vector<ZeltoListingItem> readListRows(const boost::json::object& answer) {
    const auto* data = answer.if_contains("data");
    if (!data || data->is_null()) {
        return {};
    }
    const boost::json::value* rows = data;
    if (const auto* object = data->if_object()) {
        rows = object->if_contains("data");
        if (!rows) {
            throw ZeltoListingReadError("The listings answer holds no list.");
        }
    }
    if (!rows->is_array()) {
        throw ZeltoListingReadError("The listings answer's rows are not a list.");
    }
    std::vector<ZeltoListingItem> items;
    items.reserve(rows->get_array().size());
    // One bad row fails the whole answer, so a caller never shows a list that is silently short.
    for (const auto& row : rows->get_array()) {
        if (!row.is_object()) {
            throw ZeltoListingReadError("A listing row is not an object.");
        }
        items.push_back(ZeltoListingItem::fromJson(row.get_object()));
    }
    return items;
}

// listing, updateListing and uploadImages end here. A successful answer without "data" gives them
// a record of defaults, so a normal return does not prove that the server sent the listing.
ZeltoListingItem readListing(const boost::json::object& answer) {
    const auto* data = answer.if_contains("data");
    if (!data || data->is_null()) {
        return ZeltoListingItem::fromJson(boost::json::object{});
    }
    if (!data->is_object()) {
        throw ZeltoListingReadError("The listing answer's \"data\" is not an object.");
    }
    return ZeltoListingItem::fromJson(data->get_object());
}

// All three keys are present in any case. No package with add-ons 3 and 5 gives
// {"package_id":null,"addon_ids":[3,5],"portal_fee_ids":[]}.
boost::json::object pricingBody(std::optional<qint64> packageId, const QList<qint64>& addonIds,
                                const QList<qint64>& portalFeeIds) {
    boost::json::object body;
    if (packageId) {
        body["package_id"] = static_cast<std::int64_t>(*packageId);
    } else {
        body["package_id"] = nullptr;
    }
    body["addon_ids"] = idArray(addonIds);
    body["portal_fee_ids"] = idArray(portalFeeIds);
    return body;
}

}  // namespace listing_api

// The first matching handler wins, so the two error types with a message() of their own stand
// before std::exception. Rethrowing a null pointer is undefined, hence the test; no failure then
// ends as the connection text, as does a thrown value that is no std::exception.
QString friendlyException(const std::exception_ptr& failure) {
    QString text;
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const ZeltoNetworkException& error) {
        text = error.message();
    } catch (const platform::PlatformError& error) {
        text = error.message();
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
        // 11 is the length of the searched text, so the two must change together: "Exception: No
        // slot left" becomes "No slot left".
        if (const auto at = text.indexOf(QLatin1String("Exception: ")); at >= 0) {
            text.remove(at, 11);
        }
    } catch (...) {
    }
    text = text.trimmed();
    return text.isEmpty() ? QString::fromLatin1(listing_api::kConnectionMessage) : text;
}

// The paths begin with a slash, so trailing ones are cut from the root, however many: "root//" and
// "/api" join as "root/api".
ZeltoListingApi::ZeltoListingApi(QString baseUrl, QString token)
    : m_baseUrl(std::move(baseUrl)), m_token(std::move(token)) {
    while (m_baseUrl.endsWith(QLatin1Char('/'))) {
        m_baseUrl.chop(1);
    }
}

ZeltoListingApi::~ZeltoListingApi() = default;

// Address and token are taken at this moment. A client made earlier keeps its old ones after a new
// sign-in or a change of target, so it has to be made anew.
std::shared_ptr<ZeltoListingApi> ZeltoListingApi::forCurrentSession() {
    return std::make_shared<ZeltoListingApi>(configs::DOMAIN_URL(), network_session::current().token());
}

QString ZeltoListingApi::address(const QString& path) const { return m_baseUrl + path; }

// Path and body are taken by value because the coroutine can suspend and must not depend on the
// caller's temporaries.
QCoro::Task<boost::json::object> ZeltoListingApi::send(Verb verb, QString path,
                                                       std::optional<boost::json::object> body) {
    HeaderMap headers;
    headers.insert(QStringLiteral("accept"), QStringLiteral("application/json"));
    headers.insert(QStringLiteral("content-type"), QStringLiteral("application/json"));
    headers.insert(QStringLiteral("authorization"), QStringLiteral("Bearer ") + m_token);
    RequestOptions options;
    options.header = std::move(headers);
    options.method = verb == Verb::Get ? RequestMethod::Get : verb == Verb::Put ? RequestMethod::Put : RequestMethod::Post;
    // A 401 is therefore left to decode, which reports it as "request_failed" like other client
    // errors.
    options.recoverSessionOnUnauthorized = false;
    options.bound = listing_api::kRequestLimit;
    options.timeoutMessage = network_utils::defaultTimeoutMessage();
    // Three cases: a payload goes out as JSON, a POST or PUT without one gets the explicit empty
    // body, and a GET leaves options.request untouched.
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    } else if (verb != Verb::Get) {
        options.request = network_utils::emptyBody();  // the API's "no body", not the JSON text null
    }
    QCoro::Task<HttpResponse> sending = network_utils::buildHttpResponse(address(path), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return listing_api::decode(response);
}

QCoro::Task<std::vector<ZeltoListingItem>> ZeltoListingApi::myListings() {
    QCoro::Task<boost::json::object> request = send(Verb::Get, QStringLiteral("/api/zelto/listings"), std::nullopt);

    const auto answer = co_await std::move(request);
    co_return listing_api::readListRows(answer);
}

QCoro::Task<ZeltoListingItem> ZeltoListingApi::listing(qint64 id) {
    QCoro::Task<boost::json::object> request = send(Verb::Get, listingIdPath(id), std::nullopt);

    const auto answer = co_await std::move(request);
    co_return listing_api::readListing(answer);
}

// The answer comes back whole, its "data" not unwrapped, unlike updateListing, which reads the
// record out of it.
QCoro::Task<boost::json::object> ZeltoListingApi::createListing(boost::json::object payload) {
    QCoro::Task<boost::json::object> request = send(Verb::Post, QStringLiteral("/api/zelto/listings"), std::move(payload));

    co_return co_await std::move(request);
}

QCoro::Task<ZeltoListingItem> ZeltoListingApi::updateListing(qint64 id, boost::json::object payload) {
    QCoro::Task<boost::json::object> request = send(Verb::Put, listingIdPath(id), std::move(payload));

    const auto answer = co_await std::move(request);
    co_return listing_api::readListing(answer);
}

QCoro::Task<boost::json::object> ZeltoListingApi::submit(qint64 id) {
    QCoro::Task<boost::json::object> request = send(Verb::Post, listingIdPath(id, "/submit"), std::nullopt);

    co_return co_await std::move(request);
}

// Does not use send(), which handles JSON bodies only. Answers and errors are still read by the
// same decode.
QCoro::Task<ZeltoListingItem> ZeltoListingApi::uploadImages(qint64 id, QStringList files,
                                                            std::function<void(qint64, qint64)> progress,
                                                            std::shared_ptr<CancelHandle> cancel) {
    MultipartRequest request;
    request.url = QUrl(address(listingIdPath(id, "/media")));
    // No content type is set: a multipart one must name the boundary, which is not known at this
    // point.
    request.headers.insert(QStringLiteral("accept"), QStringLiteral("application/json"));
    request.headers.insert(QStringLiteral("authorization"), QStringLiteral("Bearer ") + m_token);
    for (const QString& file : files) {
        request.files.push_back(MultipartFile::fromPath(QStringLiteral("images[]"), file));
    }
    request.progress = std::move(progress);
    // The time-out aborts the upload through its own handle; the caller's cancel does too.
    const auto abort = CancelHandle::create();
    request.cancel = abort;
    CancelHandle::Subscription forward;
    if (cancel) {
        // A handle cancelled before the call is passed on at once; the subscription is there for a
        // cancel during the upload.
        if (cancel->isCancelled()) {
            abort->cancel();
        }
        // The lambda shares ownership of `abort`, and `forward` is declared outside the branch so
        // that the subscription lasts across the awaits below.
        forward = cancel->subscribe([abort] { abort->cancel(); });
    }
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = network_utils::transport().sendMultipart(std::move(request));
        QCoro::Task<HttpResponse> bounded = network_utils::withZeltoTimeout(
            std::move(sending), listing_api::kUploadLimit, QString::fromLatin1(listing_api::kUploadTimeoutMessage));
        response = co_await std::move(bounded);
    } catch (...) {
        // When the time limit throws, the transfer itself would otherwise go on. Cancelling
        // `abort` and not `cancel` keeps a time-out from marking the caller's own handle as
        // cancelled; the original exception then goes on unchanged.
        abort->cancel();
        throw;
    }
    // Outside the try, because an answer with an error status has arrived completely and leaves
    // nothing to abort.
    co_return listing_api::readListing(listing_api::decode(response));
}

QCoro::Task<boost::json::object> ZeltoListingApi::config() {
    QCoro::Task<boost::json::object> request = send(Verb::Get, QStringLiteral("/api/zelto/listings/config"), std::nullopt);

    co_return co_await std::move(request);
}

QCoro::Task<boost::json::object> ZeltoListingApi::pricing(std::optional<qint64> packageId, QList<qint64> addonIds,
                                                         QList<qint64> portalFeeIds) {
    QCoro::Task<boost::json::object> request = send(Verb::Post, QStringLiteral("/api/zelto/listings/pricing"),
                            listing_api::pricingBody(packageId, addonIds, portalFeeIds));

    co_return co_await std::move(request);
}

QCoro::Task<ZeltoListingPaymentIntent> ZeltoListingApi::prepareStripePayment(qint64 id) {
    QCoro::Task<boost::json::object> request = send(Verb::Post, listingIdPath(id, "/stripe/prepare"), std::nullopt);

    const auto answer = co_await std::move(request);
    co_return ZeltoListingPaymentIntent::fromJson(boost::json::value(answer));
}

// The answer's content is dropped. Returning normally means a 2xx answer that was a JSON object;
// anything else arrives as an exception from send().
QCoro::Task<void> ZeltoListingApi::confirmStripePayment(qint64 id, QString payOption, QString paymentIntentId) {
    boost::json::object body;
    body["payment_intent_id"] = paymentIntentId.toStdString();
    body["pay_option"] = payOption.toStdString();
    QCoro::Task<boost::json::object> request = send(Verb::Post, listingIdPath(id, "/stripe/confirm"), std::move(body));

    (void)co_await std::move(request);
}
