// The "Session expired" dialog: shown when the session could not be renewed, it sends the user to sign
// in again.
#pragma once

#include <functional>

class QWidget;
class ZeltoLiquidDialog;

namespace session_expired_dialog {

// After the next frame, the dialog over the root navigator's window; the "Please Login Again" toast
// instead when there is no root navigator. `closed` runs once however it ends: when the dialog closes,
// when its button is pressed, when the navigator is gone by the time it would open, or at once after the
// toast. The dialog's texts are Arabic when the session's language is.
void show(std::function<void()> closed);

// The dialog over `window`, not yet open: a lock-reset icon in a circle, the title, the text and one
// full-width "Go to sign in" button, which closes it and opens the sign-in screen as the only page. A tap
// beside it does not close it; Escape does.
[[nodiscard]] ZeltoLiquidDialog* build(QWidget* window, bool arabic);

}  // namespace session_expired_dialog
