// The gallery of a deal record's document images: a grid of tiles, and one image at full size with
// Previous and Next (the arrow keys too, mirrored in Arabic) and a way back to the grid.
#pragma once

#include "services/deal_wizard/deal_gallery_state.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <functional>
#include <optional>

class CachedImageWidget;
class QGridLayout;
class QLabel;
class QStackedWidget;
class ZeltoLiquidButton;

namespace deal_gallery {
// "Image 2 of 5" in the user's language.
[[nodiscard]] QString imageName(int index, int count);
}  // namespace deal_gallery

// A 60 × 60 framed thumbnail of a record header: an image, or (without one) a text such as "+5".
class ImageThumbnail final : public TapControl {
    Q_OBJECT
public:
    ImageThumbnail(const QString& address, const QString& text, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_text;
};

class DealGalleryPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList images;
        QString recordName;
        // Opens straight on this image at full size; otherwise the grid.
        std::optional<int> startIndex;
        // The page closes (its back button, or Escape on the grid).
        std::function<void()> onClose;
    };
    explicit DealGalleryPage(Options options, QWidget* parent = nullptr);

    [[nodiscard]] const DealGalleryState& state() const { return m_state; }
    [[nodiscard]] QList<TapControl*> tiles() const { return m_tiles; }
    // The full-size image shown, or null while the grid shows.
    [[nodiscard]] CachedImageWidget* fullImage() const { return m_full; }

    void openImage(int index);
    void showPrevious();
    void showNext();
    void backToGrid();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void placeFullImage();
    void layoutTiles();

    Options m_options;
    DealGalleryState m_state;
    QLabel* m_title;
    QStackedWidget* m_views;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QList<TapControl*> m_tiles;
    QWidget* m_viewer;
    QWidget* m_imageArea;
    CachedImageWidget* m_full = nullptr;
    QSize m_fullSize;
    QLabel* m_position;
    ZeltoLiquidButton* m_previous;
    ZeltoLiquidButton* m_next;
    int m_columns = 0;
};
