// Images from the network, the app's assets or a local file, with a placeholder when there is none.
#pragma once

#include "ui/controls/tap_control.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QNetworkReply;

enum class ImageFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

namespace cached_image {
enum class Source { empty, network, asset, file };
// Empty; a web address (anything starting with "http", so https too); an "assets/" path; else a file path.
[[nodiscard]] Source sourceOf(const QString& address);
// The width an image is decoded at for the memory cache: width × pixel ratio, rounded, 1 … 1920;
// none when that is not a finite number.
[[nodiscard]] std::optional<int> decodeWidth(double width, double devicePixelRatio);
// The clip radius: the given one, else half the height for a circle, else 0.
[[nodiscard]] double cornerRadius(std::optional<double> radius, bool circle, double height);
// Where an image of `image` size is drawn inside `box` for a fit (centred).
[[nodiscard]] QRectF fitRect(const QSizeF& image, const QRectF& box, ImageFit fit);
// The shared loader of network images: the memory cache (by address and decode width), else the
// network, decoded at most `decodeWidth` pixels wide when given. `done` gets the image, null when it
// cannot be had: at once when the memory cache holds it, else when the answer is in, on `context`
// (never once `context` is gone). Returns the request still running (abort it to stop), or nullptr.
QNetworkReply* loadNetworkImage(const QString& address, std::optional<int> decodeWidth, QObject* context,
                                std::function<void(const QImage&)> done);
// The image the shared loader holds in memory for the address and decode width, null when none (asks
// nothing of the network).
[[nodiscard]] QImage memoryImage(const QString& address, std::optional<int> decodeWidth);
}  // namespace cached_image

class CachedImageWidget final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double height = 0;
        std::optional<double> width;
        std::optional<ImageFit> fit;
        std::optional<QColor> color;  // tints the image's opaque pixels
        bool circle = false;
        std::optional<double> radius;
        QWidget* overlay = nullptr;  // shown over the placeholder
        // Takes the size its parent gives it (a zoomable view's page) instead of the fixed height and
        // width above; off by default.
        bool freeSize = false;
    };
    enum class State { empty, loading, loaded, failed };

    CachedImageWidget(const QString& address, Options options, QWidget* parent = nullptr);
    ~CachedImageWidget() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool showsPlaceholder() const { return m_state != State::loaded; }
    [[nodiscard]] double clipRadius() const;
    // The decode width a network request asked for (none for other sources).
    [[nodiscard]] std::optional<int> requestedDecodeWidth() const { return m_decodeWidth; }
    [[nodiscard]] QSize loadedImageSize() const { return m_image.size(); }
    // The image it shows (null until it has loaded).
    [[nodiscard]] const QImage& loadedImage() const { return m_image; }
    [[nodiscard]] QString address() const { return m_address; }

    // Drops every image held in memory (tests, low-memory situations).
    static void clearMemoryCache();

Q_SIGNALS:
    void stateChanged(State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void loadNetwork();
    void finish(const QImage& image);
    void applySize();
    void applyMask();
    QString m_address;
    Options m_options;
    State m_state = State::empty;
    QImage m_image;
    std::optional<int> m_decodeWidth;
    QWidget* m_placeholder;
    QPointer<QObject> m_reply;
};

// A round image in a circle with a 1-pixel divider border; a tap opens it full screen (not when empty).
class ImageBorder final : public TapControl {
    Q_OBJECT
public:
    ImageBorder(const QString& address, double size, QWidget* parent = nullptr);
    [[nodiscard]] CachedImageWidget* image() const { return m_image; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_address;
    CachedImageWidget* m_image;
};

// One image of a list, cover-fitted with the app's corner radius; a tap opens the whole list at it.
class GalleryComponent final : public TapControl {
    Q_OBJECT
public:
    GalleryComponent(QStringList images, int index, std::optional<int> spacing = std::nullopt,
                     std::optional<double> height = std::nullopt, std::optional<double> width = std::nullopt,
                     QWidget* parent = nullptr);
    [[nodiscard]] CachedImageWidget* image() const { return m_image; }

protected:
    void paintContent(QPainter&) override {}
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QStringList m_images;
    int m_index;
    int m_spacing;
    double m_height;
    std::optional<double> m_width;
    CachedImageWidget* m_image = nullptr;
};
