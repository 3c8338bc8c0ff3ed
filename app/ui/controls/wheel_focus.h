// A drop-down, spin box or slider takes a mouse-wheel turn only when it has the keyboard focus: a wheel
// turned over a form scrolls the form, never the value under the pointer. One rule for the whole
// program, kept by an application-wide event filter that the design context installs.
#pragma once

class QObject;
class QWidget;

namespace wheel_focus {

// Installs the rule on the running application once (later calls do nothing; none without one).
void install();
// Whether `widget` is a value control the rule covers (a combo box, a spin box or date-time edit, a
// slider or dial; never a scroll bar).
[[nodiscard]] bool guards(const QObject* widget);
// Whether `control` or a widget inside it has the keyboard focus.
[[nodiscard]] bool holdsFocus(const QWidget* control);

}  // namespace wheel_focus
