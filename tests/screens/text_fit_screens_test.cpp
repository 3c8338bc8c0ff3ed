// Texts of the screens' own widgets in the room they get: the classic map's preview card with long names
// and three pills, and the CRM's trend pill, fit or end in an ellipsis in English and Arabic.
#include "probes/text_recorder.h"
#include "screens/crm/dashboard/dashboard_cards.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/project_map/project_cards.h"
#include "support/text_fit_check.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QWidget>

#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Takes a fresh recording of the whole window, then keeps only the texts owned by the given widget
// or something inside it. Icon glyphs and texts without an owner are dropped.
QStringList drawnIn(QWidget& window, const QWidget* under) {
    QStringList texts;
    const text_recorder::Recording recording(&window);
    for (const text_recorder::DrawnText& drawn : recording.texts()) {
        if (!drawn.icon && drawn.owner != nullptr &&
            (drawn.owner == under || under->isAncestorOf(drawn.owner))) {
            texts << drawn.text;
        }
    }
    return texts;
}

// Switches back to English when it goes out of scope, even when a failed ASSERT leaves the test
// early. Declare it before the window: locals are destroyed in reverse order, so the widgets are
// gone before the language changes again.
struct Language {
    const char* code;
    // Construction alone changes nothing; this has to run before the widgets are built.
    void apply() const { DesignContext::instance().setLanguageCode(QString::fromLatin1(code)); }
    ~Language() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
};

}  // namespace

TEST(ScreenTextFit, APreviewCardWithLongNamesAndThreePillsCutsNothingMidWord) {
    projects::Project project;
    project.idText = QStringLiteral("p1");
    project.name = QStringLiteral("Azizi Riviera Beachfront Residences Phase Two");
    project.status = QStringLiteral("available");
    project.minPrice = 732'074;
    project.maxPrice = 2'450'000;
    project.districtName = QStringLiteral("Ajman Downtown");
    project.developerName = QStringLiteral("Azizi Developments");
    project.handover = QStringLiteral("2030 Q4");
    project.unitTypes = {QStringLiteral("3BR"), QStringLiteral("4BR"), QStringLiteral("Penthouse")};
    project.ownershipType = QStringLiteral("Freehold");
    for (const char* code : {"en", "ar"}) {
        const Language language{code};
        language.apply();
        QWidget window;
        window.resize(500, 300);
        // Child widgets inherit the direction from the window, so the card and its pill row are
        // mirrored in Arabic.
        window.setLayoutDirection(DesignContext::instance().layoutDirection());
        auto* card =
            new ProjectPreviewCard(std::make_shared<const projects::Project>(project), true, &window);
        card->move(20, 20);
        EXPECT_EQ(text_fit_check::faultsIn(window), QStringList()) << code;
        const QStringList drawn = drawnIn(window, card);
        // Guards against a card roomy enough to cut nothing, where the fault check above would
        // prove little.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                [](const QString& text) { return text.contains(QChar(0x2026)); }))
            << "the place line gives way with an ellipsis: " << drawn.join(u'|').toStdString();
        // Every pill is whole; those past the row's end scroll into view under a sideways wheel (or one
        // turned with Shift), the last one then ending at the row's end edge, and no further.
        auto* pills = card->findChild<MapInfoPillRow*>();
        // Ends the whole test, Arabic round included, because the lines below dereference the row.
        ASSERT_NE(pills, nullptr);
        const QList<MapInfoPill*> all = pills->findChildren<MapInfoPill*>();
        ASSERT_EQ(all.size(), 3);
        // A width equal to the size hint shows that the row did not squeeze the pill to make it
        // fit.
        for (const MapInfoPill* pill : all) {
            EXPECT_EQ(pill->width(), pill->sizeHint().width()) << pill->text().toStdString();
        }
        const bool rtl = pills->layoutDirection() == Qt::RightToLeft;
        // Pixels from the last pill's end edge to the row's, negative while the pill sticks out.
        // QRect::right() is the last pixel inside, hence the -1: in a row 200 wide, right() 199
        // gives 0 and 219 gives -20. In Arabic the end is the left edge, so left() is the gap
        // itself. Geometry is read afresh on each call because scrolling moves the pills.
        const auto endGap = [&] {
            const QRect last = all.back()->geometry();
            return rtl ? last.left() : pills->width() - 1 - last.right();
        };
        // Without an overflow at the start there would be nothing to scroll, and the checks below
        // would lose their meaning.
        ASSERT_LT(endGap(), 0) << "the ownership pill lies past the row's end";
        const QPoint middle = pills->rect().center();
        QWheelEvent shifted(middle, pills->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::ShiftModifier,
                            Qt::NoScrollPhase, false);
        // The turns are not matched to the distance: a gap of exactly 0 afterwards needs the row
        // to reach its end and stop there. sendEvent delivers at once and does not take the event,
        // so one object serves all ten turns.
        for (int turn = 0; turn < 10; ++turn) {
            QApplication::sendEvent(pills, &shifted);
        }
        EXPECT_EQ(endGap(), 0) << code;
        // The way back uses the horizontal delta without Shift, and its sign flips with the
        // reading direction.
        QWheelEvent back(middle, pills->mapToGlobal(middle), {}, {rtl ? -120 : 120, 0}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        for (int turn = 0; turn < 10; ++turn) {
            QApplication::sendEvent(pills, &back);
        }
        EXPECT_EQ(pills->offset(), 0) << code;
        // An upright turn without Shift is left to the map under the card.
        QWheelEvent upright(middle, pills->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(pills, &upright);
        // Qt events start out accepted, so false means this one was turned down.
        EXPECT_FALSE(upright.isAccepted());
        EXPECT_EQ(pills->offset(), 0);
    }
}

TEST(ScreenTextFit, TheTrendPillKeepsItsFigureAndWordOnOneLine) {
    for (const char* code : {"en", "ar"}) {
        const Language language{code};
        language.apply();
        QWidget window;
        window.resize(300, 100);
        const QString label = QString::fromLatin1(code) == QLatin1String("en") ? QStringLiteral("15 new")
                                                                               : QString::fromUtf8("15 جديد");
        auto* trend = new CrmStatTrend(label, true, &window);
        // The pill gets exactly the size it asks for, so a hint measured too small shows up as a
        // text fault.
        trend->setGeometry(QRect(QPoint(20, 20), trend->sizeHint()));
        EXPECT_EQ(text_fit_check::faultsIn(window), QStringList()) << code;
        QList<double> baselines;
        // The label may be drawn in several pieces, so letters are counted without spaces: "15"
        // and "new" give 2 + 3 = 5, the same as "15 new" drawn whole.
        qsizetype letters = 0;
        const text_recorder::Recording recording(&window);
        for (const text_recorder::DrawnText& drawn : recording.texts()) {
            if (drawn.owner == trend && !drawn.icon) {
                baselines << drawn.baseline;
                letters += QString(drawn.text).remove(u' ').size();
            }
        }
        EXPECT_EQ(letters, QString(label).remove(u' ').size()) << code << ": the whole label is drawn";
        // With no recorded text all_of is true and first() is never called; the letter count above
        // catches that case.
        EXPECT_TRUE(
            std::all_of(baselines.begin(), baselines.end(), [&](double y) { return y == baselines.first(); }))
            << code << ": on one line";
    }
}
