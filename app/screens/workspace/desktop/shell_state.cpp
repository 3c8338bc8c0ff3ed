// The desktop shell's state, its persisted sidebar, geometry, grouping and header layout.
#include "screens/workspace/desktop/shell_state.h"

#include "platform/preference_store.h"

#include <algorithm>
#include <cmath>

// ---- Snapshot ----------------------------------------------------------------------------------------

double ProviderDesktopShellSnapshot::clampExpandedWidth(double width) {
    // NaN is caught first because every comparison with it is false, so std::clamp would hand it
    // straight back. Infinities need no such check; they land on 240 or 360.
    if (std::isnan(width)) {
        return kDefaultWidth;
    }
    return std::clamp(width, kMinWidth, kMaxWidth);
}

ProviderDesktopShellSnapshot ProviderDesktopShellSnapshot::fromPreferences(const platform::PreferenceStore& store) {
    ProviderDesktopShellSnapshot snapshot;
    const std::optional<QString> mode = store.getText(kModeKey);
    // A missing key leaves the optional empty, which equals neither string and so gives expanded.
    // "hidden" is only read: saveToPreferences writes "rail" or "expanded", so the next save
    // replaces it.
    snapshot.sidebarMode = (mode == QLatin1String("rail") || mode == QLatin1String("hidden"))
                               ? ProviderSidebarMode::rail
                               : ProviderSidebarMode::expanded;
    if (const std::optional<double> width = store.getDouble(kWidthKey)) {
        snapshot.sidebarExpandedWidth = clampExpandedWidth(*width);
    } else if (const std::optional<qint64> whole = store.getInt(kWidthKey)) {
        // Reached only when getDouble gives nothing; a width held as a whole number is still
        // accepted and clamped in the same way.
        snapshot.sidebarExpandedWidth = clampExpandedWidth(static_cast<double>(*whole));
    }
    if (const std::optional<QString> last = store.getText(kLastSectionKey)) {
        snapshot.lastSection = provider_sections::fromName(*last);
    }
    if (const std::optional<QStringList> groups = store.getTextList(kGroupsKey)) {
        for (const QString& name : *groups) {
            if (const std::optional<ProviderNavGroupId> group = provider_sections::groupFromName(name)) {
                snapshot.collapsedGroups.insert(*group);
            }
        }
    }
    return snapshot;
}

bool ProviderDesktopShellSnapshot::saveToPreferences(platform::PreferenceStore& store) const {
    bool ok = store.setText(kModeKey, sidebarMode == ProviderSidebarMode::rail ? QStringLiteral("rail")
                                                                               : QStringLiteral("expanded"));
    // The write stands left of `&& ok` here and below, so short-circuiting never skips it: after
    // one failure the remaining keys are still written and the result stays false.
    ok = store.setDouble(kWidthKey, clampExpandedWidth(sidebarExpandedWidth)) && ok;
    // Without a last section the key is left as it is, not cleared.
    if (lastSection) {
        ok = store.setText(kLastSectionKey, provider_sections::name(*lastSection)) && ok;
    }
    QStringList groups;
    for (ProviderNavGroupId group : collapsedGroups) {
        groups.append(provider_sections::groupName(group));
    }
    // QSet iterates in no fixed order; sorting makes equal sets write equal lists.
    groups.sort();
    ok = store.setTextList(kGroupsKey, groups) && ok;
    return ok;
}

// ---- Header layout -------------------------------------------------------------------------------------

namespace shell_header_layout {

ShellHeaderLayout compute(double width, const QList<double>& labelWidths, double textScale,
                          int fixedCommands) {
    const double scale = textScale > 0 ? textScale : 1.0;
    ShellHeaderLayout layout;
    // The title's minimum grows with the text but stays within bounds: scale 1.5 gives 240, scale
    // 2 would give 320 and is held at 280, and scales below 1 keep 160.
    layout.titleMin = std::clamp(160.0 * scale, 160.0, 280.0);
    const auto actions = static_cast<double>(labelWidths.size());
    double labelled = (actions + 2) * 8 + 144;
    for (double label : labelWidths) {
        // Rounding up keeps a fractional label from being cut. The 60 matches what
        // ProviderHeaderActionButton adds around its label, so the two must change together.
        labelled += std::ceil(label) + 60;
    }
    layout.labelled = labelled;
    // Example with three fixed commands, scale 1 and labels of 70.2 and 90: labelled is 32 + 144 +
    // 131 + 150 = 457, so the header turns compact below 457 + 160 + 16 = 633.
    layout.compact = width < labelled + layout.titleMin + 16;
    const double commands = actions + fixedCommands;
    // Counts every command at 48 with gaps of 8, so the row holds on after labels have given way
    // to icons. In the same example the need is 160 + 16 + 240 + 32 = 448: a width of 600 is
    // compact but still one row, and 400 puts the commands under the title.
    const double rowNeed = layout.titleMin + 16 + commands * 48 + (commands - 1) * 8;
    layout.row = width >= rowNeed;
    return layout;
}

}  // namespace shell_header_layout

ProviderDesktopUtilityConfig resolveUtilityConfig(const ProviderNavItem& item,
                                                  const std::optional<ProviderDesktopUtilityConfig>& registered,
                                                  std::function<void(QWidget* context)> openFullscreen) {
    const ProviderDesktopUtilityConfig base = item.utilityConfig.value_or(ProviderDesktopUtilityConfig{});
    ProviderDesktopUtilityConfig merged = base.mergeWith(registered);
    if (!item.allowFullscreen) {
        return merged;
    }
    for (const ProviderDesktopUtilityAction& action : merged.actions) {
        // The label is the identity here. An action already carrying this exact text wins, and
        // `openFullscreen` is then dropped unused.
        if (action.label == QLatin1String("Open Full Screen")) {
            return merged;
        }
    }
    merged.actions.append({QStringLiteral("Open Full Screen"), QStringLiteral("open_in_full"),
                           std::move(openFullscreen), false});
    return merged;
}

// ---- State ---------------------------------------------------------------------------------------------

DesktopShellState::DesktopShellState(ProviderSectionId initialSection)
    : m_initial(initialSection), m_current(initialSection) {}

QList<ProviderSectionId> DesktopShellState::touch(const QList<ProviderSectionId>& keptAlive, ProviderSectionId id,
                                                  int limit) {
    QList<ProviderSectionId> next;
    next.reserve(keptAlive.size() + 1);
    // Dropping the old entry before appending moves a repeated section to the end instead of
    // listing it twice: touching a in [a, b, c] gives [b, c, a].
    for (ProviderSectionId kept : keptAlive) {
        if (kept != id) {
            next.append(kept);
        }
    }
    next.append(id);
    // Trimming from the front after the append removes the longest unused sections; with a limit
    // of 1 or more the section just touched survives.
    while (next.size() > limit) {
        next.removeFirst();
    }
    return next;
}

ProviderDesktopShellSnapshot DesktopShellState::snapshot() const {
    ProviderDesktopShellSnapshot snapshot;
    snapshot.sidebarMode = m_mode;
    snapshot.sidebarExpandedWidth = m_width;
    snapshot.lastSection = m_current;
    snapshot.collapsedGroups = m_collapsed;
    return snapshot;
}

void DesktopShellState::start(bool callingHidden) {
    // Works on a copy: m_initial keeps the requested section, which restore reads again.
    ProviderSectionId initial = m_initial;
    if (initial == ProviderSectionId::zeltoCalling && callingHidden) {
        initial = ProviderSectionId::home;
    }
    m_current = initial;
    retain(initial);
}

void DesktopShellState::restore(const ProviderDesktopShellSnapshot& snapshot, const SectionAccessRules& rules) {
    std::optional<ProviderSectionId> candidate = m_initial;
    // Home as the initial section counts as no particular request, so the stored section may
    // replace it; any other initial section beats the stored one.
    if (m_initial == ProviderSectionId::home) {
        candidate = snapshot.lastSection;
    }
    m_mode = snapshot.sidebarMode;
    // The snapshot's fields are public and may not have come through fromPreferences, so the width
    // is clamped again.
    m_width = ProviderDesktopShellSnapshot::clampExpandedWidth(snapshot.sidebarExpandedWidth);
    m_collapsed = snapshot.collapsedGroups;
    m_current = rules.resolvedEntry(candidate);
    retain(m_current);
}

void DesktopShellState::select(ProviderSectionId id) {
    // Runs before the equality check so that picking the current section again still brings it
    // back to its root page.
    if (m_hooks.resetSectionToRoot) {
        m_hooks.resetSectionToRoot(id);
    }
    if (id == m_current) {
        return;
    }
    m_current = id;
    retain(id);
    // Must follow the assignment above, since persist takes its snapshot from m_current.
    persist();
}

std::optional<ProviderSectionId> DesktopShellState::effectiveSection(const SectionAccessRules& rules) const {
    std::optional<ProviderSectionId> first;
    bool resolvedVisible = false;
    const ProviderSectionId resolved = rules.resolvedEntry(m_current);
    // The loop runs to the end because it needs two answers: the first visible item as a fallback,
    // and whether the resolved section is visible at all.
    for (const ProviderNavItem& item : rules.items()) {
        if (!rules.isVisibleInSidebar(item)) {
            continue;
        }
        if (!first) {
            first = item.id;
        }
        if (item.id == resolved) {
            resolvedVisible = true;
        }
    }
    if (!first) {
        return std::nullopt;
    }
    return resolvedVisible ? resolved : *first;
}

void DesktopShellState::adoptEffectiveSection(ProviderSectionId id) {
    if (id == m_current) {
        return;
    }
    // Nothing is saved now, but the next save for any reason, such as toggling a group, writes
    // this section as the last one.
    m_current = id;
    retain(id);
}

bool DesktopShellState::popCurrentSectionOrRecover(bool poppedInner) {
    if (poppedInner) {
        return true;
    }
    if (m_current == ProviderSectionId::home) {
        return false;
    }
    // Goes through select, so home is also reset to its root page and the change is saved.
    select(ProviderSectionId::home);
    return true;
}

void DesktopShellState::recover(DesktopFallbackTarget target, const std::optional<QString>& notice) {
    if (notice && !notice->isEmpty() && m_hooks.toast) {
        m_hooks.toast(*notice);
    }
    select(target == DesktopFallbackTarget::profile ? ProviderSectionId::profile : ProviderSectionId::home);
}

ResolvedSidebarLayout DesktopShellState::resolveSidebarLayout(bool desktop, double availableWidth) const {
    const double w = std::max(availableWidth, 0.0);
    const double stored = ProviderDesktopShellSnapshot::clampExpandedWidth(m_width);
    // At the 968 threshold below this is exactly 240, the minimum width. At 1000 it is 272, so a
    // stored 300 is shown as 272; from 1028 on the stored 300 fits.
    const double fit = ProviderDesktopShellSnapshot::clampExpandedWidth(w - 18 - 10 - 700);
    ResolvedSidebarLayout layout;
    layout.canExpand = desktop && w >= 968;
    // Only the resolved layout falls back to rail. m_mode is untouched, so an expanded sidebar
    // returns once there is room again.
    layout.mode = layout.canExpand ? m_mode : ProviderSidebarMode::rail;
    layout.width = layout.mode == ProviderSidebarMode::rail ? 104 : std::min(stored, fit);
    layout.gap = desktop ? 18 : 14;
    layout.resizable = layout.canExpand && layout.mode == ProviderSidebarMode::expanded;
    return layout;
}

void DesktopShellState::setSidebarExpandedWidth(double width) {
    const double next = ProviderDesktopShellSnapshot::clampExpandedWidth(width);
    // Compared after clamping, so dragging on past a limit saves nothing: at 360 a request for 400
    // becomes 360 again and returns here.
    if (std::abs(next - m_width) < 0.1) {
        return;
    }
    m_width = next;
    m_mode = ProviderSidebarMode::expanded;
    persist();
}

void DesktopShellState::setSidebarMode(ProviderSidebarMode mode) {
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    persist();
}

void DesktopShellState::toggleGroup(ProviderNavGroupId group) {
    if (m_collapsed.contains(group)) {
        m_collapsed.remove(group);
    } else {
        m_collapsed.insert(group);
    }
    persist();
}

std::map<ProviderNavGroupId, QList<ProviderNavItem>> DesktopShellState::groupVisibleItems(
    const SectionAccessRules& rules) const {
    const QString query = m_search.trimmed().toLower();
    // The language callback may be unset; it is tested before the call, and unset counts as not
    // Arabic.
    const bool arabic = rules.environment().arabic && rules.environment().arabic();
    std::map<ProviderNavGroupId, QList<ProviderNavItem>> grouped;
    for (ProviderNavGroupId group : provider_sections::groups()) {
        const QString groupTitle = provider_sections::groupTitle(group, arabic).toLower();
        QList<ProviderNavItem> list;
        for (const ProviderNavItem& item : rules.items()) {
            if (item.group != group || !rules.isVisibleInSidebar(item)) {
                continue;
            }
            if (m_moduleFilter && !provider_sections::isModuleSection(item.id)) {
                continue;
            }
            // A query found in the group's title keeps all of that group's items that passed the
            // checks above, whatever their own text.
            if (!query.isEmpty() && !item.title.toLower().contains(query) &&
                !item.description.toLower().contains(query) && !groupTitle.contains(query)) {
                continue;
            }
            list.append(item);
        }
        // Groups with nothing to show get no key, so a lookup must allow for a missing group.
        // Iterating the map follows the order of the group ids, not that of groups().
        if (!list.isEmpty()) {
            grouped.emplace(group, std::move(list));
        }
    }
    return grouped;
}

bool DesktopShellState::isGroupCollapsed(ProviderNavGroupId group, ProviderSidebarMode shownMode) const {
    // Takes the mode actually shown, which can be rail while m_mode is expanded. A search opens
    // every group so matches are not hidden, and the collapsed set is kept for when the text is
    // cleared.
    return shownMode == ProviderSidebarMode::expanded && m_search.trimmed().isEmpty() && m_collapsed.contains(group);
}

std::pair<int, int> DesktopShellState::moduleCounts(const SectionAccessRules& rules) const {
    int open = 0;
    int locked = 0;
    // Counts ignore the search text and the module filter, so they stay the same while the user
    // narrows the list.
    for (const ProviderNavItem& item : rules.items()) {
        if (!rules.isVisibleInSidebar(item) || !provider_sections::isModuleSection(item.id)) {
            continue;
        }
        if (rules.isLocked(item)) {
            ++locked;
        } else {
            ++open;
        }
    }
    return {open, locked};
}

void DesktopShellState::retain(ProviderSectionId id) { m_keptAlive = touch(m_keptAlive, id); }

void DesktopShellState::persist() {
    if (m_hooks.persist) {
        m_hooks.persist(snapshot());
    }
}
