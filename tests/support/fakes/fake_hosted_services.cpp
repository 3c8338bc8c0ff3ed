// Fakes of the hosted back-end services: off (like the desktop stand-ins) until a test switches them on.
#include "support/fakes/fake_hosted_services.h"

#include "platform/errors.h"

namespace fakes {
namespace {

void throwNotInitialised() {
    throw platform::UnavailableError(platform::kErrorNotInitialised,
                                     QStringLiteral("not initialised in this test"));
}

}  // namespace

QCoro::Task<QString> FakeHostedAuth::signInWithCustomToken(QString token) {
    if (!m_initialised) {
        throw platform::UnavailableError(platform::kErrorHostedAuthNotConfigured,
                                         QStringLiteral("hosted sign-in is not initialised in this test"));
    }
    m_tokens.append(token);
    if (m_failure) {
        throw platform::PlatformError(m_failure->first, m_failure->second);
    }
    m_currentUid = m_uid;
    QString uid = m_uid;  // a copy: returning the member would move it out
    co_return uid;
}

QCoro::Task<void> FakeHostedAuth::signOut() {
    ++m_signOutCount;
    m_currentUid.reset();
    co_return;
}

void FakeHostedAuth::setSignInUid(QString uid) {
    m_uid = std::move(uid);
    m_failure.reset();
}

void FakeHostedAuth::failSignIn(QString code, QString message) {
    m_failure = std::make_pair(std::move(code), std::move(message));
}

void FakeHostedDocumentDatabase::requireInitialised() const {
    if (!m_initialised) {
        throwNotInitialised();
    }
}

QCoro::Task<std::optional<QVariantMap>> FakeHostedDocumentDatabase::get(QString collection, QString id) {
    requireInitialised();
    co_return document(collection, id);
}

QCoro::Task<void> FakeHostedDocumentDatabase::set(QString collection, QString id, QVariantMap data) {
    requireInitialised();
    m_documents.insert_or_assign(DocumentKey{collection, id}, data);
    co_return;
}

QCoro::Task<void> FakeHostedDocumentDatabase::merge(QString collection, QString id, QVariantMap data) {
    requireInitialised();
    QVariantMap& stored = m_documents[DocumentKey{collection, id}];
    stored.insert(data);
    co_return;
}

QCoro::Task<void> FakeHostedDocumentDatabase::remove(QString collection, QString id) {
    requireInitialised();
    m_documents.erase(DocumentKey{collection, id});
    co_return;
}

std::optional<QVariantMap> FakeHostedDocumentDatabase::document(const QString& collection,
                                                                const QString& id) const {
    const auto it = m_documents.find(DocumentKey{collection, id});
    return it == m_documents.end() ? std::nullopt : std::optional<QVariantMap>(it->second);
}

QCoro::Task<QString> FakeHostedStorage::upload(QString localPath, QString remotePath) {
    if (!m_initialised) {
        throwNotInitialised();
    }
    m_uploads.append({localPath, remotePath});
    co_return m_base + remotePath;
}

QCoro::Task<bool> FakeHostedRemoteConfig::fetchAndActivate() {
    if (!m_initialised) {
        throwNotInitialised();
    }
    ++m_fetchCount;
    const bool changed = m_active != m_remote;
    m_active = m_remote;
    co_return changed;
}

QVariant FakeHostedRemoteConfig::lookup(const QString& key) const {
    if (const auto it = m_active.constFind(key); it != m_active.cend()) {
        return *it;
    }
    return m_defaults.value(key);
}

platform::Subscription FakeHostedRemoteConfig::onConfigUpdated(
    std::function<void(const QStringList&)> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void FakePushMessaging::requireAvailable() const {
    if (!m_available) {
        throw platform::UnavailableError(platform::kErrorUnavailable,
                                         QStringLiteral("push is off in this test"));
    }
}

QCoro::Task<bool> FakePushMessaging::subscribeToTopic(QString topic) {
    requireAvailable();
    m_calls.append(QLatin1Char('+') + topic);
    m_topics.insert(topic);
    co_return true;
}

QCoro::Task<bool> FakePushMessaging::unsubscribeFromTopic(QString topic) {
    requireAvailable();
    m_calls.append(QLatin1Char('-') + topic);
    m_topics.remove(topic);
    co_return true;
}

QCoro::Task<std::optional<QString>> FakePushMessaging::token() {
    requireAvailable();
    co_return m_token;
}

QCoro::Task<void> FakePushMessaging::setAutoInitEnabled(bool enabled) {
    m_autoInit = enabled;
    co_return;
}

platform::Subscription FakePushMessaging::onMessage(Listener listener) {
    const int id = ++m_nextListener;
    m_foreground[id] = std::move(listener);
    return platform::Subscription([this, id] { m_foreground.erase(id); });
}

platform::Subscription FakePushMessaging::onMessageOpenedApp(Listener listener) {
    const int id = ++m_nextListener;
    m_opened[id] = std::move(listener);
    return platform::Subscription([this, id] { m_opened.erase(id); });
}

QCoro::Task<std::optional<platform::PushMessage>> FakePushMessaging::initialMessage() {
    co_return std::exchange(m_initial, std::nullopt);
}

void FakePushMessaging::setBackgroundHandler(Listener handler) {
    m_background = std::move(handler);
}

QCoro::Task<void> FakePushMessaging::setForegroundPresentation(bool alert, bool badge, bool sound) {
    m_presents = alert && badge && sound;
    co_return;
}

void FakePushMessaging::deliver(const platform::PushMessage& message) {
    const auto listeners = m_foreground;
    for (const auto& [id, listener] : listeners) {
        listener(message);
    }
}

void FakePushMessaging::open(const platform::PushMessage& message) {
    const auto listeners = m_opened;
    for (const auto& [id, listener] : listeners) {
        listener(message);
    }
}

}  // namespace fakes
