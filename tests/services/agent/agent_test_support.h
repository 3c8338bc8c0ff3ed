// What the agent's tests share: running a task to its end on the manual clock, and an AI client whose
// agent profile answers are scripted (each after a delay on the app clock, or failing).
#pragma once

#include "models/ai_chat/chat_errors.h"
#include "services/ai/zelto_chat_repository.h"
#include "utils/clock.h"

#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <deque>
#include <memory>
#include <optional>

namespace agent_tests {

// Lets coroutines waiting on signals resume (they resume through the event loop).
inline void settle() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
    }
}

// Moves the manual clock, letting resumed coroutines run before and after.
inline void advanceClock(ManualClock& clock, std::chrono::milliseconds step) {
    settle();
    clock.advance(step);
    settle();
}

// The result of a task, once it has finished.
template <class T>
struct Finished {
    std::optional<T> value;
    bool failed = false;
};

template <class T>
QCoro::Task<void> collectTask(QCoro::Task<T> task, std::shared_ptr<Finished<T>> out) {
    try {
        out->value = co_await std::move(task);
    } catch (...) {
        out->failed = true;
    }
}

inline QCoro::Task<void> collectVoid(QCoro::Task<void> task, std::shared_ptr<Finished<bool>> out) {
    try {
        co_await std::move(task);
        out->value = true;
    } catch (...) {
        out->failed = true;
    }
}

// Starts `task`; its result shows in the answer once it has finished.
template <class T>
std::shared_ptr<Finished<T>> started(QCoro::Task<T> task) {
    auto out = std::make_shared<Finished<T>>();
    collectTask(std::move(task), out);
    return out;
}

inline std::shared_ptr<Finished<bool>> startedVoid(QCoro::Task<void> task) {
    auto out = std::make_shared<Finished<bool>>();
    collectVoid(std::move(task), out);
    return out;
}

// Profile answers in order; past the last one, the last repeats.
struct ProfileAnswer {
    std::optional<QString> name;  // none: the account has no name yet
    bool fails = false;           // a 5xx, a malformed answer, a time-out or a dead back end
    std::chrono::milliseconds delay{100};
};

class ScriptedAgentRepository : public ZeltoChatRepository {
public:
    std::deque<ProfileAnswer> profileAnswers{ProfileAnswer{}};
    bool saveFails = false;
    int profileRequests = 0;
    QStringList savedNames;

    QCoro::Task<std::optional<ZeltoAgentProfile>> agentProfile() override {
        ++profileRequests;
        const ProfileAnswer answer = profileAnswers.front();
        if (profileAnswers.size() > 1) {
            profileAnswers.pop_front();
        }
        co_await clock_utils::delay(answer.delay);
        if (answer.fails) {
            throw ZeltoChatStateError(QStringLiteral("Agent profile unavailable"));
        }
        if (!answer.name) {
            co_return std::nullopt;
        }
        co_return ZeltoAgentProfile{*answer.name};
    }

    QCoro::Task<ZeltoAgentProfile> saveAgentProfile(QString displayName) override {
        co_await clock_utils::delay(std::chrono::milliseconds(100));
        if (saveFails) {
            throw ZeltoChatStateError(QStringLiteral("Agent profile save failed"));
        }
        savedNames.append(displayName);
        co_return ZeltoAgentProfile{displayName};
    }
};

}  // namespace agent_tests
