// The market monitor's access rule and its gated way in.
#include "services/monitor/monitor_access.h"

#include "services/intelligence/intelligence_access.h"

namespace {

// Opens the market monitor for a permitted account after asking its module gates one by one. Hooks
// stand in for the right and the account where given, with `IntelligenceV2Access` as the fallback.
// Since each gate may suspend, the view and the account are compared again before going on.
bool permittedBy(const MonitorOpenHooks& hooks) {
    return hooks.permitted ? hooks.permitted() : IntelligenceV2Access::permitted();
}

QString identityBy(const MonitorOpenHooks& hooks) {
    return hooks.identity ? hooks.identity() : IntelligenceV2Access::identity();
}

bool mounted(const MonitorOpenHooks& hooks) { return hooks.isMounted && hooks.isMounted(); }

}  // namespace

bool MonitorAccess::allowed() { return IntelligenceV2Access::permitted(); }

QStringList MonitorAccess::moduleKeys(int tab) {
    // This is nesting order; `open` asks the insights gate first instead.
    QStringList keys{QString::fromLatin1(kIntelligenceModule), QString::fromLatin1(kMonitorModule)};
    if (tab == kInsightsTab) {
        keys.append(QString::fromLatin1(kInsightsModule));
    }
    return keys;
}

QCoro::Task<bool> MonitorAccess::open(MonitorOpenHooks hooks, int tab) {
    if (!permittedBy(hooks) || tab < 0 || tab >= kTabCount || !hooks.canOpen || !hooks.pushPage) {
        co_return false;
    }
    // The account at the start is the reference for every later comparison. `hooks` is taken by
    // value, so it outlives the waits.
    const QString identity = identityBy(hooks);
    // Each gate is asked only when the one before allowed, and only for the account that asked.
    if (tab == kInsightsTab) {
        QCoro::Task<bool> insights = hooks.canOpen(QString::fromLatin1(kInsightsModule));
        if (!co_await std::move(insights) || identityBy(hooks) != identity) {
            co_return false;
        }
    }
    for (const char* key : {kIntelligenceModule, kMonitorModule}) {
        if (!mounted(hooks)) {
            co_return false;
        }
        QCoro::Task<bool> gate = hooks.canOpen(QString::fromLatin1(key));
        if (!co_await std::move(gate) || !mounted(hooks) || identityBy(hooks) != identity) {
            co_return false;
        }
    }
    // The right may have been withdrawn during the waits, so it is read again right before the
    // push.
    if (!permittedBy(hooks) || identityBy(hooks) != identity) {
        co_return false;
    }
    QCoro::Task<void> page = hooks.pushPage(tab);
    co_await std::move(page);
    co_return true;
}
