// The single-record pin face of the intelligence map.
#include "screens/intelligence_map/canvas/v3_building_pin_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// Builds and draws the round face of a single-record pin from three values: disc fill, ring colour
// and the selected flag. The factory fixes the fill, so selection alone decides ring colour and
// width; painting only reads them, and the repaint test compares the same three.
V3BuildingPinPainter V3BuildingPinPainter::forRecord(bool selected, const QColor& primary) {
    return {QColor::fromRgba(kFill), selected ? primary : QColor(Qt::white), selected};
}

void V3BuildingPinPainter::paint(QPainter& painter, const QSizeF&) const {
    const QPointF centre(kCanvas / 2, kCanvas / 2);
    const double radius = kDisc / 2;
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Elevation 3: a soft black shadow at 28 % a little below the disc; the disc's edge lets it show.
    const QPointF shadowCentre = centre + QPointF(0, 1.5);
    const double blur = 3.0;
    QRadialGradient shadow(shadowCentre, radius + blur);
    // The disc radius is 19, so the gradient reaches 22 and holds full strength up to 16 / 22,
    // about 0.73, before fading. Shifted down 1.5, its lowest point is 47.5, still inside the 48
    // canvas.
    const double inner = (radius - blur) / (radius + blur);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 71));
    shadow.setColorAt(inner, QColor(0, 0, 0, 71));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(shadowCentre, radius + blur, radius + blur);
    painter.setBrush(fill);
    painter.drawPath(disc);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, ringWidth()));
    painter.drawPath(disc);
    painter.restore();
}

bool V3BuildingPinPainter::shouldRepaint(const V3BuildingPinPainter& previous) const {
    return fill != previous.fill || ring != previous.ring || selected != previous.selected;
}
