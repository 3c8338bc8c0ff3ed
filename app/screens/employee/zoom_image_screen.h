// The image viewer: one or several images from the network, one a page, on black; a tap shows or hides
// the "Gallery" bar; the wheel zooms in (never below the fitted size).
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QStackedWidget;

class ZoomImageScreen final : public QWidget {
    Q_OBJECT
public:
    // A start index outside the list shows the nearest image.
    ZoomImageScreen(int startIndex, QStringList addresses, QWidget* parent = nullptr);

    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] int count() const { return static_cast<int>(m_addresses.size()); }
    [[nodiscard]] bool showsBar() const { return m_barShown; }
    [[nodiscard]] double zoom() const { return m_zoom; }
    void showPage(int index);
    void toggleBar();
    void zoomBy(double factor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QStringList m_addresses;
    QWidget* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    bool m_barShown = false;
    double m_zoom = 1.0;
};
