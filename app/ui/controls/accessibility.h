// Roles, values and states of custom-painted controls, as screen readers and UI tests see them.
#pragma once

#include <QString>

class QWidget;

namespace accessibility {

// Gives a custom-painted widget a proper role (a QAccessible::Role value) in place of the generic
// client area. The widget's accessibleName() stays its name; a widget with a Q_INVOKABLE
// `activate()` offers it as the press (or toggle) action.
void setRole(QWidget* widget, int role);
// The value read after the name (a slider's "Blur strength: 22", a meter's state).
void setValue(QWidget* widget, const QString& value);
// A toggle's state.
void setChecked(QWidget* widget, bool checkable, bool checked);
// A live region's new text (busy labels, status lines): becomes the name and is reported.
void announce(QWidget* widget, const QString& text);

}  // namespace accessibility
