// Page and control rules: UI scale, app-bar metrics, chevron, bottom bar, form styles, button styles.
#include "ui/app_theme/app_theme.h"
#include "ui/controls/button_rules.h"
#include "ui/controls/glass_form_style.h"
#include "ui/controls/page_metrics.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

#include <memory>

using namespace page_metrics;

TEST(UiScale, ShorterSideOver390ClampedByWindowClass) {
    struct Case {
        QSizeF window;
        double expected;
    };
    const Case cases[] = {{{390, 844}, 1.0}, {{360, 640}, 360.0 / 390.0}, {{320, 568}, 0.9}, {{500, 900}, 1.1},
                          {{1280, 720}, 1.25}, {{600, 1000}, 1.25}, {{599, 1000}, 1.1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(uiScale(c.window), c.expected, 1e-9) << c.window.width() << "x" << c.window.height();
    }
}

TEST(GlassAppBarMetrics, WidthClassesAndScaledFields) {
    EXPECT_TRUE(glassAppBarLayoutMetrics(379.9, 1).compact);
    EXPECT_FALSE(glassAppBarLayoutMetrics(380, 1).compact);
    EXPECT_EQ(glassAppBarLayoutMetrics(899.9, 1).titleSize, 17);
    EXPECT_EQ(glassAppBarLayoutMetrics(900, 1).titleSize, 18);
    EXPECT_TRUE(glassAppBarLayoutMetrics(370, 0.949).compact);
    const auto wide = glassAppBarLayoutMetrics(1280, 1.25);
    EXPECT_DOUBLE_EQ(wide.titleSize, 22.5);
    EXPECT_DOUBLE_EQ(wide.iconSize, 27.5);
    EXPECT_EQ(wide.actionSize, 48);
    EXPECT_EQ(wide.actionRadius, 24);
    EXPECT_EQ(wide.trailingWidthFactor, 0.46);
}

TEST(GlassAppBarMetrics, OverlayHeightIgnoresTheScale) {
    EXPECT_EQ(glassAppBarOverlayOccupiedHeight(1200), 86);
    EXPECT_EQ(glassAppBarOverlayOccupiedHeight(700), 80);
    EXPECT_EQ(glassAppBarOverlayOccupiedHeight(300), 74);
}

TEST(BackChevron, TipMirrorsWithTheTextDirection) {
    EXPECT_EQ(zeltoBackChevronTip(false, {100, 50}), QPointF(28, 25));
    EXPECT_EQ(zeltoBackChevronTip(true, {100, 50}), QPointF(72, 25));
}

TEST(BottomNav, HeightAndClearanceGrowWithTheTextScale) {
    EXPECT_DOUBLE_EQ(bottomNavBarHeight(1.0, 56), 61.75);
    EXPECT_DOUBLE_EQ(bottomNavBarHeight(2.0, 56), 75.5);
    EXPECT_DOUBLE_EQ(bottomNavBarHeight(2.0, 80), 80);
    EXPECT_DOUBLE_EQ(bottomNavClearance(1.0, 0), 81.75);
    EXPECT_DOUBLE_EQ(keyboardFieldBarHeight(1.0), 48);
    EXPECT_DOUBLE_EQ(keyboardFieldBarHeight(2.0), 52);
}

TEST(GlassForm, SizesFollowTheScale) {
    const ColorScheme scheme = ColorScheme::fromPalette(ZeltoLiquidTheme::palette(false));
    struct Case {
        double scale, text, label, hint, error, padding;
    };
    const Case cases[] = {{1.0, 14, 12, 13, 11, 14}, {0.9, 12.6, 10.8, 11.7, 9.9, 12.6}, {1.25, 17.5, 15, 16.25, 13.75, 17.5}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GlassFormStyle::textStyle(scheme, c.scale).size, c.text, 1e-9);
        EXPECT_NEAR(GlassFormStyle::labelStyle(scheme, c.scale).size, c.label, 1e-9);
        EXPECT_NEAR(GlassFormStyle::hintStyle(scheme, c.scale).size, c.hint, 1e-9);
        EXPECT_NEAR(GlassFormStyle::errorStyle(scheme, c.scale).size, c.error, 1e-9);
        EXPECT_NEAR(GlassFormStyle::contentPadding(c.scale), c.padding, 1e-9);
    }
    EXPECT_EQ(GlassFormStyle::errorStyle(scheme, 1).color, scheme.error);
    EXPECT_EQ(GlassFormStyle::borderError().rgba(), 0xBFFF5252u);
}

TEST(GlassForm, BordersByStateAndTheSchemeFallbacks) {
    ColorScheme scheme = ColorScheme::fromPalette(ZeltoLiquidTheme::palette(true));
    const GlassInputDecoration d = glassInputDecoration(scheme, 1.0);
    EXPECT_TRUE(d.label.isEmpty());
    EXPECT_TRUE(d.filled);
    EXPECT_EQ(d.borderFor(true, false, false)->side, scheme.outline);
    EXPECT_EQ(d.borderFor(true, true, false)->side, scheme.primary);
    EXPECT_EQ(d.borderFor(true, true, true)->side, GlassFormStyle::borderError());
    EXPECT_FALSE(d.borderFor(false, false, false)) << "disabled takes the theme's border";
    scheme.surfaceContainerHighest = QColor();
    EXPECT_EQ(GlassFormStyle::fill(scheme), scheme.surface);
    const ZeltoLiquidInputBorder plain;
    EXPECT_EQ(plain.radius, 18);
    EXPECT_EQ(plain.side, QColor(Qt::black));
    EXPECT_EQ(plain.gapPadding, 4);
}

TEST(LiquidButtonStyles, ResolveGivesAStadiumWithAMinimumHeightOf44) {
    EXPECT_FALSE(ZeltoLiquidButtonStyles::resolve(std::nullopt));
    ButtonStyle none;
    none.background = QColor(Qt::red);
    none.shape = ButtonStyle::Shape::roundedRectangle;
    none.cornerRadius = 12;
    none.elevation = 4;
    const auto resolved = ZeltoLiquidButtonStyles::resolve(none);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->shape, ButtonStyle::Shape::stadium);
    EXPECT_EQ(resolved->elevation, 0.0);
    EXPECT_EQ(resolved->shadowColor, QColor(Qt::transparent));
    EXPECT_EQ(resolved->background, QColor(Qt::red));
    EXPECT_EQ(resolved->minimumSizeFor(ButtonState::hovered), QSizeF(44, 52));
    ButtonStyle small;
    small.minimumSize = [](ButtonState s) -> std::optional<QSizeF> {
        return s == ButtonState::pressed ? QSizeF(0, 60) : QSizeF(120, 36);
    };
    const auto r2 = ZeltoLiquidButtonStyles::resolve(small);
    EXPECT_EQ(r2->minimumSizeFor(ButtonState::normal), QSizeF(120, 44));
    EXPECT_EQ(r2->minimumSizeFor(ButtonState::pressed), QSizeF(0, 60));
}

TEST(LiquidButton, LabelColourAndHeightRules) {
    const QColor primary = colors::argb(0xFFFF5A1F);
    const QColor onPrimary = colors::argb(0xFF17182A);
    EXPECT_EQ(liquid_button::solidTextColor(primary, primary, onPrimary, QColor(Qt::white), std::nullopt), onPrimary);
    EXPECT_EQ(liquid_button::solidTextColor(QColor(Qt::white), primary, onPrimary, std::nullopt, std::nullopt), onPrimary);
    EXPECT_EQ(liquid_button::solidTextColor(QColor(Qt::black), primary, onPrimary, std::nullopt, std::nullopt),
              QColor(Qt::white));
    EXPECT_EQ(liquid_button::height(40.0), 48);
    EXPECT_EQ(liquid_button::height(std::nullopt), 52);
}

TEST(LiquidTapGuard, ASecondTapWhileBusyDoesNothingAndBusyClearsWhenTheActionEnds) {
    LiquidTapGuard guard;
    QObject context;
    int starts = 0;
    QPromise<void> pending;
    pending.start();
    const LiquidTapGuard::Action action = [&] {
        ++starts;
        return pending.future();
    };
    auto alive = [] { return true; };
    guard.tap(true, action, &context, alive, [] {}, nullptr);
    guard.tap(true, action, &context, alive, [] {}, nullptr);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(guard.isBusy());
    EXPECT_FALSE(guard.canTap(true, true));
    pending.finish();
    QCoreApplication::processEvents();
    EXPECT_FALSE(guard.isBusy());
}

TEST(LiquidTapGuard, AFailingActionClearsBusyAndTheFailureIsPassedOn) {
    LiquidTapGuard guard;
    QObject context;
    const LiquidTapGuard::Action throwing = []() -> QFuture<void> { throw std::runtime_error("boom"); };
    EXPECT_THROW(guard.tap(true, throwing, &context, [] { return true; }, [] {}, nullptr), std::runtime_error);
    EXPECT_FALSE(guard.isBusy());
    QPromise<void> failing;
    failing.start();
    std::exception_ptr seen;
    guard.tap(true, [&] { return failing.future(); }, &context, [] { return true; }, [] {},
              [&](std::exception_ptr e) { seen = e; });
    failing.setException(std::make_exception_ptr(std::runtime_error("later")));
    failing.finish();
    for (int i = 0; i < 5 && !seen; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(seen);
    EXPECT_FALSE(guard.isBusy());
}

TEST(LiquidTapGuard, AnOwnerDestroyedWhileTheActionRunsIsNotCalledBack) {
    LiquidTapGuard guard;
    auto context = std::make_unique<QObject>();
    int changes = 0;
    QPromise<void> pending;
    pending.start();
    guard.tap(true, [&] { return pending.future(); }, context.get(), [] { return true; }, [&] { ++changes; }, nullptr);
    context.reset();
    pending.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1) << "only the start of the action was told";
}

TEST(LiquidTapGuard, ARemovedButtonIsNotTouchedWhenItsActionCompletes) {
    LiquidTapGuard guard;
    QObject context;
    bool alive = true;
    int changes = 0;
    QPromise<void> pending;
    pending.start();
    guard.tap(true, [&] { return pending.future(); }, &context, [&] { return alive; }, [&] { ++changes; }, nullptr);
    alive = false;
    pending.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
}
