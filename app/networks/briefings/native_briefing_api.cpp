/*
 * Sends the native briefing requests and turns their answers into records. The public calls hand a
 * path to request(), which yields the top-level object of a 200 answer, and then check the member
 * they need. A 503 failure stands alike for a closed client, a transport error and an unusable
 * answer, while any other HTTP status keeps its number. Requests share one cancel handle, and a
 * closed client cannot be reopened.
 */
#include "networks/briefings/native_briefing_api.h"

#include "networks/network_utils.h"
#include "utils/cancel_handle.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QUrlQuery>

namespace {

// Runs while a failure is already being reported, so an unreadable body gives none; an exception
// from here would hide the HTTP status.
std::optional<QString> nativeBriefingDenialCode(const QByteArray& body) {
    try {
        const auto json = json_read::parse(body);
        if (const auto* object = json.if_object()) {
            if (const auto* code = object->if_contains("code"); code && code->is_string()) {
                return json_read::textForm(*code);
            }
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

namespace native_briefing {

QStringList configuredDeliveryDomains() {
    QStringList domains;
    for (const char* key : {kDeliveryDomainSetting1, kDeliveryDomainSetting2}) {
        const auto value = appEnv().valueOr(QString::fromLatin1(key), QString()).trimmed();
        if (!value.isEmpty()) {
            domains.push_back(value);
        }
    }
    return domains;
}

}  // namespace native_briefing

NativeBriefingApi::NativeBriefingApi()
    : NativeBriefingApi(network_utils::buildBaseUrl(QString()), native_briefing::configuredDeliveryDomains()) {}

NativeBriefingApi::NativeBriefingApi(QUrl apiBase, QStringList deliveryDomains)
    : m_base(std::move(apiBase)), m_deliveryDomains(std::move(deliveryDomains)), m_cancel(CancelHandle::create()) {}

// In a destructor the virtual call reaches this class's own close(), even when a subclass
// overrides it.
NativeBriefingApi::~NativeBriefingApi() { close(); }

void NativeBriefingApi::close() {
    // Set before cancelling, so a caller resumed by the cancellation cannot start another request.
    m_closed = true;
    m_cancel->cancel();
}

QCoro::Task<boost::json::object> NativeBriefingApi::request(QString path, bool post) {
    if (m_closed) {
        throw BriefingFailure(503);
    }
    auto base = m_base.toString();
    // resolved() replaces whatever follows the base's last slash. A base path "/api" would lose
    // "api"; as "/api/" it gives "/api/mobile/v1/…".
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    QUrl url = QUrl(base).resolved(QUrl(path));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("windows"));
    url.setQuery(query);

    RequestOptions options;
    options.header = network_utils::buildHeaderTokens();
    options.method = post ? RequestMethod::Post : RequestMethod::Get;
    options.recoverSessionOnUnauthorized = false;
    options.bound = kRequestBound;
    options.cancel = m_cancel;
    if (post) {
        options.request = network_utils::jsonBody(boost::json::object{});
    }
    HttpResponse response;
    try {
        response = co_await network_utils::buildHttpResponse(url.toString(QUrl::FullyEncoded), std::move(options));
    } catch (const std::exception&) {
        throw BriefingFailure(503);
    }
    // Nothing but 200 is a success here: even a 204 is thrown, as a failure with status 204.
    if (response.statusCode != 200) {
        throw BriefingFailure(response.statusCode, nativeBriefingDenialCode(response.body));
    }
    try {
        auto json = json_read::parse(response.body);
        if (auto* object = json.if_object()) {
            co_return std::move(*object);
        }
    } catch (const std::exception&) {
    }
    // Reached both when the body does not parse and when it parses to something other than an
    // object, such as a list.
    throw BriefingFailure(503);
}

// Tells "nothing scheduled" from a broken answer: {"item": null} gives none, while {} fails with
// 503.
QCoro::Task<std::optional<BriefingEvent>> NativeBriefingApi::current() {
    const auto answer = co_await request(QStringLiteral("mobile/v1/briefing/current"), false);
    const auto* item = answer.if_contains("item");
    if (!item || !(item->is_null() || item->is_object())) {
        // A missing item, or one of another kind: no usable answer.
        throw BriefingFailure(503);
    }
    if (item->is_null()) {
        co_return std::nullopt;
    }
    co_return BriefingEvent::fromJson(item->get_object());
}

QCoro::Task<void> NativeBriefingApi::checkEligibility() {
    const auto answer = co_await request(QStringLiteral("mobile/v1/briefing/eligibility"), false);
    const auto* item = answer.if_contains("item");
    const auto* allowed = item && item->is_object() ? item->get_object().if_contains("allowed") : nullptr;
    // Only a literal true passes. A refusal, a missing flag and a value such as 1 all end in the
    // same 503.
    if (!allowed || !allowed->is_bool() || !allowed->get_bool()) {
        throw BriefingFailure(503);
    }
}

QCoro::Task<std::vector<BriefingRecording>> NativeBriefingApi::recordings() {
    const auto answer = co_await request(QStringLiteral("mobile/v1/academy/briefings"), false);
    const auto* items = answer.if_contains("items");
    if (!items || !items->is_array()) {
        throw BriefingFailure(503);
    }
    std::vector<BriefingRecording> list;
    for (const auto& entry : items->get_array()) {
        // Unlike a missing list, a bad entry does not fail the call. Of three entries, one a plain
        // text and one without an id, the result holds the remaining one.
        if (!entry.is_object()) {
            continue;
        }
        auto recording = BriefingRecording::fromJson(entry.get_object());
        if (!recording.id.isEmpty()) {
            list.push_back(std::move(recording));
        }
    }
    co_return list;
}

QCoro::Task<BriefingPlayback> NativeBriefingApi::playback(std::optional<QString> videoId) {
    // Checked before the path is built, so a malformed id looks to the caller just like a
    // recording that does not exist.
    if (videoId && !native_briefing::isBriefingVideoId(*videoId)) {
        throw BriefingFailure(404);
    }
    const auto path = videoId ? QStringLiteral("mobile/v1/academy/briefings/") +
                                    QString::fromUtf8(QUrl::toPercentEncoding(*videoId)) + QStringLiteral("/playback")
                              : QStringLiteral("mobile/v1/briefing/live/playback");
    // The only POST among these calls; request() gives it an empty JSON object as its body.
    const auto answer = co_await request(path, true);
    co_return native_briefing::readPlayback(answer, m_deliveryDomains);
}
