// The personal agent: the workspace's agent section and the module registry's zeltoAgent show the agent
// page; the quick actions' agent button, the dock and the insight and monitor entries open it in a panel
// over the screen; the dashboards and the agent page offer its set-up once; the profile opens the
// assistant shortcut's settings; an agent answer's "open_agent_module" opens the deal wizard with the
// safe draft, a deal case or a registry module (through its onStart); the market monitor's action is the
// monitor's own (monitor_wiring.cpp).
#include "main/wiring/feature_wiring.h"

#include "screens/agent/agent_setup_dialog.h"
#include "screens/agent/agent_workspace_views.h"
#include "screens/agent/assistant_dock_settings.h"
#include "screens/agent/responsible_ai_notice.h"
#include "screens/agent/zelto_agent_page.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/zelto_chat_panel.h"
#include "screens/deal_case/booking_detail_screen.h"
#include "screens/deal_wizard/deal_wizard_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/agent/agent_launcher.h"
#include "services/agent/agent_module_workflow.h"
#include "services/agent/agent_setup.h"
#include "services/agent/assistant_dock_route_observer.h"
#include "services/ai/zelto_chat_repository.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>

#include <memory>

namespace feature_wiring {
namespace {

QWidget* agentSectionPage(QWidget* parent) {
    return new ZeltoAgentPage(false, nullptr, {}, parent);
}

QWidget* asWidget(const QPointer<QObject>& context) {
    return qobject_cast<QWidget*>(context.data());
}

std::optional<ServiceKey> serviceKeyNamed(const QString& module) {
    for (const ServiceKey key : workspace_module_control::allServiceKeys()) {
        if (workspace_module_control::serviceKeyName(key) == module) {
            return key;
        }
    }
    return std::nullopt;
}

// The agent panel that holds `widget`, when the module opens from the panel: it stands aside while
// the module's page is open (the page is pushed on the navigator below it).
QWidget* enclosingPanel(QWidget* widget) {
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (qobject_cast<ZeltoChatPanel*>(at) != nullptr) {
            return at;
        }
    }
    return nullptr;
}

// Runs `push` (which pushes one page on the navigator of `context`) and completes when that page has
// closed.
QCoro::Task<void> untilPushedPageCloses(QPointer<QWidget> context, std::function<void(QWidget*)> push) {
    if (!context) {
        co_return;
    }
    AppNavigator* found = AppNavigator::of(context);
    QPointer<AppNavigator> navigator(found != nullptr ? found : AppNavigator::root());
    QPointer<QWidget> panel(enclosingPanel(context));
    push(context);
    if (!navigator || navigator->currentPage() == nullptr) {
        co_return;
    }
    QPointer<QWidget> page(navigator->currentPage());
    if (panel) {
        panel->hide();
    }
    auto closed = qCoro(page.data(), &QObject::destroyed);
    co_await std::move(closed);
    if (panel) {
        panel->show();
        panel->raise();
    }
}

QCoro::Task<void> openDealCasePage(QPointer<QObject> context, qint64 bookingId) {
    QCoro::Task<void> shown = untilPushedPageCloses(asWidget(context), [bookingId](QWidget* from) {
        desktop_navigation::desktopPush(
            from,
            [bookingId](QWidget* parent) {
                return new WorkspaceModuleBoundary(
                    QStringLiteral("workspace.deals"),
                    [bookingId](QWidget* boundaryParent) { return new BookingDetailScreen(bookingId, boundaryParent); }, parent);
            },
            QStringLiteral("/booking-detail"));
    });
    co_await std::move(shown);
}

QCoro::Task<void> openAddDealWizard(QPointer<QObject> context, boost::json::object draft) {
    QCoro::Task<void> shown = untilPushedPageCloses(asWidget(context), [draft = std::move(draft)](QWidget* from) {
        deal_wizard_openers::openAgentDraft(from, boost::json::value(draft));
    });
    co_await std::move(shown);
}

// The registry entry's start: its own access check, then its opener. The definition lives as long as the
// start runs.
QCoro::Task<void> startRegistryModule(std::shared_ptr<ServiceDefinition> definition, QPointer<QWidget> context) {
    QCoro::Task<void> starting = definition->onStart(context);
    co_await std::move(starting);
}

AgentModuleWorkflowEnvironment workflowEnvironment() {
    AgentModuleWorkflowEnvironment environment;
    environment.moduleGate = [](QPointer<QObject> context, QString key) {
        return ZeltoModuleGateTap::canOpen(QPointer<QWidget>(asWidget(context)), std::move(key));
    };
    environment.openDealCase = &openDealCasePage;
    environment.openAddDeal = &openAddDealWizard;
    environment.registryComingSoon = [](const QString& module) -> std::optional<bool> {
        const std::optional<ServiceKey> key = serviceKeyNamed(module);
        if (!key) {
            return std::nullopt;
        }
        return service_registry::definitionOf(*key).comingSoon;
    };
    environment.moduleAccess = [](QPointer<QObject> context, QString module) -> QCoro::Task<bool> {
        const std::optional<ServiceKey> key = serviceKeyNamed(module);
        return requireServiceAccessOrShowSheet(QPointer<QWidget>(asWidget(context)), key.value_or(ServiceKey::addDeal));
    };
    environment.startModule = [](QPointer<QObject> context, QString module) {
        if (const std::optional<ServiceKey> key = serviceKeyNamed(module)) {
            auto definition = std::make_shared<ServiceDefinition>(service_registry::definitionOf(*key));
            QCoro::Task<void> starting = startRegistryModule(std::move(definition), QPointer<QWidget>(asWidget(context)));
            (void)starting;
        }
    };
    return environment;
}

// The offering screen is in front while it shows and nothing (a dialog, a sheet, a menu) covers it.
ZeltoAgentSetup::OfferScreen offerScreen(QWidget* screen) {
    QPointer<QWidget> held(screen);
    ZeltoAgentSetup::OfferScreen offer;
    offer.mounted = [held] { return !held.isNull(); };
    offer.onTop = [held] {
        return held && held->isVisible() && !ZeltoAssistantDockRouteObserver::instance().popupOnTop() &&
               ZeltoAssistantDockRouteObserver::instance().startupHolds() == 0;
    };
    return offer;
}

void offerSetup(QWidget* screen) {
    QCoro::Task<void> offering = ZeltoAgentSetup::offer(offerScreen(screen));
    (void)offering;
}

}  // namespace

void installAgent() {
    section_pages::setBuilder(ProviderSectionId::zeltoAgent, agentSectionPage);
    service_registry::setPageBuilder(ServiceKey::zeltoAgent, agentSectionPage);
    workspace_openers::setAgentLauncher([](QWidget* context) { return ZeltoAgentLauncher::open(QPointer<QObject>(context)); });
    dashboard_openers::setAgentSetupOffer(&offerSetup);

    ZeltoAgentLauncher::setDialogShower(&ZeltoAgentPanel::show);
    ZeltoAgentLauncher::setGate([](QPointer<QObject> context) {
        return ZeltoModuleGateTap::canOpen(QPointer<QWidget>(asWidget(context)), QString(ZeltoAgentLauncher::kModuleKey));
    });
    ZeltoAgentSetup::setDialogShower([](ZeltoAgentIdentity& identity) { return agent_setup_dialog::show(identity); });
    // The offer waits while the application is in the background (resumed, or nothing reported yet).
    ZeltoAgentSetup::OfferEnvironment offerEnvironment;
    offerEnvironment.appResumed = [] { return AppLifecycle::instance().isForeground(); };
    ZeltoAgentSetup::setOfferEnvironment(std::move(offerEnvironment));
    agent_module_workflow::setEnvironment(workflowEnvironment());

    ProfileOpeners profile = profileOpeners();
    profile.openAssistantSettings = [](QWidget* from) { ZeltoAssistantDockSettings::show(from); };
    setProfileOpeners(std::move(profile));

    ChatPage::AgentHooks hooks;
    hooks.extras = [](ChatPage* page, QWidget* parent) -> QWidget* {
        return new ZeltoAgentChatExtras(page, std::make_shared<ZeltoChatRepository>(), parent);
    };
    hooks.workspaceCard = [](QWidget* extras, QWidget* parent) -> QWidget* {
        auto* agentExtras = qobject_cast<ZeltoAgentChatExtras*>(extras);
        return agentExtras != nullptr ? agentExtras->makePulse(parent) : new QWidget(parent);
    };
    hooks.offerSetup = [](ChatPage* page) { offerSetup(page); };
    hooks.openCapabilities = [](QWidget* extras) {
        if (auto* agentExtras = qobject_cast<ZeltoAgentChatExtras*>(extras)) {
            agentExtras->openCapabilities();
        }
    };
    hooks.openModule = [](QPointer<QWidget> page, boost::json::object payload) {
        return openAgentModuleWorkflow(QPointer<QObject>(page.data()), std::move(payload));
    };
    hooks.openSetup = [](QWidget*) {
        QCoro::Task<void> showing = ZeltoAgentSetup::show(ZeltoAgentIdentity::instance());
        (void)showing;
    };
    hooks.openNotice = [](QWidget* from, QString workflow, std::optional<QString> sessionId, std::optional<QString> model) {
        ZeltoResponsibleAiNotice::open(from, workflow, sessionId, model);
    };
    ChatPage::setAgentHooks(std::move(hooks));
}

}  // namespace feature_wiring
