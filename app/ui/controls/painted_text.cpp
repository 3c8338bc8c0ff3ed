// Text painted by hand: held at the start edge of the interface, read in its own paragraph's direction.
#include "ui/controls/painted_text.h"

#include "locale/text_direction.h"

#include <QPainter>

namespace painted_text {

void drawAtStart(QPainter& painter, const QRectF& box, int flags, const QString& text,
                 Qt::LayoutDirection interfaceDirection) {
    const Qt::LayoutDirection previous = painter.layoutDirection();
    painter.setLayoutDirection(text_direction::paragraph(text, interfaceDirection));
    const int horizontal = int(Qt::AlignHorizontal_Mask | Qt::AlignAbsolute);
    painter.drawText(box, (flags & ~horizontal) | int(text_direction::startEdge(interfaceDirection)), text);
    painter.setLayoutDirection(previous);
}

}  // namespace painted_text
