// A scripted stand-in for the spreadsheet synchronisation's back end, behind the client's sender: answers
// by method and path (first match wins, the newest script first), records every request, and can hold an
// answer until the test lets it go.
#pragma once

#include "services/crm_integrations/google_sheets_service.h"
#include "support/test_gate.h"
#include "utils/json_read.h"

#include <QCoro/QCoroFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace google_sheets_tests {

// Holds answers until open(); answers asked for after it are not held.
class Gate {
public:
    void open() {
        m_open = true;
        m_gate.open();
    }
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QFuture<void> opened() const { return m_gate.opened(); }

private:
    TestGate m_gate;
    bool m_open = false;
};

struct Recorded {
    RequestMethod method;
    QString endpoint;
    std::optional<boost::json::value> body;
};

class FakeSheetsBackend {
public:
    struct Script {
        RequestMethod method;
        QString endpointPrefix;
        // An answer body (none: empty body), or a failure to throw.
        std::function<std::optional<boost::json::value>(const Recorded&)> answer;
        Gate* holdUntil = nullptr;
    };

    // Answers `endpoint` (a prefix of the request's endpoint) with the JSON text.
    void on(RequestMethod method, const QString& endpointPrefix, const std::string& json, Gate* holdUntil = nullptr) {
        std::optional<boost::json::value> value;
        if (!json.empty()) {
            value = boost::json::parse(json);
        }
        m_scripts.push_front({method, endpointPrefix, [value](const Recorded&) { return value; }, holdUntil});
    }
    void fail(RequestMethod method, const QString& endpointPrefix, const QString& message) {
        m_scripts.push_front({method, endpointPrefix,
                              [message](const Recorded&) -> std::optional<boost::json::value> {
                                  throw GoogleSheetsError(message);
                              },
                              nullptr});
    }

    [[nodiscard]] GoogleSheetsSend sender() {
        return [this](GoogleSheetsRequest request) { return answer(std::move(request)); };
    }

    [[nodiscard]] const std::vector<Recorded>& requests() const { return m_requests; }
    [[nodiscard]] std::vector<QString> endpoints(RequestMethod method) const {
        std::vector<QString> out;
        for (const Recorded& r : m_requests) {
            if (r.method == method) {
                out.push_back(r.endpoint);
            }
        }
        return out;
    }
    [[nodiscard]] int count(RequestMethod method, const QString& prefix) const {
        int n = 0;
        for (const Recorded& r : m_requests) {
            n += r.method == method && r.endpoint.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }
    void clearRequests() { m_requests.clear(); }

private:
    QCoro::Task<std::optional<boost::json::value>> answer(GoogleSheetsRequest request) {
        Recorded recorded{request.method, request.endpoint, request.body};
        m_requests.push_back(recorded);
        for (const Script& script : m_scripts) {
            if (script.method == request.method && request.endpoint.startsWith(script.endpointPrefix)) {
                const auto respond = script.answer;
                if (script.holdUntil != nullptr && !script.holdUntil->isOpen()) {
                    co_await script.holdUntil->opened();
                }
                co_return respond(recorded);
            }
        }
        throw GoogleSheetsError(QStringLiteral("no script for ") + request.endpoint);
    }

    std::deque<Script> m_scripts;
    std::vector<Recorded> m_requests;
};

// Runs the task to its end (it finishes at once unless an answer is held) and rethrows its failure
// (QCoro::waitFor alone would wait for ever on a task that throws).
template <class T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::optional<T>* out, std::exception_ptr* failure) {
    try {
        out->emplace(co_await std::move(task));
    } catch (...) {
        *failure = std::current_exception();
    }
}
inline QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::exception_ptr* failure) {
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
}
template <class T>
T finish(QCoro::Task<T> task) {
    std::optional<T> out;
    std::exception_ptr failure;
    QCoro::waitFor(capture(std::move(task), &out, &failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*out);
}
inline void finish(QCoro::Task<void> task) {
    std::exception_ptr failure;
    QCoro::waitFor(captureVoid(std::move(task), &failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace google_sheets_tests
