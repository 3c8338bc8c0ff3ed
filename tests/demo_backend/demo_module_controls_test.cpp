// The demo back end's module controls read by the app's own service, in the normal and the
// module-maintenance scenario.
#include "demo_backend_process.h"

#include "networks/network_test_support.h"
#include "platform/platform_services.h"
#include "services/module_controls/module_gate_service.h"
#include "locale/main.h"
#include "support/fakes/fake_hosted_services.h"
#include "utils/json_write.h"

using namespace demo_backend_tests;

namespace {

// The process-wide module controls service on a transport routed to `backend`.
class ControlsOn {
public:
    // The order of these steps matters. The registry and the resets come first, so nothing from an
    // earlier test remains. The backend's address is loaded before the routing service is built on
    // it, the transport needs the routing, and the override needs the transport.
    explicit ControlsOn(const DemoBackendProcess& backend) : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        ZeltoModuleGateService::instance().resetForTests();
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + backend.baseUrl());
        m_routing = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment,
                                                          &platform.remoteConfig());
        m_transport = std::make_unique<RestTransport>(*m_routing);
        m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
    }
    // Takes things down in reverse, the override before its transport and the transport before its
    // routing. The explicit resets are needed because members are destroyed only after this body,
    // when the registry would already be cleared.
    ~ControlsOn() {
        ZeltoModuleGateService::instance().resetForTests();
        m_transportOverride.reset();
        m_transport.reset();
        m_routing.reset();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }
    // The object stands for process-wide state, so a copy would take that state down a second time
    // when it is destroyed.
    ControlsOn(const ControlsOn&) = delete;
    ControlsOn& operator=(const ControlsOn&) = delete;

    // Fetches the controls from the backend on the manual clock and hands back the shared service.
    // A failed refresh is recorded as a test failure, but the service is returned all the same.
    ZeltoModuleGateService& refreshed() {
        EXPECT_TRUE(network_tests::drive(ZeltoModuleGateService::instance().refresh(), clock).ok());
        return ZeltoModuleGateService::instance();
    }

    // These members come before the private ones, so they are built earlier and destroyed later.
    // The clock override refers to the clock, and the routing service is built from the platform
    // and the environment.
    ManualClock clock;
    fakes::FakePlatform platform;
    DotEnv environment;

private:
    ScopedClockOverride m_clockOverride;
    std::unique_ptr<ZeltoRoutingService> m_routing;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

}  // namespace

TEST(DemoModuleControls, EverySeededControlIsExactlyTheRecordTheAppReadsAndWrites) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const Answer answer =
        backend.call("GET", QStringLiteral("zelto/module-controls?platform=windows&app_version=26.10.15"));
    ASSERT_EQ(answer.status, 200);
    const boost::json::object body = answer.object();
    const boost::json::array* controls = json_read::array(json_read::asObject(body.at("data")), "controls");
    ASSERT_NE(controls, nullptr);
    // The exact count keeps the loop below from passing on an empty list.
    ASSERT_EQ(controls->size(), 4U);
    for (const boost::json::value& element : *controls) {
        const std::optional<ZeltoModuleControl> control = ZeltoModuleControl::tryParse(element);
        ASSERT_TRUE(control) << json_write::serialize(element);
        // The record is parsed and written back, then compared with what the backend sent. A key
        // or value lost or altered on the way makes the two differ.
        EXPECT_EQ(boost::json::value(control->toJson()), element) << "same 16 keys, same values, same order";
    }

    // The first half read the raw answer, and from here the app's own service fetches the same
    // controls. The helper is declared after the backend, so it is taken down while the process
    // still exists.
    ControlsOn app(backend);
    ZeltoModuleGateService& service = app.refreshed();
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoCalling")), QStringLiteral("enabled"));
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoRfp")), QStringLiteral("enabled"));
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.pemqaMarketplace")), QStringLiteral("enabled"))
        << "the marketplace's seeded maintenance is switched off";
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.crm")), QStringLiteral("enabled"))
        << "the seeded workspace maintenance is switched off";
}

TEST(DemoModuleControls, TheModuleMaintenanceScenarioPutsTheWorkspaceButCallingAndRfpIntoMaintenance) {
    // The arguments go to the backend process when it is constructed, so a scenario holds for that
    // one process and the other tests keep the normal seed.
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("module-maintenance")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    ControlsOn app(backend);
    ZeltoModuleGateService& service = app.refreshed();
    for (const char* key : {"workspace.crm", "workspace.zeltoMaps", "workspace.deals", "workspace.pemqaMarketplace"}) {
        const std::optional<ZeltoModuleControl> control = service.getControl(QString::fromLatin1(key));
        // The control is dereferenced below, so a missing one has to stop the test. The key in the
        // message tells which module it was.
        ASSERT_TRUE(control) << key;
        EXPECT_TRUE(control->isMaintenance()) << key;
        EXPECT_EQ(control->ctaAction, QStringLiteral("refresh"));
    }
    // Calling and RFP are read from the same refresh as the modules in maintenance, so the
    // scenario must leave them enabled at the same time.
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoCalling")), QStringLiteral("enabled"));
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoRfp")), QStringLiteral("enabled"));
}

TEST(DemoModuleControls, TheCallingLockedScenarioLocksOnlyTheCallingModule) {
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("calling-locked")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    ControlsOn app(backend);
    ZeltoModuleGateService& service = app.refreshed();
    // The status here is "locked" and not maintenance, so the app has to tell the two apart. RFP,
    // read from the same refresh, shows that the lock does not spread to it.
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoCalling")), QStringLiteral("locked"));
    EXPECT_EQ(service.statusOf(QStringLiteral("workspace.zeltoRfp")), QStringLiteral("enabled"));
}
