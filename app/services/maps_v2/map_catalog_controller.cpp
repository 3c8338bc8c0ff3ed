// The second-generation map's catalogue controller.
#include "services/maps_v2/map_catalog_controller.h"

#include "networks/maps_v2/maps_v2_api.h"
#include "networks/resource_api/api_client.h"
#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "services/maps_v2/catalog_cache.h"

#include <QHash>

#include <array>
#include <cstdint>
#include <deque>

QString catalogStatusText(CatalogStatus status) {
    switch (status) {
        case CatalogStatus::idle:
            return QStringLiteral("CatalogStatus.idle");
        case CatalogStatus::loading:
            return QStringLiteral("CatalogStatus.loading");
        case CatalogStatus::ready:
            return QStringLiteral("CatalogStatus.ready");
        case CatalogStatus::error:
            break;
    }
    return QStringLiteral("CatalogStatus.error");
}

namespace {

constexpr int kTopScore = 4;
// How many recent search results are kept to answer the next keystroke from.
constexpr std::size_t kRememberedSearches = 16;

using Records = std::vector<const CatalogProject*>;

// The records of `candidates` that score above 0, highest score first, candidates' order among equals.
Records ranked(const Records& candidates, const QString& query, int (*scoreOf)(const CatalogProject&, const QString&)) {
    std::array<Records, kTopScore> byScore;
    for (const CatalogProject* record : candidates) {
        const int score = scoreOf(*record, query);
        if (score > 0) {
            byScore[static_cast<std::size_t>(kTopScore - score)].push_back(record);
        }
    }
    Records result;
    std::size_t total = 0;
    for (const Records& bucket : byScore) {
        total += bucket.size();
    }
    result.reserve(total);
    for (const Records& bucket : byScore) {
        result.insert(result.end(), bucket.begin(), bucket.end());
    }
    return result;
}

Records filtered(const CatalogList& projects, const FiltersV2& filters) {
    if (filters.isEmpty()) {
        return projects.items();
    }
    Records kept;
    for (const CatalogProject* record : projects.items()) {
        if (filters.matches(*record)) {
            kept.push_back(record);
        }
    }
    return kept;
}

int plainScore(const CatalogProject& record, const QString& query) {
    const QString name = record.name.toLower();
    if (name.startsWith(query)) {
        return 4;
    }
    if (name.contains(query)) {
        return 3;
    }
    if (record.developerName.toLower().contains(query)) {
        return 2;
    }
    return record.districtName.toLower().contains(query) || record.emirate.toLower().contains(query)
               ? 1
               : 0;
}

// The visible list of one catalogue and one filters value, answering a keystroke from the results of
// the texts typed before it: a record that matches a text matches every text it starts with, so a longer
// text only re-scores what the shorter one kept, and an erased character finds its earlier result. The
// developer, district and emirate texts repeat over the catalogue: each distinct one is compared once per
// keystroke, and a record looks its three up by number.
class SearchMemo {
public:
    CatalogList visible(const CatalogList& projects, const FiltersV2Ptr& filters, const QString& query) {
        if (!(projects == m_projects)) {
            m_projects = projects;
            m_places.clear();
            m_placeIds.clear();
            m_filters.reset();
        }
        if (filters != m_filters) {
            m_filters = filters;
            m_filtered.clear();
            const Records& all = m_projects.items();
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (filters->isEmpty() || filters->matches(*all[i])) {
                    m_filtered.push_back(static_cast<Index>(i));
                }
            }
            m_filteredList = filters->isEmpty() ? m_projects : m_projects.derived(recordsAt(m_filtered));
            m_searches.clear();
        }
        if (query.isEmpty()) {
            return m_filteredList;
        }
        const Search* narrowest = nullptr;
        for (const Search& search : m_searches) {
            if (search.query == query) {
                return search.ranked;
            }
            if (query.startsWith(search.query) && (narrowest == nullptr || search.query.size() > narrowest->query.size())) {
                narrowest = &search;
            }
        }
        Search search;
        search.query = query;
        search.ranked = rank(narrowest != nullptr ? narrowest->matched : m_filtered, query, search.matched);
        m_searches.push_front(std::move(search));
        if (m_searches.size() > kRememberedSearches) {
            m_searches.pop_back();
        }
        return m_searches.front().ranked;
    }

private:
    using Index = std::uint32_t;
    struct Search {
        QString query;
        std::vector<Index> matched;  // catalogue order
        CatalogList ranked;
    };

    [[nodiscard]] Records recordsAt(const std::vector<Index>& indices) const {
        Records records;
        records.reserve(indices.size());
        for (const Index i : indices) {
            records.push_back(m_projects.items()[i]);
        }
        return records;
    }

    // Numbers the distinct developer, district and emirate texts (once per catalogue, at its first search).
    void numberPlaces() {
        if (!m_placeIds.empty() || m_projects.isEmpty()) {
            return;
        }
        QHash<QString, Index> numbers;
        const auto numberOf = [&](const QString& text) {
            auto found = numbers.constFind(text);
            if (found == numbers.cend()) {
                found = numbers.insert(text, static_cast<Index>(m_places.size()));
                m_places.push_back(text);
            }
            return *found;
        };
        m_placeIds.reserve(m_projects.size());
        for (const CatalogProject& record : m_projects) {
            m_placeIds.push_back({numberOf(record.developerKey), numberOf(record.districtKey), numberOf(record.emirateKey)});
        }
    }

    // MapCatalogController::score over the candidates, by buckets: highest score first, catalogue order
    // among equals.
    CatalogList rank(const std::vector<Index>& candidates, const QString& query, std::vector<Index>& matched) {
        numberPlaces();
        std::vector<char> placeHit(m_places.size());
        for (std::size_t i = 0; i < m_places.size(); ++i) {
            placeHit[i] = m_places[i].contains(query) ? 1 : 0;
        }
        std::array<Records, kTopScore> byScore;
        const Records& all = m_projects.items();
        for (const Index i : candidates) {
            const qsizetype at = all[i]->nameKey.indexOf(query);
            const auto& [developer, district, emirate] = m_placeIds[i];
            const int score = at == 0 ? 4 : at > 0 ? 3 : placeHit[developer] ? 2 : placeHit[district] || placeHit[emirate] ? 1 : 0;
            if (score > 0) {
                byScore[static_cast<std::size_t>(kTopScore - score)].push_back(all[i]);
                matched.push_back(i);
            }
        }
        Records ranked;
        ranked.reserve(matched.size());
        for (const Records& bucket : byScore) {
            ranked.insert(ranked.end(), bucket.begin(), bucket.end());
        }
        return m_projects.derived(std::move(ranked));
    }

    CatalogList m_projects;
    FiltersV2Ptr m_filters;
    std::vector<Index> m_filtered;
    CatalogList m_filteredList;
    std::vector<QString> m_places;
    std::vector<std::array<Index, 3>> m_placeIds;
    std::deque<Search> m_searches;
};

}  // namespace

struct MapCatalogController::State {
    std::unique_ptr<MapsV2Api> api;
    std::unique_ptr<CatalogCache> cache;
    reactive::Observable<CatalogStatus> status{QStringLiteral("maps_v2.status"), CatalogStatus::idle};
    reactive::Observable<std::optional<QString>> error{QStringLiteral("maps_v2.error")};
    reactive::Observable<CatalogList> all{QStringLiteral("maps_v2.all")};
    reactive::Observable<CatalogList> visible{QStringLiteral("maps_v2.visible")};
    reactive::Observable<bool> refreshing{QStringLiteral("maps_v2.refreshing"), false};
    FiltersControllerV2 filters;
    reactive::Observable<QString> query{QStringLiteral("maps_v2.query")};
    CatalogFacets cachedFacets;
    CatalogList facetsSource;
    bool loadStarted = false;
    SearchMemo search;
    std::shared_ptr<SharedOutcome<void>> lastWrite;
    std::unique_ptr<reactive::Reaction> recomputing;

    void recompute() {
        visible.set(search.visible(all.get(), filters.current(), MapCatalogController::normalize(query.get())));
    }

    void apply(std::vector<CatalogChunk> chunks) {
        all.set(CatalogList::of(std::move(chunks), [](const CatalogProject& record) { return record.shownOnMap(); }));
    }
};

namespace {

using State = MapCatalogController::State;

// One refresh's pages: each read once (on the fetch's worker), kept in page order.
struct RefreshRun {
    std::vector<CatalogChunk> chunks;
    bool finalApplied = false;

    [[nodiscard]] std::vector<CatalogChunk> parsed() const {
        std::vector<CatalogChunk> ready;
        for (const CatalogChunk& chunk : chunks) {
            if (chunk && !chunk->empty()) {
                ready.push_back(chunk);
            }
        }
        return ready;
    }
};

QCoro::Task<void> refreshOf(std::shared_ptr<State> state, bool background) {
    if (state->refreshing.peek()) {
        co_return;
    }
    state->refreshing.set(true);
    if (!background) {
        state->status.set(CatalogStatus::loading);
    }
    auto run = std::make_shared<RefreshRun>();
    // Every page but the last shows the catalogue read so far, a background refresh's too, until the
    // final list is applied; the last page's items wait for the fetch's end.
    auto onPage = [state, run](const CatalogChunk& page, bool lastPage) {
        run->chunks.push_back(page);
        if (run->finalApplied || lastPage) {
            return;
        }
        std::vector<CatalogChunk> ready = run->parsed();
        if (!ready.empty()) {
            reactive::Action action(u"maps_v2.page");
            state->apply(std::move(ready));
            state->status.set(CatalogStatus::ready);
        }
    };
    RawCatalog raw;
    std::exception_ptr failure;
    try {
        QCoro::Task<RawCatalog> fetching = state->api->fetchAllRaw(std::move(onPage));
        raw = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && !raw.isEmpty()) {
        run->finalApplied = true;
        {
            reactive::Action action(u"maps_v2.catalog");
            state->apply(run->parsed());
            state->status.set(CatalogStatus::ready);
        }
        // Not awaited; the raw items go with the write and are released once it is done.
        auto written = std::make_shared<SharedOutcome<void>>();
        state->lastWrite = written;
        SharedOutcome<void>::settleFrom(written, state->cache->save(std::move(raw)));
    } else if (state->all.peek().isEmpty()) {
        reactive::Action action(u"maps_v2.failed");
        state->status.set(CatalogStatus::error);
        state->error.set(failure ? MapCatalogController::friendlyError(failure)
                                 : QStringLiteral("No projects returned by the API."));
    }
    state->refreshing.set(false);
}

}  // namespace

MapCatalogController& MapCatalogController::instance() {
    // The reactive layer's context first, so that it outlives the controller at exit.
    (void)reactive::isInBatch();
    static MapCatalogController controller(std::make_unique<MapsV2Api>(), std::make_unique<CatalogCache>());
    return controller;
}

MapCatalogController::MapCatalogController(std::unique_ptr<MapsV2Api> api, std::unique_ptr<CatalogCache> cache)
    : m_state(std::make_shared<State>()) {
    m_state->api = std::move(api);
    m_state->cache = std::move(cache);
    State* state = m_state.get();
    m_state->recomputing =
        std::make_unique<reactive::Reaction>([state] { state->recompute(); }, QStringLiteral("maps_v2.recompute"));
}

MapCatalogController::~MapCatalogController() {
    m_state->recomputing.reset();
}

const reactive::Observable<CatalogStatus>& MapCatalogController::status() const {
    return m_state->status;
}

const reactive::Observable<std::optional<QString>>& MapCatalogController::error() const {
    return m_state->error;
}

const reactive::Observable<CatalogList>& MapCatalogController::all() const {
    return m_state->all;
}

const reactive::Observable<CatalogList>& MapCatalogController::visible() const {
    return m_state->visible;
}

const reactive::Observable<bool>& MapCatalogController::refreshing() const {
    return m_state->refreshing;
}

FiltersControllerV2& MapCatalogController::filters() {
    return m_state->filters;
}

const FiltersControllerV2& MapCatalogController::filters() const {
    return m_state->filters;
}

reactive::Observable<QString>& MapCatalogController::query() {
    return m_state->query;
}

const CatalogFacets& MapCatalogController::facets() {
    const CatalogList& all = m_state->all.get();
    if (!(all == m_state->facetsSource)) {
        m_state->cachedFacets = buildFacets(all);
        m_state->facetsSource = all;
    }
    return m_state->cachedFacets;
}

bool MapCatalogController::loadStarted() const {
    return m_state->loadStarted;
}

QCoro::Task<void> MapCatalogController::ensureLoaded() {
    const std::shared_ptr<State> state = m_state;
    if (state->loadStarted &&
        !(state->status.peek() == CatalogStatus::error && state->all.peek().isEmpty())) {
        co_return;
    }
    state->loadStarted = true;
    state->error.set(std::nullopt);
    if (state->all.peek().isEmpty()) {
        state->status.set(CatalogStatus::loading);
        QCoro::Task<std::optional<CatalogChunk>> loading = state->cache->load();
        std::optional<CatalogChunk> cached = co_await std::move(loading);
        if (cached && state->all.peek().isEmpty()) {
            reactive::Action action(u"maps_v2.cached");
            state->apply({std::move(*cached)});
            state->status.set(CatalogStatus::ready);
        }
    }
    QCoro::Task<void> refreshing = refreshOf(state, !state->all.peek().isEmpty());
    co_await std::move(refreshing);
}

QCoro::Task<void> MapCatalogController::refresh(bool background) {
    QCoro::Task<void> refreshing = refreshOf(m_state, background);
    co_await std::move(refreshing);
}

void MapCatalogController::setCatalog(std::vector<CatalogChunk> records) {
    m_state->apply(std::move(records));
}

QCoro::Task<void> MapCatalogController::lastCacheWrite() const {
    if (const std::shared_ptr<SharedOutcome<void>> written = m_state->lastWrite) {
        co_await SharedOutcome<void>::wait(written);
    }
}

QString MapCatalogController::normalize(const QString& query) {
    return query.trimmed().toLower();
}

int MapCatalogController::score(const CatalogProject& record, const QString& query) {
    if (record.nameKey.startsWith(query)) {
        return 4;
    }
    if (record.nameKey.contains(query)) {
        return 3;
    }
    if (record.developerKey.contains(query)) {
        return 2;
    }
    return record.districtKey.contains(query) || record.emirateKey.contains(query) ? 1 : 0;
}

CatalogList MapCatalogController::searchAndFilter(const CatalogList& projects, const FiltersV2& filters,
                                                  const QString& query) {
    const Records kept = filtered(projects, filters);
    return projects.derived(query.isEmpty() ? kept : ranked(kept, query, &MapCatalogController::score));
}

CatalogList MapCatalogController::searchAndFilterPlain(const CatalogList& projects, const FiltersV2& filters,
                                                       const QString& query) {
    const Records kept = filtered(projects, filters);
    return projects.derived(query.isEmpty() ? kept : ranked(kept, query, &plainScore));
}

CatalogFacets MapCatalogController::buildFacets(const CatalogList& projects) {
    return catalog_facets::build(projects);
}

QString MapCatalogController::friendlyError(const std::exception_ptr& failure) {
    const QString unknown = QStringLiteral("Something went wrong loading projects. Please retry.");
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& apiFailure) {
        if (apiFailure.statusCode) {
            const int status = *apiFailure.statusCode;
            if (status == 401 || status == 403) {
                return QStringLiteral("Access denied by the API (HTTP %1). Check the API key in settings.").arg(status);
            }
            return QStringLiteral("The server returned an error (HTTP %1).").arg(status);
        }
        if (!apiFailure.noAnswer) {
            return unknown;
        }
        switch (*apiFailure.noAnswer) {
            case api_errors::NoAnswer::timeout:
                return QStringLiteral("The request timed out. Check your connection and retry.");
            case api_errors::NoAnswer::connection:
            case api_errors::NoAnswer::other:
                return QStringLiteral("Can't reach the server. Check your connection and retry.");
            case api_errors::NoAnswer::certificate:
                break;
        }
        return QStringLiteral("The request failed. Please retry.");
    } catch (const ZeltoNetworkException& networkFailure) {
        return networkFailure.isCancellation() ? QStringLiteral("The request failed. Please retry.") : unknown;
    } catch (...) {
        return unknown;
    }
}
