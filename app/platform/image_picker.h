// Lets the user choose images to attach (screenshots, photos), as local file paths.
// Desktop: the gallery is a file-open dialog limited to image files; there is no camera.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace platform {

enum class ImageSource { gallery, camera };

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
};

// The gallery's file types: JPEG, PNG, Windows bitmap, WebP, GIF, TIFF and animated PNG.
[[nodiscard]] inline QStringList imageFileSuffixes() {
    return {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
            QStringLiteral("bmp"),  QStringLiteral("webp"), QStringLiteral("gif"),
            QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("apng")};
}

}  // namespace platform
