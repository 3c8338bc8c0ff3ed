// Hands a coroutine to a control that waits on a QFuture (the liquid button's busy state).
#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <memory>

namespace access_tasks {

namespace detail {
inline QCoro::Task<void> settle(std::shared_ptr<QPromise<void>> promise, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}
}  // namespace detail

// A future that finishes when `task` does, carrying its failure.
inline QFuture<void> toFuture(QCoro::Task<void> task) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // The runner keeps itself alive until the task ends; dropping its handle does not cancel it.
    [[maybe_unused]] auto runner = detail::settle(promise, std::move(task));
    return future;
}

}  // namespace access_tasks
