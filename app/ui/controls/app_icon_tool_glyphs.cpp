// Glyphs of tools and topics: a gavel, a chair, a price tag, a brush, a bar chart (also with a plus), scales,
// a chat bubble, a film clapper and a film slate, a gift card, a car, design tools, a house with a briefcase,
// a stop mark, a sensor and a video collection.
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
    // A bar chart in a frame open at the top end, a plus beside its tallest bar: add to a comparison.
    add("add_chart_bars", [](QPainter& p) {
        p.drawPath(polyline({{14, 4}, {4, 4}, {4, 20}, {20, 20}, {20, 10}}));
        p.drawLine(QPointF(8, 16.5), QPointF(8, 12.5));
        p.drawLine(QPointF(12, 16.5), QPointF(12, 8.5));
        p.drawLine(QPointF(16, 16.5), QPointF(16, 13));
        p.drawLine(QPointF(19, 2.5), QPointF(19, 7.5));
        p.drawLine(QPointF(16.5, 5), QPointF(21.5, 5));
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
    // A leaderboard: three podium blocks side by side, the middle one the tallest.
    add("leaderboard", [](QPainter& p) {
        p.drawPath(polyline({{3.5, 20.5}, {3.5, 12}, {9, 12}}));
        p.drawPath(polyline({{9, 20.5}, {9, 5.5}, {15, 5.5}, {15, 20.5}}));
        p.drawPath(polyline({{15, 9.5}, {20.5, 9.5}, {20.5, 20.5}}));
        p.drawLine(QPointF(3.5, 20.5), QPointF(20.5, 20.5));
    });
    // Query statistics: a rising line with a magnifying glass over its end.
    add("query_stats", [](QPainter& p) {
        p.drawPath(polyline({{3, 15}, {7.5, 9.5}, {11, 12.5}, {16, 5}, {21, 9}}));
        p.drawEllipse(QPointF(10.5, 17), 3, 3);
        p.drawLine(QPointF(12.7, 19.2), QPointF(15.5, 22));
    });
    // A heart monitor: a screen on a stand with a heartbeat running across it.
    add("monitor_heart", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 13), 2, 2);
        p.drawPath(polyline({{5, 11}, {8.5, 11}, {10, 7.5}, {12.5, 14}, {14, 10}, {15, 11}, {19, 11}}));
        p.drawLine(QPointF(12, 17), QPointF(12, 20));
        p.drawLine(QPointF(8.5, 20.5), QPointF(15.5, 20.5));
    });
    // Skip to next: a play triangle against a bar at its end.
    add("skip_next", [](QPainter& p) {
        QPainterPath play;
        play.moveTo(6, 6);
        play.lineTo(14.5, 12);
        play.lineTo(6, 18);
        play.closeSubpath();
        p.drawPath(play);
        p.drawLine(QPointF(18, 6), QPointF(18, 18));
    });
    // A floppy disk: a square with a cut corner, a label window on top and a round hub below.
    add("save", [](QPainter& p) {
        p.drawPath(polyline({{4, 4}, {16.5, 4}, {20, 7.5}, {20, 20}, {4, 20}, {4, 4}}));
        p.drawPath(polyline({{8, 4}, {8, 9}, {15, 9}, {15, 4}}));
        p.drawEllipse(QPointF(12, 15), 2.5, 2.5);
    });
    // A drive: the three-sided triangle of a shared drive with a plus at its lower end.
    add("add_to_drive", [](QPainter& p) {
        p.drawPath(polyline({{9, 3.5}, {15, 3.5}, {21, 14}, {18, 19}}));
        p.drawPath(polyline({{9, 3.5}, {3, 14}, {6, 19}, {13, 19}}));
        p.drawLine(QPointF(3, 14), QPointF(13, 14));
        p.drawLine(QPointF(18, 13.5), QPointF(18, 21.5));
        p.drawLine(QPointF(14, 17.5), QPointF(22, 17.5));
    });
    // A tab: a window whose top edge rises into a tab at its start.
    add("tab", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawPath(polyline({{3, 9.5}, {12, 9.5}, {12, 5}}));
    });
    // A film clapper: the slate with its striped, raised clapstick.
    add("movie", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3.5, 9.5, 17, 11), 1.5, 1.5);
        p.drawPath(polyline({{3.5, 9.5}, {3, 5.5}, {19.5, 3}, {20, 7}, {3.5, 9.5}}));
        p.drawLine(QPointF(8, 4.8), QPointF(9.8, 8.6));
        p.drawLine(QPointF(13.5, 4), QPointF(15.3, 7.8));
    });
    // A film slate: its frame with the striped band across the top.
    add("movie_creation", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 16.5), 1.5, 1.5);
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(6.5, 4), QPointF(8.5, 9));
        p.drawLine(QPointF(11, 4), QPointF(13, 9));
        p.drawLine(QPointF(15.5, 4), QPointF(17.5, 9));
    });
    // A gift card: the card with its strip, a bow on the top edge and the ribbon's two tails.
    add("card_giftcard", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 7, 18, 13.5), 1.5, 1.5);
        p.drawLine(QPointF(3, 15), QPointF(21, 15));
        p.drawEllipse(QPointF(9.4, 4.9), 1.9, 1.9);
        p.drawEllipse(QPointF(14.6, 4.9), 1.9, 1.9);
        p.drawPath(polyline({{8, 12}, {12, 7}, {16, 12}}));
    });
    // A car seen from the side: its body, the cabin and two wheels.
    add("directions_car", [](QPainter& p) {
        p.drawPath(polyline({{3, 16.5}, {3, 12}, {6.5, 11}, {9, 7}, {15.5, 7}, {18.5, 11}, {21, 12}, {21, 16.5},
                             {3, 16.5}}));
        p.drawLine(QPointF(6.5, 11), QPointF(18.5, 11));
        p.drawEllipse(QPointF(7.5, 17), 2, 2);
        p.drawEllipse(QPointF(16.5, 17), 2, 2);
    });
    // Design tools: a pencil and a ruler crossed.
    add("design_services", [](QPainter& p) {
        p.drawPath(polyline({{4, 17}, {17, 4}, {20, 7}, {7, 20}, {4, 20}, {4, 17}}));
        p.drawLine(QPointF(15, 6), QPointF(18, 9));
        p.drawPath(polyline({{4, 7}, {7, 4}, {20, 17}, {17, 20}, {4, 7}}));
    });
    // A house with a briefcase before it.
    add("house_briefcase", [](QPainter& p) {
        p.drawPath(polyline({{2.5, 11}, {10, 4}, {17.5, 11}}));
        p.drawPath(polyline({{4.5, 9.5}, {4.5, 19.5}, {10, 19.5}}));
        p.drawPath(polyline({{15.5, 9}, {15.5, 12}}));
        p.drawRoundedRect(QRectF(11.5, 13, 10, 7.5), 1.2, 1.2);
        p.drawPath(polyline({{14.5, 13}, {14.5, 11.5}, {18.5, 11.5}, {18.5, 13}}));
        p.drawLine(QPointF(11.5, 16.2), QPointF(21.5, 16.2));
    });
    // A stop mark: a rounded square.
    add("stop", [](QPainter& p) { p.drawRoundedRect(QRectF(6.5, 6.5, 11, 11), 1.5, 1.5); });
    // A sensor: a dot between two pairs of arcs opening outwards.
    add("sensors", [](QPainter& p) {
        fillDot(p, {12, 12}, 2);
        p.drawArc(QRectF(7, 7, 10, 10), 135 * 16, 90 * 16);
        p.drawArc(QRectF(7, 7, 10, 10), -45 * 16, 90 * 16);
        p.drawArc(QRectF(3, 3, 18, 18), 135 * 16, 90 * 16);
        p.drawArc(QRectF(3, 3, 18, 18), -45 * 16, 90 * 16);
    });
    // A video collection: a framed play mark with a stack of frames behind it.
    add("video_library", [](QPainter& p) {
        p.drawRoundedRect(QRectF(7.5, 3.5, 13, 13), 1.5, 1.5);
        p.drawPath(polyline({{3.5, 7.5}, {3.5, 20.5}, {16.5, 20.5}}));
        p.drawPath(polyline({{12, 7}, {16.5, 10}, {12, 13}, {12, 7}}));
    });
}

}  // namespace app_icons::glyphs
