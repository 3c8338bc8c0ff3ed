// Loads of one thing that may overlap, applied in the order they were started: each is numbered when it
// starts, and an answer older than the one last applied (or failed) is dropped, so a slow earlier load
// never replaces a newer answer. The owner is told of each applied answer, each failure that counts,
// and the end of every load.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

template <typename T>
class OrderedLoads {
public:
    using Start = std::function<QCoro::Task<T>()>;
    using ErrorText = std::function<QString(const std::exception&)>;

    explicit OrderedLoads(ErrorText errorText) : m_errorText(std::move(errorText)) {}
    OrderedLoads(const OrderedLoads&) = delete;
    OrderedLoads& operator=(const OrderedLoads&) = delete;

    // True while any load runs.
    [[nodiscard]] bool running() const { return m_running > 0; }

    // Starts a load; the task ends once its answer was applied or dropped. Nothing is told after the
    // owner is gone.
    QCoro::Task<void> start(Start start) {
        ++m_running;
        return run(m_alive, this, ++m_started, std::move(start));
    }

    std::function<void(T)> applied;
    std::function<void(const QString&)> failed;
    std::function<void()> settled;

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, OrderedLoads* self, std::uint64_t serial,
                                 Start start) {
        std::optional<T> answer;
        QString failure;
        try {
            QCoro::Task<T> loading = start();
            answer = co_await std::move(loading);
        } catch (const std::exception& error) {
            failure = self->m_errorText ? self->m_errorText(error) : QString::fromUtf8(error.what());
        }
        if (alive.expired()) {
            co_return;
        }
        --self->m_running;
        if (serial > self->m_applied) {
            self->m_applied = serial;
            if (answer && self->applied) {
                self->applied(std::move(*answer));
            } else if (!answer && self->failed) {
                self->failed(failure);
            }
        }
        if (self->settled) {
            self->settled();
        }
    }

    ErrorText m_errorText;
    int m_running = 0;
    std::uint64_t m_started = 0;
    std::uint64_t m_applied = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
