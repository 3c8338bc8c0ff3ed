// The one contract between the platform services and the keychain module they load from data/ the
// first time a secret is asked of the credential store (libzelto_keychain.so: QtKeychain,
// platform/desktop/keychain/). The platform services' module does not link QtKeychain: a run that never
// asks the credential store (a first run) never maps it.
#pragma once

#include "platform/desktop/credential_backend.h"

#include <QString>

namespace platform::desktop::keychain_module {

// `zelto_keychain_create`: a new QtKeychain backend under `serviceName`, owned by the caller.
using CreateFunction = CredentialBackend* (*)(const QString* serviceName);

inline constexpr char kCreateSymbol[] = "zelto_keychain_create";
// The module's base name in the data folder (QLibrary adds "lib" and ".so").
inline constexpr char kModuleName[] = "zelto_keychain";

}  // namespace platform::desktop::keychain_module
