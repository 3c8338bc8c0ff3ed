// Glyphs of voice conversations: a microphone (on and off), a hang-up handset, an equaliser, an
// information mark and a transcript.
#include "ui/controls/app_icon_glyphs.h"

namespace app_icons::glyphs {

namespace {

// paintWithStroke has already scaled the painter, so these coordinates are units of a 24 by 24
// square. The cradle starts at 180 degrees and sweeps counter-clockwise through the bottom. Its
// ellipse is centred on (12, 12) and reaches down to 17.5, where the stand begins.
void microphone(QPainter& p) {
    p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
    p.drawArc(QRectF(5.5, 6.5, 13, 11), 180 * 16, 180 * 16);
    p.drawLine(QPointF(12, 17.5), QPointF(12, 21));
    p.drawLine(QPointF(8.5, 21), QPointF(15.5, 21));
}

}  // namespace

void addVoiceGlyphs(std::map<QString, Draw>& table) {
    auto add = [&table](const char* name, Draw draw) { addGlyph(table, name, std::move(draw)); };
    add("mic", microphone);
    add("mic_off", [](QPainter& p) {
        // The whole microphone is drawn again under the slash, so a change to its shape reaches
        // both states and the two stay in register when a button switches between them.
        microphone(p);
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
    });
    // A handset lying on its back.
    add("call_end", [](QPainter& p) {
        QPainterPath handset;
        handset.moveTo(3, 15);
        handset.cubicTo(3, 10.5, 21, 10.5, 21, 15);
        handset.lineTo(21, 16.5);
        handset.lineTo(17, 17);
        handset.lineTo(16, 14);
        handset.cubicTo(13.5, 13, 10.5, 13, 8, 14);
        handset.lineTo(7, 17);
        handset.lineTo(3, 16.5);
        // Adds the last short side, from (3, 16.5) back up to (3, 15).
        handset.closeSubpath();
        p.drawPath(handset);
    });
    add("graphic_eq", [](QPainter& p) {
        p.drawLine(QPointF(4, 10), QPointF(4, 14));
        p.drawLine(QPointF(8, 7), QPointF(8, 17));
        p.drawLine(QPointF(12, 3.5), QPointF(12, 20.5));
        p.drawLine(QPointF(16, 7), QPointF(16, 17));
        p.drawLine(QPointF(20, 10), QPointF(20, 14));
    });
    add("subtitles", [](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
        p.drawLine(QPointF(7, 11.5), QPointF(17, 11.5));
        p.drawLine(QPointF(7, 15), QPointF(13, 15));
    });
}

}  // namespace app_icons::glyphs
