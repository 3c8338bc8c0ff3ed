// Number and colour rules of the glass layer: neutral colours, tints, eligibility, radii, opacity, blur, rims.
#include "ui/app_theme/app_theme.h"
#include "ui/glass/glass_rim.h"
#include "ui/glass/surface_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using colors::argb;
using colors::withOpacity;
namespace rules = ZeltoLiquidSurfaceRules;

TEST(SurfaceRules, NeutralMeansPlainLowSaturationOrDark) {
    EXPECT_FALSE(rules::neutral(std::nullopt));
    EXPECT_FALSE(rules::neutral(argb(0x00808080)));
    EXPECT_TRUE(rules::neutral(argb(0xFF808080)));
    EXPECT_TRUE(rules::neutral(argb(0xFF6C757D)));
    EXPECT_TRUE(rules::neutral(argb(0xFF17182A))) << "dark navy: value below 0.28 despite saturation 0.45";
    EXPECT_FALSE(rules::neutral(argb(0xFFFF5A1F)));
    EXPECT_FALSE(rules::neutral(argb(0xFF3B4A6B)));
    EXPECT_TRUE(rules::neutral(argb(0xFF000000)));
}

TEST(SurfaceRules, TintKeepsBrandAndOpaquePlainColoursAndReplacesTheRest) {
    const KivoPalette light = ZeltoLiquidTheme::palette(false);
    const KivoPalette dark = ZeltoLiquidTheme::palette(true);
    EXPECT_EQ(rules::tint(light, std::nullopt), QColor(Qt::white));
    EXPECT_EQ(rules::tint(dark, std::nullopt), argb(0xFF18192E));
    EXPECT_EQ(rules::tint(dark, std::nullopt, true), argb(0xFF202139));
    EXPECT_EQ(rules::tint(dark, QColor(Qt::transparent)), argb(0xFF18192E));
    EXPECT_EQ(rules::tint(dark, withOpacity(Qt::white, 0.1)), argb(0xFF18192E));
    EXPECT_EQ(rules::tint(dark, withOpacity(Qt::black, 0.5), true), argb(0xFF202139));
    EXPECT_EQ(rules::tint(light, QColor(Qt::white)), QColor(Qt::white));
    // A light panel colour is no panel of the dark theme: its light text would be unreadable on it.
    EXPECT_EQ(rules::tint(dark, QColor(Qt::white)), argb(0xFF18192E));
    EXPECT_EQ(rules::tint(dark, argb(0xFFEFEFEF), true), argb(0xFF202139));
    EXPECT_EQ(rules::tint(dark, argb(0xFF2A2A2A)), argb(0xFF2A2A2A));
    const QColor grey92 = argb(0xEB808080);
    EXPECT_EQ(rules::tint(dark, grey92), grey92);
    const QColor orange14 = withOpacity(argb(0xFFFF5A1F), 0.14);
    EXPECT_EQ(rules::tint(light, orange14), orange14);
}

TEST(SurfaceRules, EligibilityNeedsAPlainNeutralRoundedBoxOfUsableSize) {
    BoxDecoration white;
    white.color = QColor(Qt::white);
    white.radius = BorderRadiusSpec{CornerRadii::all(16)};
    EXPECT_TRUE(rules::eligible(white));
    EXPECT_TRUE(rules::eligible(white, BoxBounds{}));
    EXPECT_FALSE(rules::eligible(white, BoxBounds{30, std::numeric_limits<double>::infinity()}));
    EXPECT_FALSE(rules::eligible(white, BoxBounds{200, 30}));
    EXPECT_TRUE(rules::eligible(white, BoxBounds{44, 36}));
    BoxDecoration transparent = white;
    transparent.color = QColor(Qt::transparent);
    EXPECT_FALSE(rules::eligible(transparent));
    BoxDecoration orange = white;
    orange.color = argb(0xFFFF5A1F);
    EXPECT_FALSE(rules::eligible(orange));
    BoxDecoration gradient = white;
    gradient.hasGradient = true;
    EXPECT_FALSE(rules::eligible(gradient));
    BoxDecoration square = white;
    square.radius.reset();
    EXPECT_FALSE(rules::eligible(square));
}

TEST(SurfaceRules, LiquidRadiusRaisesContentToTwentyEightAndFixesControlsAtTwenty) {
    auto box = [](std::optional<CornerRadii> r) {
        BoxDecoration d;
        d.color = QColor(Qt::white);
        if (r) {
            d.radius = BorderRadiusSpec{*r};
        }
        return d;
    };
    EXPECT_EQ(rules::radius(box(std::nullopt), false, true), CornerRadii::all(20));
    EXPECT_EQ(rules::radius(box(std::nullopt), false, false), CornerRadii::all(28));
    EXPECT_EQ(rules::radius(box(CornerRadii::all(16)), false, true), CornerRadii::all(20));
    EXPECT_EQ(rules::radius(box(CornerRadii::all(16)), false, false), CornerRadii::all(28));
    EXPECT_EQ(rules::radius(box(CornerRadii::all(40)), false, false), CornerRadii::all(40));
    EXPECT_EQ(rules::radius(box(CornerRadii::all(120)), false, false), CornerRadii::pill());
    const CornerRadii uneven{12, 0, 0, 0};
    EXPECT_EQ(rules::radius(box(uneven), false, false), uneven);
    BoxDecoration directional = box(std::nullopt);
    directional.radius = BorderRadiusSpec{uneven, true};
    EXPECT_EQ(rules::radius(directional, true, false), (CornerRadii{0, 12, 0, 0}));
}

TEST(PanelRadius, KeepsToTwentyTwentyEightAndThirtyTwo) {
    using R = ZeltoSurfaceRole;
    struct Case {
        std::optional<double> height, width;
        R role;
        double requested;
        double expected;
    };
    const Case cases[] = {
        {{}, {}, R::overview, 22, 28},       {60.0, {}, R::overview, 22, 20}, {{}, {}, R::overview, 999, 999},
        {{}, {}, R::overlay, 16, 32},        {40.0, {}, R::chrome, 22, 28},   {{}, 72.0, R::overview, 28, 20},
        {{}, 72.5, R::overview, 28, 28},     {{}, {}, R::denseContent, 28, 20}, {{}, {}, R::input, 28, 20},
        {{}, 48.0, R::overview, 28, 20},     {{}, {}, R::overview, 100, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(surface_rules::panelRadius(c.height, c.width, c.role, c.requested), c.expected)
            << int(c.role) << " requested " << c.requested;
    }
}

TEST(GlassSurface, FillOpacityFollowsRoleRangeAndIntensity) {
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::chrome, true, true, 0.65), 0.768, 1e-9);
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::overlay, false, true, 0.65), 0.931, 1e-9);
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::control, false, true, 0.0), 0.50, 1e-9);
    EXPECT_NEAR(surface_rules::fillOpacity(KivoGlassRole::content, false, true, 1.0), 0.96, 1e-9);
    EXPECT_EQ(surface_rules::fillOpacity(KivoGlassRole::content, false, false, 0.5), 1.0);
    EXPECT_EQ(surface_rules::fillOpacity(KivoGlassRole::content, false, true, 0.5, 1.4), 1.0);
}

TEST(GlassSurface, OnlyTheOutermostGlassBlursAndContentBlursLess) {
    EXPECT_NEAR(surface_rules::blurSigma(KivoGlassRole::content, true, 0, 22), 12.1, 1e-9);
    EXPECT_EQ(surface_rules::blurSigma(KivoGlassRole::chrome, true, 0, 22), 22);
    EXPECT_EQ(surface_rules::blurSigma(KivoGlassRole::content, true, 1, 22), 0.0);
    EXPECT_EQ(surface_rules::blurSigma(KivoGlassRole::chrome, false, 0, 22), 0.0);
    EXPECT_EQ(surface_rules::blurSigma(KivoGlassRole::overlay, true, 0, 22, 60.0), 40.0);
}

TEST(GlassRim, EmptySizePaintsNothingSolidPaintsOnePlainStrokeGlassAddsAHighlight) {
    GlassRimSpec spec{CornerRadii::all(28), true, false, argb(0x1FFFFFFF)};
    EXPECT_TRUE(glass_rim::strokes(QSizeF(0, 100), spec).isEmpty());
    const auto solid = glass_rim::strokes(QSizeF(200, 100), spec);
    ASSERT_EQ(solid.size(), 1);
    EXPECT_DOUBLE_EQ(solid[0].width, 1.1);
    EXPECT_EQ(solid[0].brush.color(), spec.rimColor);
    spec.glassDrawn = true;
    const auto glass = glass_rim::strokes(QSizeF(200, 100), spec);
    ASSERT_EQ(glass.size(), 2);
    EXPECT_EQ(glass[0].brush.style(), Qt::LinearGradientPattern);
    EXPECT_DOUBLE_EQ(glass[1].width, 0.65);
    EXPECT_NEAR(glass[1].brush.color().alphaF(), 0.06, 0.01);
    EXPECT_NEAR(glass[1].path.boundingRect().left(), 0.65 + 1.2, 1e-6);
}

TEST(GlassRim, RepaintsOnlyWhenAFieldChanges) {
    const GlassRimSpec a{CornerRadii::all(20), false, true, argb(0x160C1024)};
    GlassRimSpec b = a;
    EXPECT_FALSE(b.shouldRepaint(a));
    b.rimColor = argb(0x170C1024);
    EXPECT_TRUE(b.shouldRepaint(a));
    b = a;
    b.radii = CornerRadii::all(21);
    EXPECT_TRUE(b.shouldRepaint(a));
}

TEST(PresentationInsets, StepsBelongToTheWiderRow) {
    using presentation_config::Insets;
    using presentation_config::workspaceOuterInsets;
    EXPECT_EQ(workspaceOuterInsets(599.9), (Insets{8, 12}));
    EXPECT_EQ(workspaceOuterInsets(600), (Insets{10, 16}));
    EXPECT_EQ(workspaceOuterInsets(1099.9), (Insets{10, 16}));
    EXPECT_EQ(workspaceOuterInsets(1100), (Insets{12, 20}));
    EXPECT_EQ(workspaceOuterInsets(1599.9), (Insets{12, 20}));
    EXPECT_EQ(workspaceOuterInsets(1600), (Insets{16, 20}));
}
