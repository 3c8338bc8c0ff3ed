// What the listing screens' states share about waiting: loads numbered so that only the latest started
// applies its answer, and the one guarded action at a time.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The friendly text of a failure; none without one.
[[nodiscard]] std::optional<QString> listingFailureText(const std::exception_ptr& failure);

// Loads by number: `await` gives the task's value or failure when the owner is still there and no load
// started after it; otherwise `current` is false and the owner must not be touched.
class ListingLoads {
public:
    ListingLoads() = default;
    ListingLoads(const ListingLoads&) = delete;
    ListingLoads& operator=(const ListingLoads&) = delete;

    template <class T>
    struct Outcome {
        bool current = false;
        std::optional<T> value;
        std::exception_ptr failure;
        // The failure's friendly text; none when the load succeeded.
        [[nodiscard]] std::optional<QString> failureText() const { return listingFailureText(failure); }
    };

    // Applies a load's end to a screen's flags (the load no longer runs; its failure's text or none);
    // false, changing nothing, when it is not the latest load.
    template <class T>
    static bool settle(const Outcome<T>& outcome, bool& loading, std::optional<QString>& error) {
        if (!outcome.current) {
            return false;
        }
        loading = false;
        error = outcome.failureText();
        return true;
    }

    template <class T>
    [[nodiscard]] QCoro::Task<Outcome<T>> await(QCoro::Task<T> task) {
        const quint64 number = ++m_started;
        const std::weak_ptr<quint64> alive = m_life;
        Outcome<T> outcome;
        try {
            outcome.value = co_await std::move(task);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        const auto life = alive.lock();
        outcome.current = life && *life == number;
        co_return outcome;
    }

private:
    quint64 m_started = 0;
    // Holds the number of the latest load; gone with the owner.
    std::shared_ptr<quint64> m_life = std::shared_ptr<quint64>(&m_started, [](quint64*) {});
};

// One guarded action at a time: a second one while it runs is ignored; the failure's friendly text goes
// to `failed`; `changed` is told when the busy flag turns (never once the owner is gone).
class ListingActionGuard {
public:
    [[nodiscard]] bool busy() const { return m_busy; }
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> action, std::function<void(const QString&)> failed,
                          std::function<void()> changed);

private:
    bool m_busy = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
