// The fit check in a widget test: the texts a shown window's widgets cut without an ellipsis.
#pragma once

#include "probes/text_fit_probe.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace text_fit_check {

// Shows `window`, lets its layouts settle, and names each text the fit check reports ("text in Owner").
inline QStringList faultsIn(QWidget& window) {
    window.show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
    QStringList faults;
    for (const text_fit_probe::FitFault& fault : text_fit_probe::fitFaults(&window)) {
        faults << fault.text + QStringLiteral(" in ") + fault.owner;
    }
    return faults;
}

}  // namespace text_fit_check
