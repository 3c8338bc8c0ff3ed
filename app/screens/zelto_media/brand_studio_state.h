// The brand studio without widgets: the settings of the branded image, the brand profile (loaded when
// the page had none), the photo (its encoded bytes, one decoded copy and the graded preview at the
// canvas's pixel width), the logo, the active tool, and the actions: pick a photo, load one by address,
// the AI edit, save and share. The page draws it and forwards input.
#pragma once

#include "models/social/yevo_overview.h"
#include "screens/zelto_media/brand_canvas.h"
#include "screens/zelto_media/brand_studio_rules.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <boost/json/fwd.hpp>

#include <functional>
#include <optional>

// What the studio reads and writes; the page's are live, tests script their own.
struct BrandStudioSources {
    std::function<QCoro::Task<YevoOverviewData>()> overview;
    // An image by address; none for any failure (never throws).
    std::function<QCoro::Task<std::optional<QByteArray>>(QString url)> fetchBytes;
    // The AI edit: the edited image's address (empty when the answer has none).
    std::function<QCoro::Task<QString>(boost::json::object request)> editImage;
    // One gallery image's bytes; none when the user cancelled; throws when it cannot be read.
    std::function<QCoro::Task<std::optional<QByteArray>>()> pickImage;
    // The file's path; throw when the file cannot be written.
    std::function<QString(const QByteArray& bytes, const QString& name)> saveDownload;
    std::function<QString(const QByteArray& bytes, const QString& name)> saveToTemp;
    std::function<void(const QString& path)> shareFile;
    std::function<qint64()> nowMs;

    // The main API's overview and edit, the image fetch of media_image_fetch, the platform's image
    // picker (quality 95, the file's own bytes), file_save_share and the app clock.
    [[nodiscard]] static BrandStudioSources live();
};

class BrandStudioState final : public QObject {
    Q_OBJECT
public:
    BrandStudioState(std::optional<YevoBrandProfile> profile, std::optional<YevoContentPost> post,
                     BrandStudioSources sources, QObject* parent = nullptr);

    // The opening loads: the post's image, the logo, the profile when there is none (once).
    void start();

    [[nodiscard]] const brand_studio::Settings& settings() const { return m_settings; }
    [[nodiscard]] brand_studio::Tool activeTool() const { return m_tool; }
    [[nodiscard]] bool imageLoading() const { return m_imageLoading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    // "Saving", "Preparing", "AI editing" (English; the page translates).
    [[nodiscard]] QString busyLabel() const { return m_busyLabel; }
    [[nodiscard]] const std::optional<YevoBrandProfile>& profile() const { return m_profile; }
    [[nodiscard]] const std::optional<YevoContentPost>& post() const { return m_post; }
    [[nodiscard]] bool hasPostImage() const;
    [[nodiscard]] QList<QColor> palette() const;
    [[nodiscard]] QColor brandColor() const;
    [[nodiscard]] brand_studio::ContactLine contact() const;
    [[nodiscard]] bool hasSource() const { return !m_sourceBytes.isEmpty(); }
    [[nodiscard]] const QByteArray& sourceBytes() const { return m_sourceBytes; }
    [[nodiscard]] const QImage& photo() const { return m_photo; }
    [[nodiscard]] const QImage& logo() const { return m_logo; }
    [[nodiscard]] bool hasLogo() const { return !m_logo.isNull(); }
    // The logo switch as shown: off while no logo is held.
    [[nodiscard]] bool logoWatermarkShown() const { return m_settings.logoWatermark && hasLogo(); }
    // What the canvas draws (the settings, the canvas width, logo, brand colour, contact line).
    [[nodiscard]] brand_canvas::Scene scene() const;

    void setTool(brand_studio::Tool tool);
    void setFormat(const QString& ratio);
    void setLogoWatermark(bool on);
    void setContactBar(bool on);
    void setBrandFrame(bool on);
    void setLogoCorner(brand_studio::LogoCorner corner);
    void setLogoSize(double fraction);
    void setLogoOpacity(double fraction);
    void setBrandColorIndex(int index);
    void setBadge(brand_studio::BadgeStyle badge);
    void setPrice(const QString& text);
    void setBeds(const QString& text);
    void setBaths(const QString& text);
    void setShowHeadline(bool on);
    void setHeadlineAtBottom(bool bottom);
    void setHeadline(const QString& text);
    void setBrightness(double value);
    void setContrast(double value);
    void setSaturation(double value);
    void setWarmth(double value);
    void resetGrade();
    void setAiOperation(const QString& id);
    void setAiInstructions(const QString& text);

    // The canvas as laid out: its width in logical pixels and its pixel ratio; the preview is kept at
    // width × ratio pixels (0: no canvas, nothing to capture).
    void setCanvas(double width, double devicePixelRatio);
    [[nodiscard]] double canvasWidth() const { return m_canvasWidth; }
    // The photo cropped to the canvas and graded, at the canvas's pixel size (null without a photo).
    [[nodiscard]] const QImage& preview() const { return m_preview; }

    QCoro::Task<void> pickFromGallery();
    QCoro::Task<void> loadImageFromUrl(QString url);
    QCoro::Task<void> runAi();
    QCoro::Task<void> save();
    QCoro::Task<void> share();
    // The canvas as PNG bytes at the export size, or none (no canvas laid out, nothing drawable).
    [[nodiscard]] std::optional<QByteArray> capturePng() const;
    // The path of the last file save wrote (tests, the road).
    [[nodiscard]] QString lastSavedPath() const { return m_lastSaved; }

Q_SIGNALS:
    void changed();
    // The preview image changed (a new photo, grade, canvas size or format).
    void previewChanged();
    void toastRequested(const QString& message, bool failure);

private:
    static QCoro::Task<void> loadLogo(QPointer<BrandStudioState> self, QString url);
    static QCoro::Task<void> loadProfile(QPointer<BrandStudioState> self);
    static QCoro::Task<void> urlLoad(QPointer<BrandStudioState> self, QString url);
    // Decodes `bytes` off the UI thread and makes them the photo, unless newer bytes came meanwhile;
    // false when they are refused (too large, not an image).
    static QCoro::Task<bool> adopt(QPointer<BrandStudioState> self, QByteArray bytes);
    static QCoro::Task<void> runSave(QPointer<BrandStudioState> self, bool share);
    void setBusy(bool busy, const QString& label = {});
    void afterImageLoaded();
    void rebuildPreviewBase();
    void regrade();
    void emitToast(const QString& message, bool failure = false);

    BrandStudioSources m_sources;
    std::optional<YevoBrandProfile> m_profile;
    std::optional<YevoContentPost> m_post;
    brand_studio::Settings m_settings;
    brand_studio::Tool m_tool = brand_studio::Tool::source;
    bool m_started = false;
    bool m_imageLoading = false;
    bool m_busy = false;
    QString m_busyLabel;
    QByteArray m_sourceBytes;
    QImage m_photo;
    QImage m_logo;
    quint64 m_adoptions = 0;
    double m_canvasWidth = 0;
    double m_pixelRatio = 1;
    QImage m_previewBase;
    QImage m_preview;
    QString m_lastSaved;
};
