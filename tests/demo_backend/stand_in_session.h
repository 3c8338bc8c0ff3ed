// The application's process-wide stores and its transport routed to a running zelto_demo_backend, for
// the tests that drive screens and services in-process against the stand-in. Build it once the back end
// has started; when it goes it undoes everything in order: the transport (after the requests it still
// runs have ended), the routing, the stores and the platform registry.
#pragma once

#include "networks/account_test_support.h"

#include <memory>

namespace demo_backend_tests {

class StandInSession {
public:
    explicit StandInSession(const QString& baseUrl) : m_registered(platform, services) {
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + baseUrl);
        m_routing = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment,
                                                          platform.registry().get<platform::HostedRemoteConfig>());
        m_transport = std::make_unique<RestTransport>(*m_routing);
        m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
    }
    StandInSession(const StandInSession&) = delete;
    StandInSession& operator=(const StandInSession&) = delete;

    // Drives a store or REST task to its end: whether it succeeded.
    template <class T>
    [[nodiscard]] bool run(QCoro::Task<T> task) {
        return network_tests::drive(std::move(task), clock).ok();
    }

    ManualClock clock;
    fakes::FakePlatform platform;
    std::shared_ptr<store_test::RecordingServices> services = std::make_shared<store_test::RecordingServices>();
    DotEnv environment;

private:
    // The registry and fresh stores for the session's life.
    struct Registered {
        Registered(fakes::FakePlatform& platform, std::shared_ptr<store_test::RecordingServices> services) {
            platform_services::setRegistry(&platform.registry());
            main::resetForTests();
            main::setServices(std::move(services));
        }
        ~Registered() {
            main::resetForTests();
            platform_services::setRegistry(nullptr);
        }
        Registered(const Registered&) = delete;
        Registered& operator=(const Registered&) = delete;
    };
    // The transport's client goes on the next turn of the event loop, ending what it still runs; those
    // requests report to the routing service, so the routing goes only after this.
    struct DeferredDeletesRun {
        DeferredDeletesRun() = default;
        ~DeferredDeletesRun() {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        DeferredDeletesRun(const DeferredDeletesRun&) = delete;
        DeferredDeletesRun& operator=(const DeferredDeletesRun&) = delete;
    };

    // Members go in reverse order: the transport first, the registry last.
    Registered m_registered;
    std::unique_ptr<ZeltoRoutingService> m_routing;
    DeferredDeletesRun m_deferredDeletes;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

}  // namespace demo_backend_tests
