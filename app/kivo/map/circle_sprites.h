// The pictures of a map's circles, each look drawn once: a circle's radius is in screen pixels, so one
// antialiased picture per radius, colours, stroke and pixel ratio serves every circle that looks alike
// at every zoom, and a frame or a kept layer copies it instead of filling and stroking the circle anew.
#pragma once

#include <QColor>
#include <QImage>

#include <vector>

struct MapCircle;

class CircleSprites {
public:
    // Looks kept before the table starts again (a map shows a handful: a few tones, a few radii).
    static constexpr std::size_t kMaxLooks = 64;

    struct Sprite {
        QImage image;  // device pixels, its device pixel ratio set
        int half = 0;  // logical pixels from the picture's corner to the circle's centre
    };

    // The picture of `circle` (its own colours, else `fill` and `stroke`) at `ratio`.
    [[nodiscard]] const Sprite& sprite(const MapCircle& circle, const QColor& fill, const QColor& stroke,
                                       double ratio);
    // Half the side of a circle's picture in logical pixels (what it covers around its centre).
    [[nodiscard]] static int halfSide(const MapCircle& circle);
    void clear() { m_looks.clear(); }
    [[nodiscard]] qint64 bytes() const;

private:
    struct Look {
        double radius = 0;
        double strokeWidth = 0;
        QRgb fill = 0;
        QRgb stroke = 0;
        double ratio = 1;
        Sprite sprite;
    };
    std::vector<Look> m_looks;
};
