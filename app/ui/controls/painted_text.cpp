// Text painted by hand: held at the start edge of the interface, read in its own paragraph's direction.
#include "ui/controls/painted_text.h"

#include "locale/text_direction.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace painted_text {

QString elided(const QFont& font, const QString& text, double width) {
    const QFontMetricsF metrics(font);
    QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    for (int round = 0; round < 4 && shown != text && metrics.horizontalAdvance(shown) > width; ++round) {
        const double over = metrics.horizontalAdvance(shown) - width;
        shown = metrics.elidedText(text, Qt::ElideRight, std::max(0.0, width - over * (round + 1) - 1));
    }
    return shown;
}

QStringList lines(const QFont& font, const QString& text, double width, int maxLines,
                  Qt::LayoutDirection direction) {
    QStringList result;
    if (text.isEmpty()) {
        return result;
    }
    const double w = std::max(1.0, width);
    // Qt's text layout breaks at a line separator, not at a line feed.
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text_direction::paragraph(text, direction));
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(w);
        if (maxLines > 0 && result.size() == maxLines - 1) {
            const QString rest = laid.mid(line.textStart()).replace(QChar::LineSeparator, u' ').trimmed();
            result.append(elided(font, rest, w));
            break;
        }
        result.append(laid.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

void drawAtStart(QPainter& painter, const QRectF& box, int flags, const QString& text,
                 Qt::LayoutDirection interfaceDirection) {
    const QFontMetricsF metrics(painter.font());
    QString shown = text;
    if ((flags & Qt::TextWordWrap) != 0) {
        const int room =
            std::max(1, static_cast<int>((box.height() + metrics.leading()) / metrics.lineSpacing()));
        shown = lines(painter.font(), text, box.width(), room, interfaceDirection).join(u'\n');
    } else if (!text.contains(u'\n') && metrics.horizontalAdvance(text) > box.width()) {
        shown = elided(painter.font(), text, box.width());
    }
    const Qt::LayoutDirection previous = painter.layoutDirection();
    painter.setLayoutDirection(text_direction::paragraph(text, interfaceDirection));
    const int horizontal = int(Qt::AlignHorizontal_Mask | Qt::AlignAbsolute);
    painter.drawText(box, (flags & ~horizontal) | int(text_direction::startEdge(interfaceDirection)), shown);
    painter.setLayoutDirection(previous);
}

}  // namespace painted_text
