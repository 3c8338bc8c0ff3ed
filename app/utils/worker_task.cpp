// Jobs onto the worker pool.
#include "utils/worker_task.h"

#include "utils/worker_pool.h"

namespace worker_task::detail {

void start(std::unique_ptr<QRunnable> job) {
    WorkerSlot::process().start(std::move(job));
}

}  // namespace worker_task::detail
