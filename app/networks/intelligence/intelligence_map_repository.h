// The REST client of the market-intelligence endpoints under "/api/v1/" of the main back end: a fixed
// endpoint table (path, cache class, contract keys, required query keys), answers from the shared disk
// cache while they are young enough, every answer shape flattened into a list of item maps with paging,
// payloads that plainly belong to another endpoint refused, latency telemetry (log category
// "zelto.intelligence", non-fatal records to the sink the wiring installs) and every failure mapped to
// IntelligenceApiFailure with a text ready to show.
//
// Whether the repository is configured is decided at each request from the session token of that moment
// (a repository made before sign-in works once the user has signed in). The build-time base address, API
// key and key header are settings ("ZELTO_INTELLIGENCE_V1_BASE_URL", "…_API_KEY", "…_API_KEY_HEADER"),
// blank by default: requests then carry the bearer token to the routing layer's public base address, and
// only over https or to this computer.
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/maps_v3/maps_v3_http.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

enum class IntelligenceCacheClass { reference, live, details, none };

// How long a stored answer of the class stays usable (zero for none).
[[nodiscard]] std::chrono::seconds intelligenceCacheLifetime(IntelligenceCacheClass cacheClass);

struct IntelligenceEndpoint {
    QString name;
    QString path;
    IntelligenceCacheClass cacheClass = IntelligenceCacheClass::live;
    QStringList contractKeys;
    QStringList requiredQuery;
    QStringList requiredBody;
};

namespace intelligence_endpoints {
[[nodiscard]] const IntelligenceEndpoint& areas();
[[nodiscard]] const IntelligenceEndpoint& market();
[[nodiscard]] const IntelligenceEndpoint& transactions();
[[nodiscard]] const IntelligenceEndpoint& publishedMarketAreas();
[[nodiscard]] const IntelligenceEndpoint& publishedMarketBuildings();
[[nodiscard]] const IntelligenceEndpoint& publishedLaunchProjects();
[[nodiscard]] const IntelligenceEndpoint& publishedRentalHeatmap();
[[nodiscard]] const IntelligenceEndpoint& publishedBuildingDetail();
[[nodiscard]] const IntelligenceEndpoint& publishedAreaDetail();
[[nodiscard]] const IntelligenceEndpoint& buildingDossier();
[[nodiscard]] const IntelligenceEndpoint& areaDossier();
// Every row, in table order.
[[nodiscard]] const std::vector<IntelligenceEndpoint>& all();
}  // namespace intelligence_endpoints

inline constexpr char kIntelligenceBaseUrlSetting[] = "ZELTO_INTELLIGENCE_V1_BASE_URL";
inline constexpr char kIntelligenceApiKeySetting[] = "ZELTO_INTELLIGENCE_V1_API_KEY";
inline constexpr char kIntelligenceApiKeyHeaderSetting[] = "ZELTO_INTELLIGENCE_V1_API_KEY_HEADER";

struct IntelligenceMapConfig {
    QString baseUrl;
    QString apiKey;
    QString apiKeyHeader = QStringLiteral("X-API-Key");
    QString token;
    QString cacheScope;
    std::chrono::milliseconds connectTimeout{20'000};
    std::chrono::milliseconds receiveTimeout{30'000};

    // The settings, else the routing layer's public base address (read now), with the given token and scope.
    [[nodiscard]] static IntelligenceMapConfig fromEnvironment(QString token, QString cacheScope);

    // Trimmed, one trailing "/" removed, then one trailing "/api/v1" (any letter case).
    [[nodiscard]] QString normalizedBaseUrl() const;
    // A base address, and an API key or the token given when the configuration was made, not blank (a
    // configuration made while signed out stays unconfigured).
    [[nodiscard]] bool isConfigured() const;
};

struct IntelligencePageData {
    std::vector<boost::json::object> items;
    // The rows as records, when the page was asked for as `layer`'s records (items then empty).
    IntelligenceV2Entities records;
    std::shared_ptr<const boost::json::value> payload = std::make_shared<const boost::json::value>();
    std::optional<QString> nextCursor;
    bool isDone = true;
    std::optional<std::int64_t> total;
    bool fromCache = false;
};

class IntelligenceApiFailure : public std::runtime_error {
public:
    explicit IntelligenceApiFailure(QString message, std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(message.toStdString()),
          m_message(std::move(message)),
          m_statusCode(statusCode) {}
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }

private:
    QString m_message;
    std::optional<int> m_statusCode;
};

namespace intelligence_telemetry {
// Where non-fatal failures of the repository go (the app's error reporter, installed by the wiring).
using NonFatalSink = std::function<void(std::exception_ptr failure, const QString& reason)>;
void setNonFatalSink(NonFatalSink sink);
}  // namespace intelligence_telemetry

namespace intelligence_map_wire {
// Cache key: scope ":" name ":" the query as compact JSON sorted by key ":".
[[nodiscard]] QString cacheKey(const QString& scope, const QString& endpoint,
                               const boost::json::object& query);
// The query without none values and texts blank after trimming.
[[nodiscard]] boost::json::object cleanQuery(const boost::json::object& query);
}  // namespace intelligence_map_wire

class IntelligenceMapRepository {
public:
    using TokenSource = std::function<QString()>;

    // `http`: the network when none; `cache`: the shared file's object when none; `currentToken`: the
    // session store's token when none.
    explicit IntelligenceMapRepository(IntelligenceMapConfig config, std::shared_ptr<MapsV3Http> http = {},
                                       std::shared_ptr<IntelligenceDiskCache> cache = {},
                                       TokenSource currentToken = {});

    [[nodiscard]] QCoro::Task<IntelligencePageData> get(const IntelligenceEndpoint& endpoint,
                                                        boost::json::object query,
                                                        std::shared_ptr<MapsV3CancelToken> cancel,
                                                        bool refresh = false);

    // The same request, its page read as `layer`'s records (v2_page: the answer's bytes read on a worker
    // without a tree, kept in the cache as its text): `records` filled, `items` empty.
    [[nodiscard]] QCoro::Task<IntelligencePageData> getRecords(const IntelligenceEndpoint& endpoint,
                                                               boost::json::object query, IntelligenceV2Layer layer,
                                                               std::shared_ptr<MapsV3CancelToken> cancel,
                                                               bool refresh = false);

    [[nodiscard]] const IntelligenceMapConfig& config() const { return m_config; }
    [[nodiscard]] const std::shared_ptr<IntelligenceDiskCache>& cache() const { return m_cache; }

private:
    [[nodiscard]] QCoro::Task<IntelligencePageData> request(const IntelligenceEndpoint& endpoint, boost::json::object query,
                                                            std::optional<IntelligenceV2Layer> records,
                                                            std::shared_ptr<MapsV3CancelToken> cancel, bool refresh);

    IntelligenceMapConfig m_config;
    std::shared_ptr<MapsV3Http> m_http;
    std::shared_ptr<IntelligenceDiskCache> m_cache;
    TokenSource m_currentToken;
};
