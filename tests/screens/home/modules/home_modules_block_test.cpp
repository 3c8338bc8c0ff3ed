// The home's modules block follows the module controls: at once while it is on screen, and once when it
// comes on screen again after another page stood in front of it.
#include "services/module_controls_test_support.h"

#include "screens/home/modules/home_module_card.h"
#include "screens/home/modules/home_modules_block.h"

#include <QPointer>
#include <QTest>

namespace {

using namespace module_controls_test;

// Signs in a provider before a block is built. The checks are EXPECT because a fatal assertion
// cannot be used in a constructor.
class HomeModulesBlockControlsTest : public ModuleControlsFixture {
protected:
    HomeModulesBlockControlsTest() {
        AppStore& store = main::appStore();
        EXPECT_TRUE(run(store.setUserType(QStringLiteral("provider"))).ok());
        EXPECT_TRUE(run(store.setLoggedIn(true)).ok());
    }
};

TEST_F(HomeModulesBlockControlsTest, RebuildsForNewControlsOnScreenAndOnceWhenShownAgain) {
    // Served and fetched before the block exists, so that it is built from these controls and the
    // next refresh brings nothing new.
    serve(R"([{"module_key":"workspace.crm","status":"locked"}])");
    refreshNow();
    QWidget window;
    window.resize(420, 900);
    auto* block = new HomeModulesBlock(false, &window);
    window.show();
    QTest::qWait(5);
    ASSERT_FALSE(block->cards().isEmpty());
    // A QPointer becomes null once its card is deleted, so a new card at the same address cannot
    // pass for the old one.
    const QPointer<ZeltoHomeModuleCard> card = block->cards().front();

    refreshNow();
    EXPECT_EQ(block->cards().front(), card.data()) << "the same controls again rebuild nothing";

    // A hidden block stands for a home with another page in front; the change to maintenance has
    // to wait until show.
    block->hide();
    serve(R"([{"module_key":"workspace.crm","status":"maintenance"}])");
    refreshNow();
    EXPECT_EQ(block->cards().front(), card.data()) << "not while another page is in front";

    block->show();
    ASSERT_FALSE(block->cards().isEmpty());
    EXPECT_NE(block->cards().front(), card.data()) << "rebuilt as it comes on screen";
    const ZeltoHomeModuleCard* rebuilt = block->cards().front();
    // Gives a late second rebuild the chance to run, which would replace the card.
    QTest::qWait(5);
    EXPECT_EQ(block->cards().front(), rebuilt) << "and only once";

    serve(R"([{"module_key":"workspace.crm","status":"locked"}])");
    refreshNow();
    EXPECT_NE(block->cards().front(), rebuilt) << "on screen, new controls rebuild it at once";
}

}  // namespace
