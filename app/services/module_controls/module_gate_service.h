// The process-wide holder of the back end's module controls: cached, refreshed, polled while shown.
#pragma once

#include "networks/single_flight.h"
#include "services/lifecycle/resume_recovery.h"
#include "services/module_controls/module_control.h"
#include "services/module_controls/workspace_module_keys.h"
#include "store/reactive.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Fetches GET "zelto/module-controls?platform=windows&app_version=…", keeps the answer's "controls" in
// the preference "zelto_module_controls_cache_v1" so that they hold from the first lookup of the next
// start, and refreshes them at start, on every return to the foreground, every 60 s while a screen
// retains polling, and on demand. Never reports an error: a failed fetch keeps the last controls.
// `revision` increments only when what a listener reads changes: an answer that brings other controls,
// or a polling tick at which a control's time window has opened or closed. An answer equal to the
// controls held, and a tick that crosses no window, tell nobody. UI thread only.
class ZeltoModuleGateService {
public:
    static constexpr QLatin1String kCacheKey{"zelto_module_controls_cache_v1"};
    static constexpr QLatin1String kEndpoint{"zelto/module-controls"};
    static constexpr std::chrono::milliseconds kPollInterval{60'000};

    // Registers a service with the application's lifecycle (the shell installs one; none here: the
    // service is simply not told of lifecycle changes). Returns false when it could not, so that a
    // later ensureLoaded() tries again.
    using LifecycleRegistrar = std::function<bool(ZeltoModuleGateService& service)>;
    static void setLifecycleRegistrar(LifecycleRegistrar registrar);

    [[nodiscard]] static ZeltoModuleGateService& instance();
    ZeltoModuleGateService(const ZeltoModuleGateService&) = delete;
    ZeltoModuleGateService& operator=(const ZeltoModuleGateService&) = delete;

    // Completes at once when controls are known (a refresh then runs behind), otherwise after the
    // first refresh. Never fails.
    [[nodiscard]] QCoro::Task<void> ensureLoaded();
    // The running refresh, or a new one; every caller meanwhile shares it. Never fails.
    [[nodiscard]] QCoro::Task<void> refresh();

    // The control that governs `key` now (reads the cache first when it has not been read).
    [[nodiscard]] std::optional<ZeltoModuleControl> getControl(const QString& key);
    // The effective status; "enabled" without a control.
    [[nodiscard]] QString statusOf(const QString& key);
    [[nodiscard]] ModuleStatus statusKindOf(const QString& key);
    [[nodiscard]] bool isEnabled(const QString& key);
    [[nodiscard]] bool isHidden(const QString& key);

    // Called in pairs by every screen that shows live controls while it exists.
    void retainPolling();
    void releasePolling();
    // What the polling timer does at its tick, now (tests and benchmarks that cross a poll).
    void pollNow();

    // Observed read: a view or reaction that reads it re-runs on every increment.
    [[nodiscard]] qint64 revision() const { return m_revision.get(); }
    [[nodiscard]] qint64 peekRevision() const { return m_revision.peek(); }

    void didChangeAppLifecycleState(AppLifecycleState state);

    // For tests and diagnostics.
    [[nodiscard]] bool isPolling() const { return m_timer.isPending(); }
    [[nodiscard]] int pollingRetainCount() const { return m_retainCount; }
    [[nodiscard]] bool isRefreshing() const;
    [[nodiscard]] qsizetype controlCount() const { return m_controls.size(); }
    [[nodiscard]] const std::optional<QString>& appVersion() const { return m_appVersion; }
    // Back to the state of a fresh process (no controls, cache unread, no timer, revision 0). A refresh
    // still running ends without touching the new state.
    void resetForTests();

private:
    ZeltoModuleGateService();

    void hookLifecycle();
    void loadFromPrefs();
    void resolveAppVersion();
    // Whether the controls read from `list` differ from those held (which they then replace).
    bool replaceAll(const boost::json::array& list);
    // Bumps the revision when the controls changed or the set of controls that apply now did.
    void announce(bool controlsChanged);
    [[nodiscard]] QSet<QString> applyingNow() const;
    void persist(const boost::json::array& list);
    void startRefreshTimer();
    void stopRefreshTimer();
    void tick();
    void bumpRevision();
    [[nodiscard]] QString requestEndpoint() const;
    static QCoro::Task<void> doRefresh(ZeltoModuleGateService* service, quint64 generation);

    module_control_lookup::Controls m_controls;
    // The keys of the controls that applied at the last announcement (their time windows move with the
    // clock, so a tick compares them rather than telling every listener to look again).
    QSet<QString> m_applying;
    reactive::Observable<qint64> m_revision{QStringLiteral("ZeltoModuleGateService.revision"), 0};
    bool m_cacheRead = false;
    bool m_lifecycleHooked = false;
    std::optional<QString> m_appVersion;
    std::unique_ptr<ZeltoSingleFlight<void>> m_flight;
    TimerHandle m_timer;
    int m_retainCount = 0;
    bool m_foreground = true;
    quint64 m_generation = 0;
};
