// Shared pieces of the start-up tests: a hand-driven clock, in-memory platform and stores, task outcomes.
#pragma once

#include "shell/app_lifecycle.h"
#include "platform/platform_services.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>

namespace startup_test {

using namespace std::chrono_literals;
using store_test::Gate;
using store_test::waitAt;

// Where a started task ended; read it after settle().
struct Outcome {
    bool done = false;
    std::exception_ptr error;

    template <class E>
    [[nodiscard]] bool failedWith() const {
        if (!error) {
            return false;
        }
        try {
            std::rethrow_exception(error);
        } catch (const E&) {
            return true;
        } catch (...) {
            return false;
        }
    }
};

inline QCoro::Task<void> track(QCoro::Task<void> task, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

inline QCoro::Task<void> failNow(QString message) {
    throw std::runtime_error(message.toStdString());
    co_return;
}

inline QCoro::Task<void> done() {
    co_return;
}

// Lets queued events and zero-delay timers run.
inline void settle(int rounds = 50) {
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents();
    }
}

// A hand-driven clock, in-memory platform services and fresh process-wide stores for every test.
class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() : m_clockOverride(clock) {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        AppLifecycle::instance().resetForTests();
    }
    ~StartupFixture() override {
        settle();
        main::resetForTests();
        platform_services::setRegistry(nullptr);
        AppLifecycle::instance().resetForTests();
    }

    // Starts `task` now; its outcome fills in as it runs.
    std::shared_ptr<Outcome> start(QCoro::Task<void> task) {
        auto outcome = std::make_shared<Outcome>();
        m_running.push_back(track(std::move(task), outcome));
        return outcome;
    }

    void advance(std::chrono::milliseconds step) {
        clock.advance(step);
        settle(5);
    }

    ManualClock clock;
    fakes::FakePlatform platform;

private:
    ScopedClockOverride m_clockOverride;
    std::vector<QCoro::Task<void>> m_running;
};

}  // namespace startup_test
