// The project explorer: the full page of one classic-map project. It loads the details record, the unit
// inventory and the developer-network bundle at once and shows a hero (gallery, status, name, tags and
// the brochure buttons "View" and "Save brochure") with nine tabs: below 1100 pixels of width the hero
// is the background of a pinned header that collapses as the tab page scrolls, with the tab bar as its
// bottom row and the brochure buttons pinned near the bottom edge; from 1100 the hero is the left five
// ninths and the tabs the right four. A failed load shows its text alone.
#pragma once

#include "kivo/content/picture_flight.h"
#include "services/maps/project_explorer_state.h"

#include <QPointer>

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class FrameAnimation;
class QStackedWidget;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;

namespace projects {
class ApiService;
}

namespace project_explorer_page {

class HeroGallery;

class ProjectExplorerPage final : public QWidget {
    Q_OBJECT
public:
    ProjectExplorerPage(projects::Project project, std::shared_ptr<projects::ApiService> api, QWidget* parent = nullptr);
    // With loaders of its own (tests).
    ProjectExplorerPage(projects::Project project, ProjectExplorerState::Loaders loaders, QWidget* parent = nullptr);
    ~ProjectExplorerPage() override;

    [[nodiscard]] ProjectExplorerState& state() { return *m_state; }
    [[nodiscard]] bool desktopLayout() const { return m_desktop; }
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_tabs; }
    [[nodiscard]] QStackedWidget* pages() const { return m_pages; }
    [[nodiscard]] ZeltoLiquidButton* viewButton() const { return m_view; }
    [[nodiscard]] ZeltoLiquidButton* saveButton() const { return m_save; }
    // The phone layout's header height now, and its bounds (expanded with the page at its top).
    [[nodiscard]] int headerHeight() const;
    [[nodiscard]] int expandedHeaderHeight() const;
    static constexpr int kCollapsedHeader = 64;

    static void openMaps(projects::LatLng point);

    // The entrance of a pushed page: 380 ms, a fade in while it rises from 4 % of its height below; its
    // own back button leaves the same way in reverse in 280 ms. Nothing moves under reduced motion.
    // A launch card that opened the page handed over its picture (maps_openers::pictureTag): it flies
    // from the card into the hero over the same 380 ms, as soon as the hero is built (within a second of
    // the entrance; later, or when the load fails, nothing flies).
    void playEntrance();
    [[nodiscard]] bool pictureFlying() const { return m_flight != nullptr; }
    [[nodiscard]] bool moving() const { return m_motion != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void close();
    [[nodiscard]] QWidget* hero(QWidget* parent, bool desktop);
    [[nodiscard]] QWidget* brochureButtons(QWidget* parent);
    void followPageScroll();
    void setHeaderHeight(int height);
    void placeBody();
    void animate(bool entering, std::function<void()> done);
    void landPicture();

    std::shared_ptr<projects::ApiService> m_api;
    ProjectExplorerState* m_state;
    QWidget* m_body = nullptr;
    bool m_desktop = false;
    int m_tab = 0;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    ZeltoLiquidButton* m_view = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
    QWidget* m_headerClip = nullptr;  // the phone header's hero area, clipped to the header's height
    QWidget* m_heroBox = nullptr;
    QWidget* m_pinned = nullptr;  // the phone layout's brochure row
    QMetaObject::Connection m_scrollLink;
    double m_rise = 0;  // the body's offset below its place, as a share of the page's height
    FrameAnimation* m_motion = nullptr;
    bool m_leaving = false;
    // The card's picture waiting for the hero, and the flight once it started.
    std::optional<picture_flight::Departure> m_arrival;
    QPointer<QWidget> m_flight;
    QPointer<HeroGallery> m_gallery;
};

}  // namespace project_explorer_page
