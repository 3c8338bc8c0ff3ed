// Rounded top-level windows (dialogs drawn on a translucent window) on screens that cannot show
// translucency: where no compositor runs, the window is cut to its surface's rounded shape instead.
#pragma once

#include <functional>

class KivoLiquidSurface;
class QWidget;

namespace window_shape {

// Whether translucent top-level windows show what lies behind them: true on Windows, macOS, Wayland and
// offscreen; on X11 only while a compositing manager owns the screen's _NET_WM_CM_S<n> selection.
// Without one their transparent pixels come out black.
[[nodiscard]] bool translucencyComposited();

// Keeps `window` (a frameless, translucent top-level holding `surface`) cut to the surface's rounded
// shape while `composited` says translucency is not shown, re-cut whenever the window or the surface
// changes size, place or corners; without a cut where it is shown (the surface's own shadow and soft
// edge stay). `composited` is asked each time, so a compositor started or stopped meanwhile counts.
void followSurface(QWidget* window, KivoLiquidSurface* surface,
                   std::function<bool()> composited = translucencyComposited);

}  // namespace window_shape
