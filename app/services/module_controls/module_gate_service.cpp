// The module controls service.
#include "services/module_controls/module_gate_service.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcModuleControls, "zelto.module_controls")

namespace {

ZeltoModuleGateService::LifecycleRegistrar& registrar() {
    static ZeltoModuleGateService::LifecycleRegistrar installed;
    return installed;
}

platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

}  // namespace

void ZeltoModuleGateService::setLifecycleRegistrar(LifecycleRegistrar installed) {
    registrar() = std::move(installed);
}

ZeltoModuleGateService& ZeltoModuleGateService::instance() {
    static ZeltoModuleGateService service;
    return service;
}

ZeltoModuleGateService::ZeltoModuleGateService() : m_flight(std::make_unique<ZeltoSingleFlight<void>>()) {}

QCoro::Task<void> ZeltoModuleGateService::ensureLoaded() {
    hookLifecycle();
    if (!m_cacheRead) {
        loadFromPrefs();
    }
    if (!m_controls.isEmpty()) {
        (void)refresh();
        co_return;
    }
    QCoro::Task<void> first = refresh();
    co_await std::move(first);
}

QCoro::Task<void> ZeltoModuleGateService::refresh() {
    const quint64 generation = m_generation;
    return m_flight->run([this, generation] { return doRefresh(this, generation); });
}

bool ZeltoModuleGateService::isRefreshing() const {
    return m_flight->isInFlight();
}

QCoro::Task<void> ZeltoModuleGateService::doRefresh(ZeltoModuleGateService* service, quint64 generation) {
    if (!service->m_cacheRead) {
        service->loadFromPrefs();
    }
    if (!service->m_appVersion) {
        service->resolveAppVersion();
    }
    try {
        const QString endpoint = service->requestEndpoint();
        QCoro::Task<HttpResponse> request = network_utils::buildHttpResponse(endpoint);
        const HttpResponse response = co_await std::move(request);
        if (service->m_generation != generation) {
            co_return;
        }
        const std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
        const boost::json::object* body = decoded ? decoded->if_object() : nullptr;
        const boost::json::value* data = body != nullptr ? body->if_contains("data") : nullptr;
        const boost::json::object* dataObject = data != nullptr ? data->if_object() : nullptr;
        const boost::json::value* controls =
            dataObject != nullptr ? dataObject->if_contains("controls") : nullptr;
        if (controls == nullptr || !controls->is_array()) {
            qCDebug(lcModuleControls) << "module controls answer without a controls list; kept the last ones";
            co_return;
        }
        // The same controls again (every poll, mostly) are neither written nor announced.
        const bool changed = service->replaceAll(controls->get_array());
        if (changed) {
            service->persist(controls->get_array());
        }
        service->announce(changed);
    } catch (const std::exception& error) {
        qCDebug(lcModuleControls).noquote() << "module controls not refreshed:" << error.what();
    } catch (...) {
        qCDebug(lcModuleControls) << "module controls not refreshed";
    }
}

QString ZeltoModuleGateService::requestEndpoint() const {
    QString endpoint = kEndpoint + QStringLiteral("?platform=") + workspace_control_resolver::kPlatform;
    if (m_appVersion) {
        endpoint +=
            QStringLiteral("&app_version=") + QString::fromLatin1(QUrl::toPercentEncoding(*m_appVersion));
    }
    return endpoint;
}

void ZeltoModuleGateService::hookLifecycle() {
    if (m_lifecycleHooked) {
        return;
    }
    m_lifecycleHooked = true;
    try {
        if (!registrar() || !registrar()(*this)) {
            m_lifecycleHooked = false;
        }
    } catch (...) {
        m_lifecycleHooked = false;
    }
}

void ZeltoModuleGateService::loadFromPrefs() {
    m_cacheRead = true;
    platform::PreferenceStore* store = preferences();
    if (store == nullptr || !store->contains(kCacheKey)) {
        return;
    }
    const std::optional<QString> text = store->getText(kCacheKey);
    bool readable = false;
    if (text && !text->isEmpty()) {
        try {
            const boost::json::value list = json_read::parse(text->toUtf8());
            if (list.is_array()) {
                (void)replaceAll(list.get_array());
                m_applying = applyingNow();
                readable = true;
            }
        } catch (...) {
            readable = false;
        }
    }
    if (!readable) {
        // An unreadable cache counts as empty and is dropped, so that it is not read again at the next
        // start; the next successful fetch writes a new one.
        qCWarning(lcModuleControls) << "the cached module controls could not be read; dropped";
        (void)store->remove(kCacheKey);
    }
}

void ZeltoModuleGateService::resolveAppVersion() {
    try {
        const auto* info = platform_services::get<platform::AppInfo>();
        if (info == nullptr) {
            return;
        }
        const QString version = info->describe().version;
        const QString withoutBuild = version.section(u'+', 0, 0).trimmed();
        if (!withoutBuild.isEmpty()) {
            m_appVersion = withoutBuild;
        }
    } catch (...) {
        m_appVersion.reset();
    }
}

bool ZeltoModuleGateService::replaceAll(const boost::json::array& list) {
    module_control_lookup::Controls next;
    for (const boost::json::value& element : list) {
        if (std::optional<ZeltoModuleControl> control = ZeltoModuleControl::tryParse(element)) {
            const QString key = control->moduleKey;
            next.insert(key, std::move(*control));
        }
    }
    if (next == m_controls) {
        return false;
    }
    m_controls = std::move(next);
    return true;
}

QSet<QString> ZeltoModuleGateService::applyingNow() const {
    const dart::DartDateTime now = dart::DartDateTime::now();
    QSet<QString> applying;
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it) {
        if (workspace_control_resolver::workspaceControlApplies(it.value(), m_appVersion, now)) {
            applying.insert(it.key());
        }
    }
    return applying;
}

void ZeltoModuleGateService::announce(bool controlsChanged) {
    QSet<QString> applying = applyingNow();
    if (!controlsChanged && applying == m_applying) {
        return;
    }
    m_applying = std::move(applying);
    bumpRevision();
}

void ZeltoModuleGateService::persist(const boost::json::array& list) {
    platform::PreferenceStore* store = preferences();
    if (store == nullptr) {
        return;
    }
    try {
        if (!store->setText(kCacheKey, QString::fromStdString(json_write::serialize(list)))) {
            qCDebug(lcModuleControls).noquote() << "module controls not cached:" << store->lastError();
        }
    } catch (...) {
        qCDebug(lcModuleControls) << "module controls not cached";
    }
}

std::optional<ZeltoModuleControl> ZeltoModuleGateService::getControl(const QString& key) {
    if (!m_cacheRead) {
        loadFromPrefs();
    }
    return module_control_lookup::resolve(m_controls, key, m_appVersion, dart::DartDateTime::now());
}

QString ZeltoModuleGateService::statusOf(const QString& key) {
    const std::optional<ZeltoModuleControl> control = getControl(key);
    return control ? control->status : QString(ZeltoModuleControl::kEnabled);
}

ModuleStatus ZeltoModuleGateService::statusKindOf(const QString& key) {
    const std::optional<ZeltoModuleControl> control = getControl(key);
    return control ? control->statusKind() : ModuleStatus::enabled;
}

bool ZeltoModuleGateService::isEnabled(const QString& key) {
    return statusKindOf(key) == ModuleStatus::enabled;
}

bool ZeltoModuleGateService::isHidden(const QString& key) {
    return statusKindOf(key) == ModuleStatus::hidden;
}

void ZeltoModuleGateService::retainPolling() {
    ++m_retainCount;
    startRefreshTimer();
}

void ZeltoModuleGateService::releasePolling() {
    if (m_retainCount > 0) {
        --m_retainCount;
    }
    if (m_retainCount == 0) {
        stopRefreshTimer();
    }
}

void ZeltoModuleGateService::startRefreshTimer() {
    if (m_retainCount <= 0 || !m_foreground || m_timer.isPending()) {
        return;
    }
    m_timer = appClock().singleShot(kPollInterval, [this] { tick(); });
}

void ZeltoModuleGateService::stopRefreshTimer() {
    m_timer.cancel();
}

void ZeltoModuleGateService::tick() {
    // Re-armed first: the tick's listeners may release the last retain and stop it again.
    m_timer.release();
    startRefreshTimer();
    pollNow();
}

void ZeltoModuleGateService::pollNow() {
    // A control's time window may have opened or closed since the last look, even when nothing new
    // arrives; only then do the listeners look again.
    announce(false);
    (void)refresh();
}

void ZeltoModuleGateService::bumpRevision() {
    m_revision.set(m_revision.peek() + 1);
}

void ZeltoModuleGateService::didChangeAppLifecycleState(AppLifecycleState state) {
    if (!m_lifecycleHooked) {
        return;
    }
    if (state == AppLifecycleState::resumed) {
        m_foreground = true;
        startRefreshTimer();
        (void)refresh();
        return;
    }
    m_foreground = false;
    stopRefreshTimer();
}

void ZeltoModuleGateService::resetForTests() {
    ++m_generation;
    m_controls.clear();
    m_applying.clear();
    m_cacheRead = false;
    m_lifecycleHooked = false;
    m_appVersion.reset();
    m_flight = std::make_unique<ZeltoSingleFlight<void>>();
    m_timer.cancel();
    m_retainCount = 0;
    m_foreground = true;
    m_revision.set(0);
}
