// The design system's colour set: one palette per brightness, with interpolation for theme changes.
#pragma once

#include <QColor>

// Field order and names are the design system's own; the app derives its palette from its tokens
// (ZeltoLiquidTheme::palette). Colours are straight ARGB.
struct KivoPalette {
    bool dark = false;
    QColor primary;
    QColor primaryStrong;
    QColor onPrimary;
    QColor primarySoft;      // primary container, selected tile
    QColor background;       // page, lowest surface container
    QColor surface;
    QColor surfaceCard;      // cards; default tint of content-role glass and of plain liquid tints
    QColor surfaceInset;     // high container, input fill, tracks, disabled fills
    QColor surfaceElevated;  // highest container, dialogs, sheets; default tint of the other glass roles
    QColor inverseSurface;
    QColor surfaceBright;    // spare surface colour kept for screens
    QColor hairline;
    QColor textPrimary;      // on-surface text and icons
    QColor textSecondary;    // on-surface-variant
    QColor textTertiary;     // hints, unselected labels
    QColor textDisabled;
    QColor primaryText;      // the brand colour as text and icons on surfaces (darker than primary in light)
    QColor successText;      // the success colour as text on surfaces
    QColor onInverseSurface;
    QColor divider;          // outline variant
    QColor outline;          // glass rim
    QColor outlineStrong;    // control borders; glass rim in high contrast
    QColor scrim;
    QColor success;
    QColor warning;
    QColor danger;           // error
    QColor info;             // tertiary
    QColor accent;
    QColor surfaceSunken;
    QColor selectedFill;
    QColor onSelected;
    QColor surfaceMuted;
    QColor surfaceSubtle;

    // What a view gets when its theme carries no palette, whatever its brightness.
    [[nodiscard]] static const KivoPalette& builtInLight();
    [[nodiscard]] static const KivoPalette& builtInDark();

    // Colour by colour; the brightness switches to `other`'s from t = 0.5 on (and for a NaN t).
    [[nodiscard]] KivoPalette lerp(const KivoPalette& other, double t) const;

    friend bool operator==(const KivoPalette&, const KivoPalette&) = default;
};

// One colour of the palette named by its role (`&KivoPalette::surface`), read from the palette in force
// each time it is used: a view that keeps the role instead of the colour follows a theme switch.
using KivoPaletteRole = QColor KivoPalette::*;

namespace colors {

// 0xAARRGGBB.
[[nodiscard]] QColor argb(quint32 value);
// The colour with its alpha replaced (not multiplied) by `opacity` in 0..1.
[[nodiscard]] QColor withOpacity(const QColor& color, double opacity);
// Alpha as 8 bits from an opacity: round(255 × opacity).
[[nodiscard]] QColor withAlpha8(const QColor& color, double opacity);
// sRGB relative luminance as WCAG defines it.
[[nodiscard]] double relativeLuminance(const QColor& color);
// Black or white, for content on `background` (the 0.179 threshold).
[[nodiscard]] QColor contrastOn(const QColor& background);
// Channel-wise linear interpolation, alpha included.
[[nodiscard]] QColor lerp(const QColor& a, const QColor& b, double t);

}  // namespace colors
