// The classic project map's loading engine: when the projects of the visible area load, from the
// recent-queries cache or from the network, filtered on the client and published page by page, and
// the page's loading, error, zoom-hint and selection states while the user pans, zooms, searches and
// filters. One load at a time: requests that arrive meanwhile collapse into one later refresh. Nothing
// loads below zoom 9; a viewport holds at most 900 projects below zoom 11 and 1800 from zoom 11.
//
// The map page owns one, hands it the map view's camera and feeds it the view's events; it reads the
// state and redraws on changed(). Destroying the loader drops every load still running.
#pragma once

#include "networks/projects/project_api_service.h"
#include "services/maps/map_experience_resolver.h"
#include "services/maps/map_project_records.h"
#include "services/projects/filters_controller.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace maps {

// What the camera shows: its zoom and its visible bounds.
struct MapCamera {
    double zoom = 0;
    projects::MapBounds bounds;
};

inline constexpr projects::LatLng kDubaiCentre{25.2048, 55.2708};
inline constexpr double kInitialZoom = 11;
inline constexpr double kMinLoadZoom = 9;
inline constexpr double kWideBudgetZoom = 11;
inline constexpr int kNarrowBudget = 900;
inline constexpr int kWideBudget = 1800;
inline constexpr std::chrono::milliseconds kRefreshDebounce{260};
inline constexpr std::chrono::milliseconds kProgrammaticMoveSettle{450};

// 1800 from zoom 11, 900 below.
[[nodiscard]] int loadBudget(double zoom);
// The query key: "z" and the whole zoom, "|l" and the budget, the edges rounded to 1/30 degree, the
// trimmed search text and every filter value. Equal queries give equal keys; it never leaves the process.
[[nodiscard]] QString cacheKey(const projects::MapBounds& bounds, int budget, const projects::ProjectFilters& filters,
                               const QString& search, double zoom);

class MapViewportLoader : public QObject, public MapsTabRefreshable {
    Q_OBJECT
public:
    // The projects of a rectangle: ApiService::getProjectsInBounds or a stand-in of it. The loader reads
    // the pages through the options' onPageRecords.
    using Fetcher = std::function<QCoro::Task<QList<projects::Project>>(
        projects::MapBounds, projects::ProjectFilters, int budget, QString search, projects::ProjectsInBoundsOptions)>;

    // The map view as the loader needs it.
    struct MapView {
        // None until the view has been laid out.
        std::function<std::optional<MapCamera>()> camera;
        std::function<void(projects::LatLng centre, double zoom)> moveCamera;
    };

    // `api` must outlive the loader.
    [[nodiscard]] static Fetcher fetcherOf(projects::ApiService& api);

    MapViewportLoader(Fetcher fetcher, MapView view, QObject* parent = nullptr);
    ~MapViewportLoader() override;

    // ---- What the page tells it ----
    // The map view can be used: loads at once.
    void onMapReady();
    // The view's size changed: loads (debounced) only when nothing is shown and nothing loads.
    void onMapResized();
    // A gesture moved the camera: debounced, from the cache when possible. Ignored while the page's
    // own camera move settles.
    void onUserCameraChange();
    // The search field changed (text, cursor or selection): a debounced forced load.
    void setSearchText(const QString& text);
    // The clear button: clears the text and loads at once.
    void clearSearch();
    // The filter sheet closed: loads at once.
    void onFilterSheetClosed();
    // "Reset All": filters and search cleared, the cache emptied, loads at once.
    void resetAll();
    // Every "Refresh" control.
    void refresh();
    // Recentres on Dubai at zoom 11 and loads when the move has settled (450 ms).
    void centerToDubai();
    // Selects a project (by its stable id; none deselects) and, when given, moves the camera there
    // without reloading.
    void selectProject(std::optional<QString> stableId, std::optional<projects::LatLng> moveTo = {},
                       std::optional<double> zoom = {});
    // The maps shell selected the page's tab: loads when ready, nothing is shown and nothing loads.
    void ensureLoaded() override;
    // Changes notify and start a debounced forced load.
    [[nodiscard]] projects::FiltersController& filtersController() { return m_filters; }

    // ---- The engine ----
    // Loads the viewport; `force` skips the cache lookup (the result is still cached).
    QCoro::Task<void> refreshByViewport(bool force);
    // 260 ms later, refreshByViewport(force); only the last request within that time survives.
    void scheduleRefresh(bool force = false);

    // ---- State ----
    [[nodiscard]] const ProjectList& projects() const { return m_projects; }
    [[nodiscard]] int projectCount() const { return static_cast<int>(m_projects.size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    // "Failed to load projects:" (or its Arabic) after a failed load; empty otherwise.
    [[nodiscard]] const QString& errorText() const { return m_errorText; }
    [[nodiscard]] const std::optional<QString>& selectedProjectId() const { return m_selectedProjectId; }
    [[nodiscard]] bool needsZoomIn() const { return m_needsZoomIn; }
    [[nodiscard]] bool previewRailHidden() const { return m_previewRailHidden; }
    void setPreviewRailHidden(bool hidden);
    [[nodiscard]] bool mapReady() const { return m_mapReady; }
    [[nodiscard]] bool fetchInFlight() const { return m_fetchInFlight; }
    [[nodiscard]] bool refreshPending() const { return m_refreshPending; }
    [[nodiscard]] int requestGeneration() const { return m_requestGeneration; }
    [[nodiscard]] bool programmaticMove() const { return m_programmaticMove; }
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    [[nodiscard]] LruCache& queryCache() { return m_queryCache; }
    [[nodiscard]] const ProjectRecordPool& records() const { return m_pool; }
    // Drops the selection when no project of `list` has that id.
    void syncSelectedProject(const ProjectList& list);

Q_SIGNALS:
    // One signal per state change.
    void changed();

private:
    struct Load;

    void publish(ProjectList list);
    void settleProgrammaticMove(bool reload);

    Fetcher m_fetcher;
    MapView m_view;
    projects::FiltersController m_filters;
    platform::Subscription m_filtersSubscription;
    ProjectRecordPool m_pool;
    LruCache m_queryCache;

    bool m_mapReady = false;
    bool m_loading = false;
    QString m_errorText;
    std::optional<QString> m_selectedProjectId;
    bool m_previewRailHidden = false;
    ProjectList m_projects;
    QString m_searchText;
    TimerHandle m_refreshTimer;
    TimerHandle m_moveTimer;
    bool m_fetchInFlight = false;
    bool m_refreshPending = false;
    bool m_pendingForce = false;
    int m_requestGeneration = 0;
    bool m_needsZoomIn = false;
    bool m_programmaticMove = false;
};

}  // namespace maps
