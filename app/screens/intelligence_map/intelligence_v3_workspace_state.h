// The state of the intelligence workspace screen (IntelligenceV3WorkspaceState), without a widget: the
// camera it remembers, whether the map is ready, the search field and its 180 ms delay, the hidden
// header and its return (850 ms after a gesture ends, 1400 ms after the last gesture event), the
// automatic camera fit of each layer, the cluster rows drawn as markers (a pass 120 ms after the camera
// settles; stale passes dropped, a failed pass keeps the last rows), the insight sampling (250 ms, at
// most 20 buildings spread over 90 px cells), and the map insights and transit overlays it owns.
// While the user moves the camera (a gesture's camera event less than 120 ms ago) neither the catalogue
// beside the map is rebuilt nor a view sampled (a sampled view's figures not yet asked for are dropped):
// a change of the list waits in `listRevision()` until the camera rests. The program's moves (a fit,
// recentre) are single jumps and wait for nothing.
//
// It reacts to every change of the controller (`onControllerChanged`) and of the insights; when the
// page's read check fails it empties the markers and revokes the overlays. Actions that open a sheet
// ask the read check and then emit a request the page answers with the sheet; `changed()` asks the
// page to redraw. The camera is the shared map view's MapCamera, attached while the map is shown.
#pragma once

#include "models/intelligence/intelligence_v3_clustering.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_map_insights.h"
#include "services/intelligence/intelligence_v3_transit.h"
#include "screens/intelligence_map/intelligence_camera_chrome.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "utils/clock.h"
#include "utils/geo/camera_rest.h"
#include "utils/geo/map_camera.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MapsV3Api;

// One marker of the map, made from a cluster row whose keys are all visible located records.
struct V3MarkerSpec {
    QString id;  // "v3-map-marker:" + the first key
    LatLng position;
    QStringList keys;
    bool areaOnly = false;
    bool single = false;
    IntelligenceV3EntityPtr entity;  // the record of a single marker
    QString label;                   // tooltip and accessible name
    QString kindBadge;               // "BUILDINGS", "PROJECTS", "PLACES" (a group's face)
    bool selected = false;
    bool saved = false;
    bool compared = false;
    bool projectGlyph = false;           // a single project: its logo or the building icon
    std::optional<QString> glyphUri;     // the logo's safe public link
};

struct IntelligenceV3WorkspaceOptions {
    // The transit state's maps client (a default one when null).
    std::shared_ptr<MapsV3Api> transitApi;
    // The language of labels (the application's when none).
    std::optional<QLocale> locale;
};

class IntelligenceV3WorkspaceState : public QObject {
    Q_OBJECT
public:
    using Options = IntelligenceV3WorkspaceOptions;

    // The controller and the read check belong to the page; the state never disposes of the controller.
    IntelligenceV3WorkspaceState(IntelligenceV3Controller& controller, std::function<bool()> canRead,
                                 Options options = {}, QObject* parent = nullptr);
    ~IntelligenceV3WorkspaceState() override;

    // ---- Lifecycle ----
    // The screen is first shown: follows the controller's layer and search text, indexes the located
    // records, listens, makes the insights, and loads the layer when it may read and has no batch.
    void start();
    // The screen closes: timers stopped, listeners dropped, insights and transit disposed, a running
    // cluster pass dropped. Called by the destructor too.
    void dispose();
    [[nodiscard]] bool mounted() const { return m_mounted; }
    // `_changed` and `_insightsChanged` (connected by start()).
    void onControllerChanged();
    void onInsightsChanged();

    // ---- Read right ----
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] const std::function<bool()>& canRead() const { return m_canRead; }
    // What a guarded sheet shows: its content while reading is allowed, else "Map access changed".
    [[nodiscard]] bool guardAllows() const { return allowed(); }

    // ---- Map ----
    // The map view is shown with this camera (starting at center() and cameraZoom()); null detaches it.
    void attachCamera(MapCamera* camera);
    [[nodiscard]] MapCamera* camera() const { return m_cameraListener.camera(); }
    // The map reported ready: tries the automatic fit and schedules clustering.
    void mapReady();
    // `_event`: every camera event of the map view.
    void onCameraEvent(const MapEvent& event);
    void scheduleClusters();
    QCoro::Task<void> refreshClusters();
    void scheduleInsights();
    // The insight sampling (what the insight timer runs); while the camera moves it waits for the rest.
    void sampleInsights();
    // True from a gesture's camera event until 120 ms pass without another (the cluster delay).
    [[nodiscard]] bool cameraMoving() const { return m_cameraRest.moving(); }
    // Raised by every change of the controller the catalogues show; while the camera moves, once when
    // it rests (with a `changed()`). The page rebuilds its lists only when this differs from the last.
    [[nodiscard]] int listRevision() const { return m_listRevision; }
    // Measured heights for the camera fit (none while not laid out) and the bottom navigation's room.
    void setChromeHeights(std::optional<double> header, std::optional<double> status);
    void setBottomClearance(double navigationClearance, double keyboardInset);
    // `_navigationClearance`: 0 while the on-screen keyboard is up, else the navigation's clearance.
    [[nodiscard]] double navigationClearance() const;

    // The markers of the current cluster rows (rows naming a record that is not visible are skipped).
    [[nodiscard]] std::vector<V3MarkerSpec> markers() const;
    // A tap on a marker: one record opens; several open the group list (areas only, zoom ≥ 17, or all
    // on one point) or fit the camera to them.
    void tapMarker(const QStringList& keys, bool areaOnly);
    // `_fit`: the visible list when none; no point → the default view, one → zoom 16, more → bounds.
    void fit(const std::optional<IntelligenceV3Entities>& entities = std::nullopt);
    void autoFit();
    // The map controls: "Fit results", "Recenter", the basemap choice.
    void fitResults();
    void recenter();
    void chooseBasemap(V3Basemap basemap);

    // ---- Views, header and search ----
    void selectView(IntelligenceV3View view);
    void openSearch();
    void closeSearch();
    void showChrome();
    // Escape: close the search, else show the header, else emit backRequested().
    void escape();
    // Typing in the search field (applied 180 ms after the last change).
    void searchEdited(const QString& text);
    // The clear button: the empty search at once.
    void clearSearch();
    // Chips and buttons of the header.
    void setLayer(IntelligenceV3Layer layer);
    QCoro::Task<void> offPlan();
    void checkForUpdates();
    // The catalogue divider dragged by `dx` from the panel width of the last layout.
    void dragDivider(double laidOutWidth, double dx, bool rightToLeft);

    // ---- Opening things ----
    // `_open`: selects the record, closes the search and asks for its sheet.
    void open(const IntelligenceV3EntityPtr& entity);
    void openCluster(const QStringList& keys);
    void tools(std::optional<V3Tool> tool = std::nullopt);
    void compare();
    void transportControls();
    // `_marketLayers`: switches to the map and the buildings layer, samples, asks for the sheet.
    void marketLayers();
    // The tools sheet chose a layer: the saved view becomes the grid, then the layer is set.
    void layerFromTools(IntelligenceV3Layer layer);
    // The transit controls' switches and retry: nothing while reading is not allowed.
    void setTransitMode(const QString& mode, bool on);
    void setTransitPlanned(bool on);
    void retryTransit();

    // The language of marker labels (follows the UI language when it changes).
    void setLocale(const QLocale& locale) { m_options.locale = locale; }

    // ---- Fields ----
    [[nodiscard]] IntelligenceV3Controller& controller() const { return m_controller; }
    [[nodiscard]] IntelligenceV3MapInsights& insights();
    [[nodiscard]] IntelligenceV3Transit& transit();
    [[nodiscard]] const QString& searchFieldText() const { return m_search; }
    [[nodiscard]] bool searchOpen() const { return m_searchOpen; }
    [[nodiscard]] bool chromeHidden() const { return m_chromeHidden; }
    [[nodiscard]] bool mapIsReady() const { return m_mapReady; }
    [[nodiscard]] int clusterGeneration() const { return m_clusterGeneration; }
    [[nodiscard]] double catalogWidth() const { return m_catalogWidth; }
    [[nodiscard]] V3Basemap basemap() const { return m_basemap; }
    [[nodiscard]] LatLng center() const { return m_center; }
    [[nodiscard]] double cameraZoom() const { return m_cameraZoom; }
    [[nodiscard]] std::optional<IntelligenceV3Layer> fittedLayer() const { return m_fittedLayer; }
    [[nodiscard]] bool autoFitDone() const { return m_autoFitDone; }
    [[nodiscard]] bool userMovedCamera() const { return m_userMovedCamera; }
    [[nodiscard]] bool autoFitLocked() const { return m_autoFitLocked; }
    [[nodiscard]] std::size_t fittedCount() const { return m_fittedCount; }
    [[nodiscard]] const std::vector<V3ClusterMarker>& clusters() const { return m_clusters; }
    [[nodiscard]] bool clusterBusy() const { return m_clusterBusy; }
    // The visible located entities by key (made when first read after the list changed).
    [[nodiscard]] const QHash<QString, IntelligenceV3EntityPtr>& byKey() const;
    [[nodiscard]] const V3MapPoints& lastPoints() const { return m_lastPoints; }
    [[nodiscard]] bool chromeTimerPending() const { return m_chromeTimer.isPending(); }
    [[nodiscard]] bool clusterTimerPending() const { return m_clusterTimer.isPending(); }
    [[nodiscard]] bool insightTimerPending() const { return m_insightTimer.isPending(); }
    [[nodiscard]] bool searchTimerPending() const { return m_searchDebounce.isPending(); }
    // The last sample handed to the insights (for the overlay's tests and the bench).
    [[nodiscard]] const IntelligenceV3Entities& lastSample() const { return m_lastSample; }

    // For tests and the bench: the clustering pass (the engine's when empty). Must not be a capturing
    // lambda coroutine.
    using ClusterRunner = std::function<QCoro::Task<std::vector<V3ClusterMarker>>(V3ClusterInput)>;
    void setClusterRunner(ClusterRunner runner) { m_clusterRunner = std::move(runner); }

Q_SIGNALS:
    // Redraw the screen.
    void changed();
    // The cluster rows changed (the markers redraw).
    void clustersChanged();
    // The search field takes the focus (after the next frame) / gives it back to the workspace.
    void searchFocusRequested();
    void workspaceFocusRequested();
    // The back action: the page's onBack, or pop the route.
    void backRequested();
    // Sheets the page opens.
    void recordSheetRequested(const IntelligenceV3EntityPtr& entity);
    void clusterSheetRequested(const QStringList& keys);
    void toolsSheetRequested(std::optional<V3Tool> tool);
    void compareSheetRequested();
    void transportSheetRequested();
    void marketLayersSheetRequested();
    void basemapChanged(V3Basemap basemap);

private:
    void rebuildByKey();
    void listChanged();
    void cameraRested();
    void runFit(const IntelligenceV3Entities& entities);
    [[nodiscard]] QLocale locale() const;
    [[nodiscard]] std::size_t layerBatchCount() const;

    IntelligenceV3Controller& m_controller;
    std::function<bool()> m_canRead;
    Options m_options;
    bool m_mounted = false;
    bool m_started = false;
    QMetaObject::Connection m_controllerConnection;
    QMetaObject::Connection m_insightsConnection;

    IntelligenceCameraListener m_cameraListener;
    std::optional<double> m_headerHeight;
    std::optional<double> m_statusHeight;
    double m_bottomNavClearance = 0;
    double m_keyboardInset = 0;

    QString m_search;
    TimerHandle m_searchDebounce;
    TimerHandle m_clusterTimer;
    TimerHandle m_chromeTimer;
    TimerHandle m_insightTimer;
    CameraRest m_cameraRest{v3_workspace::kClusterDelay, [this] { cameraRested(); }};
    bool m_listDue = false;
    bool m_sampleDue = false;
    int m_listRevision = 0;
    bool m_mapReady = false;
    bool m_chromeHidden = false;
    int m_clusterGeneration = 0;
    double m_catalogWidth = v3_workspace::kPanelInitial;
    bool m_searchOpen = false;
    V3Basemap m_basemap = V3Basemap::street;
    LatLng m_center = v3_workspace::kDefaultCenter;
    double m_cameraZoom = v3_workspace::kDefaultZoom;
    std::optional<IntelligenceV3Layer> m_fittedLayer;
    bool m_autoFitDone = false;
    bool m_userMovedCamera = false;
    bool m_wasLoading = false;
    bool m_autoFitLocked = false;
    std::size_t m_fittedCount = 0;
    std::vector<V3ClusterMarker> m_clusters;
    bool m_clusterBusy = false;
    mutable QHash<QString, IntelligenceV3EntityPtr> m_byKey;
    mutable bool m_byKeyStale = true;
    V3MapPoints m_lastPoints;
    IntelligenceV3Entities m_lastSample;
    TimerHandle m_fitFrame;

    IntelligenceV3ClusterEngine m_clusterEngine;
    ClusterRunner m_clusterRunner;
    std::unique_ptr<IntelligenceV3MapInsights> m_insights;
    std::unique_ptr<IntelligenceV3Transit> m_transit;
    // Lives as long as the state; a pass that finishes after disposal sees it false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
