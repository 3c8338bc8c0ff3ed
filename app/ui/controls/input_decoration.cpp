// The standard decoration of a text field.
#include "ui/controls/input_decoration.h"

#include "locale/ui_defaults.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/glass_text_field.h"

namespace common {
namespace {

// The utility layer's red of error borders.
constexpr QRgb kRed = 0xFFF44336;
// The focused outline: the brand's orange.
constexpr QRgb kFocused = 0xFFFF5A1F;

ZeltoLiquidInputBorder border(const QColor& side, double width) {
    ZeltoLiquidInputBorder b;
    b.side = side;
    b.width = width;
    b.radius = 18.0;
    return b;
}

}  // namespace

GlassInputDecoration inputDecoration(const AppTheme& theme, const InputDecorationOptions& options) {
    GlassInputDecoration d;
    d.label = options.showLabel ? options.hint : QString();
    d.hint = options.hintText;
    d.prefixIcon = options.prefix;
    TextStyle secondary;
    secondary.size = uiUtilityDefaults().secondaryTextSize;
    secondary.color = theme.palette.textSecondary;
    d.labelStyle = secondary;
    d.hintStyle = secondary;
    TextStyle error = secondary;
    error.size = 10.0;
    // The error text keeps the theme's error colour, which reads at 4.5:1 on both themes.
    error.color = theme.scheme.error;
    d.errorStyle = error;
    d.errorMaxLines = 2;
    d.contentInsets = QMarginsF(12, 10, 10, 10);
    d.filled = true;
    d.fill = options.fillColor.value_or(theme.palette.surfaceCard);
    d.enabledBorder = border(QColor(Qt::transparent), 0.0);
    d.focusedBorder = border(QColor::fromRgba(kFocused), 1.5);
    d.errorBorder = border(QColor::fromRgba(kRed), 1.0);
    d.focusedErrorBorder = border(QColor::fromRgba(kRed), 1.5);
    d.disabledBorder = border(QColor(Qt::transparent), 0.0);
    // The hint at the secondary size, not the typed text's; the label inside the fill, resting in the
    // hint's place until the field takes focus or text.
    d.hintInOwnFont = true;
    d.labelInside = true;
    return d;
}

void applyInputDecoration(GlassTextField& field, InputDecorationOptions options) {
    field.setDecorationBuilder(
        [options = std::move(options)](const AppTheme& theme, double) { return inputDecoration(theme, options); });
}

}  // namespace common
