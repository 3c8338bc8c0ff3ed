// The session and account tests' fixture: fake platform, process-wide stores, and a transport routed
// to a loopback back end.
#pragma once

#include "networks/network_test_support.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "store/app_configuration/app_configuration.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace account_tests {

using network_tests::Outcome;

// A signed-in account answer of the back end.
inline constexpr char kAccount[] =
    R"({"id":7,"status":1,"api_token":"tok-7","first_name":"Sara","last_name":"Haddad","email":"sara@zelto.test",)"
    R"("username":"sara","contact_number":"+971500000000","user_type":"provider","profile_image":"https://x/p.png",)"
    R"("country_id":971,"state_id":2,"city_id":3,"designation":"Broker","team_role":"manager","address":"Dubai",)"
    R"("provider_id":4,"service_address_id":9,"created_at":"2024-03-01"})";

inline constexpr char kConfigurationAnswer[] =
    R"({"currency_coden":"AED","currency_position":"left","promotional_banner":true})";

inline UserData account(std::string_view json = kAccount) {
    return UserData::fromJson(json_read::asObject(json_read::parse(json)));
}

class AccountFixture : public ::testing::Test {
protected:
    AccountFixture() : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        main::setServices(services);
        backend.start();
        backend.respondJson("POST", QStringLiteral("/api/configurations"), 200, kConfigurationAnswer);
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + backend.baseUrl());
        m_routing = std::make_unique<ZeltoRoutingService>(
            platform.preferences(), environment, platform.registry().get<platform::HostedRemoteConfig>());
        m_transport = std::make_unique<RestTransport>(*m_routing);
        m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
        run(main::appStore().restoreSession());
    }
    ~AccountFixture() override {
        rest_apis::setSessionHooks({});
        // Let detached work (configuration fetches, wallet refresh) settle before the stores go.
        QTest::qWait(20);
        m_transportOverride.reset();
        m_transport.reset();
        // The transport's client goes on the next turn of the event loop, ending what it still runs:
        // those requests report to the routing service, so it goes only after them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_routing.reset();
        backend.stop();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        return network_tests::drive(std::move(task), clock);
    }

    // Signs the account in and waits for the configuration fetch it starts.
    void signIn(std::string_view json = kAccount) {
        const auto before = backend.requestsTo("POST", u"/api/configurations").size();
        ASSERT_TRUE(run(rest_apis::saveUserData(account(json))).ok());
        ASSERT_TRUE(network_tests::pumpUntil([&] {
            return backend.requestsTo("POST", u"/api/configurations").size() > before &&
                   !app_configuration::isFetchDue();
        }));
    }

    [[nodiscard]] AppStore& store() { return main::appStore(); }
    [[nodiscard]] RestTransport& transport() { return *m_transport; }

    ManualClock clock;
    fakes::FakePlatform platform;
    std::shared_ptr<store_test::RecordingServices> services = std::make_shared<store_test::RecordingServices>();
    LoopbackServer backend;
    DotEnv environment;

private:
    ScopedClockOverride m_clockOverride;
    std::unique_ptr<ZeltoRoutingService> m_routing;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

}  // namespace account_tests
