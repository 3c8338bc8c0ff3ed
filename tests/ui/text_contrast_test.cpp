// Text contrast: the WCAG ratio, the large-text rule, and the theme's text roles on its surfaces.
#include "ui/app_theme/text_contrast.h"
#include "ui/app_theme/app_theme.h"
#include "ui/appearance/appearance_settings.h"

#include <gtest/gtest.h>

using colors::argb;

TEST(TextContrast, RatioMatchesKnownPairs) {
    struct Case {
        QRgb a, b;
        double expected;
    };
    const Case cases[] = {
        {0xFF000000, 0xFFFFFFFF, 21.0},  // the extremes
        {0xFFFFFFFF, 0xFF000000, 21.0},  // order does not matter
        {0xFF777777, 0xFF777777, 1.0},   // same colour
        {0xFF767676, 0xFFFFFFFF, 4.54},  // the lightest grey that passes on white
        {0xFF777777, 0xFFFFFFFF, 4.48},  // one step lighter fails
        {0xFFFF5A1F, 0xFFFFFFFF, 3.12},  // brand orange on white
        {0xFF17182A, 0xFF0B0B1D, 1.11},  // dark text on the dark page
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(text_contrast::ratio(QColor::fromRgba(c.a), QColor::fromRgba(c.b)), c.expected, 0.01)
            << std::hex << c.a << " on " << c.b;
    }
}

TEST(TextContrast, TranslucentTextIsJudgedAsDrawnOverItsBackground) {
    const QColor halfWhite = colors::withOpacity(Qt::white, 0.5);
    EXPECT_EQ(text_contrast::over(halfWhite, Qt::black).red(), 128);
    EXPECT_EQ(text_contrast::over(Qt::red, Qt::blue), QColor(Qt::red));
    EXPECT_LT(text_contrast::ratio(text_contrast::over(halfWhite, Qt::black), Qt::black), 5.5);
}

TEST(TextContrast, LargeTextNeedsThreeToOneFromTwentyFourPixelsOrFourteenPointBold) {
    struct Case {
        double pixels;
        int weight;
        double required;
    };
    const Case cases[] = {
        {14, 400, 4.5},    {23.9, 400, 4.5}, {24, 400, 3.0},    {40, 300, 3.0},
        {18.66, 700, 3.0}, {18.6, 700, 4.5}, {18.66, 600, 4.5}, {20, 800, 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_contrast::required(c.pixels, c.weight), c.required)
            << c.pixels << " px, weight " << c.weight;
    }
}

TEST(TextContrast, ReadableOnPicksTheFirstCandidateThatPasses) {
    const QColor orange = argb(0xFFFF5A1F);
    EXPECT_EQ(text_contrast::readableOn(orange, {Qt::white, argb(0xFF17182A)}), argb(0xFF17182A));
    EXPECT_EQ(text_contrast::readableOn(Qt::black, {Qt::white, argb(0xFF17182A)}), QColor(Qt::white));
    // None passes: the best one.
    EXPECT_EQ(text_contrast::readableOn(QColor(0x80, 0x80, 0x80), {QColor(0x90, 0x90, 0x90), Qt::white}),
              QColor(Qt::white));
}

// Every text role of both themes in both scripts, on every surface a text sits on.
TEST(TextContrast, ThemeTextRolesAreReadableOnEverySurface) {
    for (const auto& [dark, language] :
         {std::pair{false, "en"}, std::pair{true, "en"}, std::pair{false, "ar"}, std::pair{true, "ar"}}) {
        const AppTheme theme = AppTheme::build(dark, ZeltoAppearanceData{}, QString::fromLatin1(language));
        const KivoPalette& p = theme.palette;
        const std::pair<const char*, QColor> surfaces[] = {{"background", p.background},
                                                           {"surface", p.surface},
                                                           {"surfaceCard", p.surfaceCard},
                                                           {"surfaceInset", p.surfaceInset},
                                                           {"surfaceElevated", p.surfaceElevated}};
        const std::pair<const char*, QColor> texts[] = {{"textPrimary", p.textPrimary},
                                                        {"textSecondary", p.textSecondary},
                                                        {"textTertiary", p.textTertiary},
                                                        {"primaryText", p.primaryText},
                                                        {"successText", p.successText},
                                                        {"danger", p.danger},
                                                        {"onSurfaceMuted", theme_colors::onSurfaceMuted(p)}};
        const bool rightToLeft = QLatin1String(language) == QLatin1String("ar");
        for (const auto& [surfaceName, surface] : surfaces) {
            for (const auto& [textName, text] : texts) {
                EXPECT_GE(text_contrast::ratio(text_contrast::over(text, surface), surface), 4.5)
                    << (dark ? "dark " : "light ") << language << ' ' << textName << " on " << surfaceName;
            }
            // The greys of small regular text, as their strokes show them in the language's face.
            for (const QColor& grey : {p.textSecondary, p.textTertiary, theme_colors::onSurfaceMuted(p)}) {
                const QColor seen =
                    text_contrast::seenAsText(text_contrast::over(grey, surface), surface, rightToLeft);
                EXPECT_GE(text_contrast::ratio(seen, surface), 4.5)
                    << (dark ? "dark " : "light ") << language << ' ' << grey.name().toStdString() << " on "
                    << surfaceName;
            }
        }
        EXPECT_GE(text_contrast::ratio(p.onPrimary, p.primary), 4.5)
            << (dark ? "dark" : "light") << " on primary";
        EXPECT_GE(text_contrast::ratio(p.onInverseSurface, p.inverseSurface), 4.5);
    }
}

TEST(TextContrast, AtLeastKeepsAColourThatReachesTheRatioAndDarkensOrLightensOneThatDoesNot) {
    const QColor amber = QColor::fromRgb(0xF5C609);
    EXPECT_EQ(text_contrast::atLeast(QColor(Qt::black), {QColor(Qt::white)}, 3.0), QColor(Qt::black));
    const QColor onLight = text_contrast::atLeast(amber, {QColor(Qt::white), QColor::fromRgb(0xF2F1F6)}, 3.0);
    EXPECT_GE(text_contrast::ratio(onLight, QColor::fromRgb(0xF2F1F6)), 3.0);
    EXPECT_LT(onLight.lightnessF(), amber.lightnessF()) << "darkened on light pages";
    const QColor onDark = text_contrast::atLeast(QColor::fromRgb(0x555555), {QColor::fromRgb(0x0B0B1D)}, 4.5);
    EXPECT_GE(text_contrast::ratio(onDark, QColor::fromRgb(0x0B0B1D)), 4.5);
    EXPECT_GT(onDark.lightnessF(), QColor::fromRgb(0x555555).lightnessF()) << "lightened on dark pages";
}
