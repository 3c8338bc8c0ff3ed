// Text painted by the home cards: a size and weight in the app's body font, a line limit with an
// ellipsis, alignment to the start or the end edge, and single lines scaled down to fit.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

namespace home_text {

struct Spec {
    double size = 12;  // logical pixels before the text scale
    int weight = 400;
    QColor color;
    // 0: no limit.
    int maxLines = 1;
    // Line height as a multiple of the size; 0: the font's own.
    double lineHeight = 0;
    // Held at the end edge of the interface rather than the start.
    bool endAligned = false;
    // One line shrunk to fit the width instead of cut.
    bool scaleDown = false;
};

// The body font of the language at `size` × the app's text scale.
[[nodiscard]] QFont font(double size, int weight);
// Height of the text in `width`; 0 for an empty text.
[[nodiscard]] double height(const Spec& spec, const QString& text, double width);
// Width of the text on one line.
[[nodiscard]] double advance(const Spec& spec, const QString& text);
// Paints from the top of `box`; returns the height used.
double draw(QPainter& painter, const QRectF& box, const Spec& spec, const QString& text,
            Qt::LayoutDirection interfaceDirection);

}  // namespace home_text
