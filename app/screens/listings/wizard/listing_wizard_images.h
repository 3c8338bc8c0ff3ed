// Picked listing photos made ready to upload: each decoded at reduced size off the UI thread (at most
// 2400 pixels wide, so a 50 MB photo is never decoded or sent whole) and written as a JPEG of quality 88
// into the wizard's own folder; and thumbnails decoded at the size they are shown.
#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>

namespace listing_wizard_images {

inline constexpr int kMaxWidth = 2400;
inline constexpr int kJpegQuality = 88;

struct Prepared {
    QStringList files;    // the written JPEGs, in the picked order
    QStringList refused;  // the picked paths that are not readable images
};

// Runs on a worker thread; the UI keeps painting.
QCoro::Task<Prepared> prepare(QStringList picked, QString folder);
// The work itself (tests call it directly).
[[nodiscard]] Prepared prepareNow(const QStringList& picked, const QString& folder);
// The image scaled to cover a `side` square, decoded at about that size.
[[nodiscard]] QImage thumbnail(const QString& path, int side);

}  // namespace listing_wizard_images
