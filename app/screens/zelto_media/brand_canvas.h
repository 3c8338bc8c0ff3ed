// Drawing a branded image: the photo cropped to the canvas and colour-graded, then the scrim, frame,
// badge, headline, contact bar and logo over it. The page's canvas and the PNG export draw with the
// same function, so the export holds exactly what the canvas shows.
#pragma once

#include "screens/zelto_media/brand_studio_rules.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

class QPainter;

namespace brand_canvas {

// `photo` scaled to cover `target` pixels, cropped around its centre (a null image stays null).
[[nodiscard]] QImage coverScaled(const QImage& photo, const QSize& target);
// `image` through the colour matrix (RGB32 out; the same image when the matrix is the identity). The
// alpha row is the identity in every grade, so alpha is kept.
[[nodiscard]] QImage graded(const QImage& image, const brand_studio::ColorMatrix& matrix);

// What one drawing needs besides the photo.
struct Scene {
    brand_studio::Settings settings;
    double width = 460;  // W, logical pixels
    QImage logo;
    QColor brandColor;
    brand_studio::ContactLine contact;
};

// Draws the composition into (0, 0, W, W / aspect) in logical pixels. `photo` (already cropped and
// graded, any pixel size) fills the canvas; none draws only the overlays.
void paint(QPainter& painter, const Scene& scene, const QImage& photo);

// The export: the full photo cropped and graded at the export's pixel size (never the preview), the
// overlays drawn at the canvas width × the export ratio, encoded as PNG. Empty when it cannot be made.
[[nodiscard]] QByteArray renderPng(const Scene& scene, const QImage& fullPhoto);
// The same image before encoding (what the PNG holds).
[[nodiscard]] QImage renderImage(const Scene& scene, const QImage& fullPhoto);

}  // namespace brand_canvas
