// Turns the mouse wheel over every drop-down, spin box and slider of a form that does not hold the
// focus, both ways, and reports which values moved.
#pragma once

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace form_wheel {

struct Report {
    // Lets a caller check that something was tested at all: an empty list of moved values means
    // nothing if no control was found.
    int controls = 0;
    QStringList moved;       // "<class> <name>: <before> -> <after>"
    QStringList wheelFocus;  // controls a turn of the wheel would give the focus to
};

// Scroll bars are sliders by inheritance in Qt, but turning the wheel is meant to move them, so
// they are taken out again.
inline bool isValueControl(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           (qobject_cast<const QAbstractSlider*>(widget) != nullptr &&
            qobject_cast<const QScrollBar*>(widget) == nullptr);
}

// A drop-down gives its index as well as its text, so a move between two entries with the same
// text is still seen. Whatever is neither a drop-down nor a spin box is read as a slider without a
// check, so call this only for widgets that pass isValueControl.
inline QString valueOf(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return QString::number(combo->currentIndex()) + u' ' + combo->currentText();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return spin->text();
    }
    return QString::number(qobject_cast<const QAbstractSlider*>(widget)->value());
}

inline void turn(QWidget* widget, int notches) {
    const QPointF centre = QRectF(widget->rect()).center();
    // Qt counts wheel angles in eighths of a degree and a usual notch is 15 degrees, hence 120 for
    // each; -3 notches give -360.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent straight to the widget and handled before the call returns, so the value can be read
    // right afterwards.
    QApplication::sendEvent(widget, &wheel);
}

inline Report turnWheelOverEveryControl(QWidget* root) {
    Report report;
    // A focused control may rightly take the wheel, so the focus is removed before anything is
    // turned.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (!isValueControl(control)) {
            continue;
        }
        ++report.controls;
        const QString name = QString::fromLatin1(control->metaObject()->className()) + u' ' +
                             (control->accessibleName().isEmpty() ? control->objectName() : control->accessibleName());
        // WheelFocus includes the bits for Tab and click focus, so the whole mask is compared. A
        // plain non-zero test would also report controls with StrongFocus, which the wheel does
        // not focus.
        if ((control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            report.wheelFocus.append(name);
        }
        const QString before = valueOf(control);
        for (int notches : {1, -1, 2, -3, 5}) {
            turn(control, notches);
        }
        const QString after = valueOf(control);
        if (after != before) {
            report.moved.append(name + QStringLiteral(": ") + before + QStringLiteral(" -> ") + after);
        }
    }
    return report;
}

}  // namespace form_wheel
