// The secure store on the OS credential store, with an in-memory fallback where none answers.
#pragma once

#include "platform/desktop/credential_backend.h"
#include "platform/secure_store.h"

#include <QHash>
#include <chrono>
#include <functional>
#include <memory>

namespace platform::desktop {

// The first request the credential store does not serve (no backend, or no answer within the
// time-out) switches the store to memory for the rest of the run: secrets written from then on are
// gone when the program ends, and isPersistent() says so. Secrets never go to a file or a log.
// A late answer never leaves a copy behind: a write the credential store completes after its time-out
// is removed from it again, and removals go to the credential store and to memory alike.
// Requests run on the UI thread; the store must outlive the requests in flight (the host keeps it).
class KeychainSecureStore final : public SecureStore {
public:
    static constexpr char kServiceName[] = "ZELTO Workspace";
    static constexpr std::chrono::milliseconds kDefaultAnswerTimeout{3000};

    // Without a backend, QtKeychain under kServiceName, made on the first request.
    explicit KeychainSecureStore(std::unique_ptr<CredentialBackend> backend = nullptr,
                                 std::chrono::milliseconds answerTimeout = kDefaultAnswerTimeout);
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

    std::unique_ptr<CredentialBackend> m_backend;
    std::chrono::milliseconds m_answerTimeout;
    bool m_persistent = true;
    QHash<QString, QString> m_memory;
};

}  // namespace platform::desktop
