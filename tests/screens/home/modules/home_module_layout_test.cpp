// The home module layout, its per-user preferences, the catalogue and the grid's paging and measures.
#include "screens/home/modules/home_module_catalog.h"
#include "screens/home/modules/provider_home_layout.h"
#include "screens/workspace/registry/service_registry.h"
#include "services/error_reporting/error_reporting.h"

#include "platform/platform_services.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_platform.h"

#include <gtest/gtest.h>

namespace {

using K = ServiceKey;

QList<ServiceKey> keys(std::initializer_list<ServiceKey> list) {
    return QList<ServiceKey>(list);
}

// Maps each key to its name in the same order, so an expected list can be written as plain strings
// and a difference in order fails as well.
QStringList names(const QList<ServiceKey>& list) {
    QStringList result;
    for (ServiceKey key : list) {
        result.append(workspace_module_control::serviceKeyName(key));
    }
    return result;
}

// The first argument false asks for an agent's catalogue, which takes no permission check, so an
// empty one is passed. The predicate names the modules hidden from outside. Of the 23 modules of
// the initial layout, three belong to the presentation and two are hidden here, which leaves the
// 18 that later tests count on.
QList<ServiceKey> agentCatalogue() {
    return home_modules::catalogFor(
        false, {}, [](ServiceKey key) { return key == K::zeltoCalling || key == K::zeltoRfp; });
}

// Puts the fake platform behind the global registry for one test. The fake is a member, so it is
// built before the constructor body registers it and destroyed only after the destructor body has
// cleared the pointer.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { platform_services::setRegistry(&platform.registry()); }
    ~PreferencesTest() override {
        platform_services::setRegistry(nullptr);
        // The observer is global too, and the failed write test installs one that refers to a
        // local counter, so it must not stay in place for later tests.
        ZeltoAppErrorReporter::setObserverForTests({});
    }
    fakes::FakePlatform platform;
};

}  // namespace

TEST(ProviderHomeLayout, ReorderCountsTheNewIndexBeforeTheModuleIsTakenOut) {
    // One module is hidden from the start, so that the loop can also show that a move leaves the
    // hidden set alone.
    const ProviderHomeLayout abc(keys({K::crm, K::aiChat, K::zeltoMaps}), {K::aiChat});
    struct Case {
        int from;
        int to;
        QList<ServiceKey> order;
    };
    // The target is a gap counted with the module still in place. Moving 0 to 2 takes crm out,
    // which shifts the gap down to 1 and gives aiChat, crm, zeltoMaps. Moving up, as in 2 to 0,
    // needs no shift. With three modules the source runs from 0 to 2 and the target from 0 to 3,
    // where 3 means the end. Anything outside returns the same order and is not clamped.
    const QList<Case> cases{
        {0, 2, keys({K::aiChat, K::crm, K::zeltoMaps})},
        {2, 0, keys({K::zeltoMaps, K::crm, K::aiChat})},
        {0, 3, keys({K::aiChat, K::zeltoMaps, K::crm})},
        {1, 1, keys({K::crm, K::aiChat, K::zeltoMaps})},
        {-1, 0, abc.order()},
        {3, 0, abc.order()},
        {0, 4, abc.order()},
        {1, -1, abc.order()},
    };
    for (const Case& c : cases) {
        const ProviderHomeLayout moved = abc.reorder(c.from, c.to);
        EXPECT_EQ(moved.order(), c.order) << c.from << " to " << c.to;
        EXPECT_EQ(moved.hidden(), abc.hidden());
    }
}

TEST(ProviderHomeLayout, VisibilityRefusesToHideTheLastFavourite) {
    const ProviderHomeLayout two(keys({K::crm, K::aiChat}), {});
    const ProviderHomeLayout one = two.withVisibility(K::aiChat, false);
    EXPECT_EQ(one.visible(), keys({K::crm}));
    // Hiding crm would leave nothing visible, so the call gives back an equal layout.
    EXPECT_EQ(one.withVisibility(K::crm, false), one);
    EXPECT_EQ(one.withVisibility(K::aiChat, true).visible(), keys({K::crm, K::aiChat}));
    // The input is left as it was.
    EXPECT_EQ(two.visible().size(), 2);
}

TEST(ProviderHomeLayout, PinCloseDealMovesItFirstAndShowsIt) {
    // addDeal starts second and hidden, so the pin has to change both its place and its state.
    // aiChat is hidden as well, to show that no other module is revealed.
    const ProviderHomeLayout stored(keys({K::crm, K::addDeal, K::aiChat}), {K::addDeal, K::aiChat});
    const ProviderHomeLayout pinned = stored.pinCloseDeal();
    EXPECT_EQ(pinned.order(), keys({K::addDeal, K::crm, K::aiChat}));
    EXPECT_TRUE(pinned.isVisible(K::addDeal));
    EXPECT_FALSE(pinned.isVisible(K::aiChat));
    const ProviderHomeLayout without(keys({K::crm}), {});
    // The pin never adds addDeal to a layout that lacks it.
    EXPECT_EQ(without.pinCloseDeal(), without);
}

TEST(ProviderHomeLayout, SanitizeKeepsExactlyTheCatalogue) {
    const QList<ServiceKey> catalogue = keys({K::addDeal, K::crm, K::aiChat, K::zeltoMaps});
    struct Case {
        const char* name;
        QStringList hidden;
        QStringList ordered;
        QStringList order;
        QStringList hiddenAfter;
    };
    // Stored names are filtered first, then the catalogue fills the gaps. In the third case only
    // zeltoMaps survives from the stored order, so addDeal, crm and aiChat follow it in catalogue
    // order. In the last case crm leads the stored order, so crm is the one shown when everything
    // was hidden.
    const QList<Case> cases{
        {"nothing stored", {}, {}, {"addDeal", "crm", "aiChat", "zeltoMaps"}, {}},
        {"duplicates keep their first place",
         {"aiChat", "aiChat"},
         {"aiChat", "crm", "aiChat"},
         {"aiChat", "crm", "addDeal", "zeltoMaps"},
         {"aiChat"}},
        {"unknown and foreign names are dropped",
         {"pemqaMarketplace", "nonsense", "crm"},
         {"nonsense", "zeltoMaps", "weeklyBrief"},
         {"zeltoMaps", "addDeal", "crm", "aiChat"},
         {"crm"}},
        {"all hidden shows the first of the order",
         {"addDeal", "crm", "aiChat", "zeltoMaps"},
         {"crm"},
         {"crm", "addDeal", "aiChat", "zeltoMaps"},
         {"addDeal", "aiChat", "zeltoMaps"}},
    };
    for (const Case& c : cases) {
        // Hidden names come before ordered names. Both are string lists, so swapping them would
        // still compile.
        const ProviderHomeLayout layout = ProviderHomeLayout::sanitize(catalogue, c.hidden, c.ordered);
        EXPECT_EQ(layout.orderNames(), c.order) << c.name;
        EXPECT_EQ(layout.hiddenNames(), c.hiddenAfter) << c.name;
    }
    // With an empty catalogue there is no first module to show, and the stored name does not bring
    // one back.
    EXPECT_TRUE(ProviderHomeLayout::sanitize({}, {QStringLiteral("crm")}, {}).order().isEmpty());
}

TEST(ProviderHomeLayout, ResetAndFirstStartFavourites) {
    const QList<ServiceKey> catalogue = agentCatalogue();
    EXPECT_EQ(catalogue.size(), 18);
    const ProviderHomeLayout reset = ProviderHomeLayout::v2Defaults(catalogue);
    // A reset also fixes the order, with addDeal in front; the visible names are listed in that
    // order.
    EXPECT_EQ(reset.order().first(), K::addDeal);
    EXPECT_EQ(names(reset.visible()),
              (QStringList{"addDeal", "zeltoMaps", "crm", "zeltoMonitor", "propertyInsights"}));

    // A catalogue with none of the favourites: its first module is shown.
    const ProviderHomeLayout none = ProviderHomeLayout::v2Defaults(keys({K::aiChat, K::buyLeads}));
    EXPECT_EQ(none.visible(), keys({K::aiChat}));

    // The initial layout: every module in catalogue order, nothing hidden.
    const ProviderHomeLayout initial = ProviderHomeLayout::initial();
    // The initial layout takes no catalogue, so it also holds modules that an agent's catalogue
    // leaves out.
    EXPECT_EQ(initial.order().size(), 23);
    EXPECT_EQ(initial.order().first(), K::addDeal);
    EXPECT_EQ(initial.order().last(), K::weeklyBrief);
    EXPECT_TRUE(initial.hidden().empty());
}

TEST(ProviderHomeLayoutPreferences, KeysArePerUserWithTheIdClamped) {
    struct Case {
        std::int64_t id;
        const char* key;
    };
    // Ids are clamped to the range 0 to 2147483648, both ends included. So -5 uses the key of user
    // 0, and 9999999999 ends up on the same key as 2147483648.
    const QList<Case> cases{
        {42, "provider_home_module_order_v1:42"},
        {-5, "provider_home_module_order_v1:0"},
        {2147483648LL, "provider_home_module_order_v1:2147483648"},
        {9999999999LL, "provider_home_module_order_v1:2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProviderHomeLayoutPreferences::key(ProviderHomeLayoutPreferences::kOrderPrefix, c.id),
                  QString::fromLatin1(c.key));
    }
    EXPECT_EQ(ProviderHomeLayoutPreferences::key(ProviderHomeLayoutPreferences::kHiddenPrefix, 7),
              u"provider_home_module_hidden_v1:7");
}

TEST_F(PreferencesTest, AFirstLoadHasSixFavouritesAndNothingIsWrittenBack) {
    const ProviderHomeLayout first =
        store_test::finish(ProviderHomeLayoutPreferences().load(agentCatalogue(), 42)).pinCloseDeal();
    // Six here against five after a reset: the first start also shows zeltoZero.
    EXPECT_EQ(names(first.visible()),
              (QStringList{"addDeal", "zeltoMaps", "crm", "zeltoMonitor", "propertyInsights", "zeltoZero"}));
    // addDeal already leads the catalogue, so the pin leaves the order untouched.
    EXPECT_EQ(first.order(), agentCatalogue());
    EXPECT_TRUE(platform.preferences().keys().isEmpty());
}

TEST_F(PreferencesTest, SavedLayoutsComeBackPerUser) {
    const QList<ServiceKey> catalogue = agentCatalogue();
    // Differs from the defaults in both order and visibility, so neither half of the stored layout
    // can get lost unnoticed.
    const ProviderHomeLayout mine =
        ProviderHomeLayout::v2Defaults(catalogue).reorder(3, 1).withVisibility(K::aiChat, true);
    store_test::finish(ProviderHomeLayoutPreferences().save(mine, 42));
    // The order and the hidden list have separate keys but are saved in one write.
    EXPECT_EQ(platform.preferences().writeCount(), 1);
    EXPECT_EQ(platform.preferences().getTextList(QStringLiteral("provider_home_module_order_v1:42")),
              mine.orderNames());
    EXPECT_EQ(store_test::finish(ProviderHomeLayoutPreferences().load(catalogue, 42)), mine);
    // Another user still gets the first-start layout.
    EXPECT_EQ(store_test::finish(ProviderHomeLayoutPreferences().load(catalogue, 43)).visible().size(), 6);
}

TEST_F(PreferencesTest, AModuleHiddenByTheBackEndIsLeftOutAndComesBackAtTheEnd) {
    const QList<ServiceKey> catalogue = agentCatalogue();
    ProviderHomeLayout stored = ProviderHomeLayout::v2Defaults(catalogue);
    // crm is moved to second place, so that its later return at the end is clearly a loss of
    // position and not its usual place.
    stored = stored.reorder(static_cast<int>(stored.order().indexOf(K::crm)), 1);
    store_test::finish(ProviderHomeLayoutPreferences().save(stored, 5));
    QList<ServiceKey> withoutCrm = catalogue;
    withoutCrm.removeAll(K::crm);
    const ProviderHomeLayout meanwhile =
        store_test::finish(ProviderHomeLayoutPreferences().load(withoutCrm, 5));
    EXPECT_FALSE(meanwhile.order().contains(K::crm));
    // Saved while crm is hidden: its place and state are lost.
    store_test::finish(ProviderHomeLayoutPreferences().save(meanwhile, 5));
    // The second save holds no trace of crm, in the order or in the hidden list. Loading with the
    // full catalogue therefore treats it as a new module: appended last, and visible because
    // nothing hides it.
    const ProviderHomeLayout back = store_test::finish(ProviderHomeLayoutPreferences().load(catalogue, 5));
    EXPECT_EQ(back.order().last(), K::crm);
    EXPECT_TRUE(back.isVisible(K::crm));
}

TEST_F(PreferencesTest, AFailedWriteGoesToTheErrorReporterAndNothingThrows) {
    int reported = 0;
    ZeltoAppErrorReporter::setObserverForTests(
        [&reported](const std::exception_ptr&, bool fatal, const std::optional<QString>&) {
            EXPECT_FALSE(fatal);
            ++reported;
        });
    // A failing store must not disturb the caller: save ends without throwing and passes the
    // failure on once, as not fatal.
    platform.preferences().failWrites();
    EXPECT_NO_THROW(
        store_test::finish(ProviderHomeLayoutPreferences().save(ProviderHomeLayout::initial(), 1)));
    EXPECT_EQ(reported, 1);
    // A stored list of another kind counts as absent.
    platform.preferences().allowWrites();
    // The hidden key now holds a plain text. Were it read as a list with crm in it, only crm would
    // be hidden and 17 modules shown; six means the first-start layout was used.
    ASSERT_TRUE(platform.preferences().setText(QStringLiteral("provider_home_module_hidden_v1:1"),
                                               QStringLiteral("crm")));
    EXPECT_EQ(store_test::finish(ProviderHomeLayoutPreferences().load(agentCatalogue(), 1)).visible().size(),
              6);
}

TEST(HomeModuleCatalog, EmployeesSeeTheModulesOfTheirPermissions) {
    const auto granted = [](QStringList permissions) {
        // The list is captured by value because the returned function outlives the parameter of
        // the outer one.
        return [permissions](QStringView key) { return permissions.contains(key.toString()); };
    };
    struct Case {
        const char* name;
        QStringList permissions;
        QStringList modules;
    };
    // The modules come out in catalogue order, not in that of the permissions: with crm and
    // lead_store, zeltoCalling follows buyLeads. Without permissions the list stays empty, with no
    // fallback module.
    const QList<Case> cases{
        {"home only", {"home"}, {"weeklyBrief"}},
        {"ai without intelligence", {"ai"}, {"zeltoAgent", "aiChat", "zeltoAiStudio"}},
        {"intelligence and ai",
         {"intelligence_map", "ai"},
         {"zeltoMonitor", "propertyInsights", "zeltoZero", "intelligenceMap", "zeltoAgent", "aiChat",
          "zeltoAiStudio"}},
        {"tools lose the presentation's three", {"tools"}, {"zeltoListing", "zeltoMedia", "zeltoAcademy"}},
        {"crm and leads", {"crm", "lead_store"}, {"crm", "zeltoRfp", "buyLeads", "zeltoCalling"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        // The empty last argument hides nothing, so zeltoRfp and zeltoCalling can appear here,
        // unlike in the agent's catalogue.
        EXPECT_EQ(names(home_modules::catalogFor(true, granted(c.permissions), {})), c.modules) << c.name;
    }
    const QStringList all{"home",  "deals",   "crm",       "ai", "maps", "intelligence_map",
                          "tools", "support", "lead_store"};
    // No permission opens pemqaMarketplace to an employee, even with all nine of these granted; an
    // agent does get it.
    EXPECT_FALSE(home_modules::catalogFor(true, granted(all), {}).contains(K::pemqaMarketplace));
    // An agent gets every module but the presentation's three, less the hidden ones.
    const QList<ServiceKey> agent = agentCatalogue();
    EXPECT_EQ(agent.first(), K::addDeal);
    EXPECT_FALSE(agent.contains(K::mediaHub));
    EXPECT_FALSE(agent.contains(K::zeltoCalling));
    EXPECT_TRUE(agent.contains(K::pemqaMarketplace));
}

TEST(HomeModuleCatalog, TabsPagingAndTheToggle) {
    const QList<ServiceKey> catalogue = agentCatalogue();
    // No preference store: the first-start layout.
    const ProviderHomeLayout fresh = ProviderHomeLayoutPreferences::read(catalogue, 0).pinCloseDeal();
    const QList<ServiceKey> favourites =
        home_modules::moduleList(fresh, catalogue, HomeModulesTab::favorites);
    EXPECT_EQ(favourites.size(), 6);
    EXPECT_FALSE(home_modules::showsToggle(favourites));
    const QList<ServiceKey> all = home_modules::moduleList(fresh, catalogue, HomeModulesTab::all);
    EXPECT_EQ(all.size(), 18);
    EXPECT_TRUE(home_modules::showsToggle(all));
    EXPECT_EQ(home_modules::visibleHomeModulePage(all, false).size(), 6);
    EXPECT_EQ(home_modules::visibleHomeModulePage(all, true).size(), 18);
    // The toggle needs more modules than the collapsed page of six holds: seven show it, six do
    // not.
    EXPECT_TRUE(home_modules::showsToggle(all.mid(0, 7)));
    EXPECT_FALSE(home_modules::showsToggle(all.mid(0, 6)));

    // The layout's order first (only catalogue modules), then what it lacks in catalogue order.
    const ProviderHomeLayout partial(keys({K::crm, K::zeltoCalling, K::aiChat}), {});
    const QList<ServiceKey> listed = home_modules::moduleList(partial, catalogue, HomeModulesTab::all);
    // zeltoCalling is in the layout but not in the catalogue, so it drops out. addDeal comes third
    // as the first catalogue module the layout lacks.
    EXPECT_EQ(listed.mid(0, 3), keys({K::crm, K::aiChat, K::addDeal}));
    EXPECT_FALSE(listed.contains(K::zeltoCalling));
}

TEST(HomeModuleCatalog, GridColumnsAndCardHeights) {
    struct Case {
        double width;
        double scale;
        int columns;
        std::optional<double> height;
    };
    // Two columns need a width of at least 280 and a text scale that is not too large: 1.6 still
    // fits, 1.7 falls back to one. The card height is 112 times the scale, never below 112: 1.3
    // gives 145.6, while 0.8 stays at 112. A single column has no fixed height.
    const QList<Case> cases{
        {279, 1.0, 1, std::nullopt}, {280, 1.0, 2, 112.0}, {280, 1.7, 1, std::nullopt},
        {400, 1.3, 2, 145.6},        {400, 0.8, 2, 112.0}, {400, 1.6, 2, 179.2},
    };
    for (const Case& c : cases) {
        const home_modules::GridMetrics metrics = home_modules::gridMetrics(c.width, c.scale);
        EXPECT_EQ(metrics.columns, c.columns) << c.width << " at " << c.scale;
        // Stops the test on a mismatch, so the height below is not read from an empty optional.
        ASSERT_EQ(metrics.cardHeight.has_value(), c.height.has_value());
        if (c.height) {
            EXPECT_NEAR(*metrics.cardHeight, *c.height, 1e-9);
            // The columns share the width less a gap of 8: at 400 each card is 196 wide.
            EXPECT_DOUBLE_EQ(metrics.cardWidth, (c.width - 8) / 2);
        } else {
            EXPECT_DOUBLE_EQ(metrics.cardWidth, c.width);
        }
    }
}
