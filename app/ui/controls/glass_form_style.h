// The one look of glass form fields: scaled text styles, padding, fill and state-coloured outlines.
#pragma once

#include "ui/app_theme/type_scale.h"

#include <QColor>
#include <QMarginsF>
#include <QString>

#include <optional>

class QWidget;

struct ColorScheme;

// The outline of a glass field: 1-pixel side, radius 18, a gap of 4 around a floating label.
struct ZeltoLiquidInputBorder {
    QColor side = QColor(Qt::black);
    double width = 1.0;
    double radius = 18.0;
    double gapPadding = 4.0;
    friend bool operator==(const ZeltoLiquidInputBorder&, const ZeltoLiquidInputBorder&) = default;
};

namespace GlassFormStyle {
// The typed text: on-surface, 14 × scale, weight 700. Styles set only colour, size and weight.
[[nodiscard]] TextStyle textStyle(const ColorScheme& scheme, double scale);
[[nodiscard]] TextStyle labelStyle(const ColorScheme& scheme, double scale);
[[nodiscard]] TextStyle hintStyle(const ColorScheme& scheme, double scale);
[[nodiscard]] TextStyle errorStyle(const ColorScheme& scheme, double scale);
// Padding on all four sides.
[[nodiscard]] double contentPadding(double scale);
// The highest surface container, or the surface colour when the scheme sets none.
[[nodiscard]] QColor fill(const ColorScheme& scheme);
[[nodiscard]] QColor border(const ColorScheme& scheme);
[[nodiscard]] QColor borderFocused(const ColorScheme& scheme);
[[nodiscard]] QColor borderError();
}  // namespace GlassFormStyle

// What a glass field draws: texts, styles, fill and the four state borders. The disabled border is
// the theme's (none, radius 16) unless the decoration gives its own.
struct GlassInputDecoration {
    QString label;
    QString hint;
    QString prefixIcon;  // icon name, empty for none
    TextStyle labelStyle;
    TextStyle hintStyle;
    TextStyle errorStyle;
    bool dense = true;
    double contentPadding = 14.0;
    // Left, top, right and bottom room inside the fill, when not contentPadding on every side.
    std::optional<QMarginsF> contentInsets;
    // The error text's most lines (cut beyond); 0 for no limit.
    int errorMaxLines = 0;
    bool filled = true;
    QColor fill;
    ZeltoLiquidInputBorder enabledBorder;
    ZeltoLiquidInputBorder focusedBorder;
    ZeltoLiquidInputBorder errorBorder;
    ZeltoLiquidInputBorder focusedErrorBorder;
    // The border while the field is disabled; none: the theme's (no outline, radius 16).
    std::optional<ZeltoLiquidInputBorder> disabledBorder;
    // The hint in hintStyle's own size and weight; off: in the typed text's font, as Qt draws a hint.
    bool hintInOwnFont = false;
    // The label inside the fill, over the typed text, instead of above the fill. While the field is
    // empty and not focused it rests in the hint's place, the hint hidden; its room stays either way.
    bool labelInside = false;

    [[nodiscard]] QMarginsF insets() const {
        return contentInsets.value_or(QMarginsF(contentPadding, contentPadding, contentPadding, contentPadding));
    }
    // The border a field shows; std::nullopt means the theme's disabled border (no outline).
    [[nodiscard]] std::optional<ZeltoLiquidInputBorder> borderFor(bool enabled, bool focused, bool hasError) const;
    // Gives `widget` (a field's label, text or error) `style` in the theme's body family, its text in the
    // style's colour, its placeholder in the hint's and no background of its own.
    void applyText(QWidget* widget, TextStyle style) const;
};

[[nodiscard]] GlassInputDecoration glassInputDecoration(const ColorScheme& scheme, double scale,
                                                        const QString& hint = {}, const QString& label = {},
                                                        const QString& prefixIcon = {});
