// The base of the effects that move, scale or fade a widget while it enters or leaves.
#pragma once

#include <QGraphicsEffect>
#include <QTransform>

class QPainter;

class KivoMotionEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    // Draws the widget at `opacity`, moved by `transform` (in the widget's logical coordinates). A widget
    // drawn straight through (drawSource) paints with a painter of its own, which keeps neither the
    // opacity nor the transform: unless the widget stands as it is, its picture is drawn instead.
    void drawMoved(QPainter* painter, double opacity, const QTransform& transform);
};
