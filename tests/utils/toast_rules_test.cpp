// Tests for the toast rules: sizes by window width, the place clear of page headers, colours, the 7 s
// life, replacement and queueing.
#include "utils/toast_rules.h"
#include "locale/language_fixture.h"
#include "locale/languages.h"
#include "locale/qstring_printer.h"
#include "support/manual_clock.h"
#include "locale/ui_defaults.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The pairs sit on both sides of each change of rule. Up to 379 the toast is 16 narrower than the
// window (379 gives 363) and from 380 it is 24 narrower (380 gives 356), so it shrinks as the
// window passes that width. 699 is held at the upper bound of 560 while 700 drops to 532, and
// windows of 290 and 0 both get the lower bound of 280.
TEST(ToastRules, WidthFollowsTheWindowWithinItsBounds) {
    const std::pair<double, double> cases[] = {{290, 280}, {379, 363},  {380, 356},  {500, 476},  {699, 560},
                                               {700, 532}, {1099, 560}, {1100, 560}, {2400, 560}, {0, 280}};
    for (const auto& [window, width] : cases) {
        EXPECT_DOUBLE_EQ(toast_rules::width(window), width) << window;
    }
}

TEST(ToastRules, ATopToastStandsBelowTheHeadersInItsColumn) {
    // A toast 560 wide centred in 1280 leaves 360 on either side, which gives the column noted on
    // the next line. The middle of the window's height is 360 as well. The header rectangles below
    // are chosen around these two figures, so changing either size means working the cases out
    // again.
    const QSize window(1280, 720);
    const QSize toast(560, 60);  // x 360 … 919
    struct Case {
        const char* name;
        QList<QRect> headers;
        // An empty value means the toast finds no place at the top.
        std::optional<int> top;
    };
    // Where a header counts, the expected top is written as its y, its height and a gap of 12, so
    // 20, 96 and 12 give 128. The header beside the column starts at x 920, one past the toast's
    // last pixel. In the last case the toast would run from 332 to 392 and so cross the middle at
    // 360.
    const QList<Case> cases{
        {"no header", {}, 18},
        {"below the home header", {QRect(295, 20, 965, 96)}, 20 + 96 + 12},
        {"the lowest of two headers", {QRect(280, 10, 290, 40), QRect(580, 10, 680, 130)}, 10 + 130 + 12},
        {"a header beside the column does not count", {QRect(920, 10, 300, 200)}, 18},
        {"a header in the lower half does not count", {QRect(300, 400, 900, 60)}, 18},
        {"a header scrolled away is empty", {QRect()}, 18},
        {"no room above the middle: at the bottom", {QRect(300, 0, 900, 320)}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toast_rules::topClearOf(window, toast, c.headers), c.top) << c.name;
    }
}

// 419 and 420 are the two sides of the limit, so a comparison that is off by one fails here.
TEST(ToastRules, CompactBelow420) {
    const toast_rules::ToastMetrics compact = toast_rules::metrics(419);
    EXPECT_TRUE(compact.compact);
    EXPECT_EQ(compact.symbolBox, 40);
    EXPECT_EQ(compact.textSize, 19);
    EXPECT_EQ(compact.bottomMargin, 12);
    const toast_rules::ToastMetrics regular = toast_rules::metrics(420);
    EXPECT_FALSE(regular.compact);
    EXPECT_EQ(regular.symbolBox, 46);
    EXPECT_EQ(regular.verticalPadding, 17);
}

// Colours are written as alpha, red, green and blue, and FF in front makes each opaque. True
// stands for dark: it gives the near-black background and the lighter accents.
TEST(ToastRules, AccentsAndThemesByKindAndBrightness) {
    EXPECT_EQ(toast_rules::accentColor(AppToastType::info, true), 0xFF60A5FAU);
    EXPECT_EQ(toast_rules::accentColor(AppToastType::info, false), 0xFF2563EBU);
    EXPECT_EQ(toast_rules::accentColor(AppToastType::success, false), 0xFF15803DU);
    EXPECT_EQ(toast_rules::accentColor(AppToastType::error, true), 0xFFF87171U);
    EXPECT_EQ(toast_rules::symbol(AppToastType::error), ToastSymbol::error);
    EXPECT_EQ(toast_rules::themeFor(true).background, 0xFF070714U);
    EXPECT_EQ(toast_rules::themeFor(false).text, 0xFF1C1F34U);
    EXPECT_EQ(toast_rules::themeFor(false).position, ToastPosition::top);
    EXPECT_DOUBLE_EQ(toast_rules::panelStyle(true).borderOpacity, 0.32);
    EXPECT_DOUBLE_EQ(toast_rules::panelStyle(false).borderOpacity, 0.22);
}

// Gives each test a fresh centre with a live host and a clock moved by hand, so lifetimes are
// checked without waiting.
class ToastCenterTest : public ::testing::Test {
protected:
    ToastCenterTest() {
        // With a host set, showAppToast fills appToast. Without one the message goes to
        // plainToast, which the fallback test relies on.
        center.setToastContext(&host);
        subscription = center.onChanged([this] { ++changes; });
    }

    ManualClock clock;
    QObject host;  // the root view's toast host
    // Declared after the clock because it takes the clock's address. Members are destroyed in
    // reverse order, so the subscription goes first, then the centre, and the clock outlives both.
    ToastCenter center{&clock};
    int changes = 0;
    platform::Subscription subscription;
};

TEST_F(ToastCenterTest, BlankMessagesShowNothing) {
    EXPECT_FALSE(center.showAppToast(QStringLiteral("   \n")));
    EXPECT_FALSE(center.showAppToast(QString()));
    EXPECT_FALSE(center.appToast().has_value());
    EXPECT_FALSE(center.plainToast().has_value());
    // A refused message must not even notify the listeners, which would redraw for nothing.
    EXPECT_EQ(changes, 0);
}

TEST_F(ToastCenterTest, ShowsTheTrimmedMessageAtTheThemePositionForSevenSeconds) {
    ASSERT_TRUE(center.showAppToast(QStringLiteral("  Saved  "), AppToastType::success));
    ASSERT_TRUE(center.appToast().has_value());
    EXPECT_EQ(center.appToast()->message, QStringLiteral("Saved"));
    EXPECT_EQ(center.appToast()->type, AppToastType::success);
    EXPECT_EQ(center.appToast()->position, ToastPosition::top);

    // One millisecond short of seven seconds the toast is still there, and the next millisecond
    // removes it. This fixes the exact moment of the end.
    clock.advance(6999ms);
    EXPECT_TRUE(center.appToast().has_value());
    clock.advance(1ms);
    EXPECT_FALSE(center.appToast().has_value());
}

TEST_F(ToastCenterTest, AToastGivenItsOwnLifeGoesWhenThatLifeIsUp) {
    ASSERT_TRUE(center.showAppToast(QStringLiteral("Preview link copied"), AppToastType::info, 4s));
    EXPECT_EQ(center.appToast()->life, 4s);
    clock.advance(3999ms);
    EXPECT_TRUE(center.appToast().has_value());
    clock.advance(1ms);
    EXPECT_FALSE(center.appToast().has_value());
}

// The first toast would end at 7 s. The second is shown at 5 s and so ends at 12 s. The steps of 2
// s and 5 s land on exactly these two moments, so a timer left over from the first toast would
// show up at 7 s.
TEST_F(ToastCenterTest, TheNewestToastReplacesTheShownOneAndGetsItsOwnFullLife) {
    center.showAppToast(QStringLiteral("first"));
    clock.advance(5s);
    center.showAppToast(QStringLiteral("second"), AppToastType::error);
    EXPECT_EQ(center.appToast()->message, QStringLiteral("second"));

    clock.advance(2s);  // the first toast's time is up, not the second's
    ASSERT_TRUE(center.appToast().has_value());
    EXPECT_EQ(center.appToast()->message, QStringLiteral("second"));
    clock.advance(5s);
    EXPECT_FALSE(center.appToast().has_value());
}

TEST_F(ToastCenterTest, BeforeTheHostExistsFallsBackToALongPlainToastAtTheTop) {
    {
        // A host that goes leaves the context empty, as before the first build.
        QObject gone;
        // Takes the place of the fixture's host and is destroyed at the closing brace, which the
        // centre has to notice by itself.
        center.setToastContext(&gone);
    }
    EXPECT_EQ(center.toastContext(), nullptr);
    // The fallback still reports true, because the message was shown, if only as a plain toast. It
    // is trimmed in the same way.
    ASSERT_TRUE(center.showAppToast(QStringLiteral(" Offline "), AppToastType::error));
    EXPECT_FALSE(center.appToast().has_value());
    ASSERT_TRUE(center.plainToast().has_value());
    EXPECT_EQ(center.plainToast()->message, QStringLiteral("Offline"));
    EXPECT_EQ(center.plainToast()->position, ToastPosition::top);
    EXPECT_EQ(center.plainToast()->life, toast_rules::kPlainLongLife);
}

TEST_F(ToastCenterTest, PlainToastsWaitTheirTurn) {
    center.showPlainToast(QStringLiteral("one"));
    center.showPlainToast(QStringLiteral("two"), ToastPosition::bottom, ToastLength::longLength);
    EXPECT_EQ(center.plainToast()->message, QStringLiteral("one"));
    // The shown toast is not counted as waiting.
    EXPECT_EQ(center.waitingPlainToasts(), 1U);

    clock.advance(toast_rules::kPlainShortLife);
    EXPECT_EQ(center.plainToast()->message, QStringLiteral("two"));
    // The life of the second toast runs from when it is shown, not from when it was asked for.
    // Counted from the request it would already be gone here.
    clock.advance(toast_rules::kPlainLongLife - 1ms);
    EXPECT_TRUE(center.plainToast().has_value());
    clock.advance(1ms);
    EXPECT_FALSE(center.plainToast().has_value());

    center.showPlainToast(QStringLiteral("three"));
    center.clear();
    EXPECT_FALSE(center.plainToast().has_value());
    // Clearing also stops the running timer of the toast it removes, so nothing fires later for a
    // toast that is gone.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

using DemoGuard = EnglishFirst;

// The expected text is the English one, so the test needs the fixture that puts English first. No
// host is set on this centre, so the message is looked for in plainToast.
TEST_F(DemoGuard, TheDemoAccountGetsAToastInsteadOfTheAction) {
    ManualClock clock;
    ToastCenter center(&clock);
    int ran = 0;
    EXPECT_FALSE(common::ifNotTester(
        true, [&] { ++ran; }, center));
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(center.plainToast().has_value());
    EXPECT_EQ(center.plainToast()->message, LanguageEn().demoUserNotAllowed());

    EXPECT_TRUE(common::ifNotTester(
        false, [&] { ++ran; }, center));
    EXPECT_EQ(ran, 1);
    // An exception from the action reaches the caller with its type kept; the guard does not turn
    // it into a false result.
    EXPECT_THROW(common::ifNotTester(
                     false, [] { throw std::runtime_error("boom"); }, center),
                 std::runtime_error);
}

TEST(UiDefaults, FontsFollowTheLanguage) {
    // Arabic uses one family for both roles, while English has separate ones for bold and primary
    // text.
    EXPECT_EQ(common::fontFamiliesFor(u"ar").bold, QStringLiteral("Almarai"));
    EXPECT_EQ(common::fontFamiliesFor(u"ar").secondary, QStringLiteral("Almarai"));
    EXPECT_EQ(common::fontFamiliesFor(u"en").bold, QStringLiteral("Sora"));
    EXPECT_EQ(common::fontFamiliesFor(u"en").primary, QStringLiteral("Inter"));
}
