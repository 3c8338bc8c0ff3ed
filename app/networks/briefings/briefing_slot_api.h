// The weekly briefing slots from whichever source the main API names: the legacy briefing back end
// (its own origin, an API key, cursor pages) or the current source of the main API (numbered pages).
#pragma once

#include "models/briefings/briefing_slot.h"
#include "networks/http_types.h"
#include "networks/single_flight.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// An answer of an unexpected shape: "Invalid briefing source", "Invalid briefing page", …
class BriefingFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A source that cannot serve now: "QOVA briefings are paused".
class BriefingStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which slot source is in force, remembered 30 s; concurrent callers share one request.
class BriefingSourceRouter {
public:
    static constexpr char kLegacy[] = "legacy";
    static constexpr char kCurrent[] = "qova_v2";
    static constexpr qint64 kMemorySeconds = 30;

    // Reads the source record: the answer's "data" object (404 counts as {"mode": "legacy"}).
    using Fetch = std::function<QCoro::Task<boost::json::object>()>;

    // Without a fetch: GET "zelto/briefings/source" through the shared request function.
    explicit BriefingSourceRouter(Fetch fetch = {});

    [[nodiscard]] QCoro::Task<QString> resolve();
    // Forgets the remembered mode (tests, a signed-out session).
    void forget();

    [[nodiscard]] static QCoro::Task<boost::json::object> fetchSource();

private:
    [[nodiscard]] QCoro::Task<QString> resolveOnce();

    Fetch m_fetch;
    std::optional<QString> m_mode;
    std::optional<QDateTime> m_resolvedAt;
    ZeltoSingleFlight<QString> m_pending;
};

namespace briefing_slot_api {

// The settings of the legacy back end (data/.env.public). Its key defaults to the resource-API key.
inline constexpr char kLegacyBaseSetting[] = "ZELTO_BRIEFING_LEGACY_BASE_URL";
inline constexpr char kLegacyKeySetting[] = "ZELTO_BRIEFING_LEGACY_API_KEY";
// The legacy cursor is followed at most this many pages.
inline constexpr int kMaxLegacyPages = 1000;
inline constexpr int kMaxCurrentPages = 1000;

// One GET on the legacy back end, given the absolute address and the headers.
using LegacyGet = std::function<QCoro::Task<HttpResponse>(QUrl, HeaderMap)>;

// The process-wide router (created on first use) and legacy GET (replaceable; nullptr-like empty
// function restores the default: a GET bounded by 30 s that never renews a session).
[[nodiscard]] BriefingSourceRouter& source();
void setSource(BriefingSourceRouter* router);
void setLegacyGet(LegacyGet get);

// The check of every answer: a 2xx without a JSON content type is "invalid_response", another status
// "request_failed" (below 500) or "service_unavailable", each a ZeltoNetworkException.
void check(const HttpResponse& response);

// Every slot of the source in force, in page order. A record that cannot be read fails the whole list.
[[nodiscard]] QCoro::Task<std::vector<BriefingSlotModel>> listAll();
[[nodiscard]] QCoro::Task<BriefingSlotModel> getById(QString id);

// The legacy headers: "Accept" JSON and, over https or to this computer only, "X-API-Key".
[[nodiscard]] HeaderMap legacyHeaders(const QUrl& destination);

}  // namespace briefing_slot_api
