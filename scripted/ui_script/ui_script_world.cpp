// Finding the controls a UI script names and acting on them as a user would.
#include "ui_script/ui_script_world.h"
#include "ui_script/ui_script_rows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ui_script_world {
namespace {

template <typename Field>
Field* fieldIn(QWidget* widget) {
    if (auto* field = qobject_cast<Field*>(widget)) {
        return field;
    }
    return widget->findChild<Field*>();
}

// The field that is `widget`, or one inside it that would show with it: a sheet named like the code field
// it hides until the code is sent is not that field before then. The field findChild names comes first,
// where it shows, as before; then the others in the order findChildren lists them.
template <typename Field>
Field* shownFieldIn(QWidget* widget) {
    if (auto* field = qobject_cast<Field*>(widget)) {
        return field;
    }
    if (auto* first = widget->findChild<Field*>(); first != nullptr && first->isVisibleTo(widget)) {
        return first;
    }
    for (Field* field : widget->findChildren<Field*>()) {
        if (field->isVisibleTo(widget)) {
            return field;
        }
    }
    return nullptr;
}

}  // namespace

// The window as shown: its own picture with its open dialogs drawn where they stand.
QPixmap windowPicture(QWidget* window) {
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && top->windowType() == Qt::Dialog &&
            top->parentWidget() != nullptr && top->parentWidget()->window() == window) {
            painter.drawPixmap(top->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), top->grab());
        }
    }
    return picture;
}

// What a widget shows a reader: its own text, its placeholder and its accessible name.
QStringList shownTexts(const QWidget* widget) {
    QStringList texts;
    // A list's rows are no widgets: the names of those in view are what it shows.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        for (const QModelIndex& index : ui_script_rows::rowsInView(view)) {
            texts << ui_script_rows::rowName(index);
        }
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        texts << button->text();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        texts << line->text() << line->placeholderText();
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        texts << edit->toPlainText();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        texts << plain->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        texts << combo->currentText();
    }
    texts << widget->accessibleName();
    return texts;
}

// Shown widgets of every open window; with `scrolledAway`, also those a scroll area holds out of view.
std::vector<QWidget*> visibleWidgets(bool scrolledAway) {
    std::vector<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        found.push_back(top);
        for (QWidget* child : top->findChildren<QWidget*>()) {
            if (child->isVisibleTo(top) && (scrolledAway || !child->visibleRegion().isEmpty())) {
                found.push_back(child);
            }
        }
    }
    return found;
}

// Scrolls every scroll area around `control` so that it comes into view where its layout puts it.
void scrollIntoView(QWidget* control) {
    // The layouts a change asked for come first (a panel shown a moment ago has no place yet): a request
    // climbs one parent a round, and each parent's new place reaches its children at once.
    for (QWidget* up = control; up != nullptr; up = up->parentWidget()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(control);
        }
    }
}

bool showsText(const QString& text) {
    for (QWidget* widget : visibleWidgets()) {
        for (const QString& shown : shownTexts(widget)) {
            if (shown.contains(text)) {
                return true;
            }
        }
    }
    return false;
}

QWidget* textFieldIn(QWidget* widget) {
    if (QWidget* line = shownFieldIn<QLineEdit>(widget)) {
        return line;
    }
    if (QWidget* edit = shownFieldIn<QTextEdit>(widget)) {
        return edit;
    }
    return shownFieldIn<QPlainTextEdit>(widget);
}

// The first visible, enabled control named `name` (by accessible name, else by a button's text) that
// `accepts` takes (any, when empty).
QWidget* namedControlWhere(const QString& name, const std::function<bool(QWidget*)>& accepts) {
    QWidget* byText = nullptr;
    for (QWidget* widget : visibleWidgets(true)) {
        // A label names what it shows, but it is never the control a step presses or types into.
        if (!widget->isEnabled() || qobject_cast<const QLabel*>(widget) != nullptr) {
            continue;
        }
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool named = widget->accessibleName() == name;
        if (!named && (byText != nullptr || button == nullptr || button->text() != name)) {
            continue;
        }
        if (accepts && !accepts(widget)) {
            continue;
        }
        if (named) {
            return widget;
        }
        byText = widget;
    }
    return byText;
}

// With `needsField`, only one that is or holds a text field (a "Password" tab and a "Password" field).
QWidget* namedControl(const QString& name, bool needsField) {
    if (!needsField) {
        return namedControlWhere(name, {});
    }
    return namedControlWhere(name, [](QWidget* widget) { return textFieldIn(widget) != nullptr; });
}

// The outermost scroll area that is or is inside `widget` (a page's own list before the rows of
// chips it holds).
QAbstractScrollArea* scrollAreaIn(QWidget* widget) {
    return fieldIn<QAbstractScrollArea>(widget);
}

// The controls inside `container` that take focus, in reading order.
std::vector<QWidget*> focusableControlsIn(QWidget* container) {
    std::vector<QWidget*> found;
    for (QWidget* child : container->findChildren<QWidget*>()) {
        if (child->isVisibleTo(container) && child->focusPolicy() != Qt::NoFocus &&
            !child->accessibleName().isEmpty()) {
            found.push_back(child);
        }
    }
    const bool rightToLeft = container->layoutDirection() == Qt::RightToLeft;
    std::stable_sort(found.begin(), found.end(), [container, rightToLeft](QWidget* a, QWidget* b) {
        const QPoint first = a->mapTo(container, QPoint(0, 0));
        const QPoint second = b->mapTo(container, QPoint(0, 0));
        if (first.y() != second.y()) {
            return first.y() < second.y();
        }
        return rightToLeft ? first.x() > second.x() : first.x() < second.x();
    });
    return found;
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void press(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
        return;
    }
    const QPointF local = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
}

void clickWindowAt(QWindow* window, QPoint at) {
    const QPointF local(at);
    const QPointF global = window->mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &down);
    QPointer<QWindow> guard(window);
    QTimer::singleShot(0, window, [guard, local, global] {
        if (guard) {
            QMouseEvent up(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(guard, &up);
        }
    });
}

// A left-button drag by (dx, dy) from the control's middle in ten steps, let go after the pointer has
// rested (so a map does not fling on).
void dragBy(QWidget* control, QPointF delta) {
    const QPointF start = QRectF(control->rect()).center();
    const auto send = [control](QEvent::Type type, QPointF at, Qt::MouseButton button,
                                Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, control->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step) {
        send(QEvent::MouseMove, start + delta * (step / 10.0), Qt::NoButton, Qt::LeftButton);
    }
    QPointer<QWidget> guard(control);
    QTimer::singleShot(150, control, [guard, send, end = start + delta] {
        if (guard) {
            send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        }
    });
}

void wheelSteps(QWidget* control, double steps) {
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, qRound(steps * 120.0)), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

bool typeInto(QWidget* control, const QString& text) {
    QWidget* field = textFieldIn(control);
    if (field == nullptr) {
        return false;
    }
    field->setFocus(Qt::OtherFocusReason);
    sendKey(field, Qt::Key_A, Qt::ControlModifier);
    sendKey(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        sendKey(field, 0, Qt::NoModifier, QString(c));
    }
    return true;
}

int keyCode(const QString& name) {
    static const QHash<QString, int> keys = {
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Enter"), Qt::Key_Enter},
        {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},   {QStringLiteral("Slash"), Qt::Key_Slash},
    };
    return keys.value(name, 0);
}

}  // namespace ui_script_world
