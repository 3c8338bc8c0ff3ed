// The business telephony client.
#include "networks/zelto_calling/zelto_calling_api.h"

#include "networks/http_types.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "utils/json_read.h"
#include "utils/query_encoder.h"

#include <algorithm>
#include <cmath>

namespace {

// Sends the calling requests under one path prefix and reads the account overview out of loosely
// typed JSON. overview() puts the context fields into a query string, while the other requests go
// through post(), which merges them into a JSON body. Either way the answer passes through
// handleResponse and then objectAnswer, so the caller ends up with a JSON object or an exception.
// CallingSnapshot keeps the received object and works out its values again at each call, with
// defaults for absent members. The version found by context() is the state that requests on one
// ZeltoCallingApi share.
const QString kPrefix = QStringLiteral("zelto-calling/");

boost::json::object objectAnswer(const std::optional<boost::json::value>& answer) {
    if (!answer || !answer->is_object()) {
        throw CallingResponseError();
    }
    return answer->get_object();
}

}  // namespace

// Each row is a copy, so it stays valid after the snapshot is gone. Elements that are not objects
// are skipped, so positions can shift: [{"id":1}, 5, {"id":2}] gives two rows, and the second one
// was the third element.
std::vector<boost::json::object> CallingSnapshot::rows(std::string_view member) const {
    std::vector<boost::json::object> found;
    const boost::json::value* list = m_json.if_contains(member);
    if (list == nullptr || !list->is_array()) {
        return found;
    }
    for (const boost::json::value& element : list->get_array()) {
        if (element.is_object()) {
            found.push_back(element.get_object());
        }
    }
    return found;
}

std::int64_t CallingSnapshot::number(const boost::json::value* value) {
    if (value == nullptr) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // Capped before the cast, since a value above the signed range would turn negative: 2^63
        // becomes 2^40. The signed branch above has no cap, which is why available() clamps for
        // itself.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value->get_uint64(), kMaxSeconds));
    }
    if (value->is_double()) {
        const double real = std::trunc(value->get_double());
        // Casting a double outside the 64-bit range is undefined behaviour, so NaN, infinities and
        // sizes from 9.2e18 up (just under 2^63) give 0. Otherwise the fraction is dropped toward
        // zero: 90.7 gives 90 and -1.5 gives -1.
        if (!std::isfinite(real) || std::fabs(real) >= 9.2e18) {
            return 0;
        }
        return static_cast<std::int64_t>(real);
    }
    // Decimal digits with an optional sign only: blanks around them do not parse.
    const QString text = json_read::textForm(*value);
    // toLongLong by itself skips surrounding whitespace, so without this test the text " 60" would
    // count as 60 instead of 0.
    if (text != text.trimmed()) {
        return 0;
    }
    bool ok = false;
    const qlonglong parsed = text.toLongLong(&ok, 10);
    // Digits too large for 64 bits fail the parse and give 0, not the cap.
    return ok ? parsed : 0;
}

QString CallingSnapshot::status() const {
    const boost::json::value* value = m_json.if_contains("status");
    // A JSON null counts as missing here, so hidden() is true for it as well.
    return value == nullptr || value->is_null() ? QStringLiteral("hidden") : json_read::textForm(*value);
}

bool CallingSnapshot::canBuy() const {
    const boost::json::value* value = m_json.if_contains("purchases_enabled");
    return value != nullptr && value->is_bool() && value->get_bool();
}

bool CallingSnapshot::ready() const {
    const boost::json::value* value = m_json.if_contains("voice_ready");
    return value != nullptr && value->is_bool() && value->get_bool();
}

std::int64_t CallingSnapshot::balance() const {
    return number(m_json.if_contains("balance_seconds"));
}

std::int64_t CallingSnapshot::reserved() const {
    return number(m_json.if_contains("reserved_seconds"));
}

std::int64_t CallingSnapshot::available() const {
    // Each clamped first: the difference of two extreme readings cannot overflow.
    const std::int64_t held = std::clamp<std::int64_t>(balance(), -kMaxSeconds, kMaxSeconds);
    const std::int64_t withheld = std::clamp<std::int64_t>(reserved(), -kMaxSeconds, kMaxSeconds);
    // With 600 balance and 90 reserved this gives 510; with 60 and 90 it gives 0, not -30. The
    // upper bound matters when reserved is negative, because the subtraction then adds to the
    // balance.
    return std::clamp<std::int64_t>(held - withheld, 0, kMaxSeconds);
}

boost::json::object ZeltoCallingApi::context() {
    if (!m_versionRead) {
        // Set before the lookup, so an absent service, a blank version or an exception is not
        // tried again: this object then sends no version for the rest of its life.
        m_versionRead = true;
        try {
            if (const auto* info = platform_services::get<platform::AppInfo>()) {
                const QString version = info->describe().version.trimmed();
                if (!version.isEmpty()) {
                    m_appVersion = version;
                }
            }
        } catch (...) {
            // Requests then go without "app_version".
        }
    }
    boost::json::object context;
    context["platform"] = "windows";
    if (m_appVersion) {
        context["app_version"] = m_appVersion->toStdString();
    }
    return context;
}

QCoro::Task<CallingSnapshot> ZeltoCallingApi::overview() {
    query_encoder::Pairs pairs;
    for (const auto& entry : context()) {
        pairs.emplace_back(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())),
                           json_read::textForm(entry.value()));
    }
    auto sending = network_utils::buildHttpResponse(kPrefix + QStringLiteral("overview?") + query_encoder::encode(pairs),
                                                    RequestOptions{});
    const HttpResponse response = co_await std::move(sending);
    co_return CallingSnapshot(objectAnswer(network_utils::handleResponse(response)));
}

// The parameters are taken by value because the coroutine frame then owns them while the request
// is awaited; references could outlive what they point to.
QCoro::Task<boost::json::object> ZeltoCallingApi::post(QString path, boost::json::object body) {
    boost::json::object sent = context();
    for (auto& entry : body) {
        // Written after the context fields, so a body member of the same name replaces the
        // context's value.
        sent[entry.key()] = std::move(entry.value());
    }
    RequestOptions options;
    options.method = RequestMethod::Post;
    options.request = network_utils::jsonBody(std::move(sent));
    auto sending = network_utils::buildHttpResponse(kPrefix + path, std::move(options));
    const HttpResponse response = co_await std::move(sending);
    co_return objectAnswer(network_utils::handleResponse(response));
}

QCoro::Task<boost::json::object> ZeltoCallingApi::reserve(QString to, std::optional<std::int64_t> numberId,
                                                          QString requestKey) {
    boost::json::object body;
    body["to"] = to.toStdString();
    // Tests presence, not value: a numberId of 0 is still sent as 0.
    if (numberId) {
        body["number_id"] = *numberId;
    }
    body["request_key"] = requestKey.toStdString();
    auto sending = post(QStringLiteral("calls"), std::move(body));
    co_return co_await std::move(sending);
}

// For callId "c7" this posts to calls/c7/stop with only the context fields as its body. The
// answer's content is dropped, but the await still matters: failures reach the caller through it,
// including CallingResponseError when the answer is not an object.
QCoro::Task<void> ZeltoCallingApi::stop(QString callId) {
    auto sending = post(QStringLiteral("calls/") + callId + QStringLiteral("/stop"), {});
    (void)co_await std::move(sending);
}

QCoro::Task<boost::json::object> ZeltoCallingApi::checkout(QString kind, std::int64_t itemId, QString requestKey) {
    boost::json::object body;
    body["kind"] = kind.toStdString();
    body["item_id"] = itemId;
    body["request_key"] = requestKey.toStdString();
    auto sending = post(QStringLiteral("checkout"), std::move(body));
    co_return co_await std::move(sending);
}

// Built like stop(), with an empty body of its own, but the answer is handed back to the caller.
QCoro::Task<boost::json::object> ZeltoCallingApi::refreshOrder(QString orderId) {
    auto sending = post(QStringLiteral("orders/") + orderId + QStringLiteral("/refresh"), {});
    co_return co_await std::move(sending);
}
