// The OS credential store as the secure store sees it: three asynchronous requests with typed answers.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform::desktop {

// Answers arrive through `done` on the UI thread, possibly before the request returns, late, or
// never (a credential service that hangs); the caller owns the time-out.
class CredentialBackend {
public:
    enum class Status {
        ok,
        notFound,
        // No credential store answers on this machine: the caller falls back to memory.
        unavailable,
        // The store answered but refused (access denied); nothing to fall back on.
        failed,
    };
    struct Answer {
        Status status = Status::failed;
        QString secret;  // what a read found
        QString detail;  // the store's explanation, never the secret
    };
    using Done = std::function<void(Answer)>;

    virtual ~CredentialBackend() = default;

    virtual void read(const QString& key, Done done) = 0;
    virtual void write(const QString& key, const QString& secret, Done done) = 0;
    virtual void remove(const QString& key, Done done) = 0;
};

// QtKeychain under the given service name (Windows Credential Manager, Secret Service, KWallet,
// macOS Keychain), from the keychain module in `dataDir` (platform/desktop/keychain_module.h), loaded
// here; a backend answering `unavailable` when the module cannot be loaded. Never uses QtKeychain's
// plain-text fallback.
[[nodiscard]] std::unique_ptr<CredentialBackend> makeKeychainBackend(const QString& serviceName,
                                                                     const QString& dataDir);

}  // namespace platform::desktop
