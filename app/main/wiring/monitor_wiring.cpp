// The market monitor: the registry's monitor and property-insights modules and the agent's module actions
// of those names open it through MonitorAccess::open (tab 0 and tab 5); the tools screen (the "Zelto
// Monitor" section and the home's monitor card) shows it on tab 0 and the "Zelto Insights" section on tab
// 5, each behind the same module controls open asks. The page hands prompts to the agent and the AI chat,
// opens the second-generation intelligence map through its access rule, shows a record's source and history in
// that map's detail sheet and embeds the insights list.
#include "main/wiring/feature_wiring.h"

#include "networks/rest_apis.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "screens/insights/property_insights_home_slider.h"
#include "screens/intelligence_v2/intelligence_v2_detail_sheet.h"
#include "screens/intelligence_v2/intelligence_v2_page.h"
#include "screens/monitor/monitor_workspace.h"
#include "screens/tools/real_estate_tools_screen.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/agent/agent_launcher.h"
#include "services/agent/agent_module_workflow.h"
#include "services/insights/property_insight_access.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/monitor/monitor_access.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"

#include <QCoro/QCoroSignal>

namespace feature_wiring {
namespace {

QWidget* asMonitorWidget(const QPointer<QObject>& context) {
    return qobject_cast<QWidget*>(context.data());
}

QCoro::Task<bool> monitorGate(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> gate = ZeltoModuleGateTap::canOpen(context, std::move(moduleKey));
    co_return co_await std::move(gate);
}

QCoro::Task<void> askAgentTask(QPointer<QWidget> context, QString prompt) {
    ZeltoAgentLauncher::OpenOptions options;
    options.prompt = std::move(prompt);
    options.contextStillAllowed = [context] { return !context.isNull(); };
    QCoro::Task<void> opening = ZeltoAgentLauncher::open(QPointer<QObject>(context.data()), std::move(options));
    co_await std::move(opening);
}

QCoro::Task<void> askAiTask(QPointer<QWidget> context, QString prompt) {
    QCoro::Task<void> opening = ZeltoAiLauncher::open(context, std::move(prompt));
    co_await std::move(opening);
}

// Pushes `build`'s page on the navigator of `context` and completes once it has closed.
QCoro::Task<void> pushUntilClosed(QPointer<QWidget> context, std::function<QWidget*()> build, QString route) {
    AppNavigator* navigator = context ? AppNavigator::of(context) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        co_return;
    }
    QWidget* built = build();
    QPointer<QWidget> page(built);
    navigator->push(built, route);
    if (page) {
        auto closed = qCoro(page.data(), &QObject::destroyed);
        co_await std::move(closed);
    }
}

// The second-generation map through its own access rule and module gate (intelligence_v2_page::open).
void openIntelligenceMapV2(QWidget* from) {
    rest_apis::startDetached(intelligence_v2_page::open(QPointer<QWidget>(from)), "intelligence map v2");
}

MonitorWorkspaceEnvironment liveEnvironment() {
    MonitorWorkspaceEnvironment environment;
    environment.askAgent = [](QWidget* context, const QString& prompt) {
        rest_apis::startDetached(askAgentTask(QPointer<QWidget>(context), prompt), "monitor agent");
    };
    environment.askAi = [](QWidget* context, const QString& prompt) {
        rest_apis::startDetached(askAiTask(QPointer<QWidget>(context), prompt), "monitor ai chat");
    };
    environment.openIntelligenceMap = &openIntelligenceMapV2;
    // The record's source and history: the second-generation detail sheet over the page's review
    // controller, with the page's access test as its read check.
    environment.review = [](QWidget* context, IntelligenceV2EntityPtr record, IntelligenceV2Controller* controller,
                            std::function<bool()> allowed) {
        if (context == nullptr || controller == nullptr || !allowed()) {
            return;
        }
        IntelligenceV2DetailSheetInputs inputs;
        inputs.entity = std::move(record);
        inputs.controller = controller;
        inputs.canRead = std::move(allowed);
        openIntelligenceV2DetailSheet(std::move(inputs), context);
    };
    environment.insightsAllowed = [] { return PropertyInsightAccess::instance().allowed(); };
    environment.insights = [](QWidget* parent) -> QWidget* {
        return new WorkspaceModuleBoundary(
            QString::fromLatin1(MonitorAccess::kInsightsModule),
            [](QWidget* inner) -> QWidget* {
                return new PropertyInsightsHomeSlider({.stacked = true, .compact = false, .collapsible = false, .startCollapsed = false},
                                                      inner);
            },
            parent);
    };
    return environment;
}

// The workspace on `tab` inside the boundaries of MonitorAccess::moduleKeys, outermost first.
QWidget* guardedWorkspace(const QStringList& keys, int index, int tab, QWidget* parent) {
    if (index >= keys.size()) {
        return new MonitorWorkspace(tab, liveEnvironment(), parent);
    }
    return new WorkspaceModuleBoundary(
        keys[index], [keys, index, tab](QWidget* inner) { return guardedWorkspace(keys, index + 1, tab, inner); }, parent);
}

QWidget* guardedWorkspace(int tab, QWidget* parent) {
    return guardedWorkspace(MonitorAccess::moduleKeys(tab), 0, tab, parent);
}

QCoro::Task<void> pushWorkspace(QPointer<QWidget> context, int tab) {
    QCoro::Task<void> shown = pushUntilClosed(
        context, [tab] { return guardedWorkspace(tab, nullptr); }, QStringLiteral("/zelto-monitor"));
    co_await std::move(shown);
}

MonitorOpenHooks openHooks(QPointer<QWidget> context) {
    MonitorOpenHooks hooks;
    hooks.isMounted = [context] { return !context.isNull(); };
    hooks.canOpen = [context](QString moduleKey) { return monitorGate(context, std::move(moduleKey)); };
    hooks.pushPage = [context](int tab) { return pushWorkspace(context, tab); };
    return hooks;
}

QCoro::Task<void> openFromRegistry(QPointer<QWidget> context, int tab) {
    QCoro::Task<bool> opening = MonitorAccess::open(openHooks(context), tab);
    (void)co_await std::move(opening);
}

// The agent panel that holds `widget` stands aside while the monitor it opened is on screen.
QWidget* enclosingAgentPanel(QWidget* widget) {
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (qobject_cast<ZeltoChatPanel*>(at) != nullptr) {
            return at;
        }
    }
    return nullptr;
}

QCoro::Task<void> pushAside(std::function<QCoro::Task<void>(int)> push, std::function<void(bool)> standAside, int tab) {
    standAside(true);
    QCoro::Task<void> shown = push(tab);
    co_await std::move(shown);
    standAside(false);
}

QCoro::Task<bool> openFromAgent(QPointer<QObject> context, int tab) {
    QPointer<QWidget> from(asMonitorWidget(context));
    QPointer<QWidget> panel(enclosingAgentPanel(from));
    const std::function<void(bool)> standAside = [panel](bool aside) {
        if (panel) {
            panel->setVisible(!aside);
            if (!aside) {
                panel->raise();
            }
        }
    };
    MonitorOpenHooks hooks = openHooks(from);
    std::function<QCoro::Task<void>(int)> push = hooks.pushPage;
    hooks.pushPage = [push, standAside](int shownTab) { return pushAside(push, standAside, shownTab); };
    QCoro::Task<bool> opening = MonitorAccess::open(std::move(hooks), tab);
    co_return co_await std::move(opening);
}

}  // namespace

void installMonitor() {
    RealEstateToolsScreen::setMonitorBuilder([](int tab, QWidget* parent) { return guardedWorkspace(tab, parent); });
    section_pages::setBuilder(ProviderSectionId::propertyInsights,
                              [](QWidget* parent) { return guardedWorkspace(MonitorAccess::kInsightsTab, parent); });
    service_registry::setAccessOpener(ServiceKey::zeltoMonitor, [](QWidget* context) {
        rest_apis::startDetached(openFromRegistry(QPointer<QWidget>(context), 0), "market monitor");
    });
    service_registry::setAccessOpener(ServiceKey::propertyInsights, [](QWidget* context) {
        rest_apis::startDetached(openFromRegistry(QPointer<QWidget>(context), MonitorAccess::kInsightsTab), "market monitor insights");
    });
    AgentModuleWorkflowEnvironment agent = agent_module_workflow::environment();
    agent.openMonitor = &openFromAgent;
    agent_module_workflow::setEnvironment(std::move(agent));
}

}  // namespace feature_wiring
