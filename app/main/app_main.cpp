// The application's start inside the host: the start-up order, the process-wide wiring and the root view.
#include "main/app_main.h"

#include "locale/app_language.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "main/app_store_services.h"
#include "shell/restart_boundary.h"
#include "main/root_view.h"
#include "networks/failure_recorder.h"
#include "networks/network_utils.h"
#include "networks/rest_apis.h"
#include "networks/session_access.h"
#include "platform/hosted_services_core.h"
#include "platform/preference_store.h"
#include "screens/route_table.h"
#include "services/error_reporting/error_reporting.h"
#include "platform/platform_services.h"
#include "networks/routing/routing_service.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"
#include "main/store_bindings.h"
#include "utils/dotenv.h"
#include "utils/toast_rules.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAppMain, "zelto.main")

namespace app_main {
namespace {

struct Running {
    QPointer<QWidget> slot;
    QPointer<RootView> root;
    platform::Subscription languageSubscription;
    // Bumped by stop(): a start-up still waiting must not build into a slot that is gone.
    quint64 run = 0;
};

Running& running() {
    static Running state;
    return state;
}

std::function<QWidget*(QWidget*)>& firstScreenBuilder() {
    static std::function<QWidget*(QWidget*)> builder;
    return builder;
}

void applyLayoutDirection() {
    QGuiApplication::setLayoutDirection(app_language::isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

bool hostedServicesInitialised() {
    const auto* core = platform_services::get<platform::HostedServicesCore>();
    return core != nullptr && core->isInitialised();
}

void showSessionExpired(std::function<void()> closed) {
    toasts::showAppToast(network_messages::pleaseLoginAgain(network_session::currentLanguageIsArabic()),
                         AppToastType::error);
    if (closed) {
        closed();
    }
}

void wireNeighbours() {
    network_failures::setRecorder([](const std::exception_ptr& failure) { ZeltoAppErrorReporter::record(failure); });
    ZeltoLiquidButton::setFailureHandler([](std::exception_ptr failure) {
        FrameworkErrorDetails details;
        details.exception = std::move(failure);
        details.library = QStringLiteral("gesture");
        details.context = QStringLiteral("while handling a tap");
        framework_errors::report(details);
    });
    rest_apis::SessionHooks hooks = rest_apis::sessionHooks();
    hooks.goToSignInFullScreen = [] { app_routes::openAsOnlyPage(AppRoute::signIn); };
    rest_apis::setSessionHooks(std::move(hooks));
    rest_apis::installSessionRecovery(network_utils::transport(), showSessionExpired);
}

void buildRoot(QWidget* slot) {
    Running& state = running();
    if (firstScreenBuilder()) {
        app_routes::setBuilder(AppRoute::splash, firstScreenBuilder());
    }
    auto* root = new RootView(slot);
    slot->layout()->addWidget(root);
    state.root = root;
}

// The awaited part of the start, in its fixed order. Whatever escapes is fatal for the reporter.
QCoro::Task<void> startUp(quint64 run) {
    try {
        // The appearance migration swallows its own failures.
        co_await migrateZeltoAppearance();
        co_await ZeltoRoutingService::instance().initialize(hostedServicesInitialised());
        // The desktop reporter first: the application reporter then replaces its framework hook.
        DesktopErrorReporter::installFrameworkHandler();
        ZeltoAppErrorReporter::install();
        wireNeighbours();
        AppStore& appStore = app_stores::appStore();
        co_await appStore.restoreSession();
        co_await appStore.applySelectedLanguage();
        if (running().run != run || !running().slot) {
            co_return;
        }
        buildRoot(running().slot);
    } catch (...) {
        ZeltoAppErrorReporter::record(std::current_exception(), std::nullopt, true);
        qCCritical(lcAppMain).noquote() << "start-up stopped:"
                                        << error_reporting::describe(std::current_exception());
    }
}

}  // namespace

bool start(const StartOptions& options, QString* error) {
    if (options.contentSlot == nullptr || options.platform == nullptr) {
        if (error != nullptr) {
            *error = QStringLiteral("the host gave no content area or no platform services");
        }
        return false;
    }
    platform_services::setRegistry(options.platform);

    const QString envPath = QDir(options.dataDir).absoluteFilePath(QStringLiteral(".env.public"));
    if (!appEnv().load(envPath)) {
        qCWarning(lcAppMain).noquote() << "ZELTO public configuration could not be loaded: " + appEnv().lastError();
    }
    if (platform_services::get<platform::PreferenceStore>() == nullptr) {
        if (error != nullptr) {
            *error = QStringLiteral("the host registered no preference store");
        }
        return false;
    }

    app_assets::setDataDir(options.dataDir);
    app_fonts::loadBundledFonts(options.dataDir);
    app_stores::setServices(std::make_shared<AppStoreServices>());
    (void)AppLifecycle::instance();
    applyLayoutDirection();
    Running& state = running();
    state.languageSubscription = app_language::onChanged([](const QString&) { applyLayoutDirection(); });

    QWidget* slot = options.contentSlot;
    if (slot->layout() == nullptr) {
        auto* layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    state.slot = slot;
    startUp(++state.run);
    return true;
}

void stop() {
    Running& state = running();
    ++state.run;
    delete state.root.data();
    state.root.clear();
    state.slot.clear();
    state.languageSubscription.reset();
    AppNavigator::setRoot(nullptr);
    platform_services::setRegistry(nullptr);
}

RestartBoundary* rootBoundary() {
    return running().root ? running().root->boundary() : nullptr;
}

void setFirstScreenBuilder(std::function<QWidget*(QWidget* parent)> builder) {
    firstScreenBuilder() = std::move(builder);
}

}  // namespace app_main
