// An image of a local file, its options passed through to the shared image view.
#pragma once

#include "kivo/content/cached_image.h"

#include <functional>
#include <optional>

namespace zelto_local_image {

struct Options {
    std::optional<double> width;
    std::optional<double> height;
    std::optional<ImageFit> fit;
    std::optional<QColor> color;
    // Made when the file cannot be read, and shown in the image's place.
    std::function<QWidget*()> errorBuilder;
};

// Without a width or a height the image takes the size its parent gives it.
[[nodiscard]] CachedImageWidget* zeltoLocalImage(const QString& file, Options options = {}, QWidget* parent = nullptr);

}  // namespace zelto_local_image
