// Internal to the icon set: what the files drawing its glyphs share.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

namespace app_icons::glyphs {

// Every icon is drawn on a 24 × 24 grid with a 2-unit rounded stroke (heavier for a control's face).
using Draw = std::function<void(QPainter&)>;
inline constexpr double kStroke = 2.0;

// Adds a glyph to the set. A name is drawn once: a second drawing under a name already taken would never
// be shown (the first stays), so it stops a debug build at start.
inline void addGlyph(std::map<QString, Draw>& table, const char* name, Draw draw) {
    [[maybe_unused]] const bool added = table.emplace(QString::fromLatin1(name), std::move(draw)).second;
    Q_ASSERT_X(added, "app_icons", name);
}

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

// A dot of radius `r`; one no wider than a stroke grows with a heavier stroke (a larger one is a shape).
inline void fillDot(QPainter& p, QPointF c, double r) {
    if (p.pen().style() != Qt::NoPen && r <= kStroke) {
        r *= p.pen().widthF() / kStroke;
    }
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.restore();
}

// A dollar sign on the 24 grid (the S and its upright stem), scaled by `scale` and moved by `offset` (the
// money glyphs share it).
inline QPainterPath dollarPath(double scale, QPointF offset) {
    const auto at = [scale, offset](double x, double y) { return QPointF(offset.x() + x * scale, offset.y() + y * scale); };
    QPainterPath path;
    path.moveTo(at(16, 8));
    path.cubicTo(at(15, 5), at(8, 5), at(8, 8.5));
    path.cubicTo(at(8, 12), at(16, 11.5), at(16, 15.5));
    path.cubicTo(at(16, 19), at(9, 19), at(8, 16));
    path.moveTo(at(12, 3));
    path.lineTo(at(12, 21));
    return path;
}

// A telephone handset on the 24 grid, scaled by `scale` and moved by `offset` (the call glyphs share it).
inline QPainterPath handsetPath(double scale, QPointF offset) {
    const auto at = [scale, offset](double x, double y) { return QPointF(offset.x() + x * scale, offset.y() + y * scale); };
    QPainterPath path;
    path.moveTo(at(5, 4.5));
    path.lineTo(at(9, 4.5));
    path.lineTo(at(10.5, 8.5));
    path.lineTo(at(8.5, 10));
    path.cubicTo(at(9.5, 12), at(12, 14.5), at(14, 15.5));
    path.lineTo(at(15.5, 13.5));
    path.lineTo(at(19.5, 15));
    path.lineTo(at(19.5, 19));
    path.cubicTo(at(11, 19.5), at(4.5, 13), at(5, 4.5));
    return path;
}

// The glyphs of tools and topics (the AI chat's modes among them), kept apart from the main table.
void addToolGlyphs(std::map<QString, Draw>& table);
// The glyphs of a home and its details (house, sofa, bed, bathtub, parking, place, e-mail, number sign…).
void addHomeGlyphs(std::map<QString, Draw>& table);
// The glyphs of voice conversations (microphone, hang-up, equaliser).
void addVoiceGlyphs(std::map<QString, Draw>& table);
// The glyphs of map layers (office building, tram, bus, boat, information, sync).
void addMapGlyphs(std::map<QString, Draw>& table);
// The glyphs of actions on files and media (share, view, PDF, analytics, open in new, zoom).
void addActionGlyphs(std::map<QString, Draw>& table);
// The glyphs of the calculators (calculator, price change, square foot, piggy bank, repeating event…).
void addCalculatorGlyphs(std::map<QString, Draw>& table);

}  // namespace app_icons::glyphs
