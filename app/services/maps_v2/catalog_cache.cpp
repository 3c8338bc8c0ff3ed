// The second-generation map's catalogue file.
#include "services/maps_v2/catalog_cache.h"

#include "networks/maps_v2/catalog_page_reader.h"
#include "utils/atomic_file.h"
#include "utils/dart_values.h"
#include "utils/json_write.h"
#include "utils/worker_task.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <boost/json.hpp>

#include <chrono>

namespace {

std::optional<CatalogCache::Decoded> readCacheFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return CatalogCache::decode(file.readAll());
}

bool fresh(const QString& savedAt) {
    const std::optional<dart::DartDateTime> saved = dart::DartDateTime::tryParse(savedAt);
    if (!saved) {
        return false;
    }
    const std::int64_t ageMicros = dart::DartDateTime::now().microsecondsSinceEpoch() - saved->microsecondsSinceEpoch();
    return ageMicros <= std::chrono::duration_cast<std::chrono::microseconds>(CatalogCache::kMaxAge).count();
}

}  // namespace

CatalogCache::CatalogCache(QString supportFolder) : m_supportFolder(std::move(supportFolder)) {
    if (m_supportFolder.isEmpty()) {
        m_supportFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
}

std::optional<QString> CatalogCache::file() const {
    if (m_supportFolder.isEmpty() || !QDir().mkpath(m_supportFolder)) {
        return std::nullopt;
    }
    return QDir(m_supportFolder).filePath(QString::fromLatin1(kFileName));
}

QByteArray CatalogCache::encode(const RawCatalog& items, const QString& savedAt) {
    QByteArray text;
    text.append("{\"savedAt\":");
    text.append(json_write::serialize(boost::json::value(savedAt.toStdString())));
    text.append(",\"items\":[");
    bool first = true;
    items.forEachItem([&text, &first](std::string_view item) {
        if (!first) {
            text.append(',');
        }
        first = false;
        text.append(item.data(), static_cast<qsizetype>(item.size()));
    });
    text.append("]}");
    return text;
}

std::optional<CatalogCache::Decoded> CatalogCache::decode(const QByteArray& text) {
    CatalogPageRecords page = catalog_page_reader::read(text);
    if (page.records.empty()) {
        return std::nullopt;
    }
    return Decoded{std::move(page.savedAt), std::move(page.records)};
}

QCoro::Task<std::optional<CatalogChunk>> CatalogCache::load() const {
    const std::optional<QString> path = file();
    if (!path || !QFile::exists(*path)) {
        co_return std::nullopt;
    }
    try {
        auto read = [path = *path] { return readCacheFile(path); };
        QCoro::Task<std::optional<Decoded>> reading = worker_task::run(std::move(read));
        std::optional<Decoded> decoded = co_await std::move(reading);
        if (!decoded || !fresh(decoded->savedAt)) {
            co_return std::nullopt;
        }
        co_return std::make_shared<const std::vector<CatalogProject>>(std::move(decoded->records));
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> CatalogCache::save(RawCatalog items) const {
    const std::optional<QString> path = file();
    if (!path) {
        co_return;
    }
    try {
        const QString savedAt = dart::DartDateTime::now().toIso8601String();
        auto write = [path = *path, items = std::move(items), savedAt] {
            return atomic_file::replace(path, CatalogCache::encode(items, savedAt));
        };
        QCoro::Task<bool> writing = worker_task::run(std::move(write));
        (void)co_await std::move(writing);
    } catch (...) {
        // A failed write leaves the previous file as it was.
    }
}
