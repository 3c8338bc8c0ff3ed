// The design system's ties to the process-wide stores, made once by the root view at start.
#include "main/store_bindings.h"

#include "components/appearance/appearance_dialog.h"
#include "components/price_widget.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "locale/ui_defaults.h"
#include "store/reactive.h"
#include "ui/controls/theme_crossfade.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QWidget>

namespace design_bindings {

namespace {

// Each process-wide hook counts the bindings made of it: an owner that goes lets go of the hook only
// while no later binding has replaced its own.
int& darkModeHooksTurn() {
    static int turn = 0;
    return turn;
}

int& priceSettingsTurn() {
    static int turn = 0;
    return turn;
}

void releaseWithOwner(QObject* owner, int& turn, void (*release)()) {
    const int mine = ++turn;
    QObject::connect(owner, &QObject::destroyed, [&turn, mine, release] {
        if (turn == mine) {
            release();
        }
    });
}

}  // namespace

void followSessionDarkMode(QObject* owner, std::function<bool()> fadeChanges) {
    // The toasts' colours follow the same flag, so a toast up while the theme changes takes the new one.
    reactive::observe(
        owner,
        [owner, fadeChanges = std::move(fadeChanges)] {
            const bool dark = main::appStore().isDarkMode();
            if (dark != DesignContext::instance().darkMode() && fadeChanges && fadeChanges()) {
                theme_crossfade::start(qobject_cast<QWidget*>(owner));
            }
            DesignContext::instance().setDarkMode(dark);
            common::syncToastTheme();
        },
        QStringLiteral("design.darkMode"));
    // A colour mode chosen in the appearance dialog goes through the session's flag, so every page that
    // follows the flag restyles (the profile's name, its "Dark Mode" row) and the two never disagree.
    AppearanceDialogState::Hooks hooks;
    hooks.setDarkMode = [](bool dark) { (void)main::appStore().setDarkMode(dark); };
    AppearanceDialogState::setDefaultHooks(std::move(hooks));
    releaseWithOwner(owner, darkModeHooksTurn(), [] { AppearanceDialogState::setDefaultHooks({}); });
}

void usePriceSettingsFromConfiguration(QObject* owner) {
    price_display::setSettingsProvider([] {
        const AppConfigurationStore& store = main::appConfigurationStore();
        NumExtension::PriceSettings settings;
        settings.currencySymbol = store.currencySymbol();
        settings.currencyPosition = store.isCurrencyPositionLeft()
                                        ? QStringLiteral("left")
                                        : (store.isCurrencyPositionRight() ? QStringLiteral("right") : QString());
        settings.decimals = int(store.priceDecimalPoint());
        return settings;
    });
    releaseWithOwner(owner, priceSettingsTurn(), [] { price_display::setSettingsProvider(nullptr); });
}

}  // namespace design_bindings

namespace common {

void syncToastTheme() {
    ToastCenter& center = toasts::center();
    center.m_theme = toast_rules::themeFor(main::appStore().isDarkMode());
    center.m_listeners.notify();
}

void defaultSettings() {
    setUiUtilityDefaults(UiUtilityDefaults{});
    syncToastTheme();
}

}  // namespace common
