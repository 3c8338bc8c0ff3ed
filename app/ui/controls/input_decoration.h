// The standard decoration of a text field: label, hint, prefix, fill, error text and state borders.
#pragma once

#include "ui/controls/glass_form_style.h"

#include <QColor>
#include <QString>

#include <optional>

struct AppTheme;
class GlassTextField;

namespace common {

struct InputDecorationOptions {
    QString hint;      // the label, shown while showLabel is set
    QString hintText;  // the hint inside the field
    QString prefix;    // an icon of the app's set leading the text; empty for none
    std::optional<QColor> fillColor;  // the theme's card colour when none
    bool showLabel = true;
};

// Label and hint in the secondary text style, the hint at that size too; the label inside the fill,
// resting in the hint's place while the field is empty and not focused; the error text 10 across, at
// most 2 lines, in the theme's error colour; room 12 left, 10 top, 10 right and 10 bottom; borders of
// radius 18: none (transparent, 0 wide) while enabled, disabled or idle, 0xFFFF5A1F 1.5 wide when
// focused, red 1.0 wide with an error and red 1.5 wide when focused with an error.
[[nodiscard]] GlassInputDecoration inputDecoration(const AppTheme& theme, const InputDecorationOptions& options = {});

// Gives `field` that decoration, made again on every theme.
void applyInputDecoration(GlassTextField& field, InputDecorationOptions options);

}  // namespace common
