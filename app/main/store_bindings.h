// The design system's ties to the process-wide stores, made once by the root view at start.
#pragma once

#include <functional>

class QObject;

namespace design_bindings {

// The design context's theme and the toasts' colours follow the session store's dark-mode flag for as long as
// `owner` lives. While `fadeChanges` answers true, a change of the flag fades the old look out over the new
// one on `owner`'s window (the start's own colour mode is put in place without a fade). The appearance
// dialog's colour mode goes through the same flag until `owner` goes.
void followSessionDarkMode(QObject* owner, std::function<bool()> fadeChanges = {});
// Prices use the configuration store's currency symbol, its side and the price decimals for as long as
// `owner` lives; then they take the plain settings again (unless a later binding has replaced this one).
void usePriceSettingsFromConfiguration(QObject* owner);

}  // namespace design_bindings

namespace common {

// The plain toasts' colours and the toasts' position from the session's dark-mode flag: background
// 0xFF070714 with white text in dark mode, white with 0xFF1C1F34 text in light mode, at the top in both.
void syncToastTheme();
// Start-up's one-time defaults of the shared UI-utility layer (locale/ui_defaults.h), then the toasts' theme.
void defaultSettings();

}  // namespace common
