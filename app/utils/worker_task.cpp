// Jobs onto the worker pool.
#include "utils/worker_task.h"

#include "utils/worker_pool.h"

namespace worker_task::detail {

void start(std::unique_ptr<QRunnable> job) {
    QThreadPool* pool = WorkerPool::current();
    if (pool == nullptr) {
        job->run();
        return;
    }
    job->setAutoDelete(true);
    pool->start(job.release());
}

}  // namespace worker_task::detail
