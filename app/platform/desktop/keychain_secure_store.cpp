// The secure store on the OS credential store, with an in-memory fallback where none answers.
#include "platform/desktop/keychain_secure_store.h"

#include "platform/desktop/platform_logging.h"

#include <QCoro/QCoroSignal>
#include <QObject>

#include <utility>

namespace platform::desktop {

// One request's answer, delivered by the backend's callback and awaited as a signal, so that the
// time-out and a late answer cannot both resume the caller.
class PendingAnswer : public QObject {
    Q_OBJECT
public:
    bool received = false;
    // Nobody waits any more: an answer from now on goes to `late`.
    bool timedOut = false;
    CredentialBackend::Answer answer;
    std::function<void(CredentialBackend::Answer)> late;

    void deliver(CredentialBackend::Answer value) {
        if (timedOut) {
            if (late) {
                // Once: a backend that answers twice does not undo twice.
                std::exchange(late, nullptr)(std::move(value));
            }
            return;
        }
        if (received) {
            return;
        }
        received = true;
        answer = std::move(value);
        Q_EMIT answered();
    }

Q_SIGNALS:
    void answered();
};

KeychainSecureStore::KeychainSecureStore(std::unique_ptr<CredentialBackend> backend,
                                         std::chrono::milliseconds answerTimeout, SavedKeys savedKeys,
                                         QString dataDir)
    : m_backend(std::move(backend)),
      m_dataDir(std::move(dataDir)),
      m_answerTimeout(answerTimeout),
      m_preferences(std::move(savedKeys.preferences)) {
    if (!m_preferences) {
        return;
    }
    m_savedKeys = m_preferences->getTextList(QLatin1String(kSavedKeysPreference));
    if (!m_savedKeys && savedKeys.firstRun) {
        m_savedKeys = QStringList();
        m_savedKeysUnwritten = true;
    }
}

KeychainSecureStore::~KeychainSecureStore() = default;

QCoro::Task<CredentialBackend::Answer> KeychainSecureStore::ask(
    Request request, QString key, QString secret, std::function<void(CredentialBackend::Answer)> late) {
    auto pending = std::make_shared<PendingAnswer>();
    pending->late = std::move(late);
    // The backend may answer after the time-out, when nobody waits any more: the answer is kept
    // reachable until then so that `late` can see it.
    CredentialBackend::Done done = [pending](CredentialBackend::Answer answer) {
        pending->deliver(std::move(answer));
    };
    if (!m_backend) {
        // Made on the first request: the store is registered before the first frame, used after it.
        m_backend = makeKeychainBackend(QString::fromUtf8(kServiceName), m_dataDir);
    }
    switch (request) {
        case Request::read:
            m_backend->read(key, std::move(done));
            break;
        case Request::write:
            m_backend->write(key, secret, std::move(done));
            break;
        case Request::remove:
            m_backend->remove(key, std::move(done));
            break;
    }
    if (!pending->received) {
        const auto signalled = co_await qCoro(pending.get(), &PendingAnswer::answered, m_answerTimeout);
        if (!signalled.has_value()) {
            pending->timedOut = true;
            co_return CredentialBackend::Answer{
                CredentialBackend::Status::unavailable,
                {},
                QStringLiteral("no answer within %1 ms").arg(m_answerTimeout.count())};
        }
    }
    co_return pending->answer;
}

void KeychainSecureStore::fallBackToMemory(const QString& why) {
    if (!m_persistent) {
        return;
    }
    m_persistent = false;
    qCWarning(lcSecureStore).noquote()
        << QStringLiteral(
               "the OS credential store is unavailable (%1); secrets are kept in memory for this run only")
               .arg(why);
}

bool KeychainSecureStore::knownUnsaved(const QString& key) const {
    return m_savedKeys.has_value() && !m_savedKeys->contains(key);
}

bool KeychainSecureStore::markSaved(const QString& key, bool saved) {
    if (!m_savedKeys || (saved == m_savedKeys->contains(key) && !m_savedKeysUnwritten)) {
        return true;
    }
    QStringList next = *m_savedKeys;
    if (saved) {
        if (!next.contains(key)) {
            next.append(key);
        }
    } else {
        next.removeAll(key);
    }
    if (!m_preferences->setTextList(QLatin1String(kSavedKeysPreference), next)) {
        qCWarning(lcSecureStore).noquote() << "the list of stored secrets could not be written:"
                                           << m_preferences->lastError();
        return false;
    }
    m_savedKeys = std::move(next);
    m_savedKeysUnwritten = false;
    return true;
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    if (m_persistent && knownUnsaved(key)) {
        // Nothing was stored under it: the credential store is not asked. A first run's list is
        // written now, so that the next run knows it counts.
        (void)markSaved(key, false);
        co_return std::nullopt;
    }
    if (m_persistent) {
        const CredentialBackend::Answer answer = co_await ask(Request::read, key, {}, {});
        if (answer.status == CredentialBackend::Status::unavailable) {
            fallBackToMemory(answer.detail);
        } else if (m_persistent) {
            if (answer.status == CredentialBackend::Status::ok) {
                co_return answer.secret;
            }
            if (answer.status == CredentialBackend::Status::notFound) {
                // Listed but gone (removed outside this program): unlisted again.
                (void)markSaved(key, false);
            }
            if (answer.status == CredentialBackend::Status::failed) {
                qCWarning(lcSecureStore).noquote() << "a secret could not be read:" << answer.detail;
            }
            co_return std::nullopt;
        }
    }
    const auto it = m_memory.constFind(key);
    co_return it == m_memory.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<bool> KeychainSecureStore::write(QString key, QString value) {
    if (m_persistent) {
        // A write the credential store completes after the time-out would leave a copy there while the
        // run keeps the secret in memory: it is deleted again as soon as it lands.
        std::function<void(CredentialBackend::Answer)> undoLateWrite = [this, key](CredentialBackend::Answer late) {
            if (late.status == CredentialBackend::Status::ok && m_backend) {
                qCInfo(lcSecureStore) << "a secret stored after the time-out was removed again";
                m_backend->remove(key, [](CredentialBackend::Answer) {});
            }
        };
        // Listed first: a secret the list misses would not be read at the next start.
        if (!markSaved(key, true)) {
            co_return false;
        }
        const CredentialBackend::Answer answer =
            co_await ask(Request::write, key, value, std::move(undoLateWrite));
        if (answer.status == CredentialBackend::Status::unavailable) {
            fallBackToMemory(answer.detail);
        } else if (m_persistent) {
            if (answer.status != CredentialBackend::Status::ok) {
                qCWarning(lcSecureStore).noquote() << "a secret could not be stored:" << answer.detail;
                co_return false;
            }
            co_return true;
        }
    }
    m_memory.insert(key, value);
    co_return true;
}

QCoro::Task<bool> KeychainSecureStore::remove(QString key) {
    // A secret may be in either place (stored before a fall-back, or in memory after it): a removal
    // always clears memory, and goes to the credential store even once the run has fallen back.
    m_memory.remove(key);
    if (!m_persistent) {
        if (m_backend) {
            m_backend->remove(key, [](CredentialBackend::Answer) {});
        }
        co_return true;
    }
    {
        if (knownUnsaved(key)) {
            co_return true;
        }
        const CredentialBackend::Answer answer = co_await ask(Request::remove, key, {}, {});
        if (answer.status == CredentialBackend::Status::unavailable) {
            fallBackToMemory(answer.detail);
        } else if (m_persistent) {
            if (answer.status == CredentialBackend::Status::failed) {
                qCWarning(lcSecureStore).noquote() << "a secret could not be removed:" << answer.detail;
                co_return false;
            }
            // Unlisted once gone; a list that cannot be written only keeps it listed.
            (void)markSaved(key, false);
            co_return true;
        }
    }
    m_memory.remove(key);
    co_return true;
}

}  // namespace platform::desktop

#include "keychain_secure_store.moc"
