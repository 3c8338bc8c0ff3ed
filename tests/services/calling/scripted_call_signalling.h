// A scripted calling service for the call engine and the calls screen: answers from fields, failures by
// operation, an optional latency on the app clock, and a log of every request in order.
//   "eligibility cx", "initiate qova 4821", "offer call-1", "candidate call-1", "answer call-1",
//   "status cx call-1", "end qova call-1", "callback", "add call-1", "my-code"
#pragma once

#include "networks/calling/call_records.h"
#include "services/calling/call_signalling.h"
#include "utils/clock.h"

#include <QStringList>

#include <boost/json/object.hpp>

#include <chrono>
#include <exception>
#include <map>
#include <optional>

namespace calling_test {

// Each operation logs and waits through request(), then returns its scripted field. The fields are
// read after the wait, so a test can change an answer while the request is in flight.
class ScriptedCallSignalling final : public CallSignalling {
public:
    ScriptedCallSignalling() {
        session.callId = QStringLiteral("call-1");
        boost::json::object turn{{"urls", "turn:turn.example.test:3478"}, {"username", "u"}, {"credential", "c"}};
        session.iceServers.iceServers = {turn};
    }

    // ---- script ----
    CallEligibility eligibilityAnswer{true, std::nullopt};
    CallSession session;
    // Once set it is returned to every later poll as well; reading it does not use it up.
    std::optional<boost::json::object> answer;  // absent: not answered yet
    CallStatusResult statusAnswer{CallState::active, false, std::nullopt};
    CallbackStatus callbackAnswer{true, 3};
    QString code = QStringLiteral("3916");
    // Per operation ("eligibility", "initiate", "offer", "candidate", "answer", "status", "end", "callback",
    // "add", "my-code"): the failure it throws.
    std::map<QString, std::exception_ptr> failures;
    // Per operation: how long its request takes on the app clock (0: it completes at once).
    std::map<QString, std::chrono::milliseconds> latency;

    // ---- record ----
    QStringList requests;
    QStringList offers;  // the SDPs posted
    QStringList candidates;
    bool disposed = false;
    int inFlight = 0;
    // The highest value inFlight has reached. Requests without latency are not counted, so a test
    // of overlapping polls must set one.
    int mostInFlight = 0;

    // The failure stays in force for every later request of that operation until the test replaces
    // or clears it.
    void fail(const QString& operation, int status, const QString& message = QStringLiteral("refused")) {
        failures[operation] = std::make_exception_ptr(CallApiException(message, std::nullopt, status));
    }
    // Matches by prefix, so "status" counts the polls of both kinds of call while "status cx
    // call-1" counts those of one call.
    [[nodiscard]] int count(const QString& prefix) const {
        int n = 0;
        for (const QString& request : requests) {
            n += request.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }

    QCoro::Task<CallEligibility> eligibility(CallKind kind, QString callCode) override {
        // The code is logged for a qova call and left out for a cx call, giving "eligibility qova
        // 4821" but "eligibility cx".
        QCoro::Task<void> asked = request(QStringLiteral("eligibility"), kindName(kind) + (kind == CallKind::qova ? u' ' + callCode : QString()));
        co_await std::move(asked);
        co_return eligibilityAnswer;
    }
    QCoro::Task<CallSession> initiate(CallKind kind, QString callCode) override {
        QCoro::Task<void> asked = request(QStringLiteral("initiate"), kindName(kind) + (kind == CallKind::qova ? u' ' + callCode : QString()));
        co_await std::move(asked);
        co_return session;
    }
    QCoro::Task<CallStatusResult> status(CallKind kind, QString callId) override {
        QCoro::Task<void> asked = request(QStringLiteral("status"), kindName(kind) + u' ' + callId);
        co_await std::move(asked);
        co_return statusAnswer;
    }
    QCoro::Task<void> end(CallKind kind, QString callId) override {
        QCoro::Task<void> asked = request(QStringLiteral("end"), kindName(kind) + u' ' + callId);
        co_await std::move(asked);
    }
    QCoro::Task<void> postOffer(QString callId, boost::json::object offer) override {
        // Recorded before the request runs, so an offer that is then refused still appears in
        // offers. as_string() throws if "sdp" holds no string.
        offers << QString::fromStdString(std::string(offer["sdp"].as_string()));
        QCoro::Task<void> asked = request(QStringLiteral("offer"), callId);
        co_await std::move(asked);
    }
    QCoro::Task<std::optional<boost::json::object>> getAnswer(QString callId) override {
        QCoro::Task<void> asked = request(QStringLiteral("answer"), callId);
        co_await std::move(asked);
        co_return answer;
    }
    QCoro::Task<void> postCandidate(QString callId, boost::json::object candidate) override {
        candidates << QString::fromStdString(std::string(candidate["candidate"].as_string()));
        QCoro::Task<void> asked = request(QStringLiteral("candidate"), callId);
        co_await std::move(asked);
    }
    QCoro::Task<CallbackStatus> callbackStatus() override {
        QCoro::Task<void> asked = request(QStringLiteral("callback"), {});
        co_await std::move(asked);
        co_return callbackAnswer;
    }
    QCoro::Task<void> addCxAgent(QString callId) override {
        QCoro::Task<void> asked = request(QStringLiteral("add"), callId);
        co_await std::move(asked);
    }
    QCoro::Task<MyCode> myCode() override {
        QCoro::Task<void> asked = request(QStringLiteral("my-code"), {});
        co_await std::move(asked);
        co_return MyCode{code};
    }
    // Sets the flag and nothing more; a request still waiting wakes up later and fails on it.
    void dispose() override { disposed = true; }

private:
    static QString kindName(CallKind kind) { return kind == CallKind::qova ? QStringLiteral("qova") : QStringLiteral("cx"); }

    // Operation and detail are taken by value because the coroutine may suspend, and its frame
    // must own them until it resumes.
    QCoro::Task<void> request(QString operation, QString detail) {
        // Logged before any wait or failure, so the log shows what was attempted, including
        // requests that fail.
        requests << (detail.isEmpty() ? operation : operation + u' ' + detail);
        // Without a latency the request finishes inside the call and never suspends, which is why
        // most engine tests can check the phase without turning the event loop.
        if (const auto wait = latency.find(operation); wait != latency.end() && wait->second.count() > 0) {
            ++inFlight;
            mostInFlight = std::max(mostInFlight, inFlight);
            clock_utils::DelayAwaiter waiting = clock_utils::delay(wait->second);
            co_await waiting;
            --inFlight;
        }
        // Checked after the wait, so disposing during a request makes it fail on waking. It also
        // comes before the scripted failure and wins over it.
        if (disposed) {
            throw CallApiException(QStringLiteral("Network error while contacting the call server."));
        }
        // A null entry counts as no failure, so a table of cases can store nullptr for the one
        // that succeeds.
        if (const auto failure = failures.find(operation); failure != failures.end() && failure->second) {
            std::rethrow_exception(failure->second);
        }
    }
};

}  // namespace calling_test
