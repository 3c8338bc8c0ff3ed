// The routing service: configuration sources, manual settings, advisory and the records of routed requests.
#include "networks/routing/routing_service.h"

#include "platform/hosted_remote_config.h"
#include "platform/preference_store.h"
#include "platform/platform_services.h"
#include "networks/routing/routing_keys.h"
#include "networks/routing/routing_policy.h"
#include "networks/routing/routing_urls.h"
#include "utils/clock.h"
#include "utils/dotenv.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QVariantMap>

#include <initializer_list>

// Gathers the addresses, mode, policy and advisory that decide where back-end requests go, and
// leaves the decision itself to ZeltoRoutingPolicy, which sees them only as a snapshot. Settings
// flow in through initialize(), the remote updates, the manual setters and the advisory, and
// listeners are told once the new values are in place. Routed requests take their plan from
// plannedRoutes() and report back through recordFailover() and recordSuccess(), whose last good
// target feeds the next snapshot. Code that resumes after a remote fetch in a refresh or update
// first checks the shared m_alive flag, because the service may have been destroyed meanwhile.
Q_LOGGING_CATEGORY(lcRouting, "zelto.routing", QtInfoMsg)

namespace {

using zelto_routing_service::normalizeRoutingUrl;

// Shared by setManualMode() and saveCustomUrl(), so both refuse a bad address with the same text.
const QString& invalidUrlMessage() {
    static const QString text = QStringLiteral("Enter a valid http(s) URL.");
    return text;
}

// Normalises before testing for emptiness, so a candidate that normalises to nothing gives way to
// the next one. The result is the normalised form, or an empty string when no candidate is left;
// callers that need an address must put a usable default last.
QString pickFirstNonEmpty(std::initializer_list<QString> candidates) {
    for (const QString& candidate : candidates) {
        QString normalized = normalizeRoutingUrl(candidate);
        if (!normalized.isEmpty()) {
            return normalized;
        }
    }
    return {};
}

// The keys are compile-time constants read on every routed request: each is made a QString once.
const QString& asText(QLatin1String key) {
    // The hash looks keys up by the address of their characters, not by their text. A key must
    // therefore have static storage: a temporary buffer could later be reused at the same address
    // and bring back the wrong name.
    static QHash<const char*, QString> texts;
    auto it = texts.constFind(key.data());
    if (it == texts.cend()) {
        it = texts.insert(key.data(), QString(key));
    }
    // The reference points into the hash, so a later insertion may invalidate it. Callers use it
    // at once and do not keep it across another asText() call.
    return *it;
}

// Returns the owning pointer itself by reference, so that instance() can test it and fill it on
// first use.
std::unique_ptr<ZeltoRoutingService>& processService() {
    static std::unique_ptr<ZeltoRoutingService> service;
    return service;
}

}  // namespace

// Loads only the two diagnostic records. The stored mode and custom address wait for initialize();
// until then the mode is Auto and the custom address is empty.
ZeltoRoutingService::ZeltoRoutingService(platform::PreferenceStore& preferences, const DotEnv& environment,
                                         platform::HostedRemoteConfig* remoteConfig)
    : m_preferences(preferences), m_environment(environment), m_remoteConfigService(remoteConfig) {
    m_lastFailoverReason = m_preferences.getText(routing_keys::kPrefLastFailoverReason).value_or(QString());
    m_lastSource = m_preferences.getText(routing_keys::kPrefLastSource).value_or(QString());
}

// The flag is cleared before the members are destroyed. A request in progress holds its own
// reference to it, so the flag can outlive the service and still be read as false.
ZeltoRoutingService::~ZeltoRoutingService() {
    *m_alive = false;
}

ZeltoRoutingService& ZeltoRoutingService::instance() {
    auto& service = processService();
    if (!service) {
        auto* preferences = platform_services::get<platform::PreferenceStore>();
        // Throwing before anything is stored leaves the pointer empty, so a later call tries again
        // once a store is registered. A null remote configuration is accepted a few lines below
        // and matters only when remote start-up is attempted.
        if (preferences == nullptr) {
            throw std::logic_error("routing service: no preference store is registered");
        }
        service = std::make_unique<ZeltoRoutingService>(
            *preferences, appEnv(), platform_services::get<platform::HostedRemoteConfig>());
    }
    return *service;
}

// A value that is missing and one that is blank count the same: "  " trims to nothing and yields
// the fallback, while " auto " yields "auto".
QString ZeltoRoutingService::envValue(QLatin1String key, const QString& fallback) const {
    const std::optional<QString> value = m_environment.value(asText(key));
    if (!value) {
        return fallback;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// ---- Configured addresses ------------------------------------------------------------------------

QString ZeltoRoutingService::primaryDomainUrl() const {
    // Made a QString once: every routed request asks.
    static const QString kDefault(routing_keys::kDefaultPrimaryDomainUrl);
    // With no remote address and a blank kEnvPrimaryDomainUrl, the address under kEnvDomainUrl is
    // taken; the built-in default comes last.
    return pickFirstNonEmpty({m_remotePrimaryUrl, envValue(routing_keys::kEnvPrimaryDomainUrl),
                              envValue(routing_keys::kEnvDomainUrl), kDefault});
}

QString ZeltoRoutingService::backup1DomainUrl() const {
    // Unlike the primary address this has no built-in default, so an empty result means that the
    // backup is not configured.
    return pickFirstNonEmpty({m_remoteBackup1Url, envValue(routing_keys::kEnvBackup1DomainUrl)});
}

QString ZeltoRoutingService::backup2DomainUrl() const {
    return pickFirstNonEmpty({m_remoteBackup2Url, envValue(routing_keys::kEnvBackup2DomainUrl)});
}

QString ZeltoRoutingService::cloudflareApiUrl() const {
    return pickFirstNonEmpty({m_remoteCloudflareApiUrl, envValue(routing_keys::kEnvCloudflareApiUrl)});
}

QString ZeltoRoutingService::apiBaseForTarget(ZeltoRoutingTarget target) const {
    return ZeltoRoutingPolicy::apiBaseForTarget(snapshot(), target);
}

// ---- Snapshot and resolution ---------------------------------------------------------------------

ZeltoRoutingSnapshot ZeltoRoutingService::snapshot() const {
    // Copies every input into one value, so that a decision made from it cannot mix old and new
    // settings.
    ZeltoRoutingSnapshot snapshot;
    snapshot.cloudflareApiUrl = cloudflareApiUrl();
    snapshot.primaryDomainUrl = primaryDomainUrl();
    snapshot.backup1DomainUrl = backup1DomainUrl();
    snapshot.backup2DomainUrl = backup2DomainUrl();
    snapshot.mode = m_mode;
    snapshot.customUrl = m_customUrl;
    snapshot.forcedTarget = m_forcedTarget;
    snapshot.allowCustomUrl = m_allowCustomUrl;
    snapshot.lastGoodTarget = m_lastGoodTarget;
    snapshot.backendAdvisory = m_backendAdvisory;
    // An advisory's age is measured against this moment, so it comes from the same clock that
    // stamps fetchedAt in applyBackendAdvisory().
    snapshot.now = appClock().now();
    return snapshot;
}

ZeltoRoutingResolution ZeltoRoutingService::currentResolution() const {
    return ZeltoRoutingPolicy::resolve(snapshot());
}

ZeltoRoutingRequestPlan ZeltoRoutingService::currentPlan() const {
    return ZeltoRoutingPolicy::requestPlan(snapshot());
}

namespace {

// Whether two snapshots without an advisory route alike (the moment aside, which only an advisory reads).
bool sameRoutingInputs(const ZeltoRoutingSnapshot& a, const ZeltoRoutingSnapshot& b) {
    // Every snapshot field that affects routing, apart from the moment, must be compared here; one
    // left out would let plannedRoutes() hand out a stale plan after that field changed. A
    // snapshot with an advisory matches nothing, not even an identical copy, so plans are rebuilt
    // on each call while one is held.
    return !a.backendAdvisory && !b.backendAdvisory && a.mode == b.mode && a.forcedTarget == b.forcedTarget &&
           a.allowCustomUrl == b.allowCustomUrl && a.lastGoodTarget == b.lastGoodTarget &&
           a.customUrl == b.customUrl && a.primaryDomainUrl == b.primaryDomainUrl &&
           a.backup1DomainUrl == b.backup1DomainUrl && a.backup2DomainUrl == b.backup2DomainUrl &&
           a.cloudflareApiUrl == b.cloudflareApiUrl;
}

}  // namespace

const QString& ZeltoRoutingService::PlannedRoutes::apiBase(ZeltoRoutingTarget target) const {
    for (const auto& [planned, base] : apiBases) {
        if (planned == target) {
            return base;
        }
    }
    // Every target of the plan has its base; no other is asked for.
    static const QString none;
    return none;
}

std::shared_ptr<const ZeltoRoutingService::PlannedRoutes> ZeltoRoutingService::plannedRoutes() const {
    ZeltoRoutingSnapshot inputs = snapshot();
    // An unchanged configuration gives back the same object, not just an equal one;
    // recordSuccess() relies on that when it compares pointers. Shared ownership also lets a
    // running request keep its routes after the cached ones are replaced.
    if (m_plannedRoutes && sameRoutingInputs(m_plannedRoutes->inputs, inputs)) {
        return m_plannedRoutes;
    }
    auto routes = std::make_shared<PlannedRoutes>();
    routes->plan = ZeltoRoutingPolicy::requestPlan(inputs);
    routes->apiBases.reserve(routes->plan.targets.size());
    for (const ZeltoRoutingTarget target : std::as_const(routes->plan.targets)) {
        routes->apiBases.append({target, ZeltoRoutingPolicy::apiBaseForTarget(inputs, target)});
    }
    // Moved only now, because the plan and the API bases above are worked out from these inputs.
    routes->inputs = std::move(inputs);
    m_plannedRoutes = routes;
    return routes;
}

QUrl ZeltoRoutingService::buildApiUri(const QString& path, std::optional<ZeltoRoutingTarget> target) const {
    if (path.startsWith(QLatin1String("http"))) {
        return QUrl(path);
    }
    // One snapshot serves both the choice of target and its base, so the two agree. The path is
    // appended directly to a base such as "<origin>/api/", so "chats" becomes
    // "<origin>/api/chats".
    const ZeltoRoutingSnapshot inputs = snapshot();
    const ZeltoRoutingTarget chosen = target ? *target : ZeltoRoutingPolicy::resolve(inputs).target;
    return QUrl(ZeltoRoutingPolicy::apiBaseForTarget(inputs, chosen) + path);
}

QString ZeltoRoutingService::buildPublicUrl(const QString& path) const {
    if (path.startsWith(QLatin1String("http"))) {
        return path;
    }
    const QString domain = activeDomainUrl();
    // Without a public address the path is returned unchanged instead of being turned into a URL
    // with no host.
    if (domain.isEmpty()) {
        return path;
    }
    // Both "/help" and "help" end up as the domain followed by "/help".
    return path.startsWith(u'/') ? QString(domain + path) : QString(domain + u'/' + path);
}

QString ZeltoRoutingService::activeApiBaseUrl() const {
    return currentResolution().apiBaseUrl;
}

QString ZeltoRoutingService::activeDomainUrl() const {
    return currentResolution().publicBaseUrl;
}

QString ZeltoRoutingService::activeTargetLabel() const {
    return zelto_routing_service::targetName(currentResolution().target);
}

QString ZeltoRoutingService::sourceOfTruthLabel() const {
    return zelto_routing_service::sourceName(currentResolution().source);
}

// ---- Start-up and remote configuration -----------------------------------------------------------

QCoro::Task<void> ZeltoRoutingService::initialize(bool hostedServicesInitialised) {
    if (m_initialized) {
        co_return;
    }
    // Set before the first suspension, so a second call made while the remote fetch is pending
    // returns at once instead of starting everything again.
    m_initialized = true;
    const QString defaultMode = envValue(routing_keys::kEnvDefaultDomainMode, QStringLiteral("auto"));
    // A stored mode wins over the environment's default, which counts only when nothing has been
    // stored. This must precede the remote start, since applyRemoteConfig() may replace a Custom
    // mode that policy forbids.
    m_mode = zelto_routing_service::parseZeltoRoutingMode(
        m_preferences.getText(routing_keys::kPrefMode).value_or(defaultMode));
    m_customUrl =
        normalizeRoutingUrl(m_preferences.getText(routing_keys::kPrefCustomUrl).value_or(QString()));
    m_remoteConfigEnabled = hostedServicesInitialised;
    if (m_remoteConfigEnabled) {
        co_await initializeRemoteConfig();
    }
    // Also reached when the remote start failed, because initializeRemoteConfig() catches its
    // failures; listeners then see the local settings.
    notifyListeners();
}

QCoro::Task<void> ZeltoRoutingService::initializeRemoteConfig() {
    std::exception_ptr failure;
    try {
        // Thrown to reach the handler below, so a missing service is logged and handled like a
        // failed fetch.
        if (m_remoteConfigService == nullptr) {
            throw std::runtime_error("no remote configuration service is registered");
        }
        // Set before the fetch and kept if it fails, so refreshRemoteConfig() can still try again
        // later.
        m_remoteConfig = m_remoteConfigService;
        m_remoteConfig->setSettings({std::chrono::seconds(kRemoteFetchTimeoutSeconds),
                                     std::chrono::seconds(kRemoteMinimumFetchIntervalSeconds)});
        QVariantMap defaults;
        defaults.insert(routing_keys::kRemoteModeDefault,
                        envValue(routing_keys::kEnvDefaultDomainMode, QStringLiteral("auto")));
        defaults.insert(routing_keys::kRemoteForceTarget, QStringLiteral("none"));
        // The second argument covers a blank environment key: primaryDomainUrl() then supplies the
        // alternative environment address or the built-in one.
        defaults.insert(routing_keys::kRemotePrimaryUrl,
                        envValue(routing_keys::kEnvPrimaryDomainUrl, primaryDomainUrl()));
        defaults.insert(routing_keys::kRemoteBackup1Url, envValue(routing_keys::kEnvBackup1DomainUrl));
        defaults.insert(routing_keys::kRemoteBackup2Url, envValue(routing_keys::kEnvBackup2DomainUrl));
        defaults.insert(routing_keys::kRemoteCloudflareApiUrl, envValue(routing_keys::kEnvCloudflareApiUrl));
        defaults.insert(routing_keys::kRemoteAllowCustomUrl, true);
        defaults.insert(routing_keys::kRemotePolicyVersion, QString());
        m_remoteConfig->setDefaults(defaults);

        co_await m_remoteConfig->fetchAndActivate();
        applyRemoteConfig();
        // Subscribed only after the first configuration has been applied. The callback passes a
        // weak reference to the flag, so the subscription does not keep the flag alive.
        m_remoteConfigSubscription =
            m_remoteConfig->onConfigUpdated([alive = std::weak_ptr<bool>(m_alive), this](const QStringList&) {
                activateRemoteUpdate(alive, this);
            });
        m_remoteConfigReady = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The service keeps working from the environment file and its preferences.
        m_remoteConfigReady = false;
        qCInfo(lcRouting) << "remote configuration unavailable:" << describeFailure(failure);
    }
}

// Static, with its arguments held by value in the coroutine, so that after a suspension it can
// check the flag before touching the service.
QCoro::Task<void> ZeltoRoutingService::activateRemoteUpdate(std::weak_ptr<bool> alive,
                                                            ZeltoRoutingService* service) {
    // Both tests are needed: lock() fails once nobody holds the flag, but a running request may
    // still hold it after the service has gone, and then its value is false.
    if (const auto living = alive.lock(); !living || !*living || service->m_remoteConfig == nullptr) {
        co_return;
    }
    try {
        co_await service->m_remoteConfig->fetchAndActivate();
    } catch (const std::exception& error) {
        qCInfo(lcRouting) << "remote configuration update not activated:" << error.what();
        // Nothing has been applied at this point, so the previous remote settings stay in force.
        co_return;
    }
    // Checked again because the service may have been destroyed during the fetch. No suspension
    // follows, so on the UI thread the result holds to the end.
    const auto living = alive.lock();
    if (!living || !*living || service->m_remoteConfig == nullptr) {
        co_return;
    }
    service->applyRemoteConfig();
    service->notifyListeners();
}

QCoro::Task<void> ZeltoRoutingService::refreshRemoteConfig() {
    if (m_remoteConfig == nullptr) {
        co_return;
    }
    // Kept as a local because after the fetch even reading m_alive through this object would be
    // invalid if the service were gone. A failed fetch throws past the lines below and leaves the
    // applied settings as they were.
    const std::weak_ptr<bool> alive = m_alive;
    co_await m_remoteConfig->fetchAndActivate();
    const auto living = alive.lock();
    if (!living || !*living) {
        co_return;
    }
    applyRemoteConfig();
    notifyListeners();
}

void ZeltoRoutingService::applyRemoteConfig() {
    if (m_remoteConfig == nullptr) {
        return;
    }
    using zelto_routing_service::parseZeltoRoutingMode;
    using zelto_routing_service::parseZeltoRoutingTarget;
    // Only recorded here; it becomes the active mode solely through the replacement of a forbidden
    // Custom mode below.
    m_remoteDefaultMode = parseZeltoRoutingMode(m_remoteConfig->getString(routing_keys::kRemoteModeDefault));
    m_forcedTarget = parseZeltoRoutingTarget(m_remoteConfig->getString(routing_keys::kRemoteForceTarget));
    m_remotePrimaryUrl = normalizeRoutingUrl(m_remoteConfig->getString(routing_keys::kRemotePrimaryUrl));
    m_remoteBackup1Url = normalizeRoutingUrl(m_remoteConfig->getString(routing_keys::kRemoteBackup1Url));
    m_remoteBackup2Url = normalizeRoutingUrl(m_remoteConfig->getString(routing_keys::kRemoteBackup2Url));
    m_remoteCloudflareApiUrl =
        normalizeRoutingUrl(m_remoteConfig->getString(routing_keys::kRemoteCloudflareApiUrl));
    m_allowCustomUrl = m_remoteConfig->getBool(routing_keys::kRemoteAllowCustomUrl);
    m_policyVersion = m_remoteConfig->getString(routing_keys::kRemotePolicyVersion).trimmed();
    // The replacement is stored as well, so the next start does not read Custom again. The custom
    // address itself is kept.
    if (!m_allowCustomUrl && m_mode == ZeltoRoutingMode::Custom) {
        m_mode = m_remoteDefaultMode;
        writeText(routing_keys::kPrefMode, zelto_routing_service::modeName(m_mode));
    }
    // The remembered target was learned under the previous configuration, whose addresses or
    // policy may have just changed.
    m_lastGoodTarget.reset();
}

void ZeltoRoutingService::applyBackendAdvisory(const QStringList& allowedTargets,
                                               std::optional<std::int64_t> ttlSeconds,
                                               const std::optional<QString>& /*policyVersion*/,
                                               const std::optional<QString>& preferredTarget) {
    ZeltoRoutingBackendAdvisory advisory;
    for (const QString& text : allowedTargets) {
        const auto target = zelto_routing_service::parseZeltoRoutingTarget(text);
        // Text that names no target is skipped, and so is Custom, which is the user's own address
        // and not the back end's to grant. If nothing remains, the advisory still replaces the
        // previous one, with an empty list.
        if (target && *target != ZeltoRoutingTarget::Custom) {
            advisory.allowedTargets.append(*target);
        }
    }
    advisory.preferredTarget =
        zelto_routing_service::parseZeltoRoutingTarget(preferredTarget.value_or(QString()));
    advisory.ttlSeconds = ttlSeconds.value_or(kDefaultAdvisoryTtlSeconds);
    advisory.fetchedAt = appClock().now();
    m_backendAdvisory = std::move(advisory);
    notifyListeners();
}

// ---- Manual settings -----------------------------------------------------------------------------

void ZeltoRoutingService::checkCustomUrlIsSafe(const QString& normalized) const {
    // A bearer token must never travel in clear text to another machine.
    const QUrl url(normalized);
    if (!zelto_routing_service::isSecureDestination(url)) {
        throw RoutingSettingError(
            "Use an https:// address. Plain http:// is allowed only for this computer (localhost).");
    }
}

void ZeltoRoutingService::setManualMode(ZeltoRoutingMode mode, const QString& customUrl) {
    // All checks come before the first assignment, so a refusal leaves mode, address and stored
    // values untouched. For any other mode the address argument is ignored and the saved one stays
    // available.
    if (mode == ZeltoRoutingMode::Custom) {
        if (!m_allowCustomUrl) {
            throw RoutingSettingError("Custom URLs are disabled by policy.");
        }
        const QString normalized = normalizeRoutingUrl(customUrl);
        if (!zelto_routing_service::isValidRoutingUrl(normalized)) {
            throw RoutingSettingError(invalidUrlMessage().toStdString());
        }
        checkCustomUrlIsSafe(normalized);
        m_customUrl = normalized;
        writeText(routing_keys::kPrefCustomUrl, m_customUrl);
    }
    m_mode = mode;
    // A target remembered under the earlier mode must not steer the new one.
    m_lastGoodTarget.reset();
    writeText(routing_keys::kPrefMode, zelto_routing_service::modeName(mode));
    notifyListeners();
}

void ZeltoRoutingService::saveCustomUrl(const QString& address) {
    const QString normalized = normalizeRoutingUrl(address);
    if (!zelto_routing_service::isValidRoutingUrl(normalized)) {
        throw RoutingSettingError(invalidUrlMessage().toStdString());
    }
    checkCustomUrlIsSafe(normalized);
    // Saves the address without switching to it; requests use it only once the mode or policy
    // selects the custom target.
    m_customUrl = normalized;
    writeText(routing_keys::kPrefCustomUrl, m_customUrl);
    notifyListeners();
}

void ZeltoRoutingService::clearCustomUrl() {
    m_customUrl.clear();
    writeText(routing_keys::kPrefCustomUrl, QString());
    // Custom mode would have no address to use after this, so it falls back to Auto; other modes
    // are left alone.
    if (m_mode == ZeltoRoutingMode::Custom) {
        m_mode = ZeltoRoutingMode::Auto;
        writeText(routing_keys::kPrefMode, zelto_routing_service::modeName(m_mode));
    }
    notifyListeners();
}

void ZeltoRoutingService::dispose() {
    m_remoteConfigSubscription.reset();
    // Replaced rather than reset to null, because notifyListeners() dereferences the pointer
    // unconditionally and may still be called afterwards.
    m_listeners = std::make_unique<platform::Listeners<>>();
}

platform::Subscription ZeltoRoutingService::addListener(std::function<void()> listener) {
    return m_listeners->subscribe(std::move(listener));
}

// ---- Records of routed requests ------------------------------------------------------------------

void ZeltoRoutingService::recordFailover(ZeltoRoutingTarget target, const QString& detail) {
    // Reads as the target's name followed by, for example, ": HTTP 503 for" and the URL. It is
    // stored so that the constructor can show it again after a restart.
    m_lastFailoverReason = zelto_routing_service::targetName(target) + QLatin1String(": ") + detail;
    writeText(routing_keys::kPrefLastFailoverReason, m_lastFailoverReason);
}

void ZeltoRoutingService::recordSuccess(ZeltoRoutingTarget target, bool allowFailover) {
    // Only plans that permit failover teach the router anything: a fixed target's success says
    // nothing about the automatic choice. Cloudflare clears the memory instead of being stored, so
    // a direct target is remembered only until the edge answers again. This comes before
    // plannedRoutes() below, so the source label reflects the updated memory.
    if (allowFailover) {
        if (target == ZeltoRoutingTarget::Cloudflare) {
            m_lastGoodTarget.reset();
        } else {
            m_lastGoodTarget = target;
        }
    }
    // The label follows from the routing inputs alone: while they are those of the last success on
    // the same target (the usual request), it is the one worked out then.
    const std::shared_ptr<const PlannedRoutes> routes = plannedRoutes();
    // Comparing pointers is enough because m_recordedRoutes keeps the old object alive, so its
    // address cannot be reused by a new one. With an advisory held the routes are new each time
    // and the label is worked out afresh.
    if (routes != m_recordedRoutes || m_recordedTarget != target) {
        m_lastSource = zelto_routing_service::sourceName(ZeltoRoutingPolicy::resolve(routes->inputs).source);
        m_recordedRoutes = routes;
        m_recordedTarget = target;
    }
    writeText(routing_keys::kPrefLastActiveTarget, zelto_routing_service::targetName(target));
    writeText(routing_keys::kPrefLastSource, m_lastSource);
    notifyListeners();
}

void ZeltoRoutingService::writeText(QLatin1String key, const QString& value) {
    // Every routed request records its target and source: the store rewrites its file on each change,
    // so an unchanged value is not written again.
    const QString& name = asText(key);
    // A key that was never stored compares unequal even to an empty string, so its first write
    // goes through.
    if (m_preferences.getText(name) == value) {
        return;
    }
    // A refused write must never fail a request or a setting: the value stays in memory for this run.
    if (!m_preferences.setText(name, value)) {
        qCWarning(lcRouting) << "could not store" << key << ":" << m_preferences.lastError();
    }
}

// An exception pointer can be inspected only by rethrowing it, and it must not be null. The text
// ends up in the log or in the stored failover reason.
QString ZeltoRoutingService::describeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
