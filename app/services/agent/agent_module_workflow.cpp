// The agent's module workflow: which module, which right, which opener.
#include "services/agent/agent_module_workflow.h"

#include "models/agent/agent_module_rules.h"
#include "services/agent/agent_launcher.h"
#include "services/intelligence/intelligence_access.h"
#include "store/app_store.h"
#include "locale/main.h"

namespace {

// The single process-wide environment. It is built on first use with every hook empty, so before
// setEnvironment() runs the rights fall back to their live rules, while each missing opener makes
// the workflow answer false.
AgentModuleWorkflowEnvironment& installedWorkflowEnvironment() {
    static AgentModuleWorkflowEnvironment environment;
    return environment;
}

// A module without a team permission passes at once. Otherwise the Latin-1 key is first copied
// into a local QString, because the hook takes a QStringView, which needs UTF-16 text that stays
// alive during the call.
bool workflowTeamRight(const AgentModuleWorkflowEnvironment& env, QLatin1String permission) {
    if (permission.isEmpty()) {
        return true;
    }
    const QString feature(permission);
    return env.canAccessTeamFeature ? env.canAccessTeamFeature(feature)
                                    : main::appStore().canAccessTeamFeature(feature);
}

bool workflowIntelligence(const AgentModuleWorkflowEnvironment& env) {
    return env.intelligencePermitted ? env.intelligencePermitted() : IntelligenceV2Access::permitted();
}

bool workflowInsights(const AgentModuleWorkflowEnvironment& env) {
    return env.propertyInsightsAllowed ? env.propertyInsightsAllowed()
                                       : IntelligenceV2Access::permitted() && ZeltoAgentLauncher::permitted();
}

}  // namespace

namespace agent_module_workflow {

// Replaces all hooks together: one left empty in the new environment goes back to its fallback or
// refusal and does not keep its earlier value.
void setEnvironment(AgentModuleWorkflowEnvironment environment) {
    installedWorkflowEnvironment() = std::move(environment);
}

const AgentModuleWorkflowEnvironment& environment() {
    return installedWorkflowEnvironment();
}

}  // namespace agent_module_workflow

QCoro::Task<bool> openAgentModuleWorkflow(QPointer<QObject> context, boost::json::object payload) {
    QCoro::Task<bool> opening = openAgentModuleWorkflow(context, std::move(payload), installedWorkflowEnvironment());
    co_return co_await std::move(opening);
}

// The environment is taken by value, so this run keeps its own copy in the coroutine frame, and a
// setEnvironment() call during one of the awaits below does not change the hooks of an opening
// already under way.
QCoro::Task<bool> openAgentModuleWorkflow(QPointer<QObject> context, boost::json::object payload,
                                          AgentModuleWorkflowEnvironment env) {
    const std::optional<QString> name = agent_modules::moduleName(payload);
    // A payload without a module name and a name without an entry end the same way: no module,
    // answer false.
    const std::optional<AgentModuleEntry> module = name ? agent_modules::entry(*name) : std::nullopt;
    if (!module) {
        co_return false;
    }
    switch (module->kind) {
    case AgentModuleKind::monitor:
    case AgentModuleKind::propertyInsights: {
        if (!workflowIntelligence(env)) {
            co_return false;
        }
        // Property insights need both rights, the monitor only the first one. They share the
        // opener and differ in the tab.
        if (module->kind == AgentModuleKind::propertyInsights && !workflowInsights(env)) {
            co_return false;
        }
        if (!env.openMonitor) {
            co_return false;
        }
        const int tab = module->kind == AgentModuleKind::monitor ? agent_modules::kMonitorTab
                                                                 : agent_modules::kPropertyInsightsTab;
        QCoro::Task<bool> monitor = env.openMonitor(context, tab);
        co_return co_await std::move(monitor);
    }
    case AgentModuleKind::dealCase: {
        const std::optional<qint64> booking = agent_modules::bookingId(payload);
        // Everything that can refuse silently is tested before the gate, since the gate may put
        // its own sheet on screen. A payload without a usable booking id therefore never reaches
        // it.
        if (!booking || !workflowTeamRight(env, module->teamPermission) || !env.moduleGate || !env.openDealCase) {
            co_return false;
        }
        QCoro::Task<bool> gate = env.moduleGate(context, QStringLiteral("workspace.deals"));
        const bool allowed = co_await std::move(gate);
        // The screen can be destroyed while the gate is awaited, which turns the QPointer null, so
        // it is tested again before anything is pushed over it.
        if (!allowed || !context) {
            co_return false;
        }
        QCoro::Task<void> shown = env.openDealCase(context, *booking);
        co_await std::move(shown);
        co_return true;
    }
    case AgentModuleKind::addDeal:
    case AgentModuleKind::registry: {
        const QString moduleName(module->name);
        if (!workflowTeamRight(env, module->teamPermission) || !env.registryComingSoon || !env.moduleAccess) {
            co_return false;
        }
        const std::optional<bool> comingSoon = env.registryComingSoon(moduleName);
        // Two refusals in one test: an empty optional means the registry has no such entry, and a
        // held true means coming soon. Only a held false goes on.
        if (!comingSoon || *comingSoon) {
            co_return false;
        }
        QCoro::Task<bool> access = env.moduleAccess(context, moduleName);
        const bool allowed = co_await std::move(access);
        if (!allowed || !context) {
            co_return false;
        }
        if (module->kind == AgentModuleKind::addDeal) {
            if (!env.openAddDeal) {
                co_return false;
            }
            // if_contains() gives a null pointer when the key is absent, and a JSON null then
            // stands in for the draft. The draft goes through agentSafeDealDraft() before its keys
            // are turned into the wizard's, so the wizard never gets the raw payload.
            const boost::json::value* draft = payload.if_contains("draft");
            boost::json::object wizardDraft = agentDealDraftForWizard(agentSafeDealDraft(draft ? *draft : boost::json::value()));
            QCoro::Task<void> shown = env.openAddDeal(context, std::move(wizardDraft));
            co_await std::move(shown);
            co_return true;
        }
        if (!env.startModule) {
            co_return false;
        }
        // Nothing is awaited here, so true means only that the start was requested, unlike the
        // deal branches, which answer after their screen has closed.
        env.startModule(context, moduleName);
        co_return true;
    }
    }
    co_return false;
}
