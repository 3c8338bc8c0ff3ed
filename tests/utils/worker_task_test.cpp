// The program's jobs on the worker pool: a job's result or exception comes back to its caller; what is
// let go of dies on a pool thread, never on the caller's, however soon the pool runs the release; long
// jobs never take a thread of Qt's own pool; a going pool takes no job.
#include "utils/worker_task.h"
#include "utils/worker_pool.h"

#include <QCoro/QCoroTask>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

struct Refused : std::runtime_error {
    Refused() : std::runtime_error("refused") {}
};

// Whether awaiting `task` throws Refused (waitFor cannot carry an exception out).
QCoro::Task<bool> throwsRefused(QCoro::Task<int> task) {
    try {
        (void)co_await std::move(task);
    } catch (const Refused&) {
        co_return true;
    }
    co_return false;
}

}  // namespace

// A job's result comes back from a pool thread, awaited or watched; what it throws comes back unchanged.
TEST(WorkerTaskRun, GivesTheWorkersResultOrItsExceptionUnchanged) {
    QThread* const caller = QThread::currentThread();
    EXPECT_NE(QCoro::waitFor(worker_task::run([] { return QThread::currentThread(); })), caller);
    EXPECT_TRUE(QCoro::waitFor(throwsRefused(worker_task::run([]() -> int { throw Refused(); }))));
    QFuture<QThread*> watched = worker_task::future([] { return QThread::currentThread(); });
    EXPECT_NE(watched.result(), caller);
    QFuture<int> failed = worker_task::future([]() -> int { throw Refused(); });
    EXPECT_THROW(failed.waitForFinished(), Refused);
}

namespace {

// Counts the destructions of the owning copy that run on the caller's thread.
struct Probe {
    std::shared_ptr<std::atomic<int>> onCaller;
    std::shared_ptr<std::atomic<int>> gone;
    QThread* caller = nullptr;
    bool owner = true;

    Probe(std::shared_ptr<std::atomic<int>> onCallerCount, std::shared_ptr<std::atomic<int>> goneCount)
        : onCaller(std::move(onCallerCount)), gone(std::move(goneCount)), caller(QThread::currentThread()) {}
    Probe(Probe&& other) noexcept
        : onCaller(other.onCaller), gone(other.gone), caller(other.caller), owner(std::exchange(other.owner, false)) {}
    Probe& operator=(Probe&&) = delete;
    ~Probe() {
        if (!owner) {
            return;
        }
        ++*gone;
        if (QThread::currentThread() == caller) {
            ++*onCaller;
        }
    }
};

}  // namespace

TEST(WorkerTaskRelease, WhatIsHandedOverDiesOnAPoolThread) {
    auto onCaller = std::make_shared<std::atomic<int>>(0);
    auto gone = std::make_shared<std::atomic<int>>(0);
    constexpr int kReleases = 300;
    for (int i = 0; i < kReleases; ++i) {
        worker_task::release(Probe(onCaller, gone));
        if (i % 3 == 0) {
            QThread::yieldCurrentThread();  // lets the pool run some releases before the call returns
        }
    }
    WorkerPool::current()->waitForDone();
    EXPECT_EQ(gone->load(), kReleases);
    EXPECT_EQ(onCaller->load(), 0);
}

namespace {

// Holds the worker that lets go of it until `open` is set.
struct Gate {
    std::shared_ptr<std::atomic<bool>> open;
    std::shared_ptr<std::atomic<int>> passed;
    bool owner = true;

    Gate(std::shared_ptr<std::atomic<bool>> openFlag, std::shared_ptr<std::atomic<int>> passedCount)
        : open(std::move(openFlag)), passed(std::move(passedCount)) {}
    Gate(Gate&& other) noexcept : open(other.open), passed(other.passed), owner(std::exchange(other.owner, false)) {}
    Gate& operator=(Gate&&) = delete;
    ~Gate() {
        if (!owner) {
            return;
        }
        while (!open->load()) {
            QThread::msleep(1);
        }
        ++*passed;
    }
};

}  // namespace

// Qt's painting splits a large fill over Qt's global pool and waits for the parts: however many of the
// program's jobs are running or waiting, a job started on Qt's pool runs at once, Qt's pool keeps the size
// Qt gave it, and waiting for the worker pool waits for every job of the program's, the queued ones too.
TEST(WorkerTaskRelease, LongJobsLeaveQtsPoolToQtsOwnWork) {
    QThreadPool* qtPool = QThreadPool::globalInstance();
    const int qtThreads = qtPool->maxThreadCount();
    QThreadPool* workers = WorkerPool::current();
    ASSERT_NE(workers, nullptr);
    ASSERT_NE(workers, qtPool);
    auto open = std::make_shared<std::atomic<bool>>(false);
    auto passed = std::make_shared<std::atomic<int>>(0);
    const int jobs = std::max(workers->maxThreadCount(), qtThreads) + 2;
    for (int i = 0; i < jobs; ++i) {
        worker_task::release(Gate(open, passed));
    }
    // Each of Qt's jobs holds its thread until all of them run: they do only when every thread is free.
    std::atomic<int> ran = 0;
    const auto together = [&ran, qtThreads] {
        ++ran;
        for (int waited = 0; ran < qtThreads && waited < 5'000; ++waited) {
            QThread::msleep(1);
        }
    };
    for (int i = 0; i < qtThreads; ++i) {
        qtPool->start(together);
    }
    for (int waited = 0; ran < qtThreads && waited < 5'000; ++waited) {
        QThread::msleep(1);
    }
    EXPECT_EQ(ran.load(), qtThreads) << "every thread of Qt's pool is free for Qt's work";
    EXPECT_EQ(qtPool->maxThreadCount(), qtThreads);
    EXPECT_EQ(qtPool->maxThreadCount(), QThread::idealThreadCount()) << "as Qt sizes it";
    EXPECT_EQ(passed->load(), 0);
    *open = true;
    workers->waitForDone();
    EXPECT_EQ(passed->load(), jobs);
    qtPool->waitForDone();
}

namespace {

// A job of the given function, as the pool takes it.
std::unique_ptr<QRunnable> jobOf(std::function<void()> function) {
    return std::unique_ptr<QRunnable>(QRunnable::create(std::move(function)));
}

// Waits, without sleeping, until `slot` has no pool; false when it still has one after a generous while
// (the pool never left it: the test fails rather than hangs).
bool slotEmpties(const WorkerSlot& slot) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (slot.current() != nullptr) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

// A pool that is going leaves its slot before it waits for its jobs: a job posted meanwhile from another
// thread, or by one of its own running jobs, runs where it is posted, and none is lost or handed to a pool
// being destroyed.
TEST(WorkerPoolGoing, AJobPostedWhileThePoolWaitsForItsJobsRunsOnItsCallersThread) {
    WorkerSlot slot;
    auto pool = std::make_unique<WorkerPool>(slot);
    ASSERT_NE(slot.current(), nullptr);
    std::latch holding(1);
    std::latch release(1);
    std::thread::id holder;
    std::thread::id nestedRanOn;
    slot.start(jobOf([&] {
        holder = std::this_thread::get_id();
        holding.count_down();
        release.wait();
        slot.start(jobOf([&] { nestedRanOn = std::this_thread::get_id(); }));
    }));
    holding.wait();
    std::thread going([&pool] { pool.reset(); });  // waits for the held job
    if (!slotEmpties(slot)) {
        release.count_down();
        going.join();
        FAIL() << "the going pool kept its slot while it waited for its jobs";
    }

    std::thread::id poster;
    std::thread::id postedRanOn;
    std::thread posting([&] {
        poster = std::this_thread::get_id();
        slot.start(jobOf([&] { postedRanOn = std::this_thread::get_id(); }));
    });
    posting.join();
    EXPECT_EQ(postedRanOn, poster) << "run on the posting thread, not lost";

    release.count_down();
    going.join();
    EXPECT_EQ(nestedRanOn, holder) << "a job's own nested job runs inline once its pool is going";
}
