// The project records of the classic map as its loads, its query cache and its markers share them:
// one immutable record per distinct project, held by pointer, so that the thirty cached viewports that
// show a project hold it once; and the recent-queries cache itself.
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"

#include <QHash>
#include <QList>
#include <QString>

#include <list>
#include <memory>
#include <optional>

namespace maps {

using ProjectRef = std::shared_ptr<const projects::Project>;
using ProjectList = QList<ProjectRef>;

// Hands out one shared record per project: a record equal to the one already held under the same
// `stableId` is answered with the held one, a changed record replaces it. Records no list holds any
// more are forgotten (only weak references are kept).
class ProjectRecordPool {
public:
    [[nodiscard]] ProjectRef intern(projects::Project record);
    // Records some list still holds.
    [[nodiscard]] qsizetype liveCount() const;

private:
    QHash<QString, std::weak_ptr<const projects::Project>> m_records;
    int m_internsSinceSweep = 0;
};

// The projects of `list` that the client-side filters keep (map_shared::applyClientFilters's rule),
// in order; the records are shared, not copied.
[[nodiscard]] ProjectList applyClientFilters(const ProjectList& list, const projects::ProjectFilters& filters);
// Whether the client-side filters keep `project` (no active filter: every status but "sold_out").
[[nodiscard]] bool keptByClientFilters(const projects::Project& project, const projects::ProjectFilters& filters);

// The results of recent viewport queries, least recently used first; at most `capacity` entries.
class LruCache {
public:
    static constexpr int kCapacity = 30;

    explicit LruCache(int capacity = kCapacity) : m_capacity(capacity) {}

    // The cached list; a hit becomes the most recently used entry.
    [[nodiscard]] std::optional<ProjectList> get(const QString& key);
    // Stores as the most recently used entry, then evicts the least recently used beyond the capacity.
    void put(const QString& key, ProjectList list);
    void clear();
    [[nodiscard]] int size() const { return static_cast<int>(m_order.size()); }
    // Least recently used first.
    [[nodiscard]] QStringList keys() const;

private:
    using Entry = std::pair<QString, ProjectList>;
    int m_capacity;
    std::list<Entry> m_order;
    QHash<QString, std::list<Entry>::iterator> m_index;
};

}  // namespace maps
