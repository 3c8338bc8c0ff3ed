// The image viewer: one or several images from the network, one a page, on black; a tap shows or hides
// the "Gallery" bar; each image zooms (wheel, double click, keys) and pans by dragging, never below
// the fitted size.
#pragma once

#include <QPointF>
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_addresses;
    QWidget* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    [[nodiscard]] ZoomPanView* currentView() const;
    std::vector<ZoomPanView*> m_views;
    std::optional<QPointF> m_pressAt;
    bool m_barShown = false;
};
