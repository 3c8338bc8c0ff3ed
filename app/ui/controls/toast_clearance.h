// The page headers toasts keep clear of: a header (a page's title and its actions) marks itself once,
// and the toast host stands a top toast below the headers in view, placing it again whenever one
// shows, hides, moves or changes size (a page that comes in under a toast already showing).
#pragma once

#include "platform/subscription.h"

#include <QList>

#include <functional>

class QWidget;

namespace toast_clearance {

// Marks `header` for as long as it lives.
void keepClearOf(QWidget* header);
// The marked headers alive now.
[[nodiscard]] QList<QWidget*> headers();
// `changed` runs whenever a marked header shows, hides, moves or changes size.
[[nodiscard]] platform::Subscription onChanged(std::function<void()> changed);

}  // namespace toast_clearance
