// The dashboards' own glyphs: 2-unit rounded strokes like the app's icon set.
#include "screens/crm/dashboard/dashboard_icons.h"

#include "screens/crm/kit/crm_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>

namespace dashboard_icons {
namespace {

using Draw = std::function<void(QPainter&)>;

// An empty list gives an empty path and a single point gives a path with no segment. The path is
// left open, so a shape that should close has to name its starting point again.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

// Both strokes run half to either side of the centre, so 2.5 gives arms 5 units long, before the
// round caps of the pen that paint() sets.
void plus(QPainter& p, QPointF centre, double half) {
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    p.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
}

const std::map<QString, Draw>& table() {
    // Built on the first call and shared by paint() and has() from then on. Keys are the exact
    // icon names, and since emplace keeps an existing entry, a name added twice would go on
    // drawing its first glyph.
    static const std::map<QString, Draw> icons = [] {
        std::map<QString, Draw> m;
        auto add = [&m](const char* name, Draw draw) {
            m.emplace(QString::fromLatin1(name), std::move(draw));
        };
        add("public", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawEllipse(QPointF(12, 12), 4, 9);
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            // The parallels lie 4.5 units from the centre, where the circle of radius 9 is about
            // 7.8 units wide to either side; ends at 7.5 therefore meet the rim without crossing
            // it.
            p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
            p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
        });
        add("trending_down", [](QPainter& p) {
            p.drawPath(polyline({{3, 7}, {9, 13}, {13, 9}, {21, 17}}));
            p.drawPath(polyline({{15, 17}, {21, 17}, {21, 11}}));
        });
        add("local_fire_department", [](QPainter& p) {
            QPainterPath flame;
            flame.moveTo(12, 21);
            flame.cubicTo(7.5, 21, 5, 18, 5, 14.5);
            flame.cubicTo(5, 10.5, 8.5, 8.5, 9, 4.5);
            flame.cubicTo(12, 6.5, 13, 9, 12.5, 11);
            flame.cubicTo(14, 10.5, 15, 9, 15, 7.5);
            flame.cubicTo(17.5, 9.5, 19, 12, 19, 14.5);
            flame.cubicTo(19, 18, 16.5, 21, 12, 21);
            flame.closeSubpath();
            p.drawPath(flame);
            QPainterPath core;
            core.moveTo(12, 18.5);
            core.cubicTo(10.3, 18.5, 9.5, 17.3, 9.5, 16);
            core.cubicTo(9.5, 14.5, 11, 13.8, 12, 12.5);
            core.cubicTo(13, 13.8, 14.5, 14.5, 14.5, 16);
            core.cubicTo(14.5, 17.3, 13.7, 18.5, 12, 18.5);
            p.drawPath(core);
        });
        add("sticky_note_2", [](QPainter& p) {
            p.drawPath(
                polyline({{14, 20}, {5, 20}, {5, 4}, {19, 4}, {19, 15}, {14, 20}, {14, 15}, {19, 15}}));
            p.drawLine(QPointF(8.5, 9), QPointF(15.5, 9));
            p.drawLine(QPointF(8.5, 12.5), QPointF(12.5, 12.5));
        });
        add("person_add", [](QPainter& p) {
            p.drawEllipse(QPointF(9.5, 8), 3.5, 3.5);
            QPainterPath body;
            body.moveTo(3, 20);
            body.cubicTo(3, 15.5, 6, 14, 9.5, 14);
            body.cubicTo(13, 14, 16, 15.5, 16, 20);
            p.drawPath(body);
            plus(p, {19.5, 8.5}, 2.5);
        });
        add("add_task", [](QPainter& p) {
            p.drawPath(polyline({{4, 12.5}, {8, 16.5}, {15, 8}}));
            plus(p, {18.5, 16.5}, 2.5);
        });
        add("insights", [](QPainter& p) {
            p.drawPath(polyline({{3, 18}, {9, 12}, {13, 15}, {20, 7}}));
            p.save();
            p.setBrush(p.pen().color());
            // The dots repeat the four vertices of the line above, so a moved vertex has to be
            // changed in both places.
            for (const QPointF centre : {QPointF(3, 18), QPointF(9, 12), QPointF(13, 15), QPointF(20, 7)}) {
                p.drawEllipse(centre, 1.3, 1.3);
            }
            p.restore();
        });
        return m;
    }();
    return icons;
}

}  // namespace

bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
    const auto& icons = table();
    const auto it = icons.find(name.toString());
    // An unlisted name leaves before the box is checked, so what happens with an empty box is then
    // up to crm_icons.
    if (it == icons.end()) {
        return crm_icons::paint(painter, box, name, color);
    }
    if (box.isEmpty()) {
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(box.width(), box.height());
    // The glyph is fitted to the shorter side and centred: a box of 48 × 30 gives a side of 30 and
    // a scale of 1.25, which makes the 2-unit pen 2.5 wide. The shift has to come before the
    // scaling, or it would be scaled as well.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    it->second(painter);
    painter.restore();
    return true;
}

bool has(QStringView name) {
    // Looks in the same two sets as paint(), but a known name can still paint nothing when its box
    // is empty.
    return table().count(name.toString()) > 0 || crm_icons::has(name);
}

}  // namespace dashboard_icons
