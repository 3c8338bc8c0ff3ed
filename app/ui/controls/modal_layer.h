// The modal layer of sheets, dialogs and popups drawn inside their window: while one is open, what lies
// beneath is out of reach for the keyboard, shortcuts and assistive technology alike, the layer is a
// modal dialog to a screen reader, and the focus goes back where it was when it closes.
#pragma once

#include <QString>

#include <utility>

class QEvent;
class QHideEvent;
class QShowEvent;
class QWidget;

namespace modal_layer {

// Longer than a title is read out whole.
constexpr qsizetype kTitleLength = 120;

// The title `content` shows: its heading, else the largest of the first texts at its top; "" for none.
[[nodiscard]] QString titleShownIn(QWidget* content);

// The steps of a layer's life, each of which Layer below takes at its moment; a layer is made one by
// deriving from it.
//
// Makes `layer` a dialog to assistive technology: the dialog role, the modal state while it is open and
// its accessible name, else its window title, else the title it shows, as its name. As it is made, before
// anything asks for its accessible interface.
void declare(QWidget* layer);
// The control the focus starts on when `layer` opens (a confirmation's safe button), in place of the
// first named control inside it.
void setFirstFocus(QWidget* layer, QWidget* control);
// `layer` (a child covering its window) opened: it becomes the window's top layer, what lies beneath it
// turns inert, and it takes the focus unless a control inside it has it (its first named control, else
// its first control, else the layer itself), keeping the control that opened it to give the focus back.
// As it shows.
void opened(QWidget* layer);
// While the focus is on `layer` itself (its content came after it opened), moves it to the control it
// would have started on.
void focusFirst(QWidget* layer);
// `layer` closed: what lay beneath comes back as it was, the layer under it (or the window) becomes the
// top again and, when it was the top, the focus returns to the opener (inside the layer under it, when
// it was opened from one), or to its successor on the same page when it went.
// As it hides, and as it goes while open.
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

// For Layer below: its own show and hide open and close it; the window's (a minimise and a restore, which
// Qt tells as spontaneous) leave it, the page beneath and the focus as they are.
void shown(QWidget* layer, const QShowEvent* event);
void hidden(QWidget* layer, const QHideEvent* event);
// Whether `event` is Escape pressed without a modifier.
[[nodiscard]] bool isEscape(const QEvent* event);

// A sheet, dialog, panel or popup drawn inside its window (Base: QWidget, QDialog, ...), the protocol
// above kept in one place: declared as it is made, opened by its show, closed by its hide and when it
// goes, Tab going round inside it, Escape (one no control inside took) dismissing it. A widget that is a
// layer only at times (a dialog shown as a window of its own where it has no window to go in) says when.
template <class Base>
class Layer : public Base {
public:
    template <class... Args>
    explicit Layer(Args&&... args) : Base(std::forward<Args>(args)...) {
        declare(this);
    }
    ~Layer() override { closed(this); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Closes it without an answer: Escape, a tap beside it.
    virtual void dismiss() = 0;

protected:
    [[nodiscard]] virtual bool layered() const { return true; }

    bool event(QEvent* event) override {
        if (layered() && isEscape(event)) {
            dismiss();
            return true;
        }
        return Base::event(event);
    }
    void showEvent(QShowEvent* event) override {
        Base::showEvent(event);
        if (layered()) {
            shown(this, event);
        }
    }
    void hideEvent(QHideEvent* event) override {
        if (layered()) {
            hidden(this, event);
        }
        Base::hideEvent(event);
    }
    bool focusNextPrevChild(bool next) override {
        return (layered() && moveFocus(this, next)) || Base::focusNextPrevChild(next);
    }
};

}  // namespace modal_layer
