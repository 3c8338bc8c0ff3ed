// The academy orders client and its records.
#include "networks/academy/academy_orders_api.h"

#include "networks/academy/academy_values.h"
#include "networks/http_types.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_transport.h"
#include "utils/query_encoder.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace {

using academy_values::firstPresent;

// Turns the academy's order steps (quote, prepare, confirm, list) into JSON requests and reads the
// answers back into records. Each API method builds its body with the request's toJson, or an
// endpoint with a query for the list, passes it through ordersSend and gives the resulting object
// to the matching fromJson. The readers are tolerant: they replace missing parts with fallbacks or
// leave them unset, while ordersSend throws when the answer is not a JSON object. Nothing is kept
// between calls.
boost::json::string ordersText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(boost::json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// Leaves the key out altogether when the text is blank: "  SAVE10 " is sent as "SAVE10", while "
// " leaves the body untouched.
void putTrimmedIfAny(boost::json::object& body, std::string_view key, const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        body[key] = ordersText(trimmed);
    }
}

// The presence of a body picks the method: with one the request becomes a POST, without one the
// default options stand. Both parameters are taken by value so that the coroutine frame owns them
// across the suspension.
QCoro::Task<boost::json::object> ordersSend(QString endpoint, std::optional<boost::json::object> body) {
    RequestOptions options;
    if (body) {
        options.method = RequestMethod::Post;
        options.request = network_utils::jsonBody(std::move(*body));
    }
    auto sending = network_utils::buildHttpResponse(std::move(endpoint), std::move(options));
    const HttpResponse response = co_await std::move(sending);
    const std::optional<boost::json::value> answer = network_utils::handleResponse(response);
    // An empty answer, an array or a bare value ends here, so the fromJson readers can count on
    // getting an object.
    if (!answer || !answer->is_object()) {
        throw std::runtime_error("The academy answer is not a JSON object.");
    }
    co_return answer->get_object();
}

// Accepts null so that callers can pass the result of a "data" lookup unchecked; no data and no
// order object both give an empty optional.
std::optional<AcademyOrderRecord> orderIn(const boost::json::object* data) {
    if (data == nullptr) {
        return std::nullopt;
    }
    if (const auto* order = academy_json::pickMap(data->if_contains("order"))) {
        return AcademyOrderRecord::fromJson(*order);
    }
    return std::nullopt;
}

}  // namespace

boost::json::object AcademyQuoteRequest::toJson() const {
    boost::json::object body;
    body["course_id"] = courseId;
    body["program_id"] = programId;
    body["with_exam"] = withExam;
    // A code that is set but blank is dropped as well, so the body never carries an empty
    // promo_code.
    if (promoCode) {
        putTrimmedIfAny(body, "promo_code", *promoCode);
    }
    body["program_price"] = programPrice;
    body["exam_price"] = examPrice;
    return body;
}

AcademyQuoteResponse AcademyQuoteResponse::fromJson(const boost::json::object& json) {
    const boost::json::object* data = academy_json::pickMap(json.if_contains("data"));
    // Reads the wrapped and the bare form alike: {"data": {"amount_to_pay": 105}} and
    // {"amount_to_pay": 105} give the same amount. The reference points into `json`, so it must
    // not outlive this call.
    const boost::json::object& source = data != nullptr ? *data : json;
    AcademyQuoteResponse quote;
    quote.amountToPay = academy_json::doubleValue(source.if_contains("amount_to_pay"));
    quote.vat = academy_json::nullableDouble(source.if_contains("vat"));
    quote.subTotal = academy_json::nullableDouble(source.if_contains("sub_total"));
    quote.currency = academy_json::string(source.if_contains("currency"), QStringLiteral("AED"));
    return quote;
}

// Expects the order object itself, without its envelope. Single orders arrive through orderIn and
// list rows through AcademyOrdersPage::fromJson, so a change here affects both.
AcademyOrderRecord AcademyOrderRecord::fromJson(const boost::json::object& json) {
    AcademyOrderRecord order;
    order.orderUuid = academy_json::string(json.if_contains("order_uuid"));
    order.courseId = academy_json::intValue(json.if_contains("course_id"));
    order.programId = academy_json::intValue(json.if_contains("program_id"));
    order.courseName = academy_json::string(firstPresent(json, {"course_name", "course_title", "title"}));
    order.courseImage =
        academy_json::string(firstPresent(json, {"course_image", "course_image_url", "image_url", "image"}));
    order.category = academy_json::string(firstPresent(json, {"category", "course_category"}));
    order.programTitle = academy_json::string(firstPresent(json, {"program_title", "program_name"}));
    order.amountToPay = academy_json::doubleValue(json.if_contains("amount_to_pay"));
    order.currency = academy_json::string(json.if_contains("currency"), QStringLiteral("AED"));
    order.paymentStatus = academy_json::string(json.if_contains("payment_status"));
    order.status = academy_json::string(json.if_contains("status"));
    order.txnId = academy_json::string(json.if_contains("txn_id"));
    order.providerOrderId = academy_json::string(json.if_contains("provider_order_id"));
    order.providerError = academy_json::string(json.if_contains("provider_error"));
    order.createdAt = academy_json::dateValue(json.if_contains("created_at"));
    return order;
}

// The order status wins, and the payment status counts only when the former is blank. The blank
// test trims, but the chosen text is returned as it was received.
QString AcademyOrderRecord::effectiveStatus() const {
    return status.trimmed().isEmpty() ? paymentStatus : status;
}

// Compares exact, case-sensitive codes. With an empty status and a payment status of
// "payment_failed" the result is "Failed"; an empty or unlisted code falls through to "Pending
// Payment".
QString AcademyOrderRecord::displayStatus() const {
    const QString effective = effectiveStatus();
    if (effective == u"paid_done") {
        return QStringLiteral("Paid - Completed");
    }
    if (effective == u"paid_provider_failed") {
        return QStringLiteral("Paid - Provider Pending");
    }
    if (effective == u"payment_failed") {
        return QStringLiteral("Failed");
    }
    if (effective == u"cancelled") {
        return QStringLiteral("Cancelled");
    }
    return QStringLiteral("Pending Payment");
}

AcademyPreparedPayment AcademyPreparedPayment::fromJson(const boost::json::object& json) {
    AcademyPreparedPayment payment;
    payment.publishableKey = academy_json::string(json.if_contains("publishable_key"));
    payment.paymentIntentId = academy_json::string(json.if_contains("payment_intent_id"));
    payment.clientSecret = academy_json::string(json.if_contains("client_secret"));
    payment.amountToPay = academy_json::doubleValue(json.if_contains("amount_to_pay"));
    return payment;
}

// All three texts must be non-blank. The amount plays no part, so a payment of 0 can still count
// as usable.
bool AcademyPreparedPayment::usable() const {
    return !publishableKey.trimmed().isEmpty() && !paymentIntentId.trimmed().isEmpty() &&
           !clientSecret.trimmed().isEmpty();
}

// The buyer's details, ids and amount are written every time, even when empty or zero; the
// remaining keys appear only when there is something to send.
boost::json::object AcademyPrepareOrderRequest::toJson() const {
    boost::json::object body;
    body["first_name"] = ordersText(firstName.trimmed());
    body["last_name"] = ordersText(lastName.trimmed());
    body["email"] = ordersText(email.trimmed());
    body["mobile"] = ordersText(mobile.trimmed());
    body["course_id"] = courseId;
    body["program_id"] = programId;
    body["with_exam"] = withExam;
    body["amount_to_pay"] = amountToPay;
    // Tests whether a value is set, not its size: a subtotal of 0 is still sent, and the same goes
    // for the VAT below.
    if (subTotal) {
        body["sub_total"] = *subTotal;
    }
    if (vat) {
        body["vat"] = *vat;
    }
    if (promoCode) {
        putTrimmedIfAny(body, "promo_code", *promoCode);
    }
    putTrimmedIfAny(body, "course_name", courseName);
    putTrimmedIfAny(body, "course_image", courseImage);
    putTrimmedIfAny(body, "course_category", courseCategory);
    putTrimmedIfAny(body, "program_title", programTitle);
    putTrimmedIfAny(body, "program_language", programLanguage);
    putTrimmedIfAny(body, "program_location", programLocation);
    if (programStartDate) {
        body["program_start_date"] = ordersText(programStartDate->toIso8601String());
    }
    if (programEndDate) {
        body["program_end_date"] = ordersText(programEndDate->toIso8601String());
    }
    return body;
}

AcademyPrepareOrderResponse AcademyPrepareOrderResponse::fromJson(const boost::json::object& json) {
    AcademyPrepareOrderResponse answer;
    answer.status = academy_json::boolValue(json.if_contains("status"), false);
    answer.message = academy_json::string(json.if_contains("message"));
    const boost::json::object* data = academy_json::pickMap(json.if_contains("data"));
    // The fallback here is true, opposite to the one for status: an answer without data or without
    // the flag must not pass for an order that needs no payment.
    answer.requiresPayment =
        academy_json::boolValue(data != nullptr ? data->if_contains("requires_payment") : nullptr, true);
    answer.order = orderIn(data);
    // The payment stays unset unless data holds a payment object. Its contents are not checked
    // here; that is what usable() is for.
    if (data != nullptr) {
        if (const auto* payment = academy_json::pickMap(data->if_contains("payment"))) {
            answer.payment = AcademyPreparedPayment::fromJson(*payment);
        }
    }
    return answer;
}

// Both keys are written even if trimming leaves them empty, unlike the optional fields of the
// prepare request.
boost::json::object AcademyConfirmPaymentRequest::toJson() const {
    boost::json::object body;
    body["order_uuid"] = ordersText(orderUuid.trimmed());
    body["payment_intent_id"] = ordersText(paymentIntentId.trimmed());
    return body;
}

AcademyConfirmPaymentResponse AcademyConfirmPaymentResponse::fromJson(const boost::json::object& json) {
    AcademyConfirmPaymentResponse answer;
    answer.status = academy_json::boolValue(json.if_contains("status"), false);
    answer.message = academy_json::string(json.if_contains("message"));
    answer.order = orderIn(academy_json::pickMap(json.if_contains("data")));
    return answer;
}

// The answer nests two "data" levels: the outer one is the page, the inner one its rows. {"data":
// {"data": [{…}, 7], "current_page": 2, "last_page": 5}} gives one order on page 2 of 5.
AcademyOrdersPage AcademyOrdersPage::fromJson(const boost::json::object& json) {
    AcademyOrdersPage page;
    const boost::json::object* data = academy_json::pickMap(json.if_contains("data"));
    if (data == nullptr) {
        return page;
    }
    if (const auto* rows = data->if_contains("data"); rows != nullptr && rows->is_array()) {
        for (const auto& row : rows->get_array()) {
            // A row that is not an object is skipped rather than failing the page, so the list can
            // be shorter than the array received.
            if (row.is_object()) {
                page.orders.push_back(AcademyOrderRecord::fromJson(row.get_object()));
            }
        }
    }
    // Falling back to 1 for both numbers makes an answer without paging read as a single, complete
    // page.
    page.currentPage = academy_json::intValue(data->if_contains("current_page"), 1);
    page.lastPage = academy_json::intValue(data->if_contains("last_page"), 1);
    return page;
}

// Page 2 with " paid_done " gives "zelto-academy/my-orders?page=2&status=paid_done". An unset or
// blank status, or exactly "all", adds no filter.
QString AcademyOrdersApi::myOrdersEndpoint(int page, const std::optional<QString>& status) {
    QString endpoint = QStringLiteral("zelto-academy/my-orders?page=") + QString::number(page);
    const QString trimmed = status.value_or(QString()).trimmed();
    if (!trimmed.isEmpty() && trimmed != u"all") {
        // Encoded so that a character such as "&" in the status stays part of the value instead of
        // starting another parameter.
        endpoint += QStringLiteral("&status=") + query_encoder::encodeComponent(trimmed);
    }
    return endpoint;
}

QCoro::Task<AcademyQuoteResponse> AcademyOrdersApi::quote(AcademyQuoteRequest request) const {
    auto sending = ordersSend(QStringLiteral("zelto-academy/quote"), request.toJson());
    const boost::json::object answer = co_await std::move(sending);
    co_return AcademyQuoteResponse::fromJson(answer);
}

QCoro::Task<AcademyPrepareOrderResponse> AcademyOrdersApi::prepareOrder(AcademyPrepareOrderRequest request) const {
    auto sending = ordersSend(QStringLiteral("zelto-academy/prepare-order"), request.toJson());
    const boost::json::object answer = co_await std::move(sending);
    co_return AcademyPrepareOrderResponse::fromJson(answer);
}

QCoro::Task<AcademyConfirmPaymentResponse> AcademyOrdersApi::confirmPayment(
    AcademyConfirmPaymentRequest request) const {
    auto sending = ordersSend(QStringLiteral("zelto-academy/confirm-payment"), request.toJson());
    const boost::json::object answer = co_await std::move(sending);
    co_return AcademyConfirmPaymentResponse::fromJson(answer);
}

QCoro::Task<AcademyOrdersPage> AcademyOrdersApi::myOrders(int page, std::optional<QString> status) const {
    // Passing no body makes ordersSend keep its default method; the page and filter travel in the
    // endpoint's query.
    auto sending = ordersSend(myOrdersEndpoint(page, status), std::nullopt);
    const boost::json::object answer = co_await std::move(sending);
    co_return AcademyOrdersPage::fromJson(answer);
}
