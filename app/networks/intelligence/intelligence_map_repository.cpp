// The "/api/v1/" intelligence repository: the endpoint repoTable, the request with its cache, the parse
// rules.
#include "networks/intelligence/intelligence_map_repository.h"

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/intelligence/intelligence_settings.h"
#include "networks/intelligence/intelligence_v2_page_reader.h"
#include "networks/routing/routing_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/clock.h"
#include "utils/dotenv.h"
#include "utils/json_read.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcIntelligence, "zelto.intelligence")

namespace {

intelligence_telemetry::NonFatalSink& repoNonFatalSink() {
    static intelligence_telemetry::NonFatalSink sink;
    return sink;
}

IntelligenceEndpoint repoRow(const char* name, const char* path, IntelligenceCacheClass cacheClass,
                             QStringList contract, QStringList required = {}) {
    return IntelligenceEndpoint{QString::fromLatin1(name), QString::fromLatin1(path), cacheClass,
                                std::move(contract),       std::move(required),       {}};
}

const std::vector<IntelligenceEndpoint>& repoTable() {
    using C = IntelligenceCacheClass;
    static const std::vector<IntelligenceEndpoint> rows = {
        repoRow("areas", "/api/v1/intelligence-map/areas", C::reference,
                {"area", "areaName", "normalizedArea", "name"}),
        repoRow("market", "/api/v1/intelligence-map/market", C::live,
                {"area", "avgPricePerSqft", "totalTransactions"}),
        repoRow("transactions", "/api/v1/intelligence-map/transactions", C::live,
                {"transactionDate", "instanceDate", "date", "amount", "actualWorth", "area", "areaName"}),
        repoRow("published-market-areas", "/api/v1/market-intelligence/areas", C::reference,
                {"name", "avgPriceSqft", "totalTransactions", "projectCount"}),
        repoRow("published-market-buildings", "/api/v1/market-intelligence/buildings", C::live,
                {"id", "name", "buildingName", "area", "avgPriceSqft", "grossYieldPct"}),
        repoRow("published-launch-projects", "/api/v1/launch-intelligence", C::live,
                {"project_id", "project_name", "latitude", "longitude"}),
        repoRow("published-market-rental-heatmap", "/api/v1/market-intelligence/rental-heatmap", C::live, {}),
        repoRow("published-market-building-detail", "/api/v1/market-intelligence/building-detail", C::details,
                {}, {"name"}),
        repoRow("published-market-area-detail", "/api/v1/market-intelligence/area-detail", C::details, {},
                {"area"}),
        repoRow("published-fia-building-dossier", "/api/v1/fia/building-dossier", C::details, {}),
        repoRow("published-fia-area-dossier", "/api/v1/fia/area-dossier", C::details, {}, {"area"}),
    };
    return rows;
}

bool repoBlankText(const boost::json::value& value) {
    return value.is_string() &&
           QString::fromUtf8(value.get_string().data(), static_cast<qsizetype>(value.get_string().size()))
               .trimmed()
               .isEmpty();
}

QString repoQueryValueText(const boost::json::value& value) {
    if (value.is_string()) {
        return QString::fromUtf8(value.get_string().data(),
                                 static_cast<qsizetype>(value.get_string().size()));
    }
    if (value.is_number()) {
        return v3JsonNumberText(value);
    }
    if (value.is_bool()) {
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return QString::fromStdString(json_write::serialize(value));
}

QString repoKeyText(boost::json::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

std::string repoLatin(const QString& text) {
    return text.toStdString();
}

QString repoStatusOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const IntelligenceApiFailure& api) {
        return api.message();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

void repoRecordTelemetry(const IntelligenceEndpoint& endpoint, const QElapsedTimer& stopwatch, bool cacheHit,
                         std::exception_ptr failure = {}) {
    const qint64 latency = stopwatch.nsecsElapsed() / 1'000 / 1'000;
    qCDebug(lcIntelligence).noquote()
        << "intelligence_last_endpoint=" + endpoint.name
        << "intelligence_last_latency_ms=" + QString::number(latency)
        << "intelligence_last_cache_hit=" + QString::fromLatin1(cacheHit ? "true" : "false");
    if (!failure) {
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const IntelligenceApiFailure& api) {
        if (api.statusCode() == 404) {
            return;
        }
    } catch (...) {
    }
    const QString reason = QStringLiteral("Intelligence Map endpoint failure: ") + endpoint.name;
    qCWarning(lcIntelligence).noquote() << reason << repoStatusOf(failure);
    if (const intelligence_telemetry::NonFatalSink& sink = repoNonFatalSink()) {
        try {
            sink(failure, reason);
        } catch (...) {
            // The reporter's own failures are ignored.
        }
    }
}

bool repoLooksLikeTimeOut(const QString& text) {
    return text.contains(QLatin1String("timed out"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("time-out"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("timeout"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("Operation canceled"), Qt::CaseInsensitive);
}

IntelligenceApiFailure repoStatusFailure(int status) {
    if (status == 401 || status == 403) {
        return IntelligenceApiFailure(QStringLiteral("Intelligence access was denied."), status);
    }
    if (status == 429) {
        return IntelligenceApiFailure(QStringLiteral("Intelligence is busy. Please try again shortly."),
                                      status);
    }
    return IntelligenceApiFailure(QStringLiteral("Intelligence service returned HTTP %1.").arg(status),
                                  status);
}

}  // namespace

std::chrono::seconds intelligenceCacheLifetime(IntelligenceCacheClass cacheClass) {
    switch (cacheClass) {
        case IntelligenceCacheClass::reference:
            return std::chrono::seconds(86'400);
        case IntelligenceCacheClass::live:
            return std::chrono::seconds(300);
        case IntelligenceCacheClass::details:
            return std::chrono::seconds(900);
        case IntelligenceCacheClass::none:
            return std::chrono::seconds(0);
    }
    return std::chrono::seconds(0);
}

namespace intelligence_endpoints {
const IntelligenceEndpoint& areas() {
    return repoTable()[0];
}
const IntelligenceEndpoint& market() {
    return repoTable()[1];
}
const IntelligenceEndpoint& transactions() {
    return repoTable()[2];
}
const IntelligenceEndpoint& publishedMarketAreas() {
    return repoTable()[3];
}
const IntelligenceEndpoint& publishedMarketBuildings() {
    return repoTable()[4];
}
const IntelligenceEndpoint& publishedLaunchProjects() {
    return repoTable()[5];
}
const IntelligenceEndpoint& publishedRentalHeatmap() {
    return repoTable()[6];
}
const IntelligenceEndpoint& publishedBuildingDetail() {
    return repoTable()[7];
}
const IntelligenceEndpoint& publishedAreaDetail() {
    return repoTable()[8];
}
const IntelligenceEndpoint& buildingDossier() {
    return repoTable()[9];
}
const IntelligenceEndpoint& areaDossier() {
    return repoTable()[10];
}
const std::vector<IntelligenceEndpoint>& all() {
    return repoTable();
}
}  // namespace intelligence_endpoints

void intelligence_telemetry::setNonFatalSink(NonFatalSink sink) {
    repoNonFatalSink() = std::move(sink);
}

IntelligenceMapConfig IntelligenceMapConfig::fromEnvironment(QString token, QString cacheScope) {
    IntelligenceMapConfig config;
    DotEnv& env = appEnv();
    config.baseUrl = env.valueOr(QString::fromLatin1(kIntelligenceBaseUrlSetting), {}).trimmed();
    if (config.baseUrl.isEmpty()) {
        config.baseUrl = ZeltoRoutingService::instance().currentResolution().publicBaseUrl;
    }
    config.apiKey = env.valueOr(QString::fromLatin1(kIntelligenceApiKeySetting), {}).trimmed();
    const QString header = env.valueOr(QString::fromLatin1(kIntelligenceApiKeyHeaderSetting), {}).trimmed();
    if (!header.isEmpty()) {
        config.apiKeyHeader = header;
    }
    config.token = std::move(token);
    config.cacheScope = std::move(cacheScope);
    return config;
}

QString IntelligenceMapConfig::normalizedBaseUrl() const {
    QString base = baseUrl.trimmed();
    if (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    if (base.endsWith(QLatin1String("/api/v1"), Qt::CaseInsensitive)) {
        base.chop(7);
    }
    return base;
}

bool IntelligenceMapConfig::isConfigured() const {
    return !baseUrl.trimmed().isEmpty() && (!apiKey.trimmed().isEmpty() || !token.trimmed().isEmpty());
}

QString intelligence_map_wire::cacheKey(const QString& scope, const QString& endpoint,
                                        const boost::json::object& query) {
    std::vector<std::pair<QString, const boost::json::value*>> entries;
    for (const auto& entry : query) {
        entries.emplace_back(repoKeyText(entry.key()), &entry.value());
    }
    // Code-unit order of the keys (QString compares UTF-16 code units).
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    boost::json::object sorted;
    for (const auto& [key, value] : entries) {
        sorted.emplace(repoLatin(key), *value);
    }
    return scope + QLatin1Char(':') + endpoint + QLatin1Char(':') +
           QString::fromStdString(json_write::serialize(sorted)) + QLatin1Char(':');
}

boost::json::object intelligence_map_wire::cleanQuery(const boost::json::object& query) {
    boost::json::object cleaned;
    for (const auto& entry : query) {
        if (entry.value().is_null() || repoBlankText(entry.value())) {
            continue;
        }
        cleaned.emplace(entry.key(), entry.value());
    }
    return cleaned;
}

IntelligenceMapRepository::IntelligenceMapRepository(IntelligenceMapConfig config,
                                                     std::shared_ptr<MapsV3Http> http,
                                                     std::shared_ptr<IntelligenceDiskCache> cache,
                                                     TokenSource currentToken)
    : m_config(std::move(config)),
      m_http(http ? std::move(http) : MapsV3Http::network()),
      m_cache(cache ? std::move(cache) : IntelligenceDiskCache::shared()),
      m_currentToken(currentToken ? std::move(currentToken)
                                  : TokenSource([] { return main::appStore().token(); })) {}

namespace {

// The bearer token of this request: the session's current one, else the configuration's.
QString repoBearerToken(const IntelligenceMapConfig& config, const QString& current) {
    const QString trimmed = current.trimmed();
    return trimmed.isEmpty() ? config.token.trimmed() : trimmed;
}

QCoro::Task<std::optional<IntelligenceCacheEntry>> repoReadCache(std::shared_ptr<IntelligenceDiskCache> cache,
                                                                 QString key) {
    co_return co_await cache->read(std::move(key));
}

QCoro::Task<void> repoWriteCacheText(std::shared_ptr<IntelligenceDiskCache> cache, QString key, QByteArray text) {
    try {
        co_await cache->write(std::move(key), std::move(text));
    } catch (...) {
        // Never reported: the answer was already given.
    }
}

// An answer read as records: its page, or the page rules' refusal (reported after the cancel check, as
// a refusal of the answer's tree is).
struct RepoRecordsRead {
    std::optional<IntelligencePageData> page;
    std::exception_ptr refused;
};

// Runs on a worker: the answer's bytes as `layer`'s records, or as items.
RepoRecordsRead repoReadRecords(std::string_view body, const IntelligenceEndpoint& endpoint,
                                std::optional<IntelligenceV2Layer> layer) {
    RepoRecordsRead out;
    try {
        out.page = v2_page::read(body, endpoint, layer);
    } catch (...) {
        out.refused = std::current_exception();
    }
    return out;
}

// A cached answer as its page, read from its text on a worker as it was when it arrived.
QCoro::Task<IntelligencePageData> repoPageOfEntry(IntelligenceCacheEntry entry, IntelligenceEndpoint endpoint,
                                                  std::optional<IntelligenceV2Layer> layer) {
    auto read = [entry, endpoint, layer] {
        const QByteArray text = entry.text ? *entry.text : json_write::toBytes(*entry.payload);
        return v2_page::read(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                             endpoint, layer);
    };
    co_return co_await worker_task::run(std::move(read));
}

}  // namespace

QCoro::Task<IntelligencePageData> IntelligenceMapRepository::get(const IntelligenceEndpoint& endpoint,
                                                                 boost::json::object query,
                                                                 std::shared_ptr<MapsV3CancelToken> cancel,
                                                                 bool refresh) {
    return request(endpoint, std::move(query), std::nullopt, std::move(cancel), refresh);
}

QCoro::Task<IntelligencePageData> IntelligenceMapRepository::getRecords(const IntelligenceEndpoint& endpoint,
                                                                        boost::json::object query, IntelligenceV2Layer layer,
                                                                        std::shared_ptr<MapsV3CancelToken> cancel,
                                                                        bool refresh) {
    return request(endpoint, std::move(query), layer, std::move(cancel), refresh);
}

QCoro::Task<IntelligencePageData> IntelligenceMapRepository::request(const IntelligenceEndpoint& endpointRow,
                                                                     boost::json::object query,
                                                                     std::optional<IntelligenceV2Layer> records,
                                                                     std::shared_ptr<MapsV3CancelToken> cancel,
                                                                     bool refresh) {
    const IntelligenceEndpoint endpoint = endpointRow;
    const IntelligenceMapConfig config = m_config;
    std::shared_ptr<MapsV3Http> http = m_http;
    std::shared_ptr<IntelligenceDiskCache> cache = m_cache;
    if (!cancel) {
        cancel = MapsV3CancelToken::create();
    }
    // Read at the request (step 7), after the cache: a token renewed meanwhile is the one sent.
    const TokenSource currentToken = m_currentToken;
    // 1. Configured, from the token the configuration was made with.
    if (!config.isConfigured()) {
        throw IntelligenceApiFailure(QStringLiteral("Intelligence Map is not configured for this build."));
    }
    // 2–4. The query without blank values, and the required keys.
    const boost::json::object cleaned = intelligence_map_wire::cleanQuery(query);
    QStringList missing;
    for (const QString& key : endpoint.requiredQuery) {
        if (!cleaned.contains(repoLatin(key))) {
            missing.push_back(key);
        }
    }
    if (!missing.isEmpty()) {
        throw IntelligenceApiFailure(QStringLiteral("Missing required query values for %1: %2.")
                                         .arg(endpoint.name, missing.join(QStringLiteral(", "))));
    }
    if (!endpoint.requiredBody.isEmpty()) {
        throw IntelligenceApiFailure(
            QStringLiteral("Missing required body values for %1: %2.")
                .arg(endpoint.name, endpoint.requiredBody.join(QStringLiteral(", "))));
    }
    // 5–6. The cache.
    const QString key = intelligence_map_wire::cacheKey(config.cacheScope, endpoint.name, cleaned);
    QElapsedTimer stopwatch;
    stopwatch.start();
    const bool cacheable = endpoint.cacheClass != IntelligenceCacheClass::none;
    if (!refresh && cacheable) {
        const std::optional<IntelligenceCacheEntry> entry = co_await repoReadCache(cache, key);
        const std::int64_t nowMicros = appClock().now().toMSecsSinceEpoch() * 1'000;
        const std::int64_t lifetime = intelligenceCacheLifetime(endpoint.cacheClass).count() * 1'000'000LL;
        // An entry whose text cannot be read is no entry: the answer is fetched again.
        std::optional<IntelligencePageData> cached;
        if (entry && nowMicros - entry->storedAt.microsecondsSinceEpoch() < lifetime) {
            try {
                QCoro::Task<IntelligencePageData> reading = repoPageOfEntry(*entry, endpoint, records);
                cached = co_await std::move(reading);
            } catch (const json_read::JsonReadError&) {
            } catch (const json_write::JsonWriteError&) {
            }
        }
        if (cached) {
            IntelligencePageData page = std::move(*cached);
            page.fromCache = true;
            repoRecordTelemetry(endpoint, stopwatch, true);
            co_return page;
        }
    }
    // 7–8. The request.
    const QString base = config.normalizedBaseUrl();
    const std::optional<QString> accepted = intelligence_settings::acceptedBaseUrl(base);
    MapsV3HttpRequest request;
    QUrl url((accepted ? *accepted : base) + endpoint.path);
    QUrlQuery urlQuery;
    for (const auto& entry : cleaned) {
        urlQuery.addQueryItem(repoKeyText(entry.key()), repoQueryValueText(entry.value()));
    }
    if (!urlQuery.isEmpty()) {
        url.setQuery(urlQuery);
    }
    request.url = url;
    request.connectTimeout = config.connectTimeout;
    request.receiveTimeout = config.receiveTimeout;
    request.maxBytes = 64LL * 1024 * 1024;
    request.cancel = cancel;
    request.headers.emplace_back(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    const bool credentialsAllowed = accepted.has_value();
    if (!config.apiKey.trimmed().isEmpty()) {
        if (credentialsAllowed) {
            request.headers.emplace_back(config.apiKeyHeader.toUtf8(), config.apiKey.trimmed().toUtf8());
        }
    } else if (const QString token = repoBearerToken(config, currentToken());
               !token.isEmpty() && credentialsAllowed) {
        request.headers.emplace_back(QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8());
    }
    if (!credentialsAllowed) {
        // A token never travels in clear to another computer.
        const IntelligenceApiFailure refused(QStringLiteral("Could not reach Intelligence Map."));
        repoRecordTelemetry(endpoint, stopwatch, false, std::make_exception_ptr(refused));
        throw refused;
    }
    MapsV3HttpAnswer answer;
    try {
        QCoro::Task<MapsV3HttpAnswer> sending = http->get(request);
        answer = co_await std::move(sending);
    } catch (const MapsV3HttpCancelled&) {
        throw IntelligenceApiFailure(QStringLiteral("Request cancelled."));
    } catch (const MapsV3HttpFailure& failure) {
        if (cancel->isCancelled()) {
            throw IntelligenceApiFailure(QStringLiteral("Request cancelled."));
        }
        const QString text = QString::fromUtf8(failure.what());
        const IntelligenceApiFailure mapped(repoLooksLikeTimeOut(text)
                                                ? QStringLiteral("Intelligence request timed out.")
                                                : QStringLiteral("Could not reach Intelligence Map."));
        repoRecordTelemetry(endpoint, stopwatch, false, std::make_exception_ptr(mapped));
        throw mapped;
    }
    if (cancel->isCancelled()) {
        throw IntelligenceApiFailure(QStringLiteral("Request cancelled."));
    }
    if (answer.status < 200 || answer.status > 299) {
        const IntelligenceApiFailure mapped = repoStatusFailure(answer.status);
        repoRecordTelemetry(endpoint, stopwatch, false, std::make_exception_ptr(mapped));
        throw mapped;
    }
    // 9. Read on a worker, store the answer's text, answer.
    try {
        auto read = [body = answer.body, endpoint, records] {
            return repoReadRecords(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                                   endpoint, records);
        };
        RepoRecordsRead decoded = co_await worker_task::run(std::move(read));
        if (cancel->isCancelled()) {
            throw IntelligenceApiFailure(QStringLiteral("Request cancelled."));
        }
        if (decoded.refused) {
            std::rethrow_exception(decoded.refused);
        }
        if (cacheable) {
            repoWriteCacheText(cache, key, std::move(answer.body));
        }
        repoRecordTelemetry(endpoint, stopwatch, false);
        co_return std::move(*decoded.page);
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        if (!cancel->isCancelled()) {
            repoRecordTelemetry(endpoint, stopwatch, false, failure);
        }
        std::rethrow_exception(failure);
    }
}
