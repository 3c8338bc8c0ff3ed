// The maintenance screen.
#include "screens/maintenance/maintenance_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "locale/app_language.h"
#include "shell/restart_boundary.h"
#include "networks/rest_apis.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "locale/ui_defaults.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "store/app_configuration/app_configuration.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows the maintenance notice and lets the user check whether the app can start again. A tap on
// the button awaits the reload function handed to the constructor and then restarts the app from
// this screen's place in the widget tree. The default reload clears the sync time before it
// requests the configuration, and another one can be passed in its place. A reload that throws is
// reported and leaves the screen as it was, so the user can tap again.
QCoro::Task<void> reloadLiveConfiguration() {
    app_configuration::resetSyncTime();
    co_await rest_apis::getAppConfigurations();
}

// The screen has two sets of texts, so every language code other than "en" gets the Arabic one.
bool english() {
    return app_language::currentCode() == QLatin1String("en");
}

}  // namespace

// Delegates with the live reload, so both ways of creating the screen share one construction path.
MaintenanceModeScreen::MaintenanceModeScreen(QWidget* parent)
    : MaintenanceModeScreen([] { return reloadLiveConfiguration(); }, parent) {}

MaintenanceModeScreen::MaintenanceModeScreen(Reload reload, QWidget* parent)
    : QWidget(parent), m_reload(std::move(reload)) {
    setObjectName(QStringLiteral("maintenance_screen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    layout->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);

    // The animation's place: its asset name is kept for the player; the icon stands in meanwhile.
    m_animation = new QLabel(canvas);
    m_animation->setTextFormat(Qt::PlainText);
    m_animation->setObjectName(QStringLiteral("maintenance_animation"));
    m_animation->setFixedHeight(300);
    m_animation->setAlignment(Qt::AlignCenter);
    // The asset name is picked once, here, from the dark mode setting at construction.
    m_animation->setProperty("asset", animationAsset());
    const auto paintStandIn = [this] {
        m_animation->setPixmap(app_icons::icon(u"build", design::palette().primary, 120).pixmap(120, 120));
    };
    paintStandIn();
    // The pixmap has the palette's colour baked in, so it is painted again on each design change.
    // The label is the connection's context, which ends the repainting when the label is
    // destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, m_animation, paintStandIn);
    column->addWidget(m_animation);

    auto* title = new QLabel(english() ? QStringLiteral("Under Maintenance...") : QStringLiteral("تحت الصيانة..."), canvas);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("maintenance_title"));
    title->setAlignment(Qt::AlignCenter);
    kivo_style::bindLabel(title, [] { return design::theme().text.bodyMedium.withSize(18).withWeight(700); },
                          [] { return design::palette().textPrimary; });
    column->addWidget(title);

    auto* subtitle = new QLabel(english() ? QStringLiteral("Catch Up After A While") : QStringLiteral("عد إلينا بعد قليل"),
                                canvas);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setAlignment(Qt::AlignCenter);
    // The secondary text style: the utility layer's secondary size in the secondary colour.
    kivo_style::bindLabel(subtitle,
                          [] { return design::theme().text.bodyMedium.withSize(common::uiUtilityDefaults().secondaryTextSize); },
                          [] { return design::palette().textSecondary; });
    column->addWidget(subtitle);

    m_recheck = new KivoTextButton(english() ? QStringLiteral("Recheck") : QStringLiteral("إعادة التحقق"), canvas);
    m_recheck->setObjectName(QStringLiteral("maintenance_recheck"));
    connect(m_recheck, &TapControl::tapped, this, [this] { recheck(); });
    column->addWidget(m_recheck, 0, Qt::AlignHCenter);
}

// Reads the dark mode setting on each call, so a later call can differ from the property stored on
// the label.
QString MaintenanceModeScreen::animationAsset() const {
    return main::appStore().isDarkMode() ? QStringLiteral("assets/lottie/maintenance_mode_dark.json")
                                               : QStringLiteral("assets/lottie/maintenance_mode_light.json");
}

// The returned task is dropped: the coroutine goes on by itself and handles its own failures.
void MaintenanceModeScreen::recheck() {
    runRecheck(this, m_reload);
}

// Static and with parameters by value, so the coroutine keeps its own copy of the reload function
// and a guarded pointer. Both stay valid if the screen is destroyed while the reload is pending,
// which a captured this would not.
QCoro::Task<void> MaintenanceModeScreen::runRecheck(QPointer<MaintenanceModeScreen> screen, Reload reload) {
    try {
        // An empty reload function is allowed and leads straight to the restart.
        if (reload) {
            co_await reload();
        }
    } catch (...) {
        ZeltoAppErrorReporter::record(std::current_exception(), std::nullopt, true);
        // Returning here keeps a failed reload from reaching the restart.
        co_return;
    }
    // The screen may have gone during the wait, and then there is no place to restart from.
    if (screen) {
        RestartBoundary::restartFrom(screen);
    }
}
