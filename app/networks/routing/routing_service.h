// The one process-wide router to the back end: its addresses, mode, remote policy, advisory and failover.
#pragma once

#include "platform/subscription.h"
#include "networks/routing/routing_policy.h"
#include "networks/routing/routing_types.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class DotEnv;
namespace platform {
class PreferenceStore;
class HostedRemoteConfig;
}  // namespace platform

// A manual routing setting that was refused; what() is the text to show ("Enter a valid http(s) URL.").
class RoutingSettingError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A request for which no target could be planned. Plans are never empty, so this means a fault.
class RoutingStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A request its caller stopped (cancelled, or past the caller's own bound): not a fault of the target,
// so it is never failed over and never recorded against it.
class RequestStoppedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Inputs, by precedence: remote configuration (only when the hosted services are initialised), the
// environment file, the preference store, the built-in default primary address; plus the back end's
// advisory. Everything runs on the UI thread. Listeners hear of every change of the inputs and of every
// successful routed request; a routed request keeps the plan it started with.
class ZeltoRoutingService {
public:
    template <class Response>
    using SendAction = std::function<QCoro::Task<Response>(QUrl url, ZeltoRoutingTarget target)>;
    template <class Response>
    using StatusReader = std::function<int(const Response&)>;

    static constexpr int kRemoteFetchTimeoutSeconds = 15;
    static constexpr int kRemoteMinimumFetchIntervalSeconds = 300;
    static constexpr std::int64_t kDefaultAdvisoryTtlSeconds = 300;

    // `remoteConfig` may be null (no hosted services on this machine). The references must outlive the
    // service. Reads the last failover reason and last source from the preferences.
    ZeltoRoutingService(platform::PreferenceStore& preferences, const DotEnv& environment,
                        platform::HostedRemoteConfig* remoteConfig);
    ~ZeltoRoutingService();
    ZeltoRoutingService(const ZeltoRoutingService&) = delete;
    ZeltoRoutingService& operator=(const ZeltoRoutingService&) = delete;

    // The process-wide service, built at first use from the registered preference store, appEnv() and
    // the registered remote configuration. Throws std::logic_error when no preference store is registered.
    [[nodiscard]] static ZeltoRoutingService& instance();

    // First call only: reads the stored mode and custom address, starts remote configuration when the
    // hosted services are initialised, then notifies. A failed remote start is not reported further.
    QCoro::Task<void> initialize(bool hostedServicesInitialised);
    // Fetches, activates and applies the remote configuration again, then notifies. Does nothing before
    // remote configuration was started; a fetch failure reaches the caller.
    QCoro::Task<void> refreshRemoteConfig();
    // Replaces the advisory (unknown and custom targets dropped; TTL 300 s when none) and notifies.
    void applyBackendAdvisory(const QStringList& allowedTargets, std::optional<std::int64_t> ttlSeconds,
                              const std::optional<QString>& policyVersion,
                              const std::optional<QString>& preferredTarget);

    // Runs one request along the current plan. A GET moves on to the next target when a send fails or
    // answers 502, 503 or 504; every other method, and the last target, ends the plan with its answer or
    // failure. `path` is relative to the API base or an absolute URL used on every target.
    template <class Response>
    QCoro::Task<Response> executeRelativeRequest(QString path, QString method, SendAction<Response> send,
                                                 StatusReader<Response> statusOf);

    // A path starting with "http" as it is; any other on the API base of `target` (default: the
    // current resolution's target).
    [[nodiscard]] QUrl buildApiUri(const QString& path, std::optional<ZeltoRoutingTarget> target = {}) const;
    // A path starting with "http" as it is; any other on the active public address.
    [[nodiscard]] QString buildPublicUrl(const QString& path) const;
    [[nodiscard]] QString activeApiBaseUrl() const;
    [[nodiscard]] QString activeDomainUrl() const;
    [[nodiscard]] QString activeTargetLabel() const;
    [[nodiscard]] QString sourceOfTruthLabel() const;

    // The configured addresses, normalised; the primary one is never empty.
    [[nodiscard]] QString primaryDomainUrl() const;
    [[nodiscard]] QString backup1DomainUrl() const;
    [[nodiscard]] QString backup2DomainUrl() const;
    [[nodiscard]] QString cloudflareApiUrl() const;

    // Manual settings (the routing control screen). Each throws RoutingSettingError and changes nothing
    // when refused: custom addresses forbidden by policy, an invalid address, or plain http to a host
    // other than this computer.
    void setManualMode(ZeltoRoutingMode mode, const QString& customUrl);
    void saveCustomUrl(const QString& address);
    void clearCustomUrl();

    // Stops listening to remote updates and drops the listeners.
    void dispose();
    [[nodiscard]] platform::Subscription addListener(std::function<void()> listener);

    [[nodiscard]] ZeltoRoutingSnapshot snapshot() const;
    [[nodiscard]] ZeltoRoutingResolution currentResolution() const;
    [[nodiscard]] ZeltoRoutingRequestPlan currentPlan() const;
    // The API base of a target: the edge's ensureApiBase, any other origin followed by "/api/".
    [[nodiscard]] QString apiBaseForTarget(ZeltoRoutingTarget target) const;

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] bool remoteConfigEnabled() const { return m_remoteConfigEnabled; }
    [[nodiscard]] bool remoteConfigReady() const { return m_remoteConfigReady; }
    [[nodiscard]] ZeltoRoutingMode mode() const { return m_mode; }
    [[nodiscard]] ZeltoRoutingMode remoteDefaultMode() const { return m_remoteDefaultMode; }
    [[nodiscard]] std::optional<ZeltoRoutingTarget> forcedTarget() const { return m_forcedTarget; }
    [[nodiscard]] std::optional<ZeltoRoutingTarget> lastGoodTarget() const { return m_lastGoodTarget; }
    [[nodiscard]] const std::optional<ZeltoRoutingBackendAdvisory>& backendAdvisory() const {
        return m_backendAdvisory;
    }
    [[nodiscard]] const QString& customUrl() const { return m_customUrl; }
    [[nodiscard]] const QString& policyVersion() const { return m_policyVersion; }
    [[nodiscard]] bool allowCustomUrl() const { return m_allowCustomUrl; }
    [[nodiscard]] const QString& lastFailoverReason() const { return m_lastFailoverReason; }
    [[nodiscard]] const QString& lastSource() const { return m_lastSource; }

private:
    // The request plan and each of its targets' API base, made from one snapshot.
    struct PlannedRoutes {
        ZeltoRoutingSnapshot inputs;
        ZeltoRoutingRequestPlan plan;
        QList<std::pair<ZeltoRoutingTarget, QString>> apiBases;

        [[nodiscard]] const QString& apiBase(ZeltoRoutingTarget target) const;
    };
    // The routes for the current snapshot: the last ones again while the inputs they were made from are
    // the same (and hold no back-end advisory, whose freshness depends on the moment), else new ones.
    [[nodiscard]] std::shared_ptr<const PlannedRoutes> plannedRoutes() const;

    [[nodiscard]] QString envValue(QLatin1String key, const QString& fallback = {}) const;
    [[nodiscard]] static QString describeFailure(const std::exception_ptr& failure);
    [[nodiscard]] static bool isFailoverStatus(int status) { return status >= 502 && status <= 504; }
    void checkCustomUrlIsSafe(const QString& normalized) const;
    QCoro::Task<void> initializeRemoteConfig();
    void applyRemoteConfig();
    static QCoro::Task<void> activateRemoteUpdate(std::weak_ptr<bool> alive, ZeltoRoutingService* service);
    void recordFailover(ZeltoRoutingTarget target, const QString& detail);
    void recordSuccess(ZeltoRoutingTarget target, bool allowFailover);
    void writeText(QLatin1String key, const QString& value);
    void notifyListeners() const { m_listeners->notify(); }

    platform::PreferenceStore& m_preferences;
    const DotEnv& m_environment;
    platform::HostedRemoteConfig* m_remoteConfigService;
    mutable std::shared_ptr<const PlannedRoutes> m_plannedRoutes;
    // The routes and the target the last success's source label was worked out for.
    std::shared_ptr<const PlannedRoutes> m_recordedRoutes;
    std::optional<ZeltoRoutingTarget> m_recordedTarget;
    // Tells remote-update tasks that are still running whether the service is alive.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    bool m_initialized = false;
    bool m_remoteConfigEnabled = false;
    bool m_remoteConfigReady = false;
    platform::HostedRemoteConfig* m_remoteConfig = nullptr;
    platform::Subscription m_remoteConfigSubscription;
    ZeltoRoutingMode m_mode = ZeltoRoutingMode::Auto;
    ZeltoRoutingMode m_remoteDefaultMode = ZeltoRoutingMode::Auto;
    std::optional<ZeltoRoutingTarget> m_forcedTarget;
    std::optional<ZeltoRoutingTarget> m_lastGoodTarget;
    std::optional<ZeltoRoutingBackendAdvisory> m_backendAdvisory;
    QString m_customUrl;
    QString m_remotePrimaryUrl;
    QString m_remoteBackup1Url;
    QString m_remoteBackup2Url;
    QString m_remoteCloudflareApiUrl;
    QString m_policyVersion;
    bool m_allowCustomUrl = true;
    QString m_lastFailoverReason;
    QString m_lastSource;
    // Replaced by dispose(), which drops every listener at once.
    std::unique_ptr<platform::Listeners<>> m_listeners = std::make_unique<platform::Listeners<>>();
};

template <class Response>
QCoro::Task<Response> ZeltoRoutingService::executeRelativeRequest(QString path, QString method,
                                                                  SendAction<Response> send,
                                                                  StatusReader<Response> statusOf) {
    // The plan is taken once: changes made while this request runs apply to the next one.
    const std::shared_ptr<const PlannedRoutes> routes = plannedRoutes();
    const ZeltoRoutingRequestPlan& plan = routes->plan;
    const bool isGet = method.trimmed().toUpper() == QLatin1String("GET");
    // The service may go while a send waits (its owner shut down); then the request ends as stopped and
    // keeps its hands off the service's records.
    const std::shared_ptr<bool> alive = m_alive;
    for (qsizetype index = 0; index < plan.targets.size(); ++index) {
        const ZeltoRoutingTarget target = plan.targets.at(index);
        const bool isLast = index + 1 == plan.targets.size();
        const QUrl url = path.startsWith(QLatin1String("http")) ? QUrl(path) : QUrl(routes->apiBase(target) + path);

        std::optional<Response> response;
        std::exception_ptr failure;
        try {
            response.emplace(co_await send(url, target));
        } catch (const RequestStoppedError&) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive) {
            throw RequestStoppedError("the routing service closed while the request ran");
        }
        if (failure) {
            if (!isLast && isGet) {
                recordFailover(target, describeFailure(failure));
                continue;
            }
            std::rethrow_exception(failure);
        }
        const int status = statusOf(*response);
        if (!isLast && isGet && isFailoverStatus(status)) {
            recordFailover(target, QStringLiteral("HTTP %1 for %2").arg(status).arg(url.toString()));
            continue;
        }
        recordSuccess(target, plan.allowFailover);
        co_return std::move(*response);
    }
    throw RoutingStateError(
        QStringLiteral("Unable to resolve a ZELTO route for \"%1\".").arg(path).toStdString());
}
