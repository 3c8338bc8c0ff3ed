// Runs a function on the shared thread pool and awaits it from a coroutine; an exception thrown on the
// worker is rethrown, unchanged, in the awaiting coroutine.
#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QRunnable>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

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

// `function` is moved to the worker and must use nothing but what it carries.
template <class F>
QCoro::Task<Result<F>> run(F function) {
    QFuture<Outcome<F>> future =
        QtConcurrent::run([function = std::move(function)]() mutable { return runCaught(function); });
    Outcome<F> outcome = co_await future;
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    co_return std::move(*outcome.value);
}

// Owns what release() hands over; the pool deletes it on its thread after running it.
template <class T>
class Releaser final : public QRunnable {
public:
    explicit Releaser(T garbage) : m_garbage(std::move(garbage)) { setAutoDelete(true); }
    void run() override { m_garbage.reset(); }

private:
    std::optional<T> m_garbage;
};

// Lets go of `garbage` on the shared thread pool: freeing much memory does not hold the caller. The
// caller keeps no share of it, so it is never freed on the caller's thread, however soon the pool runs.
template <class T>
void release(T garbage) {
    QThreadPool::globalInstance()->start(new Releaser<T>(std::move(garbage)));
}

}  // namespace worker_task
