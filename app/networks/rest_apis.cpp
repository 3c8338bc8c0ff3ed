// Sign-in, account and session functions over the shared request function and the session store.
#include "networks/rest_apis.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_transport.h"
#include "networks/session_access.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "platform/connectivity.h"
#include "platform/hosted_auth.h"
#include "platform/hosted_services_core.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "store/store_support.h"
#include "store/app_configuration/app_configuration.h"

#include <QHash>
#include <QLoggingCategory>
#include <QUrl>

#include <boost/json.hpp>

#include <memory>

Q_LOGGING_CATEGORY(lcSession, "zelto.session")

namespace rest_apis {

namespace {

SessionHooks& hooks() {
    static SessionHooks instance;
    return instance;
}

QHash<QString, std::function<void()>>& caches() {
    static QHash<QString, std::function<void()>> instance;
    return instance;
}

// Absent, empty and "null" all become the empty text before anything reaches the session store.
QString sessionText(const std::optional<QString>& value) {
    if (!value || *value == QLatin1String("null")) {
        return {};
    }
    return *value;
}

platform::PreferenceStore& preferences() {
    auto* store = platform_services::get<platform::PreferenceStore>();
    if (store == nullptr) {
        throw PreferenceStoreMissing();
    }
    return *store;
}

RequestOptions post(boost::json::object body) {
    RequestOptions options;
    options.method = RequestMethod::Post;
    options.request = network_utils::jsonBody(std::move(body));
    return options;
}

// The decoded answer as an object; an empty body reads as an empty object.
boost::json::object answerObject(const HttpResponse& response) {
    const std::optional<boost::json::value> json = network_utils::handleResponse(response);
    if (!json) {
        return {};
    }
    return json_read::asObject(*json);
}

QCoro::Task<boost::json::object> postJson(QString endpoint, boost::json::object body) {
    const HttpResponse response = co_await network_utils::buildHttpResponse(endpoint, post(std::move(body)));
    co_return answerObject(response);
}

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString pleaseLoginAgain() {
    return network_messages::pleaseLoginAgain(network_session::currentLanguageIsArabic());
}

QCoro::Task<void> runDetached(QCoro::Task<void> task, QString what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcSession).noquote() << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcSession).noquote() << what << "failed";
    }
}

QCoro::Task<void> signOutOfHostedAuth() {
    auto* auth = platform_services::get<platform::HostedAuth>();
    if (auth == nullptr) {
        co_return;
    }
    try {
        co_await auth->signOut();
    } catch (const std::exception& error) {
        qCDebug(lcSession).noquote() << "Hosted sign-out failed:" << error.what();
    }
}

void showToast(const QString& text) {
    main::services()->showToast(text);
}

QString errorText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return main::services()->errorText(error);
    } catch (...) {
        return main::languages().somethingWentWrong();
    }
}

}  // namespace

ApiMessageError::ApiMessageError(const QString& message) : std::runtime_error(message.toStdString()) {}

void setSessionHooks(SessionHooks value) {
    hooks() = std::move(value);
}

const SessionHooks& sessionHooks() {
    return hooks();
}

void registerSessionCache(const QString& name, std::function<void()> clear) {
    caches().insert(name, std::move(clear));
}

void unregisterSessionCache(const QString& name) {
    caches().remove(name);
}

void clearSessionCaches() {
    // A copy: a clearer may register or drop caches of its own.
    const auto clearers = caches();
    for (const auto& clear : clearers) {
        if (clear) {
            clear();
        }
    }
}

bool hostedServicesAvailable() {
    const auto* core = platform_services::get<platform::HostedServicesCore>();
    return core != nullptr && core->isInitialised();
}

void startDetached(QCoro::Task<void> task, const char* what) {
    // The runner keeps itself alive until the task ends; dropping its handle does not cancel it.
    [[maybe_unused]] auto runner = runDetached(std::move(task), QString::fromLatin1(what));
}

// ---- API functions -------------------------------------------------------------------------------

QCoro::Task<UserData> loginUser(boost::json::object body) {
    const boost::json::object answer = co_await postJson(QStringLiteral("login"), std::move(body));
    LoginResponse login = LoginResponse::fromJson(answer);
    if (!login.data) {
        throw ApiMessageError(main::languages().somethingWentWrong());
    }
    co_return std::move(*login.data);
}

QCoro::Task<AuthOtpStartResponse> startAuthOtp(boost::json::object body) {
    co_return AuthOtpStartResponse::fromJson(
        co_await postJson(QStringLiteral("auth/otp/start"), std::move(body)));
}

QCoro::Task<AuthOtpVerifyResponse> verifyAuthOtp(boost::json::object body) {
    co_return AuthOtpVerifyResponse::fromJson(
        co_await postJson(QStringLiteral("auth/otp/verify"), std::move(body)));
}

QCoro::Task<UserInfoResponse> getUserDetail(qint64 userId) {
    AppStore& store = main::appStore();
    store.setLoading(true);
    try {
        const HttpResponse response = co_await network_utils::buildHttpResponse(
            QStringLiteral("user-detail?id=") + encoded(QString::number(userId)));
        UserInfoResponse detail = UserInfoResponse::fromJson(answerObject(response));
        store.setLoading(false);
        co_return detail;
    } catch (...) {
        store.setLoading(false);
        throw;
    }
}

QCoro::Task<void> getAppConfigurations(ConfigurationRequest /*request*/) {
    if (!app_configuration::isFetchDue()) {
        co_return;
    }
    AppStore& store = main::appStore();
    const bool signedIn = store.isLoggedIn();
    RequestOptions options;
    options.method = RequestMethod::Post;
    if (signedIn) {
        options.request = network_utils::jsonBody(boost::json::object{{"user_id", store.userId()}});
    }
    const HttpResponse response = co_await network_utils::buildHttpResponse(
        QStringLiteral("configurations?is_authenticated=") + (signedIn ? u'1' : u'0'), std::move(options));
    std::optional<boost::json::value> json = network_utils::handleResponse(response);
    // Built outside the awaited expression: a conditional temporary there is destroyed twice by GCC 12.
    boost::json::value body;
    if (json) {
        body = std::move(*json);
    }
    co_await app_configuration::applyConfigurationAnswer(std::move(body));
}

QCoro::Task<CommonResponseModel> updateProfile(boost::json::object body) {
    co_return CommonResponseModel::fromJson(
        co_await postJson(QStringLiteral("update-profile"), std::move(body)));
}

QCoro::Task<BaseResponseModel> changeUserPassword(boost::json::object body) {
    co_return BaseResponseModel::fromJson(
        co_await postJson(QStringLiteral("change-password"), std::move(body)));
}

QCoro::Task<BaseResponseModel> forgotPassword(boost::json::object body) {
    co_return BaseResponseModel::fromJson(
        co_await postJson(QStringLiteral("forgot-password"), std::move(body)));
}

QCoro::Task<VerificationModel> verifyUserEmail(QString email) {
    const QByteArray utf8 = email.toUtf8();
    boost::json::object body;
    body["email"] = std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    co_return VerificationModel::fromJson(
        co_await postJson(QStringLiteral("user-email-verify"), std::move(body)));
}

QCoro::Task<BaseResponseModel> deleteAccountCompletely() {
    co_return BaseResponseModel::fromJson(co_await postJson(QStringLiteral("delete-account"), {}));
}

QCoro::Task<BaseResponseModel> deleteImage(boost::json::object body) {
    co_return BaseResponseModel::fromJson(co_await postJson(QStringLiteral("remove-file"), std::move(body)));
}

QCoro::Task<std::optional<boost::json::value>> logoutApi() {
    const HttpResponse response = co_await network_utils::buildHttpResponse(QStringLiteral("logout"));
    co_return network_utils::handleResponse(response);
}

// ---- Session -------------------------------------------------------------------------------------

QCoro::Task<void> saveUserData(UserData user) {
    if (user.status != std::optional<std::int64_t>(1)) {
        co_return;
    }
    AppStore& store = main::appStore();
    const QString token = sessionText(user.apiToken);
    if (!token.isEmpty()) {
        co_await store.setToken(token);
    } else if (user.id != store.userId() && !store.token().isEmpty()) {
        // Another account must never travel with the previous account's token.
        co_await store.setToken(QString());
    }
    co_await store.setUserId(user.id);
    co_await store.setFirstName(sessionText(user.firstName));
    co_await store.setUserType(sessionText(user.userType));
    co_await store.setLastName(sessionText(user.lastName));
    co_await store.setUserEmail(sessionText(user.email));
    co_await store.setUserName(sessionText(user.username));
    co_await store.setContactNumber(sessionText(user.contactNumber));
    co_await store.setUserProfile(sessionText(user.profileImage));
    co_await store.setCountryId(user.countryId.value_or(0));
    co_await store.setStateId(user.stateId.value_or(0));
    co_await store.setDesignation(sessionText(user.designation));
    // The permissions are normalised against the stored role, so the role goes first.
    co_await store.setTeamRole(sessionText(user.teamRole));
    co_await store.setTeamPermissions(boost::json::value(user.teamPermissions.toJson()));
    co_await store.setAddress(sessionText(user.address));
    co_await store.setCityId(user.cityId.value_or(0));
    co_await store.setProviderId(user.providerId.value_or(0));
    if (user.serviceAddressId) {
        co_await store.setServiceAddressId(*user.serviceAddressId);
    }
    co_await store.setCreatedAt(sessionText(user.createdAt));
    co_await store.setLoggedIn(true);

    const SessionHooks& neighbours = hooks();
    if (neighbours.identifyLoggedInUser) {
        neighbours.identifyLoggedInUser();
    }
    if (hostedServicesAvailable() && neighbours.subscribePushTopics) {
        neighbours.subscribePushTopics();
    }
    app_configuration::resetSyncTime();
    startDetached(getAppConfigurations(), "Configuration fetch after sign-in");
}

QCoro::Task<void> clearPreferences() {
    app_configuration::resetSyncTime();
    AppStore& store = main::appStore();
    // First of all: from here on no request carries the session's token (it may be revoked already),
    // whatever the steps below or a page still open start meanwhile.
    co_await store.setToken(QString());
    co_await store.setLoggedIn(false);
    const SessionHooks& neighbours = hooks();
    if (hostedServicesAvailable() && neighbours.unsubscribePushTopics) {
        neighbours.unsubscribePushTopics(store.userId());
    }
    if (neighbours.resetEngagementForLogout) {
        co_await neighbours.resetEngagementForLogout();
    }
    clearSessionCaches();
    co_await store.setFirstName(QString());
    co_await store.setLastName(QString());
    if (!store_persistence::readBool(preferences(), QString::fromLatin1(kRememberedKey))) {
        co_await store.setUserEmail(QString());
        if (auto* secrets = platform_services::get<platform::SecureStore>()) {
            if (!co_await secrets->remove(QString::fromLatin1(kSavedPasswordKey))) {
                qCWarning(lcSession) << "The saved sign-in password could not be removed";
            }
        }
    }
    co_await store.setUserName(QString());
    co_await store.setContactNumber(QString());
    co_await store.setCountryId(0);
    co_await store.setStateId(0);
    co_await store.setCityId(0);
    co_await store.setUserId(0);
    co_await store.setUId(QString());
    co_await store.setTester(false);
    store_persistence::writeBool(preferences(), QString::fromLatin1(kBiometricLockKey), false);
    if (!preferences().remove(QString::fromLatin1(kPushSubscriptionKey))) {
        throw PreferenceWriteError(QString::fromLatin1(kPushSubscriptionKey), preferences().lastError());
    }
    startDetached(store.setUserWalletAmount(), "Wallet refresh after sign-out");
    if (hostedServicesAvailable()) {
        co_await signOutOfHostedAuth();
    }
}

QCoro::Task<bool> rememberSignInPassword(QString password) {
    auto* secrets = platform_services::get<platform::SecureStore>();
    if (secrets == nullptr || !secrets->isPersistent() || password.isEmpty()) {
        co_return false;
    }
    co_return co_await secrets->write(QString::fromLatin1(kSavedPasswordKey), password);
}

QCoro::Task<void> renewSessionSilently() {
    AppStore& store = main::appStore();
    const QString email = store.userEmail();
    std::optional<QString> password;
    auto* secrets = platform_services::get<platform::SecureStore>();
    // A password that only lives for this run is no basis for a silent renewal.
    if (secrets != nullptr && secrets->isPersistent()) {
        password = co_await secrets->read(QString::fromLatin1(kSavedPasswordKey));
    }
    if (email.isEmpty() || !password || password->isEmpty()) {
        throw SessionEndedError(pleaseLoginAgain());
    }
    const QByteArray emailUtf8 = email.toUtf8();
    const QByteArray passwordUtf8 = password->toUtf8();
    boost::json::object body;
    body["email"] = std::string_view(emailUtf8.constData(), static_cast<std::size_t>(emailUtf8.size()));
    body["password"] =
        std::string_view(passwordUtf8.constData(), static_cast<std::size_t>(passwordUtf8.size()));
    const UserData user = co_await loginUser(std::move(body));
    const QString token = sessionText(user.apiToken);
    if (token.isEmpty() || user.id != store.userId()) {
        throw SessionEndedError(pleaseLoginAgain());
    }
    co_await store.setToken(token);
}

SessionRecovery sessionRecovery(std::function<void(std::function<void()> closed)> showSessionExpired) {
    SessionRecovery recovery;
    recovery.renewSession = [] { return renewSessionSilently(); };
    recovery.signOutLocally = [] { return clearPreferences(); };
    recovery.showSessionExpired = std::move(showSessionExpired);
    return recovery;
}

void installSessionRecovery(RestTransport& transport,
                            std::function<void(std::function<void()> closed)> showSessionExpired) {
    transport.setSessionRecovery(sessionRecovery(std::move(showSessionExpired)));
}

QCoro::Task<LogoutResult> confirmLogout() {
    if (auto* connectivity = platform_services::get<platform::Connectivity>()) {
        if (co_await connectivity->check() == platform::ConnectivityStatus::offline) {
            showToast(main::languages().internetOffline());
            co_return LogoutResult::Offline;
        }
    }
    AppStore& store = main::appStore();
    store.setLoading(true);
    // The usage session ends while the token still holds: after the logout nothing may carry it.
    if (hooks().resetEngagementForLogout) {
        try {
            QCoro::Task<void> ending = hooks().resetEngagementForLogout();
            co_await std::move(ending);
        } catch (const std::exception& error) {
            qCWarning(lcSession) << "usage tracking not ended before the logout:" << error.what();
        }
    }
    // Started before the token is cleared, so that it still carries it.
    auto serverLogout = std::make_shared<SharedOutcome<std::optional<boost::json::value>>>();
    [[maybe_unused]] auto sending =
        SharedOutcome<std::optional<boost::json::value>>::settleFrom(serverLogout, logoutApi());
    try {
        co_await clearPreferences();
    } catch (...) {
        store.setLoading(false);
        throw;
    }
    store.setLoading(false);
    goToSignInFullScreen();
    try {
        co_await SharedOutcome<std::optional<boost::json::value>>::wait(serverLogout);
    } catch (...) {
        showToast(errorText(std::current_exception()));
        co_return LogoutResult::SignedOut;
    }
    showToast(main::languages().ui(QStringLiteral("Your Account has logged out successfully.")));
    co_return LogoutResult::SignedOut;
}

LogoutDialogTexts logoutDialogTexts() {
    const Languages& language = main::languages();
    return LogoutDialogTexts{language.ui(QStringLiteral("Oh No, You Are Leaving!")),
                             language.ui(QStringLiteral("Do you want to logout?")),
                             language.ui(QStringLiteral("No")), language.ui(QStringLiteral("Yes"))};
}

int logoutDialogWidth(int screenWidth) {
    return std::min(screenWidth - 40, 380);
}

void goToSignInFullScreen() {
    if (hooks().goToSignInFullScreen) {
        hooks().goToSignInFullScreen();
    }
}

}  // namespace rest_apis
