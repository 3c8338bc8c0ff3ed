// Images from the network, the app's assets or a local file, with a placeholder when there is none.
#include "kivo/content/cached_image.h"

#include "kivo/pages/page_navigation.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "locale/ui_defaults.h"
#include "networks/bounded_reply.h"

#include <QAccessible>
#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace cached_image {

// Classifies an image address, gets and decodes the picture, and paints it fitted and clipped in a
// widget. Network images go through a process-wide memory cache and one shared manager, while
// assets and files are read directly during construction. Non-empty addresses report through
// finish(), which settles state, tint, placeholder, overlay and size before it emits stateChanged.
// A cached or local image gets there inside the constructor, so code that connects afterwards must
// also read state(). The round and gallery controls wrap this widget and turn taps into page
// navigation.
Source sourceOf(const QString& address) {
    if (address.isEmpty()) {
        return Source::empty;
    }
    if (address.startsWith(QLatin1String("http"))) {
        return Source::network;
    }
    if (address.startsWith(QLatin1String("assets/"))) {
        return Source::asset;
    }
    return Source::file;
}

std::optional<int> decodeWidth(double width, double devicePixelRatio) {
    const double pixels = width * devicePixelRatio;
    // lround has no meaningful result for NaN or infinity, so those leave before the conversion.
    // Otherwise 100 at ratio 1.5 gives 150, 0 is raised to 1, and 1000 at ratio 3 gives 3000, cut
    // to 1920.
    if (!std::isfinite(pixels)) {
        return std::nullopt;
    }
    return std::clamp(int(std::lround(pixels)), 1, 1920);
}

double cornerRadius(std::optional<double> radius, bool circle, double height) {
    // A given radius wins over the circle flag, even when it is 0. A circle of height 48 without
    // one gets 24.
    if (radius) {
        return *radius;
    }
    return circle ? height / 2 : 0.0;
}

QRectF fitRect(const QSizeF& image, const QRectF& box, ImageFit fit) {
    // isEmpty() is true when either side is zero or negative, so this also guards the two
    // divisions below.
    if (image.isEmpty() || box.isEmpty()) {
        return box;
    }
    // A 200×100 image in a 100×100 box has sx = 0.5 and sy = 1: contain takes the smaller scale
    // and gives 100×50, cover takes the larger and gives 200×100.
    const double sx = box.width() / image.width();
    const double sy = box.height() / image.height();
    QSizeF size;
    switch (fit) {
        case ImageFit::fill:
            return box;
        case ImageFit::contain:
            size = image * std::min(sx, sy);
            break;
        case ImageFit::cover:
            size = image * std::max(sx, sy);
            break;
        case ImageFit::fitWidth:
            size = image * sx;
            break;
        case ImageFit::fitHeight:
            size = image * sy;
            break;
        case ImageFit::none:
            size = image;
            break;
        // The cap of 1.0 keeps small images at their own size: 50×50 in a 100×100 box stays 50×50,
        // while 200×100 shrinks to 100×50.
        case ImageFit::scaleDown:
            size = image * std::min(1.0, std::min(sx, sy));
            break;
    }
    // The result may reach outside the box. Cover of 200×100 in a 100×100 box at the origin starts
    // at (-50, 0), and the clip in paintEvent() cuts both overhanging sides.
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

}  // namespace cached_image

namespace {

// A QPointer turns null when the manager is deleted, so network() never hands out a dangling one.
QPointer<QNetworkAccessManager>& sharedNetwork() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

// One manager for every image; it goes first thing when the application ends (a post routine), while
// Qt's network threads are still there to stop a pending request cleanly.
QNetworkAccessManager* network() {
    QPointer<QNetworkAccessManager>& manager = sharedNetwork();
    if (!manager) {
        manager = new QNetworkAccessManager;
        // qAddPostRoutine takes a plain function pointer, so the lambda can capture nothing and
        // has to reach the manager through sharedNetwork().
        qAddPostRoutine([] { delete sharedNetwork().data(); });
    }
    return manager;
}

// Decoded images by address and decode width, bounded by their size in bytes.
QCache<QString, QImage>& memory() {
    // The limit is 64 MiB because entries are inserted with their byte count as cost. The cache
    // owns its images and deletes the least recently used ones to make room, so a pointer from
    // object() must not be kept across an insert or a clear.
    static QCache<QString, QImage> cache(64 * 1024 * 1024);
    return cache;
}

QImage decode(QIODevice* device, std::optional<int> width) {
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // Scaling is set before read() so that the reader delivers the smaller image directly. It only
    // shrinks: 4000×3000 at width 1920 becomes 1920×1440. When the format cannot tell its size
    // beforehand, the image is read at full size.
    if (width && natural.isValid() && natural.width() > *width) {
        reader.setScaledSize(QSize(*width, std::max(1, natural.height() * *width / natural.width())));
    }
    return reader.read();
}

QImage tinted(const QImage& image, const std::optional<QColor>& color) {
    if (!color) {
        return image;
    }
    // The format needs an alpha channel, because SourceIn replaces the colour but keeps each
    // pixel's coverage: transparent pixels stay transparent and opaque ones take the tint.
    // Painting works on a detached copy, so the image held in the memory cache keeps its colours.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), *color);
    return result;
}

}  // namespace

QImage cached_image::memoryImage(const QString& address, std::optional<int> decodeWidth) {
    // The key must be built just as in loadNetworkImage(): the address, '#', then the width or
    // nothing, as in "…#240" or "…#". The image is returned by value, so it outlives its eviction
    // from the cache.
    const QImage* cached = memory().object(address + u'#' + (decodeWidth ? QString::number(*decodeWidth) : QString()));
    return cached != nullptr ? *cached : QImage();
}

QNetworkReply* cached_image::loadNetworkImage(const QString& address, std::optional<int> decodeWidth, QObject* context,
                                             std::function<void(const QImage&)> done) {
    const QString key = address + u'#' + (decodeWidth ? QString::number(*decodeWidth) : QString());
    // On a hit, done runs before this function returns, so callers must be ready for the callback
    // before they have a return value.
    if (const QImage* cached = memory().object(key)) {
        done(*cached);
        return nullptr;
    }
    QNetworkReply* reply = network()->get(QNetworkRequest(QUrl(address)));
    // Capped and bounded like every media image (25 MiB, 30 s): an endless answer ends as no image.
    bounded_reply::Bounds bounds;
    bounds.maxBytes = 25LL * 1024 * 1024;
    bounded_reply::watch(reply, bounds, context, [key, decodeWidth, done = std::move(done)](const bounded_reply::Ending& ending) {
        QImage image;
        // Any other ending leaves the image null, as does a body that cannot be decoded; done is
        // still called with it.
        if (ending.kind == bounded_reply::Ending::Kind::answered && ending.error == QNetworkReply::NoError) {
            QBuffer body;
            body.setData(ending.body);
            body.open(QIODevice::ReadOnly);
            image = decode(&body, decodeWidth);
        }
        if (!image.isNull()) {
            // Only good images are stored, so a failed address is asked for again next time.
            // QCache costs are ints, hence the cap at 1 << 30. The cache gets its own QImage
            // because insert() deletes an object at once when its cost exceeds the whole limit;
            // done uses the local one.
            memory().insert(key, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), 1 << 30)));
        }
        done(image);
    });
    return reply;
}

// ---- CachedImageWidget -----------------------------------------------------------------------------

CachedImageWidget::CachedImageWidget(const QString& address, Options options, QWidget* parent)
    : QWidget(parent), m_address(address), m_options(std::move(options)) {
    accessibility::setRole(this, QAccessible::Graphic);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
    // Placeholder and overlay are set up before load(), because finish() may run inside it and
    // uses the placeholder without a null check.
    m_placeholder = placeHolderWidget(std::nullopt, std::nullopt, Qt::AlignCenter, this);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_options.overlay != nullptr) {
        // From here on the overlay belongs to this widget and is deleted with it.
        m_options.overlay->setParent(this);
        m_options.overlay->raise();
    }
    applySize();
    load();
}

CachedImageWidget::~CachedImageWidget() {
    // The QPointer is null once the reply has been deleted, so only a reply that still exists is
    // stopped.
    if (auto* reply = qobject_cast<QNetworkReply*>(m_reply.data())) {
        // Disconnecting comes first because abort() emits finished() at once, which would
        // otherwise call back into a widget being destroyed.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

void CachedImageWidget::clearMemoryCache() {
    // Widgets already showing an image keep it, since each holds its own QImage.
    memory().clear();
}

double CachedImageWidget::clipRadius() const {
    return cached_image::cornerRadius(m_options.radius, m_options.circle, m_options.height);
}

void CachedImageWidget::load() {
    using cached_image::Source;
    const Source source = cached_image::sourceOf(m_address);
    // An empty address skips finish(): no stateChanged is emitted, and the placeholder and overlay
    // are left as they are.
    if (source == Source::empty) {
        m_state = State::empty;
        return;
    }
    // Set before the loaders run, since a cached or local image moves the state on within the call
    // and would be overwritten afterwards.
    m_state = State::loading;
    if (source == Source::network) {
        loadNetwork();
        return;
    }
    const QString path = source == Source::asset ? app_assets::path(m_address) : m_address;
    QImage image;
    // Local images are read at full size and bypass the memory cache; an unknown asset path or an
    // unreadable file ends as failed.
    if (!path.isEmpty() && image.load(path)) {
        finish(image);
    } else {
        finish(QImage());
    }
}

void CachedImageWidget::loadNetwork() {
    // Without a width the box is square, so the height stands in. A 120-wide box at ratio 2 asks
    // for 240 pixels.
    const double width = m_options.width.value_or(m_options.height);
    m_decodeWidth = cached_image::decodeWidth(width, devicePixelRatioF());
    m_reply = cached_image::loadNetworkImage(m_address, m_decodeWidth, this, [this](const QImage& image) {
        // Cleared before finish(), so that listeners and the destructor find no ended request to
        // abort.
        m_reply = nullptr;
        finish(image);
    });
}

void CachedImageWidget::finish(const QImage& image) {
    if (image.isNull()) {
        m_state = State::failed;
        m_image = QImage();
    } else {
        m_state = State::loaded;
        m_image = tinted(image, m_options.color);
    }
    // showsPlaceholder() reads m_state, so the state has to be settled above.
    m_placeholder->setVisible(showsPlaceholder());
    if (m_options.overlay != nullptr) {
        m_options.overlay->setVisible(showsPlaceholder());  // over the placeholder only, never the image
    }
    // Sizing follows the assignment of m_image, whose proportions may set the width. The signal
    // goes last, so listeners see the final state, image and size.
    applySize();
    update();
    Q_EMIT stateChanged(m_state);
}

void CachedImageWidget::applySize() {
    if (m_options.freeSize) {
        return;
    }
    const double h = m_options.height;
    setFixedHeight(int(std::lround(h)));
    double w = m_options.width.value_or(h);
    if (!m_options.width && cached_image::sourceOf(m_address) == cached_image::Source::file &&
        !m_image.isNull()) {
        // A local file without a width keeps its own proportions.
        w = h * m_image.width() / std::max(1, m_image.height());
    }
    setFixedWidth(int(std::lround(w)));
}

void CachedImageWidget::applyMask() {
    const double r = clipRadius();
    if (r <= 0) {
        clearMask();
        return;
    }
    // The clip in paintEvent() covers only this widget's own drawing; the mask also cuts the
    // placeholder and overlay, which are child widgets.
    const QPainterPath path = CornerRadii::all(r).path(QRectF(rect()));
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void CachedImageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The children are in no layout, so they are resized by hand, and the mask is rebuilt because
    // it does not scale with the widget.
    m_placeholder->setGeometry(rect());
    if (m_options.overlay != nullptr) {
        m_options.overlay->setGeometry(rect());
    }
    applyMask();
}

void CachedImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath clip = CornerRadii::all(clipRadius()).path(QRectF(rect()));
    painter.setClipPath(clip);
    if (m_state == State::empty) {
        painter.fillRect(rect(),
                         m_options.color.value_or(colors::withOpacity(colors::argb(0xFF808080), 0.10)));
        return;
    }
    // While loading or after a failure nothing is painted here and the placeholder child shows.
    // The tint is already part of m_image.
    if (m_state == State::loaded) {
        const ImageFit fit = m_options.fit.value_or(ImageFit::scaleDown);
        const QRectF target = cached_image::fitRect(QSizeF(m_image.size()), QRectF(rect()), fit);
        painter.drawImage(target, m_image);
    }
}

// ---- ImageBorder -----------------------------------------------------------------------------------

ImageBorder::ImageBorder(const QString& address, double size, QWidget* parent)
    : TapControl(parent, 0.96), m_address(address) {
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
    setFocusRingRadius(999);
    CachedImageWidget::Options options;
    options.height = size;
    options.width = size;
    options.fit = ImageFit::cover;
    options.circle = true;
    m_image = new CachedImageWidget(address, options, this);
    // The child lets the pointer through, so that taps reach this control.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel is left free on each side for the ring: a size of 40 makes a 42×42 control with
    // the image at (1, 1).
    m_image->move(1, 1);
    setFixedSize(int(std::lround(size)) + 2, int(std::lround(size)) + 2);
    setInteractive(!address.isEmpty());
    connect(this, &TapControl::tapped, this, [this] { page_navigation::openImages(this, {m_address}, 0); });
}

void ImageBorder::paintContent(QPainter& painter) {
    painter.setPen(QPen(design::theme().scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-wide pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the control's outermost pixel.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- GalleryComponent ------------------------------------------------------------------------------

GalleryComponent::GalleryComponent(QStringList images, int index, std::optional<int> spacing,
                                   std::optional<double> height, std::optional<double> width, QWidget* parent)
    : TapControl(parent, 0.985),
      m_images(std::move(images)),
      m_index(index),
      m_spacing(spacing.value_or(22)),
      m_height(height.value_or(100)),
      m_width(width) {
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
    setFocusRingRadius(20);
    setLayout(new QVBoxLayout());
    layout()->setContentsMargins(0, 0, 0, 0);
    connect(this, &TapControl::tapped, this,
            [this] { page_navigation::openImages(this, m_images, m_index); });
    // The window may not be known yet, so this first size can be provisional; showEvent() builds
    // again when no width was given.
    build();
}

void GalleryComponent::showEvent(QShowEvent* event) {
    // Without a width it takes a third of the window less the spacing, known once shown.
    if (!m_width) {
        build();
    }
    TapControl::showEvent(event);
}

void GalleryComponent::build() {
    const QWidget* win = window();
    // window() returns the widget itself when it has no parent, and its own width says nothing
    // about the window, so 390 is assumed. With the default spacing that gives 390 / 3 - 22 = 108;
    // a 1200-wide window gives 378.
    const double windowWidth = win != nullptr && win != this ? win->width() : 390.0;
    const double w = m_width.value_or(windowWidth / 3 - m_spacing);
    // An unchanged rounded width keeps the present image, so showing the control again does not
    // reload it.
    if (m_image != nullptr && m_image->width() == int(std::lround(w))) {
        return;
    }
    // A rebuild replaces the child and stops its running request, so a pointer from image() must
    // be fetched again after the control is shown.
    delete m_image;
    CachedImageWidget::Options options;
    options.height = m_height;
    options.width = w;
    options.fit = ImageFit::cover;
    options.radius = common::uiUtilityDefaults().dialogCornerRadius;
    // An index outside the list gives an empty address, which shows the placeholder.
    const QString address = m_index >= 0 && m_index < m_images.size() ? m_images.at(m_index) : QString();
    m_image = new CachedImageWidget(address, options, this);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(m_image);
    // The image has fixed its own size in its constructor, so the control can copy it right away.
    setFixedSize(m_image->size());
}
