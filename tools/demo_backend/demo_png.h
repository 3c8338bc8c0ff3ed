// The stand-in's pictures as PNG bytes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// At zlib's fastest level (Qt maps a PNG quality of 80 to level 1): the stand-in draws its pictures at
// start and on request, over loopback their size hardly matters, and the default level takes three times
// as long, on every start of every end-to-end road.
inline QByteArray demoPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 80);
    return bytes;
}
