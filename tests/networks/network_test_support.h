// Helpers shared by the REST client tests: the task driver (network_task_driver.h) and a fixture that
// wires routing, transport and loopback back ends together.
#pragma once

#include "networks/http_types.h"
#include "networks/network_task_driver.h"
#include "networks/network_utils.h"
#include "networks/rest_transport.h"
#include "networks/routing/routing_service.h"
#include "platform/hosted_remote_config.h"
#include "support/fakes/fake_platform.h"
#include "support/loopback/loopback_server.h"
#include "utils/dotenv.h"

#include <memory>

namespace network_tests {

// A routing service on an in-memory platform and environment, and a transport on it. The clock and the
// session are the test's for the fixture's lifetime.
class NetworkFixture : public ::testing::Test {
protected:
    NetworkFixture() : m_clockOverride(clock), m_sessionOverride(session) {}

    // Builds the routing service and the transport once the test has set up `environment`.
    ZeltoRoutingService& routing() {
        if (!m_routing) {
            m_routing = std::make_unique<ZeltoRoutingService>(
                platform.preferences(), environment, platform.registry().get<platform::HostedRemoteConfig>());
        }
        return *m_routing;
    }
    RestTransport& transport() {
        if (!m_transport) {
            m_transport = std::make_unique<RestTransport>(routing());
            m_transport->setAttemptObserver(
                [this](const RestTransport::SendAttempt& attempt) { attempts.append(attempt); });
            m_transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*m_transport);
        }
        return *m_transport;
    }

    // The environment names these origins (empty arguments leave a key out).
    void configure(const QString& primary, const QString& backup1 = {}, const QString& backup2 = {},
                   const QString& edge = {}) {
        QString text;
        const auto line = [&text](const char* key, const QString& value) {
            if (!value.isEmpty()) {
                text += QString::fromLatin1(key) + u'=' + value + u'\n';
            }
        };
        line("ZELTO_PRIMARY_DOMAIN_URL", primary);
        line("ZELTO_BACKUP_1_DOMAIN_URL", backup1);
        line("ZELTO_BACKUP_2_DOMAIN_URL", backup2);
        line("ZELTO_CLOUDFLARE_API_URL", edge);
        environment.loadFromString(text);
    }

    template <class T>
    Outcome<T> run(QCoro::Task<T> task) {
        return drive(std::move(task), clock);
    }

    Outcome<HttpResponse> get(const QString& endpoint, RequestOptions options = {}) {
        return run(transport().buildHttpResponse(endpoint, std::move(options)));
    }

    [[nodiscard]] int attemptsTo(const QString& path) const {
        int count = 0;
        for (const auto& attempt : attempts) {
            count += attempt.url.path() == path ? 1 : 0;
        }
        return count;
    }

    ManualClock clock;
    FakeSession session;
    fakes::FakePlatform platform;
    DotEnv environment;
    QList<RestTransport::SendAttempt> attempts;

private:
    ScopedClockOverride m_clockOverride;
    network_session::ScopedSessionOverride m_sessionOverride;
    std::unique_ptr<ZeltoRoutingService> m_routing;
    std::unique_ptr<RestTransport> m_transport;
    std::unique_ptr<network_utils::ScopedTransportOverride> m_transportOverride;
};

}  // namespace network_tests
