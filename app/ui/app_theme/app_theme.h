// The light and dark themes: palette, glass settings, tokens, colour roles and fonts by language.
#pragma once

#include "ui/app_theme/kivo_glass_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/type_scale.h"
#include "ui/app_theme/zelto_theme_tokens.h"

#include <QString>

class QPalette;
struct ZeltoAppearanceData;

// The colour roles standard controls read (Material 3 names), filled from the palette.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant, shadow, scrim, inverseSurface, onInverseSurface, inversePrimary;

    [[nodiscard]] static ColorScheme fromPalette(const KivoPalette& palette);
    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

struct AppTheme {
    bool dark = false;
    KivoPalette palette;
    KivoGlassTheme glass;
    ZeltoThemeTokens tokens;
    ColorScheme scheme;
    KivoTextTheme text;

    // A new theme on every call: the app palette of the brightness, the glass settings of the
    // snapshot, fonts for the language ("Almarai" right to left, "Sora"/"Inter" otherwise).
    [[nodiscard]] static AppTheme build(bool dark, const ZeltoAppearanceData& appearance,
                                        const QString& languageCode);
    [[nodiscard]] static AppTheme lightTheme(const ZeltoAppearanceData& appearance, const QString& languageCode) {
        return build(false, appearance, languageCode);
    }
    [[nodiscard]] static AppTheme darkTheme(const ZeltoAppearanceData& appearance, const QString& languageCode) {
        return build(true, appearance, languageCode);
    }

    // The palette standard Qt widgets draw with.
    [[nodiscard]] QPalette qPalette() const;
    // Component styles of the standard Qt controls (tooltips, scroll bars, menus, fields, buttons).
    [[nodiscard]] QString styleSheet(double textScale) const;
};

namespace ZeltoLiquidTheme {
// The app's palette, derived from its tokens for the language's script.
[[nodiscard]] KivoPalette palette(bool dark, bool rightToLeft = false);
// The glass settings of an appearance snapshot: liquid glass only while glass is in effect.
[[nodiscard]] KivoGlassTheme glass(const ZeltoAppearanceData& appearance);
}  // namespace ZeltoLiquidTheme

namespace theme_colors {
// White at `opacity` in dark mode; the palette's secondary text in light mode whatever the opacity.
[[nodiscard]] QColor onSurfaceMuted(const KivoPalette& palette, double opacity = 0.7);
// White (dark) or black (light) at `opacity`.
[[nodiscard]] QColor surfaceHairline(bool darkMode, double opacity);
// The glass app bar's foreground: white in dark mode, else 0xFF1C1F34.
[[nodiscard]] QColor barForeground(bool darkMode);
// A text colour as near `ink` as reads at 4.5:1 on a pop-up menu of the style sheet, on its face and
// on its highlighted entry alike (the highlight's tint laid over the face).
[[nodiscard]] QColor menuEntryInk(const KivoPalette& palette, const QColor& ink);
}  // namespace theme_colors
