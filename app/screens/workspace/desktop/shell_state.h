// The desktop workspace shell's state: the current section, the eight kept-alive sections, the sidebar's
// persisted form (mode, width, collapsed groups), its geometry by width, the sidebar's grouping and the
// header's layout. Plain logic, tested without a window; ProviderDesktopShell draws it.
#pragma once

#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_access.h"
#include "screens/workspace/desktop/section_catalogue.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace platform {
class PreferenceStore;
}

// What the shell remembers across starts.
struct ProviderDesktopShellSnapshot {
    static constexpr QLatin1String kModeKey{"PROVIDER_DESKTOP_SIDEBAR_MODE"};
    static constexpr QLatin1String kWidthKey{"PROVIDER_DESKTOP_SIDEBAR_WIDTH"};
    static constexpr QLatin1String kLastSectionKey{"PROVIDER_DESKTOP_LAST_SECTION"};
    static constexpr QLatin1String kGroupsKey{"PROVIDER_DESKTOP_NAV_GROUPS"};
    static constexpr double kMinWidth = 240;
    static constexpr double kMaxWidth = 360;
    static constexpr double kDefaultWidth = 264;

    ProviderSidebarMode sidebarMode = ProviderSidebarMode::expanded;
    double sidebarExpandedWidth = kDefaultWidth;
    std::optional<ProviderSectionId> lastSection;
    QSet<ProviderNavGroupId> collapsedGroups;

    // Mode: "hidden" and "rail" give rail, anything else expanded; width: none gives 264, any value is
    // held within 240..360; section: a name that is no section id gives none; groups: unknown names
    // are dropped.
    [[nodiscard]] static ProviderDesktopShellSnapshot fromPreferences(const platform::PreferenceStore& store);
    // The four keys in that order; the groups as their names sorted ascending. False when a write failed.
    bool saveToPreferences(platform::PreferenceStore& store) const;
    [[nodiscard]] static double clampExpandedWidth(double width);
};

struct ResolvedSidebarLayout {
    ProviderSidebarMode mode = ProviderSidebarMode::rail;
    double width = 104;
    double gap = 14;
    bool canExpand = false;
    bool resizable = false;
    friend bool operator==(const ResolvedSidebarLayout&, const ResolvedSidebarLayout&) = default;
};

// How the shell header lays out its commands in the width W its content gets.
struct ShellHeaderLayout {
    double titleMin = 160;
    double labelled = 0;
    // Actions as icon-only buttons.
    bool compact = false;
    // Title and commands in one row; otherwise the commands flow under the title.
    bool row = true;
    friend bool operator==(const ShellHeaderLayout&, const ShellHeaderLayout&) = default;
};

namespace shell_header_layout {
// `labelWidths`: each action's label measured in one line (rounded up here); `textScale` ≥ 0 (0 counts
// as 1). `fixedCommands` icon-only commands follow the actions (three; four with the deals filter).
[[nodiscard]] ShellHeaderLayout compute(double width, const QList<double>& labelWidths, double textScale,
                                        int fixedCommands = 3);
}  // namespace shell_header_layout

// The header's resolved configuration: the section default merged with what the page registered, plus
// "Open Full Screen" (once) for a section that allows it. `openFullscreen` is its action.
[[nodiscard]] ProviderDesktopUtilityConfig resolveUtilityConfig(
    const ProviderNavItem& item, const std::optional<ProviderDesktopUtilityConfig>& registered,
    std::function<void(QWidget* context)> openFullscreen);

class DesktopShellState {
public:
    static constexpr int kKeptAliveLimit = 8;

    // Side effects the state asks its view for.
    struct Hooks {
        // Pops the section's navigator to its root page (when it has a live one).
        std::function<void(ProviderSectionId)> resetSectionToRoot;
        // Saves the snapshot (not awaited).
        std::function<void(const ProviderDesktopShellSnapshot&)> persist;
        // Shows a toast (recovery notices).
        std::function<void(const QString&)> toast;
    };

    explicit DesktopShellState(ProviderSectionId initialSection = ProviderSectionId::home);
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The least recently selected first; never longer than `limit`.
    [[nodiscard]] static QList<ProviderSectionId> touch(const QList<ProviderSectionId>& keptAlive,
                                                        ProviderSectionId id, int limit = kKeptAliveLimit);

    [[nodiscard]] ProviderSectionId currentSection() const { return m_current; }
    [[nodiscard]] const QList<ProviderSectionId>& keptAlive() const { return m_keptAlive; }
    [[nodiscard]] bool isKeptAlive(ProviderSectionId id) const { return m_keptAlive.contains(id); }
    [[nodiscard]] ProviderSidebarMode sidebarMode() const { return m_mode; }
    [[nodiscard]] double sidebarExpandedWidth() const { return m_width; }
    [[nodiscard]] const QSet<ProviderNavGroupId>& collapsedGroups() const { return m_collapsed; }
    [[nodiscard]] QString searchQuery() const { return m_search; }
    [[nodiscard]] bool moduleFilterOn() const { return m_moduleFilter; }
    [[nodiscard]] ProviderDesktopShellSnapshot snapshot() const;

    // Start: `initialSection`, except calling while its control is hidden gives home.
    void start(bool callingHidden);
    // The restore at start: the sidebar state as stored; the section: the initial one, or for home the
    // stored last section, through `rules`' entry rule. Saves nothing.
    void restore(const ProviderDesktopShellSnapshot& snapshot, const SectionAccessRules& rules);

    // Selects at once: the section goes back to its root page; a different section becomes current,
    // is kept alive and the snapshot is saved. The current one again saves nothing.
    void select(ProviderSectionId id);
    // The section the workspace shows now: the entry rule's answer when a visible item has it, else
    // the first visible item's; none without visible items.
    [[nodiscard]] std::optional<ProviderSectionId> effectiveSection(const SectionAccessRules& rules) const;
    // Makes the effective section current without saving or resetting (after the frame).
    void adoptEffectiveSection(ProviderSectionId id);
    // Back inside the shell: `poppedInner` tells whether the section's navigator popped a page. Home at
    // its root answers false; any other section at its root selects home.
    bool popCurrentSectionOrRecover(bool poppedInner);
    // Shows a non-empty notice; profile for the profile target, home for every other.
    void recover(DesktopFallbackTarget target, const std::optional<QString>& notice);

    [[nodiscard]] ResolvedSidebarLayout resolveSidebarLayout(bool desktop, double availableWidth) const;
    // Held within 240..360; a change of 0.1 or more sets it, switches to expanded and saves.
    void setSidebarExpandedWidth(double width);
    void setSidebarMode(ProviderSidebarMode mode);
    void toggleGroup(ProviderNavGroupId group);
    // Not persisted.
    void setSearchQuery(const QString& query) { m_search = query; }
    void setModuleFilterOn(bool on) { m_moduleFilter = on; }

    // The offered sections per group, in catalogue order, after the module filter and the search
    // (title, description or localized group title contains the trimmed, lower-cased query).
    [[nodiscard]] std::map<ProviderNavGroupId, QList<ProviderNavItem>> groupVisibleItems(
        const SectionAccessRules& rules) const;
    // Drawn collapsed: expanded sidebar, no search text, and in the collapsed set.
    [[nodiscard]] bool isGroupCollapsed(ProviderNavGroupId group, ProviderSidebarMode shownMode) const;
    // Among the visible module sections: {open, locked}.
    [[nodiscard]] std::pair<int, int> moduleCounts(const SectionAccessRules& rules) const;

private:
    void retain(ProviderSectionId id);
    void persist();

    Hooks m_hooks;
    ProviderSectionId m_initial;
    ProviderSectionId m_current;
    QList<ProviderSectionId> m_keptAlive;
    ProviderSidebarMode m_mode = ProviderSidebarMode::expanded;
    double m_width = ProviderDesktopShellSnapshot::kDefaultWidth;
    QSet<ProviderNavGroupId> m_collapsed;
    QString m_search;
    bool m_moduleFilter = false;
};
