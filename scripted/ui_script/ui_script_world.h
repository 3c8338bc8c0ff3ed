// What a UI script sees of the running program and how it acts on it as a user would: the controls
// shown, found by accessible name or text, and key presses, clicks, drags and wheel turns sent to them.
#pragma once

#include <qnamespace.h>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractScrollArea;
class QPixmap;
class QWidget;
class QWindow;

namespace ui_script_world {

// The window as shown: its own picture with its open dialogs drawn where they stand.
[[nodiscard]] QPixmap windowPicture(QWidget* window);
// What a widget shows a reader: its own text, its placeholder and its accessible name.
[[nodiscard]] QStringList shownTexts(const QWidget* widget);
// Shown widgets of every open window; with `scrolledAway`, also those a scroll area holds out of view.
[[nodiscard]] std::vector<QWidget*> visibleWidgets(bool scrolledAway = false);
// Scrolls every scroll area around `control` so that it comes into view where its layout puts it.
void scrollIntoView(QWidget* control);
[[nodiscard]] bool showsText(const QString& text);
// The line, text or plain-text field that is `widget` or would show inside it.
[[nodiscard]] QWidget* textFieldIn(QWidget* widget);
// The first visible, enabled control named `name` (by accessible name, else by a button's text) that
// `accepts` takes (any, when empty).
[[nodiscard]] QWidget* namedControlWhere(const QString& name, const std::function<bool(QWidget*)>& accepts);
// With `needsField`, only one that is or holds a text field (a "Password" tab and a "Password" field).
[[nodiscard]] QWidget* namedControl(const QString& name, bool needsField = false);
// The outermost scroll area that is or is inside `widget`.
[[nodiscard]] QAbstractScrollArea* scrollAreaIn(QWidget* widget);
// The controls inside `container` that take focus, in reading order.
[[nodiscard]] std::vector<QWidget*> focusableControlsIn(QWidget* container);

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {});
void press(QWidget* control);
// A left-button press at `at` (the window's logical pixels) and its release on the next turn, sent to
// the window itself: it finds the widget under the pointer, as it does for the platform's events.
void clickWindowAt(QWindow* window, QPoint at);
// A left-button drag by `delta` from the control's middle, let go after the pointer has rested.
void dragBy(QWidget* control, QPointF delta);
void wheelSteps(QWidget* control, double steps);
// Replaces the text of the field in `control` by typing `text`; false when it holds no text field.
bool typeInto(QWidget* control, const QString& text);
// Return, Enter, Tab, Escape, Space, Up, Down, Left, Right; 0 for any other name.
[[nodiscard]] int keyCode(const QString& name);

}  // namespace ui_script_world
