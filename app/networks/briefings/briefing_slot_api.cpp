/*
 * Serves briefing slots by asking a router which source is in force and then speaking that
 * source's protocol. The legacy branch follows cursors on its own origin through a replaceable
 * GET; the current branch counts numbered pages through the shared request function. Both pass
 * each answer through check() before decoding it, and both read slots with the same record reader.
 * The router in use, its remembered mode and the replaced GET are process-wide state. Failures
 * leave as exceptions, so a caller gets a complete list or none.
 */
#include "networks/briefings/briefing_slot_api.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/network_utils.h"
#include "networks/resource_api/api_config.h"
#include "networks/zelto_network_exception.h"
#include "utils/clock.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace {

constexpr char kBriefingInvalidSource[] = "Invalid briefing source";
constexpr char kBriefingInvalidPage[] = "Invalid briefing page";
constexpr char kBriefingIncompletePages[] = "Incomplete briefing pages";
constexpr char kBriefingSourceChanged[] = "Briefing source changed; refresh the list";

// Not owned: whoever sets a router keeps it alive while it is in force. Null selects the built-in
// one in source().
BriefingSourceRouter* g_briefingSource = nullptr;

briefing_slot_api::LegacyGet& slotApiLegacyGetSlot() {
    static briefing_slot_api::LegacyGet get;
    return get;
}

// With session recovery off, a 401 from the legacy back end reaches check() as a plain failure and
// does not start a renewal.
QCoro::Task<HttpResponse> slotApiDefaultGet(QUrl url, HeaderMap headers) {
    RequestOptions options;
    options.header = std::move(headers);
    options.recoverSessionOnUnauthorized = false;
    options.bound = RestTransport::kRequestTimeout;
    co_return co_await network_utils::buildHttpResponse(url.toString(QUrl::FullyEncoded), std::move(options));
}

QCoro::Task<HttpResponse> slotApiGet(QUrl url, HeaderMap headers) {
    if (const auto& replaced = slotApiLegacyGetSlot()) {
        co_return co_await replaced(std::move(url), std::move(headers));
    }
    co_return co_await slotApiDefaultGet(std::move(url), std::move(headers));
}

// The legacy origin, or "not configured" before anything is sent: a blank or relative setting would
// otherwise become a path on the main back end, sent there without the key and through its failover.
QString slotApiLegacyBase() {
    auto base = appEnv().valueOr(QString::fromLatin1(briefing_slot_api::kLegacyBaseSetting), QString()).trimmed();
    // The paths joined on later begin with a slash, so a setting ending in "/base//" is cut to
    // "/base" and the join holds a single one.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    // Testing the host matters as well as validity: a setting such as "briefings:8443" parses as a
    // scheme and a path with no host, and is refused here.
    const QUrl origin(base, QUrl::StrictMode);
    const QString scheme = origin.scheme().toLower();
    if (!origin.isValid() || origin.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
        throw ZeltoNetworkException(
            QStringLiteral("not_configured"),
            ui_copy::zeltoUiCopy(app_language::currentCode(),
                                 QStringLiteral("Weekly Briefings are not configured yet.")));
    }
    return base;
}

// Returns the object by value because the parsed document ends with this function. Callers hold it
// in a local, since the pointers they get from if_contains() point into it.
boost::json::object slotApiDecoded(const HttpResponse& response) {
    auto json = json_read::parse(response.body);
    return json_read::asObject(json, "briefing answer");
}

// Reads the records of a page's list; a record that cannot be read fails the whole list, so the page
// shows the failure in place of a list that silently lacks a slot.
void slotApiAppend(const boost::json::array& items, std::vector<BriefingSlotModel>& slots) {
    for (const auto& item : items) {
        if (!item.is_object()) {
            throw json_read::JsonReadError("data", "list of objects", "list with another value");
        }
        slots.push_back(BriefingSlotModel::fromJson(item.get_object()));
    }
}

// Follows the cursor until a page names no further one. Any failed page throws away what was
// gathered so far.
QCoro::Task<std::vector<BriefingSlotModel>> slotApiListLegacy() {
    std::vector<BriefingSlotModel> slots;
    std::optional<QString> cursor;
    QSet<QString> seen;
    const auto base = slotApiLegacyBase();
    for (int page = 0;; ++page) {
        // Page indexes 0 to 999 are fetched. If the thousandth page still names a cursor, the next
        // turn throws before sending, so a cut-off list is never returned as complete.
        if (page >= briefing_slot_api::kMaxLegacyPages) {
            throw BriefingFormatError(kBriefingIncompletePages);
        }
        QUrl url(base + QStringLiteral("/api/v1/briefing-slots"));
        if (cursor) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("cursor"), *cursor);
            url.setQuery(query);
        }
        // Built anew for each page from the address actually requested, because that address
        // decides whether the key may go along.
        auto headers = briefing_slot_api::legacyHeaders(url);
        const auto response = co_await slotApiGet(url, std::move(headers));
        briefing_slot_api::check(response);
        const auto answer = slotApiDecoded(response);
        const auto* data = answer.if_contains("data");
        if (!data || !data->is_array()) {
            throw json_read::JsonReadError("data", "list", data ? json_read::textForm(*data).toStdString() : "absent");
        }
        slotApiAppend(data->get_array(), slots);
        // Cleared before the pagination is read, so an answer without pagination, or with a null
        // one, counts as the last page.
        cursor.reset();
        if (const auto* pagination = answer.if_contains("pagination"); pagination && !pagination->is_null()) {
            if (!pagination->is_object()) {
                throw json_read::JsonReadError("pagination", "object", "another value");
            }
            const auto isDone = json_read::boolean(pagination->get_object(), "isDone");
            const auto next = json_read::text(pagination->get_object(), "nextCursor");
            if (isDone == false && next) {
                // A cursor seen before would lead round in a circle. With answers naming A, B and
                // then A again, the third answer throws and no fourth request is sent.
                if (seen.contains(*next)) {
                    throw BriefingFormatError(kBriefingInvalidPage);
                }
                seen.insert(*next);
                cursor = next;
            }
        }
        if (!cursor) {
            co_return slots;
        }
    }
}

QCoro::Task<std::vector<BriefingSlotModel>> slotApiListCurrent() {
    std::vector<BriefingSlotModel> slots;
    for (std::int64_t page = 1; page <= briefing_slot_api::kMaxCurrentPages; ++page) {
        const auto endpoint = QStringLiteral("zelto/briefings/v2/slots?page=%1").arg(page);
        const auto response = co_await network_utils::buildHttpResponse(endpoint);
        briefing_slot_api::check(response);
        const auto answer = slotApiDecoded(response);
        const auto* data = answer.if_contains("data");
        const auto* current = answer.if_contains("current_page");
        const auto* last = answer.if_contains("last_page");
        // The page number must come back as asked; otherwise a back end that ignored the parameter
        // would have the same slots added again and again.
        if (!data || !data->is_array() || !current || !current->is_int64() || current->get_int64() != page || !last ||
            !last->is_int64()) {
            throw BriefingFormatError(kBriefingInvalidPage);
        }
        slotApiAppend(data->get_array(), slots);
        // The last page is read from each answer, so a list that grows or shrinks during the walk
        // is followed. With last_page 3 the walk ends after page 3; an empty source giving
        // last_page 0 ends after page 1 with an empty list.
        if (page >= last->get_int64()) {
            co_return slots;
        }
        // An empty page before the announced last one means slots are missing, so the walk fails
        // here and does not run on to the cap.
        if (data->get_array().empty()) {
            throw BriefingFormatError(kBriefingIncompletePages);
        }
    }
    throw BriefingFormatError(kBriefingIncompletePages);
}

BriefingSlotModel slotApiSlotOf(const HttpResponse& response) {
    briefing_slot_api::check(response);
    const auto answer = slotApiDecoded(response);
    const auto* data = answer.if_contains("data");
    if (!data || !data->is_object()) {
        throw json_read::JsonReadError("data", "object", "another value");
    }
    return BriefingSlotModel::fromJson(data->get_object());
}

}  // namespace

BriefingSourceRouter::BriefingSourceRouter(Fetch fetch) : m_fetch(std::move(fetch)) {
    if (!m_fetch) {
        m_fetch = &BriefingSourceRouter::fetchSource;
    }
}

// Empties the pair that resolve() tests together, so the next call cannot be answered from memory.
void BriefingSourceRouter::forget() {
    m_mode.reset();
    m_resolvedAt.reset();
}

QCoro::Task<boost::json::object> BriefingSourceRouter::fetchSource() {
    const auto response = co_await network_utils::buildHttpResponse(QStringLiteral("zelto/briefings/source"));
    // Must come before check(), which would turn the 404 into a "request_failed" exception.
    if (response.statusCode == 404) {
        co_return boost::json::object{{"mode", kLegacy}};
    }
    briefing_slot_api::check(response);
    boost::json::value json;
    // Unparsable text is reported as the same format error as a missing "data" object, so callers
    // meet one error for a bad source record.
    try {
        json = json_read::parse(response.body);
    } catch (const json_read::JsonReadError&) {
        throw BriefingFormatError(kBriefingInvalidSource);
    }
    const auto* object = json.if_object();
    const auto* data = object ? object->if_contains("data") : nullptr;
    if (!data || !data->is_object()) {
        throw BriefingFormatError(kBriefingInvalidSource);
    }
    co_return data->get_object();
}

QCoro::Task<QString> BriefingSourceRouter::resolve() {
    const auto now = appClock().now();
    // The second time test covers a clock set back. Resolved at 12:00:00, the mode is reused at
    // 12:00:29 and asked again at 12:00:30; at 11:00:00 the age is -3600 s, which passes the first
    // test and fails the second.
    if (m_mode && m_resolvedAt && m_resolvedAt->secsTo(now) < kMemorySeconds && *m_resolvedAt <= now) {
        // A copy: QCoro moves what co_return is given, even a member.
        QString remembered = *m_mode;
        co_return remembered;
    }
    // The task works on this router's fields when the answer arrives, so the router must outlive
    // the request.
    co_return co_await m_pending.run([this] { return resolveOnce(); });
}

QCoro::Task<QString> BriefingSourceRouter::resolveOnce() {
    // The copy lives in the coroutine's frame, which keeps the callable and its captures alive
    // while the fetch is suspended.
    auto fetch = m_fetch;
    const auto record = co_await fetch();
    const auto* mode = record.if_contains("mode");
    // An unknown mode is an error and does not fall back to legacy, so a new source name cannot
    // quietly send requests to the wrong back end.
    if (!mode || !mode->is_string() || (mode->get_string() != kLegacy && mode->get_string() != kCurrent)) {
        throw BriefingFormatError(kBriefingInvalidSource);
    }
    const QString resolved = QString::fromUtf8(mode->get_string().data(), qsizetype(mode->get_string().size()));
    if (resolved == QLatin1String(kCurrent)) {
        // Only a literal true lets the current source serve; an absent flag or the text "true"
        // counts as paused. Nothing is remembered then, so a later call asks again.
        const auto* available = record.if_contains("v2_available");
        if (!available || !available->is_bool() || !available->get_bool()) {
            forget();
            throw BriefingStateError("QOVA briefings are paused");
        }
    }
    // Stored only once all checks have passed. The time is taken after the fetch, so the 30 s run
    // from the answer, not from the question.
    m_mode = resolved;
    m_resolvedAt = appClock().now();
    co_return resolved;
}

namespace briefing_slot_api {

BriefingSourceRouter& source() {
    if (g_briefingSource) {
        return *g_briefingSource;
    }
    static BriefingSourceRouter router;
    return router;
}

void setSource(BriefingSourceRouter* router) { g_briefingSource = router; }

// Set it while no legacy request is running: slotApiGet() refers to this stored function and does
// not copy it.
void setLegacyGet(LegacyGet get) { slotApiLegacyGetSlot() = std::move(get); }

void check(const HttpResponse& response) {
    const auto status = response.statusCode;
    if (status >= 200 && status <= 299) {
        // A substring test, so "application/json; charset=utf-8" passes while an HTML page sent
        // with status 200 is refused before parsing.
        if (!response.header("content-type").toLower().contains("application/json")) {
            throw ZeltoNetworkException(QStringLiteral("invalid_response"),
                                        QStringLiteral("Weekly Briefings received an unexpected response. Please try again."));
        }
        return;
    }
    const auto requestId = response.header("x-request-id");
    const auto id = requestId.isEmpty() ? std::nullopt : std::optional<QString>(QString::fromUtf8(requestId));
    // Also takes in redirects and any status below 200, not just the 4xx range.
    if (status < 500) {
        throw ZeltoNetworkException(QStringLiteral("request_failed"),
                                    QStringLiteral("Weekly Briefings could not be refreshed. Please try again."), status, id);
    }
    throw ZeltoNetworkException(QStringLiteral("service_unavailable"),
                                QStringLiteral("Weekly Briefings is temporarily unavailable. Please try again shortly."),
                                status, id);
}

HeaderMap legacyHeaders(const QUrl& destination) {
    HeaderMap headers{{QStringLiteral("Accept"), QStringLiteral("application/json")}};
    // QHostAddress reads numeric addresses only, so the name "localhost" needs its own comparison.
    const bool secure = destination.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
                        QHostAddress(destination.host()).isLoopback() ||
                        destination.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    auto key = appEnv().valueOr(QString::fromLatin1(kLegacyKeySetting), QString()).trimmed();
    if (key.isEmpty()) {
        key = ApiConfigStore::instance().config().apiKey.trimmed();
    }
    // Without a secure destination the request still goes out, merely without the key.
    if (secure && !key.isEmpty()) {
        headers.insert(QStringLiteral("X-API-Key"), key);
    }
    return headers;
}

QCoro::Task<std::vector<BriefingSlotModel>> listAll() {
    // Resolved once for the whole list, so its pages cannot mix two sources if the mode changes
    // midway.
    const auto mode = co_await source().resolve();
    if (mode == QLatin1String(BriefingSourceRouter::kCurrent)) {
        co_return co_await slotApiListCurrent();
    }
    co_return co_await slotApiListLegacy();
}

QCoro::Task<BriefingSlotModel> getById(QString id) {
    const auto mode = co_await source().resolve();
    if (mode == QLatin1String(BriefingSourceRouter::kCurrent)) {
        // The id's form tells which source it came from. One kept from a legacy list fails here,
        // and the user is asked to refresh instead of getting a misleading "not found".
        static const QRegularExpression pattern(QStringLiteral("^qova:[0-9a-fA-F-]{36}$"));
        if (!pattern.match(id).hasMatch()) {
            throw BriefingFormatError(kBriefingSourceChanged);
        }
        // mid(5) drops the five characters of "qova:", which the endpoint does not take.
        const auto response = co_await network_utils::buildHttpResponse(QStringLiteral("zelto/briefings/v2/slots/") + id.mid(5));
        co_return slotApiSlotOf(response);
    }
    if (id.startsWith(QLatin1String("qova:"))) {
        throw BriefingFormatError(kBriefingSourceChanged);
    }
    // Encoding keeps the id within one path segment: "a/b" is sent as "a%2Fb".
    const QUrl url(slotApiLegacyBase() + QStringLiteral("/api/v1/briefing-slots/") +
                   QString::fromUtf8(QUrl::toPercentEncoding(id)));
    auto headers = legacyHeaders(url);
    const auto response = co_await slotApiGet(url, std::move(headers));
    co_return slotApiSlotOf(response);
}

}  // namespace briefing_slot_api
