// A package's information sheet: the description cut at 240 characters and expanded, the sheet's drag
// between a fifth and all of the window, and the deal requests as cards (no project: the developer
// alone; no picture: the empty one; price 0 shown as 0).
#include "screens/deal_wizard/package_info_sheet.h"
#include "screens/deal_wizard/deal_wizard_controls.h"

#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "ui/controls/tap_control.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The description: exactly 240 characters whole without a link; longer, cut at 240 with " ...read more"
// after its words, whole with " read less" once the link is pressed, and cut again by that one.
TEST(PackageInfoRules, DescriptionIsCutAfter240CharactersAndExpandsByItsInlineLink) {
    // 240 characters is the last length that shows whole: the limit counts as fitting, and no link
    // is offered. The text is asked for without a parent or a shown window, so the cut doesn't
    // depend on layout.
    const QString exact(240, QLatin1Char('a'));
    ExpandableText whole(exact, package_info::kDescriptionLimit, QFont());
    EXPECT_EQ(whole.current().text, exact);
    EXPECT_TRUE(whole.current().link.isEmpty()) << "240 characters show whole";

    // Wide enough for the words and the link on one line.
    QWidget window;
    window.resize(4000, 100);
    // "word " has 5 characters, so 48 of them make 240 and "bc" brings the text to 242. The cut
    // therefore falls just after a space, and the expected words are exactly the first 240
    // characters, trailing space included.
    const QString longer = QString(QStringLiteral("word ")).repeated(48) + QStringLiteral("bc");
    auto* text = new ExpandableText(longer, package_info::kDescriptionLimit, QFont(), &window);
    // No layout manages the widget here, so its height is asked for at the width it is given. At
    // 4000 pixels that should be a single line.
    text->setGeometry(0, 0, 4000, text->heightForWidth(4000));
    window.show();
    EXPECT_EQ(text->current().text, longer.left(240));
    EXPECT_EQ(text->current().link, QStringLiteral(" ...read more"));
    // The link follows the words on their line, not on a line of its own under them.
    const QList<QRectF> link = text->linkBoxes();
    ASSERT_EQ(link.size(), 1);
    // Under two line heights means one line, whatever font the machine supplies.
    EXPECT_LT(text->height(), 2 * QFontMetrics(text->font()).height()) << "one line";
    // The link may begin up to 4 pixels before the measured end of the words, which leaves room
    // for rounding in the font metrics.
    EXPECT_GT(link.first().left(), QFontMetrics(text->font()).horizontalAdvance(longer.left(240)) - 4);
    // The click lands in the middle of the link's own box, in the widget's coordinates.
    QTest::mouseClick(text, Qt::LeftButton, {}, link.first().center().toPoint());
    EXPECT_TRUE(text->isExpanded());
    EXPECT_EQ(text->current().text, longer);
    EXPECT_EQ(text->current().link, QStringLiteral(" read less"));
    // The keyboard works the link as well: Space presses "read less" and brings back the cut text.
    QTest::keyClick(text, Qt::Key_Space);
    EXPECT_EQ(text->current().text, longer.left(240));
}

TEST(PackageInfoRules, TheSheetIsDraggedBetweenAFifthAndTheWholeHeight) {
    // One drag: the share it starts from, the pointer's y at the press and at the end, and the
    // share expected in a space 1000 high.
    struct Row {
        double start;
        int from;
        int to;
        double share;
    };
    // The share grows by the upward distance over the height: 500 to 400 gives 0.5 + 100 / 1000 =
    // 0.6, and 400 to 600 gives 0.5 - 0.2 = 0.3. The last row would be 0.5 - 1 = -0.5 and stops at
    // 0. So this function's own floor is 0, not a fifth; the fifth is kept by setShare().
    for (const Row& row : {Row{0.5, 500, 400, 0.6}, Row{0.5, 500, 0, 1.0}, Row{0.5, 400, 600, 0.3},
                           Row{0.5, 0, 1000, 0.0}}) {
        EXPECT_DOUBLE_EQ(package_info::draggedShare(row.start, row.from, row.to, 1000), row.share)
            << row.from << " → " << row.to;
    }
}

// The data the view tests share. The description has 300 characters, so it is over the limit, and
// withServices adds one request with each detail filled in and one with just a name and a
// category.
PackageData package(bool withServices) {
    PackageData data;
    data.name = QStringLiteral("Marina bundle");
    data.description = QString(300, QLatin1Char('x'));
    if (withServices) {
        ServiceData full;
        full.name = QStringLiteral("Vista 1203");
        full.categoryName = QStringLiteral("Emaar");
        full.subcategoryName = QStringLiteral("Marina Vista");
        full.attchments = QStringList{QStringLiteral("https://cdn.example/a.jpg")};
        full.price = json_read::JsonNumber(1500000.0);
        // Subcategory, pictures and price stay unset, which is what the second card's checks rely
        // on.
        ServiceData bare;
        bare.name = QStringLiteral("Plot 7");
        bare.categoryName = QStringLiteral("Nakheel");
        // The order matters: the tests read the full request as card 0 and the bare one as card 1.
        data.services = std::vector<ServiceData>{full, bare};
    }
    return data;
}

// Prices in the plain form whatever an earlier test left the price settings pointing at.
class PackageInfoSheetView : public ::testing::Test {
protected:
    // The settings provider is shared by the whole process, so the destructor has to take this one
    // off again.
    PackageInfoSheetView() { price_display::setSettingsProvider([] { return NumExtension::PriceSettings{}; }); }
    ~PackageInfoSheetView() override { price_display::setSettingsProvider(nullptr); }
};

TEST_F(PackageInfoSheetView, OpensAtHalfShowsEachRequestAndDragsDownToClose) {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    package_info::open(&window, package(true));
    ZeltoBottomSheet* sheet = nullptr;
    // The condition looks the sheet up anew on each try and keeps what it finds, so the pointer is
    // set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = window.findChild<ZeltoBottomSheet*>()) != nullptr; }));
    auto* info = sheet->findChild<PackageInfoSheet*>();
    ASSERT_NE(info, nullptr);
    EXPECT_DOUBLE_EQ(info->share(), 0.5);
    info->setShare(0.05);
    EXPECT_DOUBLE_EQ(info->share(), 0.2) << "no lower than a fifth";

    auto* description = info->findChild<ExpandableText*>(QStringLiteral("package_description"));
    ASSERT_NE(description, nullptr);
    // The sheet applies the same limit as the rule above: 240 of the 300 characters show until the
    // link is used.
    EXPECT_EQ(description->current().text.size(), 240);
    // A screen reader gets the link's words without the space that separates them from the text on
    // screen.
    EXPECT_EQ(description->accessibleDescription(), QStringLiteral("...read more"));
    description->activate();
    EXPECT_EQ(description->current().text.size(), 300);
    EXPECT_EQ(description->accessibleDescription(), QStringLiteral("read less"));

    const QList<QWidget*> cards = info->findChildren<QWidget*>(QStringLiteral("package_request_card"));
    ASSERT_EQ(cards.size(), 2);
    // Category and subcategory are joined by "  >  ". The second card has no subcategory, so its
    // category must stand alone with no separator after it.
    EXPECT_EQ(cards[0]->findChild<QWidget*>(QStringLiteral("package_request_where"))->accessibleName(),
              QStringLiteral("Emaar  >  Marina Vista"));
    EXPECT_EQ(cards[1]->findChild<QWidget*>(QStringLiteral("package_request_where"))->accessibleName(),
              QStringLiteral("Nakheel"));
    // A request without attachments must put the picture in its empty state rather than in one for
    // loading or failure.
    EXPECT_EQ(cards[1]->findChild<CachedImageWidget*>()->state(), CachedImageWidget::State::empty);
    auto* free = cards[1]->findChild<PriceWidget*>();
    ASSERT_NE(free, nullptr);
    // The expected text comes from the price formatter itself, under the settings the fixture put
    // in place, so the check doesn't depend on a spelled-out amount.
    EXPECT_EQ(free->text(), price_display::amountText(0, false, false)) << "price 0, not a free label";

    // Dragged down by its handle past a fifth of the window: the sheet closes.
    QWidget* handle = info->findChild<QWidget*>(QStringLiteral("package_sheet_handle"));
    ASSERT_NE(handle, nullptr);
    // The drag covers 400 of the window's 720 pixels, more than half of it. The sheet stands at a
    // fifth after setShare() above, and even from its opening half it would end below the fifth.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, 9));
    QTest::mouseMove(handle, QPoint(handle->width() / 2, 9 + 400));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, 9 + 400));
    // The sheet's result finishes when it closes, and the wait keeps events running until then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->result().isFinished(); }));
}

TEST_F(PackageInfoSheetView, APackageWithoutRequestsShowsTheSentenceAlone) {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    PackageData bare = package(false);
    // Replaces the 300 characters package() always gives, so that the sentence for a missing
    // description has to appear.
    bare.description = QString();
    package_info::open(&window, bare);
    ZeltoBottomSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = window.findChild<ZeltoBottomSheet*>()) != nullptr; }));
    auto* info = sheet->findChild<PackageInfoSheet*>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->findChild<ExpandableText*>(QStringLiteral("package_description"))->current().text,
              QStringLiteral("No Description Available"));
    EXPECT_TRUE(info->findChildren<QWidget*>(QStringLiteral("package_request_card")).isEmpty());
    // The sheet was found under the window, so it is dismissed while the window still exists.
    sheet->dismiss();
}

// A deal request's line wider than its box scrolls to its end and back while motion is allowed; with
// motion off it stays at its start until the wheel moves it, never past its ends. A line that fits is still.
TEST_F(PackageInfoSheetView, ALongLineScrollsBackAndForthOnlyWhileMotionIsAllowed) {
    const ViewEnvironment before = DesignContext::instance().environment();
    const auto line = [](const QString& text) {
        return std::make_unique<PackageScrollingLine>(std::vector<PackageScrollingLine::Run>{
            {text, QFont(), [] { return QColor(Qt::black); }}});
    };
    // 25 characters four times make 100, far more than a box 120 pixels wide can hold.
    const QString longText = QString(QStringLiteral("Marina Vista Tower Three ")).repeated(4);

    ViewEnvironment moving = before;
    // Each half of the test sets the flag itself, so the machine's own motion setting can't decide
    // the outcome.
    moving.disableAnimations = false;
    DesignContext::instance().setEnvironment(moving);
    auto scrolling = line(longText);
    scrolling->resize(120, 20);
    scrolling->show();
    ASSERT_GT(scrolling->overflow(), 100);
    EXPECT_TRUE(scrolling->moving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrolling->offset() > 5; }, 4000)) << "it moves after its rest";
    auto fits = line(QStringLiteral("Plot 7"));
    fits->resize(200, 20);
    fits->show();
    EXPECT_FALSE(fits->moving());

    ViewEnvironment still = before;
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    auto byHand = line(longText);
    byHand->resize(120, 20);
    byHand->show();
    // A line that is allowed to move also rests at first, so an offset of 0 means something only
    // after some time has passed.
    QTest::qWait(1200);
    EXPECT_FALSE(byHand->moving());
    EXPECT_DOUBLE_EQ(byHand->offset(), 0);
    // A hundred notches are far more than the line needs, so the last ones push against its end
    // and must leave the offset equal to the overflow.
    for (int i = 0; i < 100; ++i) {
        // The pixel distance is left empty and only the angle is given, -120 being one notch down,
        // as a plain mouse wheel reports it.
        QWheelEvent wheel(QPointF(10, 10), byHand->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(byHand.get(), &wheel);
    }
    EXPECT_DOUBLE_EQ(byHand->offset(), byHand->overflow()) << "the wheel stops at the end";
    // The design context is shared by the process, so the environment found at the start is put
    // back for the tests that follow.
    DesignContext::instance().setEnvironment(before);
}

// Pictures of the sheet at 1280 × 720 in both languages and themes when ZELTO_TEST_PICTURES names a folder.
TEST_F(PackageInfoSheetView, WritesItsPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            // Language, direction and theme are set before the window and sheet are built, so both
            // come up in them from the start.
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            DesignContext::instance().setDarkMode(dark);
            QWidget window;
            window.setAutoFillBackground(true);
            window.resize(1280, 720);
            window.show();
            PackageData shown = package(true);
            // The sentence has 75 characters, so five of them make 375: the pictures show the cut
            // text with its link.
            shown.description = QString(QStringLiteral("Three waterfront units with flexible payment plans and handover next year. "))
                                    .repeated(5);
            package_info::open(&window, shown);
            ZeltoBottomSheet* sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = window.findChild<ZeltoBottomSheet*>()) != nullptr; }));
            QTest::qWait(400);
            // Four files come out, such as package-info-ar-dark.png, since language and theme are
            // both part of the name.
            window.grab().save(QStringLiteral("%1/package-info-%2-%3.png")
                                   .arg(pictures, arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                        dark ? QStringLiteral("dark") : QStringLiteral("light")));
            sheet->dismiss();
        }
    }
    // Back to English, left to right and light, as these settings outlast the test.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    QApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setDarkMode(false);
}

}  // namespace
