// The thread pool the program's long jobs run on, as the platform services reach it. The application
// makes the pool (utils/worker_pool.h) and puts it in the registry for as long as it has it; before
// that, after it, and in tests that register none, a platform service does its work where it is asked.
#pragma once

#include <QThreadPool>

#include <string_view>

namespace platform {

class WorkerThreads {
public:
    static constexpr std::string_view kServiceId = "worker_threads";

    explicit WorkerThreads(QThreadPool* pool) : m_pool(pool) {}

    [[nodiscard]] QThreadPool* pool() const { return m_pool; }

private:
    QThreadPool* m_pool;
};

}  // namespace platform
