// The app's own session and account functions against zelto_demo_backend, as the running app uses them.
#include "demo_backend_process.h"

#include "networks/network_test_support.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "store/app_configuration/app_configuration.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_hosted_services.h"

using namespace demo_backend_tests;
using network_tests::Outcome;

namespace {

// The app's process-wide stores and a transport routed to `backend`, on fake platform services.
class AppOn {
public:
    // The order matters: the fake platform and services are in place before the stores are used,
    // and the environment holds the backend's address before routing is built from it. The
    // transport refers to the routing and the override to the transport, so each is made after
    // what it needs. Restoring the session comes last, when everything is connected.
    explicit AppOn(const DemoBackendProcess& backend) : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        main::setServices(services);
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + backend.baseUrl());
        m_routing = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment,
                                                          &platform.remoteConfig());
        m_transport = std::make_unique<RestTransport>(*m_routing);
        m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
        run(main::appStore().restoreSession());
    }
    ~AppOn() {
        // Let detached work (the configuration fetch after sign-in) settle before the stores go.
        QTest::qWait(20);
        // Taken down in reverse: the override goes before the transport it points to, and the
        // transport before its routing. The fake platform is unregistered only after the stores
        // have been reset.
        m_transportOverride.reset();
        m_transport.reset();
        m_routing.reset();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }
    // Not copyable: the overrides and the transport refer to this object's own members and are
    // installed for the whole process.
    AppOn(const AppOn&) = delete;
    AppOn& operator=(const AppOn&) = delete;

    // Drives one of the app's tasks to its end on the manual clock and returns its value or its
    // error, so a test can check a failure without catching exceptions.
    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        return network_tests::drive(std::move(task), clock);
    }

    // These members come before the private ones, so they are built earlier and destroyed later
    // than the clock override and the routing that refer to them.
    ManualClock clock;
    fakes::FakePlatform platform;
    std::shared_ptr<store_test::RecordingServices> services =
        std::make_shared<store_test::RecordingServices>();
    DotEnv environment;

private:
    ScopedClockOverride m_clockOverride;
    std::unique_ptr<ZeltoRoutingService> m_routing;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

class DemoBackendClient : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.started()) << backend.output().toStdString(); }

    [[nodiscard]] static AppStore& store() { return main::appStore(); }
    [[nodiscard]] static const AppConfigurationStore& configuration() {
        return main::appConfigurationStore();
    }

    // Declared before app, whose constructor asks it for its address; app is also destroyed first,
    // while the backend is still running.
    DemoBackendProcess backend;
    AppOn app{backend};
};

}  // namespace

TEST_F(DemoBackendClient, PasswordSignInLoadsTheConfigurationAndTheUserAsTheAppDoesAtStart) {
    ASSERT_TRUE(app.run(rest_apis::getAppConfigurations()).ok());
    EXPECT_EQ(configuration().currencyCode(), QStringLiteral("AED"));
    EXPECT_EQ(configuration().priceDecimalPoint(), 2);
    EXPECT_FALSE(configuration().maintenanceModeStatus());
    // Signed out, the flag is false; the same store must show true after the sign-in below, so
    // that later value cannot be a leftover.
    EXPECT_FALSE(configuration().isUserAuthorized());

    const auto login = app.run(rest_apis::loginUser({{"email", kAgentEmail}, {"password", kPassword}}));
    ASSERT_TRUE(login.ok());
    // The sign-in call alone only returns the user. Saving the data is what fills the session, so
    // the store is checked after this step.
    ASSERT_TRUE(app.run(rest_apis::saveUserData(*login.value)).ok());
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_EQ(store().userType(), QStringLiteral("provider"));
    EXPECT_FALSE(store().token().isEmpty());
    // The sign-in starts a configuration fetch as the signed-in user: the start-up keeps the session
    // only when that answer authorises it.
    ASSERT_TRUE(network_tests::pumpUntil([] { return !app_configuration::isFetchDue(); }));
    EXPECT_TRUE(configuration().isUserAuthorized());

    const auto detail = app.run(rest_apis::getUserDetail(store().userId()));
    ASSERT_TRUE(detail.ok());
    EXPECT_EQ(detail.value->data.id, kAgentId);
    // Done last, as the calls before it need the session's token.
    EXPECT_TRUE(app.run(rest_apis::logoutApi()).ok());
}

TEST_F(DemoBackendClient, OneTimeCodeSignsTheEmployeeIntoTheSession) {
    // The employee signs in by code instead of password, yet the answer's data goes through the
    // same saveUserData step and must leave a session of the same kind.
    const auto started = app.run(rest_apis::startAuthOtp(
        {{"type", "phone"}, {"to", kEmployeePhone}, {"channel", "sms"}, {"delivery", "both"}}));
    ASSERT_TRUE(started.ok());
    ASSERT_TRUE(started.value->status && started.value->challengeId);
    const auto verified =
        app.run(rest_apis::verifyAuthOtp({{"challenge_id", started.value->challengeId->toStdString()},
                                          {"code", backend.oneTimeCode().toStdString()},
                                          {"to", kEmployeePhone}}));
    ASSERT_TRUE(verified.ok());
    ASSERT_TRUE(verified.value->data);
    ASSERT_TRUE(app.run(rest_apis::saveUserData(*verified.value->data)).ok());
    EXPECT_EQ(store().userType(), QStringLiteral("handyman"));
    EXPECT_EQ(store().userId(), kEmployeeId);
}

// A refusal must arrive as the app's own error type, with a code the app can act on and the
// backend's sentence unchanged for the user.
TEST_F(DemoBackendClient, RefusedCredentialsReachTheAppAsItsNetworkErrorWithTheServersMessage) {
    const auto login = app.run(rest_apis::loginUser({{"email", kAgentEmail}, {"password", "wrong"}}));
    ASSERT_FALSE(login.ok());
    const ZeltoNetworkException error = login.networkError();
    EXPECT_EQ(error.code(), network_codes::kRequestNotAccepted);
    EXPECT_EQ(error.message(), QStringLiteral("These credentials do not match our records."));
}

TEST(DemoBackendScenarioClient, TheConfigurationFetchFailsAsTheStartUpExpectsAndChangesNothing) {
    struct Case {
        const char* scenario;
        QLatin1String code;
    };
    // One scenario answers 503, the other 200 with a body that does not parse; the app must report
    // them under different codes.
    for (const Case& c : {Case{"down", network_codes::kServiceTemporarilyUnavailable},
                          Case{"invalid-json", network_codes::kInvalidResponse}}) {
        DemoBackendProcess backend({QStringLiteral("--scenario"), QString::fromLatin1(c.scenario)});
        ASSERT_TRUE(backend.started()) << c.scenario;
        // Made anew for each scenario, which resets the stores; otherwise the empty currency
        // checked below could depend on the case before.
        AppOn app(backend);
        const auto fetched = app.run(rest_apis::getAppConfigurations());
        ASSERT_FALSE(fetched.ok()) << c.scenario;
        EXPECT_EQ(fetched.networkError().code(), c.code) << c.scenario;
        EXPECT_TRUE(app_configuration::isFetchDue()) << "a failed fetch is tried again: " << c.scenario;
        // The store's currency is still empty, so nothing from the failed answer was taken over.
        EXPECT_TRUE(main::appConfigurationStore().currencyCode().isEmpty()) << c.scenario;
    }
}
