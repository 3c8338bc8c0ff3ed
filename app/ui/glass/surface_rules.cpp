// The number and colour rules beneath every liquid surface: radii, tints, eligibility, opacity, blur.
#include "ui/glass/surface_rules.h"

#include "ui/app_theme/kivo_palette.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

// Pure functions that turn a box's decoration, size and role into the radii, colours, opacity,
// blur, shadows and margins of a surface. A plain box is tested with eligible, then coloured by
// tint and rounded by radius; themed panels go from a surface role through glassRoleFor to a glass
// role, which picks opacity, blur, tint and shadows. CornerRadii carries the corners between these
// steps and builds the outline. Nothing is stored between calls, so they may run in any order.
bool CornerRadii::isUniform() const {
    return topLeft == topRight && topLeft == bottomRight && topLeft == bottomLeft;
}

// A pill stays a pill in effect: 999 less an inset of 8 is 991, which path still cuts to half the
// shorter side. It no longer equals pill(), though.
CornerRadii CornerRadii::deflated(double inset) const {
    auto shrink = [inset](double r) { return std::max(0.0, r - inset); };
    return {shrink(topLeft), shrink(topRight), shrink(bottomRight), shrink(bottomLeft)};
}

QPainterPath CornerRadii::path(const QRectF& rect) const {
    QPainterPath path;
    if (rect.isEmpty()) {
        return path;
    }
    // With this limit two corners on one side can never overlap. A 200 by 40 pill gets 20 at each
    // corner, so its ends are half circles.
    const double limit = std::min(rect.width(), rect.height()) / 2.0;
    const double tl = std::min(topLeft, limit);
    const double tr = std::min(topRight, limit);
    const double br = std::min(bottomRight, limit);
    const double bl = std::min(bottomLeft, limit);
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    if (tr > 0) {
        // Qt measures angles counter-clockwise from three o'clock, so 90 with a sweep of -90 runs
        // clockwise from the top to the right edge. The other arcs continue the same way round; a
        // square corner needs none, as the edge line already ends there.
        path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    }
    path.lineTo(rect.right(), rect.bottom() - br);
    if (br > 0) {
        path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    }
    path.lineTo(rect.left() + bl, rect.bottom());
    if (bl > 0) {
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    }
    path.lineTo(rect.left(), rect.top() + tl);
    if (tl > 0) {
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    }
    path.closeSubpath();
    return path;
}

CornerRadii BorderRadiusSpec::resolve(bool rightToLeft) const {
    if (!directional || !rightToLeft) {
        return radii;
    }
    // Swaps left and right within the top and bottom pairs, in the field order topLeft, topRight,
    // bottomRight, bottomLeft: {28, 0, 0, 28} becomes {0, 28, 28, 0}.
    return {radii.topRight, radii.topLeft, radii.bottomLeft, radii.bottomRight};
}

namespace ZeltoLiquidSurfaceRules {

bool neutral(const std::optional<QColor>& color) {
    if (!color || color->alpha() == 0) {
        return false;
    }
    const double r = color->redF();
    const double g = color->greenF();
    const double b = color->blueF();
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // The test on high avoids dividing by zero for black. RGB 200, 180, 170 gives 30 / 200 = 0.15,
    // so it is neutral; 40, 0, 0 is fully saturated but passes on its low value of about 0.16.
    const double saturation = high <= 0.0 ? 0.0 : (high - low) / high;
    return saturation < 0.22 || high < 0.28;
}

QColor tint(const KivoPalette& palette, const std::optional<QColor>& color, bool elevated) {
    // A strong colour skips the opacity test below and comes back with its own alpha, so pure red
    // at 10 % stays as it is, while mid grey at 50 % falls through to the palette.
    if (color && color->alpha() > 0) {
        // A light plain fill (white, light grey) is a light-theme panel: in dark mode it would be a pale
        // slab under the dark theme's light text, so it takes the dark card colour there.
        const bool lightPanelInDark = palette.dark && neutral(color) && colors::relativeLuminance(*color) > 0.5;
        // A little slack: an opacity of 0.92 stored in 8 or 16 bits reads back a hair below it.
        if (!lightPanelInDark && (!neutral(color) || color->alphaF() >= 0.92 - 1e-4)) {
            return *color;
        }
    }
    return elevated ? palette.surfaceElevated : palette.surfaceCard;
}

QColor tintFor(const KivoPalette& palette, std::optional<KivoPaletteRole> role, bool elevated) {
    // The role is a pointer to a palette member, hence the double dereference.
    return tint(palette, role ? std::optional<QColor>(palette.*(*role)) : std::nullopt, elevated);
}

bool eligible(const BoxDecoration& decoration, const std::optional<BoxBounds>& bounds) {
    if (decoration.hasImage || decoration.hasGradient || decoration.circle || !decoration.radius) {
        return false;
    }
    // This also turns away boxes with no colour or a fully transparent one, since neutral is false
    // for both.
    if (!neutral(decoration.color)) {
        return false;
    }
    if (bounds) {
        // The limits are exclusive: a 44 by 36 box passes, a 43 by 36 one does not.
        if (std::isfinite(bounds->maxWidth) && bounds->maxWidth < 44.0) {
            return false;
        }
        if (std::isfinite(bounds->maxHeight) && bounds->maxHeight < 36.0) {
            return false;
        }
    }
    return true;
}

CornerRadii radius(const BoxDecoration& decoration, bool rightToLeft, bool control) {
    if (!decoration.radius) {
        return CornerRadii::all(control ? 20.0 : 28.0);
    }
    const CornerRadii resolved = decoration.radius->resolve(rightToLeft);
    if (!resolved.isUniform()) {
        return resolved;
    }
    const double r = resolved.topLeft;
    // Tested before the control case, so a uniform 120 becomes a pill for controls too. Below 100
    // a control gets 20 whatever was asked, and a panel at least 28: 12 becomes 28, 40 stays 40.
    if (r >= 100.0) {
        return CornerRadii::pill();
    }
    return CornerRadii::all(control ? 20.0 : std::max(r, 28.0));
}

}  // namespace ZeltoLiquidSurfaceRules

namespace KivoElevation {

QList<KivoShadow> floating(bool dark) {
    return {{colors::withOpacity(Qt::black, dark ? 0.42 : 0.12), {0, 6}, 24, -4}};
}

QList<KivoShadow> card(bool dark) {
    if (dark) {
        return {};
    }
    return {{colors::withOpacity(colors::argb(0xFF171717), 0.05), {0, 2}, 16, -2}};
}

}  // namespace KivoElevation

namespace surface_rules {

// The first match wins, so role comes before size: an overlay 60 high gets 32, a content panel 60
// high gets 20. A requested value under 100 has no influence.
double panelRadius(std::optional<double> height, std::optional<double> width, ZeltoSurfaceRole role,
                   double requested) {
    if (requested >= 100.0) {
        return requested;
    }
    if (role == ZeltoSurfaceRole::overlay) {
        return 32.0;
    }
    if (role == ZeltoSurfaceRole::chrome) {
        return 28.0;
    }
    if ((height && *height <= 72.0) || (width && *width <= 72.0)) {
        return 20.0;
    }
    if (role == ZeltoSurfaceRole::denseContent || role == ZeltoSurfaceRole::input) {
        return 20.0;
    }
    return 28.0;
}

KivoGlassRole glassRoleFor(ZeltoSurfaceRole role) {
    switch (role) {
    case ZeltoSurfaceRole::chrome:
        return KivoGlassRole::chrome;
    case ZeltoSurfaceRole::input:
        return KivoGlassRole::control;
    case ZeltoSurfaceRole::overlay:
        return KivoGlassRole::overlay;
    // Dense content lands here, and so does any role added later without its own case.
    default:
        return KivoGlassRole::content;
    }
}

double fillOpacity(KivoGlassRole role, bool darkPalette, bool glassOn, double intensity,
                   std::optional<double> overrideOpacity) {
    if (!glassOn) {
        return 1.0;
    }
    if (overrideOpacity) {
        return std::clamp(*overrideOpacity, 0.0, 1.0);
    }
    // A new role needs its own range below; without one, both ends stay zero and the fill is
    // invisible.
    double low = 0.0;
    double high = 0.0;
    switch (role) {
    case KivoGlassRole::chrome:
        low = darkPalette ? 0.56 : 0.52;
        high = 0.88;
        break;
    case KivoGlassRole::control:
        low = darkPalette ? 0.52 : 0.50;
        high = 0.86;
        break;
    case KivoGlassRole::content:
        low = 0.78;
        high = 0.96;
        break;
    case KivoGlassRole::overlay:
        low = 0.84;
        high = 0.98;
        break;
    }
    // Content at intensity 0.5 gives 0.78 + 0.18 * 0.5 = 0.87. The intensity itself is not
    // limited, so a value above 1 can pass the role's high end, up to 1.
    return std::clamp(low + (high - low) * intensity, 0.0, 1.0);
}

double blurSigma(KivoGlassRole role, bool glassOn, int depth, double themeBlur, std::optional<double> overrideBlur) {
    if (!glassOn || depth >= 1) {
        return 0.0;
    }
    // The 0.55 factor applies to the theme's blur, not to an override. A theme blur of 20 gives
    // content 11 and other roles 20.
    const double sigma = overrideBlur ? *overrideBlur : themeBlur * (role == KivoGlassRole::content ? 0.55 : 1.0);
    return std::clamp(sigma, 0.0, 40.0);
}

QColor defaultTint(const KivoPalette& palette, KivoGlassRole role) {
    return role == KivoGlassRole::content ? palette.surfaceCard : palette.surfaceElevated;
}

QList<KivoShadow> shadows(KivoGlassRole role, bool darkPalette, bool elevated) {
    if (!elevated) {
        return {};
    }
    // Elevated content on a dark palette still gets an empty list, because card returns none
    // there.
    return role == KivoGlassRole::content ? KivoElevation::card(darkPalette) : KivoElevation::floating(darkPalette);
}

}  // namespace surface_rules

namespace presentation_config {

// Each step starts at its own threshold: 599 gives 8 and 12, 600 gives 10 and 16. The last step
// widens only the horizontal margin.
Insets workspaceOuterInsets(double width) {
    if (width < 600.0) {
        return {8.0, 12.0};
    }
    if (width < 1100.0) {
        return {10.0, 16.0};
    }
    if (width < 1600.0) {
        return {12.0, 20.0};
    }
    return {16.0, 20.0};
}

}  // namespace presentation_config
