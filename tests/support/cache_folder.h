// A scratch folder holding an intelligence disk cache's file (file()). As it goes it first waits for the
// flush a test's last write started (a flush runs a turn later and makes its folder where it is missing),
// so that no flush writes the folder again once it was removed.
#pragma once

#include "networks/intelligence/intelligence_disk_cache.h"
#include "support/wait_until.h"
#include "utils/worker_pool.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class CacheFolder {
public:
    CacheFolder() = default;
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    ~CacheFolder() {
        // A write may still be on its way (behind the file's load on the worker pool): the cache must be
        // seen at rest, with the pool idle, on a few turns in a row.
        const std::shared_ptr<IntelligenceDiskCache> cache = IntelligenceDiskCache::forFile(file());
        int restingTurns = 0;
        (void)test_wait::until([&cache, &restingTurns] {
            const bool resting = !cache->flushing() && WorkerPool::current()->activeThreadCount() == 0;
            restingTurns = resting ? restingTurns + 1 : 0;
            return restingTurns >= 3;
        });
    }

    [[nodiscard]] bool isValid() const { return m_dir.isValid(); }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString file() const { return QDir(m_dir.path()).filePath(QStringLiteral("cache.json")); }

private:
    QTemporaryDir m_dir;
};
