// Image choosing on the desktop: the registry's file picker, limited to image files; no camera.
#include "platform/desktop/gallery_image_picker.h"

#include "platform/desktop/picked_image_reader.h"
#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/registry.h"
#include "platform/worker_threads.h"

#include <QCoro/QCoroFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

namespace platform::desktop {

QCoro::Task<QStringList> GalleryImagePicker::pick(bool allowMultiple) {
    auto* files = m_registry.get<FilePicker>();
    if (!files) {
        co_return QStringList();
    }
    QStringList patterns;
    for (const QString& suffix : imageFileSuffixes()) {
        patterns.append(QStringLiteral("*.") + suffix);
    }
    FilePickOptions options;
    options.title = allowMultiple ? QObject::tr("Choose images") : QObject::tr("Choose an image");
    options.nameFilters = {QObject::tr("Images (%1)").arg(patterns.join(QLatin1Char(' ')))};
    options.allowMultiple = allowMultiple;
    co_return co_await files->pickFiles(std::move(options));
}

QCoro::Task<std::optional<QString>> GalleryImagePicker::pickImage(ImageSource source) {
    if (source == ImageSource::camera) {
        throw UnavailableError(QString(kErrorUnavailable), QStringLiteral("this computer has no camera source"));
    }
    const QStringList chosen = co_await pick(false);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.constFirst();
}

namespace {

// What the decoding hands back: exceptions do not cross a QFuture as they are.
struct ReadOutcome {
    std::optional<PickedImage> image;
    QString refusal;
};

ReadOutcome readCaught(const QString& path, ImageShrink shrink) {
    try {
        return {readPickedImage(path, shrink), {}};
    } catch (const PlatformError& error) {
        return {std::nullopt, error.message()};
    }
}

}  // namespace

QCoro::Task<std::optional<PickedImage>> GalleryImagePicker::pickImageData(ImageSource source, ImageShrink shrink) {
    if (source == ImageSource::camera) {
        throw UnavailableError(QString(kErrorUnavailable), cameraUnavailableText());
    }
    const QStringList chosen = co_await pick(false);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    // A 24-megapixel photo takes a moment even at reduced size: the window keeps painting meanwhile, the
    // photo read on the program's pool (here when it has none).
    const auto* workers = m_registry.get<WorkerThreads>();
    ReadOutcome outcome;
    if (workers == nullptr || workers->pool() == nullptr) {
        outcome = readCaught(chosen.constFirst(), shrink);
    } else {
        QFuture<ReadOutcome> reading =
            QtConcurrent::run(workers->pool(), &readCaught, chosen.constFirst(), shrink);
        outcome = co_await reading;
    }
    if (!outcome.image) {
        throw PlatformError(QString(kErrorInvalidImage), outcome.refusal);
    }
    co_return std::move(outcome.image);
}

QCoro::Task<QStringList> GalleryImagePicker::pickImages() {
    co_return co_await pick(true);
}

}  // namespace platform::desktop
