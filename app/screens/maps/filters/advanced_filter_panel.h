// The classic map's full filter editor: six tabs (status, price, area, units, handover, more) over a
// tab bar, a header with the number of active filters, "Reset" and a main button that shows the live
// result count. It edits the host's draft in place and reports every edit at once; there is no apply
// step. Hosts: the map's filter dialog, the launches list's sheet and its inline side panel.
//
//   auto* panel = new maps::AdvancedFilterPanel(m_draft, {.title = tr("Filters"), .initialTab = 1,
//       .onChanged = [this] { m_filters.setFilters(m_draft.copy()); },
//       .onReset = [this] { m_draft.reset(); m_filters.setFilters(m_draft.copy()); },
//       .onClose = [dialog] { dialog->close(); }}, parent);
//   panel->setProjects(loadedProjects);
//   panel->setResultCount(matching);
#pragma once

#include "models/projects/project_filters.h"
#include "models/projects/project_record.h"
#include "screens/maps/filters/filter_options.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class GlassButton;
class QStackedWidget;
class QToolButton;

namespace maps {

class FilterBottomTabBar;

struct AdvancedFilterPanelConfig {
    // The header title ("Filters" in the host's language).
    QString title;
    // The tab shown first, clamped to 0..5.
    int initialTab = 0;
    // After every edit, once the panel shows the edited draft: the host applies the draft.
    std::function<void()> onChanged;
    // "Reset": the host resets the draft (ProjectFilters::reset) and applies it; the panel then creates
    // every tab again from the reset draft by itself (the host keeps the same panel).
    std::function<void()> onReset;
    // Closes the panel. Absent: no close button, and the main button does nothing.
    std::function<void()> onClose;
};

class AdvancedFilterPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 6;

    // `draft` must outlive the panel; the panel keeps no filter value of its own.
    AdvancedFilterPanel(projects::ProjectFilters& draft, AdvancedFilterPanelConfig config, QWidget* parent = nullptr);
    ~AdvancedFilterPanel() override;

    // The host's loaded projects: the source of the option lists (rebuilt at once). Either list form.
    void setProjects(const QList<projects::Project>& projects);
    void setProjects(const QList<std::shared_ptr<const projects::Project>>& projects);
    // The host's number of matching projects, shown by the main button; call it whenever it changes.
    void setResultCount(int count);
    // Shows the draft again after the host changed it from outside (the header badge and every tab).
    void refresh();

    [[nodiscard]] int currentTab() const;
    void setCurrentTab(int index);
    [[nodiscard]] const map_shared::FilterOptions& options() const { return m_options; }

    // "Show 1 result", "Show 0 results", "Show 2 results".
    [[nodiscard]] static QString mainButtonText(int count);
    // The tab labels in order: "Status", "Price", "Area", "Units", "Handover", "More".
    [[nodiscard]] static QStringList tabLabels();

private:
    void buildTabs();
    void setOptions(map_shared::FilterOptions options);
    void renewOptionTabs();
    void edited();
    void resetPressed();
    void showHeader();

    projects::ProjectFilters& m_draft;
    AdvancedFilterPanelConfig m_config;
    map_shared::FilterOptions m_options;
    int m_resultCount = 0;
    // New options wait for the tab being typed in to be left.
    bool m_optionsStale = false;
    QLabel* m_badge = nullptr;
    QStackedWidget* m_tabs = nullptr;
    FilterBottomTabBar* m_tabBar = nullptr;
    GlassButton* m_mainButton = nullptr;
    QList<QPointer<QWidget>> m_tabViews;
};

}  // namespace maps
