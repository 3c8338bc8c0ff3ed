// Re-encoding picked listing photos off the UI thread, and small thumbnails.
#include "screens/listings/wizard/listing_wizard_images.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace listing_wizard_images {

namespace {

// Turns picked image paths into JPEG files of limited width, and makes square thumbnails. prepare
// runs prepareNow on a thread-pool thread and hands back its result; prepareNow puts each picked
// path either into the written files or into the refused ones, so one bad image does not stop the
// rest. Both decoding functions read the image's size first, so the reader can scale while it
// decodes.
constexpr qint64 kMaxPixels = 100'000'000;

// Atomic because several runs may overlap on pool threads; the number in the file name keeps two
// photos with the same base name apart.
std::atomic<int> g_listingImageSerial{0};

}  // namespace

Prepared prepareNow(const QStringList& picked, const QString& folder) {
    Prepared prepared;
    QDir().mkpath(folder);
    for (const QString& path : picked) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels) {
            prepared.refused.append(path);
            continue;
        }
        if (size.width() > kMaxWidth) {
            // 5000 x 3000 becomes 2400 x 1440. For 12000 x 4 the division gives 0, which the floor
            // of 1 corrects.
            reader.setScaledSize(QSize(kMaxWidth, std::max(1, int(qint64(size.height()) * kMaxWidth / size.width()))));
        }
        QImage image = reader.read();
        if (image.isNull()) {
            prepared.refused.append(path);
            continue;
        }
        // The size read above is the stored one: 2000 x 3000 passes that test, but turned by 90
        // degrees it is 3000 wide and shrinks here to 2400 x 1600.
        if (image.width() > kMaxWidth) {  // turned by its orientation tag
            image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
        }
        const QString name = QStringLiteral("%1-%2.jpg")
                                 .arg(g_listingImageSerial.fetch_add(1) + 1)
                                 .arg(QFileInfo(path).completeBaseName());
        const QString target = QDir(folder).filePath(name);
        QImageWriter writer(target, "jpg");
        writer.setQuality(kJpegQuality);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
            prepared.refused.append(path);
            continue;
        }
        prepared.files.append(target);
    }
    return prepared;
}

QCoro::Task<Prepared> prepare(QStringList picked, QString folder) {
    QFuture<Prepared> work = QtConcurrent::run(&prepareNow, picked, folder);
    co_return co_await work;
}

QImage thumbnail(const QString& path, int side) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && side > 0) {
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    const QImage covered = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Cuts the middle square: with side 100, a 400 x 200 picture is scaled to 200 x 100 and copied
    // from x = 50.
    return covered.copy((covered.width() - side) / 2, (covered.height() - side) / 2, side, side);
}

}  // namespace listing_wizard_images
