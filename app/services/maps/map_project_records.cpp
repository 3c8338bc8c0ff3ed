// Shared project records and the recent-queries cache.
#include "services/maps/map_project_records.h"

#include "services/projects/project_matching.h"

namespace maps {

namespace {

// Shares project records and caches lists of them. intern answers equal records with one pointer,
// applyClientFilters passes those pointers on, and LruCache holds whole lists, which keeps their
// records alive. Once the last list lets go, the pool's weak reference expires and a later sweep
// removes it.
constexpr int kSweepEvery = 2'000;

}  // namespace

ProjectRef ProjectRecordPool::intern(projects::Project record) {
    if (++m_internsSinceSweep >= kSweepEvery) {
        m_internsSinceSweep = 0;
        // An expired entry still costs memory: make_shared puts record and counters in one block,
        // which weak references keep allocated.
        m_records.removeIf([](const auto& entry) { return entry.value().expired(); });
    }
    const QString key = record.stableId();
    auto found = m_records.find(key);
    if (found != m_records.end()) {
        // lock takes a strong reference first, so the record cannot vanish during the comparison.
        if (ProjectRef held = found->lock(); held && *held == record) {
            return held;
        }
    }
    auto shared = std::make_shared<const projects::Project>(std::move(record));
    // Replaces the pool's entry only; lists holding the older record keep it unchanged.
    m_records.insert(key, shared);
    return shared;
}

qsizetype ProjectRecordPool::liveCount() const {
    qsizetype count = 0;
    for (const auto& record : m_records) {
        count += record.expired() ? 0 : 1;
    }
    return count;
}

bool keptByClientFilters(const projects::Project& project, const projects::ProjectFilters& filters) {
    if (filters.hasFilters() || filters.includeSoldOut) {
        return map_shared::projectMatchesFilters(project, filters);
    }
    return project.status != QLatin1String("sold_out");
}

ProjectList applyClientFilters(const ProjectList& list, const projects::ProjectFilters& filters) {
    ProjectList kept;
    kept.reserve(list.size());
    for (const ProjectRef& project : list) {
        if (keptByClientFilters(*project, filters)) {
            kept.append(project);
        }
    }
    return kept;
}

std::optional<ProjectList> LruCache::get(const QString& key) {
    const auto found = m_index.constFind(key);
    if (found == m_index.cend()) {
        return std::nullopt;
    }
    // splice relinks the node without copying it, so the iterator stored in m_index stays valid.
    m_order.splice(m_order.end(), m_order, *found);
    return m_order.back().second;
}

void LruCache::put(const QString& key, ProjectList list) {
    if (const auto found = m_index.constFind(key); found != m_index.cend()) {
        // The node goes first, while the index entry that points to it still exists.
        m_order.erase(*found);
        m_index.erase(found);
    }
    m_order.emplace_back(key, std::move(list));
    m_index.insert(key, std::prev(m_order.end()));
    // With capacity 30, storing a 31st key drops the front entry, the one unused for longest. The
    // index entry goes first because its key is read from that node.
    while (static_cast<int>(m_order.size()) > m_capacity) {
        m_index.remove(m_order.front().first);
        m_order.pop_front();
    }
}

void LruCache::clear() {
    m_order.clear();
    m_index.clear();
}

QStringList LruCache::keys() const {
    QStringList out;
    for (const Entry& entry : m_order) {
        out.append(entry.first);
    }
    return out;
}

}  // namespace maps
