// The wheel rule: an unfocused value control passes the wheel on to the page that holds it.
#include "ui/controls/wheel_focus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace wheel_focus {
namespace {

class WheelFocusRule final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            // A wheel turn over a control with wheel focus would give it the focus first, and the value
            // with it; such a control takes the focus by click and Tab only.
            if (guards(watched)) {
                auto* widget = static_cast<QWidget*>(watched);
                if ((widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
                    widget->setFocusPolicy(Qt::StrongFocus);
                }
            }
            break;
        case QEvent::Wheel:
            if (guards(watched) && !holdsFocus(static_cast<QWidget*>(watched))) {
                // Not delivered to the control, and left unaccepted: the application hands a turn of
                // the wheel on to the parent, so the form around it scrolls.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void install() {
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || qobject_cast<QApplication*>(app) == nullptr) {
        return;
    }
    installed = new WheelFocusRule(app);
    app->installEventFilter(installed);
}

bool guards(const QObject* widget) {
    if (widget == nullptr || !widget->isWidgetType()) {
        return false;
    }
    if (qobject_cast<const QComboBox*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr) {
        return true;
    }
    return qobject_cast<const QAbstractSlider*>(widget) != nullptr && qobject_cast<const QScrollBar*>(widget) == nullptr;
}

bool holdsFocus(const QWidget* control) {
    if (control == nullptr) {
        return false;
    }
    const QWidget* focused = QApplication::focusWidget();
    return control->hasFocus() || (focused != nullptr && control->isAncestorOf(focused));
}

}  // namespace wheel_focus
