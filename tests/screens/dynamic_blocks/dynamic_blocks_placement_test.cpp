// Widget tests of the block placement: filled from a loopback back end, limited, laid out as a column
// or as tiles, dismissed with the close button, mirrored in Arabic, and what a tap does.
#include "services/dynamic_blocks/dynamic_blocks_test_support.h"

#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/dynamic_blocks/dynamic_block_cards.h"
#include "screens/dynamic_blocks/dynamic_blocks_placement.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "support/fakes/recording_services.h"

#include "support/test_paths.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/glass/liquid_surface.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace dynamic_blocks_test;

namespace {

// Builds the JSON array of a placement's blocks, with ids from 1 to count and titles "Block 1",
// "Block 2" and so on. The extra text is pasted as it is before each closing brace, so it must
// begin with a comma and hold valid JSON members. For example, blocks(1, R"(,"x":2)") gives
// [{"id":1,"title":"Block 1","x":2}], and a count of 0 gives an empty array.
std::string blocks(int count, std::string_view extra = {}) {
    std::string list = "[";
    for (int index = 1; index <= count; ++index) {
        list += (index > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(index) +
                R"(,"title":"Block )" + std::to_string(index) + "\"" + std::string(extra) + "}";
    }
    return list + "]";
}

// Grants whatever it is asked, so the tap test reaches the push hook without depending on access
// rules.
QCoro::Task<bool> allowEverything(QPointer<QWidget>, QString) {
    co_return true;
}

// Hosts placements on a real shown window and puts back the process-wide state the tests change:
// action hooks, language and layout direction. Placements are children of the window and are
// deleted with it.
class PlacementTest : public BlocksFixture {
protected:
    // The window has to be shown, because a child widget reports itself visible only when its
    // ancestors are. The toasts are cleared because tests take the presence of a toast as the sign
    // that their own tap raised it.
    PlacementTest() {
        page.resize(560, 900);
        page.show();
        toasts::center().clear();
    }
    // The hooks may hold lambdas that refer to locals of a finished test, so they must not outlive
    // it. Language and hooks are shared by the whole process and would otherwise carry over into
    // the next test.
    ~PlacementTest() override {
        AppDynamicBlockActionHandler::setHooks({});
        design::context().setLanguageCode(QStringLiteral("en"));
        page.setLayoutDirection(Qt::LeftToRight);
    }

    // The page owns the returned placement, so callers do not delete it. At the page's width of
    // 560 even a tile layout has a single column.
    DynamicBlocksPlacement* place(const QString& id, int maxItems, bool skeleton = false) {
        auto* placement = new DynamicBlocksPlacement(id, &page, maxItems, skeleton);
        placement->setGeometry(0, 0, page.width(), 800);
        return placement;
    }
    // Waits for exactly this many cards while events run, since the blocks arrive over the
    // loopback connection. Callers assert the result before they index into the cards.
    static bool waitForCards(DynamicBlocksPlacement* placement, int count) {
        return network_tests::pumpUntil([&] { return placement->shownCount() == count; });
    }
    // Reads the titles in card order from the accessible names, so the same call checks order and
    // accessibility text.
    static QStringList titles(const DynamicBlocksPlacement* placement) {
        QStringList names;
        for (const DynamicBlockFrame* card : placement->cards()) {
            names.append(card->accessibleName());
        }
        return names;
    }

    // Declared in the derived class, so it and the placements on it are destroyed before the base
    // fixture and its back end.
    QWidget page;
};

}  // namespace

// Five blocks are served against a limit of three, which leaves two in reserve to fill the gap
// after a dismissal.
TEST_F(PlacementTest, ShowsTheFirstBlocksAndBringsTheNextInWhenOneIsDismissed) {
    serve(R"({"home_top_banner":)" + blocks(5, R"(,"is_dismissible":true,"block_type":"banner")") + "}");
    DynamicBlocksPlacement* placement = place(QStringLiteral("home_top_banner"), 3);
    EXPECT_FALSE(placement->isVisible()) << "no room before the blocks come";
    ASSERT_TRUE(waitForCards(placement, 3));
    EXPECT_TRUE(placement->isVisible());
    EXPECT_EQ(titles(placement), (QStringList{"Block 1", "Block 2", "Block 3"}));
    EXPECT_FALSE(placement->tileLayout());
    EXPECT_EQ(DynamicBlockRenderer::cardFor(placement->cards().front()->block()),
              DynamicBlockRenderer::Card::banner);

    // Index 1 is the block with id 2, which is why the event path and the preference key below end
    // in 2.
    DynamicBlockCloseButton* close = placement->cards()[1]->closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), QStringLiteral("Dismiss"));
    QTest::mouseClick(close, Qt::LeftButton);
    // Waits on the second title and not on the number of cards, which is 3 both before and after
    // the dismissal. value(1) gives an empty string if the list is short for a moment, where plain
    // indexing would be out of range.
    ASSERT_TRUE(
        network_tests::pumpUntil([&] { return titles(placement).value(1) == QStringLiteral("Block 3"); }));
    EXPECT_EQ(titles(placement), (QStringList{"Block 1", "Block 3", "Block 4"}));
    // The dismissal is reported asynchronously, and impressions land in the same list, so the body
    // tells the events apart. A dismissal sent for another block makes the wait fail.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        for (const RecordedRequest& event : events()) {
            if (event.body.contains("\"dismiss\"")) {
                return event.path == QStringLiteral("/api/app-blocks/2/event");
            }
        }
        return false;
    }));
    // Qt passes a mouse event that a child ignores to its parent, so a button that let the press
    // through would also trigger the card and show up here as a click.
    int clicks = 0;
    for (const RecordedRequest& event : events()) {
        clicks += event.body.contains("\"click\"") ? 1 : 0;
    }
    EXPECT_EQ(clicks, 0) << "the close button does not run the card's tap";
    // The dismissal is also stored per block id. The optional keeps a missing key apart from a
    // stored false.
    EXPECT_EQ(platform.preferences().getBool(QStringLiteral("zelto_dynamic_block_dismissed_2")),
              std::optional<bool>(true));
}

// Block id 1 is served under both placements and counts once for each: one impression for the
// banner and two for the support section make 3. The repeated view of the banner adds none.
TEST_F(PlacementTest, ViewsOfOnePageShareOneRequestAndSendEachImpressionOnce) {
    serve(R"({"profile_top_banner":)" + blocks(1) + R"(,"profile_support_section":)" + blocks(2) + "}");
    DynamicBlocksPlacement* top = place(QStringLiteral("profile_top_banner"), 2);
    DynamicBlocksPlacement* support = place(QStringLiteral("profile_support_section"), 3);
    ASSERT_TRUE(waitForCards(top, 1));
    ASSERT_TRUE(waitForCards(support, 2));
    // A second view of a loaded placement asks nothing.
    DynamicBlocksPlacement* again = place(QStringLiteral("profile_top_banner"), 2);
    ASSERT_TRUE(waitForCards(again, 1));
    EXPECT_LE(loads().size(), 2);
    // Waiting for three events proves only that enough came. The short extra wait gives a surplus
    // impression time to arrive before the exact count.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return events().size() >= 3; }));
    QTest::qWait(30);
    EXPECT_EQ(events().size(), 3) << "one impression per placement and block";
}

// Covers the ways to a tile layout: the placement id alone, or every block being a tile by its
// display style. A tile beside a plain block falls back to a column.
TEST_F(PlacementTest, TilesByIdOrByKindAndTwoAbreastOnWidePlacements) {
    serve(R"({"profile_quick_actions":)" + blocks(1) + R"(,"home_after_services":)" +
          blocks(3, R"(,"display_style":"icon_tile")") +
          R"(,"home_bottom_banner":[{"id":7,"block_type":"tile"},{"id":8}]})");
    DynamicBlocksPlacement* quick = place(QStringLiteral("profile_quick_actions"), 4);
    DynamicBlocksPlacement* tiles = place(QStringLiteral("home_after_services"), 3);
    DynamicBlocksPlacement* mixed = place(QStringLiteral("home_bottom_banner"), 2);
    ASSERT_TRUE(waitForCards(quick, 1));
    ASSERT_TRUE(waitForCards(tiles, 3));
    ASSERT_TRUE(waitForCards(mixed, 2));
    EXPECT_TRUE(quick->tileLayout()) << "the id decides, even for a plain card";
    EXPECT_TRUE(tiles->tileLayout());
    EXPECT_FALSE(mixed->tileLayout()) << "one plain card makes a column";
    // Being a tile layout does not by itself give two columns; the width decides that separately.
    EXPECT_EQ(quick->columnCount(), 1) << "620 wide or less: full width";

    // 900 is past the 620 limit, so the tiles go two abreast. Pending events are processed next so
    // that the geometry read below reflects the new size.
    tiles->setGeometry(0, 0, 900, 600);
    QApplication::processEvents();
    EXPECT_EQ(tiles->columnCount(), 2);
    const auto cards = tiles->cards();
    EXPECT_EQ(cards[0]->geometry().top(), cards[1]->geometry().top());
    // Two columns share the width left after a gap of 12: (900 - 12) / 2 = 444, with one pixel
    // allowed for rounding. The third card has to start a second row.
    EXPECT_NEAR(cards[0]->width(), (900 - 12) / 2, 1);
    EXPECT_GT(cards[2]->geometry().top(), cards[0]->geometry().top());
}

// Two views wait on the same slow answer, and only the one created with the skeleton flag may take
// up room meanwhile.
TEST_F(PlacementTest, SkeletonOnlyDuringTheFirstLoadOfAViewThatAsksForIt) {
    // The answer is held back 300 ms so that the loading state lasts long enough to be seen. It
    // names only home_quick_actions, which leaves the second placement without blocks.
    backend.respond("GET", QString::fromLatin1(kPath),
                    ScriptedResponse::json(200, answerWith(R"({"home_quick_actions":)" + blocks(1) + "}"))
                        .withDelay(300ms));
    DynamicBlocksPlacement* withSkeleton = place(QStringLiteral("home_quick_actions"), 4, true);
    DynamicBlocksPlacement* without = place(QStringLiteral("home_top_banner"), 3, false);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return withSkeleton->showsSkeletonNow(); }));
    EXPECT_TRUE(withSkeleton->isVisible());
    EXPECT_FALSE(without->isVisible());
    const auto* skeleton = withSkeleton->findChild<DynamicBlocksPlacementSkeleton*>();
    ASSERT_NE(skeleton, nullptr);
    // Two boxes are drawn although the limit is 4, so the number of boxes does not simply follow
    // the limit.
    EXPECT_EQ(skeleton->boxCount(), 2);
    EXPECT_EQ(skeleton->boxHeight(), 88);
    ASSERT_TRUE(waitForCards(withSkeleton, 1));
    EXPECT_FALSE(withSkeleton->showsSkeletonNow());
    // Without this wait the last check could pass merely because the load was still running.
    ASSERT_TRUE(network_tests::pumpUntil(
        [&] { return !provider().isLoadingPlacement(QStringLiteral("home_top_banner")); }));
    EXPECT_FALSE(without->isVisible()) << "an unnamed placement takes no room";
}

// Language and direction are separate settings: the first picks the texts, the second mirrors the
// layout. Both are set before the placement is created.
TEST_F(PlacementTest, ArabicTextsAndTheCloseButtonAtTheLeft) {
    design::context().setLanguageCode(QStringLiteral("ar"));
    page.setLayoutDirection(Qt::RightToLeft);
    serve(R"({"home_top_banner":[{"id":1,"title":"Open CRM","block_type":"banner","is_dismissible":true,)"
          R"("subtitle":"You have received 3 of 10 leads in your CRM.","image_url":"null"}]})");
    DynamicBlocksPlacement* placement = place(QStringLiteral("home_top_banner"), 3);
    ASSERT_TRUE(waitForCards(placement, 1));
    DynamicBlockFrame* card = placement->cards().front();
    EXPECT_EQ(card->accessibleName(), QStringLiteral("فتح CRM"));
    // The numbers 3 and 10 from the English subtitle reappear inside the Arabic sentence, so this
    // text cannot be matched as one fixed string. The Arabic also ends with a hint to tap, which
    // the served subtitle does not have.
    EXPECT_EQ(card->accessibleDescription(),
              QStringLiteral("لقد استلمت 3 من أصل 10 عملاء محتملين في CRM. اضغط لفتح CRM."));
    EXPECT_EQ(card->closeButton()->accessibleName(), QStringLiteral("تجاهل"));
    // A child's geometry is relative to its parent, so a centre below half the card's width means
    // the left side.
    EXPECT_LT(card->closeButton()->geometry().center().x(), card->width() / 2);
    const auto* leading = card->findChild<DynamicBlockLeading*>();
    ASSERT_NE(leading, nullptr);
    EXPECT_FALSE(leading->showsPicture()) << "the text null is no picture";
    // mapTo gives the position within the card even when the leading widget is nested deeper. In a
    // right-to-left layout the left half is the end side.
    EXPECT_LT(leading->mapTo(card, QPoint(0, 0)).x(), card->width() / 2)
        << "the banner's picture at the end side";
}

// Marks which texts are translated and which are not: the dialog's fallback message appears in
// Arabic, while its close button and the toast for an unknown action stay in English.
TEST_F(PlacementTest, InArabicTheMessagesCloseAndTheUnknownActionsToastStayAsWritten) {
    design::context().setLanguageCode(QStringLiteral("ar"));
    page.setLayoutDirection(Qt::RightToLeft);
    // The first block has no subtitle, which makes the dialog use its fallback message. The second
    // carries an action type the handler does not know.
    serve(R"({"b":[{"id":1,"title":"Help","action_type":"modal_message"},)"
          R"({"id":2,"title":"Soon","action_type":"open_moon"}]})");
    DynamicBlocksPlacement* placement = place(QStringLiteral("b"), 2);
    ASSERT_TRUE(waitForCards(placement, 2));
    QTest::mouseClick(placement->cards()[0], Qt::LeftButton);
    ZeltoLiquidAlertDialog* dialog = nullptr;
    // The dialog is created only after the tap has been handled, so it is looked up again on each
    // pass until it exists and is visible.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        dialog = page.window()->findChild<ZeltoLiquidAlertDialog*>(QStringLiteral("dynamic_block_modal"));
        return dialog != nullptr && dialog->isVisible();
    }));
    auto* close = dialog->findChild<KivoTextButton*>(QStringLiteral("dynamic_block_modal_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->label(), QStringLiteral("Close"));
    bool fallbackInArabic = false;
    // The message is looked for among all labels of the dialog, so the test does not depend on
    // which one shows it.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        fallbackInArabic = fallbackInArabic || label->text() == QStringLiteral("ستتوفر تفاصيل أكثر قريبًا.");
    }
    EXPECT_TRUE(fallbackInArabic) << "the fallback message goes through the copy table";
    dialog->close();

    QTest::mouseClick(placement->cards()[1], Qt::LeftButton);
    ASSERT_TRUE(network_tests::pumpUntil([] { return toasts::center().plainToast().has_value(); }));
    EXPECT_EQ(toasts::center().plainToast()->message,
              QStringLiteral("This ZELTO block action is not available yet."));
}

// Taps one card for each outcome in turn: a link that opens, a link that is refused, a message
// dialog and a pushed page. The refused link still has to report its click.
TEST_F(PlacementTest, TapsSendTheClickThenRunTheAction) {
    // The first two blocks differ in title and in https against http, so the scheme decides
    // between opening the link and showing the toast.
    serve(
        R"({"a":[{"id":1,"title":"Brief","action_type":"external_url","action_value":"https://zelto.example/brief"},)"
        R"({"id":2,"title":"Old","action_type":"external_url","action_value":"http://zelto.example/brief"},)"
        R"({"id":3,"title":"Help","subtitle":"Read me","action_type":"modal_message"},)"
        R"({"id":4,"title":"Wallet","action_type":"open_module","action_value":"open_wallet"}]})");
    int pushed = 0;
    std::optional<QString> pushedKey;
    AppDynamicBlockActionHandler::Hooks hooks;
    hooks.canOpen = &allowEverything;
    // Records the push instead of navigating, and leaves the page builder uncalled. It captures
    // the test's locals by reference, which is safe only while the test body runs; the fixture's
    // destructor removes the hooks afterwards.
    hooks.push = [&](QWidget*, std::optional<QString> key, AppDynamicBlockActionHandler::PageBuilder,
                     QString) {
        ++pushed;
        pushedKey = key;
    };
    // Pages are registered under the block's action value, whereas the key handed to push is a
    // different name, "workspace.wallet", checked below.
    hooks.pages[QStringLiteral("open_wallet")] = [](QWidget* parent) { return new QWidget(parent); };
    AppDynamicBlockActionHandler::setHooks(hooks);
    DynamicBlocksPlacement* placement = place(QStringLiteral("a"), 4);
    ASSERT_TRUE(waitForCards(placement, 4));
    const auto cards = placement->cards();

    QTest::mouseClick(cards[0], Qt::LeftButton);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !platform.urlLauncher().launched().isEmpty(); }));
    EXPECT_EQ(platform.urlLauncher().launched().front(), QUrl(QStringLiteral("https://zelto.example/brief")));

    QTest::mouseClick(cards[1], Qt::LeftButton);
    // The https card raised no toast that this test waits for, and the toasts were empty at the
    // start, so the refusal is recognised by its message. The launcher's count staying at 1 shows
    // the second link was not opened.
    ASSERT_TRUE(network_tests::pumpUntil([] { return toasts::center().plainToast().has_value(); }));
    EXPECT_EQ(toasts::center().plainToast()->message,
              QStringLiteral("This ZELTO block action is not available yet."));
    EXPECT_EQ(platform.urlLauncher().launched().size(), 1) << "an http link never leaves";

    QTest::mouseClick(cards[2], Qt::LeftButton);
    ZeltoLiquidAlertDialog* dialog = nullptr;
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        dialog = page.window()->findChild<ZeltoLiquidAlertDialog*>(QStringLiteral("dynamic_block_modal"));
        return dialog != nullptr && dialog->isVisible();
    }));
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Help"));
    dialog->close();

    QTest::mouseClick(cards[3], Qt::LeftButton);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return pushed == 1; }));
    EXPECT_EQ(pushedKey, std::optional<QString>(QStringLiteral("workspace.wallet")));
    // Click events arrive asynchronously, so the list is recounted from zero on each pass. Four
    // cards tapped once each must give exactly 4, whatever their actions led to.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        int clicks = 0;
        for (const RecordedRequest& event : events()) {
            clicks += event.body.contains("\"click\"") ? 1 : 0;
        }
        return clicks == 4;
    }));
}

// Pictures of the five cards (banner, alert, plain card, image card, tile) in both languages and
// themes, for a person to look at, where ZELTO_TEST_PICTURES names a folder.
TEST_F(PlacementTest, WritesTheFiveCardsWhenAsked) {
    // Without a target folder the test reports itself as skipped, so an ordinary run writes no
    // files.
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    (void)app_fonts::loadBundledFonts(
        QFileInfo(test_paths::appBinary()).absoluteDir().filePath(QStringLiteral("data")));
    // One block for each kind of card. The third names no block type and is drawn as the plain
    // card, with its own accent colour. None has a picture address, so the output needs no picture
    // download.
    serve(R"({"home_after_services":[)"
          R"({"id":1,"title":"Your leads are arriving","subtitle":"Tap to open CRM","badge_text":"NEW",)"
          R"("cta_text":"Open CRM","block_type":"banner","icon":"campaign","is_dismissible":true},)"
          R"({"id":2,"title":"Payout on hold","subtitle":"Add a bank account to receive it.",)"
          R"("block_type":"alert","icon":"account_balance_wallet"},)"
          R"({"id":3,"title":"Weekly market brief is ready for your review today","subtitle":"Five areas moved.",)"
          R"("badge_text":"Brief","cta_text":"Read","icon":"tips_and_updates","colors":{"accent_color":"#38BDF8"}},)"
          R"({"id":4,"title":"Launch event","subtitle":"Marina towers, Thursday.","block_type":"image_card",)"
          R"("badge_text":"Event","icon":"map"},)"
          R"({"id":5,"title":"Support","subtitle":"Talk to the team","block_type":"tile","icon":"support_agent"}]})");
    // Two languages times two themes give four files, from dynamic-blocks-en-light.png to
    // dynamic-blocks-ar-dark.png.
    for (const bool arabic : {false, true}) {
        design::context().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
        page.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            // Canvas and placement are built anew on each pass, after language, direction and
            // theme are set, so nothing drawn for the previous combination remains.
            auto* canvas = new ZeltoAppCanvas(&page);
            canvas->setGeometry(0, 0, page.width(), 900);
            canvas->show();
            auto* placement = new DynamicBlocksPlacement(QStringLiteral("home_after_services"), canvas, 5, false);
            placement->setGeometry(16, 16, page.width() - 32, 880);
            placement->show();
            ASSERT_TRUE(waitForCards(placement, 5));
            // QWidget::heightForWidth returns -1 when a widget has no height that depends on its
            // width, hence the test for a positive value and the fall back to the size hint.
            placement->resize(placement->width(), placement->heightForWidth(placement->width()) > 0
                                                      ? placement->heightForWidth(placement->width())
                                                      : placement->sizeHint().height());
            // The 32 is the placement's offset of 16 above plus the same space below, so the
            // picture ends just past the last card.
            canvas->resize(page.width(), placement->height() + 32);
            QTest::qWait(50);
            const QString name = QStringLiteral("dynamic-blocks-%1-%2.png").arg(arabic ? "ar" : "en", dark ? "dark" : "light");
            // Saving does not create the folder, so a path that does not exist fails the test
            // here.
            EXPECT_TRUE(canvas->grab().save(QDir(pictures).filePath(name)));
            // Takes the placement with it, so canvases do not pile up on the page from pass to
            // pass.
            delete canvas;
        }
    }
    // The fixture's destructor restores language and direction but not the theme, so the light
    // theme is put back here for later tests.
    DesignContext::instance().setDarkMode(false);
}
