// The listing screens' shared controls offscreen: the step header's texts, the checklist row's detail
// moving under its label below 420, the info row's blank value, the image grid's tiles and remove marks,
// the action bar stacking below 520, wrapping its actions and clamping its narrow text, and the
// measures following the window's UI scale.
#include "screens/listings/listing_controls.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/clamped_text.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QLabel>

#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList listingLabelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    return texts;
}

}  // namespace

TEST(ListingControls, StepHeaderAndPercentages) {
    EXPECT_EQ(listing_controls::stepText(0, 7), QStringLiteral("Step 1/7"));
    EXPECT_EQ(listing_controls::percentText(6.0 / 7.0), QStringLiteral("86%"));
    EXPECT_EQ(listing_controls::percentText(0.005), QStringLiteral("1%")) << "halves away from zero";
    ZeltoListingStepHeader header(2, 7, QStringLiteral("Location"), 0.5, true);
    EXPECT_TRUE(listingLabelTexts(header).contains(QStringLiteral("50%")));
    EXPECT_TRUE(listingLabelTexts(header).contains(QStringLiteral("Location")));
    EXPECT_EQ(listing_controls::statusBadgeText(QStringLiteral(" Pending_Review ")), QStringLiteral("pending review"));
    EXPECT_EQ(listing_controls::statusBadgeText({}), QStringLiteral("Draft"));
    EXPECT_EQ(listing_controls::paymentBadgeText({}), QStringLiteral("not paid"));
    EXPECT_EQ(listing_controls::statusTone(QStringLiteral("pending_review")), PillTone::warning);
    EXPECT_EQ(listing_controls::statusTone(QStringLiteral("whatever")), PillTone::neutral);
}

TEST(ListingControls, ChecklistDetailMovesUnderTheLabelBelow420) {
    ZeltoListingChecklistRow row(QStringLiteral("Title"), false, QStringLiteral("Add a title"));
    row.resize(400, 60);
    row.show();
    EXPECT_TRUE(row.detailUnderLabel());
    row.resize(420, 60);
    EXPECT_FALSE(row.detailUnderLabel());
}

TEST(ListingControls, InfoRowsGridsAndBars) {
    ZeltoListingInfoRow blank(QStringLiteral("Furnishing"), QStringLiteral("  "));
    EXPECT_EQ(blank.valueLabel()->text(), QStringLiteral("-"));
    ZeltoListingInfoRow furnished(QStringLiteral("Furnishing"), QStringLiteral("partly_furnished"));
    EXPECT_EQ(furnished.valueLabel()->text(), QStringLiteral("partly furnished"));

    ZeltoListingImageGrid::Inputs inputs;
    inputs.stored = {{QStringLiteral("image"), QStringLiteral("  ")}, {QStringLiteral("image"), QStringLiteral("https://x/a.jpg")}};
    inputs.localFiles = {QStringLiteral("/tmp/a.jpg"), QStringLiteral("/tmp/b.jpg")};
    ZeltoListingImageGrid withoutRemove(inputs);
    EXPECT_EQ(withoutRemove.tileCount(), 3) << "a blank address gets no tile";
    EXPECT_EQ(withoutRemove.removeMarks(), 0);
    QList<int> removed;
    inputs.onRemove = [&removed](int position) { removed.push_back(position); };
    inputs.addingAllowed = true;
    ZeltoListingImageGrid withRemove(inputs);
    EXPECT_EQ(withRemove.tileCount(), 4);
    EXPECT_EQ(withRemove.removeMarks(), 2);
    // The second local picture's mark removes position 1 of the local list.
    const auto marks = withRemove.findChildren<TapControl*>(QStringLiteral("listing_image_remove"));
    ASSERT_EQ(marks.size(), 2);
    marks[1]->activate();
    EXPECT_EQ(removed, QList<int>{1});
    // The tiles wrap: as many 92 tiles, 10 apart, as the width holds.
    for (const auto& [width, across] : std::initializer_list<std::pair<int, int>>{{92, 1}, {193, 1}, {194, 2}, {500, 5}}) {
        EXPECT_EQ(ZeltoListingImageGrid::tilesPerRow(width), across) << width;
    }
    EXPECT_EQ(withRemove.heightForWidth(194), 2 * 92 + 10) << "four tiles two a row";
    EXPECT_EQ(withRemove.heightForWidth(500), 92);

    ZeltoListingActionBar bar({new QLabel(QStringLiteral("A")), new QLabel(QStringLiteral("B"))}, QStringLiteral("Ready"));
    bar.resize(500, 120);
    bar.show();
    EXPECT_TRUE(bar.isStacked());
    bar.resize(700, 120);
    EXPECT_FALSE(bar.isStacked());
}

// Inside a 1280 × 720 window the controls' measures grow by the UI scale (1.25); the titles keep their
// own sizes (18 and 15.5) times that scale.
TEST(ListingControls, MeasuresFollowTheWindowsScale) {
    QWidget window;
    window.resize(1280, 720);
    auto* header = new ZeltoListingStepHeader(0, 7, QStringLiteral("Basics"), 0.2, false, &window);
    auto* section = new ZeltoListingSection(QStringLiteral("Details"), nullptr, &window);
    ZeltoListingImageGrid::Inputs inputs;
    inputs.addingAllowed = true;
    auto* grid = new ZeltoListingImageGrid(inputs, &window);
    window.show();
    EXPECT_DOUBLE_EQ(listing_controls::uiScale(grid), 1.25);
    EXPECT_EQ(grid->tileSide(), 115);
    EXPECT_EQ(grid->tileGap(), 13);
    EXPECT_EQ(ZeltoListingImageGrid::tilesPerRow(255, 1.25), 2);
    EXPECT_EQ(ZeltoListingImageGrid::tilesPerRow(255, 1.0), 2);
    EXPECT_EQ(ZeltoListingImageGrid::tilesPerRow(242, 1.25), 1);
    const auto* stepTitle = header->findChild<QLabel*>(QStringLiteral("listing_step_title"));
    const auto* sectionTitle = section->findChild<QLabel*>(QStringLiteral("listing_section_title"));
    ASSERT_TRUE(stepTitle && sectionTitle);
    const auto size = [](const QLabel* label) {
        return label->font().pixelSize() > 0 ? double(label->font().pixelSize()) : label->font().pointSizeF();
    };
    EXPECT_NEAR(size(stepTitle) / size(sectionTitle), 18.0 / 15.5, 0.05);
    ZeltoListingStepHeader loose(0, 7, QStringLiteral("Basics"), 0.2, false);
    EXPECT_NEAR(size(stepTitle) / size(loose.findChild<QLabel*>(QStringLiteral("listing_step_title"))), 1.25, 0.05);
    // Alone (no window of its own size) a control stays at scale 1.
    ZeltoListingImageGrid alone(inputs);
    EXPECT_EQ(alone.tileSide(), 92);

    // A stored picture keeps its tile's scaled size once its answer (here a failure) comes in late.
    ZeltoListingImageGrid::Inputs stored;
    stored.stored = {{QStringLiteral("image"), QStringLiteral("https://127.0.0.1:1/a.jpg")}};
    auto* pictures = new ZeltoListingImageGrid(stored, &window);
    pictures->resize(300, 120);
    pictures->show();
    auto* picture = pictures->findChild<CachedImageWidget*>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picture] { return picture->state() == CachedImageWidget::State::failed; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(picture->size(), QSize(115, 115)) << "the picture fills its tile at the window's scale";
}

// The wide bar wraps actions that its row cannot hold; the narrow bar cuts its text to two lines.
TEST(ListingControls, ActionBarWrapsActionsAndClampsItsNarrowText) {
    const auto button = [](int width) {
        auto* action = new QLabel(QString(width / 8, u'x'));
        action->setFixedHeight(30);
        action->setMinimumWidth(width);
        return action;
    };
    const QString longText = QString(QStringLiteral("Complete the remaining checks before submitting. ")).repeated(8);
    ZeltoListingActionBar wide({button(200), button(200), button(200)}, QStringLiteral("Ready"));
    wide.resize(560, 200);
    wide.show();
    ASSERT_FALSE(wide.isStacked());
    EXPECT_GT(wide.actionLines(), 1) << "three actions of 200 do not fit a 560 row";
    wide.resize(900, 200);
    EXPECT_EQ(wide.actionLines(), 1);

    ZeltoListingActionBar narrow({button(90)}, longText);
    narrow.resize(360, 300);
    narrow.show();
    ASSERT_TRUE(narrow.isStacked());
    const auto* clamped = narrow.findChild<ClampedText*>(QStringLiteral("listing_action_bar_text_clamped"));
    ASSERT_NE(clamped, nullptr);
    EXPECT_TRUE(clamped->isVisible());
    EXPECT_EQ(clamped->linesAt(320).size(), 2);
    EXPECT_TRUE(clamped->linesAt(320).last().endsWith(QChar(0x2026)));
    narrow.resize(700, 300);
    EXPECT_FALSE(clamped->isVisible()) << "the wide form's text wraps freely";
}
