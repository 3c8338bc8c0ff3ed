// The second-generation workspace controller: loads, merges, filters, searches, sorts and saves.
#include "services/intelligence/intelligence_v2_controller.h"

#include "utils/worker_task.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <utility>

int IntelligenceV2Filters::count() const {
    return (onlyLocated ? 1 : 0) + (area.isEmpty() ? 0 : 1) + (signal ? 1 : 0) + (minYield ? 1 : 0);
}

bool IntelligenceV2Filters::matches(const IntelligenceV2Entity& entity) const {
    if (!area.isEmpty() && v3Normalize(entity.area()) != v3Normalize(area)) {
        return false;
    }
    if (signal && entity.signal() != *signal) {
        return false;
    }
    if (onlyLocated && !entity.location()) {
        return false;
    }
    if (minYield) {
        const std::optional<double> yield = entity.yieldPct();
        if (!yield || *yield < *minYield) {
            return false;
        }
    }
    return true;
}

namespace {

// The date of the recent order: "transactionDate", then "instanceDate"; the year 1 when missing.
std::int64_t v2RecentMicros(const IntelligenceV2Entity& entity) {
    const std::optional<dart::DartDateTime> date = entity.recentDate();
    static const std::int64_t kYearOne = -62'135'596'800'000'000LL;
    return date ? date->microsecondsSinceEpoch() : kYearOne;
}

}  // namespace

void v2SortEntities(IntelligenceV2Entities& entities, IntelligenceV2Sort sort,
                    const std::function<QString(const IntelligenceV2EntityPtr&)>& normalisedTitle) {
    // Sorted as small rows of their keys and positions (ties by position: the order is stable).
    struct Keyed {
        QString title;
        double price = 0;
        bool hasPrice = false;
        std::int64_t date = 0;
        const QString* key = nullptr;
        std::uint32_t position = 0;
    };
    std::vector<Keyed> keyed(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const IntelligenceV2EntityPtr& entity = entities[i];
        Keyed& row = keyed[i];
        row.position = static_cast<std::uint32_t>(i);
        row.key = &entity->key();
        if (sort == IntelligenceV2Sort::name) {
            row.title = normalisedTitle(entity);
        } else if (sort == IntelligenceV2Sort::recent) {
            row.date = v2RecentMicros(*entity);
        } else if (const std::optional<double> price = entity->priceSqft()) {
            row.price = *price;
            row.hasPrice = true;
        }
    }
    const auto byPrice = [](bool ascending) {
        return [ascending](const Keyed& a, const Keyed& b) {
            if (a.hasPrice && b.hasPrice) {
                if (a.price != b.price) {
                    return ascending ? a.price < b.price : a.price > b.price;
                }
                return a.position < b.position;
            }
            if (a.hasPrice != b.hasPrice) {
                return a.hasPrice;
            }
            if (const int order = QString::compare(*a.key, *b.key); order != 0) {
                return order < 0;
            }
            return a.position < b.position;
        };
    };
    switch (sort) {
        case IntelligenceV2Sort::name:
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                if (const int order = QString::compare(a.title, b.title); order != 0) {
                    return order < 0;
                }
                return a.position < b.position;
            });
            break;
        case IntelligenceV2Sort::priceLow:
            std::sort(keyed.begin(), keyed.end(), byPrice(true));
            break;
        case IntelligenceV2Sort::priceHigh:
            std::sort(keyed.begin(), keyed.end(), byPrice(false));
            break;
        case IntelligenceV2Sort::recent:
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                return a.date != b.date ? a.date > b.date : a.position < b.position;
            });
            break;
    }
    IntelligenceV2Entities sorted;
    sorted.reserve(entities.size());
    for (const Keyed& row : keyed) {
        sorted.push_back(std::move(entities[row.position]));
    }
    entities = std::move(sorted);
}

IntelligenceV2Controller::IntelligenceV2Controller(std::shared_ptr<CurrentIntelligenceV2Source> source,
                                                   QObject* parent)
    : QObject(parent),
      m_source(source ? std::move(source) : std::make_shared<CurrentIntelligenceV2Source>()) {}

IntelligenceV2Controller::~IntelligenceV2Controller() {
    if (!m_disposed) {
        dispose();
    }
}

const IntelligenceV2Batch* IntelligenceV2Controller::batchOf(IntelligenceV2Layer layer) const {
    const auto found = m_batches.find(layer);
    return found == m_batches.end() ? nullptr : &found->second;
}

const IntelligenceV2Batch* IntelligenceV2Controller::batch() const {
    return batchOf(m_layer);
}

const IntelligenceV2Entities& IntelligenceV2Controller::items() const {
    static const IntelligenceV2Entities kNone;
    const IntelligenceV2Batch* current = batch();
    return current != nullptr ? *current->items : kNone;
}

IntelligenceV2Entities IntelligenceV2Controller::savedRecords() const {
    return m_saved.list();
}

void IntelligenceV2Controller::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

bool IntelligenceV2Controller::mergeBatch(IntelligenceV2Layer layer, const IntelligenceV2Batch& delivered) {
    if (delivered.complete) {
        // The finished catalogue is the truth: records it no longer holds disappear. Its key index is made
        // again only if an unfinished batch follows.
        if (auto index = m_merged.extract(layer)) {
            worker_task::release(std::move(index.mapped()));
        }
        worker_task::release(std::exchange(m_batches[layer], delivered).items);
    } else {
        IntelligenceV2EntityList& merged = m_merged[layer];
        if (merged.size() == 0) {
            if (const IntelligenceV2Batch* current = batchOf(layer)) {
                merged.reserve(current->items->size());
                for (const IntelligenceV2EntityPtr& entity : *current->items) {
                    merged.put(entity);
                }
            }
        }
        // A catalogue paging in delivers every record so far: the records already merged at the same
        // places are the same records, and only those after them are put.
        const IntelligenceV2Entities& given = *delivered.items;
        const std::size_t held = merged.size();
        const std::size_t kept = sharedPrefix(merged.list(), given);
        // Room is made ahead only for a delivery that more than doubles the records; a page grows the
        // list as it goes (room made for each page alone would move every record on every page).
        if (given.size() - kept > held) {
            merged.reserve(held + given.size() - kept);
        }
        for (std::size_t i = kept; i < given.size(); ++i) {
            merged.put(given[i]);
        }
        IntelligenceV2Batch stored = delivered;
        // Every new record came after the held ones: the merged list is the delivered one.
        if (kept != held || merged.size() != given.size()) {
            stored.items = std::make_shared<const IntelligenceV2Entities>(merged.list());
        }
        stored.complete = false;
        worker_task::release(std::exchange(m_batches[layer], std::move(stored)).items);
    }
    if (!m_savedRecords.isEmpty()) {
        for (const IntelligenceV2EntityPtr& entity : *delivered.items) {
            if (m_savedRecords.contains(entity->key())) {
                m_saved.put(entity);
            }
        }
    }
    return true;
}

QCoro::Task<void> IntelligenceV2Controller::load(bool refresh) {
    if (m_disposed || m_loading) {
        co_return;
    }
    const quint64 generation = ++m_generation;
    const IntelligenceV2Layer layer = m_layer;
    auto token = MapsV3CancelToken::create();
    m_cancel = token;
    m_refreshing = !items().empty();
    m_loading = true;
    m_error.reset();
    notify();
    QPointer<IntelligenceV2Controller> self(this);
    std::shared_ptr<CurrentIntelligenceV2Source> source = m_source;
    const auto current = [self, generation, token] {
        return self && !self->m_disposed && self->m_generation == generation && !token->isCancelled();
    };
    V2BatchSink sink = [self, current, layer, generation](const IntelligenceV2Batch& delivered) {
        if (!current()) {
            return false;
        }
        if (self->m_held) {
            self->m_heldBatches.push_back({generation, layer, delivered});  // taken in when let go
            return true;
        }
        self->mergeBatch(layer, delivered);
        self->rebuild();
        return true;
    };
    try {
        QCoro::Task<void> reading = source->catalog(layer, token, refresh, std::move(sink));
        co_await std::move(reading);
    } catch (...) {
        if (current()) {
            self->m_error = QString::fromLatin1(self->items().empty() ? v2_controller_texts::kUnavailable
                                                                      : v2_controller_texts::kPartialRefresh);
        }
    }
    if (self && !self->m_disposed && self->m_generation == generation) {
        self->m_loading = false;
        self->m_refreshing = false;
        self->notify();
    }
}

QCoro::Task<void> IntelligenceV2Controller::setLayer(IntelligenceV2Layer layer) {
    if (m_disposed || layer == m_layer) {
        co_return;
    }
    if (m_cancel) {
        m_cancel->cancel(QString::fromLatin1(v2_controller_texts::kLayerChanged));
    }
    ++m_generation;
    m_layer = layer;
    m_filters = {};
    m_error.reset();
    m_loading = false;
    m_refreshing = false;
    rebuild();
    const IntelligenceV2Batch* current = batch();
    if (current != nullptr && current->complete) {
        co_return;
    }
    co_await load();
}

void IntelligenceV2Controller::setView(IntelligenceV2View view) {
    if (m_disposed || view == m_view) {
        return;
    }
    const bool savedChanges = view == IntelligenceV2View::saved || m_view == IntelligenceV2View::saved;
    m_view = view;
    if (savedChanges) {
        rebuild();
    } else {
        notify();
    }
}

void IntelligenceV2Controller::setSearch(const QString& text) {
    if (m_disposed || text == m_search) {
        return;
    }
    m_search = text;
    rebuild();
}

void IntelligenceV2Controller::setFilters(IntelligenceV2Filters filters) {
    if (m_disposed) {
        return;
    }
    m_filters = std::move(filters);
    rebuild();
}

void IntelligenceV2Controller::setSort(IntelligenceV2Sort sort) {
    if (m_disposed || sort == m_sort) {
        return;
    }
    m_sort = sort;
    rebuild();
}

void IntelligenceV2Controller::toggleFavorite(const IntelligenceV2EntityPtr& entity) {
    if (m_disposed || !entity) {
        return;
    }
    const QString& key = entity->key();
    ++m_savedRevision;
    if (!m_savedRecords.contains(key)) {
        m_savedRecords.insert(key, true);
        m_saved.put(entity);
    } else {
        m_savedRecords.remove(key);
        IntelligenceV2EntityList kept;
        for (const IntelligenceV2EntityPtr& saved : m_saved.list()) {
            if (saved->key() != key) {
                kept.put(saved);
            }
        }
        m_saved = std::move(kept);
    }
    if (m_view == IntelligenceV2View::saved) {
        rebuild();
    } else {
        notify();
    }
}

std::size_t IntelligenceV2Controller::sharedPrefix(const IntelligenceV2Entities& held,
                                                   const IntelligenceV2Entities& given) {
    const std::size_t most = std::min(held.size(), given.size());
    std::size_t same = 0;
    while (same < most && held[same] == given[same]) {
        ++same;
    }
    return same;
}

void IntelligenceV2Controller::rebuild() {
    const IntelligenceV2Batch* currentBatch = batch();
    const std::shared_ptr<const IntelligenceV2Entities> currentItems =
        currentBatch != nullptr ? currentBatch->items : std::make_shared<const IntelligenceV2Entities>();
    const IntelligenceV2Entities& current = *currentItems;
    // The records of the last rebuild followed by new ones (a catalogue paging in): only the new ones are
    // read for the areas, and filtered and sorted into the last list.
    const std::size_t built = m_builtItems ? m_builtItems->size() : 0;
    const bool extends = m_builtItems && m_builtLayer == m_layer && built <= current.size() &&
                         sharedPrefix(*m_builtItems, current) == built;
    const std::size_t from = extends ? built : 0;
    if (!extends) {
        m_areaSet.clear();
    }
    bool newArea = !extends;
    for (std::size_t i = from; i < current.size(); ++i) {
        const QString& area = current[i]->area();
        if (!area.isEmpty() && !m_areaSet.contains(area)) {
            m_areaSet.insert(area);
            newArea = true;
        }
    }
    if (newArea) {
        m_areas = QStringList(m_areaSet.begin(), m_areaSet.end());
        std::sort(m_areas.begin(), m_areas.end());
    }
    // The lists let go of here hold as many records as the catalogue: freed on a worker.
    worker_task::release(std::exchange(m_builtItems, currentItems));
    m_builtLayer = m_layer;
    const QString query = v3Normalize(m_search);
    const SortedFor sortedFor{m_layer, m_view, m_sort, m_filters, query};
    const bool saved = m_view == IntelligenceV2View::saved;
    const bool onlyNew = extends && !saved && m_sortedFor && *m_sortedFor == sortedFor;
    const IntelligenceV2Entities& candidates = saved ? m_saved.list() : current;
    IntelligenceV2Entities visible;
    visible.reserve(onlyNew ? current.size() - from : candidates.size());
    for (std::size_t i = onlyNew ? from : 0; i < candidates.size(); ++i) {
        const IntelligenceV2EntityPtr& entity = candidates[i];
        if (!m_filters.matches(*entity)) {
            continue;
        }
        if (!query.isEmpty() && !entity->searchText().contains(query)) {
            continue;
        }
        visible.push_back(entity);
    }
    bool grew = true;
    if (onlyNew) {
        // The last list holds the old records in order: only the new ones were filtered.
        visible = mergedIntoVisible(std::move(visible));
    } else if (!appendSorted(visible, sortedFor)) {
        v2SortEntities(visible, m_sort, [](const IntelligenceV2EntityPtr& entity) { return entity->titleKey(); });
        grew = false;
    }
    m_sortedFor = sortedFor;
    rebuildPoints(visible, grew);
    std::shared_ptr<const IntelligenceV2Entities> last =
        std::exchange(m_visible, std::make_shared<const IntelligenceV2Entities>(std::move(visible)));
    if (grew) {
        worker_task::release(std::exchange(m_grewFrom, std::move(last)));
    } else {
        worker_task::release(std::exchange(m_grewFrom, nullptr));
        worker_task::release(std::move(last));
    }
    notify();
}

void IntelligenceV2Controller::rebuildPoints(const IntelligenceV2Entities& visible, bool grew) {
    if (!grew) {
        m_mappedCount = 0;
        m_areaLocatedCount = 0;
        m_projectLocatedCount = 0;
    }
    // Walking the grown list beside the last one: a record of the last list keeps its point (if it had
    // one); any other is new, and its point goes in at the place it takes among them.
    struct Fresh {
        std::size_t at = 0;
        IntelligenceV2Point point;
        const IntelligenceV2Entity* record = nullptr;
    };
    std::vector<Fresh> fresh;
    const IntelligenceV2Entities& last = *m_visible;
    std::size_t lastAt = 0;
    std::size_t pointAt = 0;
    for (const IntelligenceV2EntityPtr& entity : visible) {
        if (grew && lastAt < last.size() && last[lastAt] == entity) {
            ++lastAt;
            if (pointAt < m_pointRecords.size() && m_pointRecords[pointAt] == entity.get()) {
                ++pointAt;
            }
            continue;
        }
        const std::optional<LatLng> location = entity->location();
        if (!location) {
            continue;
        }
        const IntelligenceV2LocationKind kind = entity->locationKind();
        fresh.push_back({pointAt + fresh.size(), {entity->key(), *location, entity->signal(), kind}, entity.get()});
        ++m_mappedCount;
        m_areaLocatedCount += kind == IntelligenceV2LocationKind::area ? 1 : 0;
        m_projectLocatedCount += kind == IntelligenceV2LocationKind::project ? 1 : 0;
    }
    const std::size_t kept = grew ? pointAt : 0;
    if (grew && kept == m_pointRecords.size() && m_points.use_count() == 1) {
        // No pass reads the points: the new ones go in among them in place, each held point moved once
        // (no list of every point is made again for a page).
        std::vector<IntelligenceV2Point>& points = *m_points;
        const std::size_t total = kept + fresh.size();
        points.resize(total);
        m_pointRecords.resize(total);
        std::size_t from = kept;
        std::size_t to = total;
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
            while (to > it->at + 1) {
                --to;
                --from;
                points[to] = std::move(points[from]);
                m_pointRecords[to] = m_pointRecords[from];
            }
            --to;
            points[to] = std::move(it->point);
            m_pointRecords[to] = it->record;
        }
        return;
    }
    // A pass on a worker still reads the points (or the list was made anew): a new list is made, with
    // room for pages to come (room not yet written costs no memory).
    auto points = std::make_shared<std::vector<IntelligenceV2Point>>();
    std::vector<const IntelligenceV2Entity*> records;
    const std::size_t count = kept + fresh.size();
    points->reserve(count + count / 2);
    records.reserve(points->capacity());
    auto next = fresh.begin();
    for (std::size_t held = 0; held < kept || next != fresh.end();) {
        if (next != fresh.end() && (next->at == points->size() || held == kept)) {
            points->push_back(std::move(next->point));
            records.push_back(next->record);
            ++next;
        } else {
            points->push_back((*m_points)[held]);
            records.push_back(m_pointRecords[held]);
            ++held;
        }
    }
    worker_task::release(std::exchange(m_points, std::move(points)));
    m_pointRecords = std::move(records);
}

bool IntelligenceV2Controller::appendSorted(IntelligenceV2Entities& visible,
                                            const SortedFor& sortedFor) const {
    // While a catalogue pages in, the records of the last list stay in place and new ones only follow
    // them: the new ones are sorted alone and merged in (equal ones keep the old first, as a full sort).
    if (!m_sortedFor || !(*m_sortedFor == sortedFor) || m_visible->empty()) {
        return false;
    }
    QSet<const IntelligenceV2Entity*> previous;
    previous.reserve(static_cast<qsizetype>(m_visible->size()));
    for (const IntelligenceV2EntityPtr& entity : *m_visible) {
        previous.insert(entity.get());
    }
    std::size_t kept = 0;
    IntelligenceV2Entities fresh;
    for (const IntelligenceV2EntityPtr& entity : visible) {
        if (previous.contains(entity.get())) {
            if (!fresh.empty()) {
                return false;  // an old record after a new one: the order is not an extension
            }
            ++kept;
        } else {
            fresh.push_back(entity);
        }
    }
    if (kept != m_visible->size()) {
        return false;
    }
    visible = mergedIntoVisible(std::move(fresh));
    return true;
}

IntelligenceV2Entities IntelligenceV2Controller::mergedIntoVisible(IntelligenceV2Entities fresh) const {
    // The new records are sorted alone and merged in (equal ones keep the old first, as a full sort).
    v2SortEntities(fresh, m_sort, [](const IntelligenceV2EntityPtr& entity) { return entity->titleKey(); });
    IntelligenceV2Entities merged;
    merged.reserve(m_visible->size() + fresh.size());
    // As std::merge places them, each new record found by halving: it goes before the first record
    // still to place that it comes before, so a page costs its own records' comparisons, not the list's.
    const auto less = [this](const IntelligenceV2EntityPtr& a, const IntelligenceV2EntityPtr& b) { return before(a, b); };
    auto next = m_visible->begin();
    for (IntelligenceV2EntityPtr& entity : fresh) {
        const auto at = std::upper_bound(next, m_visible->end(), entity, less);
        merged.insert(merged.end(), next, at);
        merged.push_back(std::move(entity));
        next = at;
    }
    merged.insert(merged.end(), next, m_visible->end());
    return merged;
}

bool IntelligenceV2Controller::before(const IntelligenceV2EntityPtr& a, const IntelligenceV2EntityPtr& b) const {
    switch (m_sort) {
        case IntelligenceV2Sort::name:
            return a->titleKey() < b->titleKey();
        case IntelligenceV2Sort::recent:
            return v2RecentMicros(*a) > v2RecentMicros(*b);
        case IntelligenceV2Sort::priceLow:
        case IntelligenceV2Sort::priceHigh: {
            const std::optional<double> pa = a->priceSqft();
            const std::optional<double> pb = b->priceSqft();
            if (pa && pb) {
                return m_sort == IntelligenceV2Sort::priceLow ? *pa < *pb : *pa > *pb;
            }
            if (pa.has_value() != pb.has_value()) {
                return pa.has_value();
            }
            return a->key() < b->key();
        }
    }
    return false;
}

void IntelligenceV2Controller::clearPrivateData() {
    if (m_cancel) {
        m_cancel->cancel(QString::fromLatin1(v2_controller_texts::kAccessChanged));
    }
    ++m_generation;
    m_loading = false;
    m_refreshing = false;
    m_batches.clear();
    m_merged.clear();
    m_heldBatches.clear();
    m_source->clearCatalogProgress();
    m_saved.clear();
    m_savedRecords.clear();
    ++m_savedRevision;
    m_sortedFor.reset();
    m_search.clear();
    m_visible = std::make_shared<const IntelligenceV2Entities>();
    m_grewFrom.reset();
    worker_task::release(std::exchange(m_points, std::make_shared<std::vector<IntelligenceV2Point>>()));
    m_pointRecords.clear();
    m_areas.clear();
    m_areaSet.clear();
    m_builtItems.reset();
    m_mappedCount = 0;
    m_areaLocatedCount = 0;
    m_projectLocatedCount = 0;
    notify();
}

void IntelligenceV2Controller::hold(bool held) {
    m_held = held;
    if (held || m_heldBatches.empty()) {
        return;
    }
    std::vector<HeldBatch> batches = std::move(m_heldBatches);
    m_heldBatches.clear();
    bool merged = false;
    for (const HeldBatch& held : batches) {
        // A batch of a load since replaced (another layer, cleared data) is dropped, as it would have been.
        if (held.generation == m_generation && held.layer == m_layer && !m_disposed) {
            mergeBatch(held.layer, held.batch);
            merged = true;
        }
    }
    if (merged) {
        rebuild();
    }
    worker_task::release(std::move(batches));  // every page held the records so far
}

void IntelligenceV2Controller::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    m_heldBatches.clear();
    ++m_generation;
    if (m_cancel) {
        m_cancel->cancel(QString::fromLatin1(v2_controller_texts::kDisposed));
    }
    disconnect(this, &IntelligenceV2Controller::changed, nullptr, nullptr);
}
