// Keeping the hosted "users" document of the signed-in account in step with the session.
#include "networks/rest_apis_hosted_user.h"

#include "models/user_data.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_apis.h"
#include "platform/errors.h"
#include "platform/hosted_auth.h"
#include "platform/hosted_document_database.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/dart_values.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcHostedUser, "zelto.hosted.user")

namespace {

// Turns an empty session text into an absent value, so the user record can tell "nothing stored"
// from a text. An empty email therefore leaves the email field unset.
std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Takes the uid by value because the task runs detached: the coroutine frame then holds its own
// copy after the caller's local is gone.
QCoro::Task<void> sendUidToBackEnd(QString uid) {
    const QByteArray utf8 = uid.toUtf8();
    boost::json::object body;
    // The JSON string copies the bytes, so the view into the local byte array is needed only until
    // this assignment ends.
    body["uid"] = std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    [[maybe_unused]] const auto answer = co_await rest_apis::updateProfile(std::move(body));
}

}  // namespace

// Stores a reference, not ownership: the database has to outlive the service and each of its
// running operations.
BaseService::BaseService(platform::HostedDocumentDatabase& database, QString collection)
    : m_database(database), m_collection(std::move(collection)) {}

// Reads, overlays and writes back the whole document. With {a: 1, b: 2} stored and {b: 3, c: 4}
// given, the result is {a: 1, b: 3, c: 4}. Only top-level keys are merged; a nested map among the
// given fields replaces the stored one as a whole.
QCoro::Task<void> BaseService::updateDocument(QVariantMap fields, QString documentId) {
    // The platform's merge would create a missing document; an update must not. The given fields are
    // laid over the stored ones here, so that every store replaces them the same way.
    std::optional<QVariantMap> stored = co_await m_database.get(m_collection, documentId);
    // Thrown before the write, so a failed update creates nothing.
    if (!stored) {
        throw std::runtime_error("No document to update: " + m_collection.toStdString() + "/" +
                                 documentId.toStdString());
    }
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        stored->insert(it.key(), it.value());
    }
    co_await m_database.set(m_collection, documentId, std::move(*stored));
}

QCoro::Task<void> BaseService::addDocumentWithCustomId(QString documentId, QVariantMap fields) {
    co_await m_database.set(m_collection, documentId, std::move(fields));
}

QCoro::Task<void> BaseService::removeDocument(QString documentId) {
    co_await m_database.remove(m_collection, documentId);
}

UserService::UserService(platform::HostedDocumentDatabase& database)
    : BaseService(database, QStringLiteral("users")) {}

// A document without a "uid" field reads as an empty text and so does not match a non-empty uid.
// verifyFirebaseUser then takes the creating path and replaces that document.
QCoro::Task<bool> UserService::isUserExistWithUid(QString uid) {
    const std::optional<QVariantMap> document = co_await m_database.get(m_collection, uid);
    co_return document && document->value(QStringLiteral("uid")).toString() == uid;
}

AuthService& main::authService() {
    static AuthService instance;
    return instance;
}

UserService& main::userService() {
    // Bound at its first use to the registered database. A test's registry set in its place later
    // gets an instance of its own: the old one's database has gone with that registry.
    static std::unique_ptr<UserService> instance;
    static platform::HostedDocumentDatabase* boundTo = nullptr;
    auto* database = platform_services::get<platform::HostedDocumentDatabase>();
    // Checked on every call, before the kept instance is considered, so a service made earlier is
    // not handed out once its database is unregistered or not initialised.
    if (database == nullptr || !database->isInitialised()) {
        throw platform::UnavailableError(platform::kErrorNotInitialised,
                                         QStringLiteral("The hosted services are not initialised."));
    }
    // Another registered database replaces the instance and destroys the old one. A reference
    // returned earlier is then dangling, so callers should fetch the service anew instead of
    // storing it.
    if (!instance || boundTo != database) {
        instance = std::make_unique<UserService>(*database);
        boundTo = database;
    }
    return *instance;
}

// Three steps that build on each other: check that sign-in is possible, fetch a custom token,
// exchange it for a hosted user. The checks come first so that no token is requested when it could
// not be used.
QCoro::Task<QString> AuthService::getFirebaseUser() {
    auto* auth = platform_services::get<platform::HostedAuth>();
    if (!rest_apis::hostedServicesAvailable() || auth == nullptr || !auth->isInitialised()) {
        throw platform::PlatformError(QStringLiteral("firebase-not-configured"),
                                      QStringLiteral("Firebase is not configured for this platform."));
    }
    RequestOptions options;
    options.method = RequestMethod::Post;
    const HttpResponse response = co_await network_utils::buildHttpResponse(
        QStringLiteral("firebase/custom-token"), std::move(options));
    const std::optional<boost::json::value> json = network_utils::handleResponse(response);
    QString token;
    if (json && json->is_object()) {
        if (const auto* data = json->get_object().if_contains("data"); data != nullptr && data->is_object()) {
            if (const auto* custom = data->get_object().if_contains("custom_token");
                custom != nullptr && !custom->is_null()) {
                // A value that is not a string is taken in its text form. Trimming makes a token
                // of blanks count as missing, which the check below reports.
                token = json_read::textForm(*custom).trimmed();
            }
        }
    }
    if (token.isEmpty()) {
        throw platform::PlatformError(QStringLiteral("custom-token-missing"),
                                      QStringLiteral("The server did not return a Firebase custom token."));
    }
    const QString signedIn = co_await auth->signInWithCustomToken(token);
    // The signed-in user is what counts; the sign-in's own answer only stands in when none is reported.
    const QString uid = auth->currentUid().value_or(signedIn);
    // Reached with an empty uid when the service reports an empty current user, or reports none
    // and the sign-in answered an empty text.
    if (uid.isEmpty()) {
        throw platform::PlatformError(QStringLiteral("firebase-sign-in-failed"),
                                      QStringLiteral("Firebase sign-in failed: currentUser is still null"));
    }
    co_return uid;
}

QCoro::Task<std::optional<QString>> AuthService::ensureFirebaseSignedIn() {
    if (!rest_apis::hostedServicesAvailable()) {
        co_return std::nullopt;
    }
    auto* auth = platform_services::get<platform::HostedAuth>();
    // No value means that no new sign-in took place, not that one failed; a user who is already
    // signed in keeps the session and costs no request.
    if (auth == nullptr || auth->currentUid()) {
        co_return std::nullopt;
    }
    QCoro::Task<QString> signIn = getFirebaseUser();
    (void)co_await std::move(signIn);
    // Asks the service again instead of using the returned uid, which may be only the sign-in's
    // own answer. Here a current user has to be reported.
    std::optional<QString> uid = auth->currentUid();
    if (!uid) {
        throw std::runtime_error("Firebase sign-in failed: currentUser is still null");
    }
    co_return uid;
}

QCoro::Task<void> AuthService::verifyFirebaseUser() {
    if (!rest_apis::hostedServicesAvailable()) {
        co_return;
    }
    // Callers start this without waiting, so failures have to end here. The block also covers
    // userService(), which throws when the database is registered but not initialised.
    try {
        auto* database = platform_services::get<platform::HostedDocumentDatabase>();
        // Tested before signing in, so that no custom token is requested when there is nowhere to
        // keep the document.
        if (database == nullptr) {
            co_return;
        }
        const QString uid = co_await getFirebaseUser();
        // The session is read after the sign-in has finished, so the document gets the values held
        // at that moment, not those from before the wait.
        AppStore& store = main::appStore();
        UserData user;
        user.id = store.userId();
        user.email = nonEmpty(store.userEmail());
        user.firstName = nonEmpty(store.userFirstName());
        user.lastName = nonEmpty(store.userLastName());
        user.profileImage = nonEmpty(store.userProfileImage());
        user.updatedAt = dart::DartDateTime::now().toString();
        user.uid = uid;

        UserService& users = main::userService();
        if (co_await users.isUserExistWithUid(uid)) {
            co_await users.updateDocument(user.toFirebaseJson(), uid);
        } else {
            // Only a new document gets a creation time here, equal to its first update time.
            user.createdAt = user.updatedAt;
            co_await users.addDocumentWithCustomId(uid, user.toFirebaseJson());
        }
        // Started once the document is written. Its result is not awaited, so a failing profile
        // update does not keep the uid out of the session.
        rest_apis::startDetached(sendUidToBackEnd(uid), "Hosted uid to the back end");
        co_await store.setUId(uid);
    } catch (const std::exception& error) {
        qCDebug(lcHostedUser).noquote() << "Hosted user document not refreshed:" << error.what();
    }
}

namespace hosted_user {

// The detached task works on the process-wide AuthService, which is a function-local static and so
// outlives the call that starts it.
void startCheck() {
    rest_apis::startDetached(main::authService().verifyFirebaseUser(), "the hosted user check");
}

}  // namespace hosted_user
