// Glyphs of the calculators and of detail pages: a calculator, a price change, a shield with a tick, a
// square foot, a piggy bank, a repeating event, a document being edited, a conversation of two bubbles, a
// checked list (fact check) and two overlapping sheets (copy).
#include "ui/controls/app_icon_glyphs.h"

namespace app_icons::glyphs {

void addCalculatorGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    // A calculator: its body, the display across the top and two rows of keys.
    add("calculate", [](QPainter& p) {
        p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
        p.drawLine(QPointF(8.5, 7.5), QPointF(15.5, 7.5));
        for (const double y : {12.5, 16.5}) {
            for (const double x : {9.0, 12.0, 15.0}) {
                fillDot(p, {x, y}, 1.1);
            }
        }
    });
    // A price tag under a rising arrow: a price that moves.
    add("price_change", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 5.5, 17, 13), 2, 2);
        p.drawLine(QPointF(8, 10), QPointF(8, 15));
        p.drawPath(polyline({{6, 12}, {8, 10}, {10, 12}}));
        p.drawLine(QPointF(16, 9), QPointF(16, 14));
        p.drawPath(polyline({{14, 12}, {16, 14}, {18, 12}}));
    });
    // A set square with its ruler marks: an area in feet.
    add("square_foot", [](QPainter& p) {
        p.drawPath(polyline({{4, 4}, {4, 20}, {20, 20}, {4, 4}}));
        p.drawPath(polyline({{8, 12.5}, {8, 16}, {11.5, 16}, {8, 12.5}}));
        for (const double x : {8.0, 12.0, 16.0}) {
            p.drawLine(QPointF(x, 20), QPointF(x, 18));
        }
    });
    // A ruler lying across, with its marks along the upper edge: a length.
    add("straighten", [](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 8, 19, 8), 1.5, 1.5);
        for (const double x : {6.5, 10.5, 14.5, 18.5}) {
            p.drawLine(QPointF(x, 8), QPointF(x, 10.5));
        }
        for (const double x : {8.5, 12.5, 16.5}) {
            p.drawLine(QPointF(x, 8), QPointF(x, 12));
        }
    });
    // A piggy bank: the body, an ear, the slot and two feet.
    add("savings", [](QPainter& p) {
        p.drawEllipse(QRectF(4, 7, 15, 11));
        p.drawLine(QPointF(9.5, 10), QPointF(13.5, 10));
        p.drawPath(polyline({{7.5, 8}, {7, 4.5}, {10, 7}}));
        p.drawLine(QPointF(8, 17.5), QPointF(8, 20.5));
        p.drawLine(QPointF(15, 17.5), QPointF(15, 20.5));
        p.drawLine(QPointF(19, 11.5), QPointF(21, 11.5));
    });
    // A calendar page with a circling arrow: an event that comes again.
    add("event_repeat", [](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        p.drawArc(QRectF(9, 12, 6, 6), 90 * 16, 270 * 16);
        p.drawPath(polyline({{10.5, 11}, {12, 12}, {10.5, 13.5}}));
    });
    // A page with its folded corner and a pencil across it.
    add("edit_document", [](QPainter& p) {
        p.drawPath(polyline({{12, 20.5}, {5, 20.5}, {5, 3.5}, {13, 3.5}, {17, 7.5}, {17, 10}}));
        p.drawLine(QPointF(8, 9), QPointF(12, 9));
        p.drawLine(QPointF(8, 13), QPointF(12, 13));
        p.drawPath(polyline({{14, 21}, {14, 18.5}, {19, 13.5}, {21.5, 16}, {16.5, 21}, {14, 21}}));
    });
    // A framed list with ticks beside its lines: facts checked.
    add("fact_check", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
        p.drawPath(polyline({{6, 9.5}, {7.5, 11}, {10, 8.5}}));
        p.drawPath(polyline({{6, 14.5}, {7.5, 16}, {10, 13.5}}));
        p.drawLine(QPointF(12.5, 10), QPointF(18, 10));
        p.drawLine(QPointF(12.5, 15), QPointF(18, 15));
    });
    // Two sheets, one over the other: a copy.
    add("content_copy", [](QPainter& p) {
        p.drawRoundedRect(QRectF(8.5, 7.5, 11, 13), 1.5, 1.5);
        p.drawPath(polyline({{5, 16.5}, {5, 3.5}, {15.5, 3.5}}));
    });
}

}  // namespace app_icons::glyphs
