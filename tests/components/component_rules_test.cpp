// Rules of the components: signal loader texts and layout, calendar grid and taps, measuring, shimmer,
// page identity motion, keyboard field order, scaffold layout, sheet radii, prices.
#include "components/date_range/calendar_state.h"
#include "kivo/pages/glass_scaffold.h"
#include "components/price_widget.h"
#include "screens/splash/signal_loader/signal_loader_rules.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/keyboard_host.h"
#include "ui/controls/measure_size.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/shimmer.h"

#include <gtest/gtest.h>

using Stage = ZeltoSignalStage;

// The calls fix an order of choice: a message that is not blank wins, then the failure text if the
// third argument is true, then the text of the stage. The fourth argument picks Arabic over
// English.
TEST(SignalLoaderStatus, FailureMessageStageTextsInBothLanguages) {
    using signal_loader::statusText;
    EXPECT_EQ(statusText(Stage::connecting, std::nullopt, true, false), QStringLiteral("Could not finish loading"));
    // Three spaces count as no message, so the general failure text appears instead of a blank
    // line.
    EXPECT_EQ(statusText(Stage::connecting, QStringLiteral("   "), true, true), QStringLiteral("تعذّر إكمال التحميل"));
    EXPECT_EQ(statusText(Stage::tools, QStringLiteral("Server busy"), true, false), QStringLiteral("Server busy"));
    // A message replaces the stage's own text without a failure too; the same stage with no
    // message falls back to its text in the next check.
    EXPECT_EQ(statusText(Stage::tools, QStringLiteral("Syncing"), false, false), QStringLiteral("Syncing"));
    EXPECT_EQ(statusText(Stage::tools, std::nullopt, false, false), QStringLiteral("Bringing your tools together…"));
    EXPECT_EQ(statusText(Stage::slow, std::nullopt, false, false), QStringLiteral("This is taking longer than expected…"));
    EXPECT_EQ(statusText(Stage::finalizing, std::nullopt, false, true), QStringLiteral("أوشكنا على الانتهاء…"));
}

// The first two arguments are the width and height. At a width of 800 a height of 529 is compact
// and 2000 is not, and the compact form has the smaller status text, 12 against 13.5.
TEST(SignalLoaderLayout, CompactGapsNetworkCapsAndMeterWidth) {
    const auto compact = signal_loader::layout(800, 529, false);
    EXPECT_TRUE(compact.compact);
    EXPECT_EQ(compact.gapAfterNetwork, 8);
    EXPECT_EQ(compact.gapAfterStatus, 12);
    EXPECT_EQ(compact.statusSize, 12);
    const auto roomy = signal_loader::layout(800, 2000, false);
    EXPECT_FALSE(roomy.compact);
    EXPECT_EQ(roomy.statusSize, 13.5);
    EXPECT_EQ(roomy.networkWidth, 620);
    // The cap on the network's width depends on the window's width: 620 at 800 wide, but 470 at
    // 599.
    EXPECT_EQ(signal_loader::layout(599, 2000, false).networkWidth, 470);
    // There is a floor as well: a window only 10 wide still gets a network of 70, wider than the
    // window itself.
    EXPECT_EQ(signal_loader::layout(10, 10, false).networkWidth, 70);
    EXPECT_EQ(signal_loader::layout(800, 800, false).meterWidth, 220);
    // The meter has no such floor. It shrinks to 0 in a window 40 wide and must not go negative.
    EXPECT_EQ(signal_loader::layout(40, 800, false).meterWidth, 0);
}

// The ticker runs only with the first two arguments false and the last two true. Each of the four
// failing calls flips exactly one of them, so a condition dropped from the rule shows up as one
// failing line.
TEST(SignalLoaderMotion, TickerConditionsAndStillFrames) {
    EXPECT_TRUE(signal_loader::tickerRuns(false, false, true, true));
    EXPECT_FALSE(signal_loader::tickerRuns(true, false, true, true));
    EXPECT_FALSE(signal_loader::tickerRuns(false, true, true, true));
    EXPECT_FALSE(signal_loader::tickerRuns(false, false, false, true));
    EXPECT_FALSE(signal_loader::tickerRuns(false, false, true, false));
    // With the last argument true the frame stands still: the time passed in (0.7 or 0.9) has no
    // effect, and each function returns its fixed resting value.
    EXPECT_EQ(signal_loader::meterPosition(0.7, true), 0.5);
    EXPECT_EQ(signal_loader::dashPhase(0.7, true), 0.0);
    EXPECT_EQ(signal_loader::phase(0.9, true), 0.25);
    EXPECT_NEAR(signal_loader::meterPosition(0.5, false), 1.0, 1e-12);
}

// The expected positions fit (1 - cos(2πt)) / 2: at t = 0.1 that is (1 - 0.809017) / 2 =
// 0.0954915. The right-to-left value is 1 minus it, 0.9045085, so the two directions mirror each
// other at every moment.
TEST(SignalLoaderMotion, MeterSetsOffFromTheStartEdgeOfTheReadingDirection) {
    struct Case {
        double t;
        double leftToRight;
        double rightToLeft;
    };
    for (const Case& c : {Case{0.0, 0.0, 1.0}, Case{0.25, 0.5, 0.5}, Case{0.1, 0.0954915, 0.9045085},
                          Case{0.5, 1.0, 0.0}}) {
        // The tolerance is 1e-6 because the expected values are written with only seven decimals.
        EXPECT_NEAR(signal_loader::meterPosition(c.t, false, false), c.leftToRight, 1e-6) << c.t;
        EXPECT_NEAR(signal_loader::meterPosition(c.t, false, true), c.rightToLeft, 1e-6) << c.t;
    }
    EXPECT_EQ(signal_loader::meterPosition(0.9, true, true), 0.5) << "still in the middle under reduced motion";
}

// The grid has six full weeks whatever the month. The 1st can fall on the last day of a row, and a
// month of 31 days then needs 6 + 31 = 37 cells, more than five rows hold.
TEST(CalendarGrid, StartsOnTheMondayOnOrBeforeTheFirstAndHas42Days) {
    const QList<QDate> june = CalendarState::gridFor(QDate(2026, 6, 15));
    ASSERT_EQ(june.size(), 42);
    EXPECT_EQ(june.first(), QDate(2026, 6, 1));
    EXPECT_EQ(june.last(), QDate(2026, 7, 12));
    // 1 February 2026 is a Sunday, the last day of a Monday-first row, so the grid steps back six
    // days to 26 January.
    const QList<QDate> february = CalendarState::gridFor(QDate(2026, 2, 1));
    EXPECT_EQ(february.first(), QDate(2026, 1, 26));
    EXPECT_EQ(february.last(), QDate(2026, 3, 8));
    // February 2027 starts on a Monday and fills exactly four rows; the grid still runs on for two
    // weeks of March.
    const QList<QDate> feb2027 = CalendarState::gridFor(QDate(2027, 2, 10));
    EXPECT_EQ(feb2027.first(), QDate(2027, 2, 1));
    EXPECT_EQ(feb2027.last(), QDate(2027, 3, 14));
    EXPECT_EQ(date_range::weekdayName(june.first()), QStringLiteral("Mon"));
}

TEST(CalendarGrid, WeekRowsStartOnTheGivenDay) {
    struct Case {
        QDate month;
        Qt::DayOfWeek firstDay;
        QDate first;
        QDate last;
    };
    // The grid steps back from the 1st to the nearest given weekday: 1 June 2026 is a Monday, so a
    // Saturday-first grid begins two days earlier, on 30 May, and ends 41 days after that, on 10
    // July. When the 1st already is that weekday there is no step back.
    const Case cases[] = {
        {QDate(2026, 6, 15), Qt::Saturday, QDate(2026, 5, 30), QDate(2026, 7, 10)},
        {QDate(2026, 2, 1), Qt::Saturday, QDate(2026, 1, 31), QDate(2026, 3, 13)},
        {QDate(2026, 8, 20), Qt::Saturday, QDate(2026, 8, 1), QDate(2026, 9, 11)},  // the 1st is a Saturday
        {QDate(2026, 2, 1), Qt::Sunday, QDate(2026, 2, 1), QDate(2026, 3, 14)},
        {QDate(2026, 8, 20), Qt::Sunday, QDate(2026, 7, 26), QDate(2026, 9, 5)},
    };
    for (const Case& c : cases) {
        const QList<QDate> grid = CalendarState::gridFor(c.month, c.firstDay);
        // This must stop the test on a wrong size, since first() and last() may not be called on
        // an empty list.
        ASSERT_EQ(grid.size(), 42) << c.month.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(grid.first(), c.first) << c.month.toString(Qt::ISODate).toStdString() << " from " << c.firstDay;
        EXPECT_EQ(grid.last(), c.last) << c.month.toString(Qt::ISODate).toStdString() << " from " << c.firstDay;
    }
}

// The picker's month names, weekday names and dates are the United States English forms whatever the
// application's language: no Arabic form is offered at all.
TEST(CalendarGrid, TextsAreEnglishForms) {
    EXPECT_EQ(date_range::weekdayName(QDate(2026, 6, 7)), QStringLiteral("Sun"));
    EXPECT_EQ(date_range::monthTitle(QDate(2027, 2, 1)), QStringLiteral("February, 2027"));
    // The day of the month is padded to two digits.
    EXPECT_EQ(date_range::headerText(QDate(2026, 12, 5)), QStringLiteral("Sat, 05 Dec"));
}

// GoogleTest builds a new fixture object for each test, so every test starts with no range and
// taps never carry over from one test to another.
class CalendarTaps : public ::testing::Test {
protected:
    // The selectable days span a whole century so that no tap in these tests is refused for its
    // date. The two empty values mean that no start or end is set beforehand.
    CalendarState state{QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                        std::nullopt, std::nullopt, QDate(2026, 6, 10)};
};

// The first tap returns nothing because a range needs two days. The second is earlier than the
// first, and the returned pair comes back in date order, not in tap order.
TEST_F(CalendarTaps, FirstTapStartsSecondEndsAndTheEarlierBecomesTheStart) {
    EXPECT_FALSE(state.tap(QDate(2026, 6, 20)));
    const auto range = state.tap(QDate(2026, 6, 12));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, QDate(2026, 6, 12));
    EXPECT_EQ(range->second, QDate(2026, 6, 20));
}

// A second tap on the same day undoes the first and does not make a range of one day, though
// typedRange accepts such a range when it is typed.
TEST_F(CalendarTaps, TappingTheOnlyStartClearsIt) {
    state.tap(QDate(2026, 6, 20));
    EXPECT_FALSE(state.tap(QDate(2026, 6, 20)));
    EXPECT_FALSE(state.rangeStart());
}

// The taps build on one another, so their order matters. On the range 12 to 20, a tap on the 15th
// lies inside and returns the range unchanged, while one on the 25th moves the end.
TEST_F(CalendarTaps, CompleteRangeTapsClearExtendOrIgnore) {
    state.tap(QDate(2026, 6, 12));
    state.tap(QDate(2026, 6, 20));
    EXPECT_EQ(state.tap(QDate(2026, 6, 15)), std::make_pair(QDate(2026, 6, 12), QDate(2026, 6, 20)));
    EXPECT_EQ(state.tap(QDate(2026, 6, 25)), std::make_pair(QDate(2026, 6, 12), QDate(2026, 6, 25)));
    EXPECT_FALSE(state.tap(QDate(2026, 6, 12))) << "tapping the start clears it";
    EXPECT_EQ(state.rangeStart(), QDate(2026, 6, 25)) << "the end moves to the start";
    EXPECT_FALSE(state.rangeEnd());
}

TEST(CalendarBounds, TapsOutsideTheSelectableDaysAreIgnored) {
    // The limits carry a time of day, but selection goes by whole days: the 10th is selectable
    // although its limit is at noon, and the 20th although its limit is at midnight.
    CalendarState state(QDateTime(QDate(2026, 6, 10), QTime(12, 0)), QDateTime(QDate(2026, 6, 20), QTime(0, 0)),
                        std::nullopt, std::nullopt, QDate(2026, 6, 10));
    EXPECT_FALSE(state.selectable(QDate(2026, 6, 9)));
    EXPECT_TRUE(state.selectable(QDate(2026, 6, 10)));
    EXPECT_TRUE(state.selectable(QDate(2026, 6, 20)));
    EXPECT_FALSE(state.selectable(QDate(2026, 6, 21)));
    state.tap(QDate(2026, 6, 22));
    EXPECT_FALSE(state.rangeStart());
}

// The range runs from Wednesday 3 to Wednesday 10 June and so crosses from one Monday-first row to
// the next. The band is rounded at the range's start and also where the row breaks, between the
// 7th and the 8th.
TEST(CalendarBand, ClosesAtRangeEndsAndWeekRowEnds) {
    CalendarState state(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                        QDate(2026, 6, 3), QDate(2026, 6, 10), QDate(2026, 6, 1));
    EXPECT_TRUE(state.bandFor(QDate(2026, 6, 3)).roundedStart);
    EXPECT_TRUE(state.bandFor(QDate(2026, 6, 7)).roundedEnd) << "a Sunday";
    EXPECT_TRUE(state.bandFor(QDate(2026, 6, 8)).roundedStart) << "a Monday";
    EXPECT_FALSE(state.bandFor(QDate(2026, 6, 5)).roundedStart);
    EXPECT_FALSE(state.bandFor(QDate(2026, 6, 11)).shown);
    EXPECT_EQ(date_range::headerText(std::nullopt), QStringLiteral("--/-- "));
    EXPECT_EQ(date_range::headerText(QDate(2026, 6, 1)), QStringLiteral("Mon, 01 Jun"));
    EXPECT_EQ(date_range::monthTitle(QDate(2026, 6, 1)), QStringLiteral("June, 2026"));
}

// This is the same range as in the test above with Saturday-first rows: the break moves to between
// the 5th and the 6th, and the 7th and 8th, rounded there, are now inside a row.
TEST(CalendarBand, WeekRowEndsFollowTheWeeksFirstDay) {
    CalendarState state(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                        QDate(2026, 6, 3), QDate(2026, 6, 10), QDate(2026, 6, 1), Qt::Saturday);
    EXPECT_TRUE(state.bandFor(QDate(2026, 6, 5)).roundedEnd) << "a Friday ends the row";
    EXPECT_TRUE(state.bandFor(QDate(2026, 6, 6)).roundedStart) << "a Saturday starts the row";
    EXPECT_FALSE(state.bandFor(QDate(2026, 6, 7)).roundedEnd) << "a Sunday is mid-row";
    EXPECT_FALSE(state.bandFor(QDate(2026, 6, 8)).roundedStart) << "a Monday is mid-row";
}

// Typed dates: yyyy-m-d with one- or two-digit parts, Arabic-Indic digits read as ASCII, real days only.
TEST(TypedDates, ParseTheIsoFormAndCheckTheRange) {
    struct Case {
        const char16_t* text;
        std::optional<QDate> date;
    };
    // Two sets of digits are covered, Arabic-Indic from U+0660 and its extended form from U+06F0.
    // 2027-02-29 has the right form but is refused, as 2027 is no leap year.
    const Case cases[] = {
        {u"2027-01-15", QDate(2027, 1, 15)},   {u"  2027-1-5 ", QDate(2027, 1, 5)},
        {u"\u0662\u0660\u0662\u0667-\u0660\u0663-\u0660\u0669", QDate(2027, 3, 9)},
        {u"\u06F2\u06F0\u06F2\u06F8-\u06F1\u06F2-\u06F3\u06F1", QDate(2028, 12, 31)},
        {u"2027-02-29", std::nullopt},          {u"2027/01/15", std::nullopt}, {u"27-01-15", std::nullopt},
        {u"2027-001-15", std::nullopt},         {u"2027-01-15x", std::nullopt}, {u"", std::nullopt},
        {u"2027--1-15", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_range::parseTypedDate(QString::fromUtf16(c.text)), c.date) << QString::fromUtf16(c.text).toStdString();
    }
    // The out-of-range checks below use the day just before the first limit and the day just after
    // the last.
    const QDate first(1900, 1, 1);
    const QDate last(2200, 1, 1);
    EXPECT_EQ(date_range::typedRange(u"", u"2027-01-01", first, last).error, QString()) << "still typing";
    // Equal dates make a valid range of one day; only an end before the start is an error.
    EXPECT_EQ(date_range::typedRange(u"2027-01-01", u"2027-01-01", first, last).range,
              std::make_pair(QDate(2027, 1, 1), QDate(2027, 1, 1)));
    EXPECT_EQ(date_range::typedRange(u"2027-02-01", u"2027-01-31", first, last).error,
              QStringLiteral("The end date is before the start date."));
    EXPECT_EQ(date_range::typedRange(u"1899-12-31", u"2027-01-31", first, last).error, QStringLiteral("Date out of range."));
    EXPECT_EQ(date_range::typedRange(u"2027-01-01", u"2200-01-02", first, last).error, QStringLiteral("Date out of range."));
    EXPECT_EQ(date_range::typedRange(u"soon", u"2027-01-31", first, last).error,
              QStringLiteral("Enter a valid date (YYYY-MM-DD)."));
}

// laidOut hands out a token for each new size, and frameEnded gives the size only for the latest
// token. The layout at 60 high arrives before the first frame ends, so the first token is void and
// only 100 x 60 is reported.
TEST(MeasuredSize, ReportsOncePerNewSizeAfterTheFrame) {
    SizeReporter reporter;
    const auto first = reporter.laidOut({100, 40});
    ASSERT_TRUE(first);
    EXPECT_FALSE(reporter.laidOut({100, 40})) << "already scheduled";
    const auto second = reporter.laidOut({100, 60});
    ASSERT_TRUE(second);
    EXPECT_FALSE(reporter.frameEnded(*first, true)) << "superseded by a later layout";
    EXPECT_EQ(reporter.frameEnded(*second, true), QSizeF(100, 60));
    EXPECT_FALSE(reporter.laidOut({100, 60})) << "same as the last report";
}

// Detaching voids the token already handed out, so a late frameEnded reports nothing and no size
// is remembered as reported.
TEST(MeasuredSize, ADetachDropsTheScheduledReport) {
    SizeReporter reporter;
    const auto generation = reporter.laidOut({10, 10});
    reporter.detached();
    EXPECT_FALSE(reporter.frameEnded(*generation, true));
    EXPECT_FALSE(reporter.lastReported());
}

// The height is one value shared by the whole process, so the first check holds only if no earlier
// test has left another value behind.
TEST(DashboardOverlayHeader, StartsAtZeroAndKeepsTheLastWrite) {
    EXPECT_EQ(dashboardOverlayHeaderHeight(), 0.0);
    setDashboardOverlayHeaderHeight(92.5);
    EXPECT_EQ(dashboardOverlayHeaderHeight(), 92.5);
    // Puts the shared value back to zero for whatever runs later in the same process.
    setDashboardOverlayHeaderHeight(0.0);
}

// The band is three times the child's width. For a child 100 wide it starts at -200, and halfway
// through it starts at -100, so its middle lies at -100 + 150 = 50.
TEST(Shimmer, BandSweepsFromLeftToRight) {
    EXPECT_EQ(shimmer::shaderRect({100, 20}, 0.0), QRectF(-200, 0, 300, 20));
    const QRectF mid = shimmer::shaderRect({100, 20}, 0.5);
    EXPECT_EQ(mid.left(), -100);
    EXPECT_EQ(mid.left() + mid.width() / 2, 50) << "the clear middle lies over the child's middle";
}

TEST(PageIdentity, IntroCurveAndEndState) {
    // The intro begins with a hold: at 0.2 of its time the progress is still zero.
    EXPECT_EQ(page_identity::progress(0.2), 0.0);
    EXPECT_EQ(page_identity::progress(1.0), 1.0);
    const auto end = page_identity::frameAt(1.0);
    EXPECT_EQ(end.titleTop, 54);
    EXPECT_EQ(end.titleSize, 13);
    EXPECT_EQ(end.titleWeight, 500);
    EXPECT_EQ(end.logoOpacity, 1.0);
    const auto start = page_identity::frameAt(0.0);
    EXPECT_EQ(start.titleSize, 26);
    EXPECT_EQ(start.titleShift, 6);
}

// The calls share one motion and must stay in this order. Being away at 0.3 stops it, coming back
// runs it on, and at 1.0 there is nothing left to do until titleChanged allows another run.
TEST(PageIdentity, PlaysOncePerTitleFreezesWhenAwayAndSkipsWithoutMotion) {
    using Command = page_identity::Motion::Command;
    page_identity::Motion motion;
    EXPECT_EQ(motion.sync(false, true, true, 0.0), Command::jumpToEnd);
    EXPECT_EQ(motion.sync(true, false, true, 0.3), Command::stop);
    EXPECT_EQ(motion.sync(true, true, true, 0.3), Command::run);
    EXPECT_EQ(motion.sync(true, true, true, 1.0), Command::none);
    motion.titleChanged();
    EXPECT_EQ(motion.sync(true, true, true, 0.0), Command::run);
}

// The result lists indexes into `fields`, not positions. Fields 0 and 1 share the top row with 0
// on the right, so they swap places with the reading direction; field 2 lies below and stays last.
TEST(KeyboardFieldOrder, ReadingOrderFollowsTheDirectionAndExplicitOrdersComeFirst) {
    using keyboard_host::FieldPlace;
    const QList<FieldPlace> fields = {{QRectF(200, 0, 100, 40), std::nullopt},
                                      {QRectF(0, 0, 100, 40), std::nullopt},
                                      {QRectF(0, 60, 100, 40), std::nullopt}};
    EXPECT_EQ(keyboard_host::order(fields, false), (QList<int>{1, 0, 2}));
    EXPECT_EQ(keyboard_host::order(fields, true), (QList<int>{0, 1, 2}));
    // The change is made on a copy, so `fields` keeps its places without an explicit order. Field
    // 2 then goes first, and the others follow in reading order.
    QList<FieldPlace> withExplicit = fields;
    withExplicit[2].explicitOrder = 1.0;
    EXPECT_EQ(keyboard_host::order(withExplicit, false), (QList<int>{2, 1, 0}));
}

TEST(GlassScaffoldLayout, WideAndNarrowWindows) {
    const auto wide = glass_scaffold::layout(1100, 10, true, 70, false, 0);
    EXPECT_TRUE(wide.wide);
    EXPECT_EQ(wide.sideInset, 24);
    EXPECT_EQ(wide.headerTop, 28);
    EXPECT_EQ(wide.headerMaxWidth, 1160);
    // The content starts below the header: its height of 70, its top of 28 and a gap of 12 make
    // 110.
    EXPECT_EQ(wide.contentTop, 70 + 28 + 12);
    const auto phone = glass_scaffold::layout(390, 0, true, 70, true, 64);
    EXPECT_DOUBLE_EQ(phone.scale, 1.0);
    EXPECT_EQ(phone.sideInset, 18);
    EXPECT_EQ(phone.headerTop, 8);
    EXPECT_EQ(phone.contentBottom, 64);
    // The inset does not simply scale with the width: 18 at 390 would give about 14.77 at 320, but
    // the rule gives 10.56. The tolerance is there because 10.56 has no exact binary form.
    EXPECT_NEAR(glass_scaffold::layout(320, 0, true, 70, false, 0).sideInset, 10.56, 1e-9);
    // With the third argument false the header's height of 70 is ignored and the content starts at
    // the very top.
    EXPECT_EQ(glass_scaffold::layout(390, 0, false, 70, false, 0).contentTop, 0);
    // A new height is taken only when it differs by more than half a pixel: 70.5 is dropped and
    // 70.6 accepted.
    EXPECT_FALSE(glass_scaffold::accept(70, 70.5));
    EXPECT_EQ(glass_scaffold::accept(70, 70.6), 70.6);
}

TEST(BottomSheetShape, DefaultTopCornersUnlessARoundedRectangleIsGiven) {
    EXPECT_EQ(bottom_sheet::sheetRadii(std::nullopt, false), (CornerRadii{32, 32, 0, 0}));
    SheetShape rounded{SheetShape::Kind::roundedRectangle, BorderRadiusSpec{{20, 20, 0, 0}}};
    EXPECT_EQ(bottom_sheet::sheetRadii(rounded, false), (CornerRadii{20, 20, 0, 0}));
    // A stadium brings no radii of its own to the sheet, so it gets the same default of 32 at the
    // top as no shape at all.
    SheetShape stadium{SheetShape::Kind::stadium, {}};
    EXPECT_EQ(bottom_sheet::sheetRadii(stadium, false), (CornerRadii{32, 32, 0, 0}));
}

TEST(PriceText, ConfiguredFormatFreeLabelAndHourlySuffix) {
    // The provider is shared by the whole process and must be set before the amounts are
    // formatted; the expected texts depend on its currency, side and two decimals.
    price_display::setSettingsProvider([] { return NumExtension::PriceSettings{QStringLiteral("AED"), QStringLiteral("left"), 2}; });
    EXPECT_EQ(price_display::amountText(1234.5, false, false), QStringLiteral("AED1,234.50"));
    // An amount of zero is still written as a price. Only the second argument swaps the amount for
    // a label, and then the 99 passed in does not appear.
    EXPECT_EQ(price_display::amountText(0, false, false), QStringLiteral("AED0.00"));
    EXPECT_EQ(price_display::amountText(99, true, false), QStringLiteral("Apartment"));
    EXPECT_EQ(price_display::amountText(99, true, true), QStringLiteral("شقة"));
    EXPECT_EQ(price_display::hourlySuffix(false), QStringLiteral("/hr"));
    // Removes the provider so that later tests do not format with these settings.
    price_display::setSettingsProvider(nullptr);
}
