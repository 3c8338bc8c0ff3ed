// The deal wizard's small controls: the segmented choice (none chosen for an unknown value, a tap on
// the chosen option reported again, the change of look animated over 180 ms, 10 between options but
// after the last), the customer review tile (its picture, rating, date line, deal name, review cut at
// 100 characters and its card opening the record) and the identity-document picker's tiles and box.
#include "screens/deal_wizard/deal_wizard_controls.h"

#include "kivo/content/cached_image.h"
#include "support/manual_clock.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Exercises the wizard's small controls on their own, setting values directly and listening
// through callbacks. The segmented field and the document picker report what the user wants and
// leave the change to their owner, so the tests check both the report and that the control's own
// state stays put until setCurrent() or setFiles() is called. The review tile passes a tap to its
// callback as a record id, while its ExpandableText opens and closes by itself. Animation is
// measured against a hand-driven clock, and tests that read positions first show the widget and
// run the event loop so that the layout is done.
QList<SegmentedChoiceField::Option> three() {
    return {{QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("house")},
            {QStringLiteral("b"), QStringLiteral("Beta"), QStringLiteral("public")},
            {QStringLiteral("c"), QStringLiteral("Gamma"), QStringLiteral("more_horiz")}};
}

TEST(SegmentedChoiceField, OnlyTheExactValueIsChosenAndEveryTapIsReported) {
    SegmentedChoiceField field(QStringLiteral("Residency Status"), three());
    QStringList taps;
    field.setOnChanged([&taps](const QString& value) { taps << value; });
    // No value, a value differing in case and one not on offer: none may fall back to some default
    // option.
    for (const QString& current : {QString(), QStringLiteral("A"), QStringLiteral("d")}) {
        field.setCurrent(current);
        for (const char* value : {"a", "b", "c"}) {
            EXPECT_FALSE(field.optionButton(QString::fromLatin1(value))->isChosen()) << current.toStdString();
        }
    }
    field.setCurrent(QStringLiteral("b"));
    EXPECT_TRUE(field.optionButton(QStringLiteral("b"))->isChosen());
    // "b" is already chosen, and both taps on it still reach the callback.
    field.optionButton(QStringLiteral("b"))->activate();
    field.optionButton(QStringLiteral("b"))->activate();
    // Reported like the others, but the choice stays on "b" because nobody calls setCurrent().
    field.optionButton(QStringLiteral("c"))->activate();
    EXPECT_EQ(taps, (QStringList{QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(field.optionButton(QStringLiteral("b"))->isChosen()) << "the caller sets the new choice";
}

TEST(SegmentedChoiceField, TheOptionsShareTheRowWithGapsBetweenInBothDirections) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SegmentedChoiceField field(QStringLiteral("Source"), three());
        field.setLayoutDirection(direction);
        field.resize(460, 120);
        field.show();
        // Lets the layout run; before that the geometry read below would not be final.
        QCoreApplication::processEvents();
        std::vector<QRect> boxes;
        for (const char* value : {"a", "b", "c"}) {
            boxes.push_back(field.optionButton(QString::fromLatin1(value))->geometry());
        }
        // The room may not divide evenly by three, so a pixel of difference is allowed.
        EXPECT_LE(std::abs(boxes[0].width() - boxes[2].width()), 1);
        // geometry() is relative to the parent, so the end gaps are measured against the track and
        // not the whole field.
        const QWidget* track = field.optionButton(QStringLiteral("a"))->parentWidget();
        // In reading order: 10 inside the track at each end, 10 between neighbours.
        const bool rtl = direction == Qt::RightToLeft;
        // The boxes are in the order of the values, not of the screen: right to left, boxes[0] is
        // the rightmost.
        const QRect first = boxes[0];
        const QRect last = boxes[2];
        EXPECT_EQ(rtl ? track->width() - first.right() - 1 : first.left(), 10);
        EXPECT_EQ(rtl ? last.left() : track->width() - last.right() - 1, 10);
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            // QRect::right() is the last pixel inside, left + width - 1, hence the extra - 1. A
            // box at 10 with width 100 ends at 109, and a neighbour starting at 120 leaves 120 -
            // 109 - 1 = 10.
            const int gap = rtl ? boxes[i].left() - boxes[i + 1].right() - 1 : boxes[i + 1].left() - boxes[i].right() - 1;
            EXPECT_EQ(gap, 10) << i;
        }
    }
}

TEST(SegmentedChoiceField, TheChosenLookComesOver180Milliseconds) {
    ManualClock clock;
    // Set up before the field, so the field runs on the manual clock from the start and is
    // destroyed before the override ends.
    ScopedClockOverride override(clock);
    SegmentedChoiceField field(QStringLiteral("Residency Status"), three());
    field.resize(460, 120);
    field.show();
    SegmentOptionButton* option = field.optionButton(QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(option->chosenShown(), 0.0);
    field.setCurrent(QStringLiteral("a"));
    // The choice itself flips at once; chosenShown() is the drawn share of it, from 0 to 1, and
    // lags behind.
    EXPECT_TRUE(option->isChosen());
    // Half of the 180 ms. The wide range below accepts an eased curve as well as a straight one.
    clock.advance(90ms);
    EXPECT_GT(option->chosenShown(), 0.3);
    EXPECT_LT(option->chosenShown(), 0.7);
    // 90 + 130 = 220 ms, past the end, where the value must rest at exactly 1.
    clock.advance(130ms);
    EXPECT_DOUBLE_EQ(option->chosenShown(), 1.0);
    // An empty value clears the choice, and the look fades back over the same time.
    field.setCurrent(QString());
    clock.advance(200ms);
    EXPECT_DOUBLE_EQ(option->chosenShown(), 0.0);
}

// Leaves review and createdAt unset, so a test that needs either adds it.
RatingData review() {
    RatingData r;
    r.customerName = QStringLiteral("Omar");
    // Present but empty, which must count as no picture and let the customer's image through.
    r.profileImage = QString();
    r.customerProfileImage = QStringLiteral("https://cdn.example/omar.png");
    r.serviceName = QStringLiteral("Marina Vista 1203");
    // A JSON number, which reaches the tap callback as the integer 41.
    r.serviceId = json_read::JsonNumber(41.0);
    r.rating = json_read::JsonNumber(4.0);
    return r;
}

TEST(ReviewTile, PictureRatingAndDateFollowTheirFallbacks) {
    RatingData r = review();
    EXPECT_EQ(ReviewTile::pictureOf(r), QStringLiteral("https://cdn.example/omar.png"));
    r.profileImage = QStringLiteral("https://cdn.example/own.png");
    // Once it has text, profileImage wins over customerProfileImage.
    EXPECT_EQ(ReviewTile::pictureOf(r), QStringLiteral("https://cdn.example/own.png"));
    EXPECT_EQ(ReviewTile::ratingText(r), QStringLiteral("4.0"));
    r.rating.reset();
    // A missing rating reads as zero, with the same single decimal as a real one.
    EXPECT_EQ(ReviewTile::ratingText(r), QStringLiteral("0.0"));

    struct Row {
        std::optional<QString> created;
        bool dateLine;
        QString shown;
    };
    // A missing and an empty date both drop the label. Text that is no date keeps the line and
    // shows a dash.
    for (const Row& row : {Row{std::nullopt, false, {}}, Row{QString(), false, {}},
                           Row{QStringLiteral("not a date"), true, QStringLiteral("-")}}) {
        RatingData dated = review();
        dated.createdAt = row.created;
        ReviewTile tile(dated, {});
        auto* date = tile.findChild<QLabel*>(QStringLiteral("review_date"));
        EXPECT_EQ(date != nullptr, row.dateLine);
        if (date != nullptr) {
            EXPECT_EQ(date->text(), row.shown);
        }
        EXPECT_EQ(tile.findChild<QLabel*>(QStringLiteral("review_service"))->text(),
                  QStringLiteral("Deal Request: Marina Vista 1203"));
    }
}

TEST(ReviewTile, TheReviewIsCutAfter100CharactersAndAnAbsentOneShowsNothing) {
    // The flag says whether the text is expanded and the number is the limit. Exactly 100
    // characters fit, so there is no link.
    EXPECT_EQ(ExpandableText::shown(QString(100, QLatin1Char('a')), false, 100).link, QString());
    const ExpandableText::Shown cut = ExpandableText::shown(QString(101, QLatin1Char('a')), false, 100);
    EXPECT_EQ(cut.text, QString(100, QLatin1Char('a')));
    // The link is returned apart from the text and brings its own leading space, so the two can be
    // drawn one after the other.
    EXPECT_EQ(cut.link, QStringLiteral(" ...read more"));
    // Expanded, the text comes back whole and the link offers the way back.
    const ExpandableText::Shown whole = ExpandableText::shown(QString(101, QLatin1Char('a')), true, 100);
    EXPECT_EQ(whole.text.size(), 101);
    EXPECT_EQ(whole.link, QStringLiteral(" read less"));

    // Unset and empty differ here: an unset review builds no text widget, an empty one still does.
    RatingData none = review();
    ReviewTile bare(none, {});
    EXPECT_EQ(bare.findChild<ExpandableText*>(), nullptr);
    RatingData empty = review();
    empty.review = QString();
    ReviewTile emptyTile(empty, {});
    EXPECT_NE(emptyTile.findChild<ExpandableText*>(), nullptr) << "present though empty";

    RatingData longer = review();
    longer.review = QString(101, QLatin1Char('b'));
    ReviewTile tile(longer, {});
    auto* text = tile.findChild<ExpandableText*>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->isExpanded());
    // Activating the text toggles it, the same as a click on its link.
    text->activate();
    EXPECT_TRUE(text->isExpanded());
    EXPECT_EQ(text->current().link, QStringLiteral(" read less"));
}

TEST(ReviewTile, ATapOnTheCardOpensItsRecordAndOnTheLinkOnlyExpands) {
    std::vector<qint64> opened;
    RatingData r = review();
    // Over the limit of 100, so there is a link to click.
    r.review = QString(140, QLatin1Char('c'));
    ReviewTile tile(r, [&opened](qint64 id) { opened.push_back(id); });
    tile.resize(420, tile.sizeHint().height());
    tile.show();
    QCoreApplication::processEvents();
    // Near the top right corner, clear of the review's link, so the tap belongs to the card.
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(tile.width() - 20, 20));
    EXPECT_EQ(opened, std::vector<qint64>{41});
    auto* text = tile.findChild<ExpandableText*>();
    // last() needs at least one box, so an empty list has to stop the test here.
    ASSERT_FALSE(text->linkBoxes().isEmpty());
    QTest::mouseClick(text, Qt::LeftButton, {}, text->linkBoxes().last().center().toPoint());
    const bool expanded = text->isExpanded();
    EXPECT_TRUE(expanded);
    EXPECT_EQ(opened.size(), 1U) << "a click on the link does not open the record";
    // Without a record id the card still reports the tap, passing 0; a callback has to expect
    // that.
    r.serviceId.reset();
    ReviewTile unnamed(r, [&opened](qint64 id) { opened.push_back(id); });
    unnamed.resize(420, unnamed.sizeHint().height());
    unnamed.show();
    QTest::mouseClick(&unnamed, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(opened.back(), 0);
}

TEST(IdPassportPicker, TilesStandTwoARowWithThePictureOrTheFileIconAndRemoveThroughTheOwner) {
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("front.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // Just a path: unlike the picture, no file is written here.
    const QString document = folder.filePath(QStringLiteral("scan.pdf"));
    // The third text names the upload box, and the fourth is its description while no file is
    // chosen.
    IdPassportPicker picker({QStringLiteral("Passport"), QStringLiteral("Photo or scan"), QStringLiteral("Upload Passport"),
                             QStringLiteral("Camera or Gallery")},
                            {document, picture});
    QStringList removed;
    picker.setOnRemove([&removed](const QString& path) { removed << path; });
    picker.resize(700, 600);
    picker.show();
    QCoreApplication::processEvents();
    // The tiles come back in the order of the files given, which the indexes below rely on.
    const QList<QWidget*> tiles = picker.findChildren<QWidget*>(QStringLiteral("deal_attachment_tile"));
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->accessibleName(), QStringLiteral("scan.pdf"));
    EXPECT_EQ(tiles[1]->accessibleName(), QStringLiteral("front.png"));
    EXPECT_EQ(tiles[0]->geometry().top(), tiles[1]->geometry().top()) << "side by side";
    EXPECT_NE(tiles[0]->geometry().left(), tiles[1]->geometry().left());
    EXPECT_EQ(tiles[0]->findChild<CachedImageWidget*>(), nullptr) << "a document shows its icon";
    EXPECT_NE(tiles[1]->findChild<CachedImageWidget*>(), nullptr) << "a picture shows itself";
    // The box sums the list up when its first file is no picture.
    auto* box = picker.findChild<TapControl*>(QStringLiteral("deal_upload_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Upload Passport"));
    // The number is the count of files, not of pictures.
    EXPECT_EQ(box->accessibleDescription(),
              QStringLiteral("2 attachments selected • Tap to add/replace • Remove from list below"));
    // One file takes the singular. value(0) gives an empty string for an empty list where an index
    // would be out of range, so the check fails cleanly.
    EXPECT_EQ(IdPassportPicker::summaryLines(1).value(0), QStringLiteral("1 attachment selected"));
    EXPECT_TRUE(IdPassportPicker::summaryLines(0).isEmpty());
    tiles[1]->findChild<TapControl*>(QStringLiteral("deal_attachment_remove"))->activate();
    // The callback gets the full path, though the tile shows just the file name.
    EXPECT_EQ(removed, QStringList{picture});
    EXPECT_EQ(picker.files().size(), 2) << "the owner removes";
    picker.setFiles({});
    // No event loop has run since setFiles(), so the old tiles must leave the widget tree during
    // the call itself.
    EXPECT_TRUE(picker.findChildren<QWidget*>(QStringLiteral("deal_attachment_tile")).isEmpty());
    // The box outlives the change of files and just takes a new description, so the pointer found
    // earlier is still good.
    EXPECT_EQ(box->accessibleDescription(), QStringLiteral("Camera or Gallery"));
}

// The source dialog spans the window, offers its two entries and nothing else; an entry closes it with
// its answer, Escape and a tap beside it close it without one.
TEST(IdPassportPicker, TheSourceDialogSpansTheWindowAndOnlyAnEntryAnswers) {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    QCoreApplication::processEvents();
    QList<bool> answers;
    // True stands for the camera and false for the gallery.
    const auto record = [&answers](bool camera) { answers << camera; };

    // chooseSource() returns while the dialog is still open, so the test can work it. The QPointer
    // turns null once the dialog is destroyed, which is how closing is seen.
    QPointer<QDialog> dialog = deal_wizard_ui::chooseSource(&window, record);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog);
    auto* content = dialog->findChild<QWidget*>(QStringLiteral("deal_source_choice"));
    ASSERT_NE(content, nullptr);
    // Up to 40 is allowed at each side: 1280 - 80 = 1200 at least.
    EXPECT_GE(content->width(), window.width() - 2 * 40) << "as wide as the window";
    QStringList named;
    // Every tappable control in the dialog is listed, so an extra button would show up in the
    // comparison.
    for (const TapControl* control : dialog->findChildren<TapControl*>()) {
        named << control->accessibleName();
    }
    EXPECT_EQ(named, (QStringList{QStringLiteral("Camera"), QStringLiteral("Gallery")})) << "no Cancel";
    dialog->findChild<TapControl*>(QStringLiteral("deal_source_gallery"))->activate();
    QCoreApplication::processEvents();
    // processEvents() does not by itself carry out deletions put off with deleteLater(), so they
    // are sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(answers, QList<bool>{false});

    dialog = deal_wizard_ui::chooseSource(&window, record);
    QCoreApplication::processEvents();
    dialog->findChild<TapControl*>(QStringLiteral("deal_source_camera"))->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list carries over from the first dialog: the gallery's false, then the camera's true.
    EXPECT_EQ(answers, (QList<bool>{false, true}));

    dialog = deal_wizard_ui::chooseSource(&window, record);
    QCoreApplication::processEvents();
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << "Escape closes it";

    dialog = deal_wizard_ui::chooseSource(&window, record);
    QCoreApplication::processEvents();
    // Halfway across and 4 pixels from the top: inside the dialog, which reaches beyond its panel,
    // but above the panel itself.
    QTest::mouseClick(dialog.data(), Qt::LeftButton, {}, QPoint(dialog->width() / 2, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << "a tap beside the panel closes it";
    EXPECT_EQ(answers, (QList<bool>{false, true})) << "closing without a choice answers nothing";
}

}  // namespace
