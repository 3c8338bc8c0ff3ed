// The state of the second-generation intelligence workspace screen (IntelligenceV2WorkspaceState),
// without a widget: the search field and its 180 ms delay, the layer the automatic-fit bookkeeping
// belongs to, the lock that keeps a refresh after an automatic fit from moving the camera, the marker
// rows and the generation that drops a stale cluster pass, the side catalogue's width, the hidden
// header, the Escape order and the view tabs. It reacts to every change of the controller; when the
// page's read check fails it empties the markers and stops cluster work. It owns no records: the
// controller (the page's) holds them, and the state never disposes of it.
// While the user moves the camera (a gesture's camera event less than 120 ms ago) the controller is
// held (a page of the catalogue waits) and the catalogue is not rebuilt: a change of the controller waits
// in `listRevision()` until the camera rests, and the visible records are keyed only when the markers
// read them (a page merged in keys only its own records). The program's moves (a fit, recentre, the zoom
// buttons) are single jumps and wait for nothing.
#pragma once

#include "models/intelligence/intelligence_v2_clusters.h"
#include "screens/intelligence_map/intelligence_camera_chrome.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/intelligence/intelligence_v2_workspace_rules.h"
#include "utils/clock.h"
#include "utils/geo/camera_rest.h"
#include "utils/geo/map_camera.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// One map marker, made from a cluster row whose keys are all visible records.
struct V2MarkerSpec {
    QString id;  // "v2-map-marker:" + the first key
    LatLng position;
    QStringList keys;
    bool areaOnly = false;
    IntelligenceV2Signal signal = IntelligenceV2Signal::unavailable;
    IntelligenceV2EntityPtr record;  // the record of a one-key marker
    QString tooltip;                 // also its accessible name
};

class IntelligenceV2WorkspaceState : public QObject {
    Q_OBJECT
public:
    IntelligenceV2WorkspaceState(IntelligenceV2Controller& controller, std::function<bool()> canRead,
                                 QObject* parent = nullptr);
    ~IntelligenceV2WorkspaceState() override;

    // The screen is first shown: follows the controller's layer and search text, indexes the visible
    // records, listens, and loads the layer when it may read and has no batch for it yet.
    void start();
    // Listener dropped, timers cancelled, a running cluster pass dropped. Called by the destructor too.
    void dispose();
    [[nodiscard]] bool mounted() const { return m_mounted; }
    // Every notification of the controller (connected by start()).
    void onControllerChanged();

    [[nodiscard]] bool allowed() const;

    // ---- Header, search and keys ----
    // Every edit of the search field: applied 180 ms after the last one, as typed.
    void searchEdited(const QString& text);
    // The clear button: the empty search at once, dropping a pending typed one.
    void clearSearch();
    // Ctrl+F / Meta+F: the header shows and the search field takes the focus.
    void focusSearch();
    // Escape with the search field's focus state: blur it, else show the header, else close the route.
    void escape(bool searchFocused);
    void showChrome();
    void hideChrome();
    // A view tab: nothing for the current view; else the map is no longer ready and the markers go.
    void selectView(IntelligenceV2View view);
    // "Check for updates".
    void checkForUpdates();

    // ---- Layout ----
    [[nodiscard]] V2Layout layout(double width) const;
    // The side catalogue's width in a row `width` wide (none below 900).
    [[nodiscard]] std::optional<double> sidePanelWidth(double width) const;
    // The divider dragged by `dx` from the catalogue's shown width.
    void dragDivider(double shownWidth, double dx, bool rightToLeft);

    // ---- Map and camera (the canvas reports into it) ----
    // The map view is shown with this camera (starting at center() and cameraZoom()); null detaches it.
    void attachCamera(MapCamera* camera);
    [[nodiscard]] MapCamera* camera() const { return m_cameraListener.camera(); }
    // The map reported ready: follows the layer if none yet, tries the automatic fit, asks for markers.
    void mapReady();
    void setMapReady(bool ready);
    // Every camera event: remembers the camera; the user's gestures hide the header until 850 ms after
    // the gesture ends or 1400 ms after the last moving event, and end the automatic fit on this layer.
    void onCameraEvent(const MapEvent& event);
    // True from a gesture's camera event until 120 ms pass without another (the cluster delay).
    [[nodiscard]] bool cameraMoving() const { return m_cameraRest.moving(); }
    // Raised by every change of the controller the catalogues and markers show; while the camera moves,
    // once when it rests (with a `changed()`). The screen redraws its lists only when this differs from
    // the last it drew.
    [[nodiscard]] int listRevision() const { return m_listRevision; }
    // The zoom buttons (±1 within 0 and 19); nothing before the map is ready.
    void zoom(double step);
    // The visible records when none: no location → the default camera, one → zoom 16, more → their box.
    void fit(const std::optional<IntelligenceV2Entities>& records = std::nullopt);
    // Schedules a fit after the next frame when the automatic-fit rules allow it.
    void autoFit();
    // "Fit results" (marks the camera as the user's even before the map is ready) and "Recenter".
    void fitResults();
    void recenter();
    // The compact map's sheet: whether the map is compact and the extent the sheet reported.
    void setCompactMap(bool compact) { m_compactMap = compact; }
    void setSheetExtent(double extent);
    void setSmallSheet(bool small) { m_smallSheet = small; }
    [[nodiscard]] double sheetFraction() const { return v2SheetFraction(m_sheetExtent, m_smallSheet); }
    [[nodiscard]] bool headerShown() const { return v2HeaderShown(m_chromeHidden, m_sheetExtent); }
    // The style sheet's choice; kept (the sheet still closes) while reading is not allowed.
    void chooseBasemap(V3Basemap basemap);
    // A fresh clustering 120 ms after the last request (map ready and shown); every request moves the
    // generation on, so a pass that was running publishes nothing and one more pass follows it.
    void scheduleClusters();
    QCoro::Task<void> refreshClusters();
    // The markers of the cluster rows all of whose keys are visible records.
    [[nodiscard]] std::vector<V2MarkerSpec> markers() const;
    // A tap on a marker: one record opens; several open the list (area only, zoom 17 or more, or all at
    // one point) or fit the camera to them; nothing without the read right.
    void tapMarker(const QStringList& keys, bool areaOnly);
    // `_open` and `_openCluster`: nothing without the read right; else the search gives up its focus
    // and the screen is asked for the sheet.
    void open(const IntelligenceV2EntityPtr& record);
    void openCluster(const QStringList& keys);
    // The records of a list sheet: the visible records of `keys` while reading is allowed, else none.
    [[nodiscard]] IntelligenceV2Entities recordsOf(const QStringList& keys) const;
    // For tests and the bench: the clustering pass (the engine's when empty). Not a capturing lambda
    // coroutine.
    using ClusterRunner = std::function<QCoro::Task<std::vector<V2ClusterMarker>>(V2ClusterInput)>;
    void setClusterRunner(ClusterRunner runner) { m_clusterRunner = std::move(runner); }
    void noteAutoFit(std::size_t batchCount);
    void noteUserMovedCamera() { m_userMovedCamera = true; }

    // ---- Fields ----
    [[nodiscard]] IntelligenceV2Controller& controller() const { return m_controller; }
    [[nodiscard]] const QString& searchFieldText() const { return m_search; }
    [[nodiscard]] bool searchTimerPending() const { return m_searchDebounce.isPending(); }
    [[nodiscard]] bool clusterTimerPending() const { return m_clusterTimer.isPending(); }
    [[nodiscard]] bool clusterBusy() const { return m_clusterBusy; }
    [[nodiscard]] bool chromeHidden() const { return m_chromeHidden; }
    [[nodiscard]] bool mapIsReady() const { return m_mapReady; }
    [[nodiscard]] int clusterGeneration() const { return m_clusterGeneration; }
    [[nodiscard]] double catalogWidth() const { return m_catalogWidth; }
    [[nodiscard]] std::optional<IntelligenceV2Layer> fittedLayer() const { return m_fittedLayer; }
    [[nodiscard]] bool autoFitDone() const { return m_autoFitDone; }
    [[nodiscard]] bool userMovedCamera() const { return m_userMovedCamera; }
    [[nodiscard]] bool autoFitLocked() const { return m_autoFitLocked; }
    [[nodiscard]] std::size_t fittedCount() const { return m_fittedCount; }
    [[nodiscard]] const std::vector<V2ClusterMarker>& clusters() const { return m_clusters; }
    // The visible records by key (keyed on first read after the visible records changed; a list that
    // only grew adds its new records to the index).
    [[nodiscard]] const QHash<QString, IntelligenceV2EntityPtr>& byKey() const;
    [[nodiscard]] LatLng center() const { return m_center; }
    [[nodiscard]] double cameraZoom() const { return m_cameraZoom; }
    [[nodiscard]] V3Basemap basemap() const { return m_basemap; }
    [[nodiscard]] std::optional<double> sheetExtent() const { return m_sheetExtent; }
    [[nodiscard]] bool compactMap() const { return m_compactMap; }
    [[nodiscard]] bool chromeTimerPending() const { return m_chromeTimer.isPending(); }

Q_SIGNALS:
    // Redraw the screen.
    void changed();
    void clustersChanged();
    // The sheets the screen opens.
    void recordSheetRequested(const IntelligenceV2EntityPtr& record);
    void clusterSheetRequested(const QStringList& keys);
    void searchFocusRequested();
    void searchBlurRequested();
    // Escape with nothing else to undo, or the back button: the route may close.
    void closeRequested();

private:
    void rebuildByKey() const;
    // Keys the records of `grown` that `before` (the list it grew from) does not hold.
    void keyNewRecords(const IntelligenceV2Entities& before, const IntelligenceV2Entities& grown);
    void listChanged();
    void cameraRested();
    void dropClusterWork();
    [[nodiscard]] std::size_t batchCount() const;

    IntelligenceV2Controller& m_controller;
    std::function<bool()> m_canRead;
    bool m_mounted = false;
    QMetaObject::Connection m_connection;

    QString m_search;
    TimerHandle m_searchDebounce;
    TimerHandle m_clusterTimer;
    TimerHandle m_chromeTimer;
    bool m_mapReady = false;
    bool m_chromeHidden = false;
    int m_clusterGeneration = 0;
    double m_catalogWidth = v3_workspace::kPanelInitial;
    std::optional<IntelligenceV2Layer> m_fittedLayer;
    bool m_autoFitDone = false;
    bool m_userMovedCamera = false;
    bool m_wasLoading = false;
    bool m_autoFitLocked = false;
    std::size_t m_fittedCount = 0;
    std::vector<V2ClusterMarker> m_clusters;
    // Every key of m_clusters is a visible record: the engine's pass read the visible list, or one the
    // visible list grew from since (the markers then check no key).
    bool m_clustersVisible = false;
    bool m_clusterBusy = false;
    IntelligenceV2ClusterEngine m_clusterEngine;
    ClusterRunner m_clusterRunner;
    // Lives as long as the state; a pass that finishes after destruction sees it false.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The visible records by key, made again from m_indexedItems when first read after they changed.
    mutable QHash<QString, IntelligenceV2EntityPtr> m_byKey;
    mutable bool m_byKeyStale = false;
    std::shared_ptr<const IntelligenceV2Entities> m_indexedItems;
    CameraRest m_cameraRest{v3_workspace::kClusterDelay, [this] { cameraRested(); }};
    bool m_listDue = false;
    int m_listRevision = 0;
    IntelligenceCameraListener m_cameraListener;
    TimerHandle m_fitFrame;
    LatLng m_center = v3_workspace::kDefaultCenter;
    double m_cameraZoom = v3_workspace::kDefaultZoom;
    V3Basemap m_basemap = V3Basemap::street;
    std::optional<double> m_sheetExtent;
    bool m_compactMap = true;
    bool m_smallSheet = false;
};
