// Runs a function on the program's worker pool (utils/worker_pool.h) and awaits it from a coroutine; an
// exception thrown on the worker is rethrown, unchanged, in the awaiting coroutine. Jobs wait in order
// for a thread of the pool. Outside the pool's life (before the process's entry made it, after it went)
// a job runs on the caller's thread.
#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QRunnable>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace worker_task {

template <class F>
using Result = std::invoke_result_t<F&>;

template <class F>
struct Outcome {
    std::optional<Result<F>> value;
    std::exception_ptr failure;
};

template <class F>
Outcome<F> runCaught(F& function) {
    Outcome<F> outcome;
    try {
        outcome.value.emplace(function());
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

namespace detail {

// One job of the program's: run once on a pool thread, then deleted there.
template <class F>
class FunctionJob final : public QRunnable {
public:
    explicit FunctionJob(F function) : m_function(std::move(function)) {}
    void run() override { m_function(); }

private:
    F m_function;
};

// Starts `job` on the worker pool, where it waits for a free thread; without the pool, runs it here.
void start(std::unique_ptr<QRunnable> job);

template <class F>
void startFunction(F function) {
    start(std::make_unique<FunctionJob<F>>(std::move(function)));
}

}  // namespace detail

// `function`'s result as a QFuture (for a QFutureWatcher): it holds the result, or the exception.
// `function` is moved to the worker and must use nothing but what it carries.
template <class F>
QFuture<Result<F>> future(F function) {
    auto promise = std::make_shared<QPromise<Result<F>>>();
    QFuture<Result<F>> result = promise->future();
    promise->start();
    detail::startFunction([promise, function = std::move(function)]() mutable {
        try {
            promise->addResult(function());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return result;
}

// The same, awaited: the exception is rethrown in the awaiting coroutine as it was thrown.
template <class F>
QCoro::Task<Result<F>> run(F function) {
    QFuture<Outcome<F>> caught =
        future([function = std::move(function)]() mutable { return runCaught(function); });
    Outcome<F> outcome = co_await caught;
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    co_return std::move(*outcome.value);
}

// Owns what release() hands over until a worker lets go of it.
template <class T>
class Releaser {
public:
    explicit Releaser(T garbage) : m_garbage(std::move(garbage)) {}
    void operator()() { m_garbage.reset(); }

private:
    std::optional<T> m_garbage;
};

// Lets go of `garbage` on the worker pool: freeing much memory does not hold the caller. The caller keeps
// no share of it, so it is never freed on the caller's thread, however soon the pool runs (unless there is
// no pool: then it goes here).
template <class T>
void release(T garbage) {
    detail::startFunction(Releaser<T>(std::move(garbage)));
}

}  // namespace worker_task
