// Roles, values and states of custom-painted controls, as screen readers and UI tests see them.
#include "ui/controls/accessibility.h"

#include "ui/controls/modal_layer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace {

constexpr char kRole[] = "zeltoAccessibleRole";
constexpr char kValue[] = "zeltoAccessibleValue";
constexpr char kCheckable[] = "zeltoAccessibleCheckable";
constexpr char kChecked[] = "zeltoAccessibleChecked";
constexpr char kReaderHidden[] = "zeltoAccessibleReaderHidden";
constexpr char kSelected[] = "zeltoAccessibleSelected";

class ControlAccessible final : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // Read each time: a control may change its role after its interface was made (a row that
    // becomes a choice). Qt drops the interface when its widget is destroyed; until then (a client's
    // request while the widget is being torn down) a widget that is gone answers nothing.
    QAccessible::Role role() const override {
        if (!isValid()) {
            return QAccessible::NoRole;
        }
        return static_cast<QAccessible::Role>(widget()->property(kRole).toInt());
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Value) {
            return widget()->property(kValue).toString();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State s = QAccessibleWidget::state();
        // Under an open dialog or sheet it is out of reach, and says so.
        s.disabled = s.disabled || modal_layer::covered(widget());
        if (widget()->property(kReaderHidden).toBool()) {
            s.invisible = true;
            s.focusable = false;
        }
        if (widget()->property(kCheckable).toBool()) {
            s.checkable = true;
            s.checked = widget()->property(kChecked).toBool();
        }
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        if (!isValid() || modal_layer::covered(widget())) {
            return {};
        }
        // The press (or toggle) first, as a button's: a client's default action is the first one.
        QStringList names;
        if (hasActivate() && widget()->isEnabled()) {
            names << (widget()->property(kCheckable).toBool() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (!isValid() || modal_layer::covered(widget())) {
            return;
        }
        if ((name == pressAction() || name == toggleAction()) && hasActivate() && widget()->isEnabled()) {
            // As a click: a control a click focuses takes the focus first, so what the press opens
            // (a dialog, a sheet) gives the focus back to it when it closes.
            if ((widget()->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                widget()->setFocus(Qt::OtherFocusReason);
            }
            QMetaObject::invokeMethod(widget(), "activate");
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    [[nodiscard]] bool hasActivate() const {
        return widget()->metaObject()->indexOfMethod("activate()") >= 0;
    }
};

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant role = widget->property(kRole);
    if (!role.isValid()) {
        return nullptr;
    }
    return new ControlAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

accessibility::Listener g_listener = nullptr;

void installFactory() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(controlFactory); });
}

}  // namespace

namespace accessibility {

bool heard() {
    return g_listener != nullptr || QAccessible::isActive();
}

void listenWithoutScreenReader(Listener listener) {
    g_listener = listener;
}

void send(QAccessibleEvent& event) {
    if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(&event);
    } else if (g_listener != nullptr) {
        g_listener(&event);
    }
}

bool isHeading(const QWidget* widget) {
    return widget->property(kRole).toInt() == QAccessible::Heading;
}

void setRole(QWidget* widget, int role) {
    installFactory();
    widget->setProperty(kRole, role);
}

void setValue(QWidget* widget, const QString& value) {
    if (widget->property(kValue).toString() == value) {
        return;
    }
    widget->setProperty(kValue, value);
    if (heard()) {
        QAccessibleValueChangeEvent event(widget, value);
        send(event);
    }
}

void setChecked(QWidget* widget, bool checkable, bool checked) {
    QAccessible::State changed;
    changed.checkable = widget->property(kCheckable).toBool() != checkable;
    changed.checked = widget->property(kChecked).toBool() != checked;
    widget->setProperty(kCheckable, checkable);
    widget->setProperty(kChecked, checked);
    if ((changed.checkable || changed.checked) && heard()) {
        QAccessibleStateChangeEvent event(widget, changed);
        send(event);
    }
}

void setReaderHidden(QWidget* widget, bool hidden) {
    if (widget->property(kReaderHidden).toBool() == hidden) {
        return;
    }
    widget->setProperty(kReaderHidden, hidden);
    if (heard()) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(widget, changed);
        send(event);
    }
}

void setSelected(QWidget* widget, bool selected) {
    installFactory();
    const QVariant before = widget->property(kSelected);
    widget->setProperty(kSelected, selected);
    if ((!before.isValid() || before.toBool() != selected) && heard()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(widget, changed);
        send(event);
    }
}

void announce(QWidget* widget, const QString& text) {
    // A live region: the text becomes the name, and the change is reported as it happens.
    if (widget->accessibleName() == text) {
        return;
    }
    widget->setAccessibleName(text);
    if (heard()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        send(event);
    }
}

}  // namespace accessibility
