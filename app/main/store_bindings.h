// The design system's ties to the process-wide stores, made once by the root view at start.
#pragma once

class QObject;

namespace design_bindings {

// The design context's theme and the toasts' colours follow the session store's dark-mode flag for as long as
// `owner` lives.
void followSessionDarkMode(QObject* owner);
// Prices use the configuration store's currency symbol, its side and the price decimals.
void usePriceSettingsFromConfiguration();

}  // namespace design_bindings
