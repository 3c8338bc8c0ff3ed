// Picking, checking and uploading one website image.
#include "screens/sites/editor/site_image_upload.h"

#include "networks/failure_text.h"
#include "networks/sites/zelto_sites_api.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_text.h"
#include "ui/controls/app_icons.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

namespace site_image_upload {

// The checks run from cheap to costly, and the first one that fails decides the text. A missing
// path or a folder fails isFile() and gets the same words as a file that is no picture.
std::optional<QString> refusal(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        return QStringLiteral("This file is not an image.");
    }
    // The limit itself passes: 10485760 bytes are accepted and 10485761 are refused.
    if (file.size() > kMaxUploadBytes) {
        return QStringLiteral("This image is over 10 MB.");
    }
    // canRead() looks for a format the image plugins recognise and does not decode the pixels, so
    // a file damaged further in can still pass.
    QImageReader reader(path);
    if (!reader.canRead()) {
        return QStringLiteral("This file is not an image.");
    }
    return std::nullopt;
}

// Exceptions from the picker and from the upload end here as text in `failure`, so the caller
// reads the outcome instead of catching. An empty `failure` with `picked` set means the request
// went through, even if `url` is empty.
QCoro::Task<Outcome> pickAndUpload(std::int64_t siteId, std::function<void(double)> progress,
                                   std::shared_ptr<CancelHandle> cancel, std::function<void()> picked) {
    Outcome outcome;
    platform::ImagePicker* picker = platform_services::get<platform::ImagePicker>();
    // Having no picker service gives the same result as a cancelled pick: `picked` stays false and
    // no failure is reported.
    if (picker == nullptr) {
        co_return outcome;
    }
    std::optional<QString> path;
    try {
        auto pickImageTask = picker->pickImage(platform::ImageSource::gallery);
        path = co_await std::move(pickImageTask);
    } catch (...) {
        // Set although no file came back, because an outcome with `picked` false counts as a
        // cancel and its failure would go unmentioned.
        outcome.picked = true;
        outcome.failure = network_failure::text(std::current_exception());
        co_return outcome;
    }
    if (!path) {
        co_return outcome;
    }
    outcome.picked = true;
    if (const std::optional<QString> refused = refusal(*path)) {
        outcome.failure = *refused;
        co_return outcome;
    }
    if (picked) {
        picked();
    }
    ZeltoSitesApi::AssetUpload options;
    options.cancel = std::move(cancel);
    // The guard on `total` avoids dividing by zero when the size is not known yet; 512 of 2048
    // bytes reports 0.25.
    options.progress = [progress](qint64 sent, qint64 total) {
        if (progress && total > 0) {
            progress(static_cast<double>(sent) / static_cast<double>(total));
        }
    };
    try {
        auto uploadAssetTask = ZeltoSitesApi::uploadAsset(siteId, *path, std::move(options));
        const std::optional<boost::json::value> answer = co_await std::move(uploadAssetTask);
        outcome.url = ZeltoSitesApi::uploadedAssetUrl(answer);
    } catch (...) {
        outcome.failure = network_failure::text(std::current_exception());
    }
    co_return outcome;
}

bool isWebImage(const QString& address) {
    const QString trimmed = address.trimmed();
    return trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

namespace {

// The image icon struck through: a picture that could not be had.
class BrokenImageMark final : public QWidget {
public:
    explicit BrokenImageMark(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("site_image_broken"));
        // Clicks go through the mark to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = page_text::color(page_text::Role::secondary);
        // The box is centred: in a 44 × 44 widget it starts at (8, 8), and the stroke runs from
        // (11, 11) to (33, 33), over the icon drawn before it.
        const QRectF box(QPointF(width() / 2.0 - 14, height() / 2.0 - 14), QSizeF(28, 28));
        app_icons::paint(painter, box, u"image", colour);
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.topLeft() + QPointF(3, 3), box.bottomRight() - QPointF(3, 3));
    }
};

}  // namespace

QWidget* itemThumbnail(const QString& address, QWidget* parent) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) {
        return nullptr;
    }
    auto* mark = new BrokenImageMark(nullptr);
    CachedImageWidget::Options options;
    options.height = 44;
    options.width = 44;
    options.fit = ImageFit::cover;
    options.radius = 8;
    options.overlay = mark;
    // Only a web address goes to the loader; anything else stays empty behind the mark.
    auto* picture = new CachedImageWidget(isWebImage(trimmed) ? trimmed : QString(), options, parent);
    const auto follow = [mark](CachedImageWidget::State state) {
        mark->setVisible(state == CachedImageWidget::State::failed ||
                         state == CachedImageWidget::State::empty);
    };
    // Called once by hand because the signal reports only later changes; a text that is no web
    // address may already have settled as empty.
    follow(picture->state());
    // The mark is the connection's context, so the lambda stops being called once the mark it
    // points to is destroyed.
    QObject::connect(picture, &CachedImageWidget::stateChanged, mark, follow);
    return picture;
}

ImagePreview::ImagePreview(QVBoxLayout* into, int height) : m_into(into), m_height(height) {}

void ImagePreview::show(const QString& address) {
    const QString trimmed = address.trimmed();
    // The second test compares whether a picture exists with whether one is expected. Repeating a
    // shown address, or an empty one, stops here; repeating a text that is no web address goes on
    // and ends at the check below, still without a picture.
    if (trimmed == m_address && (m_picture != nullptr) == !trimmed.isEmpty()) {
        return;
    }
    m_address = trimmed;
    if (m_picture != nullptr) {
        // deleteLater() waits for the event loop, so the old picture is hidden first and does not
        // share the layout with its successor.
        m_picture->hide();
        m_picture->deleteLater();
        m_picture = nullptr;
    }
    if (!isWebImage(trimmed)) {
        return;
    }
    CachedImageWidget::Options options;
    options.height = m_height;
    options.fit = ImageFit::cover;
    options.radius = 12;
    auto* picture = new CachedImageWidget(trimmed, options, m_into->parentWidget());
    picture->setObjectName(QStringLiteral("site_image_preview"));
    picture->setAccessibleName(QStringLiteral("Image preview"));
    // Index 0 keeps the preview above anything else the holder's layout contains.
    m_into->insertWidget(0, picture);
    m_picture = picture;
}

}  // namespace site_image_upload
