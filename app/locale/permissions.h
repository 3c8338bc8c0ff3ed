// The microphone permission, asked before a call.
#pragma once

#include <QCoro/QCoroTask>

namespace Permissions {

// True when the microphone may be used, asking the user when the system asks.
QCoro::Task<bool> microphonePermissionGranted();

}  // namespace Permissions
