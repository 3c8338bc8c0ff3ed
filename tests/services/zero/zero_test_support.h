// What the opportunity feed tests share: a scripted sender (each answer after a delay on the app
// clock) and opportunity and page bodies; the settling and the session token of the insight tests.
#pragma once

#include "services/insights/insight_test_support.h"
#include "services/zero/zero_repository.h"
#include "utils/clock.h"

#include <deque>
#include <memory>
#include <stdexcept>

namespace zero_tests {

using insight_tests::ScopedToken;
using insight_tests::settle;

struct Answer {
    int status = 200;
    QByteArray body = R"({"ok":true})";
    bool transportFails = false;
    std::chrono::milliseconds delay{100};
};

// {"id": id, "score": score, ...extra} as JSON text.
inline QByteArray item(const char* id, int score = 50, const char* extra = "") {
    return QByteArray(R"({"id":")") + id + R"(","score":)" + QByteArray::number(score) +
           R"(,"expires_at":"2099-01-01T00:00:00Z")" + extra + "}";
}

// A discover answer of the given items (JSON texts) and cursor ("" for none).
inline QByteArray page(const QList<QByteArray>& items, const char* cursor = nullptr,
                       const char* generatedAt = "2025-03-01T12:00:00Z") {
    QByteArray body = R"({"ok":true,"generated_at":")" + QByteArray(generatedAt) + R"(","items":[)";
    for (qsizetype index = 0; index < items.size(); ++index) {
        body += (index ? "," : "") + items[index];
    }
    body += "]";
    if (cursor) {
        body += R"(,"next_cursor":")" + QByteArray(cursor) + "\"";
    }
    return body + "}";
}

// Records every request; answers in order, the last one repeating.
struct ScriptedServer {
    std::deque<Answer> answers{Answer{}};
    QList<ZeroRepository::Request> requests;

    ZeroRepository::Send sender() {
        return [this](ZeroRepository::Request request) { return answer(this, std::move(request)); };
    }

    static QCoro::Task<std::pair<int, QByteArray>> answer(ScriptedServer* server, ZeroRepository::Request request) {
        server->requests.append(request);
        const Answer next = server->answers.front();
        if (server->answers.size() > 1) {
            server->answers.pop_front();
        }
        co_await clock_utils::delay(next.delay);
        if (next.transportFails) {
            throw std::runtime_error("connection refused");
        }
        co_return std::make_pair(next.status, next.body);
    }
};

}  // namespace zero_tests
