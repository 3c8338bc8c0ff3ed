// Runs a function on the shared thread pool and awaits it from a coroutine; an exception thrown on the
// worker is rethrown, unchanged, in the awaiting coroutine.
//
// The program's jobs take at most as many of the pool's threads at once as the pool had when the first
// job came; the pool is given one thread more, kept for Qt's own work. Qt's raster painting and image
// conversions split a large fill over the shared pool and the UI thread waits for the parts, so a part
// queued behind a long job (a catalogue's search prepared, a list freed) would hold the event loop for as
// long as that job ran. Later jobs wait in order for a thread of theirs; the pool is never idle while any
// wait, so QThreadPool::globalInstance()->waitForDone() still waits for every job.
#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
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

namespace detail {

// One job of the program's; run once on a pool thread, then deleted there.
class Job {
public:
    virtual ~Job() = default;
    virtual void run() = 0;
};

template <class F>
class FunctionJob final : public Job {
public:
    explicit FunctionJob(F function) : m_function(std::move(function)) {}
    void run() override { m_function(); }

private:
    F m_function;
};

// Starts `job` on a thread of the program's share of the pool, or queues it until one is free.
void start(std::unique_ptr<Job> job);

template <class F>
void startFunction(F function) {
    start(std::make_unique<FunctionJob<F>>(std::move(function)));
}

}  // namespace detail

// `function` is moved to the worker and must use nothing but what it carries.
template <class F>
QCoro::Task<Result<F>> run(F function) {
    auto promise = std::make_shared<QPromise<Outcome<F>>>();
    QFuture<Outcome<F>> future = promise->future();
    promise->start();
    detail::startFunction([promise, function = std::move(function)]() mutable {
        promise->addResult(runCaught(function));
        promise->finish();
    });
    Outcome<F> outcome = co_await future;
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

// Lets go of `garbage` on the shared thread pool: freeing much memory does not hold the caller. The
// caller keeps no share of it, so it is never freed on the caller's thread, however soon the pool runs.
template <class T>
void release(T garbage) {
    detail::startFunction(Releaser<T>(std::move(garbage)));
}

}  // namespace worker_task
