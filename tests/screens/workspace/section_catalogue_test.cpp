// The section catalogue, the section access rules and the sidebar's grouping, over a scripted session.
#include "workspace_test_support.h"

#include "screens/workspace/desktop/shell_state.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

using S = ProviderSectionId;
using G = ProviderNavGroupId;
using workspace_test::environmentOf;
using workspace_test::FakeSession;

namespace {

// Drives the catalogue, the access rules and the sidebar state through one scripted session, with
// no services behind them. Each test edits the shared session, builds a fresh set of rules from it
// and then asks those rules for items, entitlements and entry sections. The sidebar tests pass the
// same rules to a shell state, which holds the search text, the module filter and the collapsed
// groups. The items are built when the rules are made, so a changed session calls for new rules
// before the next expectation.
struct Catalogue {
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    // The environment's callbacks share the session, while the item list is built once from them
    // here. Calling this again after editing the session gives titles, statuses and presence that
    // match the edit.
    [[nodiscard]] SectionAccessRules rules() const {
        const SectionEnvironment env = environmentOf(session);
        return SectionAccessRules(env, provider_sections::buildItems(env));
    }
};

// Keeps the order of the list, so a comparison against an expected list checks the order as well
// as the members.
QList<S> idsOf(const QList<ProviderNavItem>& items) {
    QList<S> ids;
    for (const ProviderNavItem& item : items) {
        ids.append(item.id);
    }
    return ids;
}

QStringList titlesOf(const QList<ProviderNavItem>& items) {
    QStringList titles;
    for (const ProviderNavItem& item : items) {
        titles.append(item.title);
    }
    return titles;
}

}  // namespace

TEST(SectionCatalogue, EntriesGroupsAndLanguages) {
    Catalogue catalogue;
    // The list is held by value because the rules it comes from are a temporary that ends with
    // this statement.
    const QList<ProviderNavItem> items = catalogue.rules().items();
    ASSERT_EQ(items.size(), 28);
    // Every section's tile and header action draws its glyph (a name without a drawing leaves it blank).
    for (const ProviderNavItem& item : items) {
        EXPECT_TRUE(app_icons::has(item.icon)) << item.icon.toStdString();
        // An item without a utility configuration falls back to a default one. The actions are a
        // data member of that temporary, so binding the loop to them keeps the whole configuration
        // alive until the loop ends.
        for (const ProviderDesktopUtilityAction& action :
             item.utilityConfig.value_or(ProviderDesktopUtilityConfig{}).actions) {
            EXPECT_TRUE(app_icons::has(action.icon)) << action.icon.toStdString();
        }
    }
    // The overview id exists in the enum but has no entry in the catalogue, so looking up a
    // section must allow for ids without an item.
    EXPECT_FALSE(idsOf(items).contains(S::overview));
    EXPECT_EQ(provider_sections::name(S::financeRequests), QStringLiteral("financeRequests"));
    EXPECT_EQ(provider_sections::fromName(QStringLiteral("zeltoRfp")), S::zeltoRfp);
    // Names are matched with their exact case: a capital first letter gives no section instead of
    // the nearest one.
    EXPECT_FALSE(provider_sections::fromName(QStringLiteral("ZeltoRfp")).has_value());

    // Switching maps off removes the entry itself, not just its tile: 28 items become 27 and the
    // lookup returns null. Code that dereferences itemFor for this section has to check first.
    catalogue.session->mapsOff = true;
    const SectionAccessRules noMaps = catalogue.rules();
    EXPECT_EQ(noMaps.items().size(), 27);
    EXPECT_EQ(noMaps.itemFor(S::zeltoMaps), nullptr);
    DesktopShellState state;
    const auto grouped = state.groupVisibleItems(noMaps);
    // With maps gone, the intelligence map leads the growth group.
    EXPECT_EQ(grouped.at(G::growth).first().id, S::intelligenceMap);
    EXPECT_EQ(titlesOf(grouped.at(G::workspace)), (QStringList{QStringLiteral("Home"), QStringLiteral("Profile")}));

    // Maps are still off here; the language alone changes. Titles follow it where a translation
    // exists, while the CRM title, the referral description and the status texts read the same in
    // Arabic.
    catalogue.session->arabic = true;
    const SectionAccessRules arabic = catalogue.rules();
    EXPECT_EQ(arabic.itemFor(S::home)->title, QStringLiteral("الرئيسية"));
    EXPECT_EQ(arabic.itemFor(S::zeltoLeads)->title, QStringLiteral("CRM"));
    EXPECT_EQ(arabic.itemFor(S::zeltoRefer)->description, QStringLiteral("Referral opportunities and commission requests"));
    EXPECT_EQ(arabic.itemFor(S::home)->status(), QStringLiteral("Command view"));
    EXPECT_EQ(arabic.itemFor(S::deals)->status(), QStringLiteral("0 tracked"));
}

TEST(SectionCatalogue, OfferedSectionsFollowPermissionsConfigurationAndModuleControls) {
    Catalogue catalogue;
    // The wallet and its history both depend on online payment. The bank details do not, and stay
    // offered with payment off.
    catalogue.session->onlinePayment = false;
    // The control's key and the section's id differ: the leads section answers to the key
    // workspace.crm.
    catalogue.session->statuses.insert(QStringLiteral("workspace.crm"), QStringLiteral("hidden"));
    SectionAccessRules rules = catalogue.rules();
    // The rules are captured by reference, so assigning new rules below changes what this helper
    // answers. The null check covers sections that are missing from the catalogue altogether.
    const auto offered = [&rules](S id) {
        const ProviderNavItem* item = rules.itemFor(id);
        return item != nullptr && rules.isVisibleInSidebar(*item);
    };
    EXPECT_FALSE(offered(S::wallet));
    EXPECT_FALSE(offered(S::walletHistory));
    EXPECT_TRUE(offered(S::bankDetails));
    EXPECT_FALSE(offered(S::zeltoLeads)) << "hidden by its control";
    EXPECT_NE(rules.itemFor(S::zeltoLeads), nullptr) << "but still in the catalogue";
    EXPECT_FALSE(offered(S::zeltoRfp)) << "no control of its own: hidden even for an agent";
    EXPECT_FALSE(offered(S::zeltoCalling));

    // The scripted session answers "hidden" for these two until they have an entry, so an explicit
    // "enabled" is what brings them into the sidebar.
    catalogue.session->statuses.insert(QStringLiteral("workspace.zeltoRfp"), QStringLiteral("enabled"));
    catalogue.session->statuses.insert(QStringLiteral("workspace.zeltoCalling"), QStringLiteral("enabled"));
    rules = catalogue.rules();
    EXPECT_TRUE(offered(S::zeltoRfp));
    EXPECT_TRUE(offered(S::zeltoCalling));
    EXPECT_EQ(rules.entitlementForSection(S::zeltoCalling), (ProviderDesktopSectionEntitlement{false, QStringLiteral("Open")}));

    // Denied features count for employees only, so both fields are needed. Denying lead_store
    // closes calling and leaves requests for proposals open, although their controls are both
    // enabled.
    catalogue.session->employee = true;
    catalogue.session->deniedFeatures = {QStringLiteral("lead_store")};
    rules = catalogue.rules();
    EXPECT_TRUE(offered(S::zeltoRfp));
    EXPECT_FALSE(offered(S::zeltoCalling)) << "an employee without lead_store";
}

TEST(SectionAccessRules, LockedLabelsAndTheEntryFallback) {
    Catalogue catalogue;
    // This assignment replaces the whole table, so sections not listed fall back to the session's
    // defaults: "hidden" for requests for proposals, "enabled" for the wallet and the monitor.
    catalogue.session->statuses = {{QStringLiteral("workspace.deals"), QStringLiteral("maintenance")},
                                   {QStringLiteral("workspace.zeltoMedia"), QStringLiteral("beta")},
                                   {QStringLiteral("workspace.zeltoCalling"), QStringLiteral("enabled")}};
    const SectionAccessRules rules = catalogue.rules();
    struct Case {
        S id;
        ProviderDesktopSectionEntitlement entitlement;
        S entry;
    };
    // A locked section resolves to home and an open one to itself. The label of an open section is
    // not always "Open": home carries its own text and the profile has none.
    const QList<Case> cases = {
        {S::deals, {true, QStringLiteral("Unavailable")}, S::home},
        // A status this client does not know keeps the section closed.
        {S::zeltoMedia, {true, QStringLiteral("Unavailable")}, S::home},
        {S::zeltoCalling, {false, QStringLiteral("Open")}, S::zeltoCalling},
        {S::zeltoRfp, {true, QStringLiteral("Unavailable")}, S::home},
        {S::home, {false, QStringLiteral("Command view")}, S::home},
        {S::zeltoMonitor, {false, QStringLiteral("Open")}, S::zeltoMonitor},
        {S::wallet, {false, QStringLiteral("Open")}, S::wallet},
        {S::profile, {false, QString()}, S::profile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules.entitlementForSection(c.id), c.entitlement) << provider_sections::name(c.id).toStdString();
        EXPECT_EQ(rules.resolvedEntry(c.id), c.entry) << provider_sections::name(c.id).toStdString();
    }
    // No requested section at all ends at home too, the same place a locked one leads to.
    EXPECT_EQ(rules.resolvedEntry(std::nullopt), S::home);
    // An id without a catalogue entry gets the default entitlement instead of a failure.
    EXPECT_EQ(rules.entitlementForSection(S::overview), ProviderDesktopSectionEntitlement{});
}

TEST(SectionAccessRules, OpportunityFeedInsightsAndTheIntelligenceMapAskTheirOwnAccess) {
    Catalogue catalogue;
    catalogue.session->employee = true;
    catalogue.session->deniedFeatures = {QStringLiteral("ai")};
    SectionAccessRules rules = catalogue.rules();
    EXPECT_FALSE(rules.isVisibleInSidebar(*rules.itemFor(S::zeltoZero))) << "an employee without ai";
    // A missing permission is labelled "Locked", where a closed module control gives
    // "Unavailable". The two reasons stay distinguishable to the user.
    EXPECT_EQ(rules.entitlementForSection(S::zeltoZero), (ProviderDesktopSectionEntitlement{true, QStringLiteral("Locked")}));
    EXPECT_EQ(rules.entitlementForSection(S::propertyInsights),
              (ProviderDesktopSectionEntitlement{true, QStringLiteral("Locked")}));
    EXPECT_FALSE(rules.isLocked(*rules.itemFor(S::intelligenceMap)));

    // The remote switch closes the insights for an agent too (their access asks it); the intelligence
    // map's tile follows its module control alone, and so does the opportunity feed's access.
    catalogue.session->employee = false;
    // The denial of ai is still listed but no longer counts, since the session has just stopped
    // being an employee. What closes the insights below is therefore the switch alone.
    catalogue.session->intelligenceSwitch = false;
    rules = catalogue.rules();
    EXPECT_FALSE(rules.isLocked(*rules.itemFor(S::intelligenceMap)));
    EXPECT_EQ(rules.resolvedEntry(S::intelligenceMap), S::intelligenceMap);
    EXPECT_EQ(rules.entitlementForSection(S::intelligenceMap), (ProviderDesktopSectionEntitlement{false, QStringLiteral("Open")}));
    EXPECT_TRUE(rules.isLocked(*rules.itemFor(S::propertyInsights)));
    EXPECT_FALSE(rules.isLocked(*rules.itemFor(S::zeltoZero)));

    // The insights' tile asks only their own access: the map's and the monitor's controls leave it open.
    catalogue.session->intelligenceSwitch = true;
    catalogue.session->statuses.insert(QStringLiteral("workspace.zeltoMonitor"), QStringLiteral("locked"));
    catalogue.session->statuses.insert(QStringLiteral("workspace.intelligenceMap"), QStringLiteral("locked"));
    rules = catalogue.rules();
    EXPECT_FALSE(rules.isLocked(*rules.itemFor(S::propertyInsights)));
    EXPECT_EQ(rules.entitlementForSection(S::propertyInsights), (ProviderDesktopSectionEntitlement{false, QStringLiteral("Open")}));
    EXPECT_TRUE(rules.isLocked(*rules.itemFor(S::intelligenceMap)));
}

TEST(SidebarGrouping, SearchModuleFilterAndCounts) {
    // The design context is one instance shared between tests, so the language is set here and not
    // assumed.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    Catalogue catalogue;
    catalogue.session->statuses.insert(QStringLiteral("workspace.zeltoAcademy"), QStringLiteral("maintenance"));
    const SectionAccessRules rules = catalogue.rules();
    DesktopShellState state;

    // The spaces around the word must not prevent the match.
    state.setSearchQuery(QStringLiteral(" CRM "));
    auto grouped = state.groupVisibleItems(rules);
    ASSERT_EQ(grouped.size(), 1U);
    EXPECT_EQ(idsOf(grouped.at(G::sales)), QList<S>{S::zeltoLeads});

    // A query that matches the group's own name brings in its visible items, whatever their titles
    // say.
    state.setSearchQuery(QStringLiteral("sales"));
    grouped = state.groupVisibleItems(rules);
    ASSERT_EQ(grouped.size(), 1U);
    EXPECT_EQ(grouped.at(G::sales).size(), 9) << "the whole sales group (RFP and calling stay hidden)";

    state.setSearchQuery(QStringLiteral("payouts"));
    grouped = state.groupVisibleItems(rules);
    EXPECT_EQ(idsOf(grouped.at(G::finance)), QList<S>{S::wallet}) << "found by its description only";
    EXPECT_EQ(grouped.size(), 1U);

    state.setSearchQuery(QStringLiteral("zzz"));
    // Groups without a match are left out of the result, so a search that finds nothing gives an
    // empty map and not a set of empty groups.
    EXPECT_TRUE(state.groupVisibleItems(rules).empty());

    state.setSearchQuery(QString());
    state.setModuleFilterOn(true);
    grouped = state.groupVisibleItems(rules);
    // A group with no modules has no entry, which is why count() is asked here and not at().
    EXPECT_EQ(grouped.count(G::workspace), 0U);
    EXPECT_EQ(grouped.count(G::support), 0U);
    for (const auto& [group, items] : grouped) {
        for (const ProviderNavItem& item : items) {
            EXPECT_TRUE(provider_sections::isModuleSection(item.id)) << provider_sections::name(item.id).toStdString();
        }
    }
    // Hidden sections belong to neither number. Of 21 modules two are hidden, leaving 19: one
    // locked by maintenance and 18 open.
    const auto [open, locked] = state.moduleCounts(rules);
    EXPECT_EQ(locked, 1) << "the academy in maintenance";
    EXPECT_EQ(open + locked, 19) << "21 module sections less RFP and calling (hidden)";

    // Only the session turns Arabic; the design context stays English. The query is the Arabic
    // name of the sales group.
    catalogue.session->arabic = true;
    state.setModuleFilterOn(false);
    state.setSearchQuery(QStringLiteral("المبيعات"));
    grouped = state.groupVisibleItems(catalogue.rules());
    EXPECT_EQ(grouped.size(), 1U);
    EXPECT_EQ(grouped.count(G::sales), 1U);
}

TEST(SidebarGrouping, CollapsedGroupsOpenWhileSearchingAndInTheRail) {
    DesktopShellState state;
    // The collapse is remembered apart from what is shown: the rail and a running search both show
    // the group open without clearing it.
    state.toggleGroup(G::growth);
    EXPECT_TRUE(state.isGroupCollapsed(G::growth, ProviderSidebarMode::expanded));
    EXPECT_FALSE(state.isGroupCollapsed(G::growth, ProviderSidebarMode::rail));
    state.setSearchQuery(QStringLiteral("map"));
    EXPECT_FALSE(state.isGroupCollapsed(G::growth, ProviderSidebarMode::expanded));
    // A query of spaces counts as no search, so the remembered collapse shows again.
    state.setSearchQuery(QStringLiteral("  "));
    EXPECT_TRUE(state.isGroupCollapsed(G::growth, ProviderSidebarMode::expanded));
    state.toggleGroup(G::growth);
    EXPECT_FALSE(state.isGroupCollapsed(G::growth, ProviderSidebarMode::expanded));
}
