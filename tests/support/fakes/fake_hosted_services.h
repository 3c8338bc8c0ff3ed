// Fakes of the hosted back-end services: off (like the desktop stand-ins) until a test switches them on.
#pragma once

#include "platform/hosted_auth.h"
#include "platform/hosted_document_database.h"
#include "platform/hosted_realtime_database.h"
#include "platform/hosted_remote_config.h"
#include "platform/hosted_services_core.h"
#include "platform/hosted_storage.h"
#include "platform/push_messaging.h"

#include <QList>
#include <QSet>
#include <map>
#include <utility>

namespace fakes {

// While not initialised, each fake fails exactly as the desktop stand-in does (UnavailableError with
// the same code), so the application's "skip when not set up" paths can be tested either way.

class FakeHostedCore final : public platform::HostedServicesCore {
public:
    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    void setInitialised(bool initialised) { m_initialised = initialised; }

private:
    bool m_initialised = false;
};

// Once initialised, sign-in answers the scripted uid ("test-uid" by default) or throws the scripted
// failure, and records the tokens it was given.
class FakeHostedAuth final : public platform::HostedAuth {
public:
    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    QCoro::Task<QString> signInWithCustomToken(QString token) override;
    QCoro::Task<void> signOut() override;
    [[nodiscard]] std::optional<QString> currentUid() const override { return m_currentUid; }

    void setInitialised(bool initialised) { m_initialised = initialised; }
    void setSignInUid(QString uid);
    // The next sign-ins throw PlatformError(code, message) until setSignInUid().
    void failSignIn(QString code, QString message = QStringLiteral("sign-in refused"));
    [[nodiscard]] const QStringList& tokens() const { return m_tokens; }
    [[nodiscard]] int signOutCount() const { return m_signOutCount; }

private:
    bool m_initialised = false;
    QString m_uid = QStringLiteral("test-uid");
    std::optional<std::pair<QString, QString>> m_failure;
    std::optional<QString> m_currentUid;
    QStringList m_tokens;
    int m_signOutCount = 0;
};

// Documents in a map keyed by (collection, id); the test can read and pre-fill it.
class FakeHostedDocumentDatabase final : public platform::HostedDocumentDatabase {
public:
    using DocumentKey = std::pair<QString, QString>;  // collection, id

    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    QCoro::Task<std::optional<QVariantMap>> get(QString collection, QString id) override;
    QCoro::Task<void> set(QString collection, QString id, QVariantMap data) override;
    QCoro::Task<void> merge(QString collection, QString id, QVariantMap data) override;
    QCoro::Task<void> remove(QString collection, QString id) override;

    void setInitialised(bool initialised) { m_initialised = initialised; }
    std::map<DocumentKey, QVariantMap>& documents() { return m_documents; }
    [[nodiscard]] std::optional<QVariantMap> document(const QString& collection, const QString& id) const;

private:
    void requireInitialised() const;

    bool m_initialised = false;
    std::map<DocumentKey, QVariantMap> m_documents;
};

class FakeHostedRealtimeDatabase final : public platform::HostedRealtimeDatabase {
public:
    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    void setInitialised(bool initialised) { m_initialised = initialised; }

private:
    bool m_initialised = false;
};

// Records uploads and answers downloadUrlBase + remotePath.
class FakeHostedStorage final : public platform::HostedStorage {
public:
    struct Upload {
        QString localPath;
        QString remotePath;
    };

    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    QCoro::Task<QString> upload(QString localPath, QString remotePath) override;

    void setInitialised(bool initialised) { m_initialised = initialised; }
    void setDownloadUrlBase(QString base) { m_base = std::move(base); }
    [[nodiscard]] const QList<Upload>& uploads() const { return m_uploads; }

private:
    bool m_initialised = false;
    QString m_base = QStringLiteral("https://storage.test/");
    QList<Upload> m_uploads;
};

// setRemoteValues() is what the back end holds; fetchAndActivate() makes it what the getters answer
// (over the defaults) and returns whether anything changed. publishUpdate() tells the listeners.
class FakeHostedRemoteConfig final : public platform::HostedRemoteConfig {
public:
    [[nodiscard]] bool isInitialised() const override { return m_initialised; }
    void setDefaults(QVariantMap defaults) override { m_defaults = std::move(defaults); }
    void setSettings(platform::RemoteConfigSettings settings) override { m_settings = settings; }
    QCoro::Task<bool> fetchAndActivate() override;
    [[nodiscard]] QString getString(const QString& key) const override { return lookup(key).toString(); }
    [[nodiscard]] bool getBool(const QString& key) const override { return lookup(key).toBool(); }
    [[nodiscard]] qint64 getInt(const QString& key) const override { return lookup(key).toLongLong(); }
    platform::Subscription onConfigUpdated(std::function<void(const QStringList&)> listener) override;

    void setInitialised(bool initialised) { m_initialised = initialised; }
    void setRemoteValues(QVariantMap values) { m_remote = std::move(values); }
    void publishUpdate(const QStringList& keys) { m_listeners.notify(keys); }
    [[nodiscard]] const QVariantMap& defaults() const { return m_defaults; }
    [[nodiscard]] const QVariantMap& activeValues() const { return m_active; }
    [[nodiscard]] const platform::RemoteConfigSettings& settings() const { return m_settings; }
    [[nodiscard]] int fetchCount() const { return m_fetchCount; }

private:
    [[nodiscard]] QVariant lookup(const QString& key) const;

    bool m_initialised = false;
    QVariantMap m_defaults;
    QVariantMap m_remote;
    QVariantMap m_active;
    platform::RemoteConfigSettings m_settings;
    int m_fetchCount = 0;
    platform::Listeners<QStringList> m_listeners;
};

// Once available, records topic subscriptions and answers the scripted token.
class FakePushMessaging final : public platform::PushMessaging {
public:
    [[nodiscard]] bool isAvailable() const override { return m_available; }
    QCoro::Task<bool> subscribeToTopic(QString topic) override;
    QCoro::Task<bool> unsubscribeFromTopic(QString topic) override;
    QCoro::Task<std::optional<QString>> token() override;
    QCoro::Task<void> setAutoInitEnabled(bool enabled) override;
    platform::Subscription onMessage(Listener listener) override;
    platform::Subscription onMessageOpenedApp(Listener listener) override;
    QCoro::Task<std::optional<platform::PushMessage>> initialMessage() override;
    void setBackgroundHandler(Listener handler) override;
    QCoro::Task<void> setForegroundPresentation(bool alert, bool badge, bool sound) override;

    // A message arriving in the foreground, or opened from its notification, to the listeners attached.
    void deliver(const platform::PushMessage& message);
    void open(const platform::PushMessage& message);
    void setInitialMessage(std::optional<platform::PushMessage> message) { m_initial = std::move(message); }
    [[nodiscard]] int foregroundListeners() const { return int(m_foreground.size()); }
    [[nodiscard]] bool autoInitEnabled() const { return m_autoInit; }
    [[nodiscard]] bool hasBackgroundHandler() const { return static_cast<bool>(m_background); }
    [[nodiscard]] bool presentsInForeground() const { return m_presents; }

    void setAvailable(bool available) { m_available = available; }
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    [[nodiscard]] const QSet<QString>& topics() const { return m_topics; }
    // Every subscribe (+topic) and unsubscribe (-topic) call, in order.
    [[nodiscard]] const QStringList& calls() const { return m_calls; }

private:
    void requireAvailable() const;

    bool m_available = false;
    std::optional<QString> m_token = QStringLiteral("test-push-token");
    QSet<QString> m_topics;
    QStringList m_calls;
    std::map<int, Listener> m_foreground;
    std::map<int, Listener> m_opened;
    int m_nextListener = 0;
    std::optional<platform::PushMessage> m_initial;
    Listener m_background;
    bool m_autoInit = false;
    bool m_presents = false;
};

}  // namespace fakes
