// The project details sheet: a bottom sheet over the current screen with one classic-map project: its
// header (name, place, status, "LOADING..." while a load runs), a cover banner, eight tabs and the
// "Close" and "Open in Maps" actions. It shows the record at once and refines itself when the details
// payload and the unit inventory arrive; neither load's failure is reported.
#pragma once

#include "services/maps/project_details_sheet_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;

namespace projects {
class ApiService;
}

namespace project_details {

class ProjectDetailsSheet final : public QWidget {
    Q_OBJECT
public:
    // Starts both loads at once; `close` closes the sheet around it.
    ProjectDetailsSheet(projects::Project project, std::shared_ptr<projects::ApiService> api, std::function<void()> close,
                        QWidget* parent = nullptr);
    ~ProjectDetailsSheet() override;

    // Opens the sheet over `context`'s window.
    static void open(QWidget* context, std::shared_ptr<projects::ApiService> api, projects::Project project);
    // The web map search's host: the setting "ZELTO_MAP_SEARCH_HOST", else the public one.
    [[nodiscard]] static QString mapSearchHost();
    // Opens the web map search for the point in the browser (a failure is not reported).
    static void launchMaps(projects::LatLng point);

    [[nodiscard]] const ProjectDetailsSheetState& state() const { return m_state; }
    [[nodiscard]] ZeltoLiquidTabBar* tabBar() const { return m_tabs; }
    [[nodiscard]] QStackedWidget* pages() const { return m_pages; }
    [[nodiscard]] ZeltoLiquidButton* openInMaps() const { return m_openMaps; }

private:
    static QCoro::Task<void> loadPayload(QPointer<ProjectDetailsSheet> self, std::shared_ptr<projects::ApiService> api,
                                         projects::Project project);
    static QCoro::Task<void> loadUnits(QPointer<ProjectDetailsSheet> self, std::shared_ptr<projects::ApiService> api,
                                       projects::Project project);
    void redraw();

    ProjectDetailsSheetState m_state;
    std::function<void()> m_close;
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_chips;
    QWidget* m_banner;
    QVBoxLayout* m_bannerSlot;
    ZeltoLiquidTabBar* m_tabs;
    QStackedWidget* m_pages;
    ZeltoLiquidButton* m_openMaps;
};

}  // namespace project_details
