// The project details sheet: a bottom sheet over the current screen with one classic-map project: its
// header (name, place, status, "LOADING..." while a load runs), a cover banner, eight tabs and the
// "Close" and "Open in Maps" actions. It shows the record at once and refines itself when the details
// payload and the unit inventory arrive; neither load's failure is reported.
#pragma once

#include "services/maps/project_details_sheet_state.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoLiquidTabBar;

namespace projects {
class ApiService;
}

namespace project_details {

// The status's colour: green for a ready, completed or handed-over project, orange for off-plan or under
// construction, red for sold, blue-grey otherwise.
[[nodiscard]] QColor statusColour(StatusTone tone);

// The header's status chip: the text in the status colour, heavy, on that colour at 12 %.
class DetailsStatusChip final : public QWidget {
    Q_OBJECT
public:
    DetailsStatusChip(const QString& text, StatusTone tone, QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] StatusTone tone() const { return m_tone; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    StatusTone m_tone;
};

// The sheet's drag handle: a short pill in a faint tone of the divider colour; dragged up or down it
// resizes the sheet between 45 % and 96 % of the window's height, snapping to 55 %, 80 % or 96 % when
// let go.
class DetailsDragHandle final : public QWidget {
    Q_OBJECT
public:
    explicit DetailsDragHandle(std::function<void(double dy, bool done)> onDrag, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(double, bool)> m_onDrag;
    std::optional<double> m_lastY;
};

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
    // The sheet's height as a share of the window's: 0.55 at first, 0.45 … 0.96 while dragged.
    [[nodiscard]] double heightShare() const { return m_share; }
    // The share a drag let go at `share` snaps to: the nearest of 0.55, 0.8 and 0.96.
    [[nodiscard]] static double snappedShare(double share);
    // Moves the sheet's top by `dy` (down positive); `done` snaps it.
    void dragBy(double dy, bool done);
    // How much of the header and the cover shows: they scroll away with the page's content above the
    // pinned tab bar (the drag handle stays, the one way to resize the sheet with a pointer).
    [[nodiscard]] int topShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> loadPayload(QPointer<ProjectDetailsSheet> self, std::shared_ptr<projects::ApiService> api,
                                         projects::Project project);
    static QCoro::Task<void> loadUnits(QPointer<ProjectDetailsSheet> self, std::shared_ptr<projects::ApiService> api,
                                       projects::Project project);
    void redraw();
    void applyShare();
    void followPageScroll();
    void placeTop();

    ProjectDetailsSheetState m_state;
    std::function<void()> m_close;
    QLabel* m_title;
    QLabel* m_subtitle;
    QWidget* m_chips;
    QWidget* m_top;       // clips the header and the cover as they scroll away
    QWidget* m_topInner;  // the header and the cover at their full height
    int m_scrolled = 0;
    QMetaObject::Connection m_scrollLink;
    QWidget* m_banner;
    QVBoxLayout* m_bannerSlot;
    ZeltoLiquidTabBar* m_tabs;
    QStackedWidget* m_pages;
    ZeltoLiquidButton* m_openMaps;
    double m_share = 0.55;
};

}  // namespace project_details
