// What every dynamic-block card shares: colours from the block's hex texts, the block glyphs, the
// readable text colours over the card.
#pragma once

#include "models/home_blocks/app_dynamic_block.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;
class QRectF;

namespace dynamic_block_style {

// Dark navy at four fifths: white text on it over a light page stays 4.5:1 as thin Arabic strokes show it.
inline constexpr quint32 kFrameBackground = 0xCC101826;
inline constexpr quint32 kGold = 0xFFD4AF37;
inline constexpr quint32 kAmber = 0xFFF59E0B;
inline constexpr quint32 kBadgeText = 0xFF0F172A;
inline constexpr double kRadius = 22.0;
// Room under the card's shape for its shadow.
inline constexpr int kShadowSpill = 8;

}  // namespace dynamic_block_style

// The colour of a hex text ("#RRGGBB", "AARRGGBB" …), else `fallback`.
[[nodiscard]] QColor dynamicBlockColor(const std::optional<QString>& text, const QColor& fallback);

// The glyph name of a block icon name (trimmed, any case): the nine known names, else "auto_awesome".
[[nodiscard]] QString dynamicBlockIconName(const std::optional<QString>& name);
// Paints a block glyph (dynamicBlockIconName) or any other icon of the app's set into `box`; a name
// the set does not know draws "auto_awesome".
void paintDynamicBlockIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color);

// The colours of one card on the current theme and the page behind it.
struct DynamicBlockColors {
    QColor background;  // the block's, at its own opacity
    QColor accent;
    QColor title;  // titles, call-to-action labels, the leading icon
    QColor subtitle;
    // Over what the texts are read: the background composed over the page.
    QColor effectiveBackground;
};
// The block's text colour when it has one, otherwise the theme's; either is replaced by white or the
// dark text colour when it would read below 4.5:1 on the card.
[[nodiscard]] DynamicBlockColors dynamicBlockColors(const AppDynamicBlock& block,
                                                    const QColor& accentFallback);

// The block's image address when it may be loaded: an https address (not a local path, not http).
[[nodiscard]] std::optional<QString> dynamicBlockImage(const AppDynamicBlock& block);
