// What the insight tests share: a scripted sender for the insight client (each answer after a delay
// on the app clock), feed bodies, and a session token for the duration of a test.
#pragma once

#include "services/ai/zelto_ai_config.h"
#include "services/insights/property_insight_repository.h"
#include "utils/clock.h"

#include <QCoreApplication>

#include <deque>
#include <memory>
#include <stdexcept>

namespace insight_tests {

inline void settle() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
}

struct Answer {
    int status = 200;
    QByteArray body;
    bool transportFails = false;
    std::chrono::milliseconds delay{100};
};

inline QByteArray feedBody(const char* status, int items = 1) {
    QByteArray list;
    for (int index = 0; index < items; ++index) {
        list += (index ? "," : "") + QByteArray(R"({"id":"i)") + QByteArray::number(index) + R"("})";
    }
    return QByteArray(R"({"ok":true,"status":")") + status + R"(","items":[)" + list + "]}";
}

// Records every request; answers in order, the last one repeating.
struct ScriptedServer {
    std::deque<Answer> answers{Answer{200, feedBody("ready")}};
    QList<PropertyInsightRepository::Request> requests;

    PropertyInsightRepository::Send sender() {
        return [this](PropertyInsightRepository::Request request) { return answer(this, std::move(request)); };
    }

    static QCoro::Task<std::pair<int, QByteArray>> answer(ScriptedServer* server,
                                                          PropertyInsightRepository::Request request) {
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

// A session token while it lives.
class ScopedToken {
public:
    explicit ScopedToken(QString token = QStringLiteral("token-1")) {
        ZeltoAiConfig::instance().setTokenGetter([token] { return token; });
    }
    ~ScopedToken() { ZeltoAiConfig::instance().setTokenGetter({}); }
    ScopedToken(const ScopedToken&) = delete;
    ScopedToken& operator=(const ScopedToken&) = delete;
};

}  // namespace insight_tests
