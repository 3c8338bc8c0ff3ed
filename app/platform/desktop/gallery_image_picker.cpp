// Image choosing on the desktop: the registry's file picker, limited to image files; no camera.
#include "platform/desktop/gallery_image_picker.h"

#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/registry.h"

#include <QObject>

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

QCoro::Task<QStringList> GalleryImagePicker::pickImages() {
    co_return co_await pick(true);
}

}  // namespace platform::desktop
