// Glyphs of a home and its details (and the guides' open book): a house, a sofa, a bed, a bathtub, a parking
// sign, a place pin, an envelope, a number sign, a price with its check and a day on a calendar.
#include "ui/controls/app_icon_glyphs.h"

namespace app_icons::glyphs {

void addHomeGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    // An open book: two pages curving up from the spine, lines of text on the right one.
    add("menu_book", [](QPainter& p) {
        QPainterPath pages;
        pages.moveTo(12, 6.5);
        pages.cubicTo(9.5, 4.8, 6.3, 4.5, 3, 5.5);
        pages.lineTo(3, 19);
        pages.cubicTo(6.3, 18, 9.5, 18.3, 12, 20);
        pages.cubicTo(14.5, 18.3, 17.7, 18, 21, 19);
        pages.lineTo(21, 5.5);
        pages.cubicTo(17.7, 4.5, 14.5, 4.8, 12, 6.5);
        pages.lineTo(12, 20);
        p.drawPath(pages);
        p.drawLine(QPointF(14.5, 9.5), QPointF(18.5, 8.8));
        p.drawLine(QPointF(14.5, 12.8), QPointF(18.5, 12.1));
    });
    // A house with a pitched roof, a chimney and a door.
    add("house", [](QPainter& p) {
        p.drawPath(polyline({{3, 11.5}, {12, 3.5}, {21, 11.5}}));
        p.drawPath(polyline({{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}}));
        p.drawPath(polyline({{16, 7}, {16, 4}, {18, 4}, {18, 8.5}}));
        p.drawPath(polyline({{10, 20.5}, {10, 14.5}, {14, 14.5}, {14, 20.5}}));
    });
    // A sofa: its back, two arms and the seat between them.
    add("weekend", [](QPainter& p) {
        p.drawPath(polyline({{5.5, 10}, {5.5, 6.5}, {18.5, 6.5}, {18.5, 10}}));
        p.drawRoundedRect(QRectF(2.5, 10, 4, 7.5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(17.5, 10, 4, 7.5), 1.5, 1.5);
        p.drawLine(QPointF(6.5, 14), QPointF(17.5, 14));
        p.drawLine(QPointF(4.5, 17.5), QPointF(4.5, 20));
        p.drawLine(QPointF(19.5, 17.5), QPointF(19.5, 20));
    });
    // A bed seen from the side: the headboard, a pillow, the mattress and its legs.
    add("bed", [](QPainter& p) {
        p.drawPath(polyline({{3, 6}, {3, 19}}));
        p.drawPath(polyline({{3, 15}, {21, 15}, {21, 19}}));
        p.drawPath(polyline({{3, 11}, {18, 11}, {21, 13.5}, {21, 15}}));
        p.drawRoundedRect(QRectF(5, 8, 4.5, 3), 1.2, 1.2);
    });
    // A bathtub on its feet with the tap above its end.
    add("bathtub", [](QPainter& p) {
        p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
        QPainterPath tub;
        tub.moveTo(4, 12);
        tub.lineTo(4, 15);
        tub.cubicTo(4, 17.5, 5.5, 18.5, 8, 18.5);
        tub.lineTo(16, 18.5);
        tub.cubicTo(18.5, 18.5, 20, 17.5, 20, 15);
        tub.lineTo(20, 12);
        p.drawPath(tub);
        p.drawLine(QPointF(7, 18.5), QPointF(6, 21));
        p.drawLine(QPointF(17, 18.5), QPointF(18, 21));
        p.drawPath(polyline({{6, 12}, {6, 5.5}}));
        QPainterPath tap;
        tap.moveTo(6, 5.5);
        tap.cubicTo(6, 3.5, 9.5, 3.5, 9.5, 5.5);
        p.drawPath(tap);
        fillDot(p, {9.5, 7.5}, 1.0);
    });
    // A parking sign: the letter P on a rounded square.
    add("local_parking", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
        QPainterPath letter;
        letter.moveTo(10, 17);
        letter.lineTo(10, 7);
        letter.lineTo(13, 7);
        letter.cubicTo(15.8, 7, 15.8, 12.5, 13, 12.5);
        letter.lineTo(10, 12.5);
        p.drawPath(letter);
    });
    // A place: the pin over the spot it marks.
    add("place", [](QPainter& p) {
        QPainterPath pin;
        pin.moveTo(12, 21);
        pin.cubicTo(12, 21, 5, 14.5, 5, 9.5);
        pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
        pin.cubicTo(19, 14.5, 12, 21, 12, 21);
        p.drawPath(pin);
        fillDot(p, {12, 9.5}, 2.6);
    });
    // An envelope: an e-mail address.
    add("email", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPath(polyline({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}));
    });
    // The number sign, upright: a number that names something.
    add("numbers", [](QPainter& p) {
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(15, 4), QPointF(15, 20));
        p.drawLine(QPointF(4.5, 9), QPointF(19.5, 9));
        p.drawLine(QPointF(4.5, 15), QPointF(19.5, 15));
    });
    // A dollar-like price mark beside a check: an amount checked.
    add("price_check", [](QPainter& p) {
        p.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 18.5));
        QPainterPath mark;
        mark.moveTo(11, 7);
        mark.cubicTo(10, 5.2, 4, 5, 4, 8);
        mark.cubicTo(4, 11, 11, 10, 11, 13.5);
        mark.cubicTo(11, 16.5, 5, 16.5, 4, 14.5);
        p.drawPath(mark);
        p.drawPath(polyline({{13, 16.5}, {16, 19.5}, {21.5, 13.5}}));
    });
    // A calendar page with one day marked.
    add("event", [](QPainter& p) {
        p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        p.drawRect(QRectF(13, 13.5, 3.5, 3.5));
    });
}

}  // namespace app_icons::glyphs
