// The deal review page: which tiles and sections an off-plan and a secondary deal show, blanks shown
// as "-", the summary pill, the image list (attachments first, repeats once) and the busy layer that
// stops both buttons.
#include "screens/deal_wizard/deal_review_page.h"

#include "ui/controls/liquid_button.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds deal review pages from a prepared set of values and reads them back through accessible
// names, where a tile is named "label: value". deal() supplies the values, each test alters the
// fields it is about, and the page gets them with two callbacks, edit first and confirm second.
// named() skips widgets hidden relative to the root, so a section that exists but is hidden counts
// as absent. That check does not need the page to be on screen, which is why most tests leave out
// show(); the busy test needs real visibility and geometry and does call it.
QWidget* named(QWidget* root, const QString& name) {
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->accessibleName() == name && child->isVisibleTo(root)) {
            return child;
        }
    }
    return nullptr;
}

// Holds awkward input on purpose: a name padded with spaces, and an email and a split amount made
// of spaces alone. Fields not set here keep their defaults.
DealReviewValues deal(const QString& kind) {
    DealReviewValues v;
    v.dealKind = kind;
    v.stage = QStringLiteral("lead");
    v.fullName = QStringLiteral("  Sara Ali  ");
    v.email = QStringLiteral("   ");
    v.idType = QStringLiteral("emirates_id");
    v.residency = QStringLiteral("uae_resident");
    v.address = QStringLiteral("Villa 4");
    v.split2Pct = QStringLiteral("2");
    v.split2Amount = QStringLiteral(" ");
    return v;
}

TEST(DealReviewPage, OnlyASecondaryDealShowsItsAddressSplitAndSecondaryDetails) {
    struct Row {
        QString kind;
        QString split;
        bool secondary;
        bool splitTiles;
    };
    // The kind must match "secondary" exactly: an empty kind and "Secondary" with a capital both
    // come out as off-plan. In the fourth row the deal is secondary but its split is two spaces,
    // so the section shows without the split tiles.
    for (const Row& row : {Row{QString(), QStringLiteral("2"), false, false},
                           Row{QStringLiteral("off_plan"), QStringLiteral("2"), false, false},
                           Row{QStringLiteral("Secondary"), QStringLiteral("2"), false, false},
                           Row{QStringLiteral("secondary"), QStringLiteral("  "), true, false},
                           Row{QStringLiteral("secondary"), QStringLiteral("2"), true, true}}) {
        DealReviewValues values = deal(row.kind);
        values.split2Pct = row.split;
        DealReviewPage page(values, [] {}, [] {});
        // Names the row in a failure message, since all five run through the same checks.
        const std::string at = "kind '" + row.kind.toStdString() + "', split '" + row.split.toStdString() + "'";
        EXPECT_EQ(named(&page, row.secondary ? QStringLiteral("Type: Secondary") : QStringLiteral("Type: Off-plan")) != nullptr, true) << at;
        EXPECT_EQ(named(&page, QStringLiteral("Address: Villa 4")) != nullptr, row.secondary) << at;
        EXPECT_EQ(named(&page, QStringLiteral("Secondary Details")) != nullptr, row.secondary) << at;
        // deal() sets no contract side, so this is how the default value is shown.
        EXPECT_EQ(named(&page, QStringLiteral("Contract side: A (Seller)")) != nullptr, row.secondary) << at;
        EXPECT_EQ(named(&page, QStringLiteral("Split 2 %: 2")) != nullptr, row.splitTiles) << at;
        // The amount tile follows the percentage, not its own value: with "2" and a blank amount
        // it still appears, showing a dash.
        EXPECT_EQ(named(&page, QStringLiteral("Split 2 amount: -")) != nullptr, row.splitTiles) << at;
    }
}

TEST(DealReviewPage, ValuesAreTrimmedBlanksShowADashAndTheStageStaysAsHeld) {
    DealReviewPage page(deal(QStringLiteral("off_plan")), [] {}, [] {});
    EXPECT_NE(named(&page, QStringLiteral("Full name: Sara Ali")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("Email: -")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("Stage: lead")), nullptr) << "the tile shows the stage untranslated";
    EXPECT_NE(named(&page, QStringLiteral("ID type: Emirates ID")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("Residency: UAE Resident")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("Reminder: Emirates ID should be included in the images.")), nullptr);

    DealReviewValues other = deal(QStringLiteral("off_plan"));
    other.stage = QStringLiteral("   ");
    other.idType = QStringLiteral("passport_id");
    // Differs from "uae_resident" in case alone, yet is shown as Non-resident below.
    other.residency = QStringLiteral("UAE_resident");
    // The summary is the kind and the stage joined by a bullet, and a stage of spaces becomes a
    // dash there too.
    EXPECT_EQ(other.summary(), QStringLiteral("Off-plan • -"));
    DealReviewPage passport(other, [] {}, [] {});
    EXPECT_NE(named(&passport, QStringLiteral("ID type: Passport")), nullptr);
    EXPECT_NE(named(&passport, QStringLiteral("Residency: Non-resident")), nullptr);
    // The reminder follows the chosen ID type, as the Emirates ID one did above.
    EXPECT_NE(named(&passport, QStringLiteral("Reminder: Passport should be included in the images.")), nullptr);
    EXPECT_NE(named(&passport, QStringLiteral("Off-plan • -")), nullptr) << "the summary pill";
}

TEST(DealReviewPage, ImagesAreTheAttachmentsThenThePickedFilesEachOnce) {
    DealReviewValues values = deal(QStringLiteral("off_plan"));
    EXPECT_TRUE(values.images().isEmpty());
    {
        DealReviewPage empty(values, [] {}, [] {});
        EXPECT_NE(named(&empty, QStringLiteral("No images selected.")), nullptr);
        EXPECT_NE(named(&empty, QStringLiteral("0")), nullptr) << "the count";
    }
    Attachments stored;
    stored.url = QStringLiteral("http://127.0.0.1:9/id.png");
    // Has no url, so it adds nothing to the list, not even an empty entry.
    Attachments blank;
    values.attachments = {blank, stored};
    // Together with the attachments this makes six inputs and two images: the blank attachment and
    // the empty path drop out, the second passport.jpg repeats the first, and the last entry
    // repeats the stored url. What remains keeps the place of its first appearance, so the
    // attachment leads.
    values.imageFiles = {QStringLiteral("/nowhere/passport.jpg"), QString(), QStringLiteral("/nowhere/passport.jpg"),
                         QStringLiteral("http://127.0.0.1:9/id.png")};
    EXPECT_EQ(values.images(), (QStringList{QStringLiteral("http://127.0.0.1:9/id.png"), QStringLiteral("/nowhere/passport.jpg")}));
    EXPECT_TRUE(deal_review::isUploaded(QStringLiteral("https://cdn.example/a.png")));
    EXPECT_FALSE(deal_review::isUploaded(QStringLiteral("HTTP://cdn.example/a.png"))) << "case-sensitive";
    DealReviewPage page(values, [] {}, [] {});
    EXPECT_EQ(named(&page, QStringLiteral("No images selected.")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("2")), nullptr) << "the count";
    // The caption is the last part of the path or url, followed by where the image is held.
    EXPECT_NE(named(&page, QStringLiteral("id.png · Uploaded")), nullptr);
    EXPECT_NE(named(&page, QStringLiteral("passport.jpg · Local")), nullptr);
}

TEST(DealReviewPage, WhileBusyNeitherButtonActsAndTheLayerCoversThePage) {
    int edits = 0;
    int confirms = 0;
    DealReviewPage page(deal(QStringLiteral("off_plan")), [&edits] { ++edits; }, [&confirms] { ++confirms; });
    // A child of a window that is not shown reports isVisible() as false, so the layer checks
    // below need the page sized and shown.
    page.resize(800, 600);
    page.show();
    page.setBusy(true);
    EXPECT_TRUE(page.busyLayer()->isVisible());
    EXPECT_EQ(page.busyLayer()->geometry(), page.rect());
    EXPECT_EQ(page.busyLayer()->accessibleName(), QStringLiteral("To Confirmation..."));
    EXPECT_FALSE(page.editButton()->isUsable());
    EXPECT_FALSE(page.confirmButton()->isUsable());
    EXPECT_EQ(page.confirmButton()->unusableOpacity(), deal_review::kDimmedOpacity);
    EXPECT_EQ(page.editButton()->unusableOpacity(), deal_review::kDimmedOpacity);
    // activate() calls the button directly, past the layer that covers it from the mouse, so this
    // shows that the buttons refuse by themselves.
    page.editButton()->activate();
    page.confirmButton()->activate();
    EXPECT_EQ(edits + confirms, 0);
    page.setBusy(false);
    EXPECT_FALSE(page.busyLayer()->isVisible());
    page.editButton()->activate();
    page.confirmButton()->activate();
    // Exactly one each: the activations made while busy were dropped, not kept for later.
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(confirms, 1);
}

}  // namespace
