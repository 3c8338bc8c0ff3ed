// Internal to the icon set: what the files drawing its glyphs share.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

namespace app_icons::glyphs {

// Every icon is drawn on a 24 × 24 grid with a 2-unit rounded stroke.
using Draw = std::function<void(QPainter&)>;

inline QPainterPath polyline(std::initializer_list<QPointF> points) {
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

inline void fillDot(QPainter& p, QPointF c, double r) {
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.restore();
}

// The glyphs of tools and topics (the AI chat's modes among them), kept apart from the main table.
void addToolGlyphs(std::map<QString, Draw>& table);
// The glyphs of voice conversations (microphone, hang-up, equaliser).
void addVoiceGlyphs(std::map<QString, Draw>& table);
// The glyphs of map layers (office building, tram, bus, boat, information, sync).
void addMapGlyphs(std::map<QString, Draw>& table);
// The glyphs of actions on files and media (share, view, PDF, analytics, open in new, zoom).
void addActionGlyphs(std::map<QString, Draw>& table);

}  // namespace app_icons::glyphs
