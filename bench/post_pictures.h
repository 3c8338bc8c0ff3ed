// A portrait post picture (1080 × 1350 PNG: a sky and a few towers) varied by a seed, for the social
// publishing queues' benchmarks.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace bench_pictures {

inline QByteArray postPicture(int seed) {
    QImage image(1080, 1350, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 160, 90));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 60) % 360, 120, 230));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 80));
    for (int i = 0; i < 9; ++i) {
        painter.drawRect(120 * i + 10, 500 + (i * 71 + seed * 13) % 500, 80, 900);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace bench_pictures
