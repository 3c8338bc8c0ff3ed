// The microphone permission on the platform's permission service.
#include "locale/permissions.h"

#include "platform/permissions.h"
#include "platform/platform_services.h"

namespace Permissions {

// Checks the microphone permission before asking for it: a missing service counts as refused, a
// permission already granted returns without a request, and otherwise the coroutine waits for the
// answer, where only granted gives true.
QCoro::Task<bool> microphonePermissionGranted() {
    auto* permissions = platform_services::get<platform::Permissions>();
    if (!permissions) {
        co_return false;
    }
    if (permissions->status(platform::PermissionKind::microphone) == platform::PermissionStatus::granted) {
        co_return true;
    }
    const platform::PermissionStatus answer =
        co_await permissions->request(platform::PermissionKind::microphone);
    co_return answer == platform::PermissionStatus::granted;
}

}  // namespace Permissions
