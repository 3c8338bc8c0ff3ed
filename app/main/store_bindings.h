// The design system's ties to the process-wide stores, made once by the root view at start.
#pragma once

#include <functional>

class QObject;

namespace design_bindings {

// The design context's theme and the toasts' colours follow the session store's dark-mode flag for as long as
// `owner` lives. While `fadeChanges` answers true, a change of the flag fades the old look out over the new
// one on `owner`'s window (the start's own colour mode is put in place without a fade).
void followSessionDarkMode(QObject* owner, std::function<bool()> fadeChanges = {});
// Prices use the configuration store's currency symbol, its side and the price decimals.
void usePriceSettingsFromConfiguration();

}  // namespace design_bindings
