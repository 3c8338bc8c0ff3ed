// The one holder of the second-generation map's catalogue for the whole run: the projects loaded (from the
// seven-day file, then the network, page by page), the load status and its message, the search text, the
// filters, the visible list the map, the search panel, the sidebar and the filter sheet show, and the
// facets. One refresh at a time; a background refresh shows only its final list. Every field is an
// observable of the reactive layer: views read them inside reactive::observe and follow them.
#pragma once

#include "models/maps_v2/catalog_facets.h"
#include "models/maps_v2/catalog_project.h"
#include "models/maps_v2/filters_v2.h"
#include "services/maps_v2/filters_controller_v2.h"
#include "store/reactive.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class CatalogCache;
class MapsV2Api;

enum class CatalogStatus { idle, loading, ready, error };
// "CatalogStatus.idle", "CatalogStatus.loading", "CatalogStatus.ready", "CatalogStatus.error".
[[nodiscard]] QString catalogStatusText(CatalogStatus status);

class MapCatalogController {
public:
    // The process-wide controller, made at first use over a client of the resource-API settings of that
    // moment and the cache in the application-support folder; kept for the run.
    [[nodiscard]] static MapCatalogController& instance();

    // A controller of its own (tests, benchmarks); `api` and `cache` must not be null.
    MapCatalogController(std::unique_ptr<MapsV2Api> api, std::unique_ptr<CatalogCache> cache);
    ~MapCatalogController();
    MapCatalogController(const MapCatalogController&) = delete;
    MapCatalogController& operator=(const MapCatalogController&) = delete;

    // ---- What views read -------------------------------------------------------------------------
    [[nodiscard]] const reactive::Observable<CatalogStatus>& status() const;
    // The message of the last failed load (see friendlyError), none after a success or a new start.
    [[nodiscard]] const reactive::Observable<std::optional<QString>>& error() const;
    // The loaded catalogue: located projects that are not archived, in catalogue order. Every change is a
    // new list.
    [[nodiscard]] const reactive::Observable<CatalogList>& all() const;
    // `all` after the filters and the search: catalogue order without a search text, else by score.
    [[nodiscard]] const reactive::Observable<CatalogList>& visible() const;
    // A network refresh runs.
    [[nodiscard]] const reactive::Observable<bool>& refreshing() const;
    [[nodiscard]] FiltersControllerV2& filters();
    [[nodiscard]] const FiltersControllerV2& filters() const;
    // The search text as typed; setting it recomputes `visible`.
    [[nodiscard]] reactive::Observable<QString>& query();
    // The facets of `all`, built again only when `all` is another list than last time.
    [[nodiscard]] const CatalogFacets& facets();
    [[nodiscard]] bool loadStarted() const;

    // ---- Loading ---------------------------------------------------------------------------------
    // The first load: the cache (when `all` is empty), then a refresh (in the background when something is
    // shown). Later calls return at once, unless the first load failed with nothing shown. Completes when
    // the refresh has finished; never fails.
    QCoro::Task<void> ensureLoaded();
    // Fetches the whole catalogue again; returns at once while another refresh runs. A normal refresh shows
    // the loading status and fills the map page by page while nothing is shown; a background one leaves the
    // status alone and applies only its final list. Never fails: a failure with nothing shown becomes
    // `error`, otherwise it is silent.
    QCoro::Task<void> refresh(bool background = false);
    // Publishes `records` (the keep rule: located, not archived) as a new `all` and recomputes `visible`.
    void setCatalog(std::vector<CatalogChunk> records);
    // The last cache write a refresh started, when there was one (tests wait for it).
    [[nodiscard]] QCoro::Task<void> lastCacheWrite() const;

    // ---- Rules -----------------------------------------------------------------------------------
    // The query trimmed and lower-cased.
    [[nodiscard]] static QString normalize(const QString& query);
    // 4 name starts with the query, 3 name contains it, 2 developer contains it, 1 district or emirate
    // contains it, else 0. `query` is normalised and not empty.
    [[nodiscard]] static int score(const CatalogProject& record, const QString& query);
    // `projects` that pass `filters` (all of them for the empty filters) and score above 0 for `query` (all
    // of them for an empty query), highest score first, catalogue order among equal scores.
    [[nodiscard]] static CatalogList searchAndFilter(const CatalogList& projects, const FiltersV2& filters,
                                                     const QString& query);
    // The same done plainly, lower-casing both sides inside every comparison (the benchmark's yardstick).
    [[nodiscard]] static CatalogList searchAndFilterPlain(const CatalogList& projects, const FiltersV2& filters,
                                                          const QString& query);
    // The facets of a catalogue (catalog_facets::build).
    [[nodiscard]] static CatalogFacets buildFacets(const CatalogList& projects);
    // The text a failed fetch shows: time-out, connection, access (401/403), other HTTP status, no status,
    // or anything else.
    [[nodiscard]] static QString friendlyError(const std::exception_ptr& failure);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
