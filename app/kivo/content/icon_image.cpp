// An image of the app's assets drawn as an icon.
#include "kivo/content/icon_image.h"

#include "kivo/content/cached_image.h"
#include "ui/controls/shimmer.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr QRgb kLightTint = 0xFF6C757D;
}  // namespace

IconImage::IconImage(const QString& assetPath, std::optional<QColor> color, double size, QWidget* parent)
    : QWidget(parent), m_color(color) {
    // Rounded to whole pixels for the fixed size: 23.5 gives a square of 24.
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    // Clicks pass through to whatever holds the icon, such as a button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString path = app_assets::path(assetPath);
    if (!path.isEmpty()) {
        m_image.load(path);
    }
    // Null both for an asset without a path and for a failed load; paintEvent then draws nothing
    // and leaves the square to this child.
    if (m_image.isNull()) {
        QWidget* placeholder = placeHolderWidget(size, size, Qt::AlignCenter, this);
        placeholder->setGeometry(rect());
    }
    // A repaint is enough after a theme change, because the tint is worked out during painting and
    // not stored.
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

QColor IconImage::tint() const {
    if (m_color) {
        return *m_color;
    }
    return DesignContext::instance().darkMode() ? QColor(Qt::white) : QColor::fromRgba(kLightTint);
}

void IconImage::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) {
        return;
    }
    // Cropped to fill the square, then the image's opaque pixels take the tint.
    const QRectF box(rect());
    const QRectF target = cached_image::fitRect(QSizeF(m_image.size()), box, ImageFit::cover);
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: 24 across at ratio 1.5 makes 36, while painting below
    // keeps to logical coordinates.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_image);
        // SourceIn scales the tint by the alpha already in the layer. Done straight on the widget,
        // an opaque background would turn the whole square into tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(box, tint());
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), layer);
}

namespace intExt {

IconImage* iconImage(const QString& assetPath, std::optional<QColor> color, std::optional<double> size,
                     QWidget* parent) {
    return new IconImage(assetPath, color, size.value_or(24.0), parent);
}

}  // namespace intExt
