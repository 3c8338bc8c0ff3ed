// Running the intelligence clients' coroutines in tests: start a task, let the event loop (and the
// workers it awaits) run until it ends, and read its value or failure.
#pragma once

#include "models/intelligence/intelligence_v3_errors.h"
#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace intel_test {

// A stored answer's tree: the one stored, else its text parsed.
inline std::shared_ptr<const boost::json::value> treeOf(const IntelligenceCacheEntry& entry) {
    if (entry.payload || !entry.text) {
        return entry.payload ? entry.payload : std::make_shared<const boost::json::value>();
    }
    return std::make_shared<const boost::json::value>(json_read::parse(
        std::string_view(entry.text->constData(), static_cast<std::size_t>(entry.text->size()))));
}

template <class T>
struct Running {
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> value;
    std::exception_ptr error;
    bool done = false;
};

template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Running<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value.emplace(0);
        } else {
            out->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

template <class T>
std::shared_ptr<Running<T>> start(QCoro::Task<T> task) {
    auto out = std::make_shared<Running<T>>();
    capture(std::move(task), out);
    return out;
}

// Runs the event loop until `done`, waiting for workers in real time (at most about 10 s), so a loaded
// machine cannot outrun the loop.
template <class T>
void settle(const std::shared_ptr<Running<T>>& running) {
    for (int i = 0; i < 10000 && !running->done; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!running->done) {
            QThread::msleep(1);
        }
    }
}

// Runs the event loop until `done()` holds (background work included), at most 30 s of real time, so a
// loaded machine cannot outrun it; whether it held.
template <class F>
bool waitUntil(F done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 30000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(1);
    }
    return true;
}

// What a failure says: the fixed text, the module message with its status, "cancelled: <reason>",
// "transport <status>", "cohort changed"; "none" without a failure.
inline std::string describe(const std::exception_ptr& error) {
    if (!error) {
        return "none";
    }
    try {
        std::rethrow_exception(error);
    } catch (const IntelligenceV3Error& e) {
        return e.message().toStdString();
    } catch (const IntelligenceV3ModuleError& e) {
        return e.message().toStdString() + (e.status() ? " " + std::to_string(*e.status()) : "");
    } catch (const MapsV3HttpCancelled& e) {
        return "cancelled: " + e.reason().toStdString();
    } catch (const IntelligenceV3CohortChanged&) {
        return "cohort changed";
    } catch (const IntelligenceV3TransportError& e) {
        return "transport " + (e.status() ? std::to_string(*e.status()) : std::string("none"));
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace intel_test
