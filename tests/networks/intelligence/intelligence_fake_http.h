// A scripted market-intelligence service for the clients' tests: each request (GET or POST) is answered
// by the test's handler with a status and body, no answer, or held open until it is released or its
// cancel token fires. Requests are recorded with their bodies and whether they were aborted.
#pragma once

#include "networks/maps_v3/maps_v3_http.h"
#include "networks/single_flight.h"

#include <QUrlQuery>

#include <functional>
#include <string>
#include <variant>
#include <vector>

class IntelligenceFakeHttp final : public MapsV3Http {
public:
    struct Held {};
    struct Dropped {};
    using Reply = std::variant<MapsV3HttpAnswer, Held, Dropped>;
    using Handler = std::function<Reply(const MapsV3HttpRequest&)>;

    struct Seen {
        QUrl url;
        std::optional<QByteArray> body;
        std::shared_ptr<MapsV3CancelToken> cancel;
    };

    explicit IntelligenceFakeHttp(Handler handler) : m_handler(std::move(handler)) {}

    static Reply json(int status, const std::string& body) {
        return MapsV3HttpAnswer{status, QByteArray::fromStdString(body)};
    }

    QCoro::Task<MapsV3HttpAnswer> get(MapsV3HttpRequest request) override {
        seen.push_back({request.url, request.jsonBody, request.cancel});
        Reply reply = m_handler(request);
        if (auto* answer = std::get_if<MapsV3HttpAnswer>(&reply)) {
            if (answer->body.size() > request.maxBytes) {
                throw MapsV3HttpFailure("response_too_large");
            }
            co_return *answer;
        }
        if (std::holds_alternative<Dropped>(reply)) {
            throw MapsV3HttpFailure("connection refused");
        }
        auto outcome = std::make_shared<SharedOutcome<MapsV3HttpAnswer>>();
        m_held.push_back(outcome);
        CancelHandle::Subscription subscription;
        if (request.cancel) {
            subscription = request.cancel->handle().subscribe([outcome, cancel = request.cancel, path = request.url.path()] {
                outcome->fail(std::make_exception_ptr(MapsV3HttpCancelled(cancel->reason(), path)));
            });
        }
        co_return co_await SharedOutcome<MapsV3HttpAnswer>::wait(outcome);
    }

    // Answers the oldest held request that is still open.
    void release(MapsV3HttpAnswer answer) {
        for (auto& held : m_held) {
            if (!held->isSettled()) {
                held->resolve(std::move(answer));
                return;
            }
        }
    }
    [[nodiscard]] int count(const QString& pathSuffix) const {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                              [&](const Seen& s) { return s.url.path().endsWith(pathSuffix); }));
    }

    std::vector<Seen> seen;

private:
    Handler m_handler;
    std::vector<std::shared_ptr<SharedOutcome<MapsV3HttpAnswer>>> m_held;
};
