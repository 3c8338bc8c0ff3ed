// The third-generation intelligence map's entry gate and the page's read check.
#include "services/intelligence/intelligence_v3_access_gate.h"

#include "services/intelligence/intelligence_access.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/module_controls/module_gate_service.h"

namespace {

// Opening runs as one guarded coroutine: test the right, remember the identity, wait for the
// module check, test both again, then wait for the page. This flag is what the map's open hands to
// openOnce and what opening() reports. The page's own read check is separate from it: start()
// fixes the identity, accessKeyChanged() detects changes, and recheck() or close() turns m_revoked
// on, which nothing here turns off again.
bool g_opening = false;

// Clears the flag however the open ends (an error included).
struct OpeningGuard {
    explicit OpeningGuard(bool* flag) : m_flag(flag) { *m_flag = true; }
    ~OpeningGuard() { *m_flag = false; }
    // A copy would clear the flag when it died, while the first guard was still holding it.
    OpeningGuard(const OpeningGuard&) = delete;
    OpeningGuard& operator=(const OpeningGuard&) = delete;

private:
    bool* m_flag;
};

bool permittedBy(const std::function<bool()>& permitted) {
    return permitted ? permitted() : IntelligenceV2Access::permitted();
}

QString identityBy(const std::function<QString()>& identity) {
    return identity ? identity() : IntelligenceV2Access::identity();
}

}  // namespace

namespace IntelligenceV3Access {

bool allowed() {
    return IntelligenceV2Access::permitted();
}

bool opening() {
    return g_opening;
}

QCoro::Task<void> open(IntelligenceV3OpenHooks hooks) {
    QCoro::Task<void> opening = intelligence_open::openOnce(&g_opening, std::move(hooks));
    co_await std::move(opening);
}

bool showBack(bool allowCompactBack, bool forceCompactBack, bool hasOnBack, bool canPop, double windowWidth) {
    // Both refusals outrank forceCompactBack.
    if (!allowCompactBack || windowWidth >= 1100) {
        return false;
    }
    return forceCompactBack || hasOnBack || canPop;
}

}  // namespace IntelligenceV3Access

QCoro::Task<void> intelligence_open::openOnce(bool* flag, IntelligenceV3OpenHooks hooks) {
    // Tested before the guard exists: a refused second call must not clear the flag the running
    // one holds.
    if (*flag || !permittedBy(hooks.permitted)) {
        co_return;
    }
    const OpeningGuard guard(flag);
    const QString snapshot = identityBy(hooks.identity);
    // Without a module check nothing opens, even when pushPage is set.
    if (!hooks.canOpen) {
        co_return;
    }
    QCoro::Task<bool> checking = hooks.canOpen(QString::fromLatin1(IntelligenceV3Access::kModuleKey));
    const bool may = co_await std::move(checking);
    // Asked after the wait, since the calling view may have gone in the meantime.
    const bool mounted = hooks.isMounted && hooks.isMounted();
    if (!may || !mounted) {
        co_return;
    }
    // The account may have changed or signed out while the module check waited: open for nobody else.
    if (!permittedBy(hooks.permitted) || identityBy(hooks.identity) != snapshot) {
        co_return;
    }
    if (hooks.pushPage) {
        QCoro::Task<void> shown = hooks.pushPage();
        // Waiting here keeps the guard alive, so the flag stays set while the page is shown.
        co_await std::move(shown);
    }
}

IntelligenceV3PageAccess::IntelligenceV3PageAccess(Facts facts) : m_facts(std::move(facts)) {}

bool IntelligenceV3PageAccess::permitted() const {
    return permittedBy(m_facts.permitted);
}

QString IntelligenceV3PageAccess::currentIdentity() const {
    return identityBy(m_facts.identity);
}

const QString& IntelligenceV3PageAccess::capturedIdentity() const {
    // Captured once and then kept, even through const calls; later identities are compared with
    // this one.
    if (!m_identity) {
        m_identity = currentIdentity();
    }
    return *m_identity;
}

bool IntelligenceV3PageAccess::moduleEnabled() const {
    const std::optional<QString> status =
        m_facts.moduleStatus ? m_facts.moduleStatus()
                             : [] {
                                   const auto control = ZeltoModuleGateService::instance().getControl(
                                       QString::fromLatin1(IntelligenceV3Access::kModuleKey));
                                   return control ? std::optional<QString>(control->status) : std::nullopt;
                               }();
    return !status || *status == QLatin1String("enabled");
}

bool IntelligenceV3PageAccess::start() {
    // Stored before the refusal below, so accessKeyChanged() has a starting value either way.
    m_lastKey = accessKey();
    if (!permitted() || !moduleEnabled()) {
        m_revoked = true;
        return false;
    }
    (void)capturedIdentity();
    return true;
}

bool IntelligenceV3PageAccess::canRead() const {
    const bool allowedNow = permitted();
    const QString identityNow = currentIdentity();
    if (m_revoked) {
        return false;
    }
    // The order matters: the identity is captured only with the module enabled and the right held.
    return moduleEnabled() && allowedNow && identityNow == capturedIdentity();
}

QString IntelligenceV3PageAccess::accessKey() const {
    return (permitted() ? QStringLiteral("true") : QStringLiteral("false")) + u':' + currentIdentity();
}

bool IntelligenceV3PageAccess::accessKeyChanged() {
    QString key = accessKey();
    if (key == m_lastKey) {
        return false;
    }
    m_lastKey = std::move(key);
    return true;
}

bool IntelligenceV3PageAccess::recheck(IntelligenceV3Controller* controller) {
    if (m_revoked || canRead()) {
        return false;
    }
    // Set before clearing, because clearPrivateData() emits changed() and a listener asking
    // canRead() must already get false.
    m_revoked = true;
    if (controller != nullptr) {
        controller->clearPrivateData();
    }
    return true;
}

void IntelligenceV3PageAccess::close(IntelligenceV3Controller* controller) {
    m_revoked = true;
    // The controller may be null, as when start() refused and none was created.
    if (controller != nullptr) {
        controller->clearPrivateData();
    }
}
