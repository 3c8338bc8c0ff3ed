// The access host's rules over the launcher, presence, preferences, route observer and identity.
#include "services/agent/agent_access_host_state.h"

#include "services/agent/agent_identity.h"
#include "services/agent/agent_launcher.h"
#include "services/agent/assistant_dock_route_observer.h"
#include "services/agent/assistant_presence.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"

// Reduces the session, both presence counters, the route observer and the injected inputs to one
// stored flag that says whether the edge dock shows. The connected signals and the session
// observer lead to recompute(), which announces the flag only when it flips, while a new dock mode
// or agent identity goes out as dockChanged. A session change syncs the launchers' accounts first
// and recomputes afterwards. The tap and chooser methods keep no state of their own and read
// permission, mode and name at the moment of the call.
ZeltoAgentAccessHostState::ZeltoAgentAccessHostState(Inputs inputs, QObject* parent)
    : QObject(parent), m_inputs(std::move(inputs)) {
    // Nothing waits for this load; a mode change reaches the dock through the modeChanged
    // connection below.
    QCoro::connect(ZeltoAssistantDockPreferences::instance().load(), this, [] {});
    const auto again = [this] { recompute(); };
    connect(&ZeltoAgentLauncher::events(), &ZeltoAgentLauncherEvents::showingChanged, this, again);
    connect(&ZeltoAgentPresence::instance(), &ZeltoAssistantPresence::pagesChanged, this, again);
    connect(&ZeltoAiPresence::instance(), &ZeltoAssistantPresence::pagesChanged, this, again);
    connect(&ZeltoAssistantDockRouteObserver::instance(), &ZeltoAssistantDockRouteObserver::hiddenChanged, this, again);
    connect(&ZeltoAssistantDockPreferences::instance(), &ZeltoAssistantDockPreferences::modeChanged, this,
            &ZeltoAgentAccessHostState::dockChanged);
    connect(&ZeltoAgentIdentity::instance(), &ZeltoAgentIdentity::changed, this, &ZeltoAgentAccessHostState::dockChanged);
    // Runs now and whenever what it reads of the session changes.
    reactive::observe(this, [this] {
        (void)permitted();
        // The discarded reads make the login flag and the user id dependencies of this observer,
        // so a switch from user 5 to user 9 runs it again even when both are permitted. With an
        // injected permission the agent launcher's account is left alone.
        if (!m_inputs.permitted) {
            const AppStore& session = main::appStore();
            (void)session.isLoggedIn();
            (void)session.userId();
            ZeltoAgentLauncher::syncAccount();
        }
        if (m_inputs.syncAiAccount) {
            m_inputs.syncAiAccount();
        }
        // Runs after the syncs, so visibility is judged with the accounts already switched.
        recompute();
    });
}

bool ZeltoAgentAccessHostState::permitted() const {
    return m_inputs.permitted ? m_inputs.permitted() : ZeltoAgentLauncher::permitted();
}

bool ZeltoAgentAccessHostState::mayAct() const {
    // Asks again instead of using m_visible, because the session can change while the chooser is
    // open.
    return permitted();
}

void ZeltoAgentAccessHostState::recompute() {
    // Any single condition hides the dock, and an absent input hides nothing: a keyboard inset of
    // 300 hides it, an inset of 0 or no inset callback does not.
    const bool visible = permitted() && !ZeltoAgentLauncher::showing() && !(m_inputs.aiShowing && m_inputs.aiShowing()) &&
                         ZeltoAgentPresence::instance().pages() == 0 && ZeltoAiPresence::instance().pages() == 0 &&
                         (!m_inputs.keyboardInset || m_inputs.keyboardInset() == 0) &&
                         !ZeltoAssistantDockRouteObserver::instance().hidden();
    // The flag starts false and the constructor already gets here, so a first change to true is
    // emitted before a caller can connect; read dockVisible() once after connecting.
    if (visible != m_visible) {
        m_visible = visible;
        Q_EMIT dockVisibleChanged(visible);
    }
}

QString ZeltoAgentAccessHostState::dockIcon() const {
    return ZeltoAssistantDockPreferences::instance().mode() == ZeltoAssistantDockMode::ai ? QStringLiteral("auto_awesome")
                                                                                          : QStringLiteral("hub");
}

AgentDockOpen ZeltoAgentAccessHostState::openAction() const {
    // Permission comes before the mode, so a tap after sign-out opens nothing in any mode.
    if (!permitted()) {
        return AgentDockOpen::nothing;
    }
    switch (ZeltoAssistantDockPreferences::instance().mode()) {
    case ZeltoAssistantDockMode::agent:
        return AgentDockOpen::agent;
    case ZeltoAssistantDockMode::ai:
        return AgentDockOpen::ai;
    case ZeltoAssistantDockMode::both:
        break;
    }
    return AgentDockOpen::chooser;
}

QList<AgentChooserItem> ZeltoAgentAccessHostState::chooserItems(const ZeltoAssistantDockCopy& copy) const {
    std::optional<qint64> user;
    // An injected source is final: when it returns no user, the session is not asked instead.
    if (m_inputs.signedInUser) {
        user = m_inputs.signedInUser();
    } else if (main::appStore().isLoggedIn()) {
        user = main::appStore().userId();
    }
    // Yields a name only if the identity belongs to this user and has a profile; otherwise the
    // generic agent label is used.
    const std::optional<QString> name = ZeltoAgentIdentity::instance().displayNameFor(user);
    return {{QStringLiteral("agent"), name.value_or(copy.agent())},
            {QStringLiteral("ai"), copy.ai()},
            {QString(), QString()},
            {QStringLiteral("settings"), copy.title()}};
}
