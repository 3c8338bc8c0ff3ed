// The thread pool the program's long jobs run on (utils/worker_task.h): a QThreadPool of its own, so that
// they never take a thread of Qt's global pool. Qt's raster painting and image conversions split a large
// fill over the global pool and the UI thread waits for the parts; behind a long job (a catalogue's search
// prepared, a list freed) a part would hold the event loop for as long as that job ran. Qt's pool stays
// as Qt sizes it.
//
// The process's entry makes the one pool and owns it for as long as the program runs: the application
// library from its start to its stop, a test, benchmark or gallery program in its main, after its
// application object. Jobs find it through the process's slot (WorkerSlot::process()); none is there
// before it was made or after it started to go. Going, the pool first leaves its slot, so that a job
// posted from then on, from any thread, runs on its caller's thread; then it waits for every job it was
// given. The platform services reach it through the registry (platform/worker_threads.h).
#pragma once

#include <QRunnable>
#include <QThreadPool>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <shared_mutex>

// Where a pool is published for jobs to find. The process has one; a test may make its own.
class WorkerSlot {
public:
    WorkerSlot() = default;
    WorkerSlot(const WorkerSlot&) = delete;
    WorkerSlot& operator=(const WorkerSlot&) = delete;

    // The slot the program's jobs use.
    [[nodiscard]] static WorkerSlot& process() {
        static WorkerSlot slot;
        return slot;
    }

    // Runs `job` on the pool published here, where it waits in order for a thread; with none, on the
    // caller's thread before this returns. Any thread.
    void start(std::unique_ptr<QRunnable> job) {
        {
            const std::shared_lock held(m_lock);
            if (m_pool != nullptr) {
                job->setAutoDelete(true);
                m_pool->start(job.release());
                return;
            }
        }
        job->run();
    }

    // The pool published here, or null. Any thread; the pool may be going by the time it is used.
    [[nodiscard]] QThreadPool* current() const {
        const std::shared_lock held(m_lock);
        return m_pool;
    }

private:
    friend class WorkerPool;

    void publish(QThreadPool* pool) {
        const std::unique_lock held(m_lock);
        Q_ASSERT_X(pool == nullptr || m_pool == nullptr, "WorkerPool", "the slot has a worker pool already");
        m_pool = pool;
    }

    // Held shared while a job is handed over, so that a pool leaving the slot has none on its way in.
    mutable std::shared_mutex m_lock;
    QThreadPool* m_pool = nullptr;
};

class WorkerPool {
public:
    // An idle thread ends after this long without work, so that an idle program keeps none.
    static constexpr int kIdleThreadExpiryMs = 1000;

    explicit WorkerPool(WorkerSlot& slot = WorkerSlot::process()) : m_slot(slot) {
        m_threads.setExpiryTimeout(kIdleThreadExpiryMs);
        m_slot.publish(&m_threads);
    }
    ~WorkerPool() {
        // Out of the slot first: a job posted from now on (by one of this pool's jobs, or from another
        // thread) runs where it is posted; then every job given before is waited for.
        m_slot.publish(nullptr);
        m_threads.waitForDone();
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the process's entry, or null outside its life. Any thread.
    [[nodiscard]] static QThreadPool* current() { return WorkerSlot::process().current(); }

private:
    WorkerSlot& m_slot;
    QThreadPool m_threads;
};
