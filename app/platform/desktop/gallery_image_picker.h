// Image choosing on the desktop: the registry's file picker, limited to image files; no camera.
#pragma once

#include "platform/image_picker.h"

namespace platform {
class Registry;
}

namespace platform::desktop {

// Asks the file picker registered at the moment of the request, so a picker put in front of the
// host's (a test's, a UI script's) answers image requests too.
class GalleryImagePicker final : public ImagePicker {
public:
    explicit GalleryImagePicker(Registry& registry) : m_registry(registry) {}

    [[nodiscard]] bool hasCamera() const override { return false; }
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source) override;
    QCoro::Task<QStringList> pickImages() override;
    QCoro::Task<std::optional<PickedImage>> pickImageData(ImageSource source, ImageShrink shrink) override;

private:
    QCoro::Task<QStringList> pick(bool allowMultiple);

    Registry& m_registry;
};

}  // namespace platform::desktop
