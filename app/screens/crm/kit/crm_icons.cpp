// The CRM's line icons on the app's 24 × 24 grid with a 2-unit rounded stroke.
#include "screens/crm/kit/crm_icons.h"

#include "ui/controls/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <map>

namespace crm_icons {
namespace {

using Draw = std::function<void(QPainter&)>;

// The first point starts the path and the later ones extend it with straight lines; an empty list
// gives an empty path. The path is not closed by itself, so a closed shape repeats its first point
// at the end, as "sell" does with (12.5, 3.5).
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    return path;
}

// Fills a disc in the stroke colour without an outline, so r is the real radius: 0.9 gives a disc
// 1.8 wide, where a 2-unit outline would make it 3.8. The save and restore matter because an icon
// may go on drawing lines after a dot, and those need the pen and empty brush that paint() set.
void dot(QPainter& p, QPointF c, double r) {
    p.save();
    // The colour is taken before the pen is dropped, because the pen that Qt::NoPen installs has
    // its own default colour.
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.restore();
}

// The tip is at bottom, as y grows downwards, and the head's wings reach 4 units back up and to
// each side. For "download", (12, 4, 15) gives a shaft from 4 to 15 and a head running (8, 11),
// (12, 15), (16, 11).
void arrowDown(QPainter& p, double x, double top, double bottom) {
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.drawPath(polyline({{x - 4, bottom - 4}, {x, bottom}, {x + 4, bottom - 4}}));
}

void arrowUp(QPainter& p, double x, double top, double bottom) {
    p.drawLine(QPointF(x, bottom), QPointF(x, top));
    p.drawPath(polyline({{x - 4, top + 4}, {x, top}, {x + 4, top + 4}}));
}

// The outline shared by "cloud_sync" and "cloud_off_line", so a change here alters both. Closing
// the path draws the flat base from (17, 18) back to (7, 18).
void cloud(QPainter& p) {
    QPainterPath path;
    path.moveTo(7, 18);
    path.cubicTo(3.5, 18, 2.5, 13.5, 6, 12.2);
    path.cubicTo(6.2, 7.5, 12.5, 5.5, 15, 9.5);
    path.cubicTo(19.5, 9, 22, 13, 20, 16);
    path.cubicTo(19.3, 17.3, 18.3, 18, 17, 18);
    path.closeSubpath();
    p.drawPath(path);
}

// Built once, on the first call, and unchanged afterwards, so the returned reference and iterators
// into it stay valid. Each entry is a function drawing in 0 to 24 coordinates; it sets no size,
// colour or line width, because paint() has prepared the painter before calling it.
const std::map<QString, Draw>& table() {
    static const std::map<QString, Draw> icons = [] {
        std::map<QString, Draw> m;
        // emplace keeps the entry already there, so adding a name a second time has no effect: to
        // change an icon, edit its existing entry.
        auto add = [&m](const char* name, Draw draw) {
            m.emplace(QString::fromLatin1(name), std::move(draw));
        };
        add("space_dashboard", [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 4, 7, 16), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 4, 7, 7), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 13, 7, 7), 1.5, 1.5);
        });
        add("person_search", [](QPainter& p) {
            p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
            p.drawPath(polyline({{3, 20}, {3, 18}}));
            // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
            // Starting at 90 and spanning 90 therefore runs from the top (9, 14) to the left end
            // (3, 19), where it meets the short upright line drawn before it.
            p.drawArc(QRectF(3, 14, 12, 10), 90 * 16, 90 * 16);
            p.drawEllipse(QPointF(16.5, 16), 2.8, 2.8);
            p.drawLine(QPointF(18.5, 18), QPointF(21, 20.5));
        });
        add("view_kanban", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
            p.drawLine(QPointF(7.5, 7.5), QPointF(7.5, 16.5));
            p.drawLine(QPointF(12, 7.5), QPointF(12, 12.5));
            p.drawLine(QPointF(16.5, 7.5), QPointF(16.5, 14.5));
        });
        add("apartment", [](QPainter& p) {
            p.drawRect(QRectF(4, 4, 10, 16));
            p.drawRect(QRectF(14, 10, 6, 10));
            for (double y : {7.5, 11.0, 14.5}) {
                dot(p, QPointF(7.5, y), 0.9);
                dot(p, QPointF(10.5, y), 0.9);
            }
            dot(p, QPointF(17, 13.5), 0.9);
            dot(p, QPointF(17, 16.5), 0.9);
        });
        add("business", [](QPainter& p) {
            p.drawRect(QRectF(3.5, 4, 9, 16));
            p.drawRect(QRectF(12.5, 9, 8, 11));
            dot(p, QPointF(6.5, 8), 0.9);
            dot(p, QPointF(9.5, 8), 0.9);
            dot(p, QPointF(6.5, 12), 0.9);
            dot(p, QPointF(9.5, 12), 0.9);
            dot(p, QPointF(16.5, 13), 0.9);
            dot(p, QPointF(16.5, 16.5), 0.9);
        });
        add("groups", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 8), 3, 3);
            // A span from 0 to 180 degrees is the upper half of the ellipse: from (17.5, 17.5)
            // over (12, 13) to (6.5, 17.5), the shoulders of the middle figure.
            p.drawArc(QRectF(6.5, 13, 11, 9), 0, 180 * 16);
            p.drawEllipse(QPointF(5, 10), 2, 2);
            // The side figures' arcs span 150 degrees instead of 180. The left one starts at 30
            // and the right one stops at 150, so each is cut short on the side facing the middle
            // figure.
            p.drawArc(QRectF(1.5, 14, 6, 6), 30 * 16, 150 * 16);
            p.drawEllipse(QPointF(19, 10), 2, 2);
            p.drawArc(QRectF(16.5, 14, 6, 6), 0, 150 * 16);
        });
        add("task_alt", [](QPainter& p) {
            // The circle runs from 60 degrees round to 360, leaving the upper right open between 0
            // and 60. The tick's long arm leaves through that gap to (20, 6), which lies at about
            // 37 degrees from the centre (12, 12).
            p.drawArc(QRectF(3, 3, 18, 18), 60 * 16, 300 * 16);
            p.drawPath(polyline({{8, 12}, {11, 15}, {20, 6}}));
        });
        add("timeline", [](QPainter& p) {
            p.drawPath(polyline({{4, 17}, {9, 11}, {14, 14}, {20, 7}}));
            // The dots repeat the line's four corner points, so a moved corner must be changed in
            // both places.
            dot(p, QPointF(4, 17), 1.6);
            dot(p, QPointF(9, 11), 1.6);
            dot(p, QPointF(14, 14), 1.6);
            dot(p, QPointF(20, 7), 1.6);
        });
        add("table_chart", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 1.5, 1.5);
            p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
            // The column lines start at 9.5, the line under the top row, so that row stays
            // undivided like a heading.
            p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 19.5));
            p.drawLine(QPointF(15, 9.5), QPointF(15, 19.5));
            p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
        });
        add("cloud_sync", [](QPainter& p) {
            cloud(p);
            // The arc ends at 180 degrees, which is (9, 13.5): the corner of the arrowhead drawn
            // next. Moving the arc means moving the head with it.
            p.drawArc(QRectF(9, 10.5, 6, 6), 30 * 16, 150 * 16);
            p.drawPath(polyline({{9, 11.5}, {9, 13.5}, {11, 13.5}}));
        });
        add("sync_alt", [](QPainter& p) {
            p.drawLine(QPointF(4, 8), QPointF(19, 8));
            p.drawPath(polyline({{15, 4}, {19, 8}, {15, 12}}));
            p.drawLine(QPointF(20, 16), QPointF(5, 16));
            p.drawPath(polyline({{9, 12}, {5, 16}, {9, 20}}));
        });
        add("upload_file", [](QPainter& p) {
            // One stroke draws the page and its folded corner: the outline returns to (14, 3.5),
            // then goes down to (14, 7.5) and across to (18, 7.5).
            p.drawPath(polyline(
                {{14, 3.5}, {6, 3.5}, {6, 20.5}, {18, 20.5}, {18, 7.5}, {14, 3.5}, {14, 7.5}, {18, 7.5}}));
            arrowUp(p, 12, 10.5, 17.5);
        });
        add("download", [](QPainter& p) {
            arrowDown(p, 12, 4, 15);
            p.drawPath(polyline({{5, 16}, {5, 20}, {19, 20}, {19, 16}}));
        });
        add("data_object", [](QPainter& p) {
            QPainterPath left;
            left.moveTo(9, 4);
            left.cubicTo(6, 4, 7, 11, 4, 12);
            left.cubicTo(7, 13, 6, 20, 9, 20);
            p.drawPath(left);
            // The right brace mirrors the left one about x 12, each x becoming 24 minus x: 9
            // becomes 15 and 4 becomes 20.
            QPainterPath right;
            right.moveTo(15, 4);
            right.cubicTo(18, 4, 17, 11, 20, 12);
            right.cubicTo(17, 13, 18, 20, 15, 20);
            p.drawPath(right);
        });
        add("tune", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(20, 7));
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            p.drawLine(QPointF(4, 17), QPointF(20, 17));
            dot(p, QPointF(15, 7), 2.2);
            dot(p, QPointF(8, 12), 2.2);
            dot(p, QPointF(13, 17), 2.2);
        });
        add("edit_note", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(14, 7));
            p.drawLine(QPointF(4, 11), QPointF(14, 11));
            // The third line stops at 9 to leave room for the pencil, whose outline begins at x
            // 12.
            p.drawLine(QPointF(4, 15), QPointF(9, 15));
            p.drawPath(polyline({{12, 20}, {12, 17.5}, {18.5, 11}, {21, 13.5}, {14.5, 20}, {12, 20}}));
        });
        add("arrow_downward", [](QPainter& p) { arrowDown(p, 12, 4, 20); });
        add("arrow_upward", [](QPainter& p) { arrowUp(p, 12, 4, 20); });
        add("drag_handle", [](QPainter& p) {
            p.drawLine(QPointF(5, 9.5), QPointF(19, 9.5));
            p.drawLine(QPointF(5, 14.5), QPointF(19, 14.5));
        });
        add("priority_high", [](QPainter& p) {
            p.drawLine(QPointF(12, 4), QPointF(12, 15));
            dot(p, QPointF(12, 19.5), 1.5);
        });
        add("shopping_cart", [](QPainter& p) {
            p.drawPath(polyline({{3, 4}, {5.5, 4}, {8, 15}, {18, 15}, {20, 7.5}, {6.5, 7.5}}));
            dot(p, QPointF(9, 19), 1.5);
            dot(p, QPointF(17, 19), 1.5);
        });
        add("sell", [](QPainter& p) {
            p.drawPath(
                polyline({{12.5, 3.5}, {20.5, 3.5}, {20.5, 11.5}, {11.5, 20.5}, {3.5, 12.5}, {12.5, 3.5}}));
            dot(p, QPointF(16.5, 7.5), 1.4);
        });
        add("real_estate_agent", [](QPainter& p) {
            p.drawPath(polyline({{3, 11}, {12, 4}, {21, 11}}));
            p.drawPath(polyline({{5.5, 9.5}, {5.5, 20}, {18.5, 20}, {18.5, 9.5}}));
            p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
            p.drawArc(QRectF(8, 15.5, 8, 7), 0, 180 * 16);
        });
        add("search_off", [](QPainter& p) {
            p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
            p.drawLine(QPointF(15, 15), QPointF(20, 20));
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        });
        add("cloud_off_line", [](QPainter& p) {
            cloud(p);
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        });
        add("calendar_today", [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        });
        add("event_available", [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
            // The same calendar as "calendar_today", with a tick kept between y 13 and 17, below
            // the header line at 10.
            p.drawPath(polyline({{9, 15}, {11, 17}, {15, 13}}));
        });
        add("done", [](QPainter& p) { p.drawPath(polyline({{5, 12.5}, {10, 17.5}, {19, 7}})); });
        add("more_vert", [](QPainter& p) {
            dot(p, QPointF(12, 5.5), 1.7);
            dot(p, QPointF(12, 12), 1.7);
            dot(p, QPointF(12, 18.5), 1.7);
        });
        add("playlist_add", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(15, 7));
            p.drawLine(QPointF(4, 12), QPointF(15, 12));
            // This line is shorter to clear the plus sign, whose left arm begins at 14: with round
            // caps reaching 1 unit past each end, 1 unit stays free between them.
            p.drawLine(QPointF(4, 17), QPointF(11, 17));
            p.drawLine(QPointF(17.5, 13.5), QPointF(17.5, 20.5));
            p.drawLine(QPointF(14, 17), QPointF(21, 17));
        });
        return m;
    }();
    return icons;
}

}  // namespace

// The CRM's table is asked first, so a CRM icon wins over an app icon of the same name.
bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
    const auto& icons = table();
    const auto it = icons.find(name.toString());
    // This comes before the empty-box check, so for names outside the table app_icons decides the
    // result, whatever the box.
    if (it == icons.end()) {
        return app_icons::paint(painter, box, name, color);
    }
    // A box without width or height gives false even for a known name, and leaves the painter
    // untouched. Past this point the scale is above zero.
    if (box.isEmpty()) {
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The icon keeps its square shape and is centred on the longer side: a box 40 wide and 24 high
    // gives side 24, placed 8 in from the left.
    const double side = std::min(box.width(), box.height());
    // Moving before scaling keeps the offset in the caller's units; in the other order it would be
    // scaled too.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    // The pen width is in grid units and grows with the scale: 2 in a 24 box, 4 in a 48 box. The
    // entries count on this pen and on the empty brush, without which closed shapes would be
    // filled.
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    it->second(painter);
    painter.restore();
    return true;
}

// Looks in the same two sets as paint(), by name alone; paint() can still give false for a known
// name when the box is empty.
bool has(QStringView name) {
    return table().count(name.toString()) > 0 || app_icons::has(name);
}

}  // namespace crm_icons
