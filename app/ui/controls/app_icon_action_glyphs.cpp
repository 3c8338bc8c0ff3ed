// Glyphs of actions on files and media: a supervisor, a cog, a text message, angle brackets, two people, share, an eye, a PDF sheet, analytics bars, open in a new window,
// a broken image, leaving and sending, a handset, a chat bubble with a handset, the two zoom lenses, a payment card, a phone, a camera to add a photo, a speech bubble with a plus, two speech bubbles, an open folder, a pencil, an administrator, a padlock with a clock, an error mark, a route, a title mark and a photo library; a name badge, a ring of waiting dots, a handset, a map pin, a flash, a thinking head, a ringed tick, a shop with a plus, a rocket, a play button and an open padlock; a link with a plus, a trophy, a browser window with a rising arrow, a frame with corner brackets, a struck-through person, a question sheet and a contact page; a contact card with a handset.
#include "ui/controls/app_icon_glyphs.h"

#include <cmath>

namespace app_icons::glyphs {

namespace {

void lens(QPainter& p) {
    p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
    p.drawLine(QPointF(15, 15), QPointF(20, 20));
}

}  // namespace

void addActionGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    // An open book: two pages from a spine in the middle, a line of text on each.
    add("open_book", [](QPainter& p) {
        p.drawPath(polyline({{12, 6.5}, {8.5, 5}, {3, 5}, {3, 18}, {8.5, 18}, {12, 19.5}}));
        p.drawPath(polyline({{12, 6.5}, {15.5, 5}, {21, 5}, {21, 18}, {15.5, 18}, {12, 19.5}}));
        p.drawLine(QPointF(12, 6.5), QPointF(12, 19.5));
        p.drawLine(QPointF(6, 9.5), QPointF(9, 9.5));
        p.drawLine(QPointF(15, 9.5), QPointF(18, 9.5));
    });
    // A name badge: a card hanging from its clip, a head and shoulders and two lines.
    add("badge", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 6.5, 18, 14), 2, 2);
        p.drawRect(QRectF(10, 3.5, 4, 4.5));
        p.drawEllipse(QPointF(8.5, 12.5), 2, 2);
        p.drawArc(QRectF(5, 15, 7, 5), 0, 180 * 16);
        p.drawLine(QPointF(14, 12), QPointF(18, 12));
        p.drawLine(QPointF(14, 16), QPointF(18, 16));
    });
    // A supervisor: a person in front with a second, smaller one behind the shoulder.
    add("supervisor_account", [](QPainter& p) {
        p.drawEllipse(QPointF(9, 8.5), 3.4, 3.4);
        p.drawArc(QRectF(2.5, 14.5, 13, 11), 0, 180 * 16);
        p.drawEllipse(QPointF(16.8, 7.2), 2.5, 2.5);
        p.drawArc(QRectF(14.5, 12.5, 8, 8), 0, 120 * 16);
    });
    // A cog: a ring with eight teeth around a hole (settings).
    add("settings", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.drawEllipse(QPointF(12, 12), 6.2, 6.2);
        for (int tooth = 0; tooth < 8; ++tooth) {
            const double angle = tooth * M_PI / 4.0;
            p.drawLine(QPointF(12 + 6.2 * std::cos(angle), 12 + 6.2 * std::sin(angle)),
                       QPointF(12 + 8.8 * std::cos(angle), 12 + 8.8 * std::sin(angle)));
        }
    });
    // A square speech bubble with three dots (a text message).
    add("sms", [](QPainter& p) {
        QPainterPath bubble = polyline({{4, 4}, {20, 4}, {20, 16}, {9, 16}, {4, 20.5}});
        bubble.closeSubpath();
        p.drawPath(bubble);
        for (const double x : {8.5, 12.0, 15.5}) {
            fillDot(p, {x, 10}, 1.2);
        }
    });
    // Angle brackets around a slash (a code).
    add("code", [](QPainter& p) {
        p.drawPath(polyline({{8, 7}, {3, 12}, {8, 17}}));
        p.drawPath(polyline({{16, 7}, {21, 12}, {16, 17}}));
        p.drawLine(QPointF(13.5, 5.5), QPointF(10.5, 18.5));
    });
    // Two people side by side, of one size (contacts, a CRM).
    add("people", [](QPainter& p) {
        p.drawEllipse(QPointF(8, 8.5), 3, 3);
        p.drawArc(QRectF(2.5, 14.5, 11, 9), 0, 180 * 16);
        p.drawEllipse(QPointF(16, 8.5), 3, 3);
        p.drawArc(QRectF(10.5, 14.5, 11, 9), 0, 180 * 16);
    });
    // A ring with three dots: waiting for a review.
    add("pending", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        for (const double x : {8.0, 12.0, 16.0}) {
            fillDot(p, {x, 12}, 1.3);
        }
    });
    // A telephone handset.
    add("phone", [](QPainter& p) { p.drawPath(handsetPath(1.0, QPointF(0, 0))); });
    // A filled map pin with a round hole: a place on a map.
    add("location_pin", [](QPainter& p) {
        QPainterPath pin;
        pin.moveTo(12, 22);
        pin.cubicTo(12, 22, 4.5, 14.5, 4.5, 9.5);
        pin.arcTo(QRectF(4.5, 2, 15, 15), 180, -180);
        pin.cubicTo(19.5, 14.5, 12, 22, 12, 22);
        pin.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(12, 9.5), 2.8, 2.8);
        p.save();
        p.setBrush(p.pen().color());
        p.setPen(Qt::NoPen);
        p.drawPath(pin.subtracted(hole));
        p.restore();
    });
    // A lightning flash.
    add("flash_on", [](QPainter& p) {
        QPainterPath bolt = polyline({{14, 2.5}, {6, 13.5}, {11.5, 13.5}, {10, 21.5}, {18, 10.5}, {12.5, 10.5}, {14, 2.5}});
        bolt.closeSubpath();
        p.drawPath(bolt);
    });
    // A head in profile with a thought inside it.
    add("psychology_alt", [](QPainter& p) {
        QPainterPath head;
        head.moveTo(9, 21);
        head.lineTo(9, 17.5);
        head.cubicTo(6, 16, 4.5, 13, 4.5, 10.5);
        head.cubicTo(4.5, 6, 8, 3, 12, 3);
        head.cubicTo(16, 3, 19, 6, 19, 10);
        head.lineTo(20.5, 13.5);
        head.lineTo(18.5, 13.5);
        head.lineTo(18.5, 16);
        head.cubicTo(18.5, 17, 17.5, 18, 16.5, 18);
        head.lineTo(15, 18);
        head.lineTo(15, 21);
        p.drawPath(head);
        p.drawArc(QRectF(9.5, 6.5, 5, 5), 30 * 16, 240 * 16);
        fillDot(p, {12, 13.5}, 0.9);
    });
    // A ring with a tick: done, drawn as an outline.
    add("check_circle_outline", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPath(polyline({{8, 12.5}, {10.8, 15.2}, {16.2, 9.2}}));
    });
    // A ring with a minus across it: switched off.
    add("remove_circle_outline", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
    });
    // A page with a folded corner and a dollar sign on it: a money request.
    add("request_page", [](QPainter& p) {
        p.drawPath(polyline({{14, 3}, {6, 3}, {6, 21}, {18, 21}, {18, 7}, {14, 3}, {14, 7}, {18, 7}}));
        // The money glyph's dollar at half its size, centred on the page below the fold.
        p.drawPath(dollarPath(0.5, QPointF(6, 7)));
    });
    // A ring crossed from corner to corner: not allowed.
    add("block", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(5.6, 5.6), QPointF(18.4, 18.4));
    });
    // A shop front with a plus: add a business.
    add("add_business", [](QPainter& p) {
        p.drawPath(polyline({{3, 9}, {4.5, 4}, {17.5, 4}, {19, 9}, {3, 9}}));
        p.drawPath(polyline({{4.5, 9}, {4.5, 20}, {13, 20}}));
        p.drawLine(QPointF(17.5, 9), QPointF(17.5, 13));
        p.drawRect(QRectF(7.5, 13, 4, 7));
        p.drawLine(QPointF(18.5, 15), QPointF(18.5, 22));
        p.drawLine(QPointF(15, 18.5), QPointF(22, 18.5));
    });
    // A rocket rising at an angle, its window and its flame.
    add("rocket_launch", [](QPainter& p) {
        QPainterPath body;
        body.moveTo(20.5, 3.5);
        body.cubicTo(15, 3.5, 10.5, 7.5, 8.5, 13);
        body.lineTo(11, 15.5);
        body.cubicTo(16.5, 13.5, 20.5, 9, 20.5, 3.5);
        p.drawPath(body);
        p.drawEllipse(QPointF(15.5, 8.5), 1.6, 1.6);
        p.drawPath(polyline({{9.5, 11}, {5.5, 10.5}, {3.5, 12.5}, {8.5, 13}}));
        p.drawPath(polyline({{13, 14.5}, {13.5, 18.5}, {11.5, 20.5}, {11, 15.5}}));
        p.drawLine(QPointF(7, 17), QPointF(4, 20));
    });
    // A ring holding a play triangle.
    add("play_circle", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        QPainterPath play = polyline({{10, 8}, {16, 12}, {10, 16}, {10, 8}});
        play.closeSubpath();
        p.save();
        p.setBrush(p.pen().color());
        p.drawPath(play);
        p.restore();
    });
    // A padlock whose shackle stands open.
    add("lock_open", [](QPainter& p) {
        p.drawArc(QRectF(12, 2.5, 8, 10), 0, 180 * 16);
        p.drawLine(QPointF(20, 7.5), QPointF(20, 9.5));
        p.drawLine(QPointF(12, 7.5), QPointF(12, 11));
        p.drawRoundedRect(QRectF(4, 11, 14, 10), 2, 2);
        fillDot(p, {11, 16}, 1.3);
    });
    // Two stacked server units, each with its status light and a short slot: name servers, DNS.
    add("dns", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 3.5, 18, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3, 13.5, 18, 7), 1.5, 1.5);
        fillDot(p, {7, 7}, 1.3);
        fillDot(p, {7, 17}, 1.3);
        p.drawLine(QPointF(11, 7), QPointF(17, 7));
        p.drawLine(QPointF(11, 17), QPointF(17, 17));
    });
    // A payment card: the card, its magnetic stripe and a short line of digits.
    add("credit_card", [](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        p.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        p.drawLine(QPointF(6, 15), QPointF(10, 15));
    });
    // A camera with a plus at its top corner: add a photo.
    add("add_a_photo", [](QPainter& p) {
        p.drawPath(polyline({{14, 7}, {9.5, 7}, {8, 9}, {4, 9}, {3, 10}, {3, 19.5}, {4, 20.5}, {19, 20.5}, {20, 19.5}, {20, 13}}));
        p.drawEllipse(QPointF(11.5, 14.5), 3.2, 3.2);
        p.drawLine(QPointF(19, 2.5), QPointF(19, 9));
        p.drawLine(QPointF(15.75, 5.75), QPointF(22.25, 5.75));
    });
    // A speech bubble with a plus inside: start a new conversation.
    add("add_comment", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
        p.drawPath(polyline({{8, 17}, {7, 21}, {12, 17}}));
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13.5));
        p.drawLine(QPointF(9, 10.5), QPointF(15, 10.5));
    });
    // Two speech bubbles, one behind the other: a conversation.
    add("forum", [](QPainter& p) {
        p.drawPath(polyline({{15.5, 4}, {3.5, 4}, {2.5, 5}, {2.5, 12.5}, {3.5, 13.5}, {5, 13.5}, {5, 16.5}, {8, 13.5}, {15.5, 13.5}, {16.5, 12.5}, {16.5, 5}, {15.5, 4}}));
        p.drawPath(polyline({{19, 8}, {20.5, 8}, {21.5, 9}, {21.5, 16.5}, {20.5, 17.5}, {19, 17.5}, {19, 20.5}, {16, 17.5}, {9.5, 17.5}, {8.5, 16.5}}));
    });
    // An open folder: its back and its front leaf tilted open.
    add("folder_open", [](QPainter& p) {
        p.drawPath(polyline({{3, 19}, {3, 5.5}, {4, 4.5}, {9, 4.5}, {11, 6.5}, {19, 6.5}, {20, 7.5}, {20, 10}}));
        p.drawPath(polyline({{3, 19}, {6, 10.5}, {22, 10.5}, {19, 19}, {3, 19}}));
    });
    // A closed folder.
    add("folder", [](QPainter& p) {
        p.drawPath(polyline({{3, 19}, {3, 5.5}, {4, 4.5}, {9, 4.5}, {11, 6.5}, {20, 6.5}, {21, 7.5}, {21, 18}, {20, 19}, {3, 19}}));
        p.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
    });
    // A folder with a person on it: shared documents.
    add("folder_shared", [](QPainter& p) {
        p.drawPath(polyline({{3, 19}, {3, 5.5}, {4, 4.5}, {9, 4.5}, {11, 6.5}, {20, 6.5}, {21, 7.5}, {21, 18}, {20, 19}, {3, 19}}));
        p.drawEllipse(QPointF(14.5, 11.5), 2, 2);
        p.drawPath(polyline({{10.5, 17}, {11.5, 15}, {14.5, 14.3}, {17.5, 15}, {18.5, 17}}));
    });
    // A pencil: edit.
    add("edit", [](QPainter& p) {
        p.drawPath(polyline({{4, 20}, {4.5, 16}, {15.5, 5}, {19, 8.5}, {8, 19.5}, {4, 20}}));
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
    });
    // A person with a small shield at their side: an administrator.
    add("admin_panel_settings", [](QPainter& p) {
        p.drawEllipse(QPointF(9.5, 7.5), 3.5, 3.5);
        p.drawPath(polyline({{3, 20}, {3, 17.5}, {4.5, 14.5}, {9.5, 13}, {12, 13.4}}));
        QPainterPath shield;
        shield.moveTo(17.5, 11.5);
        shield.lineTo(21.5, 13);
        shield.lineTo(21.5, 16);
        shield.cubicTo(21.5, 18.4, 19.8, 20.2, 17.5, 21);
        shield.cubicTo(15.2, 20.2, 13.5, 18.4, 13.5, 16);
        shield.lineTo(13.5, 13);
        shield.closeSubpath();
        p.drawPath(shield);
    });
    // A padlock with a small clock at its corner: kept private, priced later.
    add("lock_clock", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 10, 11, 9.5), 1.5, 1.5);
        p.drawArc(QRectF(5.5, 4, 7, 10), 0, 180 * 16);
        p.drawEllipse(QPointF(17.5, 16.5), 4.5, 4.5);
        p.drawPath(polyline({{17.5, 14}, {17.5, 16.8}, {19.3, 17.8}}));
    });
    // A route: a winding path between a start point and an end point.
    add("route", [](QPainter& p) {
        p.drawEllipse(QPointF(6, 19), 2.2, 2.2);
        p.drawEllipse(QPointF(18, 5), 2.2, 2.2);
        QPainterPath path(QPointF(8.2, 19));
        path.lineTo(15, 19);
        path.cubicTo(QPointF(19.5, 19), QPointF(19.5, 12), QPointF(15, 12));
        path.lineTo(9, 12);
        path.cubicTo(QPointF(4.5, 12), QPointF(4.5, 5), QPointF(9, 5));
        path.lineTo(15.8, 5);
        p.drawPath(path);
    });
    // A title: a capital T.
    add("title", [](QPainter& p) {
        p.drawLine(QPointF(5, 5), QPointF(19, 5));
        p.drawLine(QPointF(12, 5), QPointF(12, 20));
    });
    // A photo library: a picture with a mountain in front of a second frame.
    add("photo_library", [](QPainter& p) {
        p.drawRoundedRect(QRectF(7, 3, 14, 14), 1.5, 1.5);
        p.drawPath(polyline({{3, 7}, {3, 21}, {17, 21}}));
        p.drawPath(polyline({{9, 14.5}, {12.5, 10.5}, {15, 13}, {16.5, 11.5}, {19, 14.5}}));
    });
    // An error: an exclamation mark in a circle.
    add("error_outline", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        fillDot(p, {12, 16.2}, 1.2);
    });
    // A phone seen from the front: the body and a dot for its button.
    add("phone_iphone", [](QPainter& p) {
        p.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
        fillDot(p, {12, 18.5}, 1.0);
    });
    // Leaving: a door frame open at the end edge and an arrow out through it.
    add("logout", [](QPainter& p) {
        p.drawPath(polyline({{10, 4}, {5, 4}, {5, 20}, {10, 20}}));
        p.drawLine(QPointF(10, 12), QPointF(20, 12));
        p.drawPath(polyline({{16, 8}, {20, 12}, {16, 16}}));
    });
    // Three joined nodes: one at the start edge, two at the end.
    add("share", [](QPainter& p) {
        p.drawEllipse(QPointF(18, 5.5), 2.5, 2.5);
        p.drawEllipse(QPointF(6, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(18, 18.5), 2.5, 2.5);
        p.drawLine(QPointF(8.2, 10.8), QPointF(15.8, 6.7));
        p.drawLine(QPointF(8.2, 13.2), QPointF(15.8, 17.3));
    });
    // An eye: two arcs meeting at the corners, the pupil inside.
    add("visibility", [](QPainter& p) {
        QPainterPath eye;
        eye.moveTo(2.5, 12);
        eye.quadTo(12, 2.5, 21.5, 12);
        eye.quadTo(12, 21.5, 2.5, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
    });
    // The eye struck through (the text is shown; tap to hide it).
    add("visibility_off", [](QPainter& p) {
        QPainterPath eye;
        eye.moveTo(2.5, 12);
        eye.quadTo(12, 2.5, 21.5, 12);
        eye.quadTo(12, 21.5, 2.5, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
    });
    // A sheet with a folded corner and "PDF" drawn in thin strokes (a glyph, not text).
    add("picture_as_pdf", [](QPainter& p) {
        p.drawPath(polyline({{14, 3}, {5.5, 3}, {5.5, 21}, {18.5, 21}, {18.5, 7.5}, {14, 3}}));
        p.drawPath(polyline({{14, 3}, {14, 7.5}, {18.5, 7.5}}));
        p.save();
        QPen pen = p.pen();
        pen.setWidthF(pen.widthF() * 0.55);
        p.setPen(pen);
        QPainterPath letters;
        // P
        letters.moveTo(7.6, 18);
        letters.lineTo(7.6, 12.5);
        letters.lineTo(8.9, 12.5);
        letters.cubicTo(10.4, 12.5, 10.4, 15.3, 8.9, 15.3);
        letters.lineTo(7.6, 15.3);
        // D
        letters.moveTo(11, 12.5);
        letters.lineTo(11, 18);
        letters.cubicTo(14.2, 18, 14.2, 12.5, 11, 12.5);
        // F
        letters.moveTo(15, 18);
        letters.lineTo(15, 12.5);
        letters.lineTo(17.3, 12.5);
        letters.moveTo(15, 15.2);
        letters.lineTo(16.8, 15.2);
        p.drawPath(letters);
        p.restore();
    });
    // Bars in a frame with a trend over them.
    add("analytics", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.drawLine(QPointF(8, 17), QPointF(8, 13));
        p.drawLine(QPointF(12, 17), QPointF(12, 10.5));
        p.drawLine(QPointF(16, 17), QPointF(16, 12));
        p.drawPath(polyline({{7, 10}, {10.5, 7}, {13.5, 9}, {17, 6.5}}));
    });
    // A box open at its top end corner with an arrow leaving through it.
    add("open_in_new", [](QPainter& p) {
        p.drawPath(polyline({{11, 4.5}, {4.5, 4.5}, {4.5, 19.5}, {19.5, 19.5}, {19.5, 13}}));
        p.drawLine(QPointF(11, 13), QPointF(19.5, 4.5));
        p.drawPath(polyline({{14, 4.5}, {19.5, 4.5}, {19.5, 10}}));
    });
    // A picture frame torn across the middle.
    add("broken_image", [](QPainter& p) {
        p.drawPath(polyline({{3.5, 12}, {3.5, 4.5}, {20.5, 4.5}, {20.5, 10}, {17, 13}, {13, 10}, {9, 14}, {6, 11}, {3.5, 12}}));
        p.drawPath(polyline({{3.5, 16}, {6, 14.5}, {9, 17.5}, {13, 13.5}, {17, 16.5}, {20.5, 13.5}, {20.5, 19.5}, {3.5, 19.5}, {3.5, 16}}));
    });
    add("call", [](QPainter& p) { p.drawPath(handsetPath(1, {0, 0})); });
    // A round chat bubble with its tail at the bottom start and a small handset inside (click to chat).
    add("chat", [](QPainter& p) {
        QPainterPath bubble;
        bubble.moveTo(6, 18.2);
        bubble.arcTo(QRectF(3, 3, 18, 18), 225, -330);
        bubble.lineTo(3.5, 20.5);
        bubble.closeSubpath();
        p.drawPath(bubble);
        p.save();
        QPen pen = p.pen();
        pen.setWidthF(pen.widthF() * 0.7);
        p.setPen(pen);
        p.drawPath(handsetPath(0.5, {6.2, 6.2}));
        p.restore();
    });
    add("zoom_in", [](QPainter& p) {
        lens(p);
        p.drawLine(QPointF(8, 10.5), QPointF(13, 10.5));
        p.drawLine(QPointF(10.5, 8), QPointF(10.5, 13));
    });
    add("zoom_out", [](QPainter& p) {
        lens(p);
        p.drawLine(QPointF(8, 10.5), QPointF(13, 10.5));
    });
    // A chain link (two open halves and the bar between) with a plus at the bottom end: add a link.
    add("add_link", [](QPainter& p) {
        p.drawPath(polyline({{9.5, 6}, {6, 6}, {2.5, 10}, {6, 14}, {9.5, 14}}));
        p.drawPath(polyline({{14.5, 6}, {18, 6}, {21.5, 10}, {20.5, 11.2}}));
        p.drawLine(QPointF(8, 10), QPointF(16, 10));
        p.drawLine(QPointF(18, 14), QPointF(18, 21));
        p.drawLine(QPointF(14.5, 17.5), QPointF(21.5, 17.5));
    });
    // A trophy: a cup with two handles on a stem and a base (a deal closed).
    add("emoji_events", [](QPainter& p) {
        QPainterPath cup;
        cup.moveTo(7, 4);
        cup.lineTo(17, 4);
        cup.lineTo(17, 9);
        cup.cubicTo(17, 12.5, 14.8, 14.5, 12, 14.5);
        cup.cubicTo(9.2, 14.5, 7, 12.5, 7, 9);
        cup.closeSubpath();
        p.drawPath(cup);
        p.drawPath(polyline({{7, 6}, {4, 6}, {4, 8}, {5.5, 10.5}, {7.6, 11.2}}));
        p.drawPath(polyline({{17, 6}, {20, 6}, {20, 8}, {18.5, 10.5}, {16.4, 11.2}}));
        p.drawLine(QPointF(12, 14.5), QPointF(12, 17.5));
        p.drawPath(polyline({{8, 20}, {8.5, 17.5}, {15.5, 17.5}, {16, 20}, {8, 20}}));
    });
    // A browser window (its title bar drawn) with an arrow rising out of its bottom edge: open in the browser.
    add("open_in_browser", [](QPainter& p) {
        p.drawPath(polyline({{8, 19.5}, {4.5, 19.5}, {3.5, 18.5}, {3.5, 5.5}, {4.5, 4.5}, {19.5, 4.5}, {20.5, 5.5},
                             {20.5, 18.5}, {19.5, 19.5}, {16, 19.5}}));
        p.drawLine(QPointF(3.5, 8.5), QPointF(20.5, 8.5));
        p.drawLine(QPointF(12, 21), QPointF(12, 12));
        p.drawPath(polyline({{8.5, 15.5}, {12, 12}, {15.5, 15.5}}));
    });
    // A frame with two corner brackets inside it, at opposite corners: a canvas's aspect ratio.
    add("aspect_ratio", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawPath(polyline({{6.5, 11}, {6.5, 8.5}, {9.5, 8.5}}));
        p.drawPath(polyline({{14.5, 15.5}, {17.5, 15.5}, {17.5, 13}}));
    });
    // A head and shoulders struck through: no person to show.
    add("person_off", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 8), 3.5, 3.5);
        p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
    });
    // A contact card with a handset: a card, a head and shoulders at its start and a receiver at its end.
    add("contact_phone", [](QPainter& p) {
        p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        p.drawEllipse(QPointF(8, 10.5), 2.2, 2.2);
        p.drawArc(QRectF(4.5, 13.5, 7, 5), 0, 180 * 16);
        QPainterPath receiver;
        receiver.moveTo(15, 8.5);
        receiver.cubicTo(13.6, 10.6, 13.6, 13.4, 15, 15.5);
        p.drawPath(receiver);
        p.drawLine(QPointF(15, 8.5), QPointF(17.5, 8.5));
        p.drawLine(QPointF(15, 15.5), QPointF(17.5, 15.5));
    });
    // A question sheet: a square with a question mark, a second sheet showing behind its bottom start
    // corner (a questionnaire).
    add("quiz", [](QPainter& p) {
        p.drawRoundedRect(QRectF(7.5, 3.5, 13, 13), 1.5, 1.5);
        p.drawPath(polyline({{3.5, 7.5}, {3.5, 20.5}, {16.5, 20.5}}));
        QPainterPath q;
        q.moveTo(12, 8.2);
        q.cubicTo(12, 6, 16, 6, 16, 8.2);
        q.cubicTo(16, 9.8, 14, 9.8, 14, 11.6);
        p.drawPath(q);
        fillDot(p, {14, 14}, 0.9);
    });
    // A contact page: a sheet with its top end corner folded, a head and shoulders on it.
    add("contact_page", [](QPainter& p) {
        QPainterPath sheet = polyline({{14.5, 2.5}, {5, 2.5}, {5, 21.5}, {19, 21.5}, {19, 7}, {14.5, 2.5}});
        p.drawPath(sheet);
        p.drawPath(polyline({{14.5, 2.5}, {14.5, 7}, {19, 7}}));
        p.drawEllipse(QPointF(12, 11.5), 2.4, 2.4);
        p.drawArc(QRectF(7.5, 15.5, 9, 6), 0, 180 * 16);
    });
    // A clipboard: a board with its clip at the top and three lines of text (a form filled in).
    add("assignment", [](QPainter& p) {
        p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 2, 2);
        p.drawRoundedRect(QRectF(9, 2.5, 6, 3.5), 1, 1);
        p.drawLine(QPointF(8, 10.5), QPointF(16, 10.5));
        p.drawLine(QPointF(8, 14), QPointF(16, 14));
        p.drawLine(QPointF(8, 17.5), QPointF(13, 17.5));
    });
    // A stopwatch: a dial with its hand from the centre, the crown button on top (a duration).
    add("timer", [](QPainter& p) {
        p.drawEllipse(QPointF(12, 13.5), 7.5, 7.5);
        p.drawLine(QPointF(12, 13.5), QPointF(12, 9));
        p.drawLine(QPointF(9.5, 2.5), QPointF(14.5, 2.5));
        p.drawLine(QPointF(12, 2.5), QPointF(12, 6));
        p.drawLine(QPointF(18, 6.5), QPointF(19.5, 5));
    });
}

}  // namespace app_icons::glyphs
