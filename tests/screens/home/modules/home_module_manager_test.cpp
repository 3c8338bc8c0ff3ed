// The module manager: its working layout's rules, and the sheet opened from the home's module block,
// reordering and hiding modules and storing the layout on save.
#include "screens/home/modules/home_module_manager.h"
#include "screens/home/modules/home_module_card.h"
#include "screens/home/modules/home_module_catalog.h"
#include "screens/home/modules/home_modules_block.h"

#include "components/home/home_cards.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using K = ServiceKey;

QStringList names(const QList<ServiceKey>& list) {
    QStringList result;
    for (ServiceKey key : list) {
        result.append(workspace_module_control::serviceKeyName(key));
    }
    return result;
}

// Agent's catalogue with two modules hidden, leaving 18. It is fixed here so that the block under
// test does not depend on module controls.
QList<ServiceKey> catalogue() {
    return home_modules::catalogFor(
        false, {}, [](ServiceKey key) { return key == K::zeltoCalling || key == K::zeltoRfp; });
}

// Runs the event queue until the condition holds, for at most 400 rounds, and returns its final
// value. Deferred deletions are sent by hand because processEvents does not deliver them outside a
// running event loop; without that, closed widgets would still be found by findChild.
bool pumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 400 && !done(); ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

}  // namespace

TEST(HomeModuleManagerState, DropsIntoGapsCountedWithTheDraggedRowInPlace) {
    const ProviderHomeLayout home(QList<ServiceKey>{K::addDeal, K::crm, K::aiChat, K::zeltoMaps, K::buyLeads},
                                  {});
    struct Case {
        int row;
        int gap;
        QStringList order;
    };
    // Gaps are counted as in the layout's reorder: row 2 into gap 4 lands at index 3, just before
    // buyLeads, and gap 5 is the end. addDeal keeps the first place, so gap 0 gives the same
    // result as gap 1, and dragging row 0 changes nothing.
    const QList<Case> cases{
        {2, 4, {"addDeal", "crm", "zeltoMaps", "aiChat", "buyLeads"}},
        {3, 1, {"addDeal", "zeltoMaps", "crm", "aiChat", "buyLeads"}},
        {3, 0, {"addDeal", "zeltoMaps", "crm", "aiChat", "buyLeads"}},
        {1, 5, {"addDeal", "aiChat", "zeltoMaps", "buyLeads", "crm"}},
        {0, 3, {"addDeal", "crm", "aiChat", "zeltoMaps", "buyLeads"}},
    };
    for (const Case& c : cases) {
        // A drop changes the state in place, so each case starts from a new one.
        HomeModuleManagerState state(home.order(), home);
        state.drop(c.row, c.gap);
        EXPECT_EQ(state.working().orderNames(), c.order) << c.row << " into " << c.gap;
    }
}

TEST(HomeModuleManagerState, SwitchesRefuseCloseDealAndTheLastFavourite) {
    // addDeal is stored second and hidden, which the state has to correct when it is built.
    const ProviderHomeLayout home(QList<ServiceKey>{K::crm, K::addDeal, K::aiChat}, {K::addDeal, K::aiChat});
    HomeModuleManagerState state(home.order(), home);
    // Opened in line with the catalogue and addDeal first and shown.
    EXPECT_EQ(state.rows().first(), K::addDeal);
    EXPECT_TRUE(state.working().isVisible(K::addDeal));
    EXPECT_FALSE(state.setFavorite(K::addDeal, false));
    // crm may be hidden because addDeal is still visible; the return value tells whether the
    // switch was accepted.
    EXPECT_TRUE(state.setFavorite(K::crm, false));
    EXPECT_FALSE(state.working().isVisible(K::crm));

    // Without addDeal in the catalogue nothing is pinned, so crm really is the last visible module
    // and the refusal comes from that rule alone.
    HomeModuleManagerState lastOne(QList<ServiceKey>{K::crm, K::aiChat},
                                   ProviderHomeLayout({K::crm, K::aiChat}, {K::aiChat}));
    EXPECT_FALSE(lastOne.setFavorite(K::crm, false));
    EXPECT_TRUE(lastOne.working().isVisible(K::crm));

    // Reset: the five favourites in catalogue order, nothing stored.
    HomeModuleManagerState full(catalogue(), ProviderHomeLayout::initial());
    full.reset();
    EXPECT_EQ(names(full.working().visible()),
              (QStringList{"addDeal", "zeltoMaps", "crm", "zeltoMonitor", "propertyInsights"}));
}

namespace {

// Order matters here. The fake platform is registered before the app is reset and its store used,
// so the store works on the fake. The destructor restores the language, resets the app and clears
// the registry while the platform member still exists.
class ModuleManagerPageTest : public ::testing::Test {
protected:
    ModuleManagerPageTest() {
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        // The user id ends up in the preference keys, hence the ":42" in the tests below.
        store_test::finish(main::appStore().setUserId(42));
        // The language belongs to a global context, so a test that switches it would otherwise
        // affect the tests after it.
        m_savedLanguage = DesignContext::instance().languageCode();
    }
    ~ModuleManagerPageTest() override {
        DesignContext::instance().setLanguageCode(m_savedLanguage);
        main::resetForTests();
        platform_services::setRegistry(nullptr);
    }

    fakes::FakePlatform platform;

private:
    QString m_savedLanguage;
};

}  // namespace

TEST_F(ModuleManagerPageTest, ReorderAndHideInTheSheetThenSaveStoresTheLayout) {
    QWidget window;
    window.resize(480, 900);
    auto* column = new QVBoxLayout(&window);
    // The block gets its catalogue from a function. The window owns the block, which goes when the
    // window leaves scope.
    auto* block = new HomeModulesBlock(&window, [] { return catalogue(); });
    column->addWidget(block);
    column->addStretch(1);
    window.show();
    // Nothing is stored yet, so the block shows the six first-start favourites.
    store_test::finish(HomeModulesBlock::loadStoredLayout(block));
    EXPECT_EQ(block->cards().size(), 6);
    EXPECT_EQ(block->columns(), 2);

    // "Edit" is offered on the favourites tab only.
    EXPECT_EQ(block->heading()->actionButton(), nullptr);
    // Index 1 is the favourites tab.
    block->tabs()->tabControls().at(1)->activate();
    ASSERT_NE(block->heading()->actionButton(), nullptr);
    EXPECT_EQ(block->heading()->actionButton()->accessibleName(), u"Edit");
    block->heading()->actionButton()->activate();
    HomeModuleManagerPanel* panel = nullptr;
    // The sheet appears only after events have run, so the lambda looks again each round and keeps
    // the pointer it finds.
    ASSERT_TRUE(pumpUntil([&] { return (panel = window.findChild<HomeModuleManagerPanel*>()) != nullptr; }));
    // The condition never holds, so this simply runs all 400 rounds and lets the sheet settle
    // before its height and row positions are used.
    pumpUntil([] { return false; });
    EXPECT_EQ(panel->state().rows().first(), K::addDeal);
    EXPECT_EQ(panel->accessibleName(), u"Edit favorites");
    // The sheet takes 88 % of the window's height, however few rows its list holds.
    EXPECT_GE(panel->height(), static_cast<int>(window.height() * 0.88));

    // Close Deal has a pin and a switch that cannot be turned off.
    auto* pinnedSwitch = panel->findChild<TapControl*>(QStringLiteral("home-module-switch-addDeal"));
    ASSERT_NE(pinnedSwitch, nullptr);
    EXPECT_FALSE(pinnedSwitch->isEnabled());

    // Drag crm's handle above zeltoMaps (gap 1): crm becomes second.
    QWidget* crmHandle = panel->findChild<QWidget*>(QStringLiteral("home-module-handle-crm"));
    QWidget* mapsRow = panel->row(K::zeltoMaps);
    ASSERT_NE(crmHandle, nullptr);
    ASSERT_NE(mapsRow, nullptr);
    // Mouse events are sent to the handle in its own coordinates, so the point is taken from the
    // zeltoMaps row through global ones. Four pixels below the top edge lies in the row's upper
    // part, which selects the gap above it.
    const QPoint target = crmHandle->mapFromGlobal(mapsRow->mapToGlobal(QPoint(20, 4)));
    QTest::mousePress(crmHandle, Qt::LeftButton, {}, QPoint(10, 10));
    // All three mouse events go to the handle, even where the pointer has left it, as with a real
    // drag.
    QTest::mouseMove(crmHandle, target);
    // The row lifts: its picture is under the pointer while it moves, and gone once dropped.
    auto* picture = panel->findChild<QLabel*>(QStringLiteral("home-module-drag-picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    // A widget's geometry is relative to its parent, so the pointer is mapped there before the
    // comparison.
    EXPECT_TRUE(picture->geometry().contains(picture->parentWidget()->mapFromGlobal(crmHandle->mapToGlobal(target))));
    QTest::mouseRelease(crmHandle, Qt::LeftButton, {}, target);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(panel->state().rows().mid(0, 3), (QList<ServiceKey>{K::addDeal, K::crm, K::zeltoMaps}));

    // The keyboard moves a row too: zeltoMaps one place up, above crm.
    QWidget* mapsHandle = panel->findChild<QWidget*>(QStringLiteral("home-module-handle-zeltoMaps"));
    ASSERT_NE(mapsHandle, nullptr);
    EXPECT_EQ(mapsHandle->accessibleName(), u"Zelto Maps");
    // One step up swaps the two rows again, so zeltoMaps is back above crm, and this is the order
    // that gets saved.
    QTest::keyClick(mapsHandle, Qt::Key_Up);
    EXPECT_EQ(panel->state().rows().mid(0, 3), (QList<ServiceKey>{K::addDeal, K::zeltoMaps, K::crm}));

    // Hide crm; the switch is a check box to assistive technology.
    auto* crmSwitch = panel->findChild<TapControl*>(QStringLiteral("home-module-switch-crm"));
    ASSERT_NE(crmSwitch, nullptr);
    // Qt keeps this interface for the widget, so the same pointer is asked again after the click
    // and must report the current state, not the one at the time of the query.
    QAccessibleInterface* switchInterface = QAccessible::queryAccessibleInterface(crmSwitch);
    ASSERT_NE(switchInterface, nullptr);
    EXPECT_EQ(switchInterface->role(), QAccessible::CheckBox);
    EXPECT_TRUE(switchInterface->state().checked);
    QTest::mouseClick(crmSwitch, Qt::LeftButton);
    EXPECT_FALSE(panel->state().working().isVisible(K::crm));
    EXPECT_FALSE(switchInterface->state().checked);

    auto* save = panel->findChild<GlassButton*>(QStringLiteral("home-module-manager-save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->accessibleName(), u"Save home layout");
    QTest::mouseClick(save, Qt::LeftButton);
    // Saving finishes through the event queue; by the time the order is stored the sheet must be
    // gone too.
    ASSERT_TRUE(pumpUntil(
        [&] { return platform.preferences().contains(QStringLiteral("provider_home_module_order_v1:42")); }));
    EXPECT_EQ(window.findChild<HomeModuleManagerPanel*>(), nullptr);

    // A missing list becomes an empty one, so the comparison fails instead of reading an empty
    // optional.
    const QStringList order = platform.preferences()
                                  .getTextList(QStringLiteral("provider_home_module_order_v1:42"))
                                  .value_or(QStringList());
    // Hiding does not remove a module from the stored order: crm keeps its third place and is only
    // named in the hidden list.
    EXPECT_EQ(order.mid(0, 3), (QStringList{"addDeal", "zeltoMaps", "crm"}));
    const QStringList hidden = platform.preferences()
                                   .getTextList(QStringLiteral("provider_home_module_hidden_v1:42"))
                                   .value_or(QStringList());
    EXPECT_TRUE(hidden.contains(QStringLiteral("crm")));
    EXPECT_FALSE(hidden.contains(QStringLiteral("zeltoMaps")));
    // The block shows the new favourites at once.
    EXPECT_EQ(names(block->state().modules()),
              (QStringList{"addDeal", "zeltoMaps", "zeltoMonitor", "propertyInsights", "zeltoZero"}));
    // The block holds a pinned layout, so the stored one is pinned as well before they are
    // compared.
    EXPECT_EQ(store_test::finish(ProviderHomeLayoutPreferences().load(catalogue(), 42)).pinCloseDeal(),
              block->state().layout());
}

TEST_F(ModuleManagerPageTest, ResetThenClosingWithoutSavingKeepsTheHomeLayout) {
    QWidget window;
    window.resize(480, 900);
    auto* block = new HomeModulesBlock(&window, [] { return catalogue(); });
    window.show();
    store_test::finish(HomeModulesBlock::loadStoredLayout(block));
    // Kept for comparison, since the panel must work on a copy until it is saved.
    const ProviderHomeLayout before = block->state().layout();
    block->state().selectTab(HomeModulesTab::favorites);
    block->heading()->actionButton()->activate();
    HomeModuleManagerPanel* panel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (panel = window.findChild<HomeModuleManagerPanel*>()) != nullptr; }));
    auto* reset = panel->findChild<TapControl*>(QStringLiteral("home-module-manager-reset"));
    ASSERT_NE(reset, nullptr);
    reset->activate();
    // zeltoZero is a first-start favourite but not one after a reset, so the working layout now
    // differs from the home's. Without that difference the final comparison would prove nothing.
    EXPECT_FALSE(panel->state().working().isVisible(K::zeltoZero));
    auto* sheet = window.findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->dismiss();
    pumpUntil([&] { return window.findChild<HomeModuleManagerPanel*>() == nullptr; });
    EXPECT_EQ(block->state().layout(), before);
    // No key for this user means that neither the reset nor the closing wrote anything.
    EXPECT_FALSE(platform.preferences().contains(QStringLiteral("provider_home_module_order_v1:42")));
}

TEST_F(ModuleManagerPageTest, TheBlockPagesSwitchesTabsAndSpeaksArabic) {
    QWidget window;
    window.resize(480, 1200);
    auto* block = new HomeModulesBlock(&window, [] { return catalogue(); });
    window.show();
    store_test::finish(HomeModulesBlock::loadStoredLayout(block));
    EXPECT_EQ(block->cards().size(), 6);
    auto* toggle = block->findChild<GlassButton*>(QStringLiteral("home-modules-toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->accessibleName(), u"Show all modules");
    toggle->activate();
    // Expanding shows the whole catalogue of 18 instead of the first six.
    EXPECT_EQ(block->cards().size(), 18);
    // Switching tabs collapses the grid.
    block->tabs()->tabControls().at(1)->activate();
    EXPECT_FALSE(block->state().expanded());
    EXPECT_EQ(block->cards().size(), 6);
    // A toggle removed with deleteLater stays a child until its deletion is delivered, and
    // findChild would still return it. Six favourites fit on one page, so none may be left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(block->findChild<GlassButton*>(QStringLiteral("home-modules-toggle")), nullptr);
    // The favourites start with addDeal and zeltoMaps, which puts crm at index 2.
    const ZeltoHomeModuleCard* crm = block->cards().at(2);
    EXPECT_EQ(crm->data().subtitle, u"Open CRM leads, follow-up, and pipeline work");
    EXPECT_TRUE(crm->accessibleName().startsWith(crm->data().title + QStringLiteral(", ")));

    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QCoreApplication::processEvents();
    EXPECT_EQ(block->heading()->titleLabel()->text(), u"الوحدات");
    ASSERT_NE(block->heading()->actionButton(), nullptr);
    EXPECT_EQ(block->heading()->actionButton()->accessibleName(), u"تعديل");
    // The card is fetched again instead of using the earlier pointer, as a language change may
    // replace the cards.
    EXPECT_EQ(block->cards().at(2)->data().subtitle, u"فتح عملاء CRM، المتابعة، وعمل المسار");
}

TEST(ZeltoHomeModuleCard, ListAndGridFormsAndTheTrailingIcon) {
    ZeltoHomeModuleCardData data;
    data.definition = service_registry::definitionOf(K::crm);
    data.title = QStringLiteral("CRM");
    data.statusLabel = QStringLiteral("Temporarily unavailable");
    data.locked = true;
    int taps = 0;
    // The counter is declared before the cards, so it outlives the callbacks that refer to it.
    data.onTap = [&taps] { ++taps; };
    ZeltoHomeModuleCard locked(data);
    EXPECT_EQ(locked.trailingIcon(), u"lock_outline");
    EXPECT_EQ(locked.accessibleName(), u"CRM, Temporarily unavailable");
    EXPECT_EQ(locked.accent(), *data.definition->color);
    // A locked card still passes on its tap; what to do about the lock is left to the callback.
    locked.activate();
    EXPECT_EQ(taps, 1);

    data.locked = false;
    data.grid = true;
    ZeltoHomeModuleCard grid(data);
    EXPECT_EQ(grid.trailingIcon(), u"chevron_right");
    grid.setLayoutDirection(Qt::RightToLeft);
    // The chevron points along the reading direction, so a right-to-left layout turns it.
    EXPECT_EQ(grid.trailingIcon(), u"chevron_left");
    grid.setTrailing(new QLabel(QStringLiteral("new")));
    // A widget of one's own takes the place of the icon, whose name is then empty.
    EXPECT_TRUE(grid.trailingIcon().isEmpty());

    ZeltoHomeModuleCardData plain;
    plain.title = QStringLiteral("Quick note");
    plain.icon = QStringLiteral("add");
    ZeltoHomeModuleCard noDefinition(plain);
    // Without a definition there is no module colour, so the theme's primary colour is used, and
    // the logo comes from the icon name.
    EXPECT_EQ(noDefinition.accent(), design::theme().scheme.primary);
    ASSERT_NE(noDefinition.logo(), nullptr);
}
