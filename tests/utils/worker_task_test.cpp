// Letting go of memory on the shared thread pool: what is handed over dies on a pool thread, never on the
// caller's, however soon the pool runs the release.
#include "utils/worker_task.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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
    QThreadPool::globalInstance()->waitForDone();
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

// Qt's painting splits a large fill over the shared pool and waits for the parts: however many of the
// program's jobs are running or waiting, a job started on the pool beside them still runs at once, and
// waiting for the pool still waits for every job of the program's, the queued ones too.
TEST(WorkerTaskRelease, LongJobsLeaveAThreadOfThePoolToQtsOwnWork) {
    QThreadPool* pool = QThreadPool::globalInstance();
    auto open = std::make_shared<std::atomic<bool>>(false);
    auto passed = std::make_shared<std::atomic<int>>(0);
    const int jobs = pool->maxThreadCount() + 2;
    for (int i = 0; i < jobs; ++i) {
        worker_task::release(Gate(open, passed));
    }
    std::atomic<bool> ran = false;
    pool->start([&ran] { ran = true; });
    for (int waited = 0; !ran && waited < 5'000; ++waited) {
        QThread::msleep(1);
    }
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(passed->load(), 0);
    *open = true;
    pool->waitForDone();
    EXPECT_EQ(passed->load(), jobs);
}
