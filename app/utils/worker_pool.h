// The thread pool the program's long jobs run on (utils/worker_task.h): a QThreadPool of its own, so that
// they never take a thread of Qt's global pool. Qt's raster painting and image conversions split a large
// fill over the global pool and the UI thread waits for the parts; behind a long job (a catalogue's search
// prepared, a list freed) a part would hold the event loop for as long as that job ran. Qt's pool stays
// as Qt sizes it.
//
// The process's entry makes the one pool and owns it for as long as the program runs: the application
// library from its start to its stop, a test, benchmark or gallery program in its main, after its
// application object. Going, it waits for every job it was given. Jobs find it through current(); none
// is there before it was made or after it went.
#pragma once

#include <QThreadPool>
#include <QtGlobal>

#include <atomic>

class WorkerPool {
public:
    // An idle thread ends after this long without work, so that an idle program keeps none.
    static constexpr int kIdleThreadExpiryMs = 1000;

    WorkerPool() {
        m_threads.setExpiryTimeout(kIdleThreadExpiryMs);
        [[maybe_unused]] QThreadPool* before = s_current.exchange(&m_threads);
        Q_ASSERT_X(before == nullptr, "WorkerPool", "the process has a worker pool already");
    }
    ~WorkerPool() {
        // A job may start another (a release of what it let go of): that one is waited for too.
        m_threads.waitForDone();
        s_current = nullptr;
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the process's entry, or null outside its life. Any thread.
    [[nodiscard]] static QThreadPool* current() { return s_current.load(); }

private:
    QThreadPool m_threads;
    static inline std::atomic<QThreadPool*> s_current{nullptr};
};
