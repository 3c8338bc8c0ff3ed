// The keyboard host: reading-order field moves, the field bar above an on-screen keyboard, revealing the focused field.
#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <chrono>
#include <optional>

class FrameAnimation;
class QHBoxLayout;
class TapControl;

namespace keyboard_host {

// One candidate field: where it is and, when given, its explicit traversal order.
struct FieldPlace {
    QRectF rect;
    std::optional<double> explicitOrder;
};
// Indices of `fields` in order: fields with an explicit order first (by that order, ties in reading
// order), then the rest in reading order (rows top to bottom, each row in the text direction).
[[nodiscard]] QList<int> order(const QList<FieldPlace>& fields, bool rightToLeft);

// The property a form sets on a field to give it an explicit place in the order.
inline constexpr char kTraversalOrderProperty[] = "zeltoTraversalOrder";

// Whether the widget is a writable text field (line edit, text edit, plain text edit; not read only).
[[nodiscard]] bool isWritableField(const QWidget* widget);
// The writable, focusable, laid-out fields of the focused field's window in field order; empty when
// `focused` is not such a field itself.
[[nodiscard]] QList<QWidget*> editableFields(QWidget* focused);
// Moves the focus to the next or previous field; false (focus unchanged) at either end or when the
// focus is not in a field.
bool moveField(bool forward);

// How long the scroll that brings a focused field into view takes (none while animations are off).
inline constexpr std::chrono::milliseconds kRevealDuration{160};

}  // namespace keyboard_host

// Wraps the app's content once. While an on-screen keyboard covers the bottom (the environment's
// keyboard inset) and a writable field has focus, shows "Previous field", "Next field" and "Done" in a
// bar above it; after every focus change it scrolls the focused field into view (its lower edge just
// inside the viewport's, over 160 ms) and then its caret.
class ZeltoKeyboardHost final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoKeyboardHost(QWidget* child, QWidget* parent = nullptr);
    ~ZeltoKeyboardHost() override;

    [[nodiscard]] bool barVisible() const;
    [[nodiscard]] QWidget* bar() const { return m_bar; }
    [[nodiscard]] TapControl* previousButton() const { return m_previous; }
    [[nodiscard]] TapControl* nextButton() const { return m_next; }
    [[nodiscard]] TapControl* doneButton() const { return m_done; }
    [[nodiscard]] double barHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void focusChanged(QWidget* now);
    void refresh();
    void queueReveal();
    void reveal();
    QWidget* m_child;
    QWidget* m_bar;
    QWidget* m_barShadow;
    TapControl* m_previous;
    TapControl* m_next;
    TapControl* m_done;
    bool m_revealQueued = false;
    QPointer<FrameAnimation> m_revealScroll;
    QMetaObject::Connection m_focusConnection;
};
