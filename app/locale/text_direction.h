// Reading direction of texts: a paragraph's direction from its first strong character, the start edge.
#pragma once

#include <QStringView>
#include <Qt>

#include <optional>

namespace text_direction {

// The direction of the first strong character (bidirectional class L, R or AL), skipping what lies
// inside isolates (LRI, RLI, FSI … PDI) as the bidirectional algorithm does for a paragraph; none
// when the text has no strong character (digits, punctuation, blanks only).
[[nodiscard]] std::optional<Qt::LayoutDirection> firstStrong(QStringView text);

// The base direction of one paragraph: its first strong character's, else `fallback` (the direction
// of the interface around it). "Listings belong to developers." stays left to right in an Arabic
// page, so its full stop ends the sentence.
[[nodiscard]] Qt::LayoutDirection paragraph(QStringView text, Qt::LayoutDirection fallback);

// The start edge of `direction` as an absolute horizontal alignment (left, or right for right to
// left). Absolute, so Qt does not flip it again by the script of the text: a Latin title in a
// right-to-left bar stays on the right, beside its icon.
[[nodiscard]] Qt::Alignment startEdge(Qt::LayoutDirection direction);

}  // namespace text_direction
