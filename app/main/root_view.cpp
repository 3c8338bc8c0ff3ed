// The root view.
#include "main/root_view.h"

#include "shell/app_lifecycle.h"
#include "shell/engagement_wiring.h"
#include "shell/app_navigator.h"
#include "shell/restart_boundary.h"
#include "main/toast_overlay.h"
#include "main/zelto_app_resilience.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"

#include <boost/json/value.hpp>
#include "platform/connectivity.h"
#include "platform/preference_store.h"
#include "screens/agent/agent_access_host.h"
#include "screens/lock/biometric_app_lock.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "services/error_reporting/error_reporting.h"
#include "services/startup/first_frame.h"
#include "platform/platform_services.h"
#include "networks/routing/routing_service.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "main/store_bindings.h"
#include "utils/toast_rules.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the application's widget tree and ties it to the session, the theme and the app's
// lifecycle. The constructor makes the restart boundary, whose builder buildChain() stacks the
// canvas, lock, agent access host and navigator, and lays the message area and toasts over it.
// Lifecycle changes go to the recovery object, which reaches the network, store and boundary
// through the callbacks from liveRecoveryActions(). The stored theme mode is applied from the
// event loop, once construction is over.
constexpr char kThemeModeKey[] = "theme_mode_index";

QCoro::Task<bool> checkOnline() {
    auto* connectivity = platform_services::get<platform::Connectivity>();
    if (connectivity == nullptr) {
        // Without a connectivity service the app counts as online, so recovery is not held back by
        // a platform that cannot tell.
        co_return true;
    }
    // Only a definite offline answer counts as offline; any other status is taken as online.
    co_return (co_await connectivity->check()) != platform::ConnectivityStatus::offline;
}

QCoro::Task<void> refreshRemoteConfig() {
    co_await ZeltoRoutingService::instance().refreshRemoteConfig();
}

QCoro::Task<void> probeSession() {
    AppStore& store = main::appStore();
    // Without a signed-in user there is no session to probe, and no request is sent.
    if (!store.isLoggedIn() || store.userId() <= 0) {
        co_return;
    }
    const HttpResponse response =
        co_await network_utils::buildHttpResponse(QStringLiteral("user-detail?id=%1").arg(store.userId()));
    // The answer itself is not used: an ended session is the transport's to handle.
    (void)network_utils::handleResponse(response);
}

}  // namespace

MyApp::MyApp(QWidget* parent) : MyApp(ResumeRecoveryActions{}, parent) {
    // The live actions need m_boundary, which exists only after the delegated constructor has run.
    // Until then the empty actions stand in; the lifecycle handler reads m_recovery at each call
    // and so uses the replacement.
    m_recovery = std::make_unique<MyAppState>(liveRecoveryActions(this));
}

MyApp::MyApp(ResumeRecoveryActions actions, QWidget* parent)
    : QWidget(parent), m_recovery(std::make_unique<MyAppState>(std::move(actions))) {
    setObjectName(QStringLiteral("root_view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_boundary = new RestartBoundary([](QWidget* parent) { return buildChain(parent); }, this);
    layout->addWidget(m_boundary);
    // The root message area, over the pages and under the toasts.
    zelto_app_resilience::zeltoScaffoldMessengerKey() = new zelto_app_resilience::ZeltoMessageArea(this);
    m_toasts = new ToastOverlay(this);

    // The callback reports whether the stored mode has reached the store, which is false until
    // applyThemeMode() has finished.
    design_bindings::followSessionDarkMode(this, [this] { return m_themeModeApplied; });
    design_bindings::usePriceSettingsFromConfiguration(this);
    m_platformDark = design::context().environment().platformDark;
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        const bool platformDark = design::context().environment().platformDark;
        // The signal also comes for other design changes; only a flip of the platform's dark
        // setting matters here.
        if (platformDark == m_platformDark) {
            return;
        }
        // Stored before setDarkMode(), so a change signal that call may raise finds the value up
        // to date and returns early.
        m_platformDark = platformDark;
        const auto* preferences = platform_services::get<platform::PreferenceStore>();
        const qint64 mode = preferences ? preferences->getInt(QString::fromLatin1(kThemeModeKey)).value_or(1) : 1;
        // Modes 0 and 1 are fixed choices, so the platform's flip affects only mode 2. A missing
        // store or entry reads as 1 and also stays as it is.
        if (mode == 2) {
            main::appStore().setDarkMode(platformDark);
        }
    });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this](AppLifecycleState state) { m_recovery->didChangeAppLifecycleState(state); });
    // After the first frame.
    QTimer::singleShot(0, this, [this] { applyThemeMode(); });
}

MyApp::~MyApp() {
    // The overlay lives under the window's top widget once it has one: it goes with the view that made it.
    delete m_toasts.data();
}

void MyApp::applyThemeMode() {
    const auto* preferences = platform_services::get<platform::PreferenceStore>();
    const qint64 mode = preferences ? preferences->getInt(QString::fromLatin1(kThemeModeKey)).value_or(1) : 1;
    // 0 is light, 1 is dark and any other value follows the platform; with nothing stored the mode
    // is 1, hence dark.
    const bool dark = mode == 0 ? false : mode == 1 ? true : design::context().environment().platformDark;
    main::appStore().setDarkMode(dark);
    // Set last, so whoever sees the flag true finds the stored mode already in the store.
    m_themeModeApplied = true;
}

QWidget* MyApp::buildChain(QWidget* parent) {
    try {
        auto* canvas = new ZeltoAppCanvas();
        auto* canvasLayout = new QVBoxLayout(canvas);
        canvasLayout->setContentsMargins(0, 0, 0, 0);
        auto* navigator = new AppNavigator();
        // The navigator becomes the root before the splash is pushed, so code run while that page
        // is built can already reach it.
        AppNavigator::setRoot(navigator);
        // The access host places the assistant's edge dock over every page of the root navigator.
        canvasLayout->addWidget(new BiometricAppLock(new ZeltoAgentAccessHost(navigator), canvas));
        navigator->push(new DesktopNavigationGuard({app_routes::name(AppRoute::splash), DesktopFallbackTarget::root},
                                                   [](QWidget* page) { return app_routes::build(AppRoute::splash, page); }),
                        app_routes::name(AppRoute::splash));
        // The splash draws no control the style sheet styles: the sheet follows the first frame.
        auto* host = new ZeltoPresentationHost(canvas, parent, ZeltoPresentationHost::ControlStyles::later);
        first_frame::later(host, [host] { host->applyControlStyles(); });
        return host;
    } catch (...) {
        // Whatever building throws is reported and replaced by an error view, so the boundary
        // still receives a widget to show.
        FrameworkErrorDetails details;
        details.exception = std::current_exception();
        details.library = QStringLiteral("widgets library");
        details.context = QStringLiteral("building the root view");
        framework_errors::report(details);
        return new DesktopFrameworkErrorView(details, parent);
    }
}

ResumeRecoveryActions MyApp::liveRecoveryActions(MyApp* root) {
    // No callback captures the root view itself; apart from the boundary they reach process-wide
    // objects when they are called, not when they are made.
    ResumeRecoveryActions actions;
    actions.resetTransport = [] { network_utils::resetNetworkTransportAfterBackground(); };
    actions.clearBusyFlag = [] { main::appStore().setLoading(false); };
    actions.isOnline = [] { return checkOnline(); };
    actions.refreshRemoteConfig = [] { return refreshRemoteConfig(); };
    actions.probeSession = [] { return probeSession(); };
    // The guarded pointer turns null when the boundary is destroyed, and a late call then returns
    // false instead of touching a deleted widget. True means that the restart was requested.
    actions.restart = [boundary = QPointer<RestartBoundary>(root->m_boundary)] {
        if (!boundary) {
            return false;
        }
        boundary->restart();
        return true;
    };
    actions.showMessage = [](const QString& text, bool isError) {
        zelto_app_resilience::showZeltoResilienceMessage(text, isError);
    };
    actions.record = [](std::exception_ptr failure) { ZeltoAppErrorReporter::record(std::move(failure)); };
    actions.languageCode = [] { return main::appStore().selectedLanguageCode(); };
    actions.trackOpened = [](const QString& source) { engagement_wiring::trackOpened(source); };
    actions.trackBackgrounded = [] { engagement_wiring::trackBackgrounded(); };
    return actions;
}
