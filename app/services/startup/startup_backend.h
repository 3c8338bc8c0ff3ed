// The start-up sequence bound to the real REST functions, the hosted services and the error reporter.
#pragma once

#include "services/startup/startup_flow.h"

#include <QCoro/QCoroTask>

namespace startup_backend {

// fetchConfiguration: rest_apis::getAppConfigurations; fetchProfileImage: rest_apis::getUserDetail's
// "profile_image"; clearSession: rest_apis::clearPreferences; hostedSignIn: ensureHostedSignIn;
// record: ZeltoAppErrorReporter::record (not fatal); offerReleaseWelcome: the one set below, if any.
[[nodiscard]] StartupBackend live();

// The release welcome the splash screen awaits before it routes (installed by the application).
void setReleaseWelcome(std::function<QCoro::Task<void>()> offer);

// AuthService::ensureFirebaseSignedIn, its credential dropped.
QCoro::Task<void> ensureHostedSignIn();

}  // namespace startup_backend
