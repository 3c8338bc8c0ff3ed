// The look the home cards share: their radius, text colours and specs, the card surface, directional
// icons and start-edge boxes. Internal to the home cards.
#pragma once

#include "components/home/home_text.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <initializer_list>

class QPainter;
class QWidget;

namespace home_card_look {

inline constexpr double kRadius = 22;

[[nodiscard]] QColor secondaryColor();
[[nodiscard]] QColor onSurface();
// The brand colour as text and icons on the card.
[[nodiscard]] QColor primaryInk();
[[nodiscard]] home_text::Spec text(double size, int weight, const QColor& color, int maxLines = 1,
                                   double lineHeight = 0);
void paintSurface(QPainter& painter, const QWidget* widget);
// An icon that points along the reading direction, mirrored right to left.
void paintDirectional(QPainter& painter, const QRectF& box, const QString& forward, const QString& backward,
                      const QColor& color, Qt::LayoutDirection direction);
[[nodiscard]] QString joinNonEmpty(std::initializer_list<QString> parts);
// Logical box from the start edge, placed for the widget's direction.
[[nodiscard]] QRectF at(const QWidget* widget, double x, double y, double w, double h);

}  // namespace home_card_look
