// The image viewer: one or several images from the network, one a page, on black; a tap shows or hides
// the "Gallery" bar; each image zooms (wheel, double click, keys) and pans by dragging, never below
// the fitted size.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class ZoomPanView;
class QStackedWidget;

class ZoomImageScreen final : public QWidget {
    Q_OBJECT
public:
    // A start index outside the list shows the nearest image.
    ZoomImageScreen(int startIndex, QStringList addresses, QWidget* parent = nullptr);

    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] int count() const { return static_cast<int>(m_addresses.size()); }
    [[nodiscard]] bool showsBar() const { return m_barShown; }
    [[nodiscard]] double zoom() const;
    // The largest zoom: far past any use, and within the size a widget can take.
    static constexpr double kMaxZoom = 100.0;
    void showPage(int index);
    void toggleBar();
    void zoomBy(double factor);

    // The shown image is a hero element tagged with its address: an opener that shows the same address
    // (an image of the app's loader inside `opener`, loaded) hands its picture over, and the picture
    // flies from the opener's place to its fitted place here over kHeroMs, easing in and out (at once
    // while motion is reduced). An opener without that image starts no flight.
    static constexpr int kHeroMs = 300;
    void flyFrom(QWidget* opener);
    [[nodiscard]] bool heroInFlight() const { return m_hero != nullptr; }
    // Where a picture of `image` size lies when fitted inside `page` (centred, whole).
    [[nodiscard]] static QRectF heroTarget(const QSizeF& image, const QRectF& page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList m_addresses;
    QWidget* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    [[nodiscard]] ZoomPanView* currentView() const;
    std::vector<ZoomPanView*> m_views;
    std::optional<QPointF> m_pressAt;
    bool m_barShown = false;
    void startHero();
    // The picture an opener handed over and where it stood (global), until the flight starts.
    QImage m_heroImage;
    QRect m_heroFrom;
    QWidget* m_hero = nullptr;
};
