// The modal layer of sheets, dialogs and popups drawn inside their window: while one is open, what lies
// beneath is out of reach for the keyboard, shortcuts and assistive technology alike, the layer is a
// modal dialog to a screen reader, and the focus goes back where it was when it closes.
#pragma once

#include <QString>

class QWidget;

namespace modal_layer {

// Longer than a title is read out whole.
constexpr qsizetype kTitleLength = 120;

// The title `content` shows: its heading, else the largest of the first texts at its top; "" for none.
[[nodiscard]] QString titleShownIn(QWidget* content);

// Makes `layer` a dialog to assistive technology: the dialog role, the modal state while it is open and
// its accessible name, else its window title, else the title it shows, as its name. Call first in its
// constructor, before anything asks for its accessible interface.
void declare(QWidget* layer);
// The control the focus starts on when `layer` opens (a confirmation's safe button), in place of the
// first named control inside it.
void setFirstFocus(QWidget* layer, QWidget* control);
// `layer` (a child covering its window) opened: it becomes the window's top layer, what lies beneath it
// turns inert, and it takes the focus unless a control inside it has it (its first named control, else
// its first control, else the layer itself), keeping the control that opened it to give the focus back.
// Call from its showEvent.
void opened(QWidget* layer);
// While the focus is on `layer` itself (its content came after it opened), moves it to the control it
// would have started on.
void focusFirst(QWidget* layer);
// `layer` closed: what lay beneath comes back as it was, the layer under it (or the window) becomes the
// top again and the focus returns to the opener, or to its successor on the same page when it went.
// Call from its hideEvent (a layer deleted while open also counts as closed).
void closed(QWidget* layer);
// Moves the focus to the next (or previous) control inside `layer` that takes Tab, round its end.
// For the layer's focusNextPrevChild(): Tab never leaves it for the window under it.
bool moveFocus(QWidget* layer, bool next);
// The open layer on top of `window`, or null.
[[nodiscard]] QWidget* top(const QWidget* window);
// Whether `widget` lies under the open layer of its window (not inside it): inert, it takes no key, no
// shortcut, no focus and no accessible action until the layer closes.
[[nodiscard]] bool covered(const QWidget* widget);
// Whether `layer` is open.
[[nodiscard]] bool isOpen(const QWidget* layer);

}  // namespace modal_layer
