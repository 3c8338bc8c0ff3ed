// The program's share of the shared thread pool.
#include "utils/worker_task.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <deque>

namespace worker_task::detail {

namespace {

class Lane {
public:
    Lane() {
        QThreadPool* pool = QThreadPool::globalInstance();
        m_threads = std::max(1, pool->maxThreadCount());
        pool->setMaxThreadCount(m_threads + 1);  // the one kept for Qt's own work
    }

    void start(std::unique_ptr<Job> job) {
        {
            const QMutexLocker locker(&m_mutex);
            if (m_running == m_threads) {
                m_waiting.push_back(std::move(job));
                return;
            }
            ++m_running;
        }
        QThreadPool::globalInstance()->start([this, first = job.release()] { drain(first); });
    }

private:
    // Runs `job`, then each job waiting, until none waits.
    void drain(Job* first) {
        std::unique_ptr<Job> job(first);
        while (job) {
            job->run();
            job.reset();
            const QMutexLocker locker(&m_mutex);
            if (m_waiting.empty()) {
                --m_running;
                return;
            }
            job = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
    }

    QMutex m_mutex;
    std::deque<std::unique_ptr<Job>> m_waiting;
    int m_threads = 1;
    int m_running = 0;
};

Lane& lane() {
    static Lane shared;
    return shared;
}

}  // namespace

void start(std::unique_ptr<Job> job) {
    lane().start(std::move(job));
}

}  // namespace worker_task::detail
