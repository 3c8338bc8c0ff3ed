// The dialogs a test looks for, wherever the program shows them: drawn inside a window (the liquid
// dialogs over a window, as sheets are) or as a window of their own.
#pragma once

#include "ui/controls/modal_layer.h"

#include <QApplication>
#include <QDialog>

namespace shown_dialogs {

// The visible dialog named `name`, or null.
inline QDialog* named(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog =
            top->objectName() == name ? qobject_cast<QDialog*>(top) : top->findChild<QDialog*>(name);
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The dialog the keyboard is in: the top one drawn in a window, else the modal window; null when none.
inline QDialog* onTop() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top->isVisible() ? modal_layer::top(top) : nullptr)) {
            return dialog;
        }
    }
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

}  // namespace shown_dialogs
