// Text painted by the home cards.
#include "components/home/home_text.h"

#include "ui/controls/painted_text.h"

#include "locale/text_direction.h"
#include "ui/presentation/design_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace home_text {
namespace {

// Rounded up to whole pixels so that stacked lines start on pixel rows: a 12 pixel font with a
// line height of 1.4 gives 16.8, thus 17. height() and draw() both take their step from here and
// must go on doing so to agree.
double lineSpacing(const Spec& spec, const QFont& font) {
    if (spec.lineHeight > 0) {
        return std::ceil(font.pixelSize() * spec.lineHeight);
    }
    return std::ceil(QFontMetricsF(font).lineSpacing());
}

}  // namespace

QFont font(double size, int weight) {
    return design::font(design::theme().text.bodyMedium.withSize(size).withWeight(weight));
}

double height(const Spec& spec, const QString& text, double width) {
    if (text.isEmpty()) {
        return 0;
    }
    const QFont f = font(spec.size, spec.weight);
    // One line at the unshrunk size, whatever the width; draw() also fixes its spacing before it
    // shrinks the font.
    if (spec.scaleDown) {
        return lineSpacing(spec, f);
    }
    // Breaks the text with the same call as draw(), so the measured height matches the painted
    // one.
    const auto count = painted_text::lines(f, text, width, spec.maxLines).size();
    return lineSpacing(spec, f) * static_cast<double>(count);
}

double advance(const Spec& spec, const QString& text) {
    return QFontMetricsF(font(spec.size, spec.weight)).horizontalAdvance(text);
}

double draw(QPainter& painter, const QRectF& box, const Spec& spec, const QString& text,
            Qt::LayoutDirection interfaceDirection) {
    if (text.isEmpty() || box.width() <= 0) {
        return 0;
    }
    QFont f = font(spec.size, spec.weight);
    const double spacing = lineSpacing(spec, f);
    QStringList shown;
    if (spec.scaleDown) {
        const double natural = QFontMetricsF(f).horizontalAdvance(text);
        if (natural > box.width() && natural > 0) {
            // Scales by the ratio of the widths: 16 pixels with 200 of text in a 150 wide box
            // gives 12. Rounding down leans towards fitting, and the floor of 1 is there because
            // Qt rejects a pixel size of 0.
            f.setPixelSize(std::max(1, static_cast<int>(std::floor(f.pixelSize() * box.width() / natural))));
        }
        shown = {text};
    } else {
        shown = painted_text::lines(f, text, box.width(), spec.maxLines);
    }
    // The end edge is requested as the start edge of the opposite direction.
    const Qt::LayoutDirection end = interfaceDirection == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
    const Qt::Alignment edge = text_direction::startEdge(spec.endAligned ? end : interfaceDirection);
    painter.save();
    painter.setFont(f);
    painter.setPen(spec.color);
    // Reading order follows the text itself, while the edge it is held at follows the interface.
    painter.setLayoutDirection(text_direction::paragraph(text, interfaceDirection));
    double y = box.top();
    for (const QString& line : shown) {
        const QRectF lineBox(box.left(), y, box.width(), spacing);
        // AlignAbsolute stops Qt from mirroring the edge again when the painter's direction is
        // right to left.
        painter.drawText(lineBox, int(edge | Qt::AlignVCenter | Qt::AlignAbsolute), line);
        y += spacing;
    }
    painter.restore();
    return y - box.top();
}

}  // namespace home_text
