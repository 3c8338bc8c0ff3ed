// The steps that act on one control: press, type, keys, drags, wheel turns, scrolling, listing the
// controls a page holds, and checking that every shown control has a name.
#include "ui/controls/modal_layer.h"
#include "ui_script/ui_script_rows.h"
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <array>

namespace ui_script {
namespace {

using namespace ui_script_world;

// Why no control named `name` can be acted on, naming the open layer that holds the page beneath out of
// reach when there is one.
QString noControl(const QString& name, const char* what = "control") {
    QString why = QStringLiteral("no visible, enabled %1 is named \"%2\"").arg(QLatin1String(what), name);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QWidget* layer = window->isVisible() ? modal_layer::top(window) : nullptr) {
            const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(layer);
            why += QStringLiteral(" (over the page: the layer \"%1\")")
                       .arg(face != nullptr ? face->text(QAccessible::Name) : layer->objectName());
        }
    }
    return why;
}

// An enabled entry named `name` of an open pop-up menu, chosen on the next turn as a click on it would.
bool triggerMenuEntry(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(window);
        if (menu == nullptr || !menu->isVisible()) {
            continue;
        }
        for (QAction* action : menu->actions()) {
            if (action->isEnabled() && action->isVisible() && action->text() == name) {
                QPointer<QMenu> open(menu);
                QPointer<QAction> entry(action);
                QTimer::singleShot(0, menu, [open, entry] {
                    if (open && entry) {
                        open->close();
                        entry->trigger();
                    }
                });
                return true;
            }
        }
    }
    return false;
}

// "click at <x> <y>": a pointer's press and release at that point of the window (logical pixels from its
// top-left corner), through the window as the platform delivers them: whatever is on top there takes it.
Outcome clickAtStep(StepContext& context, const QString& argument) {
    const QStringList words = argument.split(u' ', Qt::SkipEmptyParts);
    bool okX = words.size() == 2;
    bool okY = okX;
    const QPoint at(okX ? words[0].toInt(&okX) : 0, okY ? words[1].toInt(&okY) : 0);
    QWindow* window = context.window ? context.window->window()->windowHandle() : nullptr;
    if (!okX || !okY || window == nullptr) {
        context.why = QStringLiteral("write: click at <x> <y>");
        return Outcome::failed;
    }
    QTimer::singleShot(0, window, [window, at] { clickWindowAt(window, at); });
    return Outcome::done;
}

Outcome clickStep(StepContext& context, const QString& argument) {
    if (argument.startsWith(QLatin1String("at ")) && argument.count(u' ') == 2) {
        return clickAtStep(context, argument.mid(3));
    }
    // "click <name> twice": a second press on the turn after the first (an impatient double press),
    // whatever the control's state by then (a disabled control ignores it, as it would a user's).
    const bool twice = argument.endsWith(QLatin1String(" twice"));
    const QString whole = twice ? argument.chopped(6) : argument;
    // "click <name> in #<object>": the control of that name inside the shown widget of that object
    // name, where another control elsewhere (the sidebar's own "Search") has the same name.
    const qsizetype inside = whole.lastIndexOf(QLatin1String(" in #"));
    const QString name = inside > 0 ? whole.left(inside) : whole;
    QWidget* control = nullptr;
    if (inside > 0) {
        const QString holder = whole.mid(inside + 5);
        control = namedControlWhere(name, [&holder](QWidget* widget) {
            for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
                if (up->objectName() == holder) {
                    return true;
                }
            }
            return false;
        });
    } else {
        control = namedControl(name);
    }
    if (control == nullptr && !twice && ui_script_rows::pressRow(argument, visibleWidgets())) {
        return Outcome::done;
    }
    if (control == nullptr && !twice && triggerMenuEntry(name)) {
        return Outcome::done;
    }
    if (control == nullptr) {
        context.why = noControl(name);
        return Outcome::notYet;
    }
    // On the next turn: a press that opens a modal dialog runs its own event loop, and the
    // script goes on inside it.
    scrollIntoView(control);
    QTimer::singleShot(0, control, [control, twice] {
        press(control);
        if (twice) {
            QTimer::singleShot(0, control, [control] { press(control); });
        }
    });
    return Outcome::done;
}

Outcome typeStep(StepContext& context, const QString& argument) {
    // "type <name> =" (the line's end trimmed) empties the field.
    const QString typed = argument.endsWith(QLatin1String(" =")) ? argument + u' ' : argument;
    const qsizetype split = typed.indexOf(QLatin1String(" = "));
    if (split < 0) {
        context.why = QStringLiteral("write: type <name> = <text>");
        return Outcome::failed;
    }
    const QString name = typed.left(split);
    QWidget* control = namedControl(name, true);
    if (control == nullptr) {
        context.why = noControl(name, "text field");
        return Outcome::notYet;
    }
    scrollIntoView(control);
    if (!typeInto(control, typed.mid(split + 3))) {
        context.why = QStringLiteral("\"%1\" holds no text field").arg(name);
        return Outcome::failed;
    }
    return Outcome::done;
}

Outcome keyStep(StepContext& context, const QString& argument) {
    const qsizetype split = argument.lastIndexOf(u' ');
    const QString name = argument.left(split);
    const int key = keyCode(argument.mid(split + 1));
    if (split < 0 || key == 0) {
        context.why =
            QStringLiteral("write: key <name> Return|Enter|Tab|Escape|Space|Up|Down|Left|Right|Slash");
        return Outcome::failed;
    }
    // A field first: keys go to fields more often than to a tab of the same name.
    QWidget* control = namedControl(name, true);
    if (control == nullptr) {
        control = namedControl(name);
    }
    if (control == nullptr) {
        context.why = noControl(name);
        return Outcome::notYet;
    }
    QWidget* target = textFieldIn(control) != nullptr ? textFieldIn(control) : control;
    QTimer::singleShot(0, target, [target, key] { sendKey(target, key); });
    return Outcome::done;
}

// "focus <name>": the keyboard focus to the control named <name>, as Tab would give it.
Outcome focusStep(StepContext& context, const QString& argument) {
    QWidget* control = namedControl(argument);
    if (control == nullptr) {
        context.why = noControl(argument);
        return Outcome::notYet;
    }
    // A window never activated (a virtual X server without a window manager) takes the focus without
    // telling anyone, a screen reader included: it is activated first, as a user's first click would.
    if (!control->isActiveWindow()) {
        control->window()->activateWindow();
    }
    control->setFocus(Qt::TabFocusReason);
    return Outcome::done;
}

// "keys <key> [<count>]": the key to whatever has the keyboard focus, one press a turn, so that each
// lands where the one before moved the focus.
Outcome keysStep(StepContext& context, const QString& argument) {
    static int sent = 0;
    const QStringList words = argument.split(u' ', Qt::SkipEmptyParts);
    const bool back = words.value(0) == QLatin1String("Backtab");
    const int key = back ? int(Qt::Key_Backtab) : keyCode(words.value(0));
    bool counted = true;
    const int count = words.size() > 1 ? words.at(1).toInt(&counted) : 1;
    if (key == 0 || !counted || count < 1 || words.size() > 2) {
        context.why =
            QStringLiteral("write: keys Return|Tab|Backtab|Escape|Space|Up|Down|Left|Right [<count>]");
        return Outcome::failed;
    }
    if (context.firstTry) {
        sent = 0;
    }
    QWidget* focus = context.window ? context.window->window()->focusWidget() : QApplication::focusWidget();
    if (focus == nullptr) {
        context.why = QStringLiteral("no control has the keyboard focus");
        return Outcome::notYet;
    }
    // On the next turn of the event loop, as a typed key comes: what it opens may run a loop of its own.
    QPointer<QWidget> target(focus);
    QTimer::singleShot(0, focus, [target, key, back] {
        if (target) {
            sendKey(target, key, back ? Qt::ShiftModifier : Qt::NoModifier, {});
        }
    });
    return ++sent < count ? Outcome::notYet : Outcome::done;
}

Outcome dragOrWheel(StepContext& context, const QString& argument, bool drag) {
    // "drag <name> <dx> <dy>", "wheel <name> <steps>": the name may hold spaces.
    QStringList words = argument.split(u' ');
    const int numbers = drag ? 2 : 1;
    bool okX = words.size() > numbers;
    bool okY = true;
    const double first = okX ? words[words.size() - numbers].toDouble(&okX) : 0.0;
    const double second = drag && okX ? words.last().toDouble(&okY) : 0.0;
    if (!okX || !okY) {
        context.why = drag ? QStringLiteral("write: drag <name> <dx> <dy>")
                           : QStringLiteral("write: wheel <name> <steps>");
        return Outcome::failed;
    }
    const QString name = words.mid(0, words.size() - numbers).join(u' ');
    QWidget* control = namedControl(name);
    if (control == nullptr) {
        context.why = noControl(name);
        return Outcome::notYet;
    }
    QTimer::singleShot(0, control, [control, drag, first, second] {
        drag ? dragBy(control, QPointF(first, second)) : wheelSteps(control, first);
    });
    return Outcome::done;
}

Outcome dragStep(StepContext& context, const QString& argument) {
    return dragOrWheel(context, argument, true);
}

Outcome wheelStep(StepContext& context, const QString& argument) {
    return dragOrWheel(context, argument, false);
}

Outcome scrollStep(StepContext& context, const QString& argument) {
    if (!argument.endsWith(QLatin1String(" end"))) {
        context.why = QStringLiteral("write: scroll <name> end");
        return Outcome::failed;
    }
    const QString name = argument.chopped(4);
    QWidget* control =
        namedControlWhere(name, [](QWidget* widget) { return scrollAreaIn(widget) != nullptr; });
    if (control == nullptr) {
        context.why = QStringLiteral("no visible control named \"%1\" holds a scroll area").arg(name);
        return Outcome::notYet;
    }
    QScrollBar* bar = scrollAreaIn(control)->verticalScrollBar();
    bar->setValue(bar->maximum());
    return Outcome::done;
}

Outcome revealStep(StepContext& context, const QString& argument) {
    QWidget* control = namedControl(argument);
    if (control == nullptr) {
        context.why = QStringLiteral("no visible control named \"%1\"").arg(argument);
        return Outcome::notYet;
    }
    scrollIntoView(control);
    return Outcome::done;
}

Outcome namesStep(StepContext& context, const QString& argument) {
    // The page, not a button of the same name that leads to it.
    QWidget* control =
        namedControlWhere(argument, [](QWidget* widget) { return !focusableControlsIn(widget).empty(); });
    if (control == nullptr) {
        context.why = QStringLiteral("no visible control named \"%1\" holds controls").arg(argument);
        return Outcome::notYet;
    }
    for (QWidget* inside : focusableControlsIn(control)) {
        qCInfo(lcUiScript).noquote() << QStringLiteral("control: ") + inside->accessibleName();
        // A list's rows are no widgets: their accessible names come from its model (the first 200).
        for (const QString& name :
             ui_script_rows::rowNames(qobject_cast<const QAbstractItemView*>(inside), 200)) {
            qCInfo(lcUiScript).noquote() << QStringLiteral("control: ") + name;
        }
    }
    return Outcome::done;
}

// The roles a user acts on: what a screen reader announces by the name it reads.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonDropGrid:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::EditableText:
        case QAccessible::Link:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        case QAccessible::ListItem:
        case QAccessible::TreeItem:
            return true;
        default:
            return false;
    }
}

// What tells a nameless control apart in the log: its role, its widget's class and object name, and the
// name of the nearest named object above it.
QString describe(QAccessibleInterface* control) {
    QString above;
    for (QAccessibleInterface* up = control->parent(); up != nullptr && above.isEmpty(); up = up->parent()) {
        above = up->text(QAccessible::Name);
    }
    QObject* object = control->object();
    return QStringLiteral("%1 %2 \"%3\" in \"%4\"")
        .arg(qAccessibleRoleString(control->role()),
             object != nullptr ? QString::fromLatin1(object->metaObject()->className())
                               : QStringLiteral("(painted)"),
             object != nullptr ? object->objectName() : QString(), above);
}

Outcome namedStep(StepContext& context, const QString& argument) {
    // The accessible tree of every shown window, as a screen reader reads it, what is shown of it.
    QStringList nameless;
    std::vector<QAccessibleInterface*> pending;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            pending.push_back(QAccessible::queryAccessibleInterface(top));
        }
    }
    for (int budget = 50000; !pending.empty() && budget > 0; --budget) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr || !node->isValid() || node->state().invisible) {
            continue;
        }
        if (isControl(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            nameless.append(describe(node));
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.push_back(node->child(i));
        }
    }
    if (nameless.isEmpty()) {
        return Outcome::done;
    }
    for (const QString& one : std::as_const(nameless)) {
        qCWarning(lcUiScript).noquote() << QStringLiteral("nameless: ") + one;
    }
    context.why = QStringLiteral("%1 shown controls have no name").arg(nameless.size());
    // "named report" only logs them: a road walks on and gathers every page's.
    return argument == QLatin1String("report") ? Outcome::done : Outcome::failed;
}

constexpr std::array kControlVerbs{
    Verb{"click", clickStep},   Verb{"type", typeStep},   Verb{"key", keyStep},
    Verb{"drag", dragStep},     Verb{"wheel", wheelStep}, Verb{"scroll", scrollStep},
    Verb{"reveal", revealStep}, Verb{"names", namesStep}, Verb{"named", namedStep},
    Verb{"focus", focusStep},   Verb{"keys", keysStep},
};

}  // namespace

std::span<const Verb> controlVerbs() {
    return kControlVerbs;
}

}  // namespace ui_script
