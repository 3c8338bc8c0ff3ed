// Start-up's load of the module controls: after the first frame, never waited for.
#pragma once

#include <QCoro/QCoroTask>

namespace startup_module_controls {

// Waits for the first-frame latch, then loads the module controls (cache, then a refresh). Start it and
// drop the task: nothing waits for it and it never fails; the splash screen runs meanwhile.
QCoro::Task<void> loadAfterFirstFrame();

}  // namespace startup_module_controls
