// The second-generation project map: the whole catalogue as clustered price pills on the shared map
// view, the search panel and active filter chips at the top, the style picker and camera controls on the
// end side, the project count at the bottom, and the loading dim or the error panel with Retry. From
// 1100 px wide it adds the project sidebar, shows a selection's details in a panel on the map and
// answers Escape and "/"; below, a selection shows a preview card and opens its bottom sheet. It reads
// the run's MapCatalogController and draws MapScreenV2State.
#pragma once

#include "screens/maps/maps_pages.h"
#include "screens/maps/v2/map_screen_v2_state.h"
#include "screens/maps/v2/map_v2_markers.h"
#include "screens/maps/v2/project_detail_sheet_v2.h"
#include "ui/glass/liquid_surface.h"
#include "services/maps/map_experience_resolver.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class MapTileProvider;
class MapView;
class QLabel;
class QVariantAnimation;
class SearchPanelV2;
class SidebarV2;
class ActiveFilterChipsV2;

class MapScreenV2 final : public QWidget, public MapsTabRefreshable {
    Q_OBJECT
public:
    // `controller` none: the run's MapCatalogController::instance(); `tiles` none: the network tiles.
    explicit MapScreenV2(MapPageOptions options, QWidget* parent = nullptr, MapCatalogController* controller = nullptr,
                         std::shared_ptr<MapTileProvider> tiles = {});
    ~MapScreenV2() override;

    void ensureLoaded() override;
    [[nodiscard]] MapScreenV2State& state() { return *m_state; }
    [[nodiscard]] MapView* mapView() const { return m_map; }
    [[nodiscard]] bool isDesktop() const;
    [[nodiscard]] bool mapReady() const { return m_mapReady; }
    [[nodiscard]] SearchPanelV2* searchPanel() const { return m_search; }
    [[nodiscard]] SidebarV2* sidebar() const { return m_sidebar; }
    [[nodiscard]] ProjectDetailSheetV2* detailPanel() const { return m_detail; }
    [[nodiscard]] QWidget* previewCard() const { return m_preview; }
    [[nodiscard]] QLabel* statusPillText() const { return m_statusText; }
    [[nodiscard]] MapV2SelectionRing* selectionRing() const { return m_ring; }
    [[nodiscard]] QWidget* loadingDim() const { return m_dim; }
    [[nodiscard]] QWidget* errorPanel() const { return m_errorPanel; }
    // A bottom sheet the screen opened is showing.
    [[nodiscard]] bool sheetOpen() const { return m_sheetOpen; }

    void select(const projects::Project& project, bool fly = true, bool openSheet = false);
    void deselect();
    void flyTo(const LatLng& target, std::optional<double> zoom = std::nullopt);
    void zoomBy(double step);
    // The running flight ends at once (tests).
    void finishFlight();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void relayout();
    void redrawSelection();
    void rebuildMarkers();
    void onMarkerPressed(const QString& id);
    void onClusterPressed(qint64 clusterId);
    // The project's detail sheet; a selection's sheet deselects its project when it closes, the
    // preview card's leaves the card in place.
    void openSheet(const projects::Project& project, bool deselectOnClose = true);
    void openFilters();
    [[nodiscard]] bool backButtonVisible() const;

    MapPageOptions m_options;
    std::unique_ptr<MapScreenV2State> m_state;
    std::shared_ptr<MapTileProvider> m_tiles;
    MarkerCacheV2 m_markerCache;
    // The record of each marker id (the records of the list the marker cache holds).
    QHash<QString, const CatalogProject*> m_markerProjects;
    MapView* m_map = nullptr;
    MapV2SelectionRing* m_ring = nullptr;
    QWidget* m_canvas = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_back = nullptr;
    SearchPanelV2* m_search = nullptr;
    ActiveFilterChipsV2* m_chips = nullptr;
    QWidget* m_controls = nullptr;
    ZeltoSurface* m_statusPill = nullptr;
    QWidget* m_statusSpinner = nullptr;
    QLabel* m_statusText = nullptr;
    SidebarV2* m_sidebar = nullptr;
    QPointer<ProjectDetailSheetV2> m_detail;
    QWidget* m_preview = nullptr;
    QLabel* m_previewName = nullptr;
    QLabel* m_previewMeta = nullptr;
    QWidget* m_dim = nullptr;
    ZeltoSurface* m_errorPanel = nullptr;
    QLabel* m_errorText = nullptr;
    QVariantAnimation* m_flight = nullptr;
    bool m_mapReady = false;
    bool m_desktop = false;
    bool m_sheetOpen = false;
};
