// The modal layer of sheets and dialogs drawn inside their window: while one is open the keyboard stays
// in it and the window's own shortcuts wait, and the focus goes back where it was when it closes.
#pragma once

class QWidget;

namespace modal_layer {

// `layer` (a child covering its window) opened: it becomes the window's top layer, takes the focus
// unless a control inside it has it (`focusFirst`: its first control, else the layer itself), and keeps
// the previous focus to give it back. Call from its showEvent.
void opened(QWidget* layer, bool focusFirst);
// `layer` closed: the layer under it, or the window, becomes the top again and the kept focus returns.
// Call from its hideEvent (a layer deleted while open also counts as closed).
void closed(QWidget* layer);
// Moves the focus to the next (or previous) control inside `layer` that takes Tab, round its end.
// For the layer's focusNextPrevChild(): Tab never leaves it for the window under it.
bool moveFocus(QWidget* layer, bool next);
// The open layer on top of `window`, or null.
[[nodiscard]] QWidget* top(const QWidget* window);

}  // namespace modal_layer
