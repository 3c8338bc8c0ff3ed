// The listing screens' shared controls offscreen: the step header's texts, the checklist row's detail
// moving under its label below 420, the info row's blank value, the image grid's tiles and remove marks,
// and the action bar stacking below 520.
#include "screens/listings/listing_controls.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QLabel>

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
