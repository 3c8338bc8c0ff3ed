// The maps module's tabs (Map and Launches) as plain state: which tab is selected, which pages have
// been built (a page is built on its tab's first selection and then kept), whether the desktop rail is
// widened, and which layout a generation and a width give.
#pragma once

#include "services/maps/map_experience_resolver.h"

#include <QList>
#include <QSet>
#include <QString>

struct NavItem {
    QString icon;
    QString activeIcon;
    QString label;
};

enum class MapsShellLayout {
    launchesOnly,  // maps off: the launches list alone
    mapOnly,       // v3: the map host alone, no tabs
    desktop,       // 1100 and wider: the side rail
    narrow,        // below 1100: the floating tab bar
};

class MapsShellState {
public:
    static constexpr int kWideFrom = 1100;
    static constexpr int kMapTab = 0;
    static constexpr int kLaunchesTab = 1;
    static constexpr int kRailWidth = 72;
    static constexpr int kRailExpandedWidth = 180;
    // The map page's bottom padding under the tab bar.
    static constexpr double kTabbedBottomPadding = 84;

    MapsShellState();

    [[nodiscard]] const QList<NavItem>& navItems() const { return m_navItems; }
    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    [[nodiscard]] bool railExpanded() const { return m_railExpanded; }
    [[nodiscard]] bool isBuilt(int index) const { return m_builtPages.contains(index); }
    [[nodiscard]] const QSet<int>& builtPages() const { return m_builtPages; }

    // Selects a tab and marks its page built; false for an index that is not a tab.
    bool select(int index);
    // The launches list shown alone (maps off) is built as well.
    void markBuilt(int index) { m_builtPages.insert(index); }
    void setRailExpanded(bool expanded) { m_railExpanded = expanded; }
    [[nodiscard]] int railWidth() const { return m_railExpanded ? kRailExpandedWidth : kRailWidth; }

    [[nodiscard]] static MapsShellLayout layoutFor(MapExperienceMode mode, int width);
    // The "agent_maps" help button: on the tabbed layouts while a tab other than Map is selected.
    [[nodiscard]] bool guideButtonVisible(MapsShellLayout layout) const;

private:
    QList<NavItem> m_navItems;
    int m_selectedIndex = kMapTab;
    bool m_railExpanded = false;
    QSet<int> m_builtPages{kMapTab};
};
