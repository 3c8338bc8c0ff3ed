// One picked image file made ready to upload: checked, decoded at reduced size, written as JPEG.
#pragma once

#include "platform/image_picker.h"

#include <QString>

namespace platform::desktop {

// "The camera is not available on this device."
[[nodiscard]] QString cameraUnavailableText();

// Reads the image at `path` as `shrink` says. Refuses, with PlatformError(kErrorInvalidImage) and an
// English UI text, a file that is not an image, over kMaxPickedImageBytes or over kMaxPickedImagePixels,
// all known from its size and header before anything is decoded whole. Decodes straight to the reduced
// size (QImageReader::setScaledSize), never the full picture first; the photo's orientation is applied;
// never enlarged; transparency lands on white. Safe to call off the UI thread.
[[nodiscard]] PickedImage readPickedImage(const QString& path, ImageShrink shrink);

}  // namespace platform::desktop
