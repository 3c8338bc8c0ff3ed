// The number and colour rules beneath every liquid surface: radii, tints, eligibility, opacity, blur.
#pragma once

#include "ui/app_theme/kivo_palette.h"
#include "ui/appearance/appearance_settings.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <limits>
#include <optional>

class QPainterPath;

// The four corner radii of a rounded box, in logical pixels.
struct CornerRadii {
    double topLeft = 0.0;
    double topRight = 0.0;
    double bottomRight = 0.0;
    double bottomLeft = 0.0;

    [[nodiscard]] static CornerRadii all(double radius) { return {radius, radius, radius, radius}; }
    [[nodiscard]] static CornerRadii pill() { return all(kPill); }
    [[nodiscard]] bool isUniform() const;
    // Every corner smaller by `inset`, never below zero.
    [[nodiscard]] CornerRadii deflated(double inset) const;
    // The rounded rectangle, each radius limited to half the shorter side as a rounded box is drawn.
    [[nodiscard]] QPainterPath path(const QRectF& rect) const;

    static constexpr double kPill = 999.0;
    friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

// A radius given by start/end corners follows the text direction.
struct BorderRadiusSpec {
    CornerRadii radii;  // with `directional`, left means start and right means end
    bool directional = false;

    [[nodiscard]] CornerRadii resolve(bool rightToLeft) const;
};

// The decoration of a plain box, as far as the surface rules look at it.
struct BoxDecoration {
    std::optional<QColor> color;
    std::optional<BorderRadiusSpec> radius;
    bool hasImage = false;
    bool hasGradient = false;
    bool circle = false;
    bool hasShadow = false;
    std::optional<QColor> borderColor;
    double borderWidth = 1.0;
};

// Maximum extents a box is laid out in; an unset or infinite bound passes every size test.
struct BoxBounds {
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
};

// The design system's glass roles: default tint, opacity range, blur factor and shadow kind.
enum class KivoGlassRole { chrome, control, content, overlay };

// One drop shadow: colour, offset, blur radius and spread, in logical pixels.
struct KivoShadow {
    QColor color;
    QPointF offset;
    double blur = 0.0;
    double spread = 0.0;
    friend bool operator==(const KivoShadow&, const KivoShadow&) = default;
};

// The two shadow sets of the design system, chosen by the palette's dark flag.
namespace KivoElevation {
// Floating chrome, controls and overlays: black at 42 % (dark) or 12 % (light), (0, 6), blur 24, spread −4.
[[nodiscard]] QList<KivoShadow> floating(bool dark);
// Cards: none in dark mode (content never casts a shadow there); else 0xFF171717 at 5 %, (0, 2), 16, −2.
[[nodiscard]] QList<KivoShadow> card(bool dark);
}  // namespace KivoElevation

namespace ZeltoLiquidSurfaceRules {
// A plain, low-saturation fill: given, not fully transparent, and HSV saturation < 0.22 or value < 0.28.
[[nodiscard]] bool neutral(const std::optional<QColor>& color);
// Brand and status colours, and opaque plain fills (alpha ≥ 0.92), keep their colour; anything else
// (none, transparent, translucent plain, and in dark mode a light plain fill such as white) takes the
// card colour, or the elevated one when `elevated`.
[[nodiscard]] QColor tint(const KivoPalette& palette, const std::optional<QColor>& color, bool elevated = false);
// The same rule for a colour given by its role, read from `palette` (none: the default tint).
[[nodiscard]] QColor tintFor(const KivoPalette& palette, std::optional<KivoPaletteRole> role, bool elevated);
// Whether a plain box may be drawn as a liquid surface.
[[nodiscard]] bool eligible(const BoxDecoration& decoration, const std::optional<BoxBounds>& bounds = std::nullopt);
// The radius a liquid surface drawn for the decoration uses.
[[nodiscard]] CornerRadii radius(const BoxDecoration& decoration, bool rightToLeft, bool control = false);
}  // namespace ZeltoLiquidSurfaceRules

namespace surface_rules {

// Panels keep to 20, 28 and 32; a requested 100 or more stays (pills stay pills).
[[nodiscard]] double panelRadius(std::optional<double> height, std::optional<double> width, ZeltoSurfaceRole role,
                                 double requested);
// chrome → chrome, input → control, overlay → overlay, the rest → content.
[[nodiscard]] KivoGlassRole glassRoleFor(ZeltoSurfaceRole role);
// Fill opacity of a glass surface: 1 when solid; else the override, or the role's low..high range
// moved by the intensity; clamped to 0..1.
[[nodiscard]] double fillOpacity(KivoGlassRole role, bool darkPalette, bool glassOn, double intensity,
                                 std::optional<double> overrideOpacity = std::nullopt);
// Backdrop blur sigma: 0 when solid or nested in another glass surface; else the override, or the
// theme's blur (0.55 of it for content); clamped to 0..40.
[[nodiscard]] double blurSigma(KivoGlassRole role, bool glassOn, int depth, double themeBlur,
                               std::optional<double> overrideBlur = std::nullopt);
// The role's default tint.
[[nodiscard]] QColor defaultTint(const KivoPalette& palette, KivoGlassRole role);
// The shadows under a surface: none unless elevated; the card set for content, floating for the rest.
[[nodiscard]] QList<KivoShadow> shadows(KivoGlassRole role, bool darkPalette, bool elevated);

}  // namespace surface_rules

namespace presentation_config {
// Outer margin between the window's edges and the workspace shell (left/right, top/bottom).
struct Insets {
    double horizontal = 0.0;
    double vertical = 0.0;
    friend bool operator==(const Insets&, const Insets&) = default;
};
[[nodiscard]] Insets workspaceOuterInsets(double width);
}  // namespace presentation_config
