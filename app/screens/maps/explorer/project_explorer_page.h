// The project explorer: the full page of one classic-map project. It loads the details record, the unit
// inventory and the developer-network bundle at once and shows a hero (gallery, status, name, tags and
// the brochure buttons "View" and "Save brochure") with nine tabs: below 1100 pixels of width the hero
// stands over the tab bar and the pages, from 1100 the hero is the left five ninths and the tabs the
// right four. A failed load offers Retry and Back.
#pragma once

#include "services/maps/project_explorer_state.h"

#include <QWidget>

#include <memory>

class QStackedWidget;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;

namespace projects {
class ApiService;
}

namespace project_explorer_page {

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

    static void openMaps(projects::LatLng point);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void close();
    [[nodiscard]] QWidget* hero(QWidget* parent, bool withButtons);
    [[nodiscard]] QWidget* brochureButtons(QWidget* parent);

    std::shared_ptr<projects::ApiService> m_api;
    ProjectExplorerState* m_state;
    QWidget* m_body = nullptr;
    bool m_desktop = false;
    int m_tab = 0;
    ZeltoLiquidTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    ZeltoLiquidButton* m_view = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
};

}  // namespace project_explorer_page
