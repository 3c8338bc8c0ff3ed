// Text painted by hand: held at the start edge of the interface, read in its own paragraph's direction.
#pragma once

#include <QStringList>
#include <Qt>

class QFont;
class QPainter;
class QRectF;
class QString;

namespace painted_text {

// `text` cut with an ellipsis at its reading end to fit `width` (whole when it fits). Measured again as
// shaped: the joiner Qt keeps before an Arabic ellipsis can widen the letter it follows past the width
// the cut was made for, and such a text is cut once more.
[[nodiscard]] QString elided(const QFont& font, const QString& text, double width);

// The lines `text` takes in `width` (words broken only when one is wider than a line; a line break of
// the text's own starts a new line); with `maxLines` > 0 the last allowed line holds the rest of the
// text, cut with an ellipsis at its reading end. Line breaks in that rest read as spaces. An empty
// text has no lines.
[[nodiscard]] QStringList lines(const QFont& font, const QString& text, double width, int maxLines,
                                Qt::LayoutDirection direction = Qt::LeftToRight);

// Draws `text` in `box` against the start edge of `interfaceDirection` (left, or right in Arabic). The
// edge is absolute: neither the painter's direction nor the text's script flips it. The text reads in
// the direction of its first strong character, so a Latin label in an Arabic row keeps its full stop
// at its end. `flags` adds the vertical alignment and wrapping (Qt::AlignVCenter, Qt::TextWordWrap …).
// The text never runs past the box: one line ends in an ellipsis where the box ends; wrapped, it takes
// the lines the box's height holds (at least one), the last ending in an ellipsis when more follows.
void drawAtStart(QPainter& painter, const QRectF& box, int flags, const QString& text,
                 Qt::LayoutDirection interfaceDirection);

}  // namespace painted_text
