// The classic project map: a full-page map of off-plan projects with a floating search bar, quick
// filter chips, a stats bar, side controls (or a compact row), a rail of preview cards on narrow
// windows or a project sidebar on wide ones, overlays for the zoom hint, failures and empty results,
// the filter dialog and the market panel. Its loading engine is maps::MapViewportLoader; what it shows
// besides is project_map's rules. A project opens through maps_openers.
#pragma once

#include "screens/maps/maps_pages.h"
#include "services/maps/map_experience_resolver.h"
#include "services/maps/map_viewport_loader.h"
#include "screens/maps/project_map/project_map_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class MapTileProvider;
class MapView;
class QDialog;

namespace projects {
class ApiService;
}

class ProjectMapPage final : public QWidget, public MapsTabRefreshable {
    Q_OBJECT
public:
    // What the page loads through: its own client and the network tiles unless given.
    struct Dependencies {
        maps::MapViewportLoader::Fetcher fetcher;
        std::shared_ptr<MapTileProvider> tiles;
    };

    explicit ProjectMapPage(MapPageOptions options, QWidget* parent = nullptr);
    ProjectMapPage(MapPageOptions options, Dependencies dependencies, QWidget* parent = nullptr);
    ~ProjectMapPage() override;

    void ensureLoaded() override;
    [[nodiscard]] maps::MapViewportLoader& loader() { return *m_loader; }
    [[nodiscard]] MapView* mapView() const { return m_map; }
    [[nodiscard]] const project_map::ScreenSwitches& switches() const { return m_switches; }
    [[nodiscard]] bool wide() const { return width() >= project_map::kWideFrom; }

    // Selects the project, moves to it and opens it (nothing for a project without a location).
    void showProjectDetails(const maps::ProjectRef& project);
    void closeDetails();
    // The filter dialog on `initialTab`; closing it loads again.
    void openFiltersSheet(int initialTab = 0);
    [[nodiscard]] QDialog* filtersSheet() const { return m_sheet; }
    void setMarketIntelOpen(bool open);
    void setSideControlsExpanded(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Parts;
    void build();
    void redraw();
    void relayout();
    void syncMarkers();
    void syncChips();
    void onCameraEvent(int kind, int source);
    [[nodiscard]] bool backButtonVisible() const;

    MapPageOptions m_options;
    std::shared_ptr<projects::ApiService> m_api;
    std::unique_ptr<maps::MapViewportLoader> m_loader;
    std::shared_ptr<MapTileProvider> m_tiles;
    project_map::ScreenSwitches m_switches;
    std::unique_ptr<Parts> m_parts;
    MapView* m_map = nullptr;
    QPointer<QDialog> m_sheet;
    maps::ProjectList m_markerSource;
    bool m_markersBuilt = false;
    bool m_clusterMovePending = false;
    bool m_backVisible = false;
};
