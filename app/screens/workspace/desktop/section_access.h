// The rules that decide whether a desktop section exists, is offered, is locked, and which section the
// shell falls back to; and the checks, with their sheets, before a section opens.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

struct ProviderDesktopSectionEntitlement {
    bool locked = false;
    // May be empty.
    QString label;
    friend bool operator==(const ProviderDesktopSectionEntitlement&, const ProviderDesktopSectionEntitlement&) = default;
};

// Plain rules over one catalogue and the environment it was built from.
class SectionAccessRules {
public:
    SectionAccessRules(SectionEnvironment environment, QList<ProviderNavItem> items);

    [[nodiscard]] const QList<ProviderNavItem>& items() const { return m_items; }
    [[nodiscard]] const SectionEnvironment& environment() const { return m_environment; }

    // The entry of the section, hidden ones included; none for a section the catalogue leaves out.
    [[nodiscard]] const ProviderNavItem* itemFor(ProviderSectionId id) const;
    // The entry's own visibility.
    [[nodiscard]] static bool isAvailable(const ProviderNavItem& item) { return item.visible(); }
    // The opportunity feed by its access alone; any other section with a module control that is not
    // enabled; property insights by its access.
    [[nodiscard]] bool isLocked(const ProviderNavItem& item) const;
    // Home for none, a missing, unavailable or locked section; otherwise the section.
    [[nodiscard]] ProviderSectionId resolvedEntry(std::optional<ProviderSectionId> id) const;
    [[nodiscard]] ProviderDesktopSectionEntitlement entitlementFor(const ProviderNavItem* item) const;
    [[nodiscard]] ProviderDesktopSectionEntitlement entitlementForSection(ProviderSectionId id) const;
    // Offered in the sidebar: its control is not hidden, it is not coming soon, and it is visible.
    [[nodiscard]] bool isVisibleInSidebar(const ProviderNavItem& item) const;

private:
    SectionEnvironment m_environment;
    QList<ProviderNavItem> m_items;
};

namespace section_access {

// The checks before a section opens, showing the gate's blocked sheet itself: the section's module
// gate; then, for the opportunity feed and property insights, the module access decision and their
// access rule. False when `context` is gone after a check.
[[nodiscard]] QCoro::Task<bool> allowItemSelection(QPointer<QWidget> context, ProviderSectionId section,
                                                   SectionEnvironment environment);

}  // namespace section_access
