// The CRM's line icons (boards, buildings, sync, import and export …), drawn like the app's own icon set;
// names the CRM does not draw itself fall back to the app's icons.
#pragma once

#include <QColor>
#include <QStringView>

class QPainter;
class QRectF;

namespace crm_icons {

// Paints `name` into `box` in `color`; false (and nothing painted) for a name neither set knows.
bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color);
[[nodiscard]] bool has(QStringView name);

}  // namespace crm_icons
