// The brand studio's state: settings, images, preview and actions, without widgets.
#include "screens/zelto_media/brand_studio_state.h"

#include "screens/zelto_media/yevo_sources.h"

#include "models/social/yevo_brand_colors.h"
#include "networks/failure_text.h"
#include "networks/social/media_image_fetch.h"
#include "networks/social/yevo_api.h"
#include "platform/errors.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "services/maps/file_save_share.h"
#include "utils/clock.h"
#include "utils/worker_task.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImageReader>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using brand_studio::Tool;

// Keeps the studio's settings and images and runs its loads, AI edit and export. Setters store a
// value and signal the change; a new photo, format or canvas width rebuilds the scaled preview
// base, while a grade change only recolours it. Photos from a URL, the gallery or the AI edit all
// pass through adopt, which decodes on a worker and lets the newest win. The object may be deleted
// while a coroutine waits, so its coroutines hold a QPointer and test it after each wait. Network,
// picker, files and clock are reached through BrandStudioSources.
QCoro::Task<QString> liveEdit(boost::json::object request) {
    QCoro::Task<YevoImageEditResult> editing = rest_apis::yevoEditImage(std::move(request));
    const YevoImageEditResult result = co_await std::move(editing);
    co_return result.imageUrl.trimmed();
}

// Reduces the post to the fields the rules use. No post stays nullopt, which the rules read as a
// page opened without one.
std::optional<brand_studio::PostInput> postInput(const std::optional<YevoContentPost>& post) {
    if (!post) {
        return std::nullopt;
    }
    return brand_studio::PostInput{post->id, post->platform, post->contentType, post->headline, post->imageUrl};
}

// What decoding a photo off the UI thread gives.
struct Decoded {
    QImage image;
    bool tooLarge = false;
};

// Has three outcomes: tooLarge set, a null image without it when the bytes cannot be decoded, or a
// usable photo. It touches no state object, so it can run on the worker thread.
Decoded decodePhoto(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the photo. The size limit is the same for both sides, so a
    // quarter turn does not change the outcome of the checks.
    reader.setAutoTransform(true);
    // The header's size first: a refused photo is never decoded whole.
    if (brand_studio::photoTooLarge(reader.size(), bytes.size())) {
        return {{}, true};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // Some formats do not tell their size before decoding; reader.size() is then invalid and
    // passes the first check, so the real size is tested here.
    if (brand_studio::photoTooLarge(image.size(), bytes.size())) {
        return {{}, true};
    }
    // Gives every photo one 32-bit layout without an alpha channel, whatever the file held.
    return {image.convertToFormat(QImage::Format_RGB32), false};
}

// A refused logo and an unreadable one both come back as a null image, which loadLogo ignores
// without a message. The image keeps its own format, so transparency in a logo survives.
QImage decodeLogo(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (brand_studio::photoTooLarge(reader.size(), bytes.size())) {
        return {};
    }
    return reader.read();
}

}  // namespace

// Binds each function to the app's real services. A caller can pass other functions instead, and
// the state works the same way.
BrandStudioSources BrandStudioSources::live() {
    BrandStudioSources s;
    s.overview = [] { return rest_apis::yevoOverview(); };
    s.fetchBytes = [](QString url) { return media_image_fetch::fetchBytes(std::move(url)); };
    s.editImage = [](boost::json::object request) { return liveEdit(std::move(request)); };
    s.pickImage = [] { return yevo_sources::pickGalleryImage(); };
    s.saveDownload = [](const QByteArray& bytes, const QString& name) { return file_save_share::saveDownload(bytes, name); };
    s.saveToTemp = [](const QByteArray& bytes, const QString& name) { return file_save_share::saveToTemp(bytes, name); };
    s.shareFile = [](const QString& path) { file_save_share::shareFile(path); };
    s.nowMs = [] { return appClock().now().toMSecsSinceEpoch(); };
    return s;
}

// Only sets up members; loading waits for start(). The settings are made from m_post, because post
// has been moved from by then, so m_post must be declared before m_settings in the class.
BrandStudioState::BrandStudioState(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                                   BrandStudioSources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_profile(std::move(profile)),
      m_post(std::move(post)),
      m_settings(brand_studio::openingSettings(postInput(m_post))) {}

// Later calls do nothing. The loads are started without being awaited and run side by side, so the
// photo and the logo may arrive in either order. A missing profile is fetched first, and its logo
// follows from loadProfile.
void BrandStudioState::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    QPointer<BrandStudioState> self(this);
    if (hasPostImage()) {
        (void)urlLoad(self, m_post->imageUrl);
    }
    if (m_profile && !m_profile->logoUrl.trimmed().isEmpty()) {
        (void)loadLogo(self, m_profile->logoUrl.trimmed());
    }
    if (!m_profile) {
        (void)loadProfile(self);
    }
}

bool BrandStudioState::hasPostImage() const {
    return m_post && !m_post->imageUrl.isEmpty();
}

// Built anew on each call, so the colours follow the profile as soon as loadProfile stores one.
QList<QColor> BrandStudioState::palette() const {
    QList<QColor> colours;
    for (const std::uint32_t argb : yevoBrandPalette(m_profile)) {
        colours.append(QColor::fromRgba(argb));
    }
    return colours;
}

QColor BrandStudioState::brandColor() const {
    // The stored index is clamped here at reading time, so it stays usable when a loaded profile
    // brings a shorter palette.
    return brand_studio::brandColorAt(palette(), m_settings.brandColorIndex);
}

// Without a profile all three texts are empty, and layout() then leaves the contact bar out even
// when its switch is on.
brand_studio::ContactLine BrandStudioState::contact() const {
    if (!m_profile) {
        return {};
    }
    return {m_profile->displayName().trimmed(), m_profile->whatsappNumber.trimmed(), m_profile->websiteUrl.trimmed()};
}

brand_canvas::Scene BrandStudioState::scene() const {
    brand_canvas::Scene scene;
    scene.settings = m_settings;
    // Only the scene's copy is overridden; m_settings keeps the user's own choice for the switch.
    scene.settings.logoWatermark = logoWatermarkShown();
    scene.width = m_canvasWidth;
    scene.logo = m_logo;
    scene.brandColor = brandColor();
    scene.contact = contact();
    return scene;
}

void BrandStudioState::setTool(Tool tool) {
    if (m_tool != tool) {
        m_tool = tool;
        Q_EMIT changed();
    }
}

void BrandStudioState::setFormat(const QString& ratio) {
    if (m_settings.format == ratio) {
        return;
    }
    m_settings.format = ratio;
    // The format decides the crop, so the base must be cut again from the full photo; regrading
    // the old base would keep the former shape.
    rebuildPreviewBase();
    Q_EMIT changed();
}

void BrandStudioState::setLogoWatermark(bool on) {
    // The switch takes no input while no logo is held.
    if (!hasLogo()) {
        return;
    }
    m_settings.logoWatermark = on;
    Q_EMIT changed();
}

void BrandStudioState::setContactBar(bool on) {
    m_settings.contactBar = on;
    Q_EMIT changed();
}

void BrandStudioState::setBrandFrame(bool on) {
    m_settings.brandFrame = on;
    Q_EMIT changed();
}

void BrandStudioState::setLogoCorner(brand_studio::LogoCorner corner) {
    m_settings.logoCorner = corner;
    Q_EMIT changed();
}

void BrandStudioState::setLogoSize(double fraction) {
    m_settings.logoSize = std::clamp(fraction, 0.1, 0.4);
    Q_EMIT changed();
}

void BrandStudioState::setLogoOpacity(double fraction) {
    m_settings.logoOpacity = std::clamp(fraction, 0.3, 1.0);
    Q_EMIT changed();
}

void BrandStudioState::setBrandColorIndex(int index) {
    // Only negative values are cut here. The upper bound depends on the palette, which can change
    // later, so brandColorAt applies it.
    m_settings.brandColorIndex = std::max(0, index);
    Q_EMIT changed();
}

void BrandStudioState::setBadge(brand_studio::BadgeStyle badge) {
    m_settings.badge = badge;
    Q_EMIT changed();
}

void BrandStudioState::setPrice(const QString& text) {
    // Cut but not trimmed, so a space typed between two words is kept; hasBadgeDetails trims for
    // its own test.
    m_settings.price = text.left(40);
    Q_EMIT changed();
}

void BrandStudioState::setBeds(const QString& text) {
    m_settings.beds = brand_studio::digitsOnly(text);
    Q_EMIT changed();
}

void BrandStudioState::setBaths(const QString& text) {
    m_settings.baths = brand_studio::digitsOnly(text);
    Q_EMIT changed();
}

void BrandStudioState::setShowHeadline(bool on) {
    m_settings.showHeadline = on;
    Q_EMIT changed();
}

void BrandStudioState::setHeadlineAtBottom(bool bottom) {
    m_settings.headlineAtBottom = bottom;
    Q_EMIT changed();
}

void BrandStudioState::setHeadline(const QString& text) {
    m_settings.headline = text.left(80);
    Q_EMIT changed();
}

// Like the other grade setters, this clamps to the slider's range and recolours the existing base
// without scaling the photo again.
void BrandStudioState::setBrightness(double value) {
    m_settings.grade.brightness = std::clamp(value, -0.35, 0.35);
    regrade();
}

void BrandStudioState::setContrast(double value) {
    m_settings.grade.contrast = std::clamp(value, 0.7, 1.4);
    regrade();
}

void BrandStudioState::setSaturation(double value) {
    m_settings.grade.saturation = std::clamp(value, 0.0, 1.8);
    regrade();
}

void BrandStudioState::setWarmth(double value) {
    m_settings.grade.warmth = std::clamp(value, -0.3, 0.3);
    regrade();
}

void BrandStudioState::resetGrade() {
    // The default grade yields an identity matrix, so the preview shows the photo's own colours
    // again.
    m_settings.grade = brand_studio::Grade{};
    regrade();
}

void BrandStudioState::setAiOperation(const QString& id) {
    m_settings.aiOperation = id;
    Q_EMIT changed();
}

// Emits no signal, unlike the other setters; the text is read when runAi builds its request.
void BrandStudioState::setAiInstructions(const QString& text) {
    m_settings.aiInstructions = text;
}

void BrandStudioState::setCanvas(double width, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Width changes under half a unit are ignored, so 400 to 400.3 keeps the preview. The
    // comparison is with the stored width, so small steps add up until they count. A new pixel
    // ratio always rebuilds.
    if (std::abs(width - m_canvasWidth) < 0.5 && ratio == m_pixelRatio) {
        return;
    }
    m_canvasWidth = std::max(0.0, width);
    m_pixelRatio = ratio;
    rebuildPreviewBase();
}

// Crops and scales the photo to the canvas in device pixels: width 400 at ratio 2 in 4:5 gives 800
// × 1000. Without a photo or a width the base stays null, and regrade still runs so that listeners
// hear of it.
void BrandStudioState::rebuildPreviewBase() {
    m_previewBase = QImage();
    if (!m_photo.isNull() && m_canvasWidth > 0) {
        const double height = m_canvasWidth / brand_studio::aspectOf(m_settings.format);
        const QSize pixels(static_cast<int>(std::lround(m_canvasWidth * m_pixelRatio)),
                           static_cast<int>(std::lround(height * m_pixelRatio)));
        m_previewBase = brand_canvas::coverScaled(m_photo, pixels);
    }
    regrade();
}

// Starts from the ungraded base each time, so repeated slider moves do not add up. It also emits
// both signals, so grade setters need none of their own.
void BrandStudioState::regrade() {
    // Only the preview is graded on a change; the full photo is graded for the export alone.
    m_preview = brand_canvas::graded(m_previewBase, brand_studio::colorMatrix(m_settings.grade));
    Q_EMIT previewChanged();
    Q_EMIT changed();
}

void BrandStudioState::setBusy(bool busy, const QString& label) {
    m_busy = busy;
    // The label is replaced only when work begins; going idle leaves the last one in place.
    if (busy) {
        m_busyLabel = label;
    }
    Q_EMIT changed();
}

void BrandStudioState::emitToast(const QString& message, bool failure) {
    Q_EMIT toastRequested(message, failure);
}

// Moves on to the Brand tool only when the user is still on Source, so a slow load does not pull
// them out of another tool. The hasSource() test matters because urlLoad also ends here after a
// failed fetch.
void BrandStudioState::afterImageLoaded() {
    if (hasSource() && m_tool == Tool::source) {
        m_tool = Tool::brand;
    }
    Q_EMIT changed();
}

// Returns true only when the photo was replaced. Failures show their toast here, so callers must
// not report them again.
QCoro::Task<bool> BrandStudioState::adopt(QPointer<BrandStudioState> self, QByteArray bytes) {
    if (!self) {
        co_return false;
    }
    // Taken before the decode starts. If images 1 and 2 overlap and 1 finishes last, its ticket 1
    // no longer equals the counter's 2 and it is dropped.
    const quint64 ticket = ++self->m_adoptions;
    // The worker gets its own QByteArray, which shares the data, so the coroutine still holds
    // bytes to store afterwards.
    QCoro::Task<Decoded> decoding = worker_task::run([bytes] { return decodePhoto(bytes); });
    Decoded decoded = co_await std::move(decoding);
    if (!self) {
        co_return false;
    }
    if (decoded.tooLarge) {
        self->emitToast(brand_studio::photoTooLargeText(), true);
        co_return false;
    }
    if (decoded.image.isNull()) {
        self->emitToast(QStringLiteral("Could not load image"), true);
        co_return false;
    }
    // A newer image arrived while this one decoded: the newer one wins.
    if (ticket != self->m_adoptions) {
        co_return false;
    }
    // Bytes and decoded photo change together, so the AI edit is sent the same image that the
    // canvas shows.
    self->m_sourceBytes = std::move(bytes);
    self->m_photo = std::move(decoded.image);
    self->rebuildPreviewBase();
    co_return true;
}

// Not a coroutine itself: it hands over a guarded pointer, so the running task never relies on a
// raw this.
QCoro::Task<void> BrandStudioState::loadImageFromUrl(QString url) {
    return urlLoad(QPointer<BrandStudioState>(this), std::move(url));
}

QCoro::Task<void> BrandStudioState::urlLoad(QPointer<BrandStudioState> self, QString url) {
    if (!self) {
        co_return;
    }
    self->m_imageLoading = true;
    Q_EMIT self->changed();
    QCoro::Task<std::optional<QByteArray>> fetching = self->m_sources.fetchBytes(std::move(url));
    std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!self) {
        co_return;
    }
    // A failed or empty fetch shows no message and leaves the present photo as it is.
    if (bytes && !bytes->isEmpty()) {
        QCoro::Task<bool> adopting = adopt(self, std::move(*bytes));
        (void)co_await std::move(adopting);
        // adopt has waited as well, so the earlier test of self no longer counts.
        if (!self) {
            co_return;
        }
    }
    // Cleared on success and failure alike; the early returns above skip it only when the object
    // is gone.
    self->m_imageLoading = false;
    self->afterImageLoaded();
}

// The logo is optional: a failed fetch or decode ends quietly and keeps whatever logo was held.
QCoro::Task<void> BrandStudioState::loadLogo(QPointer<BrandStudioState> self, QString url) {
    if (!self) {
        co_return;
    }
    QCoro::Task<std::optional<QByteArray>> fetching = self->m_sources.fetchBytes(std::move(url));
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!self || !bytes) {
        co_return;
    }
    QImage logo = decodeLogo(*bytes);
    if (logo.isNull()) {
        co_return;
    }
    self->m_logo = std::move(logo);
    Q_EMIT self->changed();
}

QCoro::Task<void> BrandStudioState::loadProfile(QPointer<BrandStudioState> self) {
    // The overview function may be left unset, in which case the page simply stays without a
    // profile.
    if (!self || !self->m_sources.overview) {
        co_return;
    }
    try {
        QCoro::Task<YevoOverviewData> loading = self->m_sources.overview();
        YevoOverviewData overview = co_await std::move(loading);
        if (!self) {
            co_return;
        }
        self->m_profile = std::move(overview.profile);
        Q_EMIT self->changed();
        const QString logoUrl = self->m_profile->logoUrl.trimmed();
        // A logo that is already held is not replaced.
        if (!logoUrl.isEmpty() && !self->hasLogo()) {
            (void)loadLogo(self, logoUrl);
        }
    } catch (...) {
        // The page keeps the default palette and an empty contact bar.
    }
}

QCoro::Task<void> BrandStudioState::pickFromGallery() {
    // Made before the first wait, since this may be dangling once the picker returns.
    QPointer<BrandStudioState> self(this);
    std::optional<QByteArray> bytes;
    try {
        QCoro::Task<std::optional<QByteArray>> picking = m_sources.pickImage();
        bytes = co_await std::move(picking);
    } catch (const platform::PlatformError& error) {
        // The picker's own refusal says why (too large, not an image).
        if (self) {
            // Only the invalid image error carries a text meant for the user; other picker errors
            // get the general message.
            self->emitToast(error.code() == platform::kErrorInvalidImage && !error.message().isEmpty()
                                ? error.message()
                                : QStringLiteral("Could not load image"),
                            true);
        }
        co_return;
    } catch (...) {
        if (self) {
            self->emitToast(QStringLiteral("Could not load image"), true);
        }
        co_return;
    }
    // No bytes means that nothing was picked, which is no error and shows no toast.
    if (!self || !bytes) {
        co_return;
    }
    QCoro::Task<bool> adopting = adopt(self, std::move(*bytes));
    const bool adopted = co_await std::move(adopting);
    if (self && adopted) {
        self->afterImageLoaded();
    }
}

// Sends the held photo, waits for a result address, fetches that image and adopts it as the new
// source. A second edit therefore builds on the first one's result, while the grade and layers
// stay settings on top.
QCoro::Task<void> BrandStudioState::runAi() {
    QPointer<BrandStudioState> self(this);
    if (!hasSource()) {
        emitToast(QStringLiteral("Add a photo first"), true);
        co_return;
    }
    setBusy(true, QStringLiteral("AI editing"));
    try {
        QCoro::Task<QString> editing =
            m_sources.editImage(brand_studio::editRequest(m_sourceBytes, m_settings, postInput(m_post)));
        const QString imageUrl = co_await std::move(editing);
        if (!self) {
            co_return;
        }
        // Trimmed here too, because an editImage other than the live one may return blanks.
        if (imageUrl.trimmed().isEmpty()) {
            self->emitToast(QStringLiteral("AI edit returned no image"), true);
        } else {
            QCoro::Task<std::optional<QByteArray>> fetching = self->m_sources.fetchBytes(imageUrl.trimmed());
            std::optional<QByteArray> bytes = co_await std::move(fetching);
            if (!self) {
                co_return;
            }
            if (!bytes || bytes->isEmpty()) {
                self->emitToast(QStringLiteral("Could not load edited image"), true);
            } else {
                QCoro::Task<bool> adopting = adopt(self, std::move(*bytes));
                const bool adopted = co_await std::move(adopting);
                // When adopt returns false there is no further toast, as it has either reported
                // the reason or given way to a newer image.
                if (self && adopted) {
                    self->emitToast(QStringLiteral("AI edit applied"));
                }
            }
        }
    } catch (...) {
        if (self) {
            self->emitToast(network_failure::text(std::current_exception()), true);
        }
    }
    // Reached after success, an empty result and an exception alike, so the busy state ends on
    // each path where the object still exists.
    if (self) {
        self->setBusy(false);
    }
}

// Renders from the full photo and not from the preview, so the export does not inherit the
// preview's lower resolution. The canvas width is required because the scene's layers are measured
// from it.
std::optional<QByteArray> BrandStudioState::capturePng() const {
    if (!(m_canvasWidth > 0) || m_photo.isNull()) {
        return std::nullopt;
    }
    QByteArray png = brand_canvas::renderPng(scene(), m_photo);
    if (png.isEmpty()) {
        return std::nullopt;
    }
    return png;
}

QCoro::Task<void> BrandStudioState::save() {
    return runSave(QPointer<BrandStudioState>(this), false);
}

QCoro::Task<void> BrandStudioState::share() {
    return runSave(QPointer<BrandStudioState>(this), true);
}

// Contains no co_await, so testing self once at the start is enough. If a wait is added, self must
// be tested again after it, as in the other coroutines.
QCoro::Task<void> BrandStudioState::runSave(QPointer<BrandStudioState> self, bool share) {
    if (!self) {
        co_return;
    }
    // Returns before the busy state is set, so nothing has to be cleared.
    if (!self->hasSource()) {
        self->emitToast(QStringLiteral("Add a photo first"), true);
        co_return;
    }
    self->setBusy(true, share ? QStringLiteral("Preparing") : QStringLiteral("Saving"));
    const std::optional<QByteArray> png = self->capturePng();
    if (!png) {
        self->emitToast(QStringLiteral("Could not render the image"), true);
    } else {
        const QString name = brand_studio::exportFileName(self->m_sources.nowMs());
        try {
            if (share) {
                // Sharing needs a file on disk, so the image is written to a temporary place first
                // and its path is passed on. No success toast follows.
                const QString path = self->m_sources.saveToTemp(*png, name);
                self->m_sources.shareFile(path);
            } else {
                // If saving throws, m_lastSaved keeps its former value and the toast below is
                // skipped.
                self->m_lastSaved = self->m_sources.saveDownload(*png, name);
                self->emitToast(QStringLiteral("Saved to your device"));
            }
        } catch (...) {
            self->emitToast(share ? QStringLiteral("Share failed") : QStringLiteral("Save failed"), true);
        }
    }
    self->setBusy(false);
}
