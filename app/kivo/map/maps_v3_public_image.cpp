// Public media images of the maps.
#include "kivo/map/maps_v3_public_image.h"

#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QNetworkReply>
#include <QPainter>
#include <QUrl>

// Starts loading the picture as soon as the widget is built, and ends in finish, which stores the
// outcome, shows the fallback on failure and announces the state. An address that is not loadable
// fails at once, inside the constructor, so a caller should read state() as well as listen for
// stateChanged.
MapsV3PublicImage::MapsV3PublicImage(QString address, ImageFit fit, QWidget* fallback, std::optional<int> decodeWidth,
                                     QWidget* parent)
    : QWidget(parent), m_address(std::move(address)), m_fit(fit), m_fallback(fallback) {
    accessibility::setRole(this, QAccessible::Graphic);
    setAccessibleName(design::context().copy(QStringLiteral("Image")));
    if (m_fallback) {
        m_fallback->setParent(this);
        m_fallback->hide();
    }
    if (!isLoadable(m_address)) {
        finish(QImage());
        return;
    }
    // Zero or a negative width counts as no width given.
    if (decodeWidth && *decodeWidth <= 0) {
        decodeWidth.reset();
    }
    QPointer<MapsV3PublicImage> self(this);
    QNetworkReply* reply = cached_image::loadNetworkImage(m_address, decodeWidth, this, [self](const QImage& image) {
        if (self) {
            self->m_reply = nullptr;
            self->finish(image);
        }
    });
    // The callback may already have run during the call above; the reply is kept only while the
    // load is still open.
    if (m_state == State::loading) {
        m_reply = reply;
    }
}

MapsV3PublicImage::~MapsV3PublicImage() {
    // abort() can report the end at once, while self still points here, so the connections are cut
    // first.
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
    }
}

// QUrl lower-cases the scheme, so "HTTPS" passes too.
bool MapsV3PublicImage::isLoadable(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

void MapsV3PublicImage::finish(const QImage& image) {
    m_image = image;
    m_state = image.isNull() ? State::failed : State::loaded;
    if (m_fallback) {
        m_fallback->setGeometry(rect());
        m_fallback->setVisible(m_state == State::failed);
    }
    update();
    Q_EMIT stateChanged(m_state);
}

void MapsV3PublicImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_fallback) {
        m_fallback->setGeometry(rect());
    }
}

void MapsV3PublicImage::paintEvent(QPaintEvent*) {
    if (m_state != State::loaded) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The fitted rectangle may be larger than the widget.
    painter.setClipRect(rect());
    // A 400-pixel picture at ratio 2 counts as 200 wide.
    const QSizeF logical = QSizeF(m_image.size()) / std::max(1.0, m_image.devicePixelRatio());
    painter.drawImage(cached_image::fitRect(logical, QRectF(rect()), m_fit), m_image);
}
