// The second-generation filter sheet: apply and reset through the sheet, edits without applying, and
// apply and reset after a loss of access.
#include "screens/intelligence_v2/intelligence_v2_filter_sheet.h"
#include "screens/intelligence_v2/intelligence_v2_sheets.h"

#include "screens/intelligence_map/intelligence_openers.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"

#include "support/intelligence_v2_driven_source.h"

#include <QApplication>
#include <QLineEdit>
#include <QResizeEvent>

#include <gtest/gtest.h>

namespace {

// The sheet comes last because members are built in order and destroyed in reverse: its callbacks
// read readable and closed through this, and it works on the controller, so those must exist
// before it and outlast it.
struct V2FilterScreen {
    std::shared_ptr<DrivenV2Source> source = std::make_shared<DrivenV2Source>();
    IntelligenceV2Controller controller{source};
    bool readable = true;
    int closed = 0;
    IntelligenceV2FilterSheet sheet{controller, [this] { return readable; }, [this] { ++closed; }};
};

TEST(IntelligenceV2FilterSheet, AppliesOnlyAValidFormAndResetsToTheDefaults) {
    V2FilterScreen s;
    Q_EMIT s.sheet.signalChips().at(0)->tapped();
    EXPECT_TRUE(s.sheet.signalChips().at(0)->isSelected());
    // 101 is one past the upper limit, so apply() leaves the sheet open with an error on the
    // field, and the rising chip selected above does not reach the controller either.
    s.sheet.yieldField()->lineEdit()->setText(QStringLiteral("101"));
    s.sheet.apply();
    EXPECT_EQ(s.closed, 0);
    EXPECT_EQ(s.sheet.yieldField()->error(), QStringLiteral("Enter a number from 0 to 100"));
    EXPECT_EQ(s.controller.filters().count(), 0) << "nothing changes until a valid apply";

    // Arabic-Indic digits with the Arabic decimal separator, read as 7.5. The count is then 2: the
    // price movement and the yield.
    s.sheet.yieldField()->lineEdit()->setText(QStringLiteral("٧٫٥"));
    s.sheet.apply();
    EXPECT_EQ(s.closed, 1);
    EXPECT_EQ(s.controller.filters().signal, IntelligenceV2Signal::rising);
    EXPECT_EQ(s.controller.filters().minYield, 7.5);
    EXPECT_EQ(s.controller.filters().count(), 2);

    V2FilterScreen again;
    again.controller.setFilters(s.controller.filters());
    // Built after setFilters, because the fields are filled from the filters the controller holds
    // at that moment; the 7.5 typed in Arabic digits comes back in Latin ones.
    IntelligenceV2FilterSheet reopened(again.controller, [] { return true; }, [] {});
    EXPECT_EQ(reopened.yieldField()->lineEdit()->text(), QStringLiteral("7.5"));
    Q_EMIT reopened.signalChips().at(1)->tapped();
    EXPECT_EQ(again.controller.filters().signal, IntelligenceV2Signal::rising) << "edits alone change nothing";
    // "Reset filters" is the text button under "Apply filters".
    auto* reset = reopened.findChild<KivoTextButton*>(QStringLiteral("v2-reset-filters"));
    ASSERT_NE(reset, nullptr);
    Q_EMIT reset->tapped();
    EXPECT_EQ(again.controller.filters(), IntelligenceV2Filters{});
}

TEST(IntelligenceV2FilterSheet, EachPriceMovementChipCarriesItsSignalsIcon) {
    V2FilterScreen s;
    QStringList icons;
    for (const SelectChip* chip : s.sheet.signalChips()) {
        icons << chip->icon();
    }
    // The other tests count on this order when they tap chip 0 for rising.
    EXPECT_EQ(icons, (QStringList{QStringLiteral("trending_up"), QStringLiteral("trending_down"),
                                  QStringLiteral("trending_flat"), QStringLiteral("remove")}))
        << "rising, falling, stable, unavailable";
}

// In a narrow sheet the price-movement chips wrap onto further lines, 8 apart along a line and 4 between
// lines, in their order; in a wide one they stand on one line.
TEST(IntelligenceV2FilterSheet, ThePriceMovementChipsWrapInANarrowSheet) {
    V2FilterScreen s;
    auto* row = s.sheet.findChild<QWidget*>(QStringLiteral("v2-filter-signals"));
    ASSERT_NE(row, nullptr);
    const QList<SelectChip*> chips = s.sheet.signalChips();
    ASSERT_EQ(chips.size(), 4);
    const int chipHeight = chips[0]->sizeHint().height();
    EXPECT_EQ(row->heightForWidth(2000), chipHeight) << "one line when there is room";
    // Room for exactly two chips and the gap of 8 between them, which forces the third onto a new
    // line.
    const int narrow = chips[0]->sizeHint().width() + 8 + chips[1]->sizeHint().width();
    row->resize(narrow, row->heightForWidth(narrow));
    // The sheet is never shown, and Qt holds back the resize event of a hidden widget, so it is
    // sent by hand to make the row place its chips.
    QResizeEvent resized(row->size(), QSize());
    QApplication::sendEvent(row, &resized);
    EXPECT_GT(row->height(), chipHeight) << "more than one line";
    // n lines take n chip heights and n - 1 gaps, so what lies beyond the first line divides by
    // height + 4: with chips 32 high, two lines give 68 - 32 = 36.
    EXPECT_EQ((row->height() - chipHeight) % (chipHeight + 4), 0) << "lines 4 apart";
    EXPECT_EQ(chips[1]->x(), chips[0]->width() + 8);
    EXPECT_EQ(chips[1]->y(), 0);
    EXPECT_EQ(chips[2]->x(), 0);
    EXPECT_EQ(chips[2]->y(), chipHeight + 4) << "the third chip opens the second line";
}

TEST(IntelligenceV2FilterSheet, DoesNothingAfterALossOfAccess) {
    V2FilterScreen s;
    s.readable = false;
    s.sheet.locatedSwitch()->toggled(true);
    s.sheet.apply();
    s.sheet.reset();
    EXPECT_EQ(s.closed, 0);
    EXPECT_FALSE(s.controller.filters().onlyLocated);
}

TEST(IntelligenceV2FilterSheet, TheGuardTurnsToAccessChangedOnTheNextControllerChange) {
    V2FilterScreen s;
    // The inner sheet is told that it may read, so the switch can come from the guard's own
    // callback alone.
    std::unique_ptr<V3GuardedContent> guard(v2_sheets::guarded(
        s.controller, [&s] { return s.readable; },
        [&s](QWidget* parent) { return new IntelligenceV2FilterSheet(s.controller, [] { return true; }, [] {}, parent); },
        nullptr));
    EXPECT_FALSE(guard->showsAccessChanged());
    s.readable = false;
    // Flipping the flag tells nobody; a controller change, here a search, makes the guard ask
    // again.
    s.controller.setSearch(QStringLiteral("x"));
    EXPECT_TRUE(guard->showsAccessChanged());
}

}  // namespace
