// The app's one icon set: line icons painted from code, looked up by their Material-style names.
#pragma once

#include <QColor>
#include <QStringList>
#include <QStringView>

#include <functional>

class QIcon;
class QPainter;
class QRectF;

namespace app_icons {

// Paints the icon `name` (e.g. "close", "refresh", "dark_mode") into `box` in `color`. Returns false
// and paints nothing for an unknown name. Icons that point somewhere ("chevron_left") are drawn as
// named; callers mirror them for right-to-left text where the meaning follows the direction.
bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color);
// `paint`, turned over about the box's vertical middle when `mirrored`: an icon that points along the
// reading direction ("send", "logout", "arrow_forward") as drawn for right-to-left text.
bool paintMirrored(QPainter& painter, const QRectF& box, QStringView name, const QColor& color, bool mirrored);
// `paintMirrored` with a heavier stroke, for the icon that is all a control shows (an icon button, a
// close button): its strokes and dots wide enough that most of their pixels carry the colour.
bool paintFace(QPainter& painter, const QRectF& box, QStringView name, const QColor& color,
               bool mirrored = false);
// The icon as a QIcon of `size` logical pixels, for standard widgets.
[[nodiscard]] QIcon icon(QStringView name, const QColor& color, int size = 24);
[[nodiscard]] bool has(QStringView name);
[[nodiscard]] QStringList names();

// Told of every icon `paint` draws, with the painter as it stands: lets a contrast check measure icons
// against what is behind them. One observer at a time; an empty function removes it.
using PaintObserver = std::function<void(const QPainter& painter, const QRectF& box, QStringView name, const QColor& color)>;
void setPaintObserver(PaintObserver observer);

}  // namespace app_icons
