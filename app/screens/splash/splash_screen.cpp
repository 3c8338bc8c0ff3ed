// The splash screen.
#include "screens/splash/splash_screen.h"

#include "screens/splash/first_screen.h"
#include "screens/splash/signal_loader/signal_loader.h"
#include "locale/ui_copy.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "services/startup/first_frame.h"
#include "services/startup/startup_backend.h"
#include "kivo/controls/icon_button.h"
#include "ui/presentation/design_context.h"

#include <QTimer>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent) : SplashScreen(startup_backend::live(), parent) {}

SplashScreen::SplashScreen(StartupBackend backend, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("splash_screen"));
    m_flow = std::make_unique<StartupFlow>(std::move(backend), [this](FirstScreen screen) { open(screen); });

    const DesignContext& design = design::context();
    const QString code = design.languageCode();
    // The recovery state's way on: a text button under "Try again".
    m_continue = new KivoTextButton(ui_copy::zeltoUiCopy(code, QStringLiteral("Continue")));
    m_continue->setObjectName(QStringLiteral("splash_continue"));
    connect(m_continue, &TapControl::tapped, this, [this] { m_flow->continueToSignIn(); });
    const ZeltoSignalTheme theme = design.darkMode() ? ZeltoSignalTheme::dark : ZeltoSignalTheme::light;
    const ZeltoSignalLanguage language =
        design.isArabic() ? ZeltoSignalLanguage::arabic : ZeltoSignalLanguage::english;
    // The loader the host's first frame showed goes on in this screen, where it speaks the same language.
    m_loader = first_screen::take(&m_flow->loader());
    if (m_loader != nullptr && m_loader->language() != language) {
        delete m_loader;
        m_loader = nullptr;
    }
    if (m_loader != nullptr) {
        m_loader->setParent(this);
        m_loader->setTheme(theme);
        m_loader->setRetry([this] { m_flow->start(); });
        m_loader->setSecondaryAction(m_continue);
    } else {
        m_loader = new ZeltoSignalLoader(&m_flow->loader(), theme, language, [this] { m_flow->start(); },
                                         m_continue, QStringLiteral("assets/logos/logo.png"), this);
    }
    m_errorSubscription = m_flow->loader().onChanged([this] {
        if (m_flow->loader().hasError()) {
            AppNavigator::logScreenTexts(this, QStringLiteral("Splash recovery"));
        }
    });
    // The stored look may be applied after this screen is built: the loader follows it.
    connect(&DesignContext::instance(), &DesignContext::changed, m_loader, [loader = m_loader] {
        loader->setTheme(design::context().darkMode() ? ZeltoSignalTheme::dark : ZeltoSignalTheme::light);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_loader);

    AppLifecycle& lifecycle = AppLifecycle::instance();
    m_flow->setResumed(lifecycle.isForeground());
    connect(&lifecycle, &AppLifecycle::changed, this,
            [this](AppLifecycleState state) { m_flow->setResumed(state == AppLifecycleState::resumed); });
    // After the app's first frame is on screen (at once when nothing holds it), as long as the screen
    // still exists: the flow's configuration request is no part of that frame.
    first_frame::later(this, [this] { m_flow->start(); });
}

SplashScreen::~SplashScreen() {
    m_errorSubscription.reset();
    m_loader->setState(nullptr);
    m_flow->dispose();
}

void SplashScreen::open(FirstScreen screen) {
    const AppRoute route = app_routes::forFirstScreen(screen);
    AppNavigator* navigator = AppNavigator::of(this);
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        return;
    }
    navigator->replaceAll(
        new DesktopNavigationGuard({app_routes::name(route), DesktopFallbackTarget::root},
                                   [route](QWidget* parent) { return app_routes::build(route, parent); }),
        app_routes::name(route));
}
