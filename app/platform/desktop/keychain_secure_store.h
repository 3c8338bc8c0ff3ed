// The secure store on the OS credential store, with an in-memory fallback where none answers.
#pragma once

#include "platform/desktop/credential_backend.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"

#include <QHash>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform::desktop {

// Where KeychainSecureStore lists the keys it stored a secret under (see below).
struct KeychainSavedKeys {
    std::shared_ptr<PreferenceStore> preferences;
    // The preferences were new this run (no file before it): nothing was ever stored, the list starts
    // empty.
    bool firstRun = false;
};

// The first request the credential store does not serve (no backend, or no answer within the
// time-out) switches the store to memory for the rest of the run: secrets written from then on are
// gone when the program ends, and isPersistent() says so. Secrets never go to a file or a log.
// A late answer never leaves a copy behind: a write the credential store completes after its time-out
// is removed from it again, and removals go to the credential store and to memory alike.
// Requests run on the UI thread; the store must outlive the requests in flight (the host keeps it).
//
// With an index (SavedKeys), the preferences list the keys a secret was stored under (names only,
// never a secret), so that reading a key never stored does not wake the credential store (its D-Bus
// connection, thread and libraries): a first run reads nothing from it. The list counts only once it
// exists: a first run starts it empty, and preferences from before the list (or reset since) leave
// every read to the credential store, as without an index. A key is listed before its secret is
// written and unlisted only once it is removed, so the list never misses a stored secret; a listed key
// the credential store no longer holds is unlisted on its next read.
class KeychainSecureStore final : public SecureStore {
public:
    static constexpr char kServiceName[] = "ZELTO Workspace";
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout{3000};
    // The preference holding the list of keys with a stored secret.
    static constexpr char kSavedKeysPreference[] = "secure_store.saved_keys";

    using SavedKeys = KeychainSavedKeys;

    // Without a backend, QtKeychain under kServiceName from the keychain module in `dataDir`, made on the
    // first request.
    explicit KeychainSecureStore(std::unique_ptr<CredentialBackend> backend = nullptr,
                                 std::chrono::milliseconds answerTimeout = kDefaultAnswerTimeout,
                                 SavedKeys savedKeys = {}, QString dataDir = {});
    ~KeychainSecureStore() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    [[nodiscard]] bool isPersistent() const override { return m_persistent; }

private:
    enum class Request { read, write, remove };

    // `late` sees an answer that arrives after the time-out (the caller was told "unavailable").
    QCoro::Task<CredentialBackend::Answer> ask(Request request, QString key, QString secret,
                                               std::function<void(CredentialBackend::Answer)> late);
    void fallBackToMemory(const QString& why);
    // True when the index says no secret was stored under `key`.
    [[nodiscard]] bool knownUnsaved(const QString& key) const;
    // Lists or unlists `key` and writes the list (nothing without a list). False when the list could
    // not be written: it is left as it was.
    [[nodiscard]] bool markSaved(const QString& key, bool saved);

    std::unique_ptr<CredentialBackend> m_backend;
    QString m_dataDir;
    std::chrono::milliseconds m_answerTimeout;
    bool m_persistent = true;
    QHash<QString, QString> m_memory;
    std::shared_ptr<PreferenceStore> m_preferences;
    // The keys with a stored secret; none while the list does not count (see the class comment).
    std::optional<QStringList> m_savedKeys;
    // A first run's empty list, not written yet (it is, with the first read it answers).
    bool m_savedKeysUnwritten = false;
};

}  // namespace platform::desktop
