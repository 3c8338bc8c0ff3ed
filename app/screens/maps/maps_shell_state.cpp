// The maps module's tab state.
#include "screens/maps/maps_shell_state.h"

// Keeps the selected tab and the set of built pages, which select updates together, and derives
// the layout from generation and width. The items must stay in the order of kMapTab and
// kLaunchesTab, because an index is a position in this list.
MapsShellState::MapsShellState()
    : m_navItems{{QStringLiteral("map_outlined"), QStringLiteral("map"), QStringLiteral("Map")},
                 {QStringLiteral("view_list"), QStringLiteral("view_list"), QStringLiteral("Launches")}} {}

bool MapsShellState::select(int index) {
    if (index < 0 || index >= m_navItems.size()) {
        return false;
    }
    m_selectedIndex = index;
    m_builtPages.insert(index);
    return true;
}

MapsShellLayout MapsShellState::layoutFor(MapExperienceMode mode, int width) {
    switch (mode) {
        case MapExperienceMode::off: return MapsShellLayout::launchesOnly;
        case MapExperienceMode::v3: return MapsShellLayout::mapOnly;
        case MapExperienceMode::classic:
        case MapExperienceMode::v2: break;
    }
    // Classic and v2 alone get here: 1099 gives narrow, 1100 desktop.
    return width >= kWideFrom ? MapsShellLayout::desktop : MapsShellLayout::narrow;
}

bool MapsShellState::guideButtonVisible(MapsShellLayout layout) const {
    return (layout == MapsShellLayout::desktop || layout == MapsShellLayout::narrow) && m_selectedIndex != kMapTab;
}
