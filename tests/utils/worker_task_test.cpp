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
