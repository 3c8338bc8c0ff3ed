// The maps shell's "Launches" tab (and its only tab when the map is off): the launch catalogue as
// cards with a search field, a sort menu, the classic filters (a sheet below 1100 px, an inline side
// panel from 1100 px) and a bookmark on each card. A tap on a card opens the project.
#pragma once

#include "models/projects/project_record.h"
#include "services/maps/map_experience_resolver.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class KivoListRow;

namespace maps {

class LaunchesListState;

struct LaunchesListPageOptions {
    // Opens a project (the project explorer); absent: maps_openers::openProject.
    std::function<void(QWidget* from, const projects::Project& project)> openProject;
};

// The sort menu: one choice row a sort, in the sorts' order, the current one checked; each row is a
// control named by its text, and a choice closes the menu.
class LaunchesSortMenu final : public QFrame {
    Q_OBJECT
public:
    LaunchesSortMenu(const QString& current, std::function<void(const QString&)> onChoose, QWidget* parent);
    [[nodiscard]] const std::vector<KivoListRow*>& rows() const { return m_rows; }

private:
    std::vector<KivoListRow*> m_rows;
};

class LaunchesListPage : public QWidget, public MapsTabRefreshable {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1100;

    // Over a new classic client; loads after its first frame (and ensureLoaded() after that does nothing
    // unless the load failed or found nothing).
    explicit LaunchesListPage(QWidget* parent = nullptr);
    explicit LaunchesListPage(LaunchesListPageOptions options, QWidget* parent = nullptr);
    // Over a given state (tests); the page takes ownership.
    LaunchesListPage(std::unique_ptr<LaunchesListState> state, LaunchesListPageOptions options,
                     QWidget* parent = nullptr);
    ~LaunchesListPage() override;

    // The shell selected the Launches tab.
    void ensureLoaded() override;
    [[nodiscard]] LaunchesListState& state() { return *m_state; }
    // True from 1100 px: no app bar, filters inline on the left, three columns.
    [[nodiscard]] bool wideLayout() const;
    // Keeps the first row (the app bar, or the search field when wide) clear of the `width` px at the
    // page's top end edge, where the host lays a control of its own over the page (0: none).
    void setTopEndReserve(int width);
    // Opens the sort menu under the "Sort" button.
    LaunchesSortMenu* openSortMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Parts;
    void build();
    void redraw();
    void relayout();
    void openFilters();

    std::unique_ptr<LaunchesListState> m_state;
    LaunchesListPageOptions m_options;
    std::unique_ptr<Parts> m_parts;
    bool m_started = false;
};

}  // namespace maps
