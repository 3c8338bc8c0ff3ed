// An image of a local file.
#include "kivo/content/zelto_local_image.h"

namespace zelto_local_image {

CachedImageWidget* zeltoLocalImage(const QString& file, Options options, QWidget* parent) {
    CachedImageWidget::Options view;
    view.width = options.width;
    view.height = options.height.value_or(0.0);
    view.fit = options.fit;
    view.color = options.color;
    view.freeSize = !options.width && !options.height;
    if (options.errorBuilder) {
        // Shown over the placeholder, that is while the file is not drawn: a local file loads at once,
        // so only when it cannot be read.
        view.overlay = options.errorBuilder();
    }
    return new CachedImageWidget(file, view, parent);
}

}  // namespace zelto_local_image
