// The app's one icon set: line icons painted from code, looked up by their Material-style names.
#include "ui/controls/app_icons.h"
#include "ui/controls/app_icon_glyphs.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace app_icons {
namespace {

using glyphs::Draw;
using glyphs::fillDot;
using glyphs::polyline;

// A solid shape with the stroke of `cut` taken out of it, so the cut shows whatever lies behind in any
// colour: a white mark painted on top would vanish into a white shape (the icon in white on dark surfaces).
void solidWithCut(QPainter& p, const QPainterPath& shape, const QPainterPath& cut) {
    // The stroker takes its width, caps and joins from the current pen, so the gap is as wide as
    // the lines of the outlined glyphs and widens with them when paintFace uses its heavier
    // stroke.
    QPainterPathStroker stroker(p.pen());
    const QPainterPath hole = stroker.createStroke(cut);
    p.save();
    // The brush has to take the pen's colour before the pen is switched off, because a NoPen pen
    // no longer carries the icon's colour. The pen must be off for the fill: an outline along the
    // hole would reach half a stroke in from both sides and close the cut again.
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawPath(shape.subtracted(hole));
    p.restore();
}

// `half` is the length of one arm from the centre. For (19.5, 7) and 2.5 the bars run from 17 to
// 22 across and from 4.5 to 9.5 down, and the round caps add half a stroke at each end, which must
// still fit in the 24-unit square.
void plus(QPainter& p, QPointF centre, double half) {
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    p.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
}

// The head is always 4 units wide to each side and 4 high, whatever the shaft's length, so `bottom
// - top` should stay above 4. With x 12, top 4 and bottom 15 the head runs (8, 11), (12, 15), (16,
// 11).
void arrowDown(QPainter& p, double x, double top, double bottom) {
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.drawPath(polyline({{x - 4, bottom - 4}, {x, bottom}, {x + 4, bottom - 4}}));
}

// The mirror of arrowDown: y grows downwards, so the tip is at the smaller value `top` and the
// head opens below it. upload_file passes 10.5 and 17.5, which puts the head's ends at y 14.5.
void arrowUp(QPainter& p, double x, double top, double bottom) {
    p.drawLine(QPointF(x, bottom), QPointF(x, top));
    p.drawPath(polyline({{x - 4, top + 4}, {x, top}, {x + 4, top + 4}}));
}

// The outline starts at the lower left, goes over the top and ends at (17, 18); closing the path
// draws the flat base back to (7, 18). cloud_sync and cloud_off_line both build on this shape, so
// moving it means checking their marks too.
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

// The handle starts at (15, 15), about 6.4 units from the lens centre, just outside the radius of
// 6. The ring's own stroke covers the difference, so the two join without the handle poking into
// the lens.
void magnifier(QPainter& p) {
    p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
    p.drawLine(QPointF(15, 15), QPointF(20, 20));
}

// A line through the points with a dot on each: a trend.
void dottedTrend(QPainter& p, std::initializer_list<QPointF> points, double dotRadius) {
    // The brush is off when a glyph starts, so this path is a bare line and its open shape is not
    // filled. The dots follow on the same points, so moving a point moves its dot as well.
    p.drawPath(polyline(points));
    for (const QPointF& point : points) {
        fillDot(p, point, dotRadius);
    }
}

// The map is built on the first call by a lambda that runs once, and C++ guards that
// initialisation between threads. Afterwards it is handed out as const and stays unchanged, so
// iterators and references into it remain valid, which findGlyph and its callers count on.
const std::map<QString, Draw>& table() {
    static const std::map<QString, Draw> icons = [] {
        std::map<QString, Draw> m;
        // Captures the map by reference, which is fine because this helper is used only while the
        // map is being built. The drawings passed to it are stored and run much later, so they
        // must not capture locals of this lambda by reference.
        auto add = [&m](const char* name, Draw draw) { glyphs::addGlyph(m, name, std::move(draw)); };
        // All drawings use a 24 by 24 square with the origin at the top left and y growing
        // downwards. They set no colour or pen width themselves: both come from the pen that
        // paintWithStroke installs before the call.
        add("close", [](QPainter& p) {
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
        });
        add("check", [](QPainter& p) { p.drawPath(polyline({{5, 12.5}, {10, 17}, {19, 7.5}})); });
        add("chevron_left", [](QPainter& p) { p.drawPath(polyline({{15, 5}, {8, 12}, {15, 19}})); });
        add("chevron_right", [](QPainter& p) { p.drawPath(polyline({{9, 5}, {16, 12}, {9, 19}})); });
        // Smaller y is higher, so the tip at 9 between ends at 15 points up. The down form swaps
        // the two values, which keeps both chevrons in the same band and stops the mark from
        // jumping when it is toggled.
        add("keyboard_arrow_up", [](QPainter& p) { p.drawPath(polyline({{6, 15}, {12, 9}, {18, 15}})); });
        add("keyboard_arrow_down", [](QPainter& p) { p.drawPath(polyline({{6, 9}, {12, 15}, {18, 9}})); });
        // A disclosure's chevrons: open more below (down), or fold it away (up).
        add("expand_more", [](QPainter& p) { p.drawPath(polyline({{6.5, 9.5}, {12, 15}, {17.5, 9.5}})); });
        add("expand_less", [](QPainter& p) { p.drawPath(polyline({{6.5, 14.5}, {12, 9}, {17.5, 14.5}})); });
        add("arrow_back_ios_new", [](QPainter& p) { p.drawPath(polyline({{16, 4}, {8, 12}, {16, 20}})); });
        add("arrow_forward_ios", [](QPainter& p) { p.drawPath(polyline({{8, 4}, {16, 12}, {8, 20}})); });
        add("menu", [](QPainter& p) {
            for (double y : {7.0, 12.0, 17.0}) {
                p.drawLine(QPointF(4, y), QPointF(20, y));
            }
        });
        // Three lines, the middle one shorter, beside a chevron that points back at them.
        add("menu_open", [](QPainter& p) {
            p.drawLine(QPointF(3, 7), QPointF(15, 7));
            p.drawLine(QPointF(3, 12), QPointF(12, 12));
            p.drawLine(QPointF(3, 17), QPointF(15, 17));
            p.drawPath(polyline({{21, 8}, {17, 12}, {21, 16}}));
        });
        // Two triangles pointing forward, one after the other: skip ahead.
        add("fast_forward", [](QPainter& p) {
            // Both triangles are subpaths of one path: closeSubpath ends one and the next moveTo
            // begins another without a joining line. The first spans x 3.5 to 12 and the second
            // starts at 12, so the tip of one touches the back of the other.
            QPainterPath path;
            for (const double x : {3.5, 12.0}) {
                path.moveTo(x, 6.5);
                path.lineTo(x + 8.5, 12);
                path.lineTo(x, 17.5);
                path.closeSubpath();
            }
            p.drawPath(path);
        });
        add("more_horiz", [](QPainter& p) {
            for (double x : {6.0, 12.0, 18.0}) {
                fillDot(p, {x, 12}, 1.8);
            }
        });
        // The helper itself is the drawing here; search_off calls the same one and adds a slash.
        add("search", magnifier);
        add("refresh", [](QPainter& p) {
            // QPainter::drawArc counts in sixteenths of a degree, from three o'clock and
            // counter-clockwise, hence the factor 16. This arc runs from 60 to 330 degrees and
            // leaves a quarter open at the upper right, where the arrowhead with its corner at
            // (18.5, 6) sits.
            p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 270 * 16);
            p.drawPath(polyline({{14, 3.5}, {18.5, 6}, {16, 10.5}}));
        });
        add("restart_alt", [](QPainter& p) {
            // A negative span sweeps clockwise: from 100 degrees over the right and the bottom
            // round to 160. The open 60 degrees at the upper left hold the arrowhead, whose corner
            // (6.5, 7.5) lies at 135 degrees as seen from the arc's centre (12, 13).
            p.drawArc(QRectF(5, 6, 14, 14), 100 * 16, -300 * 16);
            p.drawPath(polyline({{9, 3.5}, {6.5, 7.5}, {10.5, 9.5}}));
        });
        add("help_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            // The hook and the short stem are one path that ends at y 13.5. The dot below spans
            // 15.7 to 17.9, and the space between must stay wider than half a stroke or the two
            // run together at the heavier face stroke.
            QPainterPath q;
            q.moveTo(9.5, 9.5);
            q.cubicTo(9.5, 6.5, 14.5, 6.5, 14.5, 9.5);
            q.cubicTo(14.5, 11.5, 12, 11.5, 12, 13.5);
            p.drawPath(q);
            fillDot(p, {12, 16.8}, 1.1);
        });
        // The plus in an outlined circle: something that may be added.
        add("add_circle_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 8), QPointF(12, 16));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
        });
        add("add_circle", [](QPainter& p) {
            // The disc has radius 10 where the outlined circle has 9, because solidWithCut fills
            // without a pen and so nothing adds half a stroke around it. The bars are two subpaths
            // of one path, which lets both be cut in a single subtraction.
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            QPainterPath plus;
            plus.moveTo(12, 7);
            plus.lineTo(12, 17);
            plus.moveTo(7, 12);
            plus.lineTo(17, 12);
            solidWithCut(p, disc, plus);
        });
        add("check_circle", [](QPainter& p) {
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            // The tick is the same three points as in check_box, so round and square marks match.
            solidWithCut(p, disc, polyline({{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}}));
        });
        // The solid information and error marks (rounded), the mark cut out of the disc.
        add("info_rounded", [](QPainter& p) {
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            QPainterPath mark;
            mark.moveTo(12, 11);
            mark.lineTo(12, 16.5);
            // A line of only 0.1 units: its round caps turn it into a dot as wide as the stroke.
            // Drawing the dot this way lets it join the bar in one cut path and grow with the pen,
            // which a dot painted on the disc in the same colour could not do.
            mark.moveTo(12, 7.7);
            mark.lineTo(12, 7.8);
            solidWithCut(p, disc, mark);
        });
        add("error_rounded", [](QPainter& p) {
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            QPainterPath mark;
            mark.moveTo(12, 7.5);
            mark.lineTo(12, 13);
            // The same short-line dot as in info_rounded, here below the bar: the bar ends at 13
            // and the dot is at 16.2, so the cuts stay apart.
            mark.moveTo(12, 16.2);
            mark.lineTo(12, 16.3);
            solidWithCut(p, disc, mark);
        });
        // Status marks: a badge with a tick (verified), a disc with a cross (cancel), two bars (pause).
        add("verified", [](QPainter& p) {
            QPainterPath badge;
            // Twenty-four points 15 degrees apart, alternating between radius 10.5 and 8.6, make
            // twelve teeth. The angle starts at -90 degrees, which is the top as y grows
            // downwards: point 0 is (12, 1.5) and point 1 about (14.2, 3.7). Closing the path
            // supplies the last side, so the first point is not repeated.
            for (int i = 0; i < 24; ++i) {
                const double r = i % 2 == 0 ? 10.5 : 8.6;
                const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 12;
                const QPointF point(12 + r * std::cos(a), 12 + r * std::sin(a));
                i == 0 ? badge.moveTo(point) : badge.lineTo(point);
            }
            badge.closeSubpath();
            solidWithCut(p, badge, polyline({{8, 12.3}, {10.8, 15}, {16, 9.5}}));
        });
        add("cancel", [](QPainter& p) {
            QPainterPath disc;
            disc.addEllipse(QPointF(12, 12), 10, 10);
            // The two strokes of the cross are separate subpaths; the second moveTo keeps them
            // from being joined along the side, which would cut a third line out of the disc.
            QPainterPath cross;
            cross.moveTo(8.5, 8.5);
            cross.lineTo(15.5, 15.5);
            cross.moveTo(15.5, 8.5);
            cross.lineTo(8.5, 15.5);
            solidWithCut(p, disc, cross);
        });
        add("pause", [](QPainter& p) {
            p.drawLine(QPointF(9, 5.5), QPointF(9, 18.5));
            p.drawLine(QPointF(15, 5.5), QPointF(15, 18.5));
        });
        add("radio_unchecked", [](QPainter& p) { p.drawEllipse(QPointF(12, 12), 9, 9); });
        // A chosen radio mark: the ring with a filled dot at its centre.
        add("radio_button_checked", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            // The same ring as radio_unchecked, so a choice adds the dot without shifting the
            // circle. The dot's radius of 4.5 leaves a clear band inside the ring at 9 even after
            // the stroke takes its half width.
            fillDot(p, {12, 12}, 4.5);
        });
        // A check box: a rounded square, filled with a cut tick when checked.
        add("check_box_outline_blank", [](QPainter& p) { p.drawRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5); });
        add("check_box", [](QPainter& p) {
            QPainterPath box;
            // One unit larger on each side than the blank box, which is outlined: a 2-unit stroke
            // on an edge at 4 covers 3 to 5, so the blank box also reaches out to 3. Filled
            // without a pen, this one needs the full size to look equally large.
            box.addRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
            solidWithCut(p, box, polyline({{7.5, 12.5}, {10.5, 15.5}, {16.5, 9}}));
        });
        // A warning: a rounded triangle with an exclamation mark.
        add("warning_amber", [](QPainter& p) {
            // The first point is repeated at the end to bring the line back to the apex. The
            // rounding of the corners comes from the pen's round joins and caps, not from the
            // path.
            p.drawPath(polyline({{12, 3.5}, {21.5, 20}, {2.5, 20}, {12, 3.5}}));
            p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
            fillDot(p, {12, 17}, 1.1);
        });
        // A locked module: a filled body under the shackle; the outlined form for whole blocked pages.
        // A fingerprint: nested arcs open at the bottom, the inner ones shorter.
        add("fingerprint", [](QPainter& p) {
            // The three arcs share the centre (12, 11.5) with radii 8.5, 5.5 and 2.5. Their sweeps
            // grow inwards, 140, 220 and 240 degrees, and the straight lines below carry the
            // ridges on downwards.
            p.drawArc(QRectF(3.5, 3, 17, 17), 20 * 16, 140 * 16);
            p.drawArc(QRectF(6.5, 6, 11, 11), -20 * 16, 220 * 16);
            p.drawArc(QRectF(9.5, 9, 5, 5), -60 * 16, 240 * 16);
            p.drawLine(QPointF(12, 12), QPointF(12, 21));
            p.drawLine(QPointF(6.9, 13.2), QPointF(7.8, 19.5));
            p.drawLine(QPointF(17.1, 13.2), QPointF(16.2, 19.5));
        });
        // A face: its outline, two eyes and a smile.
        add("face", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            fillDot(p, {9, 10}, 1.2);
            fillDot(p, {15, 10}, 1.2);
            // Both angles are negative, so the arc starts a little below the right end and runs
            // clockwise through the bottom to the left. With positive values it would be the upper
            // part of the ellipse and the mouth would turn down.
            p.drawArc(QRectF(8, 10, 8, 6), -20 * 16, -140 * 16);
        });
        add("lock", [](QPainter& p) {
            // The shackle is the upper half of an ellipse centred on (12, 8.5), so its ends lie
            // exactly where the two legs begin; the legs then run down to the body's top at 11.
            // Changing the arc's box means moving the legs' upper ends as well.
            p.drawArc(QRectF(8, 3.5, 8, 10), 0, 180 * 16);
            p.drawLine(QPointF(8, 8.5), QPointF(8, 11));
            p.drawLine(QPointF(16, 8.5), QPointF(16, 11));
            p.save();
            // Filling with the pen still on keeps the body's outer size equal to that of
            // lock_outline, whose rectangle is the same. The brush is put back by the restore, so
            // it stays local to the body.
            p.setBrush(p.pen().color());
            p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
            p.restore();
        });
        add("lock_outline", [](QPainter& p) {
            p.drawArc(QRectF(8, 3.5, 8, 10), 0, 180 * 16);
            p.drawLine(QPointF(8, 8.5), QPointF(8, 11));
            p.drawLine(QPointF(16, 8.5), QPointF(16, 11));
            p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
            fillDot(p, {12, 16}, 1.3);
        });
        // A spanner: a module in maintenance.
        add("build", [](QPainter& p) {
            QPainterPath head;
            head.moveTo(14.5, 4.2);
            head.cubicTo(11.5, 5.2, 11, 9, 13.2, 10.8);
            head.lineTo(4.5, 19.5);
            p.drawPath(head);
            p.drawArc(QRectF(12.5, 3, 9, 9), 200 * 16, 250 * 16);
            p.drawLine(QPointF(19.8, 9.5), QPointF(17, 7));
        });
        add("light_mode", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 4, 4);
            // Eight rays, 45 degrees apart, each from radius 7 to 9.5. Ray 0 runs from (19, 12) to
            // (21.5, 12). The disc has radius 4, so a gap remains between it and the rays.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)),
                           QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
            }
        });
        add("dark_mode", [](QPainter& p) {
            QPainterPath moon;
            moon.addEllipse(QPointF(12, 12), 8, 8);
            QPainterPath bite;
            bite.addEllipse(QPointF(16, 8.5), 7, 7);
            // Subtracting one disc from the other leaves a single crescent outline. Drawing the
            // two circles instead would show the whole rim of the second one. The bite is centred
            // up and to the right, so the crescent's body lies at the lower left.
            p.drawPath(moon.subtracted(bite));
        });
        add("brightness_auto", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawPath(polyline({{8.5, 16}, {12, 7.5}, {15.5, 16}}));
            p.drawLine(QPointF(9.8, 13), QPointF(14.2, 13));
        });
        add("devices", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 5, 13, 10), 1.5, 1.5);
            p.drawLine(QPointF(2, 18), QPointF(14, 18));
            p.drawRoundedRect(QRectF(17, 9, 5, 10), 1, 1);
        });
        add("blur_on", [](QPainter& p) {
            for (int x = 0; x < 4; ++x) {
                for (int y = 0; y < 4; ++y) {
                    // The grid has four columns and rows, at 4.5, 9.5, 14.5 and 19.5. The four
                    // middle dots get radius 1.9 and the twelve around them 1.0, which makes the
                    // pattern fade towards its edge.
                    const bool inner = (x == 1 || x == 2) && (y == 1 || y == 2);
                    fillDot(p, {4.5 + x * 5, 4.5 + y * 5}, inner ? 1.9 : 1.0);
                }
            }
        });
        add("layers", [](QPainter& p) {
            p.drawPath(polyline({{12, 3}, {21, 8}, {12, 13}, {3, 8}, {12, 3}}));
            p.drawPath(polyline({{3, 12.5}, {12, 17.5}, {21, 12.5}}));
            p.drawPath(polyline({{3, 16.5}, {12, 21.5}, {21, 16.5}}));
        });
        add("speed", [](QPainter& p) {
            // The upper half of a circle centred on (12, 14). The needle starts at that same point
            // and the dot covers its root, so the three must move together.
            p.drawArc(QRectF(3, 5, 18, 18), 0, 180 * 16);
            p.drawLine(QPointF(12, 14), QPointF(16.5, 9));
            fillDot(p, {12, 14}, 1.6);
        });
        add("contrast", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            QPainterPath half;
            // The path starts at (12, 3), which is where an arc beginning at 90 degrees starts, so
            // arcTo adds no connecting line. It sweeps clockwise down the right side, and closing
            // the path draws the straight edge back up. Unlike drawArc, arcTo takes plain degrees.
            half.moveTo(12, 3);
            half.arcTo(QRectF(3, 3, 18, 18), 90, -180);
            half.closeSubpath();
            p.save();
            p.setBrush(p.pen().color());
            p.drawPath(half);
            p.restore();
        });
        add("motion_photos_off", [](QPainter& p) {
            // The ring runs from 30 to 330 degrees and stays open for 60 degrees on the right. The
            // slash crosses it from corner to corner of the inner square.
            p.drawArc(QRectF(3, 3, 18, 18), 30 * 16, 300 * 16);
            p.drawLine(QPointF(4, 4), QPointF(20, 20));
        });
        add("gradient", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
            // Three dots down the diagonal that grow as they go: (8, 8) with radius 1.2, (12, 12)
            // with 1.7 and (16, 16) with 2.2.
            for (int i = 0; i < 3; ++i) {
                fillDot(p, {8 + i * 4.0, 8 + i * 4.0}, 1.2 + i * 0.5);
            }
        });
        add("auto_awesome", [](QPainter& p) {
            QPainterPath star;
            // The four tips lie 7 units from (10, 11). The control point of each side sits close
            // to that centre, which pulls the side inwards and gives the sparkle its thin arms;
            // moving it outwards would round the star towards a diamond.
            star.moveTo(10, 4);
            star.quadTo(11, 10, 17, 11);
            star.quadTo(11, 12, 10, 18);
            star.quadTo(9, 12, 3, 11);
            star.quadTo(9, 10, 10, 4);
            p.save();
            p.setBrush(p.pen().color());
            p.drawPath(star);
            p.restore();
            fillDot(p, {18, 5}, 1.6);
            fillDot(p, {18.5, 18.5}, 1.2);
        });
        // The outlined sparkle: the large star drawn as a line, the small ones solid.
        add("auto_awesome_outlined", [](QPainter& p) {
            // Same points as in auto_awesome, which fills them with the pen still on. Both forms
            // therefore cover the same outer shape, and a change to one has to be made in the
            // other.
            QPainterPath star;
            star.moveTo(10, 4);
            star.quadTo(11, 10, 17, 11);
            star.quadTo(11, 12, 10, 18);
            star.quadTo(9, 12, 3, 11);
            star.quadTo(9, 10, 10, 4);
            p.drawPath(star);
            fillDot(p, {18, 5}, 1.6);
            fillDot(p, {18.5, 18.5}, 1.2);
        });
        add("home_work", [](QPainter& p) {
            p.drawPath(polyline({{2.5, 20}, {2.5, 11}, {8.5, 6}, {14.5, 11}, {14.5, 20}, {2.5, 20}}));
            p.drawRect(QRectF(7, 14, 3, 6));
            // The tower is left open where the house stands before it. It starts at (11, 6), above
            // the roof slope, which at x 11 is at about 8.1, and it ends on the house's lower
            // corner at (14.5, 20).
            p.drawPath(polyline({{11, 6}, {11, 3.5}, {21.5, 3.5}, {21.5, 20}, {14.5, 20}}));
            fillDot(p, {18, 8}, 1);
            fillDot(p, {18, 12}, 1);
            fillDot(p, {18, 16}, 1);
        });
        add("account_circle", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
            p.drawEllipse(QPointF(12, 9.5), 3.2, 3.2);
            // Only the middle 120 degrees of the shoulders are drawn. The full half ellipse would
            // end at (6, 19) and (18, 19), about 9.2 units from the centre, and so run into the
            // ring at 9.5.
            p.drawArc(QRectF(6, 14, 12, 10), 30 * 16, 120 * 16);
        });
        add("image", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawPath(polyline({{5.5, 17}, {10, 12}, {13, 15}, {15.5, 12.5}, {18.5, 16}}));
            fillDot(p, {15.5, 8.5}, 1.4);
        });
        // A play triangle, filled.
        add("play_arrow", [](QPainter& p) {
            QPainterPath play;
            play.moveTo(8, 5);
            play.lineTo(19, 12);
            play.lineTo(8, 19);
            play.closeSubpath();
            p.save();
            // The pen stays on, so the filled triangle is also outlined: it grows by half a stroke
            // all round and gets rounded corners. smart_display uses fillPath for its small
            // triangle and gets neither.
            p.setBrush(p.pen().color());
            p.drawPath(play);
            p.restore();
        });
        // A picture struck through (no photo yet).
        add("hide_image", [](QPainter& p) {
            // Frame and hills are the same as in "image", without the sun, so the slash stays
            // readable and the picture does not move when a photo replaces it.
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawPath(polyline({{5.5, 17}, {10, 12}, {13, 15}, {15.5, 12.5}, {18.5, 16}}));
            p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
        });
        add("dashboard_customize", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 3.5, 7, 7), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13.5, 3.5, 7, 7), 1.5, 1.5);
            p.drawRoundedRect(QRectF(3.5, 13.5, 7, 7), 1.5, 1.5);
            // The fourth cell, 13.5 to 20.5 both ways, holds a plus instead of a pane. Its bars
            // cross at (17, 17), the middle of that cell.
            p.drawLine(QPointF(17, 13.5), QPointF(17, 20.5));
            p.drawLine(QPointF(13.5, 17), QPointF(20.5, 17));
        });
        add("attach_money", [](QPainter& p) { p.drawPath(glyphs::dollarPath(1.0, QPointF(0, 0))); });
        add("inbox", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
            p.drawPath(polyline({{3.5, 14}, {8, 14}, {9.5, 16.5}, {14.5, 16.5}, {16, 14}, {20.5, 14}}));
        });
        add("cloud_off", [](QPainter& p) {
            // This outline is separate from the one in cloud(), which cloud_off_line uses, so the
            // two names give different clouds. The closing line is the flat base from (17, 18) to
            // (7, 18).
            QPainterPath c;
            c.moveTo(7, 18);
            c.cubicTo(2, 18, 2, 11, 7, 11);
            c.cubicTo(8, 6, 16, 6, 17, 11);
            c.cubicTo(21, 11, 22, 18, 17, 18);
            c.closeSubpath();
            p.drawPath(c);
            p.drawLine(QPointF(4, 4), QPointF(20, 20));
        });
        // No network: the three arcs of a wireless signal over its dot, struck through.
        add("wifi_arcs_off", [](QPainter& p) {
            // All arcs are centred on the dot at (12, 19): subtracting r gives the corner of the
            // circle's box and 2 * r its side. Each covers 45 to 135 degrees, a fan opening
            // upwards. The largest, with radius 13.5, peaks at y 5.5.
            for (const double r : {4.5, 9.0, 13.5}) {
                p.drawArc(QRectF(12 - r, 19 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
            }
            fillDot(p, {12, 19}, 1.6);
            p.drawLine(QPointF(4, 4), QPointF(20, 20));
        });
        add("hourglass_empty", [](QPainter& p) {
            p.drawLine(QPointF(6, 3.5), QPointF(18, 3.5));
            p.drawLine(QPointF(6, 20.5), QPointF(18, 20.5));
            // Each side of the glass is one line that pinches in at (12, 12), where it meets the
            // other. The ends lie on the two caps at 3.5 and 20.5.
            p.drawPath(polyline({{7, 3.5}, {7, 7}, {12, 12}, {7, 17}, {7, 20.5}}));
            p.drawPath(polyline({{17, 3.5}, {17, 7}, {12, 12}, {17, 17}, {17, 20.5}}));
        });
        add("circle", [](QPainter& p) { fillDot(p, {12, 12}, 9); });
        // A painter's palette: the round board with its thumb notch and four dabs of paint.
        add("palette", [](QPainter& p) {
            QPainterPath board;
            board.moveTo(12, 3.5);
            // Three quarters of the board follow a circle of radius 8.5 around (12, 12). The
            // handles are 4.7 units long, about 0.55 of the radius, which is the usual way to make
            // a quarter circle from one cubic. The lower right part is replaced by the notch, and
            // the last curve ends on the starting point.
            board.cubicTo(7.3, 3.5, 3.5, 7.3, 3.5, 12);
            board.cubicTo(3.5, 16.7, 7.3, 20.5, 12, 20.5);
            board.cubicTo(13.2, 20.5, 13.8, 19.6, 13.4, 18.6);
            board.cubicTo(12.9, 17.3, 13.6, 16, 15, 16);
            board.lineTo(16.5, 16);
            board.cubicTo(18.7, 16, 20.5, 14.2, 20.5, 12);
            board.cubicTo(20.5, 7.3, 16.7, 3.5, 12, 3.5);
            p.drawPath(board);
            fillDot(p, {7.8, 11.5}, 1.4);
            fillDot(p, {9.8, 7.9}, 1.4);
            fillDot(p, {14.2, 7.9}, 1.4);
            fillDot(p, {16.7, 11.2}, 1.4);
        });
        // Stars share one five-pointed outline; the half star fills the start half only.
        auto star = [] {
            // Ten points 36 degrees apart, alternating between radius 9.5 and 4.2, starting at the
            // top. The centre is at y 12.6 rather than 12 because the top point reaches 9.5 up
            // while the lowest ones reach only about 7.7 down; the star then spans about 3.1 to
            // 20.3.
            QPainterPath path;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 == 0 ? 9.5 : 4.2;
                const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const QPointF point(12 + r * std::cos(a), 12.6 + r * std::sin(a));
                i == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            path.closeSubpath();
            return path;
        };
        // The outline lambda is captured by value, since the stored drawing runs long after the
        // local `star` is gone.
        add("star", [star](QPainter& p) {
            // The brush is not put back here. That is enough because nothing follows in this glyph
            // and paintWithStroke restores the painter after the call. The pen stays on, so the
            // full star is exactly as large as star_border.
            p.setBrush(p.pen().color());
            p.drawPath(star());
        });
        add("star_border", [star](QPainter& p) { p.drawPath(star()); });
        add("star_half", [star](QPainter& p) {
            const QPainterPath path = star();
            // The clip covers x 0 to 12, half of the 24-unit square, and keeps the fill to that
            // side of the star's axis. It must be lifted before the outline is drawn, or only half
            // of the outline would appear. Under paintMirrored the clip turns with the glyph.
            p.save();
            p.setClipRect(QRectF(0, 0, 12, 24));
            p.fillPath(path, p.pen().color());
            p.restore();
            p.drawPath(path);
        });
        add("add", [](QPainter& p) {
            p.drawLine(QPointF(12, 5), QPointF(12, 19));
            p.drawLine(QPointF(5, 12), QPointF(19, 12));
        });
        add("remove", [](QPainter& p) { p.drawLine(QPointF(5, 12), QPointF(19, 12)); });
        add("my_location", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
            fillDot(p, {12, 12}, 2.6);
            // The first pair spells out its type because the list's element type is deduced from
            // it; the others can then be bare braces. Each tick begins at 2.5 or 18.5 and the
            // inner ends, such as y 5.5, lie on the ring, whose radius is 6.5 around 12.
            for (const auto& [a, b] : {std::pair<QPointF, QPointF>{{12, 2.5}, {12, 5.5}}, {{12, 18.5}, {12, 21.5}},
                                       {{2.5, 12}, {5.5, 12}}, {{18.5, 12}, {21.5, 12}}}) {
                p.drawLine(a, b);
            }
        });
        add("fit_screen", [](QPainter& p) {
            // Four open corners, each drawn as one line so that its bend gets a round join. They
            // leave the middle of every side free around the inner frame.
            p.drawPath(polyline({{4, 9}, {4, 4}, {9, 4}}));
            p.drawPath(polyline({{15, 4}, {20, 4}, {20, 9}}));
            p.drawPath(polyline({{20, 15}, {20, 20}, {15, 20}}));
            p.drawPath(polyline({{9, 20}, {4, 20}, {4, 15}}));
            p.drawRect(QRectF(8.5, 8.5, 7, 7));
        });
        add("train", [](QPainter& p) {
            p.drawRoundedRect(QRectF(6, 3.5, 12, 13.5), 3, 3);
            p.drawLine(QPointF(6, 10), QPointF(18, 10));
            fillDot(p, {9, 13.5}, 1.2);
            fillDot(p, {15, 13.5}, 1.2);
            p.drawLine(QPointF(8.5, 17), QPointF(6, 21));
            p.drawLine(QPointF(15.5, 17), QPointF(18, 21));
        });
        add("bookmark", [](QPainter& p) {
            // The points are those of bookmark_border. Filled with the pen on, the mark keeps the
            // same outer edge, so a toggle between the two changes the fill and nothing else. The
            // corner (12, 16.5) is the notch in the foot.
            QPainterPath mark = polyline({{6.5, 3.5}, {17.5, 3.5}, {17.5, 20.5}, {12, 16.5}, {6.5, 20.5}, {6.5, 3.5}});
            p.save();
            p.setBrush(p.pen().color());
            p.drawPath(mark);
            p.restore();
        });
        add("bookmark_border", [](QPainter& p) {
            p.drawPath(polyline({{6.5, 3.5}, {17.5, 3.5}, {17.5, 20.5}, {12, 16.5}, {6.5, 20.5}, {6.5, 3.5}}));
        });
        add("collections_bookmark", [](QPainter& p) {
            // The page behind shows only its left and lower edges, as one open line, because the
            // rest would lie under the front page. Nothing here hides lines, so parts that should
            // look covered have to be left out.
            p.drawPath(polyline({{3.5, 7}, {3.5, 20.5}, {17, 20.5}}));
            p.drawRoundedRect(QRectF(7, 3.5, 13.5, 13.5), 1.5, 1.5);
            p.drawPath(polyline({{12, 3.5}, {12, 10.5}, {14, 9}, {16, 10.5}, {16, 3.5}}));
        });
        add("sort", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(20, 7));
            p.drawLine(QPointF(4, 12), QPointF(15, 12));
            p.drawLine(QPointF(4, 17), QPointF(10, 17));
        });
        add("view_list", [](QPainter& p) {
            for (double y : {6.0, 12.0, 18.0}) {
                fillDot(p, {5, y}, 1.5);
                p.drawLine(QPointF(9, y), QPointF(20, y));
            }
        });
        add("home", [](QPainter& p) {
            p.drawPath(polyline({{3.5, 11}, {12, 4}, {20.5, 11}}));
            p.drawPath(polyline({{6, 9.5}, {6, 20}, {18, 20}, {18, 9.5}}));
        });
        add("shield", [](QPainter& p) {
            // A narrower outline than the one in verified_user, because here the pen adds half a
            // stroke around it, while the other is filled by solidWithCut with no pen at all.
            QPainterPath shield;
            shield.moveTo(12, 3);
            shield.lineTo(19.5, 6);
            shield.lineTo(19.5, 11.5);
            shield.cubicTo(19.5, 16, 16.5, 19.3, 12, 21);
            shield.cubicTo(7.5, 19.3, 4.5, 16, 4.5, 11.5);
            shield.lineTo(4.5, 6);
            shield.closeSubpath();
            p.drawPath(shield);
        });
        // A shield holding a check mark (the one-time code's field).
        add("verified_user", [](QPainter& p) {
            QPainterPath shield;
            shield.moveTo(12, 2.5);
            shield.lineTo(20, 5.7);
            shield.lineTo(20, 11.5);
            shield.cubicTo(20, 16.3, 16.8, 19.8, 12, 21.5);
            shield.cubicTo(7.2, 19.8, 4, 16.3, 4, 11.5);
            shield.lineTo(4, 5.7);
            shield.closeSubpath();
            solidWithCut(p, shield, polyline({{8.4, 12}, {10.9, 14.5}, {15.8, 9.6}}));
        });
        // An at sign (the e-mail fields).
        add("alternate_email", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 3.6, 3.6);
            QPainterPath at;
            at.moveTo(15.6, 8.4);
            at.lineTo(15.6, 13.6);
            at.cubicTo(15.6, 15.4, 16.9, 16.4, 18.3, 16.4);
            at.cubicTo(19.9, 16.4, 21, 14.8, 21, 12);
            // The path has already come down the tail to (21, 12), where an arc starting at 0
            // degrees begins. From there it runs 300 degrees counter-clockwise, over the top and
            // round to the lower right, and stays open under the tail.
            at.arcTo(QRectF(3, 3, 18, 18), 0, 300);
            p.drawPath(at);
        });
        add("person", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 8), 3.8, 3.8);
            p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
        });
        // Tab and quick-action glyphs of the workspace dashboard (solid forms fill their outline).
        auto solid = [](QPainter& p, const QPainterPath& path) {
            // Fills with the pen's colour and keeps the pen on, so a solid glyph has the same
            // outer size as its outlined twin. The glyphs below capture this helper by value,
            // because they are stored in the map and outlive it.
            p.save();
            p.setBrush(p.pen().color());
            p.drawPath(path);
            p.restore();
        };
        add("home_filled", [solid](QPainter& p) {
            // One closed outline with steps at the eaves, from (20.5, 11) in to (18, 11). "home"
            // draws roof and walls as two open lines that cross, which would not fill as one
            // shape.
            QPainterPath house = polyline({{3.5, 11}, {12, 4}, {20.5, 11}, {18, 11}, {18, 20}, {6, 20}, {6, 11}});
            house.closeSubpath();
            solid(p, house);
        });
        // The studio's dashboard: four panes, outlined while inactive, solid while active.
        add("dashboard_outlined", [](QPainter& p) {
            // The same four rectangles as in "dashboard", so keep them in step. This name needs
            // its own entry: findGlyph takes an exact match first, and without one it would drop
            // "_outlined" and return the solid form.
            for (const QRectF pane : {QRectF(4, 4, 7, 9), QRectF(4, 15, 7, 5), QRectF(13, 4, 7, 5), QRectF(13, 11, 7, 9)}) {
                p.drawRoundedRect(pane, 1.2, 1.2);
            }
        });
        // A compass: the ring and its needle, the north half solid.
        add("explore", [solid](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            // The two halves of the needle share the edge from (10.8, 10.8) to (13.2, 13.2), which
            // passes through the centre (12, 12). Turning the needle means turning that edge and
            // both tips together.
            QPainterPath north = polyline({{15.5, 8.5}, {13.2, 13.2}, {10.8, 10.8}});
            north.closeSubpath();
            solid(p, north);
            QPainterPath south = polyline({{8.5, 15.5}, {10.8, 10.8}, {13.2, 13.2}});
            south.closeSubpath();
            p.drawPath(south);
        });
        // A funnel: outlined while no filter is on, solid while one is.
        add("filter_alt_outlined", [](QPainter& p) {
            // polyline is given each corner once here and closeSubpath adds the slanted side from
            // (10, 12.5) back to (4, 5). The corners are the same as in filter_alt, so switching a
            // filter on only fills the funnel.
            QPainterPath funnel = polyline({{4, 5}, {20, 5}, {14, 12.5}, {14, 19}, {10, 20.5}, {10, 12.5}});
            funnel.closeSubpath();
            p.drawPath(funnel);
        });
        add("filter_alt", [solid](QPainter& p) {
            QPainterPath funnel = polyline({{4, 5}, {20, 5}, {14, 12.5}, {14, 19}, {10, 20.5}, {10, 12.5}});
            funnel.closeSubpath();
            solid(p, funnel);
        });
        add("dashboard", [solid](QPainter& p) {
            // Each pane becomes its own path because `solid` takes a path. The layout is two
            // columns, 4 to 11 and 13 to 20, with the tall pane first on the left and last on the
            // right.
            for (const QRectF pane : {QRectF(4, 4, 7, 9), QRectF(4, 15, 7, 5), QRectF(13, 4, 7, 5), QRectF(13, 11, 7, 9)}) {
                QPainterPath path;
                path.addRoundedRect(pane, 1.2, 1.2);
                solid(p, path);
            }
        });
        add("workspace_premium_outlined", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 9), 6, 6);
            p.drawPath(polyline({{8.5, 14}, {7.5, 21}, {12, 18.5}, {16.5, 21}, {15.5, 14}}));
        });
        add("workspace_premium", [solid](QPainter& p) {
            // Only the disc is solid; the ribbon keeps the open line of the outlined form. Filling
            // the ribbon path as well would close it along its upper ends, across the lower part
            // of the disc.
            QPainterPath badge;
            badge.addEllipse(QPointF(12, 9), 6, 6);
            solid(p, badge);
            p.drawPath(polyline({{8.5, 14}, {7.5, 21}, {12, 18.5}, {16.5, 21}, {15.5, 14}}));
        });
        add("handshake_outlined", [](QPainter& p) {
            p.drawPath(polyline({{2, 10}, {5.5, 6.5}, {9.5, 7.5}}));
            p.drawPath(polyline({{22, 10}, {18.5, 6.5}, {13, 6.5}, {9, 10.5}, {11, 12.5}, {14.5, 9.5}}));
            p.drawPath(polyline({{5.5, 6.5}, {5.5, 13.5}, {11, 18.5}, {18.5, 12.5}, {18.5, 6.5}}));
            p.drawLine(QPointF(8.5, 16), QPointF(10.5, 14));
        });
        add("handshake", [solid](QPainter& p) {
            p.drawPath(polyline({{2, 10}, {5.5, 6.5}}));
            p.drawPath(polyline({{22, 10}, {18.5, 6.5}}));
            // The clasped hands are one solid body. The lines that separate the fingers in the
            // outlined form are left out, as they would vanish in a fill of the same colour.
            QPainterPath hands = polyline({{5.5, 6.5}, {9.5, 7.5}, {13, 6.5}, {18.5, 6.5}, {18.5, 12.5}, {11, 18.5}, {5.5, 13.5}});
            hands.closeSubpath();
            solid(p, hands);
        });
        add("map_outlined", [](QPainter& p) {
            QPainterPath sheet = polyline({{3, 6}, {9, 4}, {15, 6}, {21, 4}, {21, 18}, {15, 20}, {9, 18}, {3, 20}});
            sheet.closeSubpath();
            p.drawPath(sheet);
            p.drawLine(QPointF(9, 4), QPointF(9, 18));
            p.drawLine(QPointF(15, 6), QPointF(15, 20));
        });
        add("map", [solid](QPainter& p) {
            // The sheet of map_outlined without its fold lines, which would not show on a fill of
            // the same colour. "map_rounded" and "map_sharp" also arrive here through findGlyph,
            // as they have no entry in this table's list.
            QPainterPath sheet = polyline({{3, 6}, {9, 4}, {15, 6}, {21, 4}, {21, 18}, {15, 20}, {9, 18}, {3, 20}});
            sheet.closeSubpath();
            solid(p, sheet);
        });
        add("hub", [](QPainter& p) {
            fillDot(p, {12, 12}, 2.6);
            // Each spoke runs from centre to centre, and the dots cover its ends. A node can
            // therefore be moved by changing its one point.
            for (const QPointF node : {QPointF(12, 4), QPointF(5, 17), QPointF(19, 17)}) {
                p.drawLine(QPointF(12, 12), node);
                fillDot(p, node, 2.0);
            }
        });
        add("support_agent", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 10), 4.5, 4.5);
            p.drawArc(QRectF(5.5, 3, 13, 13), 20 * 16, 140 * 16);
            p.drawLine(QPointF(5.5, 9), QPointF(5.5, 12));
            p.drawLine(QPointF(18.5, 9), QPointF(18.5, 12));
            p.drawPath(polyline({{18.5, 12}, {17, 15}, {14, 15}}));
            p.drawArc(QRectF(4.5, 16.5, 15, 9), 0, 180 * 16);
        });
        add("chat_bubble", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
            p.drawPath(polyline({{8, 17}, {7, 21}, {12, 17}}));
        });
        add("mail_outline", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
            p.drawPath(polyline({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
        });
        // An envelope leaving with an arrow at its lower end corner: a message on its way.
        add("outgoing_mail", [](QPainter& p) {
            p.drawPath(polyline({{14, 18}, {3, 18}, {3, 5}, {21, 5}, {21, 12}}));
            p.drawPath(polyline({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
            p.drawLine(QPointF(15.5, 18), QPointF(21.5, 18));
            p.drawPath(polyline({{19, 15.5}, {21.5, 18}, {19, 20.5}}));
        });
        add("confirmation_number", [](QPainter& p) {
            QPainterPath ticket;
            ticket.moveTo(3, 6);
            ticket.lineTo(21, 6);
            ticket.lineTo(21, 10);
            // The notch is half a circle of radius 2 around (21, 12). It starts at the top, (21,
            // 10), where the path already is, and sweeps counter-clockwise through (19, 12), so it
            // bites into the ticket. A negative span would make it bulge outwards.
            ticket.arcTo(QRectF(19, 10, 4, 4), 90, 180);
            ticket.lineTo(21, 18);
            ticket.lineTo(3, 18);
            ticket.lineTo(3, 14);
            // The matching notch on the left, entered from below: it starts at -90 degrees, which
            // is (3, 14), passes (5, 12) and leaves at (3, 10). Closing the path then draws the
            // rest of the left edge up to (3, 6).
            ticket.arcTo(QRectF(1, 10, 4, 4), -90, 180);
            ticket.closeSubpath();
            p.drawPath(ticket);
            for (double y : {9.0, 12.0, 15.0}) {
                fillDot(p, {15, y}, 0.9);
            }
        });
        // The workspace sidebar's section and group glyphs.
        add("account_balance", [](QPainter& p) {
            p.drawPath(polyline({{3, 9}, {12, 4}, {21, 9}, {3, 9}}));
            for (double x : {6.0, 10.0, 14.0, 18.0}) {
                p.drawLine(QPointF(x, 11.5), QPointF(x, 17));
            }
            p.drawLine(QPointF(3, 20), QPointF(21, 20));
        });
        add("account_balance_wallet", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
            p.drawRoundedRect(QRectF(13, 10, 8, 5), 1.5, 1.5);
            fillDot(p, {16.5, 12.5}, 1.1);
        });
        add("add_home_work", [](QPainter& p) {
            p.drawPath(polyline({{3, 12}, {9, 7}, {15, 12}}));
            p.drawPath(polyline({{5, 11}, {5, 20}, {13, 20}, {13, 11}}));
            p.drawLine(QPointF(19, 3.5), QPointF(19, 10.5));
            p.drawLine(QPointF(15.5, 7), QPointF(22.5, 7));
        });
        add("calendar_month", [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8, 3), QPointF(8, 7));
            p.drawLine(QPointF(16, 3), QPointF(16, 7));
            for (double x : {8.0, 12.0, 16.0}) {
                fillDot(p, {x, 14.5}, 1.1);
            }
        });
        add("monitor", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 4, 18, 12), 2, 2);
            p.drawLine(QPointF(12, 16), QPointF(12, 20));
            p.drawLine(QPointF(8.5, 20), QPointF(15.5, 20));
        });
        add("pan_tool", [](QPainter& p) {
            p.drawRoundedRect(QRectF(7, 10, 11, 11), 4, 4);
            for (double x : {9.5, 12.5, 15.5}) {
                p.drawLine(QPointF(x, 10), QPointF(x, 4.5));
            }
            p.drawLine(QPointF(7.5, 15), QPointF(4, 11.5));
        });
        add("people_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
            p.drawArc(QRectF(3, 14, 12, 10), 0, 180 * 16);
            p.drawEllipse(QPointF(16.5, 8.5), 2.6, 2.6);
            p.drawArc(QRectF(13, 14.5, 9, 8), 0, 180 * 16);
        });
        add("person_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 8), 3.8, 3.8);
            p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
        });
        add("phone_in_talk", [](QPainter& p) {
            p.drawPath(glyphs::handsetPath(1, {0, 0}));
            p.drawArc(QRectF(12, 3, 9, 9), 0, 90 * 16);
        });
        add("playlist_add_check_circle", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawPath(polyline({{8, 12.5}, {11, 15.5}, {16.5, 9}}));
        });
        add("radar", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
            fillDot(p, {12, 12}, 1.3);
            p.drawLine(QPointF(12, 12), QPointF(18, 6));
        });
        add("receipt_long", [](QPainter& p) {
            p.drawPath(polyline({{6, 3}, {6, 21}, {8, 19.5}, {10, 21}, {12, 19.5}, {14, 21}, {16, 19.5}, {18, 21}, {18, 3}, {6, 3}}));
            p.drawLine(QPointF(9, 8), QPointF(15, 8));
            p.drawLine(QPointF(9, 12), QPointF(15, 12));
        });
        add("school", [](QPainter& p) {
            p.drawPath(polyline({{2, 9}, {12, 4}, {22, 9}, {12, 14}, {2, 9}}));
            p.drawPath(polyline({{6, 11}, {6, 16}, {12, 19}, {18, 16}, {18, 11}}));
            p.drawLine(QPointF(22, 9), QPointF(22, 15));
        });
        add("shopping_bag", [](QPainter& p) {
            p.drawRoundedRect(QRectF(5, 8, 14, 13), 2, 2);
            p.drawArc(QRectF(8.5, 3.5, 7, 8), 0, 180 * 16);
        });
        add("storefront", [](QPainter& p) {
            p.drawPath(polyline({{3, 9}, {5, 4}, {19, 4}, {21, 9}, {3, 9}}));
            p.drawPath(polyline({{5, 9}, {5, 20}, {19, 20}, {19, 9}}));
            p.drawRect(QRectF(10, 14, 4, 6));
        });
        add("token", [](QPainter& p) {
            // A regular hexagon of radius 9 around (12, 12) standing on a point. The side corners
            // are 9 times the cosine of 30 degrees, about 7.8, from the axis, which gives 4.2 and
            // 19.8, and half the radius above and below it, 7.5 and 16.5.
            QPainterPath hexagon = polyline({{12, 3}, {19.8, 7.5}, {19.8, 16.5}, {12, 21}, {4.2, 16.5}, {4.2, 7.5}});
            hexagon.closeSubpath();
            p.drawPath(hexagon);
            p.drawEllipse(QPointF(12, 12), 3, 3);
        });
        add("video_camera_front", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 6, 13, 12), 2, 2);
            p.drawPath(polyline({{16, 10}, {21, 7}, {21, 17}, {16, 14}}));
            p.drawEllipse(QPointF(9.5, 10.5), 2, 2);
        });
        add("trending_up", [](QPainter& p) {
            p.drawPath(polyline({{3, 17}, {9, 11}, {13, 15}, {21, 7}}));
            p.drawPath(polyline({{15, 7}, {21, 7}, {21, 13}}));
        });
        // A level line ending in an arrowhead: a price that holds.
        add("trending_flat", [](QPainter& p) {
            p.drawLine(QPointF(3, 12), QPointF(20, 12));
            p.drawPath(polyline({{16, 8}, {20, 12}, {16, 16}}));
        });
        add("auto_graph", [](QPainter& p) {
            p.drawPath(polyline({{4, 4}, {4, 20}, {20, 20}}));
            p.drawPath(polyline({{7, 16}, {11, 11}, {14, 14}, {19, 8}}));
            fillDot(p, {19, 5}, 1.1);
        });
        // Home cards, module grid and module manager.
        add("arrow_forward", [](QPainter& p) {
            p.drawLine(QPointF(4, 12), QPointF(19, 12));
            p.drawPath(polyline({{13, 6}, {19, 12}, {13, 18}}));
        });
        add("arrow_back", [](QPainter& p) {
            p.drawLine(QPointF(20, 12), QPointF(5, 12));
            p.drawPath(polyline({{11, 6}, {5, 12}, {11, 18}}));
        });
        add("open_in_full", [](QPainter& p) {
            p.drawPath(polyline({{14, 4}, {20, 4}, {20, 10}}));
            // The shaft shares its end with the corner (20, 4), so corner and line read as an
            // arrowhead. The second arrow is the first one turned half round: each point (x, y)
            // becomes (24 - x, 24 - y).
            p.drawLine(QPointF(20, 4), QPointF(13, 11));
            p.drawPath(polyline({{10, 20}, {4, 20}, {4, 14}}));
            p.drawLine(QPointF(4, 20), QPointF(11, 13));
        });
        // The reverse of open_in_full: two corners pointing in, towards the centre.
        add("close_fullscreen", [](QPainter& p) {
            p.drawPath(polyline({{14, 4}, {14, 10}, {20, 10}}));
            p.drawLine(QPointF(14, 10), QPointF(20.5, 3.5));
            p.drawPath(polyline({{4, 14}, {10, 14}, {10, 20}}));
            p.drawLine(QPointF(10, 14), QPointF(3.5, 20.5));
        });
        add("schedule", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawPath(polyline({{12, 7}, {12, 12}, {15.5, 14}}));
        });
        // A briefcase with a small clock over its lower end corner (work under way).
        add("work_history", [](QPainter& p) {
            // The case is left open from (21, 11) round to (12, 19), which is where the clock
            // sits. The dial reaches from 13.5 to 21.5 across and 13 to 21 down, so a closed
            // outline would run through it. Its cut corners replace the rounded ones a rectangle
            // would have.
            p.drawPath(polyline({{12, 19}, {4.5, 19}, {3, 17.5}, {3, 8.5}, {4.5, 7}, {19.5, 7}, {21, 8.5}, {21, 11}}));
            p.drawPath(polyline({{8.5, 7}, {8.5, 4.5}, {15.5, 4.5}, {15.5, 7}}));
            p.drawEllipse(QPointF(17.5, 17), 4, 4);
            p.drawPath(polyline({{17.5, 15}, {17.5, 17}, {19, 18}}));
        });
        add("alarm", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 13), 7.5, 7.5);
            p.drawPath(polyline({{12, 9}, {12, 13}, {14.5, 15}}));
            p.drawLine(QPointF(3.5, 6.5), QPointF(7, 3.5));
            p.drawLine(QPointF(20.5, 6.5), QPointF(17, 3.5));
        });
        add("push_pin", [](QPainter& p) {
            p.drawPath(polyline({{9, 4}, {15, 4}}));
            p.drawPath(polyline({{10, 4}, {10, 10}, {7, 14}, {17, 14}, {14, 10}, {14, 4}}));
            p.drawLine(QPointF(12, 14), QPointF(12, 20.5));
        });
        add("location_on", [](QPainter& p) {
            QPainterPath pin;
            pin.moveTo(12, 21);
            // The first control point equals the start, so the curve leaves the tip in a straight
            // direction and the point stays sharp. It ends at (5, 9.5), where the arc of radius 7
            // begins, runs clockwise over the top to (19, 9.5), and the last curve mirrors the
            // first.
            pin.cubicTo(12, 21, 5, 14.5, 5, 9.5);
            pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
            pin.cubicTo(19, 14.5, 12, 21, 12, 21);
            p.drawPath(pin);
            p.drawEllipse(QPointF(12, 9.5), 2.6, 2.6);
        });
        // The pin crossed out: a place that is not published.
        add("location_off", [](QPainter& p) {
            QPainterPath pin;
            // The same pin as in location_on, without the inner ring, so that the slash remains
            // the clear mark. Change the two outlines together, or the pin will shift when a place
            // is hidden.
            pin.moveTo(12, 21);
            pin.cubicTo(12, 21, 5, 14.5, 5, 9.5);
            pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
            pin.cubicTo(19, 14.5, 12, 21, 12, 21);
            p.drawPath(pin);
            p.drawLine(QPointF(4, 3), QPointF(20, 21));
        });
        add("filter_list", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(20, 7));
            p.drawLine(QPointF(7, 12), QPointF(17, 12));
            p.drawLine(QPointF(10, 17), QPointF(14, 17));
        });
        add("drag_indicator", [](QPainter& p) {
            for (double y : {6.0, 12.0, 18.0}) {
                fillDot(p, {9, y}, 1.6);
                fillDot(p, {15, y}, 1.6);
            }
        });
        add("apps", [](QPainter& p) {
            // Nine dots, with the rows in the outer loop; 5, 12 and 19 are evenly spaced around
            // the middle of the square in both directions.
            for (double y : {5.0, 12.0, 19.0}) {
                for (double x : {5.0, 12.0, 19.0}) {
                    fillDot(p, {x, y}, 1.9);
                }
            }
        });
        // A web page: a browser window with its top bar and a content block.
        add("web_asset", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
            p.drawLine(QPointF(3, 8.5), QPointF(21, 8.5));
            p.drawRoundedRect(QRectF(6.5, 11.5, 11, 5), 1, 1);
        });
        // The website builder's section kinds.
        add("grid_view", [](QPainter& p) {
            // The two offsets place panes at 4 to 11 and 13 to 20 both ways, so the grid is
            // centred on 12.
            for (double y : {4.0, 13.0}) {
                for (double x : {4.0, 13.0}) {
                    p.drawRoundedRect(QRectF(x, y, 7, 7), 1.2, 1.2);
                }
            }
        });
        // Two filled commas: a quotation.
        add("format_quote", [](QPainter& p) {
            for (double x : {4.5, 13.0}) {
                QPainterPath mark;
                mark.addEllipse(QPointF(x + 3, 10), 3, 3);
                // The tail begins at the right edge of the ring, x + 6, since the ring is centred
                // on x + 3 with radius 3. The dot of radius 2.4 fills the middle: the ring's
                // stroke covers the rest, so no gap shows between them.
                mark.moveTo(x + 6, 10);
                mark.cubicTo(x + 6, 14, x + 4, 17, x + 1.5, 18);
                p.drawPath(mark);
                fillDot(p, {x + 3, 10}, 2.4);
            }
        });
        // A card with an address: an envelope beside a person's lines.
        add("contact_mail", [](QPainter& p) {
            p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
            p.drawEllipse(QPointF(8, 10.5), 2.2, 2.2);
            p.drawArc(QRectF(4.5, 13.5, 7, 5), 0, 180 * 16);
            p.drawPath(polyline({{13.5, 9}, {16.25, 11}, {19, 9}}));
        });
        add("vertical_align_bottom", [](QPainter& p) {
            p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
            p.drawPath(polyline({{8, 11}, {12, 15}, {16, 11}}));
            p.drawLine(QPointF(4, 20), QPointF(20, 20));
        });
        // A pointer over a target's rings: an ad's click.
        add("ads_click", [](QPainter& p) {
            p.drawArc(QRectF(3, 3, 16, 16), 100 * 16, 250 * 16);
            p.drawArc(QRectF(7, 7, 8, 8), 100 * 16, 250 * 16);
            p.drawPath(polyline({{12, 12}, {20.5, 15}, {17, 16.5}, {20.5, 20}, {19.5, 21}, {16, 17.5}, {14.5, 21}, {12, 12}}));
        });
        // Three linked circles: workspaces.
        add("workspaces_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 7), 3.5, 3.5);
            p.drawEllipse(QPointF(7, 16.5), 3.5, 3.5);
            p.drawEllipse(QPointF(17, 16.5), 3.5, 3.5);
        });
        // A slide between the edges of two others: a carousel.
        add("view_carousel", [](QPainter& p) {
            p.drawRoundedRect(QRectF(7, 5, 10, 14), 1.5, 1.5);
            p.drawRoundedRect(QRectF(2.5, 7, 3, 10), 1, 1);
            p.drawRoundedRect(QRectF(18.5, 7, 3, 10), 1, 1);
        });
        add("crop_landscape", [](QPainter& p) { p.drawRoundedRect(QRectF(3, 6, 18, 12), 1.5, 1.5); });
        // Building blocks: three squares and a diamond.
        add("widgets", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 4, 7, 7), 1, 1);
            p.drawRoundedRect(QRectF(3.5, 13.5, 7, 7), 1, 1);
            p.drawRoundedRect(QRectF(13, 13.5, 7, 7), 1, 1);
            // The diamond's corners are 4.5 units from its centre (16.5, 7), so it spans 12 to 21
            // across. It stands where a fourth square would complete the grid.
            QPainterPath diamond;
            diamond.moveTo(16.5, 2.5);
            diamond.lineTo(21, 7);
            diamond.lineTo(16.5, 11.5);
            diamond.lineTo(12, 7);
            diamond.closeSubpath();
            p.drawPath(diamond);
        });
        // CRM boards, records, sync, import and export.
        add("space_dashboard", [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 4, 7, 16), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 4, 7, 7), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 13, 7, 7), 1.5, 1.5);
        });
        add("person_search", [](QPainter& p) {
            p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
            p.drawPath(polyline({{3, 20}, {3, 18}}));
            // Only the left quarter of the shoulders is drawn, from the top at (9, 14) to (3, 19),
            // where it meets the short vertical line. The right side is left empty for the
            // magnifier.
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
                fillDot(p, QPointF(7.5, y), 0.9);
                fillDot(p, QPointF(10.5, y), 0.9);
            }
            fillDot(p, QPointF(17, 13.5), 0.9);
            fillDot(p, QPointF(17, 16.5), 0.9);
        });
        add("business", [](QPainter& p) {
            p.drawRect(QRectF(3.5, 4, 9, 16));
            p.drawRect(QRectF(12.5, 9, 8, 11));
            fillDot(p, QPointF(6.5, 8), 0.9);
            fillDot(p, QPointF(9.5, 8), 0.9);
            fillDot(p, QPointF(6.5, 12), 0.9);
            fillDot(p, QPointF(9.5, 12), 0.9);
            fillDot(p, QPointF(16.5, 13), 0.9);
            fillDot(p, QPointF(16.5, 16.5), 0.9);
        });
        add("groups", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 8), 3, 3);
            p.drawArc(QRectF(6.5, 13, 11, 9), 0, 180 * 16);
            p.drawEllipse(QPointF(5, 10), 2, 2);
            p.drawArc(QRectF(1.5, 14, 6, 6), 30 * 16, 150 * 16);
            p.drawEllipse(QPointF(19, 10), 2, 2);
            p.drawArc(QRectF(16.5, 14, 6, 6), 0, 150 * 16);
        });
        // Twelve keys in four rows of three (a dial pad).
        add("dialpad", [](QPainter& p) {
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    fillDot(p, {6.5 + column * 5.5, 4.5 + row * 5.0}, 1.5);
                }
            }
            fillDot(p, {12, 19.5}, 1.5);
        });
        // A loudspeaker with two sound waves.
        add("volume_up", [](QPainter& p) {
            QPainterPath cone = polyline({{3.5, 9.5}, {7, 9.5}, {11.5, 5.5}, {11.5, 18.5}, {7, 14.5}, {3.5, 14.5}});
            cone.closeSubpath();
            p.drawPath(cone);
            // Both waves cover -60 to 60 degrees, the part facing away from the cone. The second
            // box is taller and wider, so its wave lies outside the first: their far edges are at
            // x 16 and x 20.5.
            p.drawArc(QRectF(11, 8.5, 5, 7), -60 * 16, 120 * 16);
            p.drawArc(QRectF(11, 5, 9.5, 14), -60 * 16, 120 * 16);
        });
        // An ear (listening at the ear, the speaker off).
        add("hearing", [](QPainter& p) {
            QPainterPath ear;
            ear.moveTo(8, 9.5);
            ear.cubicTo(8, 5.5, 11, 3.5, 13.5, 3.5);
            ear.cubicTo(16.5, 3.5, 19, 6, 19, 9);
            ear.cubicTo(19, 12.5, 15.5, 13, 15, 16.5);
            ear.cubicTo(14.6, 19, 13, 20.5, 11, 20.5);
            ear.cubicTo(9.5, 20.5, 8.5, 19.5, 8, 18.5);
            p.drawPath(ear);
            // The inner fold is a separate upper half circle that does not touch the outer curve.
            // That curve is left open at its lower left end, where an ear meets the head.
            p.drawArc(QRectF(11, 7, 5, 5), 0, 180 * 16);
        });
        // Two people with a plus beside them (adding to a group).
        add("group_add", [](QPainter& p) {
            p.drawEllipse(QPointF(8, 8.5), 3, 3);
            p.drawArc(QRectF(2.5, 14, 11, 9), 0, 180 * 16);
            p.drawEllipse(QPointF(14.5, 9.5), 2.2, 2.2);
            p.drawArc(QRectF(12, 15, 6.5, 6), 30 * 16, 150 * 16);
            // The arms reach from 17 to 22 and from 4.5 to 9.5, above the second person's
            // shoulders and to the right of the head, which ends at x 16.7.
            plus(p, {19.5, 7}, 2.5);
        });
        // A clock whose rim turns back into an arrow (a history).
        add("history", [](QPainter& p) {
            // The rim is centred on (12.5, 12). It starts at 200 degrees, on the left just below
            // the middle, and runs clockwise over the top to the bottom, leaving 70 degrees open.
            // The arrowhead's corner at (4.6, 13.6) sits at the starting end, and the hands meet
            // in the rim's centre.
            p.drawArc(QRectF(4, 3.5, 17, 17), 200 * 16, -290 * 16);
            p.drawPath(polyline({{2.5, 10}, {4.6, 13.6}, {7.8, 11.2}}));
            p.drawPath(polyline({{12.5, 8}, {12.5, 12}, {15.5, 14}}));
        });
        // A tray with three rays rising above it (what is coming up).
        add("upcoming_tray", [](QPainter& p) {
            p.drawPath(polyline({{3.5, 12.5}, {3.5, 20.5}, {20.5, 20.5}, {20.5, 12.5}}));
            p.drawPath(polyline({{3.5, 12.5}, {8, 12.5}, {9.5, 15.5}, {14.5, 15.5}, {16, 12.5}, {20.5, 12.5}}));
            p.drawLine(QPointF(12, 3.5), QPointF(12, 8.5));
            p.drawLine(QPointF(5.5, 5.5), QPointF(7.8, 8.8));
            p.drawLine(QPointF(18.5, 5.5), QPointF(16.2, 8.8));
        });
        // A clock whose rim is dashed over its upper start quarter (no history yet).
        add("history_dashed_clock", [](QPainter& p) {
            const QRectF rim(3.5, 3.5, 17, 17);
            // The solid part runs clockwise from the top to 210 degrees, which leaves 120 degrees
            // for the dashes. They start at 96, 136 and 176 and cover 22 degrees each, so the last
            // ends at 198. The round caps lengthen every dash a little, so the gaps look narrower
            // than the 18 degrees between them.
            p.drawArc(rim, 90 * 16, -240 * 16);
            for (int dash = 0; dash < 3; ++dash) {
                p.drawArc(rim, (96 + dash * 40) * 16, 22 * 16);
            }
            p.drawPath(polyline({{12, 8}, {12, 12}, {15, 14}}));
        });
        add("lock_reset", [](QPainter& p) {
            // Rim and arrowhead are those of "history"; a small lock takes the place of the hands.
            // Its shackle ends at y 10.5, and the strokes close the 0.3 units down to the body.
            p.drawArc(QRectF(4, 3.5, 17, 17), 200 * 16, -290 * 16);
            p.drawPath(polyline({{2.5, 10}, {4.6, 13.6}, {7.8, 11.2}}));
            p.drawArc(QRectF(10.9, 8.2, 3.2, 4.6), 0, 180 * 16);
            p.save();
            p.setBrush(p.pen().color());
            p.drawRoundedRect(QRectF(10, 10.8, 5, 4.2), 0.8, 0.8);
            p.restore();
        });
        add("task_alt", [](QPainter& p) {
            // The ring is open from 0 to 60 degrees, and the long arm of the tick leaves through
            // that gap: its end (20, 6) lies at about 37 degrees from the centre. A full circle
            // would cross the arm.
            p.drawArc(QRectF(3, 3, 18, 18), 60 * 16, 300 * 16);
            p.drawPath(polyline({{8, 12}, {11, 15}, {20, 6}}));
        });
        // The same helper as in "insights", with smaller dots so that the line stays the main
        // feature.
        add("timeline", [](QPainter& p) { dottedTrend(p, {{4, 17}, {9, 11}, {14, 14}, {20, 7}}, 1.6); });
        // A hierarchy: a root box joined to two boxes at the end side.
        add("account_tree", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 4, 6.5, 5), 1, 1);
            p.drawRoundedRect(QRectF(14.5, 4, 6.5, 5), 1, 1);
            p.drawRoundedRect(QRectF(14.5, 15, 6.5, 5), 1, 1);
            // The joining lines meet the boxes at mid-height: 4 plus half of 5 is 6.5 for the
            // upper pair, and 15 plus 2.5 is 17.5 for the lower one. The branch leaves at x 12,
            // halfway between the boxes' facing edges.
            p.drawLine(QPointF(9.5, 6.5), QPointF(14.5, 6.5));
            p.drawPath(polyline({{12, 6.5}, {12, 17.5}, {14.5, 17.5}}));
        });
        // A person with a cog beside the shoulders (managing accounts).
        add("manage_accounts", [](QPainter& p) {
            p.drawEllipse(QPointF(9.5, 8), 3.5, 3.5);
            p.drawArc(QRectF(3, 13.5, 13, 12), 0, 180 * 16);
            p.drawEllipse(QPointF(18.2, 17.2), 2.1, 2.1);
            // Six teeth, 60 degrees apart, run from radius 3.0 to 4.1 around the hub, whose own
            // radius is 2.1. Tooth 0 goes from (21.2, 17.2) to (22.3, 17.2). The cog's centre
            // appears in the ring and in both ends of the teeth, so move all of them together.
            for (int spoke = 0; spoke < 6; ++spoke) {
                const double angle = spoke * M_PI / 3.0;
                p.drawLine(QPointF(18.2 + 3.0 * std::cos(angle), 17.2 + 3.0 * std::sin(angle)),
                           QPointF(18.2 + 4.1 * std::cos(angle), 17.2 + 4.1 * std::sin(angle)));
            }
        });
        // A leaf on its stem.
        add("eco", [](QPainter& p) {
            QPainterPath leaf;
            leaf.moveTo(5.5, 18.5);
            leaf.cubicTo(4, 10, 10, 4.5, 20, 4);
            leaf.cubicTo(19.5, 14, 14, 19.5, 5.5, 18.5);
            leaf.closeSubpath();
            p.drawPath(leaf);
            p.drawLine(QPointF(3.5, 20.5), QPointF(13, 11));
        });
        // A head in profile holding a brain.
        add("psychology", [](QPainter& p) {
            // The outline starts and ends at the foot of the neck, at y 21, and is deliberately
            // not closed there: a closing line would cut the neck off.
            QPainterPath head;
            head.moveTo(8, 21);
            head.lineTo(8, 16.5);
            head.cubicTo(5, 14.8, 4, 12, 4.3, 9.5);
            head.cubicTo(4.8, 5.5, 8.3, 3, 12.3, 3);
            head.cubicTo(16.5, 3, 19.5, 6, 19.5, 10);
            head.lineTo(21, 13.5);
            head.lineTo(19, 14);
            head.lineTo(19, 17);
            head.cubicTo(19, 18, 18.2, 18.5, 17.3, 18.5);
            head.lineTo(15.5, 18.5);
            head.lineTo(15.5, 21);
            p.drawPath(head);
            QPainterPath brain;
            brain.addEllipse(QPointF(10.4, 9.6), 2.4, 2.2);
            brain.addEllipse(QPointF(13.7, 9.6), 2.4, 2.2);
            // The two ellipses overlap by 1.5 units, as their centres are 3.3 apart and each is
            // 2.4 wide to either side. simplified() merges them into one outline; without it both
            // rims would show crossing each other in the middle.
            p.drawPath(brain.simplified());
            p.drawLine(QPointF(12, 11.6), QPointF(12, 13.2));
        });
        add("table_chart", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 1.5, 1.5);
            p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
            p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 19.5));
            p.drawLine(QPointF(15, 9.5), QPointF(15, 19.5));
            p.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
        });
        add("cloud_sync", [](QPainter& p) {
            cloud(p);
            // The arrows' arc lies inside the cloud, from 30 to 180 degrees, and ends at (9,
            // 13.5), which is the corner of the arrowhead drawn next.
            p.drawArc(QRectF(9, 10.5, 6, 6), 30 * 16, 150 * 16);
            p.drawPath(polyline({{9, 11.5}, {9, 13.5}, {11, 13.5}}));
        });
        // Two arrows side by side, one up and one down (reordering).
        add("swap_vert", [](QPainter& p) {
            p.drawLine(QPointF(8, 19), QPointF(8, 5));
            p.drawPath(polyline({{4.5, 8.5}, {8, 5}, {11.5, 8.5}}));
            p.drawLine(QPointF(16, 5), QPointF(16, 19));
            p.drawPath(polyline({{12.5, 15.5}, {16, 19}, {19.5, 15.5}}));
        });
        // Numbers 1 to 3 down the start, their lines beside them.
        add("format_list_numbered", [](QPainter& p) {
            // The digits are drawn as lines instead of text, so they follow the icon's colour and
            // stroke and need no font. Each row's line in the loop below sits near the middle of
            // its digit, for example 6.5 beside a "1" from 4 to 9.
            p.drawPath(polyline({{3.5, 5}, {5, 4}, {5, 9}}));
            p.drawPath(polyline({{3.5, 12.5}, {6, 12.5}, {3.5, 16}, {6.2, 16}}));
            p.drawPath(polyline({{3.5, 18.5}, {6, 18.5}, {4.8, 20}, {6, 21.5}, {3.5, 21.5}}));
            for (double y : {6.5, 14.0, 20.0}) {
                p.drawLine(QPointF(9.5, y), QPointF(20.5, y));
            }
        });
        // Ticks before lines: a check list.
        add("checklist", [](QPainter& p) {
            p.drawPath(polyline({{3.5, 7}, {5.5, 9}, {9, 5}}));
            p.drawPath(polyline({{3.5, 15}, {5.5, 17}, {9, 13}}));
            p.drawLine(QPointF(12, 7), QPointF(20.5, 7));
            p.drawLine(QPointF(12, 15), QPointF(20.5, 15));
        });
        // A character and a letter with the arrow between languages.
        add("translate", [](QPainter& p) {
            p.drawLine(QPointF(3.5, 6), QPointF(12.5, 6));
            p.drawLine(QPointF(8, 4), QPointF(8, 6));
            p.drawPath(polyline({{11, 6}, {9.5, 10.5}, {6, 14}, {3.5, 15.5}}));
            p.drawPath(polyline({{5.5, 9}, {8, 12}, {11, 14}}));
            p.drawPath(polyline({{12.5, 20.5}, {16.5, 10.5}, {20.5, 20.5}}));
            p.drawLine(QPointF(14, 17), QPointF(19, 17));
        });
        // A circle with an "i".
        add("info_outline", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
            fillDot(p, {12, 7.8}, 1.1);
        });
        add("sync_alt", [](QPainter& p) {
            p.drawLine(QPointF(4, 8), QPointF(19, 8));
            p.drawPath(polyline({{15, 4}, {19, 8}, {15, 12}}));
            p.drawLine(QPointF(20, 16), QPointF(5, 16));
            p.drawPath(polyline({{9, 12}, {5, 16}, {9, 20}}));
        });
        // A hash sign: a number or reference.
        add("tag", [](QPainter& p) {
            p.drawLine(QPointF(10, 4), QPointF(8, 20));
            p.drawLine(QPointF(16, 4), QPointF(14, 20));
            p.drawLine(QPointF(4.5, 9), QPointF(20, 9));
            p.drawLine(QPointF(4, 15), QPointF(19.5, 15));
        });
        // Three shapes: a kind or category.
        add("category", [](QPainter& p) {
            p.drawPath(polyline({{12, 3.5}, {16.5, 10.5}, {7.5, 10.5}, {12, 3.5}}));
            p.drawEllipse(QPointF(7.5, 17), 3.5, 3.5);
            p.drawRect(QRectF(13.5, 13.5, 7, 7));
        });
        // A flag on its pole: a state reached.
        add("flag", [](QPainter& p) {
            p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 21));
            // The cloth starts and ends on the pole at x 5.5, so its fourth side is the pole
            // itself and the path can stay open. The corner at (15.5, 9) is the notch in the
            // flying end.
            QPainterPath cloth = polyline({{5.5, 4.5}, {18.5, 4.5}, {15.5, 9}, {18.5, 13.5}, {5.5, 13.5}});
            p.drawPath(cloth);
        });
        // A coin with its mark: an amount of money.
        add("paid", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
            p.drawLine(QPointF(12, 6.5), QPointF(12, 17.5));
            QPainterPath s;
            s.moveTo(14.8, 9.2);
            s.cubicTo(14, 7.8, 9.2, 7.8, 9.2, 10.2);
            s.cubicTo(9.2, 12.4, 14.8, 11.6, 14.8, 13.9);
            s.cubicTo(14.8, 16.2, 10, 16.2, 9.2, 14.8);
            p.drawPath(s);
        });
        // Lines of text, the last one shorter: notes.
        add("notes", [](QPainter& p) {
            p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
            p.drawLine(QPointF(4, 11), QPointF(20, 11));
            p.drawLine(QPointF(4, 15.5), QPointF(20, 15.5));
            p.drawLine(QPointF(4, 20), QPointF(13, 20));
        });
        // Two arrows chasing round a coin: money changing hands.
        add("currency_exchange", [](QPainter& p) {
            // The arcs cover 30 to 180 and 210 to 360 degrees, leaving two gaps of 30. The head's
            // corner (19.4, 7.8) is the point at 30 degrees on a circle of radius 8.5. The second
            // arrow is the first turned half round: (16.5, 2.5) becomes (7.5, 21.5).
            p.drawArc(QRectF(3.5, 3.5, 17, 17), 30 * 16, 150 * 16);
            p.drawPath(polyline({{16.5, 2.5}, {19.4, 7.8}, {14, 8.6}}));
            p.drawArc(QRectF(3.5, 3.5, 17, 17), 210 * 16, 150 * 16);
            p.drawPath(polyline({{7.5, 21.5}, {4.6, 16.2}, {10, 15.4}}));
            p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        });
        // A service bell's dome on its tray, the knob on top.
        add("room_service", [](QPainter& p) {
            p.drawLine(QPointF(3, 18), QPointF(21, 18));
            QPainterPath dome;
            dome.moveTo(5, 15.5);
            // The box is centred on y 15.5, so an arc from 180 degrees starts at the current point
            // (5, 15.5) and runs over the top to (19, 15.5). It peaks at 7.5, where the knob's
            // stem begins.
            dome.arcTo(QRectF(5, 7.5, 14, 16), 180, -180);
            p.drawPath(dome);
            p.drawLine(QPointF(4.5, 15.5), QPointF(19.5, 15.5));
            p.drawLine(QPointF(12, 7.5), QPointF(12, 6));
            p.drawLine(QPointF(10, 5.5), QPointF(14, 5.5));
        });
        add("upload_file", [](QPainter& p) {
            // One line draws the page and its folded corner: after coming back to (14, 3.5) it
            // goes on down to (14, 7.5) and across to (18, 7.5). The arrow below starts at 10.5 to
            // stay clear of that fold.
            p.drawPath(polyline(
                {{14, 3.5}, {6, 3.5}, {6, 20.5}, {18, 20.5}, {18, 7.5}, {14, 3.5}, {14, 7.5}, {18, 7.5}}));
            arrowUp(p, 12, 10.5, 17.5);
        });
        // An arrow rising out of an open tray (sending a file up).
        add("upload", [](QPainter& p) {
            arrowUp(p, 12, 4, 15);
            p.drawPath(polyline({{5, 16}, {5, 20}, {19, 20}, {19, 16}}));
        });
        add("download", [](QPainter& p) {
            arrowDown(p, 12, 4, 15);
            p.drawPath(polyline({{5, 16}, {5, 20}, {19, 20}, {19, 16}}));
        });
        add("data_object", [](QPainter& p) {
            QPainterPath left;
            // Each brace is two curves that meet in its point at y 12. The right one mirrors the
            // left, with every x replaced by 24 - x, for instance 9 by 15 and 4 by 20.
            left.moveTo(9, 4);
            left.cubicTo(6, 4, 7, 11, 4, 12);
            left.cubicTo(7, 13, 6, 20, 9, 20);
            p.drawPath(left);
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
            fillDot(p, QPointF(15, 7), 2.2);
            fillDot(p, QPointF(8, 12), 2.2);
            fillDot(p, QPointF(13, 17), 2.2);
        });
        // A chip: a square body with three pins on each side.
        add("memory", [](QPainter& p) {
            p.drawRoundedRect(QRectF(7, 7, 10, 10), 1.5, 1.5);
            // One value serves both axes: as x for the pins above and below, as y for those at the
            // sides. The pins end at 7 and 17, on the edges of the body.
            for (const double at : {9.5, 12.0, 14.5}) {
                p.drawLine(QPointF(at, 3.5), QPointF(at, 7));
                p.drawLine(QPointF(at, 17), QPointF(at, 20.5));
                p.drawLine(QPointF(3.5, at), QPointF(7, at));
                p.drawLine(QPointF(17, at), QPointF(20.5, at));
            }
        });
        // A magic wand: the stick from the lower start corner, the star of its tip and two sparks.
        add("auto_fix_high", [](QPainter& p) {
            p.drawLine(QPointF(4, 20), QPointF(14, 10));
            // The stick stops at (14, 10) and goes on at (15.5, 8.5) along the same diagonal; the
            // break sets the tip apart from the handle.
            p.drawLine(QPointF(15.5, 8.5), QPointF(17.5, 6.5));
            p.drawLine(QPointF(17, 4), QPointF(17, 6));
            p.drawLine(QPointF(20, 7), QPointF(18, 7));
            fillDot(p, QPointF(8, 6), 1.4);
            fillDot(p, QPointF(19, 15), 1.4);
        });
        add("edit_note", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(14, 7));
            p.drawLine(QPointF(4, 11), QPointF(14, 11));
            p.drawLine(QPointF(4, 15), QPointF(9, 15));
            // The pencil closes on its point at (12, 20). The third text line stops at x 9,
            // shorter than the others, to leave room for it.
            p.drawPath(polyline({{12, 20}, {12, 17.5}, {18.5, 11}, {21, 13.5}, {14.5, 20}, {12, 20}}));
        });
        add("arrow_downward", [](QPainter& p) { arrowDown(p, 12, 4, 20); });
        add("arrow_upward", [](QPainter& p) { arrowUp(p, 12, 4, 20); });
        // An outward arrow, up and towards the end.
        add("north_east", [](QPainter& p) {
            p.drawLine(QPointF(6, 18), QPointF(18, 6));
            p.drawPath(polyline({{9, 6}, {18, 6}, {18, 15}}));
        });
        // An arrow pointing down and to the left: money coming in.
        add("south_west", [](QPainter& p) {
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            p.drawPath(polyline({{15, 18}, {6, 18}, {6, 9}}));
        });
        add("drag_handle", [](QPainter& p) {
            p.drawLine(QPointF(5, 9.5), QPointF(19, 9.5));
            p.drawLine(QPointF(5, 14.5), QPointF(19, 14.5));
        });
        add("priority_high", [](QPainter& p) {
            p.drawLine(QPointF(12, 4), QPointF(12, 15));
            fillDot(p, QPointF(12, 19.5), 1.5);
        });
        add("shopping_cart", [](QPainter& p) {
            p.drawPath(polyline({{3, 4}, {5.5, 4}, {8, 15}, {18, 15}, {20, 7.5}, {6.5, 7.5}}));
            fillDot(p, QPointF(9, 19), 1.5);
            fillDot(p, QPointF(17, 19), 1.5);
        });
        add("sell", [](QPainter& p) {
            p.drawPath(
                polyline({{12.5, 3.5}, {20.5, 3.5}, {20.5, 11.5}, {11.5, 20.5}, {3.5, 12.5}, {12.5, 3.5}}));
            fillDot(p, QPointF(16.5, 7.5), 1.4);
        });
        add("real_estate_agent", [](QPainter& p) {
            p.drawPath(polyline({{3, 11}, {12, 4}, {21, 11}}));
            p.drawPath(polyline({{5.5, 9.5}, {5.5, 20}, {18.5, 20}, {18.5, 9.5}}));
            p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
            p.drawArc(QRectF(8, 15.5, 8, 7), 0, 180 * 16);
        });
        add("search_off", [](QPainter& p) {
            magnifier(p);
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        });
        add("cloud_off_line", [](QPainter& p) {
            cloud(p);
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        });
        // The page shared by the three calendar glyphs here; "event" in addHomeGlyphs draws the
        // same frame with its own code. It leaves the area below y 10 free for a mark. The
        // drawings capture it by value because they are stored beyond this scope.
        auto calendarPage = [](QPainter& p) {
            p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        };
        add("calendar_today", calendarPage);
        add("event_available", [calendarPage](QPainter& p) {
            calendarPage(p);
            p.drawPath(polyline({{9, 15}, {11, 17}, {15, 13}}));
        });
        add("date_range", [calendarPage](QPainter& p) {
            calendarPage(p);
            for (double x : {8.0, 12.0, 16.0}) {
                fillDot(p, {x, 15}, 1.1);
            }
        });
        // The publish targets: a Facebook mark, a camera, a briefcase; a link broken in two.
        add("facebook", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawPath(polyline({{15, 7.5}, {13.5, 7.5}, {12, 9}, {12, 21}}));
            p.drawLine(QPointF(9.5, 12.5), QPointF(15, 12.5));
        });
        add("photo_camera", [](QPainter& p) {
            // The raised hump from x 8 to 16 is part of the body's own outline, so no edge runs
            // across under it.
            p.drawPath(polyline({{3, 8}, {8, 8}, {9.5, 5.5}, {14.5, 5.5}, {16, 8}, {21, 8}, {21, 19}, {3, 19}, {3, 8}}));
            p.drawEllipse(QPointF(12, 13), 3.5, 3.5);
        });
        // A toolbox: a service.
        add("home_repair_service", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 9, 18, 11), 2, 2);
            p.drawPath(polyline({{9, 9}, {9, 5.5}, {15, 5.5}, {15, 9}}));
            p.drawLine(QPointF(3, 14), QPointF(21, 14));
            p.drawRect(QRectF(7, 12.5, 2, 3));
            p.drawRect(QRectF(15, 12.5, 2, 3));
        });
        // Two check marks: everything marked as read.
        add("done_all", [](QPainter& p) {
            p.drawPath(polyline({{2, 12.5}, {6.5, 17}, {15.5, 7.5}}));
            // The second tick has only a stub of its short arm, from (11, 16). At that height the
            // first tick's long arm is near x 7.5, so the two do not cross; a full arm would run
            // into it.
            p.drawPath(polyline({{11, 16}, {12, 17}, {21.5, 7.5}}));
        });
        add("work", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 8, 18, 12), 2, 2);
            p.drawPath(polyline({{9, 8}, {9, 5}, {15, 5}, {15, 8}}));
            p.drawLine(QPointF(3, 13), QPointF(21, 13));
        });
        add("send", [](QPainter& p) {
            p.drawPath(polyline({{3.5, 4.5}, {21, 12}, {3.5, 19.5}, {6, 12}, {3.5, 4.5}}));
            p.drawLine(QPointF(6, 12), QPointF(13, 12));
        });
        add("link", [](QPainter& p) {
            p.drawPath(polyline({{10, 8}, {6.5, 8}, {3, 12}, {6.5, 16}, {10, 16}}));
            p.drawPath(polyline({{14, 8}, {17.5, 8}, {21, 12}, {17.5, 16}, {14, 16}}));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
        });
        add("link_off", [](QPainter& p) {
            // The same two half links as in "link", without the bar between them. The slash passes
            // through the middle where the bar would be, and the two together would blur at small
            // sizes.
            p.drawPath(polyline({{10, 8}, {6.5, 8}, {3, 12}, {6.5, 16}, {10, 16}}));
            p.drawPath(polyline({{14, 8}, {17.5, 8}, {21, 12}, {17.5, 16}, {14, 16}}));
            p.drawLine(QPointF(4, 4), QPointF(20, 20));
        });
        add("done", [](QPainter& p) { p.drawPath(polyline({{5, 12.5}, {10, 17.5}, {19, 7}})); });
        add("more_vert", [](QPainter& p) {
            fillDot(p, QPointF(12, 5.5), 1.7);
            fillDot(p, QPointF(12, 12), 1.7);
            fillDot(p, QPointF(12, 18.5), 1.7);
        });
        add("playlist_add", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(15, 7));
            p.drawLine(QPointF(4, 12), QPointF(15, 12));
            p.drawLine(QPointF(4, 17), QPointF(11, 17));
            p.drawLine(QPointF(17.5, 13.5), QPointF(17.5, 20.5));
            p.drawLine(QPointF(14, 17), QPointF(21, 17));
        });
        // A checked list: the list's lines with a check mark in place of the plus.
        add("playlist_add_check", [](QPainter& p) {
            p.drawLine(QPointF(4, 7), QPointF(15, 7));
            p.drawLine(QPointF(4, 12), QPointF(15, 12));
            p.drawLine(QPointF(4, 17), QPointF(11, 17));
            p.drawPath(polyline({{13.5, 16.5}, {16.5, 19.5}, {21.5, 13.5}}));
        });
        // CRM dashboards.
        add("public", [](QPainter& p) {
            p.drawEllipse(QPointF(12, 12), 9, 9);
            // The narrow ellipse is a meridian. At y 7.5 and 16.5 the globe is about 7.8 units
            // wide to each side, so the lines from 4.5 to 19.5 stop just short of the rim and
            // their caps reach it.
            p.drawEllipse(QPointF(12, 12), 4, 9);
            p.drawLine(QPointF(3, 12), QPointF(21, 12));
            p.drawLine(QPointF(4.5, 7.5), QPointF(19.5, 7.5));
            p.drawLine(QPointF(4.5, 16.5), QPointF(19.5, 16.5));
        });
        // A globe with a magnifier over its lower end corner: exploring further.
        add("travel_explore", [](QPainter& p) {
            p.save();
            QPainterPath open;
            // The clip is the whole 24-unit square less a disc of radius 5.5 around the lens. The
            // lens itself has radius 3, so an empty margin stays between it and the cut globe, and
            // whatever lies behind the icon shows through it.
            open.addRect(QRectF(0, 0, 24, 24));
            QPainterPath lens;
            lens.addEllipse(QPointF(17, 17), 5.5, 5.5);
            p.setClipPath(open.subtracted(lens));
            p.drawEllipse(QPointF(11, 11), 8, 8);
            p.drawEllipse(QPointF(11, 11), 3.5, 8);
            p.drawLine(QPointF(3, 11), QPointF(19, 11));
            // The clip has to go before the lens and its handle are drawn, since the lens lies
            // wholly inside the area it excludes.
            p.restore();
            p.drawEllipse(QPointF(17, 17), 3, 3);
            p.drawLine(QPointF(19.2, 19.2), QPointF(21.5, 21.5));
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
            // The inner flame is a separate path that starts and ends at (12, 18.5). Both flames
            // are drawn as outlines, so it remains visible inside the outer one; a fill would hide
            // it.
            core.moveTo(12, 18.5);
            core.cubicTo(10.3, 18.5, 9.5, 17.3, 9.5, 16);
            core.cubicTo(9.5, 14.5, 11, 13.8, 12, 12.5);
            core.cubicTo(13, 13.8, 14.5, 14.5, 14.5, 16);
            core.cubicTo(14.5, 17.3, 13.7, 18.5, 12, 18.5);
            p.drawPath(core);
        });
        add("sticky_note_2", [](QPainter& p) {
            // One line for the note and its turned corner: it closes at (14, 20), then goes up to
            // (14, 15) and across to (19, 15).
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
            // The centre is at 19.5 so that the plus clears the body, whose right end is at x 16,
            // and its arms still end at 22.
            plus(p, {19.5, 8.5}, 2.5);
        });
        add("add_task", [](QPainter& p) {
            p.drawPath(polyline({{4, 12.5}, {8, 16.5}, {15, 8}}));
            plus(p, {18.5, 16.5}, 2.5);
        });
        // The points match those of insights_outlined in addMapGlyphs, which draws hollow rings.
        // If one trend is changed, change the other, or the line will jump between the two states.
        add("insights", [](QPainter& p) { dottedTrend(p, {{3, 18}, {9, 12}, {13, 15}, {20, 7}}, 2.3); });
        // Dynamic-block glyphs.
        add("smart_display", [](QPainter& p) {
            p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
            QPainterPath play = polyline({{10, 9}, {15, 12}, {10, 15}});
            play.closeSubpath();
            // fillPath ignores the pen, so the triangle keeps exactly this size and sharp corners.
            // With an outline it would grow by half a stroke on each side, which is a lot for a
            // shape 5 units wide.
            p.fillPath(play, p.pen().color());
        });
        add("campaign", [](QPainter& p) {
            QPainterPath horn = polyline({{4, 10}, {8, 10}, {15, 6}, {15, 18}, {8, 14}, {4, 14}});
            horn.closeSubpath();
            p.drawPath(horn);
            p.drawLine(QPointF(8, 14), QPointF(9.5, 19));
            p.drawLine(QPointF(18, 12), QPointF(21, 12));
            p.drawLine(QPointF(18, 8), QPointF(20.5, 6.5));
            p.drawLine(QPointF(18, 16), QPointF(20.5, 17.5));
        });
        add("tips_and_updates", [](QPainter& p) {
            QPainterPath bulb;
            bulb.moveTo(9.5, 16);
            bulb.lineTo(9.5, 14.2);
            // The glass is centred on (12, 9) with radius 6. It starts at 235 degrees, near (8.6,
            // 13.9), and runs clockwise for 290 degrees to the mirrored point near (15.4, 13.9).
            // arcTo adds the short line from the neck to the start, and the 70 degrees left open
            // are the neck.
            bulb.arcTo(QRectF(6, 3, 12, 12), 235, -290);
            bulb.lineTo(14.5, 16);
            bulb.closeSubpath();
            p.drawPath(bulb);
            p.drawLine(QPointF(10, 19.5), QPointF(14, 19.5));
            p.drawLine(QPointF(20.5, 3.5), QPointF(20.5, 6.5));
            p.drawLine(QPointF(19, 5), QPointF(22, 5));
        });
        add("bolt", [](QPainter& p) {
            QPainterPath bolt = polyline({{13.5, 2.5}, {5.5, 13.5}, {11, 13.5}, {10.5, 21.5}, {18.5, 10}, {13, 10}});
            bolt.closeSubpath();
            p.fillPath(bolt, p.pen().color());
        });
        // The outlined bell at rest (no ringing strokes).
        add("notifications_none", [](QPainter& p) {
            QPainterPath bell;
            // Two subpaths: first the rim from 5.5 to 18.5, then the body standing on it. The dome
            // is half a circle centred on (12, 10), so arcTo first draws the wall on from y 11 to
            // 10, and the last line runs down the other side.
            bell.moveTo(5.5, 17);
            bell.lineTo(18.5, 17);
            bell.moveTo(7.5, 17);
            bell.lineTo(7.5, 11);
            bell.arcTo(QRectF(7.5, 5.5, 9, 9), 180, -180);
            bell.lineTo(16.5, 17);
            p.drawPath(bell);
            p.drawLine(QPointF(10.5, 20), QPointF(13.5, 20));
            p.drawLine(QPointF(12, 3.5), QPointF(12, 5.5));
        });
        add("notifications_active", [](QPainter& p) {
            QPainterPath bell;
            bell.moveTo(5.5, 17);
            bell.lineTo(18.5, 17);
            bell.moveTo(7.5, 17);
            bell.lineTo(7.5, 11);
            bell.arcTo(QRectF(7.5, 5.5, 9, 9), 180, -180);
            bell.lineTo(16.5, 17);
            p.drawPath(bell);
            p.drawLine(QPointF(10.5, 20), QPointF(13.5, 20));
            p.drawLine(QPointF(12, 3.5), QPointF(12, 5.5));
            // The bell itself is the same as in notifications_none. The strokes beside it mirror
            // each other about x 12: 100 to 170 degrees on the left answers 10 to 80 on the right,
            // since each angle is taken from 180.
            p.drawArc(QRectF(1.5, 4, 6, 10), 100 * 16, 70 * 16);
            p.drawArc(QRectF(16.5, 4, 6, 10), 10 * 16, 70 * 16);
        });
        // A bin: removing a record.
        add("delete", [](QPainter& p) {
            p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
            p.drawPath(polyline({{9.5, 6.5}, {9.5, 4}, {14.5, 4}, {14.5, 6.5}}));
            p.drawPath(polyline({{6.5, 6.5}, {7.5, 20}, {16.5, 20}, {17.5, 6.5}}));
            p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
            p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
        });
        // A QR code: three finder squares and a few modules.
        add("qr_code", [](QPainter& p) {
            for (const QPointF corner : {QPointF(3.5, 3.5), QPointF(14, 3.5), QPointF(3.5, 14)}) {
                // The finder squares are 6.5 units wide, so their dots are offset by 3.25 to sit
                // in the middle. The fourth corner is left to the loose modules below, as in a
                // real code.
                p.drawRect(QRectF(corner, QSizeF(6.5, 6.5)));
                fillDot(p, corner + QPointF(3.25, 3.25), 1.2);
            }
            for (const QPointF module : {QPointF(15, 15), QPointF(19, 15), QPointF(17, 17.5), QPointF(15, 20),
                                         QPointF(19, 20)}) {
                fillDot(p, module, 1.1);
            }
        });
        // A banknote: payments.
        add("payments", [](QPainter& p) {
            p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2, 2);
            p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
            fillDot(p, {6, 12}, 1.0);
            fillDot(p, {18, 12}, 1.0);
        });
        // A page with lines: a document.
        add("description", [](QPainter& p) {
            // As in upload_file, the page and its folded corner are one continuous line.
            p.drawPath(polyline({{14, 3}, {6, 3}, {6, 21}, {18, 21}, {18, 7}, {14, 3}, {14, 7}, {18, 7}}));
            p.drawLine(QPointF(9, 12), QPointF(15, 12));
            p.drawLine(QPointF(9, 15.5), QPointF(15, 15.5));
        });
        // The remaining drawings are added by these functions, each to the same map. A key holds
        // one drawing, so a new name has to be unused across all of them as well as in the list
        // above.
        glyphs::addToolGlyphs(m);
        glyphs::addHomeGlyphs(m);
        glyphs::addVoiceGlyphs(m);
        glyphs::addMapGlyphs(m);
        glyphs::addActionGlyphs(m);
        glyphs::addCalculatorGlyphs(m);
        return m;
    }();
    return icons;
}

// A style variant of a glyph ("map_rounded", "hub_outlined") is drawn as its plain form when it has no
// drawing of its own.
auto findGlyph(QStringView name) {
    // The exact name is tried first, so an entry such as "info_rounded" or "map_outlined" keeps
    // its own drawing. The result is an iterator into the map behind table(), and callers compare
    // it with the end of that same map to see whether the name was found.
    const auto& icons = table();
    auto it = icons.find(name.toString());
    for (const QStringView suffix : {u"_rounded", u"_outlined", u"_sharp"}) {
        if (it != icons.end()) {
            break;
        }
        // The suffix is taken from the requested name, so at most one of the three can match and a
        // single fallback is tried. "hub_outlined" has no entry, loses "_outlined" and finds
        // "hub". Other endings, such as "_filled", are not dropped and need an entry of their own.
        if (name.endsWith(suffix)) {
            it = icons.find(name.chopped(suffix.size()).toString());
        }
    }
    return it;
}

}  // namespace

namespace {
// Holds the one observer for the whole program. Being a local static, it is built on first use, so
// it can be set before or after the icon table exists. It is returned by reference because
// setPaintObserver assigns through it.
PaintObserver& paintObserver() {
    static PaintObserver observer;
    return observer;
}
}  // namespace

// Replaces the previous observer instead of adding to it. An empty one switches observing off, as
// paintWithStroke tests it before each call. The slot has no lock, so set it on the thread that
// paints.
void setPaintObserver(PaintObserver observer) {
    paintObserver() = std::move(observer);
}

namespace {

// All painting ends up here: paint, the turned variants and icon(). It maps the 24-unit square
// onto the box, sets the pen and runs the glyph's drawing. The result is false when nothing was
// drawn, and the painter is then left untouched.
bool paintWithStroke(QPainter& painter, const QRectF& box, QStringView name, const QColor& color,
                     double stroke) {
    const auto& icons = table();
    const auto it = findGlyph(name);
    // An empty box has a width or height of zero or less, which would give a zero or negative
    // scale further down. Leaving before the observer and the save means a refused call has no
    // side effects.
    if (it == icons.end() || box.isEmpty()) {
        return false;
    }
    // The observer hears only of icons that will be drawn, and gets the name as it was asked for,
    // "hub_outlined" rather than "hub". It runs before the save, so any change it makes to the
    // painter stays. For a mirrored icon the flip is already in effect at this point.
    if (paintObserver()) {
        paintObserver()(painter, box, name, color);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale, so the icon is never stretched, and the rest of the box is
    // split evenly. A box of 48 by 36 at the origin gives side 36, an offset of (6, 0) and a scale
    // of 1.5.
    const double side = std::min(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    // The pen is set after the scaling, so its width is in glyph units and grows with the icon:
    // 2.7 units are 1.8 pixels at a size of 16 and 2.7 at 24. The round caps and joins give the
    // line ends and corners their shape, and several glyphs make dots out of them.
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Glyphs rely on starting without a brush: open lines and outlined shapes would otherwise be
    // filled with whatever the caller had set.
    painter.setBrush(Qt::NoBrush);
    // A drawing may change the pen, brush, clip or transform; the restore that follows undoes it
    // together with the settings made above.
    it->second(painter);
    painter.restore();
    return true;
}

// Adds an optional left to right flip around paintWithStroke. `mirrored` is decided by the caller;
// nothing here looks at the layout direction or at which glyphs have a direction.
bool paintTurned(QPainter& painter, const QRectF& box, QStringView name, const QColor& color, double stroke,
                 bool mirrored) {
    if (!mirrored) {
        return paintWithStroke(painter, box, name, color, stroke);
    }
    painter.save();
    // Read from the last call to the first: move the box's centre to the origin, flip x, move it
    // back. A point x thus becomes twice the centre less x. For a box from 10 to 34 the centre is
    // 22, so 10 and 34 change places and the icon stays inside its box.
    painter.translate(box.center());
    painter.scale(-1, 1);
    painter.translate(-box.center());
    // The result is kept until the painter has been restored, so the flip is removed for an
    // unknown name or an empty box too. The inner function's own restore only goes back to the
    // flipped state.
    const bool painted = paintWithStroke(painter, box, name, color, stroke);
    painter.restore();
    return painted;
}

// A face's stroke: at the 16 to 24 pixels icon buttons draw, most pixels of a 2-unit stroke or dot are
// its antialiased edge.
constexpr double kFaceStroke = 2.7;

}  // namespace

// The plain form, with the set's standard stroke and no flip. Check the result when the name comes
// from data: false means that neither the name nor its plain form is in the table, or that the box
// was empty.
bool paint(QPainter& painter, const QRectF& box, QStringView name, const QColor& color) {
    return paintWithStroke(painter, box, name, color, glyphs::kStroke);
}

// With `mirrored` false this draws the same as paint, so a caller can pass its layout direction
// straight through instead of choosing between two functions.
bool paintMirrored(QPainter& painter, const QRectF& box, QStringView name, const QColor& color,
                   bool mirrored) {
    return paintTurned(painter, box, name, color, glyphs::kStroke, mirrored);
}

// Differs from paintMirrored only in the stroke width. The pen also sets the width of the marks
// that solidWithCut takes out, so a solid glyph gets a wider cut here.
bool paintFace(QPainter& painter, const QRectF& box, QStringView name, const QColor& color, bool mirrored) {
    return paintTurned(painter, box, name, color, kFaceStroke, mirrored);
}

// Builds the icon in two resolutions so that it stays sharp on screens with a scale of 2. The
// colour is fixed in the pixels: a theme change needs a new icon. An unknown name still returns an
// icon, but a blank one, because the result of paint is not passed on; has() tells beforehand.
QIcon icon(QStringView name, const QColor& color, int size) {
    QIcon result;
    for (const double ratio : {1.0, 2.0}) {
        // `size` is in logical pixels: 20 gives pixmaps of 20 and 40 real pixels. With the ratio
        // set before the painter is opened, both are painted in the same coordinates, 0 to 20, and
        // the second just has more detail.
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it must be cleared before painting.
        // Transparent also leaves the cuts of solid glyphs open to the background.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, size, size), name, color);
        // The painter has to let go of the pixmap before it is added to the icon, so that the
        // drawing is complete and the pixmap is no longer being painted on.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

// Uses the same lookup as painting, so style variants count: "hub_outlined" is true through "hub".
// It says nothing about the box, which can still make paint return false.
bool has(QStringView name) {
    return findGlyph(name) != table().end();
}

// Lists the table's own keys, in the map's sorted order. Names that work only through the suffix
// fallback are missing, so use has() and not a search in this list to test whether a name can be
// drawn.
QStringList names() {
    QStringList list;
    for (const auto& [name, draw] : table()) {
        list.append(name);
    }
    return list;
}

}  // namespace app_icons
