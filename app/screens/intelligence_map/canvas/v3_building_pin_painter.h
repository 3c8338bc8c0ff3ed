// The circular face of a single-record pin on the intelligence map: a dark disc with a soft shadow and
// a ring that is white, or the theme's primary colour and thicker for the selected record. Fixed
// geometry on a 48 × 48 canvas, whatever size it is given.
#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

struct V3BuildingPinPainter {
    static constexpr double kCanvas = 48.0;
    static constexpr double kDisc = 38.0;
    static constexpr double kSelectedRing = 2.5;
    static constexpr double kRing = 1.5;
    // Dark navy, the disc in both themes.
    static constexpr unsigned kFill = 0xFF16232E;

    QColor fill;
    QColor ring;
    bool selected = false;

    // The face of a record: a primary ring for the selected one, white otherwise.
    [[nodiscard]] static V3BuildingPinPainter forRecord(bool selected, const QColor& primary);

    [[nodiscard]] double ringWidth() const { return selected ? kSelectedRing : kRing; }
    // `size` is not used: the face is the same on every canvas.
    void paint(QPainter& painter, const QSizeF& size = {}) const;
    [[nodiscard]] bool shouldRepaint(const V3BuildingPinPainter& previous) const;
};
