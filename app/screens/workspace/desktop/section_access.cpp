// Section access rules and the opening checks.
#include "screens/workspace/desktop/section_access.h"

#include "screens/workspace/registry/service_access.h"
#include "shell/module_gates/module_gate_tap.h"
#include "ui/presentation/design_context.h"

// Judges sections by reading one fixed list of entries against the environment's callbacks.
// itemFor finds an entry by id, isLocked tests it, and resolvedEntry and entitlementFor build on
// that test to choose the fallback section and the label. Lock state is not stored, so a changed
// module status or access right shows in the next call. allowItemSelection stands apart: it takes
// its own copy of an environment and awaits the gates before it answers.
SectionAccessRules::SectionAccessRules(SectionEnvironment environment, QList<ProviderNavItem> items)
    : m_environment(std::move(environment)), m_items(std::move(items)) {}

// The pointer leads into m_items, so it is good only while this rules object lives and is not
// assigned to.
const ProviderNavItem* SectionAccessRules::itemFor(ProviderSectionId id) const {
    for (const ProviderNavItem& item : m_items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

bool SectionAccessRules::isLocked(const ProviderNavItem& item) const {
    using S = ProviderSectionId;
    // Decided before the module key is read, because zeroFacts already hands the module test to
    // the zero access decision.
    if (item.id == S::zeltoZero) {
        return !m_environment.zeroAllowed();
    }
    if (const std::optional<QString> key = provider_sections::moduleControlKey(item.id);
        key && !m_environment.moduleEnabled(*key)) {
        return true;
    }
    if (item.id == S::propertyInsights) {
        return !m_environment.propertyInsightsAllowed();
    }
    return false;
}

ProviderSectionId SectionAccessRules::resolvedEntry(std::optional<ProviderSectionId> id) const {
    if (!id) {
        return ProviderSectionId::home;
    }
    const ProviderNavItem* item = itemFor(*id);
    // The null test must come first, since the two tests after it dereference the entry.
    if (item == nullptr || !isAvailable(*item) || isLocked(*item)) {
        return ProviderSectionId::home;
    }
    return *id;
}

ProviderDesktopSectionEntitlement SectionAccessRules::entitlementFor(const ProviderNavItem* item) const {
    if (item == nullptr) {
        return {};
    }
    const bool arabic = m_environment.arabic && m_environment.arabic();
    // Runs before the zeltoZero case, so a section whose module is not enabled reads Unavailable
    // rather than Locked.
    if (const std::optional<QString> key = provider_sections::moduleControlKey(item->id);
        key && !m_environment.moduleEnabled(*key)) {
        return {true, design::context().copy(QStringLiteral("Unavailable"))};
    }
    const auto lockedLabel = [arabic](bool locked) {
        if (locked) {
            return arabic ? QStringLiteral("مقفل") : QStringLiteral("Locked");
        }
        return arabic ? QStringLiteral("مفتوح") : QStringLiteral("Open");
    };
    if (item->id == ProviderSectionId::zeltoZero) {
        const bool locked = !m_environment.zeroAllowed();
        return {locked, lockedLabel(locked)};
    }
    if (provider_sections::isAccessLabelled(item->id)) {
        // The module test has passed by now, so of the labelled sections only propertyInsights can
        // still turn out locked.
        const bool locked = isLocked(*item);
        return {locked, lockedLabel(locked)};
    }
    return {false, item->status()};
}

ProviderDesktopSectionEntitlement SectionAccessRules::entitlementForSection(ProviderSectionId id) const {
    return entitlementFor(itemFor(id));
}

bool SectionAccessRules::isVisibleInSidebar(const ProviderNavItem& item) const {
    // Only the hidden status removes an entry; a module that is neither enabled nor hidden stays
    // listed and shows as locked.
    if (const std::optional<QString> key = provider_sections::moduleControlKey(item.id);
        key && m_environment.moduleHidden(*key)) {
        return false;
    }
    return !item.isComingSoon() && item.visible();
}

namespace section_access {

// The parameters are taken by value so that they live in the coroutine while it is suspended.
QCoro::Task<bool> allowItemSelection(QPointer<QWidget> context, ProviderSectionId section,
                                     SectionEnvironment environment) {
    using S = ProviderSectionId;
    if (const std::optional<QString> key = provider_sections::moduleControlKey(section)) {
        QCoro::Task<bool> gate = ZeltoModuleGateTap::canOpen(context, *key);
        const bool open = co_await std::move(gate);
        if (!open) {
            co_return false;
        }
    }
    // The widget may have been destroyed during the await, which empties the QPointer.
    if (!context) {
        co_return false;
    }
    if (section == S::zeltoZero) {
        QCoro::Task<bool> decision = requireServiceAccessOrShowSheet(context, ServiceKey::zeltoZero);
        const bool allowed = co_await std::move(decision);
        // The access rule is asked after the await, so a right that changed meanwhile counts.
        co_return allowed && context && environment.zeroAllowed();
    }
    if (section == S::propertyInsights) {
        QCoro::Task<bool> decision = requireServiceAccessOrShowSheet(context, ServiceKey::propertyInsights);
        const bool allowed = co_await std::move(decision);
        co_return allowed && context && environment.propertyInsightsAllowed();
    }
    co_return true;
}

}  // namespace section_access
