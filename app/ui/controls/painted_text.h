// Text painted by hand: held at the start edge of the interface, read in its own paragraph's direction.
#pragma once

#include <QStringList>
#include <Qt>

#include <QList>
#include <QRectF>

class QFont;
class QPainter;
class QString;
class QTextLayout;

namespace painted_text {

// How far the glyphs of `text` reach past the line box Qt gives `font`, in whole pixels: above its
// ascent and below its descent. A face's line box is its typographic ascent and descent, which need
// not hold its letters: Almarai's regular face declares a descent of 0.21 em while its Arabic letters
// fall to 0.4 em (a yeh's dots, an ain's tail), so a box one line high clips them. A widget one or more
// lines high adds this room above its first line and below its last.
struct Overhang {
    int above = 0;
    int below = 0;
    [[nodiscard]] int height() const { return above + below; }
    [[nodiscard]] bool isNull() const { return above == 0 && below == 0; }
    bool operator==(const Overhang&) const = default;
};
[[nodiscard]] Overhang overhang(const QFont& font, const QString& text);

// The boxes the characters from `from` up to `to` take in a laid-out `layout`, one a line they reach,
// moved down by `top` (a link inside a paragraph, to be pressed).
[[nodiscard]] QList<QRectF> rangeBoxes(const QTextLayout& layout, int from, int to, double top = 0);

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
