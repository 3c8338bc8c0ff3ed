// Themes: the app palette, glass settings from the appearance, fonts by language, colour roles.
#include "ui/app_theme/app_theme.h"
#include "ui/appearance/appearance_settings.h"

#include <gtest/gtest.h>

using colors::argb;

TEST(Themes, FontsFollowTheLanguage) {
    const ZeltoAppearanceData data;
    const AppTheme arabic = AppTheme::build(false, data, QStringLiteral("ar"));
    EXPECT_EQ(arabic.text.displayLarge.family, QStringLiteral("Almarai"));
    EXPECT_EQ(arabic.text.bodySmall.family, QStringLiteral("Almarai"));
    const AppTheme english = AppTheme::build(true, data, QStringLiteral("en"));
    EXPECT_EQ(english.text.displayLarge.family, QStringLiteral("Sora"));
    EXPECT_EQ(english.text.titleLarge.family, QStringLiteral("Sora"));
    EXPECT_EQ(english.text.titleMedium.family, QStringLiteral("Inter"));
    EXPECT_EQ(english.text.labelSmall.family, QStringLiteral("Inter"));
    EXPECT_TRUE(AppFonts::isRightToLeftLanguage(QStringLiteral("ur")));
}

TEST(Themes, TypeScaleKeepsItsSizesAndWeights) {
    const KivoPalette light = ZeltoLiquidTheme::palette(false);
    const KivoTextTheme t = KivoTextTheme::forPalette(light);
    EXPECT_EQ(t.displaySmall.size, 34);
    EXPECT_EQ(t.displayMedium.size, 30);
    EXPECT_EQ(t.headlineSmall.weight, 600);
    EXPECT_EQ(t.bodySmall.color, light.textSecondary);
    EXPECT_DOUBLE_EQ(t.labelSmall.letterSpacing, 0.1);
}

TEST(Themes, AppPaletteIsDerivedFromTheTokens) {
    const KivoPalette light = ZeltoLiquidTheme::palette(false);
    const KivoPalette dark = ZeltoLiquidTheme::palette(true);
    EXPECT_EQ(light.primary, argb(0xFFFF5A1F));
    EXPECT_EQ(dark.background, argb(0xFF0B0B1D));
    EXPECT_EQ(dark.surface, argb(0xFF111226));
    EXPECT_EQ(dark.surfaceCard, argb(0xFF18192E));
    EXPECT_EQ(dark.surfaceElevated, argb(0xFF202139));
    EXPECT_EQ(light.textDisabled, colors::withOpacity(argb(0xFF17182A), 0.38));
    EXPECT_EQ(light.danger, argb(0xFFB42336));
    EXPECT_EQ(dark.danger, argb(0xFFFF6577));
}

TEST(Themes, OnErrorAndOnTertiaryFollowLuminance) {
    const ColorScheme light = ColorScheme::fromPalette(ZeltoLiquidTheme::palette(false));
    const ColorScheme dark = ColorScheme::fromPalette(ZeltoLiquidTheme::palette(true));
    EXPECT_EQ(light.onError, QColor(Qt::white));
    EXPECT_EQ(dark.onError, QColor(Qt::black));
    EXPECT_EQ(light.onTertiary, QColor(Qt::black));
    EXPECT_EQ(dark.onTertiary, QColor(Qt::black));
}

TEST(Themes, ReducedEffectsGiveSolidGlassWithoutMotionOrHaptics) {
    ZeltoAppearanceData data;
    data.preference = ZeltoAppearancePreference::glass;
    data.appearance = ZeltoResolvedAppearance::glass;
    EXPECT_EQ(ZeltoLiquidTheme::glass(data).surfaceMode, KivoSurfaceMode::liquidGlass);
    data.reduceEffects = true;
    const KivoGlassTheme glass = ZeltoLiquidTheme::glass(data);
    EXPECT_EQ(glass.surfaceMode, KivoSurfaceMode::solid);
    EXPECT_TRUE(glass.reduceMotion);
    EXPECT_FALSE(glass.haptics);
}

TEST(GlassTheme, CopyClampsBlurAndIntensity) {
    const KivoGlassTheme base;
    EXPECT_EQ(base.copyWith(50, 0.5).blur, 40);
    EXPECT_EQ(base.copyWith(10, -1).intensity, 0);
    EXPECT_EQ(KivoGlassTheme::fallback().intensity, 0.65);
    EXPECT_EQ(KivoGlassTheme::fallback().blur, 22);
}

TEST(GlassTheme, EnabledOnlyForLiquidGlassOrPhoneDefaultsWithoutReductions) {
    KivoGlassTheme theme;
    EXPECT_FALSE(theme.enabledFor(KivoPlatform::windows, false));
    EXPECT_TRUE(theme.enabledFor(KivoPlatform::android, false));
    theme.surfaceMode = KivoSurfaceMode::liquidGlass;
    EXPECT_TRUE(theme.enabledFor(KivoPlatform::windows, false));
    EXPECT_FALSE(theme.enabledFor(KivoPlatform::windows, true));
    theme.reduceTransparency = true;
    EXPECT_FALSE(theme.enabledFor(KivoPlatform::windows, false));
}

TEST(GlassTheme, InterpolatesAndClampsTakingFlagsFromTheNearerTheme) {
    KivoGlassTheme a;
    a.intensity = 0.2;
    a.blur = 30;
    KivoGlassTheme b;
    b.intensity = 0.8;
    b.blur = 60;
    b.surfaceMode = KivoSurfaceMode::liquidGlass;
    const KivoGlassTheme mid = a.lerp(&b, 0.5);
    EXPECT_DOUBLE_EQ(mid.intensity, 0.5);
    EXPECT_EQ(mid.blur, 40);
    EXPECT_EQ(mid.surfaceMode, KivoSurfaceMode::liquidGlass);
    EXPECT_EQ(a.lerp(nullptr, 0.5), a);
}

TEST(Palette, LerpSwitchesBrightnessAtTheMidpoint) {
    const KivoPalette& light = KivoPalette::builtInLight();
    const KivoPalette& dark = KivoPalette::builtInDark();
    EXPECT_FALSE(light.lerp(dark, 0.49).dark);
    EXPECT_TRUE(light.lerp(dark, 0.5).dark);
    EXPECT_EQ(light.lerp(dark, 1.0).primary, dark.primary);
}

TEST(ThemeColors, MutedAndHairlineFollowTheDarkFlag) {
    const KivoPalette light = ZeltoLiquidTheme::palette(false);
    EXPECT_EQ(theme_colors::onSurfaceMuted(light, 0.2), light.textSecondary);
    EXPECT_EQ(theme_colors::onSurfaceMuted(ZeltoLiquidTheme::palette(true), 0.5),
              colors::withOpacity(Qt::white, 0.5));
    EXPECT_EQ(theme_colors::surfaceHairline(false, 0.1), colors::withOpacity(Qt::black, 0.1));
    EXPECT_EQ(theme_colors::barForeground(true), QColor(Qt::white));
    EXPECT_EQ(theme_colors::barForeground(false), argb(0xFF1C1F34));
}
