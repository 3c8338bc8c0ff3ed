// How readable a text colour is on its background: the WCAG contrast ratio and the ratio a text needs.
#pragma once

#include <QColor>

#include <initializer_list>

namespace text_contrast {

inline constexpr double kNormalText = 4.5;
inline constexpr double kLargeText = 3.0;

// (L1 + 0.05) / (L2 + 0.05) of the two relative luminances, the lighter one on top: 1 to 21.
// Alpha is ignored; composite a translucent colour over what is behind it first.
[[nodiscard]] double ratio(const QColor& a, const QColor& b);
// `color` drawn at its alpha over the opaque `background`.
[[nodiscard]] QColor over(const QColor& color, const QColor& background);
// How far a small text's regular strokes reach their ink where they are thickest, as a screen draws
// them: Inter's nine tenths of the way, Almarai's (the face of the right-to-left languages) under three
// quarters at 10 px. What a reader sees is the ink that far over the background.
[[nodiscard]] double strokeCore(bool rightToLeft);
// The colour `ink` is seen in as the strokes of a small regular text over the opaque `background`.
[[nodiscard]] QColor seenAsText(const QColor& ink, const QColor& background, bool rightToLeft);
// Large text is 24 px and up, or 18.66 px (14 pt) and up when bold (weight 700 or more).
[[nodiscard]] bool isLargeText(double pixelSize, int weight);
// 3:1 for large text, 4.5:1 for the rest.
[[nodiscard]] double required(double pixelSize, int weight);
// The first of `candidates` that reaches 4.5:1 on `background`, else the one with the highest ratio.
[[nodiscard]] QColor readableOn(const QColor& background, std::initializer_list<QColor> candidates);
// `color` itself when it reaches `wanted` on every one of `backgrounds`, else `color` mixed towards
// black (on light backgrounds) or white (on dark ones) by the least step that does: a brand or status
// colour kept recognisable for icons (3:1) and texts (4.5:1).
[[nodiscard]] QColor atLeast(const QColor& color, std::initializer_list<QColor> backgrounds, double wanted);

}  // namespace text_contrast
