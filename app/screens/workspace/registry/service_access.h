// Whether a workspace module may open, and how its tile describes its state.
#pragma once

#include "services/module_controls/workspace_module_keys.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

struct ServiceAccessUI {
    bool locked = false;
    // In the current language.
    QString label;
    friend bool operator==(const ServiceAccessUI&, const ServiceAccessUI&) = default;
};

// A tile's state, without side effects: a control that is not enabled locks it ("Temporarily
// unavailable" in maintenance, else "Unavailable"); otherwise a coming-soon module is locked as
// "Coming Soon"; otherwise "Available".
[[nodiscard]] ServiceAccessUI serviceAccessFor(ServiceKey key, bool comingSoon = false);

// The decision before a module opens: the module gate's tap check for "workspace.<name>" (hidden:
// refused silently; locked and maintenance: the blocked sheet, refused; an employee without the
// module's team permission: refused with the sheet; any other status opens); false as well when
// `context` is gone once the check completes, and for the AI Studio while its tile reads locked.
[[nodiscard]] QCoro::Task<bool> requireServiceAccessOrShowSheet(QPointer<QWidget> context, ServiceKey key);
