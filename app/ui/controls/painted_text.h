// Text painted by hand: held at the start edge of the interface, read in its own paragraph's direction.
#pragma once

#include <Qt>

class QPainter;
class QRectF;
class QString;

namespace painted_text {

// Draws `text` in `box` against the start edge of `interfaceDirection` (left, or right in Arabic). The
// edge is absolute: neither the painter's direction nor the text's script flips it. The text reads in
// the direction of its first strong character, so a Latin label in an Arabic row keeps its full stop
// at its end. `flags` adds the vertical alignment and wrapping (Qt::AlignVCenter, Qt::TextWordWrap …).
void drawAtStart(QPainter& painter, const QRectF& box, int flags, const QString& text,
                 Qt::LayoutDirection interfaceDirection);

}  // namespace painted_text
