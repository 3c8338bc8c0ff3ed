// Tests for the one way into a session (saveUserData), the one way out (clearPreferences), the silent
// renewal and the configuration fetch's spacing, against the loopback back end.
#include "account_test_support.h"

#include "networks/rest_transport.h"
#include "networks/zelto_network_exception.h"
#include "support/fakes/fake_hosted_services.h"

using namespace account_tests;
using namespace std::chrono_literals;

namespace {

class SessionTest : public AccountFixture {};

}  // namespace

TEST_F(SessionTest, OnlyAnActiveAccountIsStored) {
    for (const char* json : {R"({"id":7,"api_token":"t","first_name":"A"})", R"({"id":7,"status":0,"api_token":"t"})",
                             R"({"id":7,"status":2,"api_token":"t"})"}) {
        ASSERT_TRUE(run(rest_apis::saveUserData(account(json))).ok()) << json;
        EXPECT_FALSE(store().isLoggedIn()) << json;
        EXPECT_EQ(store().userId(), 0) << json;
        EXPECT_TRUE(store().token().isEmpty()) << json;
    }
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/configurations").isEmpty());
}

TEST_F(SessionTest, SignInWritesTheAccountAndFetchesTheConfigurationAtOnce) {
    int identified = 0;
    rest_apis::SessionHooks hooks;
    hooks.identifyLoggedInUser = [&identified] { ++identified; };
    rest_apis::setSessionHooks(hooks);
    // A recent fetch must not hold back the one after sign-in.
    ASSERT_TRUE(platform.preferences().setInt(QStringLiteral("LAST_APP_CONFIGURATION_SYNCED_TIME"),
                                              clock.now().toMSecsSinceEpoch()));
    signIn();

    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_EQ(store().token(), QStringLiteral("tok-7"));
    EXPECT_EQ(store().userId(), 7);
    EXPECT_EQ(store().userFullName(), QStringLiteral("Sara Haddad"));
    EXPECT_EQ(store().userType(), QStringLiteral("provider"));
    EXPECT_EQ(store().countryId(), 971);
    EXPECT_EQ(store().cityId(), 3);
    EXPECT_EQ(store().serviceAddressId(), 9);
    EXPECT_EQ(store().teamRole(), QStringLiteral("manager"));
    EXPECT_EQ(store().teamPermissions().value(u"team_management"), std::optional<bool>(true))
        << "no permissions in the answer: the manager role's defaults";
    EXPECT_EQ(identified, 1);

    const auto fetches = backend.requestsTo("POST", u"/api/configurations");
    ASSERT_EQ(fetches.size(), 1);
    EXPECT_EQ(fetches[0].queryItem(u"is_authenticated"), QStringLiteral("1"));
    EXPECT_EQ(fetches[0].jsonBody(), boost::json::value(boost::json::object{{"user_id", 7}}));
    EXPECT_EQ(fetches[0].header("authorization"), QByteArray("Bearer tok-7"));
}

TEST_F(SessionTest, AnAccountWithoutATokenKeepsTheTokenOnlyForTheSameUser) {
    signIn();
    for (const char* json : {R"({"id":7,"status":1,"first_name":"Sam"})", R"({"id":7,"status":1,"api_token":""})",
                             R"({"id":7,"status":1,"api_token":"null","first_name":"null"})"}) {
        ASSERT_TRUE(run(rest_apis::saveUserData(account(json))).ok());
        EXPECT_EQ(store().token(), QStringLiteral("tok-7")) << json;
        EXPECT_TRUE(store().isLoggedIn());
    }
    EXPECT_TRUE(store().userFirstName().isEmpty()) << "\"null\" is stored as the empty text";

    ASSERT_TRUE(run(rest_apis::saveUserData(account(R"({"id":8,"status":1,"first_name":"Omar"})"))).ok());
    EXPECT_EQ(store().userId(), 8);
    EXPECT_TRUE(store().token().isEmpty()) << "another account never keeps the previous account's token";
}

TEST_F(SessionTest, SignOutClearsTheSessionAndKeepsTheProfileKeys) {
    int cacheClears = 0;
    int engagementResets = 0;
    rest_apis::registerSessionCache(QStringLiteral("test-cache"), [&cacheClears] { ++cacheClears; });
    rest_apis::SessionHooks hooks;
    hooks.resetEngagementForLogout = [&engagementResets]() -> QCoro::Task<void> {
        return [](int* count) -> QCoro::Task<void> {
            ++*count;
            co_return;
        }(&engagementResets);
    };
    rest_apis::setSessionHooks(hooks);
    signIn();
    platform.secureStore().secrets().insert(QStringLiteral("USER_PASSWORD"), QStringLiteral("pw"));
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED"), true));
    ASSERT_TRUE(run(store().setUId(QStringLiteral("uid-1"))).ok());

    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    rest_apis::unregisterSessionCache(QStringLiteral("test-cache"));

    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_TRUE(store().token().isEmpty());
    EXPECT_EQ(store().userId(), 0);
    EXPECT_TRUE(store().userFirstName().isEmpty());
    EXPECT_TRUE(store().userLastName().isEmpty());
    EXPECT_TRUE(store().userName().isEmpty());
    EXPECT_TRUE(store().userContactNumber().isEmpty());
    EXPECT_TRUE(store().uid().isEmpty());
    EXPECT_EQ(store().countryId(), 0);
    EXPECT_EQ(store().stateId(), 0);
    EXPECT_EQ(store().cityId(), 0);
    EXPECT_TRUE(store().userEmail().isEmpty());
    EXPECT_FALSE(platform.secureStore().secrets().contains(QStringLiteral("USER_PASSWORD")));
    // Kept.
    EXPECT_EQ(store().userType(), QStringLiteral("provider"));
    EXPECT_EQ(store().userProfileImage(), QStringLiteral("https://x/p.png"));
    EXPECT_EQ(store().teamRole(), QStringLiteral("manager"));
    EXPECT_EQ(store().designation(), QStringLiteral("Broker"));
    EXPECT_EQ(store().address(), QStringLiteral("Dubai"));
    EXPECT_EQ(store().providerId(), 4);
    EXPECT_EQ(store().serviceAddressId(), 9);
    EXPECT_EQ(platform.preferences().getText(QStringLiteral("USER_TYPE")), QStringLiteral("provider"));
    // Reset.
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("BIOMETRIC_LOCK_ENABLED")), false);
    EXPECT_FALSE(platform.preferences().contains(QStringLiteral("IS_SUBSCRIBED_FOR_PUSH_NOTIFICATION")));
    EXPECT_TRUE(app_configuration::isFetchDue());
    EXPECT_EQ(cacheClears, 1);
    EXPECT_EQ(engagementResets, 1);
}

TEST_F(SessionTest, ARememberedUserKeepsTheEmailAndThePassword) {
    signIn();
    ASSERT_TRUE(platform.preferences().setBool(QStringLiteral("IS_REMEMBERED"), true));
    platform.secureStore().secrets().insert(QStringLiteral("USER_PASSWORD"), QStringLiteral("pw"));

    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_EQ(store().userEmail(), QStringLiteral("sara@zelto.test"));
    EXPECT_EQ(platform.secureStore().secrets().value(QStringLiteral("USER_PASSWORD")), QStringLiteral("pw"));
    EXPECT_FALSE(store().isLoggedIn());
}

TEST_F(SessionTest, SignOutLeavesTheHostedAuthenticationWhenItIsSetUp) {
    platform.initialiseHostedServices();
    QList<qint64> unsubscribed;
    rest_apis::SessionHooks hooks;
    hooks.unsubscribePushTopics = [&unsubscribed](qint64 id) { unsubscribed.append(id); };
    rest_apis::setSessionHooks(hooks);
    signIn();
    platform.hostedAuth().failSignIn(QStringLiteral("x"));

    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_EQ(platform.hostedAuth().signOutCount(), 1);
    EXPECT_EQ(unsubscribed, QList<qint64>{7});
}

TEST_F(SessionTest, TheConfigurationFetchIsSpacedByFiveMinutes) {
    ASSERT_TRUE(run(rest_apis::getAppConfigurations()).ok());
    ASSERT_TRUE(run(rest_apis::getAppConfigurations()).ok());
    auto fetches = backend.requestsTo("POST", u"/api/configurations");
    ASSERT_EQ(fetches.size(), 1);
    EXPECT_EQ(fetches[0].queryItem(u"is_authenticated"), QStringLiteral("0"));
    // Signed out no body is given; the transport writes an absent POST body as JSON null.
    EXPECT_EQ(fetches[0].body, QByteArray("null"));

    clock.advance(299s);
    ASSERT_TRUE(run(rest_apis::getAppConfigurations()).ok());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/configurations").size(), 1);
    clock.advance(1s);
    ASSERT_TRUE(run(rest_apis::getAppConfigurations()).ok());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/configurations").size(), 2);

    // A sign-out in between makes the next call request again.
    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    ASSERT_TRUE(run(rest_apis::getAppConfigurations()).ok());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/configurations").size(), 3);
}

TEST_F(SessionTest, AFailedConfigurationFetchLeavesTheSyncTimeAsItWas) {
    backend.respondJson("POST", QStringLiteral("/api/configurations"), 500, R"({"message":"down"})");
    const auto failed = run(rest_apis::getAppConfigurations());
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(app_configuration::isFetchDue());

    backend.respondJson("POST", QStringLiteral("/api/configurations"), 200, "[1]");
    EXPECT_FALSE(run(rest_apis::getAppConfigurations()).ok()) << "an answer that is not an object";
    EXPECT_TRUE(app_configuration::isFetchDue());
}

// ---- Silent renewal ------------------------------------------------------------------------------

namespace {

class RenewalTest : public AccountFixture {
protected:
    void SetUp() override {
        rest_apis::installSessionRecovery(transport(), [this](std::function<void()> closed) {
            ++dialogs;
            closed();
        });
        backend.on("GET", QStringLiteral("/api/profile"), [](const RecordedRequest& request) {
            return request.header("authorization") == "Bearer tok-new"
                       ? ScriptedResponse::json(200, R"({"data":"ok"})")
                       : ScriptedResponse::json(401, R"({"message":"Unauthenticated."})");
        });
    }

    void answerLoginWith(int userId, const char* token) {
        backend.respondJson("POST", QStringLiteral("/api/login"), 200,
                            QStringLiteral(R"({"data":{"id":%1,"status":1,"api_token":"%2"}})")
                                .arg(userId)
                                .arg(QLatin1String(token))
                                .toStdString());
    }

    int dialogs = 0;
};

}  // namespace

TEST_F(RenewalTest, AnExpiredTokenIsRenewedWithTheKeptPassword) {
    signIn();
    ASSERT_TRUE(run(rest_apis::rememberSignInPassword(QStringLiteral("s3cret"))).value.value_or(false));
    EXPECT_FALSE(platform.preferences().keys().contains(QStringLiteral("USER_PASSWORD")));
    answerLoginWith(7, "tok-new");

    const auto answer = run(network_utils::buildHttpResponse(QStringLiteral("profile")));
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value->statusCode, 200);
    EXPECT_EQ(store().token(), QStringLiteral("tok-new"));
    EXPECT_TRUE(store().isLoggedIn());
    const auto logins = backend.requestsTo("POST", u"/api/login");
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].jsonBody(),
              boost::json::value(boost::json::object{{"email", "sara@zelto.test"}, {"password", "s3cret"}}));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(RenewalTest, WithoutAPersistentSecureStoreTheUserSignsInAgain) {
    platform.secureStore().setPersistent(false);
    signIn();
    EXPECT_FALSE(run(rest_apis::rememberSignInPassword(QStringLiteral("s3cret"))).value.value_or(true));
    EXPECT_FALSE(platform.secureStore().secrets().contains(QStringLiteral("USER_PASSWORD")));
    answerLoginWith(7, "tok-new");

    const auto answer = run(network_utils::buildHttpResponse(QStringLiteral("profile")));
    EXPECT_FALSE(answer.ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/login").isEmpty());
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(RenewalTest, ARenewalAnsweredForAnotherUserEndsTheSession) {
    signIn();
    ASSERT_TRUE(run(rest_apis::rememberSignInPassword(QStringLiteral("s3cret"))).ok());
    answerLoginWith(99, "tok-new");

    EXPECT_FALSE(run(network_utils::buildHttpResponse(QStringLiteral("profile"))).ok());
    EXPECT_FALSE(store().isLoggedIn());
    EXPECT_TRUE(store().token().isEmpty());
    EXPECT_EQ(dialogs, 1);
}
