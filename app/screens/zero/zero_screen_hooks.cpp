// The live binding of the feed pages' hooks.
#include "screens/zero/zero_screen_hooks.h"

#include "kivo/pages/page_states.h"
#include "locale/app_language.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "screens/intelligence_map/intelligence_map_page.h"
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/maps/map_experience_host.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/agent/agent_launcher.h"
#include "services/intelligence/intelligence_access.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_sheet_source.h"
#include "services/zero/zero_access.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"

namespace {

// Connects the feed pages' replaceable hooks to the running app. The functions in the unnamed
// namespace adapt app services to the hook signatures, and withDefaults puts them, or small
// lambdas, into the members that are still empty, leaving the caller's object unchanged. Pages
// call through the hooks alone, so a caller can replace one dependency and keep the rest live.
// Most adapters are coroutines that start the service's task and wait for it, so the hook's task
// completes when the service's does.
QCoro::Task<bool> zeroLiveCanOpen(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> check = ZeltoModuleGateTap::canOpen(context, std::move(moduleKey));
    co_return co_await std::move(check);
}

QCoro::Task<bool> zeroLiveServiceAccess(QPointer<QWidget> context, ServiceKey key) {
    QCoro::Task<bool> check = requireServiceAccessOrShowSheet(context, key);
    co_return co_await std::move(check);
}

QCoro::Task<void> zeroLiveStartModule(QPointer<QWidget> context, ServiceKey key) {
    // Held by value in this coroutine's frame, so the onStart callable and whatever it captured
    // stay alive until the await below has finished.
    const ServiceDefinition definition = service_registry::definitionOf(key);
    QCoro::Task<void> started = definition.onStart(context);
    co_await std::move(started);
}

QCoro::Task<void> zeroLiveOpenAgent(QPointer<QWidget> context, QString prompt, std::function<bool()> stillAllowed) {
    ZeltoAgentLauncher::OpenOptions options;
    options.prompt = std::move(prompt);
    // The test travels with the prompt as a callable, so access can be asked for again at a later
    // moment than this call.
    options.contextStillAllowed = std::move(stillAllowed);
    QCoro::Task<void> opening = ZeltoAgentLauncher::open(QPointer<QObject>(context.data()), std::move(options));
    co_await std::move(opening);
}

QCoro::Task<void> zeroLivePushAndWait(QPointer<QWidget> context, std::function<QWidget*(QWidget*)> build, QString route) {
    // pushAndWait gets a raw pointer, so a widget that has already been deleted is caught here.
    // The task then completes at once without showing a page, and the caller goes on as if the
    // page had closed.
    if (!context) {
        co_return;
    }
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(context.data(), std::move(build), std::move(route));
    co_await std::move(shown);
}

QCoro::Task<void> zeroLiveOpenIntelligenceMap(QPointer<QWidget> context) {
    QCoro::Task<void> opening = intelligence_map_page::open(context);
    co_await std::move(opening);
}

// The options are filled first and captured by value, so the boundary can run the builder after
// this function has returned.
QWidget* zeroLiveMapPage(QString projectId, QWidget* parent) {
    MapPageOptions options;
    options.showBackButton = true;
    options.allowBackButton = true;
    options.bottomPadding = 0;
    options.initialProjectId = std::move(projectId);
    return new WorkspaceModuleBoundary(
        QStringLiteral("workspace.zeltoMaps"),
        [options](QWidget* inside) -> QWidget* { return new MapExperienceHost(options, inside); }, parent);
}

QWidget* zeroLiveIntelligenceSheet(std::shared_ptr<const IntelligenceV3Entity> entity, IntelligenceV3Controller* controller,
                               std::function<bool()> canRead, std::function<void()> close, QWidget* parent) {
    IntelligenceV3SheetInputs inputs;
    inputs.entity = std::move(entity);
    inputs.controller = controller;
    inputs.canRead = std::move(canRead);
    // The sheet reads through the source its controller already shares. A null controller is
    // accepted at this point and gives a source made over nullptr.
    inputs.source = IntelligenceV3SheetSource::over(controller != nullptr ? controller->sharedSource() : nullptr);
    return new IntelligenceV3DetailSheet(std::move(inputs), std::move(close), parent);
}

}  // namespace

// Works on a copy and fills gaps only, so a hook set by the caller always wins and a second call
// changes nothing. controller and onAction are passed on as they are, even when empty.
ZeroScreenHooks ZeroScreenHooks::withDefaults() const {
    ZeroScreenHooks hooks = *this;
    if (!hooks.allowed) {
        // Asks at each call and stores no answer, so a later change of account or right is seen by
        // the pages that already hold these hooks.
        hooks.allowed = [] { return ZeroAccess::allowed(); };
    }
    if (!hooks.identity) {
        hooks.identity = [] { return ZeroAccess::identity(); };
    }
    if (!hooks.languageCode) {
        hooks.languageCode = [] { return app_language::currentCode(); };
    }
    if (!hooks.canAccessTeamFeature) {
        hooks.canAccessTeamFeature = [](const QString& feature) {
            return main::appStore().canAccessTeamFeature(feature);
        };
    }
    if (!hooks.intelligencePermitted) {
        hooks.intelligencePermitted = [] { return IntelligenceV2Access::permitted(); };
    }
    if (!hooks.intelligenceIdentity) {
        hooks.intelligenceIdentity = [] { return IntelligenceV2Access::identity(); };
    }
    if (!hooks.canOpen) {
        // A plain coroutine function is safe to store: its parameters are copied into the
        // coroutine's frame. The captures of a lambda coroutine stay in the closure instead and
        // would dangle if that closure were destroyed during a wait.
        hooks.canOpen = zeroLiveCanOpen;
    }
    if (!hooks.requireServiceAccess) {
        hooks.requireServiceAccess = zeroLiveServiceAccess;
    }
    if (!hooks.startModule) {
        hooks.startModule = zeroLiveStartModule;
    }
    if (!hooks.openAgent) {
        hooks.openAgent = zeroLiveOpenAgent;
    }
    if (!hooks.pushAndWait) {
        hooks.pushAndWait = zeroLivePushAndWait;
    }
    if (!hooks.mapPage) {
        hooks.mapPage = zeroLiveMapPage;
    }
    if (!hooks.intelligenceSheet) {
        hooks.intelligenceSheet = zeroLiveIntelligenceSheet;
    }
    if (!hooks.intelligenceController) {
        hooks.intelligenceController = [](const QString& identity, QObject* parent) {
            return new IntelligenceV3Controller(identity, {}, parent);
        };
    }
    if (!hooks.openIntelligenceMap) {
        hooks.openIntelligenceMap = zeroLiveOpenIntelligenceMap;
    }
    if (!hooks.copyText) {
        hooks.copyText = [](const QString& text) {
            // When no clipboard service is available the call returns without copying and without
            // an error.
            if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
                clipboard->setText(text);
            }
        };
    }
    if (!hooks.toast) {
        hooks.toast = [](const QString& message) { page_toast::show(message); };
    }
    return hooks;
}

QString ZeroScreenHooks::copy(const QString& english, const QString& arabic) const {
    // Falls back to the app's language, so copy also works on hooks that have not been through
    // withDefaults. The parentheses are needed: without them the comparison would apply to
    // currentCode() alone, and a set languageCode would make this return "ar" or "en" itself. Any
    // code other than "ar" gives the English text.
    return (languageCode ? languageCode() : app_language::currentCode()) == u"ar" ? arabic : english;
}
