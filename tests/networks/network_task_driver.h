// Drives the REST client's tasks in tests: a scripted session, and the event loop run until a task ends
// (with the hand-driven clock's short timers let run) or until a condition holds. No transport, routing
// or fakes of the platform: network_test_support.h adds those.
#pragma once

#include "locale/qstring_printer.h"
#include "networks/session_access.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "support/manual_clock.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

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

}  // namespace network_tests
