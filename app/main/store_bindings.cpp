// The design system's ties to the process-wide stores, made once by the root view at start.
#include "main/store_bindings.h"

#include "components/price_widget.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/presentation/design_context.h"

namespace design_bindings {

void followSessionDarkMode(QObject* owner) {
    reactive::observe(owner, [] { DesignContext::instance().setDarkMode(app_stores::appStore().isDarkMode()); },
                      QStringLiteral("design.darkMode"));
}

void usePriceSettingsFromConfiguration() {
    price_display::setSettingsProvider([] {
        const AppConfigurationStore& store = app_stores::appConfigurationStore();
        formats::PriceSettings settings;
        settings.currencySymbol = store.currencySymbol();
        settings.currencyPosition = store.isCurrencyPositionLeft()
                                        ? QStringLiteral("left")
                                        : (store.isCurrencyPositionRight() ? QStringLiteral("right") : QString());
        settings.decimals = int(store.priceDecimalPoint());
        return settings;
    });
}

}  // namespace design_bindings
