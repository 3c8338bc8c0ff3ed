// The credential backend on QtKeychain, and the keychain module's entry that makes it.
#include "platform/desktop/credential_backend.h"
#include "platform/desktop/keychain_module.h"

#include <qt6keychain/keychain.h>
#include <QObject>

#include <type_traits>

namespace platform::desktop {
namespace {

// The status picked here steers KeychainSecureStore: unavailable moves it to memory for the rest
// of the run, while failed fails just the one request. The secret is passed on with NoError alone.
CredentialBackend::Answer answerFor(const QKeychain::Job& job, QString secret = {}) {
    using Status = CredentialBackend::Status;
    switch (job.error()) {
        case QKeychain::NoError:
            return {Status::ok, std::move(secret), {}};
        case QKeychain::EntryNotFound:
            return {Status::notFound, {}, job.errorString()};
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
        case QKeychain::OtherError:
            return {Status::unavailable, {}, job.errorString()};
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
        case QKeychain::CouldNotDeleteEntry:
            // A refusal comes from a store that did answer, so it ends as failed.
            // AccessDeniedByUser on a read, for example, yields no secret but leaves the store
            // persistent. Codes without a case end there too.
            break;
    }
    return {Status::failed, {}, job.errorString()};
}

class KeychainBackend final : public CredentialBackend {
public:
    explicit KeychainBackend(QString serviceName) : m_serviceName(std::move(serviceName)) {}

    void read(const QString& key, Done done) override {
        auto* job = prepare(new QKeychain::ReadPasswordJob(m_serviceName, &m_jobs), key);
        QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                         [done = std::move(done)](QKeychain::Job* finished) {
                             // The cast holds because this connection is made on the
                             // ReadPasswordJob created above. The text is taken here, before the
                             // job deletes itself.
                             const auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(finished);
                             done(answerFor(*readJob, readJob->textData()));
                         });
        // Started last, so that the key and the connection are in place before it can finish.
        job->start();
    }

    void write(const QString& key, const QString& secret, Done done) override {
        auto* job = prepare(new QKeychain::WritePasswordJob(m_serviceName, &m_jobs), key);
        job->setTextData(secret);
        QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                         [done = std::move(done)](QKeychain::Job* finished) { done(answerFor(*finished)); });
        job->start();
    }

    void remove(const QString& key, Done done) override {
        auto* job = prepare(new QKeychain::DeletePasswordJob(m_serviceName, &m_jobs), key);
        QObject::connect(job, &QKeychain::Job::finished, &m_jobs,
                         [done = std::move(done)](QKeychain::Job* finished) { done(answerFor(*finished)); });
        job->start();
    }

private:
    // Jobs delete themselves once finished; one that never finishes goes with m_jobs.
    template <class Job>
    Job* prepare(Job* job, const QString& key) {
        job->setAutoDelete(true);
        // With the fallback on, QtKeychain could save the secret in plain text where it finds no
        // credential store; off, the job reports an error instead.
        job->setInsecureFallback(false);
        job->setKey(key);
        return job;
    }

    QString m_serviceName;
    // Parent of the jobs and context of their connections: once it is destroyed, no callback runs.
    QObject m_jobs;
};

}  // namespace

}  // namespace platform::desktop

// C linkage keeps the exported name unmangled, so that resolving kCreateSymbol finds it.
extern "C" Q_DECL_EXPORT platform::desktop::CredentialBackend* zelto_keychain_create(const QString* serviceName) {
    // The loader casts an untyped address to CreateFunction, so a signature that drifts apart must
    // stop the build here.
    static_assert(std::is_same_v<decltype(&zelto_keychain_create), platform::desktop::keychain_module::CreateFunction>);
    return new platform::desktop::KeychainBackend(serviceName != nullptr ? *serviceName : QString());
}
