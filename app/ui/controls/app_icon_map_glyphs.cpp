// Glyphs of map layers: an office building, a tram, a bus, a boat, an information mark and a sync mark.
#include "ui/controls/app_icon_glyphs.h"

namespace app_icons::glyphs {

void addMapGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { table.emplace(QString::fromLatin1(name), std::move(draw)); };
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
    add("info_outline", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        fillDot(p, {12, 7.8}, 1.2);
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
}

}  // namespace app_icons::glyphs
