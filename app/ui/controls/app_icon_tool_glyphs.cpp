// Glyphs of tools and topics: a gavel, a chair, a price tag, a brush, a bar chart, scales and a chat bubble.
#include "ui/controls/app_icon_glyphs.h"

namespace app_icons::glyphs {

void addToolGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    // A gavel: its head across a handle that runs down to the end edge.
    add("gavel", [](QPainter& p) {
        p.save();
        p.translate(9.5, 9.5);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-6, -3.2, 12, 6.4), 1.2, 1.2);
        p.drawLine(QPointF(0, 3.2), QPointF(0, 12.5));
        p.restore();
        p.drawLine(QPointF(12.5, 21), QPointF(21, 21));
    });
    add("chair", [](QPainter& p) {
        p.drawPath(polyline({{7, 3.5}, {7, 20.5}}));
        p.drawPath(polyline({{7, 13}, {17, 13}, {17, 20.5}}));
    });
    add("brush", [](QPainter& p) {
        p.drawLine(QPointF(20.5, 3.5), QPointF(12, 12));
        QPainterPath bristles;
        bristles.moveTo(11, 11);
        bristles.cubicTo(6.5, 10.5, 5.5, 16.5, 3.5, 20.5);
        bristles.cubicTo(8, 20.5, 13.5, 18, 13, 13);
        bristles.closeSubpath();
        p.drawPath(bristles);
    });
    add("bar_chart", [](QPainter& p) {
        p.drawLine(QPointF(6, 20), QPointF(6, 12));
        p.drawLine(QPointF(12, 20), QPointF(12, 5));
        p.drawLine(QPointF(18, 20), QPointF(18, 9));
    });
    // Scales: a post on a foot, a beam and a pan hanging from each end.
    add("balance", [](QPainter& p) {
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(7.5, 20.5), QPointF(16.5, 20.5));
        p.drawLine(QPointF(4.5, 7), QPointF(19.5, 7));
        for (const double x : {4.5, 19.5}) {
            p.drawPath(polyline({{x - 2.5, 13}, {x, 7}, {x + 2.5, 13}}));
            QPainterPath pan;
            pan.moveTo(x - 3, 13);
            pan.quadTo(x, 17, x + 3, 13);
            pan.closeSubpath();
            p.drawPath(pan);
        }
    });
    add("chat_bubble_outline", [](QPainter& p) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3.5, 3.5, 17, 13), 2.5, 2.5);
        p.drawPath(bubble);
        p.drawPath(polyline({{7.5, 16.5}, {7.5, 20.5}, {12, 16.5}}));
    });
    // A percent sign: a slash between two rings.
    add("percent", [](QPainter& p) {
        p.drawLine(QPointF(18.5, 5.5), QPointF(5.5, 18.5));
        p.drawEllipse(QPointF(7.5, 7.5), 2.5, 2.5);
        p.drawEllipse(QPointF(16.5, 16.5), 2.5, 2.5);
    });
    // A pie chart: a disc with one slice drawn out from its upper end quarter.
    add("pie_chart", [](QPainter& p) {
        QPainterPath rest;
        rest.moveTo(11, 4);
        rest.arcTo(QRectF(3, 4, 16, 16), 90, 270);
        rest.lineTo(11, 12);
        rest.closeSubpath();
        p.drawPath(rest);
        QPainterPath slice;
        slice.moveTo(13.5, 2.5);
        slice.arcTo(QRectF(5.5, 2.5, 16, 16), 90, -90);
        slice.lineTo(13.5, 10.5);
        slice.closeSubpath();
        p.drawPath(slice);
    });
}

}  // namespace app_icons::glyphs
