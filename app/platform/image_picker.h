// Lets the user choose images to attach (screenshots, photos), as local file paths.
// Desktop: the gallery is a file-open dialog limited to image files; there is no camera.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace platform {

enum class ImageSource { gallery, camera };

// How one picked image is handed over: decoded at reduced size to at most `maxWidth` pixels wide and
// written as JPEG at `quality` (0–100); with `maxWidth` 0 the file's own bytes as they are.
struct ImageShrink {
    int maxWidth = 0;
    int quality = 90;
};

// One picked image, ready to upload.
struct PickedImage {
    QByteArray bytes;
    // The chosen file's name; with ".jpg" in place of its suffix when it was re-encoded.
    QString fileName;
    QByteArray mimeType;
    int width = 0;
    int height = 0;
};

// A picked file refused before anything was decoded whole: not an image, over kMaxPickedImageBytes or
// over kMaxPickedImagePixels. Its message is an English UI text (the copy table has it in Arabic).
inline constexpr QLatin1String kErrorInvalidImage{"invalid-image"};
inline constexpr qint64 kMaxPickedImageBytes = 50LL * 1024 * 1024;
inline constexpr qint64 kMaxPickedImagePixels = 100'000'000;

class ImagePicker {
public:
    static constexpr std::string_view kServiceId = "image_picker";

    virtual ~ImagePicker() = default;

    // Whether ImageSource::camera can be asked for on this machine.
    [[nodiscard]] virtual bool hasCamera() const = 0;
    // One image from the source; none when the user cancelled. Asking for the camera where
    // hasCamera() is false throws platform::UnavailableError (code kErrorUnavailable).
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source) = 0;
    // Several images from the gallery, in the order the picker gives them; empty when cancelled.
    virtual QCoro::Task<QStringList> pickImages() = 0;
    // One image from the source, handed over as `shrink` says (decoded off the UI thread); none when the
    // user cancelled. The camera where there is none throws platform::UnavailableError whose message is
    // "The camera is not available on this device."; a refused file throws platform::PlatformError
    // (kErrorInvalidImage) with the text to show.
    virtual QCoro::Task<std::optional<PickedImage>> pickImageData(ImageSource source, ImageShrink shrink) = 0;
};

// The gallery's file types: JPEG, PNG, Windows bitmap, WebP, GIF, TIFF and animated PNG.
[[nodiscard]] inline QStringList imageFileSuffixes() {
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("bmp"),  QStringLiteral("webp"), QStringLiteral("gif"),
            QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("apng")};
}

}  // namespace platform
