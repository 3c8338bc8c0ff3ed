// One asynchronous result that many coroutines await, and the single-flight runner built on it.
#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Settled once, with a value or a failure; every awaiter, early or late, gets the same outcome (a copy
// of the value, or the same exception). Awaiters resume in the order they arrived, inside settle().
// UI thread only.
template <class T>
class SharedOutcome : public std::enable_shared_from_this<SharedOutcome<T>> {
public:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    [[nodiscard]] bool isSettled() const { return m_value.has_value() || m_failure != nullptr; }
    // What it settled with, for callers that cannot await (tests, synchronous bridges).
    [[nodiscard]] const std::optional<Stored>& settledValue() const { return m_value; }
    [[nodiscard]] const std::exception_ptr& settledFailure() const { return m_failure; }

    // The first settle wins; later ones are ignored (a time-out that lost the race, say).
    void resolve(Stored value) {
        if (isSettled()) {
            return;
        }
        m_value.emplace(std::move(value));
        wakeAll();
    }
    void fail(std::exception_ptr failure) {
        if (isSettled()) {
            return;
        }
        m_failure = std::move(failure);
        wakeAll();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<SharedOutcome> outcome) : m_outcome(std::move(outcome)) {}
        [[nodiscard]] bool await_ready() const noexcept { return m_outcome->isSettled(); }
        void await_suspend(std::coroutine_handle<> waiting) { m_outcome->addWaiting(waiting); }
        T await_resume() const {
            if (m_outcome->m_failure) {
                std::rethrow_exception(m_outcome->m_failure);
            }
            if constexpr (!std::is_void_v<T>) {
                return *m_outcome->m_value;
            }
        }

    private:
        std::shared_ptr<SharedOutcome> m_outcome;
    };

    // A task that completes with this outcome.
    [[nodiscard]] static QCoro::Task<T> wait(std::shared_ptr<SharedOutcome> outcome) {
        if constexpr (std::is_void_v<T>) {
            co_await Awaiter(std::move(outcome));
        } else {
            co_return co_await Awaiter(std::move(outcome));
        }
    }

    // Runs `task` to its end and settles `outcome` with what it gave. Fire and forget: the returned task
    // may be dropped, the coroutine keeps running.
    static QCoro::Task<void> settleFrom(std::shared_ptr<SharedOutcome> outcome, QCoro::Task<T> task) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                outcome->resolve(std::monostate{});
            } else {
                outcome->resolve(co_await task);
            }
        } catch (...) {
            outcome->fail(std::current_exception());
        }
    }

private:
    // The first awaiter is kept in place (most outcomes have one), the later ones in a list.
    void addWaiting(std::coroutine_handle<> waiting) {
        if (!m_first) {
            m_first = waiting;
        } else {
            m_waiting.push_back(waiting);
        }
    }

    void wakeAll() {
        // Taken first: a resumed awaiter may start waiting on something else at once.
        const auto first = std::exchange(m_first, {});
        auto waiting = std::exchange(m_waiting, {});
        const auto keepAlive = this->shared_from_this();
        if (first) {
            first.resume();
        }
        for (const auto handle : waiting) {
            handle.resume();
        }
    }

    std::optional<Stored> m_value;
    std::exception_ptr m_failure;
    std::coroutine_handle<> m_first;
    std::vector<std::coroutine_handle<>> m_waiting;
};

// Runs one shared asynchronous action for any number of concurrent callers: while an action is in
// flight, run() hands out its outcome instead of starting another; once it settles, the next run()
// starts afresh.
template <class T>
class ZeltoSingleFlight {
public:
    using Action = std::function<QCoro::Task<T>()>;

    ZeltoSingleFlight() = default;
    ZeltoSingleFlight(const ZeltoSingleFlight&) = delete;
    ZeltoSingleFlight& operator=(const ZeltoSingleFlight&) = delete;

    [[nodiscard]] QCoro::Task<T> run(const Action& action) {
        std::shared_ptr<SharedOutcome<T>> outcome = m_slot->inFlight;
        if (!outcome) {
            outcome = std::make_shared<SharedOutcome<T>>();
            m_slot->inFlight = outcome;
            QCoro::Task<T> task;
            try {
                task = action();
            } catch (...) {
                task = failed(std::current_exception());
            }
            settle(m_slot, outcome, std::move(task));
        }
        return SharedOutcome<T>::wait(std::move(outcome));
    }

    [[nodiscard]] bool isInFlight() const { return m_slot->inFlight != nullptr; }

private:
    struct Slot {
        std::shared_ptr<SharedOutcome<T>> inFlight;
    };

    static QCoro::Task<T> failed(std::exception_ptr failure) {
        std::rethrow_exception(failure);
        if constexpr (!std::is_void_v<T>) {
            co_return T{};
        } else {
            co_return;
        }
    }

    // Frees the slot before the waiters resume, so that one of them can start the next flight at once.
    static QCoro::Task<void> settle(std::weak_ptr<Slot> weakSlot, std::shared_ptr<SharedOutcome<T>> outcome,
                                    QCoro::Task<T> task) {
        std::optional<typename SharedOutcome<T>::Stored> value;
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value.emplace();
            } else {
                value.emplace(co_await task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (const auto slot = weakSlot.lock(); slot && slot->inFlight == outcome) {
            slot->inFlight.reset();
        }
        if (failure) {
            outcome->fail(failure);
        } else {
            outcome->resolve(std::move(*value));
        }
    }

    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
};
