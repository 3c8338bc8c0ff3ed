// Placing and stacking widgets without disturbing them when nothing changes. Qt repaints a widget and
// drops the picture a kept panel (a graphics effect) holds of it on every setGeometry(), move() and
// raise(), even one that leaves it where it is: a layout run on every change of a screen's state would
// otherwise draw its floating chrome again on every frame of a pan.
#pragma once

#include <initializer_list>

class QRect;
class QWidget;

namespace widget_placement {

// Sets `widget`'s geometry unless it was placed at `geometry` already.
void place(QWidget* widget, const QRect& geometry);

// Raises `widgets` (siblings, bottom first; nulls skipped) unless they are already the topmost of their
// parent's widgets in that order.
void keepOnTop(std::initializer_list<QWidget*> widgets);

}  // namespace widget_placement
