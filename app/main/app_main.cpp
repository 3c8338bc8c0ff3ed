// The application's start inside the host: the start-up order, the process-wide wiring and the root view.
#include "main/app_main.h"

#include "locale/app_language.h"
#include "shell/app_lifecycle.h"
#include "shell/engagement_wiring.h"
#include "shell/app_navigator.h"
#include "main/app_driver.h"
#include "main/app_store_services.h"
#include "shell/restart_boundary.h"
#include "main/root_view.h"
#include "main/session_expired_dialog.h"
#include "networks/failure_recorder.h"
#include "networks/network_utils.h"
#include "networks/rest_apis.h"
#include "networks/session_access.h"
#include "platform/hosted_services_core.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "networks/resource_api/api_config.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/route_table.h"
#include "screens/auth/access_screen.h"
#include "screens/auth/sign_up_routes.h"
#include "screens/splash/first_screen.h"
#include "screens/storage_failure/storage_failure_screen.h"
#include "services/error_reporting/error_reporting.h"
#include "services/startup/first_frame.h"
#include "services/startup/startup_module_controls.h"
#include "platform/platform_services.h"
#include "networks/routing/routing_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_support.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"
#include "main/store_bindings.h"
#include "main/workspace_wiring.h"
#include "utils/dotenv.h"
#include "utils/toast_rules.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcAppMain, "zelto.main")

namespace app_main {
namespace {

struct Running {
    QPointer<QWidget> slot;
    QPointer<MyApp> root;
    QPointer<QWidget> storageFailure;
    platform::Subscription languageSubscription;
    QString dataDir;
    // The test host's driver, told of the first frame (none in the program itself).
    app_driver::Driver* driver = nullptr;
    // Bumped by stop(): a start-up still waiting must not build into a slot that is gone.
    quint64 run = 0;
    // The run whose first frame was reported; its deferred start has begun.
    quint64 frameReportedFor = 0;
};

// A host that never reports the first frame still gets the deferred start, this much later.
constexpr int kFirstFrameFallbackMs = 3000;

Running& running() {
    static Running state;
    return state;
}

std::function<QWidget*(QWidget*)>& firstScreenBuilder() {
    static std::function<QWidget*(QWidget*)> builder;
    return builder;
}

void applyLayoutDirection() {
    QGuiApplication::setLayoutDirection(common::isRTL() ? Qt::RightToLeft : Qt::LeftToRight);
}

bool hostedServicesInitialised() {
    const auto* core = platform_services::get<platform::HostedServicesCore>();
    return core != nullptr && core->isInitialised();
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
    rest_apis::installSessionRecovery(network_utils::transport(), session_expired_dialog::show);
}

void buildRoot(QWidget* slot) {
    Running& state = running();
    if (firstScreenBuilder()) {
        app_routes::setBuilder(AppRoute::splash, firstScreenBuilder());
    }
    app_routes::setBuilder(AppRoute::signIn, [](QWidget* parent) { return new SignInScreen(parent); });
    app_routes::setBuilder(AppRoute::access, [](QWidget* parent) { return new HeroAccessScreen({}, parent); });
    sign_up_routes::install();
    workspace_wiring::install();
    auto* root = new MyApp(slot);
    slot->layout()->addWidget(root);
    // Shown now, not on the layout's next turn: the splash inside took over the loader the host's first
    // frame showed, and no frame may come between without it.
    root->show();
    state.root = root;
    // The splash took over the host's first screen; another first screen leaves it to go.
    first_screen::dismiss();
}

QCoro::Task<void> startUp(quint64 run);

// The preferences file the host's store writes: preferences.json in the application-support folder.
QString preferenceFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .absoluteFilePath(QStringLiteral("preferences.json"));
}

// Shows the storage-failure screen in the content slot in place of the root view. "Try again" drops it
// and runs start-up again; "Quit" ends the event loop.
void showStorageFailure(quint64 run, const QString& reason) {
    Running& state = running();
    if (state.run != run || !state.slot) {
        return;
    }
    delete state.storageFailure.data();
    first_screen::dismiss();
    // Start-up stopped before the stored language was applied; the screen speaks it all the same.
    app_language::set(main::appStore().selectedLanguageCode());
    auto* screen = new StorageFailureScreen(
        StorageFailure{preferenceFilePath(), reason},
        [run] {
            Running& current = running();
            if (current.run != run) {
                return;
            }
            // Called from the screen's own button: it goes once the event loop is back, and start-up
            // runs again from there (it may show a new screen before this one is gone).
            if (current.storageFailure) {
                current.storageFailure->hide();
                current.storageFailure->deleteLater();
                current.storageFailure.clear();
            }
            QTimer::singleShot(0, current.slot.data(), [run] {
                if (running().run != run) {
                    return;
                }
                if (auto* preferences = platform_services::get<platform::PreferenceStore>()) {
                    preferences->reload();
                }
                startUp(run);
            });
        },
        [] { QCoreApplication::quit(); }, state.slot);
    state.slot->layout()->addWidget(screen);
    screen->show();
    state.storageFailure = screen;
}

// Rewrites one stored value as it is (or adds and drops a marker in an empty store): whether the
// preference file can be written now.
bool preferencesWritable(platform::PreferenceStore& preferences) {
    const QStringList keys = preferences.keys();
    if (!keys.isEmpty()) {
        const std::optional<platform::PreferenceValue> kept = preferences.value(keys.front());
        return kept && preferences.setValue(keys.front(), *kept);
    }
    const QString marker = QStringLiteral("zelto_storage_check");
    return preferences.setBool(marker, true) && preferences.remove(marker);
}

// A write of this run has failed already (the device id, the routing state): when the file still
// cannot be written, start-up stops here rather than on a screen that blames the connection. Costs
// nothing while every write has succeeded.
void requireWritablePreferences() {
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (preferences == nullptr || preferences->lastError().isEmpty() || preferencesWritable(*preferences)) {
        return;
    }
    throw PreferenceWriteError(QStringLiteral("check"), preferences->lastError());
}

// The awaited part of the start, in its fixed order. Whatever escapes is fatal for the reporter.
QCoro::Task<void> startUp(quint64 run) {
    try {
        // The appearance migration swallows its own failures.
        co_await migrateZeltoAppearance();
        co_await ZeltoRoutingService::instance().initialize(hostedServicesInitialised());
        requireWritablePreferences();
        // The desktop reporter first: the application reporter then replaces its framework hook.
        DesktopErrorReporter::installFrameworkHandler();
        ZeltoAppErrorReporter::install();
        common::defaultSettings();
        common::setSelectableLanguages(common::languageList());
        wireNeighbours();
        AppStore& appStore = main::appStore();
        co_await appStore.applySelectedLanguage();
        if (running().run != run || !running().slot) {
            co_return;
        }
        // The module controls load behind the first frame; nothing waits for them.
        (void)startup_module_controls::loadAfterFirstFrame();
        // Usage tracking, push topics and notification taps: hooks now, the service after the first frame.
        engagement_wiring::install();
        // Built before the window shows: its first frame is the splash screen, never an empty window.
        buildRoot(running().slot);
    } catch (const PreferenceWriteError& error) {
        qCCritical(lcAppMain).noquote() << "start-up stopped:" << error.what();
        // Never a blank window: the user learns where and why, and can try again or quit.
        showStorageFailure(run, error.reason());
    } catch (...) {
        ZeltoAppErrorReporter::record(std::current_exception(), std::nullopt, true);
        qCCritical(lcAppMain).noquote() << "start-up stopped:"
                                        << error_reporting::describe(std::current_exception());
    }
}

// The resource-API settings with their key and bearer from the secure store (moving them there from
// an older preference entry).
QCoro::Task<void> loadResourceApiSettings() {
    auto* secrets = platform_services::get<platform::SecureStore>();
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (secrets != nullptr && preferences != nullptr) {
        co_await ApiConfigStore::instance().loadSecrets(*secrets, *preferences);
    }
}

// What the first frame did not need: the remaining fonts and the saved session (the credential store),
// then everything held behind the first-frame latch (the start-up flow and its network requests).
QCoro::Task<void> afterFirstFrame(quint64 run) {
    try {
        app_fonts::loadRemainingFonts(running().dataDir);
        co_await main::appStore().restoreSession();
        co_await loadResourceApiSettings();
    } catch (...) {
        ZeltoAppErrorReporter::record(std::current_exception(), std::nullopt, true);
        qCCritical(lcAppMain).noquote() << "restoring the session stopped:"
                                        << error_reporting::describe(std::current_exception());
    }
    if (running().run == run) {
        first_frame::release();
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
    if (options.driver != nullptr) {
        options.driver->prepare(app_driver::appReach());
    }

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
    // The faces the first screen draws with; the rest follow its first frame.
    app_fonts::loadFirstScreenFonts(options.dataDir);
    first_frame::hold();
    main::setServices(std::make_shared<AppStoreServices>());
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
    state.driver = options.driver;
    state.dataDir = options.dataDir;
    const quint64 run = ++state.run;
    QTimer::singleShot(kFirstFrameFallbackMs, slot, [run] {
        if (running().run == run) {
            firstFrameDrawn();
        }
    });
    startUp(run);
    return true;
}

void firstFrameDrawn() {
    Running& state = running();
    if (state.run == 0 || state.frameReportedFor == state.run || !state.slot) {
        return;
    }
    state.frameReportedFor = state.run;
    if (state.driver != nullptr) {
        state.driver->start(state.slot);
    }
    // A turn later, so that the host's own work on that frame comes first (a window closing at once
    // takes the slot, and this work, with it).
    QTimer::singleShot(0, state.slot.data(), [run = state.run] {
        if (running().run == run) {
            afterFirstFrame(run);
        }
    });
}

void stop() {
    Running& state = running();
    ++state.run;
    delete state.root.data();
    state.root.clear();
    delete state.storageFailure.data();
    first_screen::dismiss();
    state.slot.clear();
    state.driver = nullptr;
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
