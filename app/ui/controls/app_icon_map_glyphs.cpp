// Glyphs of map layers and market figures: an office building, a city district, compare arrows, a transit train,
// an article, a receipt, a chart, a dashboard, a key, a swipe, a tram, a bus, a boat, an information mark, a sync
// mark, a stock box, a pool, a rocket, a paper clip, a searched list, the outlined market trend and a satellite in orbit.
#include "ui/controls/app_icon_glyphs.h"

#include <QLineF>

#include <iterator>

namespace app_icons::glyphs {

void addMapGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    // An office tower with a lower wing and rows of windows.
    add("domain", [](QPainter& p) {
        p.drawRect(QRectF(4, 3.5, 9, 17));
        p.drawRect(QRectF(13, 9, 7, 11.5));
        for (double y : {7.5, 11.0, 14.5}) {
            fillDot(p, QPointF(7, y), 0.9);
            fillDot(p, QPointF(10, y), 0.9);
        }
        fillDot(p, QPointF(16.5, 13), 0.9);
        fillDot(p, QPointF(16.5, 16.5), 0.9);
    });
    // A skyline of three blocks of different heights: a city district.
    add("location_city", [](QPainter& p) {
        p.drawRect(QRectF(3.5, 10, 6, 10.5));
        p.drawRect(QRectF(9.5, 4, 6, 16.5));
        p.drawRect(QRectF(15.5, 8, 5, 12.5));
        for (double y : {8.0, 11.5, 15.0}) {
            fillDot(p, QPointF(12.5, y), 0.9);
        }
        fillDot(p, QPointF(6.5, 14), 0.9);
        fillDot(p, QPointF(18, 12), 0.9);
    });
    // Two arrows pointing opposite ways, one above the other.
    add("compare_arrows", [](QPainter& p) {
        p.drawLine(QPointF(4, 8.5), QPointF(19, 8.5));
        p.drawPath(polyline({{15.5, 5}, {19, 8.5}, {15.5, 12}}));
        p.drawLine(QPointF(5, 15.5), QPointF(20, 15.5));
        p.drawPath(polyline({{8.5, 12}, {5, 15.5}, {8.5, 19}}));
    });
    // A train seen from the front with its two lamps and rails: public transport.
    add("directions_transit", [](QPainter& p) {
        p.drawRoundedRect(QRectF(5.5, 3, 13, 14.5), 3, 3);
        p.drawLine(QPointF(5.5, 10), QPointF(18.5, 10));
        p.drawLine(QPointF(12, 3), QPointF(12, 10));
        fillDot(p, {8.8, 13.8}, 1.1);
        fillDot(p, {15.2, 13.8}, 1.1);
        p.drawLine(QPointF(8.5, 17.5), QPointF(6, 21));
        p.drawLine(QPointF(15.5, 17.5), QPointF(18, 21));
    });
    // A page of running text.
    add("article", [](QPainter& p) {
        p.drawRoundedRect(QRectF(4.5, 3.5, 15, 17), 2, 2);
        for (double y : {8.0, 11.5, 15.0}) {
            p.drawLine(QPointF(8, y), QPointF(16, y));
        }
    });
    // A till receipt with a torn foot and its lines.
    add("receipt", [](QPainter& p) {
        p.drawPath(polyline({{5.5, 3}, {18.5, 3}, {18.5, 21}, {16, 19.5}, {13.5, 21}, {10.5, 19.5}, {8, 21}, {5.5, 19.5}, {5.5, 3}}));
        for (double y : {7.5, 11.0, 14.5}) {
            p.drawLine(QPointF(8.5, y), QPointF(15.5, y));
        }
    });
    // Rising bars on a base line.
    add("chart", [](QPainter& p) {
        p.drawLine(QPointF(3.5, 20.5), QPointF(20.5, 20.5));
        p.drawLine(QPointF(7, 17.5), QPointF(7, 12));
        p.drawLine(QPointF(12, 17.5), QPointF(12, 6));
        p.drawLine(QPointF(17, 17.5), QPointF(17, 9));
    });
    // A key: its round bow and the bit along the shaft.
    add("key", [](QPainter& p) {
        p.drawEllipse(QPointF(7.5, 12), 4, 4);
        p.drawLine(QPointF(11.5, 12), QPointF(21, 12));
        p.drawLine(QPointF(17, 12), QPointF(17, 15.5));
        p.drawLine(QPointF(20, 12), QPointF(20, 15));
    });
    // A fingertip with a sideways arrow above it: swipe sideways.
    add("swipe", [](QPainter& p) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPath(polyline({{7, 3}, {4, 6}, {7, 9}}));
        p.drawPath(polyline({{17, 3}, {20, 6}, {17, 9}}));
        p.drawRoundedRect(QRectF(9.5, 10, 5, 11), 2.5, 2.5);
    });
    // A tram car under its wire.
    add("tram", [](QPainter& p) {
        p.drawLine(QPointF(7, 2.5), QPointF(17, 2.5));
        p.drawLine(QPointF(12, 2.5), QPointF(12, 5.5));
        p.drawRoundedRect(QRectF(6, 5.5, 12, 12.5), 3, 3);
        p.drawLine(QPointF(6, 11), QPointF(18, 11));
        p.drawLine(QPointF(9, 18), QPointF(7, 21.5));
        p.drawLine(QPointF(15, 18), QPointF(17, 21.5));
    });
    add("directions_bus", [](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 3.5, 14, 15), 2.5, 2.5);
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        fillDot(p, {8.5, 15.2}, 1.1);
        fillDot(p, {15.5, 15.2}, 1.1);
        p.drawLine(QPointF(7.5, 18.5), QPointF(7.5, 21));
        p.drawLine(QPointF(16.5, 18.5), QPointF(16.5, 21));
    });
    // A hull on a wave with its cabin.
    add("directions_boat", [](QPainter& p) {
        p.drawPath(polyline({{3.5, 13}, {20.5, 13}, {17.5, 18.5}, {6.5, 18.5}, {3.5, 13}}));
        p.drawRect(QRectF(8, 7.5, 8, 5.5));
        p.drawLine(QPointF(12, 3.5), QPointF(12, 7.5));
        p.drawPath(polyline({{3, 21.5}, {7, 20.5}, {12, 21.5}, {17, 20.5}, {21, 21.5}}));
    });
    // The information mark itself, drawn in the set's line style like its outlined form.
    add("info", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        fillDot(p, {12, 7.8}, 1.2);
    });
    // Two arrows chasing round a circle.
    add("sync", [](QPainter& p) {
        p.drawArc(QRectF(5, 5, 14, 14), 20 * 16, 140 * 16);
        p.drawArc(QRectF(5, 5, 14, 14), 200 * 16, 140 * 16);
        p.drawPath(polyline({{15.5, 4}, {18, 7.5}, {14, 8.5}}));
        p.drawPath(polyline({{8.5, 20}, {6, 16.5}, {10, 15.5}}));
    });
    // A stock box: a lid over a deeper box with a handle slot.
    add("inventory_2", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 4, 17, 4.5), 1, 1);
        p.drawPath(polyline({{5, 8.5}, {5, 20}, {19, 20}, {19, 8.5}}));
        p.drawLine(QPointF(10, 12), QPointF(14, 12));
    });
    // A swimmer's pool: a ladder's rails over two waves of water.
    add("pool", [](QPainter& p) {
        p.drawPath(polyline({{8, 14}, {8, 5.5}, {10.5, 3.5}}));
        p.drawPath(polyline({{15, 14}, {15, 5.5}, {17.5, 3.5}}));
        p.drawLine(QPointF(8, 8.5), QPointF(15, 8.5));
        p.drawLine(QPointF(8, 12), QPointF(15, 12));
        for (double y : {16.5, 20.0}) {
            QPainterPath wave;
            wave.moveTo(3, y);
            wave.cubicTo(5, y - 1.8, 7, y - 1.8, 9, y);
            wave.cubicTo(11, y + 1.8, 13, y + 1.8, 15, y);
            wave.cubicTo(17, y - 1.8, 19, y - 1.8, 21, y);
            p.drawPath(wave);
        }
    });
    // A paper clip standing at a slant: the attach mark.
    add("attach_file", [](QPainter& p) {
        QPainterPath clip;
        clip.moveTo(16.5, 6.5);
        clip.lineTo(16.5, 17);
        clip.arcTo(QRectF(7.5, 12.5, 9, 9), 0, -180);
        clip.lineTo(7.5, 5.5);
        clip.arcTo(QRectF(7.5, 2.5, 6, 6), 180, -180);
        clip.lineTo(13.5, 16);
        clip.arcTo(QRectF(10.5, 14.5, 3, 3), 0, -180);
        clip.lineTo(10.5, 7);
        p.save();
        p.translate(12, 12);
        p.rotate(40);
        p.translate(-12, -12);
        p.drawPath(clip);
        p.restore();
    });
    // Three lines of a list with a magnifier over their end: searching a list.
    add("manage_search", [](QPainter& p) {
        p.drawLine(QPointF(3, 6.5), QPointF(10, 6.5));
        p.drawLine(QPointF(3, 12), QPointF(8, 12));
        p.drawLine(QPointF(3, 17.5), QPointF(10, 17.5));
        p.drawEllipse(QPointF(15.5, 11.5), 4, 4);
        p.drawLine(QPointF(18.5, 14.5), QPointF(21.5, 17.5));
    });
    // The market trend with hollow dots: the outlined form of "insights".
    add("insights_outlined", [](QPainter& p) {
        const QPointF points[] = {{3, 18}, {9, 12}, {13, 15}, {20, 7}};
        constexpr double radius = 2.0;
        p.save();
        p.setBrush(Qt::NoBrush);
        for (std::size_t i = 0; i < std::size(points); ++i) {
            p.drawEllipse(points[i], radius, radius);
            if (i + 1 < std::size(points)) {
                // Each stretch of the trend runs from ring to ring.
                const QLineF stretch(points[i], points[i + 1]);
                const double share = radius / stretch.length();
                p.drawLine(stretch.pointAt(share), stretch.pointAt(1.0 - share));
            }
        }
        p.restore();
    });
    // A satellite in orbit: its body turned on edge, a solar panel out to each side along the diagonal,
    // and two waves of its signal towards the lower corner.
    add("satellite_alt", [](QPainter& p) {
        p.save();
        p.translate(13, 10);
        p.rotate(45);
        p.drawRect(QRectF(-2.5, -2.5, 5, 5));
        p.drawLine(QPointF(-2.5, 0), QPointF(-4.5, 0));
        p.drawLine(QPointF(2.5, 0), QPointF(4.5, 0));
        for (const double side : {-1.0, 1.0}) {
            p.drawRect(QRectF(side < 0 ? -9.5 : 4.5, -4, 5, 8));
            p.drawLine(QPointF(side * 7, -4), QPointF(side * 7, 4));
        }
        p.restore();
        p.save();
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(1, 17, 6, 6), 0, 90 * 16);
        p.drawArc(QRectF(-2.5, 13.5, 13, 13), 0, 90 * 16);
        p.restore();
    });
}

}  // namespace app_icons::glyphs
