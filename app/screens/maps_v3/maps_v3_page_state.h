// The third-generation map page's state, without a widget: it owns the catalogue controller, the
// selection store, the promotion session, the clustering passes and the chrome, and holds the page's
// own choices (radius, basemap style, sort, panel width, transit). The page draws it and forwards
// input; the camera is lent by the page's map view.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "screens/maps_v3/maps_v3_chrome.h"
#include "screens/maps_v3/maps_v3_map_rules.h"
#include "services/maps_v3/maps_v3_catalog_controller.h"
#include "services/maps_v3/maps_v3_cluster_engine.h"
#include "services/maps_v3/maps_v3_transit.h"
#include "services/promotions/home_promotion.h"
#include "services/promotions/home_promotion_controller.h"
#include "utils/geo/camera_rest.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class MapCamera;
class MapsV3CancelToken;
class MapsV3PromotionSession;
class MapsV3SelectionStore;
struct LatLngBounds;

namespace platform {
class Geolocation;
class PreferenceStore;
}  // namespace platform

// What the page is opened with.
struct MapsV3PageInputs {
    bool showBack = false;
    double bottomInset = 0;
    std::function<void()> onBack;
    std::optional<QString> initialDeveloper;
    std::optional<QString> initialProjectId;
};

// What the state needs from outside (tests hand in their own).
struct MapsV3PageServices {
    platform::PreferenceStore* preferences = nullptr;
    platform::Geolocation* geolocation = nullptr;
    // The signed-in user's id ("" when nobody is signed in): the selection store's account.
    QString userId;
    // "provider:<id>" while signed in with a session token, else "".
    std::function<QString()> identity;
    bool foreground = true;
    // The promotion feed's source; none: the map-pin feed over the transport.
    std::unique_ptr<HomePromotionRepository> promotionRepository;
    // The catalogue repository; none: the shared one.
    MapsV3CatalogRepository* repository = nullptr;
};

class MapsV3PageState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInitialProjectWait{35'000};

    MapsV3PageState(MapsV3PageInputs inputs, MapsV3PageServices services, QObject* parent = nullptr);
    ~MapsV3PageState() override;

    // Start-up after construction: style, selection, first load; the initial project after the first frame.
    void start();
    // Release: timers, transit load, clustering, promotion session, controller, selection store.
    void dispose();

    // The page's map view lends its camera; `fit` and `move` animate it.
    struct MapHooks {
        MapCamera* camera = nullptr;
        std::function<void(const LatLngBounds&, double padding, double maxZoom)> fit;
        std::function<void(const CameraPosition&)> move;
    };
    void attachMap(MapHooks hooks);
    void onMapReady();
    void onMapEvent(const MapEvent& event);
    // True from a gesture's camera event until 120 ms pass without another (the clusters' delay). Until
    // then the promotion session is held (a new catalogue or feed is not matched to the campaigns), no
    // marker is laid out for a promotion change, and what the page leaves for the rest (`redrawAtRest`)
    // waits: the camera's rest brings the index, one marker layout and one redraw.
    [[nodiscard]] bool cameraMoving() const { return m_cameraRest.moving(); }
    // The page left its lists or its markers as they were while the camera moved: it is redrawn (changed())
    // when the camera rests.
    void redrawAtRest() { m_redrawDue = true; }

    [[nodiscard]] const MapsV3PageInputs& inputs() const { return m_inputs; }
    [[nodiscard]] MapsV3CatalogController& controller() { return *m_controller; }
    [[nodiscard]] MapsV3SelectionStore& selection() { return *m_selection; }
    [[nodiscard]] MapsV3PromotionSession& promotions() { return *m_promotions; }
    [[nodiscard]] MapsV3ClusterScheduler& clusters() { return *m_scheduler; }
    [[nodiscard]] quint64 clustersVersion() const { return m_clustersVersion; }
    [[nodiscard]] bool mapReady() const { return m_mapReady; }
    [[nodiscard]] bool chromeHidden() const { return m_chrome.hidden(); }
    [[nodiscard]] MapsV3MapChrome& chrome() { return m_chrome; }

    // Camera and controls.
    void zoomBy(double delta);
    void cycleRadius();
    [[nodiscard]] std::optional<int> radiusKm() const { return m_radiusKm; }
    void fitResults();
    void fitPromotionResults();
    QCoro::Task<void> recenter();
    void setStyle(maps_v3_map::MapsV3Style style);
    [[nodiscard]] maps_v3_map::MapsV3Style style() const { return m_style; }
    // Tile template and attribution of the current style in the current language.
    [[nodiscard]] QString tileTemplate() const;
    [[nodiscard]] QString attribution() const;

    // Transit.
    QCoro::Task<void> toggleTransit();
    [[nodiscard]] bool transitVisible() const { return m_transitVisible; }
    [[nodiscard]] bool transitLoading() const { return m_transitLoading; }
    [[nodiscard]] const std::vector<TransitStation>& transitStations() const { return m_transitStations; }

    // Promotions.
    [[nodiscard]] bool isPromotionSelected(const HomePromotion& campaign) const;
    void selectMapPromotion(const HomePromotion& campaign);
    [[nodiscard]] int promotedCount(const MapsV3Cluster& cluster);
    // Whether the promoted members of the clusters shown are counted; when not, countPromoted() has them
    // counted on a worker, and markersChanged follows once they are.
    [[nodiscard]] bool promotedCounted() const;
    void countPromoted();

    // Catalogue views.
    void setSearch(const QString& text);
    // "Clear all": search and filters.
    void clearAll();
    void setViewMode(MapsV3ViewMode mode);
    void setSort(MapsV3Sort sort);
    [[nodiscard]] MapsV3Sort sort() const { return m_sort; }
    [[nodiscard]] MapsV3ProjectList shownProjects() const;
    [[nodiscard]] MapsV3ProjectList savedProjects() const;
    [[nodiscard]] MapsV3ProjectList ordered(const MapsV3ProjectList& projects) const;
    [[nodiscard]] int onMapCount(const MapsV3ProjectList& projects) const;
    QCoro::Task<void> refreshMapCatalog();
    [[nodiscard]] bool refreshEnabled() const;
    // Desktop panel width, kept for the page's life.
    [[nodiscard]] double panelWidth() const { return m_panelWidth; }
    void dragPanel(double dx);

    // The searched text the page's field shows.
    [[nodiscard]] const QString& searchText() const { return m_searchText; }

Q_SIGNALS:
    // Anything the page draws changed.
    void changed();
    // The project markers or their promotion counts changed.
    void markersChanged();
    void transitChanged();
    // The search field should show this text (an empty one after "Clear all" or a promotion shortcut).
    void searchTextReset();
    // A short message at the bottom of the page.
    void message(const QString& text);
    // Opening a project: the page pushes its project page.
    void projectOpened(const MapsV3Project& project);

private:
    void onController();
    void onPromotionsChanged();
    void cameraRested();
    void afterNextFrame(std::function<void()> action);
    QCoro::Task<void> loadTransit();
    QCoro::Task<void> openInitialProject();
    [[nodiscard]] std::optional<MapsV3Project> findProject(const QString& id) const;

    MapsV3PageInputs m_inputs;
    MapsV3PageServices m_services;
    std::unique_ptr<MapsV3CatalogController> m_controller;
    std::unique_ptr<MapsV3SelectionStore> m_selection;
    std::unique_ptr<MapsV3PromotionSession> m_promotions;
    std::unique_ptr<MapsV3ClusterScheduler> m_scheduler;
    MapsV3MapChrome m_chrome;
    MapHooks m_map;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_disposed = false;
    bool m_mapReady = false;
    bool m_promotionFitDone = false;
    quint64 m_clustersVersion = 0;
    CameraRest m_cameraRest{MapsV3ClusterScheduler::kDebounce, [this] { cameraRested(); }};
    bool m_markersDue = false;   // the promotion index changed while the camera moved
    bool m_redrawDue = false;
    MapsV3ProjectList m_lastVisible;
    std::optional<int> m_radiusKm;
    maps_v3_map::MapsV3Style m_style = maps_v3_map::MapsV3Style::Street;
    MapsV3Sort m_sort = MapsV3Sort::recommended;
    double m_panelWidth = maps_v3_map::kPanelInitial;
    QString m_searchText;
    bool m_transitVisible = false;
    bool m_transitLoading = false;
    std::vector<TransitStation> m_transitStations;
    std::shared_ptr<MapsV3CancelToken> m_transitCancel;
};
