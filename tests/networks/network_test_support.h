// Helpers shared by the REST client tests: a scripted session, a task driver for the hand-driven clock,
// and a fixture that wires routing, transport and loopback back ends together.
#pragma once

#include "networks/http_types.h"
#include "networks/network_utils.h"
#include "networks/rest_transport.h"
#include "networks/session_access.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "locale/qstring_printer.h"
#include "networks/routing/routing_service.h"
#include "support/fakes/fake_platform.h"
#include "support/loopback/loopback_server.h"
#include "support/manual_clock.h"
#include "utils/dotenv.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace network_tests {

using namespace std::chrono_literals;

class FakeSession final : public SessionAccess {
public:
    [[nodiscard]] bool isLoggedIn() const override { return loggedIn; }
    [[nodiscard]] QString token() const override { return tokenValue; }
    [[nodiscard]] QString languageCode() const override { return language; }
    void clearBusyFlag() override { ++busyCleared; }

    void signIn(const QString& token) {
        loggedIn = true;
        tokenValue = token;
    }

    bool loggedIn = false;
    QString tokenValue;
    QString language = QStringLiteral("en");
    int busyCleared = 0;
};

// The outcome of a task that was driven to its end: a value or the failure it threw.
template <class T>
struct Outcome {
    // std::monostate for a task without a value.
    std::optional<typename SharedOutcome<T>::Stored> value;
    std::exception_ptr failure;

    [[nodiscard]] bool ok() const { return value.has_value(); }
    // The failure as ZeltoNetworkException; fails the test when it is something else.
    [[nodiscard]] ZeltoNetworkException networkError() const {
        try {
            if (failure) {
                std::rethrow_exception(failure);
            }
        } catch (const ZeltoNetworkException& error) {
            return error;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "expected ZeltoNetworkException, got " << error.what();
            return {QStringLiteral("?"), QString::fromUtf8(error.what())};
        }
        ADD_FAILURE() << "expected a failure, the task succeeded";
        return {QStringLiteral("?"), QString()};
    }
};

// Starts `task` and runs the event loop until it ends. Short timers of the hand-driven clock (resend
// waits, renewal gates up to 1 s) are let run as soon as they are the next thing due, up to 20 s of clock
// time in all: a countdown ticking every second beside a slow answer never walks the clock on to the
// 30 s bounds, which never fire here. Fails the test after `realLimit` of real time.
template <class T>
Outcome<T> drive(QCoro::Task<T> task, ManualClock& clock, std::chrono::milliseconds realLimit = 10s) {
    auto outcome = std::make_shared<SharedOutcome<T>>();
    SharedOutcome<T>::settleFrom(outcome, std::move(task));
    QElapsedTimer elapsed;
    elapsed.start();
    std::chrono::milliseconds advanced{0};
    while (!outcome->isSettled()) {
        if (elapsed.elapsed() > realLimit.count()) {
            ADD_FAILURE() << "the task did not finish in time";
            return {};
        }
        QTest::qWait(1);
        const auto due = clock.nextDueIn();
        if (due.count() >= 0 && due <= 1s && advanced + due <= 20s && !outcome->isSettled()) {
            clock.advance(due);
            advanced += due;
        }
    }
    // Read directly: QCoro::waitFor never returns for a task that throws.
    Outcome<T> result;
    result.value = outcome->settledValue();
    result.failure = outcome->settledFailure();
    return result;
}

// Runs the event loop until `done` holds; false after `realLimit`.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds realLimit = 5s) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > realLimit.count()) {
            return false;
        }
        QTest::qWait(1);
    }
    return true;
}

// A routing service on an in-memory platform and environment, and a transport on it. The clock and the
// session are the test's for the fixture's lifetime.
class NetworkFixture : public ::testing::Test {
protected:
    NetworkFixture() : m_clockOverride(clock), m_sessionOverride(session) {}

    // Builds the routing service and the transport once the test has set up `environment`.
    ZeltoRoutingService& routing() {
        if (!m_routing) {
            m_routing = std::make_unique<ZeltoRoutingService>(platform.preferences(), environment,
                                                              &platform.remoteConfig());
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
