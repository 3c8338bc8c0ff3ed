/*
 * Turns picked image files into width-limited JPEG copies in a temporary folder. pickAndPrepare()
 * waits for the platform's picker and hands the paths to prepare(), which runs
 * encodeListingImages() on a worker. A path ends up either in files or in refused, so one bad
 * picture does not stop the rest.
 */
#include "screens/listings/listing_images.h"

#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "utils/worker_task.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

namespace {

PreparedListingImages encodeListingImages(const QStringList& paths) {
    PreparedListingImages prepared;
    prepared.folder = std::make_shared<QTemporaryDir>();
    // Without a folder nothing can be written, so the whole batch counts as refused.
    if (!prepared.folder->isValid()) {
        prepared.refused = paths;
        return prepared;
    }
    int index = 0;
    for (const QString& path : paths) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // The height passed as bound is the image's own, so the width decides: 4800x3600 becomes
        // 2400x1800.
        if (size.isValid() && size.width() > listing_images::kMaxWidth) {
            // Decoded at the reduced size (a JPEG decoder skips the detail it does not need).
            reader.setScaledSize(size.scaled(listing_images::kMaxWidth, size.height(), Qt::KeepAspectRatio));
        }
        QImage image = reader.read();
        if (image.isNull()) {
            prepared.refused.push_back(path);
            continue;
        }
        // The size read above is the one before rotation. A picture stored as 2000x4000 and turned
        // on its side arrives here 4000 wide and is reduced to 2400x1200.
        if (image.width() > listing_images::kMaxWidth) {
            image = image.scaledToWidth(listing_images::kMaxWidth, Qt::SmoothTransformation);
        }
        const QString base = QFileInfo(path).completeBaseName();
        // The number keeps equal names from different folders apart, as in "0-photo.jpg" and
        // "1-photo.jpg".
        const QString target = prepared.folder->filePath(QStringLiteral("%1-%2.jpg").arg(index++).arg(base));
        QImageWriter writer(target, "jpeg");
        writer.setQuality(listing_images::kJpegQuality);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
            prepared.refused.push_back(path);
            continue;
        }
        prepared.files.push_back(target);
    }
    return prepared;
}

}  // namespace

namespace listing_images {

QCoro::Task<PreparedListingImages> prepare(QStringList paths) {
    if (paths.isEmpty()) {
        co_return PreparedListingImages{};
    }
    QCoro::Task<PreparedListingImages> encoding = worker_task::run([paths] { return encodeListingImages(paths); });
    co_return co_await std::move(encoding);
}

QCoro::Task<PreparedListingImages> pickAndPrepare() {
    auto* picker = platform_services::get<platform::ImagePicker>();
    // Without a picker the result is an empty batch whose folder is null, the same as when nothing
    // was picked.
    if (!picker) {
        co_return PreparedListingImages{};
    }
    QCoro::Task<QStringList> picking = picker->pickImages();
    const QStringList chosen = co_await std::move(picking);
    QCoro::Task<PreparedListingImages> preparing = prepare(chosen);
    co_return co_await std::move(preparing);
}

}  // namespace listing_images
