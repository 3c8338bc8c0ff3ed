// The small motions of the screens before the workspace: a part fading (and rising) into place, the part
// it replaces fading out where it stood. Nothing moves while motion is reduced.
#pragma once

#include <QEasingCurve>

#include <functional>

class QVariantAnimation;
class QWidget;

namespace auth_motion {

// Runs `step` from 0 to 1 over `ms` on `curve`, then `done`; both at once (with 1) while motion is
// reduced, when no animation is returned. The animation belongs to `owner`.
QVariantAnimation* animate(QWidget* owner, int ms, QEasingCurve curve, std::function<void(double)> step,
                           std::function<void()> done = {});

// `widget` fades in over `ms`, linearly, coming up by `shift` pixels to its place, and is drawn directly
// again once it is in (its glass and all). Its effect is named "auth_reveal" while it plays.
void reveal(QWidget* widget, int ms, double shift = 0);

// What `pane` shows now (without its own background), left over `screen` where it stands and faded out
// over `ms`, linearly, as a label named "auth_leaving" that goes when it has faded.
void fadeOut(QWidget* pane, QWidget* screen, int ms);

}  // namespace auth_motion
