// Roles, values and states of custom-painted controls, as screen readers and UI tests see them.
#pragma once

#include <QString>

class QAccessibleEvent;
class QWidget;

namespace accessibility {

// Whether the accessibility events are heard: a screen reader is on (QAccessible::isActive()), or a
// test listens. The program's own interfaces make no event otherwise, so they cost nothing.
[[nodiscard]] bool heard();
// A test's listener: it hears the program's own events while no screen reader is on (Qt's own widgets
// tell theirs to a screen reader only). Null: none.
using Listener = void (*)(QAccessibleEvent* event);
void listenWithoutScreenReader(Listener listener);
// Tells `event` to the screen reader, else to the test's listener, when either is there.
void send(QAccessibleEvent& event);

// Gives a custom-painted widget a proper role (a QAccessible::Role value) in place of the generic
// client area. The widget's accessibleName() stays its name; a widget with a Q_INVOKABLE
// `activate()` offers it as the press (or toggle) action.
void setRole(QWidget* widget, int role);
// Whether `widget` was given the heading role.
[[nodiscard]] bool isHeading(const QWidget* widget);
// The value read after the name (a slider's "Blur strength: 22", a meter's state).
void setValue(QWidget* widget, const QString& value);
// A toggle's state (a change of it is reported).
void setChecked(QWidget* widget, bool checkable, bool checked);
// Keeps a control that is still laid out but not shown (a faded row) from screen readers: its state
// says invisible while `hidden` holds. Unset, the state is the widget's own.
void setReaderHidden(QWidget* widget, bool hidden);
// A selectable item's state (a chosen row or tile, not a toggle; a change of it is reported).
void setSelected(QWidget* widget, bool selected);
// A live region's new text (busy labels, status lines): becomes the name and is reported.
void announce(QWidget* widget, const QString& text);

}  // namespace accessibility
