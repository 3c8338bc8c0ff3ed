// The hosted-services user document: the thin collection wrappers and the refresh after each sign-in.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class HostedDocumentDatabase;
}

// One collection of the hosted document database. Operations throw the platform's failures.
class BaseService {
public:
    BaseService(platform::HostedDocumentDatabase& database, QString collection);
    virtual ~BaseService() = default;

    // Updates the given fields of an existing document; throws std::runtime_error when it does not exist.
    [[nodiscard]] QCoro::Task<void> updateDocument(QVariantMap fields, QString documentId);
    // Creates or replaces the document with that id.
    [[nodiscard]] QCoro::Task<void> addDocumentWithCustomId(QString documentId, QVariantMap fields);
    [[nodiscard]] QCoro::Task<void> removeDocument(QString documentId);

    [[nodiscard]] const QString& collection() const { return m_collection; }

protected:
    platform::HostedDocumentDatabase& m_database;
    QString m_collection;
};

// The collection "users", whose documents are keyed by the hosted uid; the process-wide instance is
// main::userService().
class UserService : public BaseService {
public:
    explicit UserService(platform::HostedDocumentDatabase& database);

    // Whether a document of that uid exists with its "uid" field equal to it. The documents are keyed
    // by uid, so this reads that one document instead of querying the collection.
    [[nodiscard]] QCoro::Task<bool> isUserExistWithUid(QString uid);
};

// The process-wide instance is main::authService().
class AuthService {
public:
    // Signs in to the hosted authentication service with a custom token from the back end
    // (POST "firebase/custom-token", "data"."custom_token") and answers the hosted uid. Throws
    // platform::PlatformError "firebase-not-configured" / "custom-token-missing", or the request's failure.
    [[nodiscard]] QCoro::Task<QString> getFirebaseUser();
    // The start-up's sign-in: none while the hosted services are not initialised or a hosted user is
    // signed in already; otherwise getFirebaseUser, answering the uid of the new sign-in. Throws
    // std::runtime_error "Firebase sign-in failed: currentUser is still null" when nobody is signed in
    // after it, or getFirebaseUser's failure.
    [[nodiscard]] QCoro::Task<std::optional<QString>> ensureFirebaseSignedIn();
    // After a sign-in or registration: creates or refreshes the user document of the hosted uid, tells
    // the back end the uid (not awaited) and keeps it in the session. Nothing while the hosted services
    // are not initialised; every failure ends it quietly.
    [[nodiscard]] QCoro::Task<void> verifyFirebaseUser();
};

namespace hosted_user {

// Starts main::authService().verifyFirebaseUser() without waiting (after a sign-in or registration).
void startCheck();

}  // namespace hosted_user
