// An image of the maps back end's public media (a project photo, a developer logo): loaded through the
// shared network image loader, decoded at most the given width, drawn with the given fit. Nothing is
// shown while it loads; the fallback view fills the box when it cannot be had. Only web addresses are
// loaded: a value that names a file or an asset shows the fallback and reads nothing.
#pragma once

#include "kivo/content/cached_image.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QNetworkReply;

class MapsV3PublicImage final : public QWidget {
    Q_OBJECT

public:
    enum class State { loading, loaded, failed };

    // `fallback` (may be null) becomes a child, hidden until loading fails.
    MapsV3PublicImage(QString address, ImageFit fit, QWidget* fallback, std::optional<int> decodeWidth,
                      QWidget* parent = nullptr);
    ~MapsV3PublicImage() override;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString address() const { return m_address; }
    // The decoded image's size in pixels (empty until loaded).
    [[nodiscard]] QSize imageSize() const { return m_image.size(); }
    [[nodiscard]] QWidget* fallback() const { return m_fallback; }

    [[nodiscard]] static bool isLoadable(const QString& address);

Q_SIGNALS:
    void stateChanged(MapsV3PublicImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finish(const QImage& image);

    QString m_address;
    ImageFit m_fit;
    QPointer<QWidget> m_fallback;
    State m_state = State::loading;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};
