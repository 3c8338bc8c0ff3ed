// The credential backend from the keychain module in the data folder, or one that answers "unavailable".
#include "platform/desktop/credential_backend.h"
#include "platform/desktop/keychain_module.h"

#include <QDir>
#include <QLibrary>

namespace platform::desktop {
namespace {

// Where the module cannot be loaded: no credential store answers, so the secure store keeps secrets in
// memory.
class UnavailableBackend final : public CredentialBackend {
public:
    explicit UnavailableBackend(QString why) : m_why(std::move(why)) {}
    void read(const QString&, Done done) override { done({Status::unavailable, {}, m_why}); }
    void write(const QString&, const QString&, Done done) override { done({Status::unavailable, {}, m_why}); }
    void remove(const QString&, Done done) override { done({Status::unavailable, {}, m_why}); }

private:
    QString m_why;
};

}  // namespace

std::unique_ptr<CredentialBackend> makeKeychainBackend(const QString& serviceName, const QString& dataDir) {
    if (dataDir.isEmpty()) {
        return std::make_unique<UnavailableBackend>(QStringLiteral("no data folder to load the keychain module from"));
    }
    // Kept loaded for the run once loaded: the backend runs its code (QLibrary unloads only when asked).
    QLibrary library(QDir(dataDir).absoluteFilePath(QString::fromLatin1(keychain_module::kModuleName)));
    const auto create = library.load()
                            ? reinterpret_cast<keychain_module::CreateFunction>(library.resolve(keychain_module::kCreateSymbol))
                            : nullptr;
    if (create == nullptr) {
        return std::make_unique<UnavailableBackend>(QStringLiteral("the keychain module cannot be loaded: ") +
                                                    library.errorString());
    }
    return std::unique_ptr<CredentialBackend>(create(&serviceName));
}

}  // namespace platform::desktop
