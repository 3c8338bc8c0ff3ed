// The few glyphs only the dashboards draw (globe, flame, falling trend, sticky note, person with a plus,
// task with a plus, insights), on the app's 24 × 24 grid; other names go to the CRM's and the app's sets.
#pragma once

#include <QColor>
#include <QStringView>

class QPainter;
class QRectF;

namespace dashboard_icons {

// False (and nothing painted) for a name no set knows.
bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color);
[[nodiscard]] bool has(QStringView name);

}  // namespace dashboard_icons
