// The gallery of a deal record's document images: every image as a tile, wrapping into lines, each
// opening the full-screen image viewer on all of them at that one; and the record header's framed
// thumbnail (an image, or the blurred "+N" tile).
#pragma once

#include "services/deal_wizard/deal_gallery_state.h"
#include "ui/controls/tap_control.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace deal_gallery {
// "Image 2 of 5" in the user's language.
[[nodiscard]] QString imageName(int index, int count);
// The tiles' entrance, after a wait of 50 ms: the fade over 2 s (ease-out quart) and the growth from
// nothing over 400 ms (ease), at `elapsedMs` since the tile was laid.
inline constexpr int kEntranceDelayMs = 50;
inline constexpr int kFadeMs = 2000;
inline constexpr int kScaleMs = 400;
[[nodiscard]] double entranceOpacity(int elapsedMs);
[[nodiscard]] double entranceScale(int elapsedMs);
}  // namespace deal_gallery

// A 60 × 60 thumbnail of a record header framed by 2 pixels of the on-surface colour: an image, or
// (without one) a text such as "+5" on a blur of what lies behind the tile.
class ImageThumbnail final : public TapControl {
    Q_OBJECT
public:
    ImageThumbnail(const QString& address, const QString& text, QWidget* parent = nullptr);
    // The widget whose picture the text tile blurs (the header under it); none: a plain fill.
    void setBackdrop(QWidget* behind);
    // The blurred picture the text tile drew last (null before its first paint or without a backdrop).
    [[nodiscard]] const QImage& blurredBackdrop() const { return m_blurred; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_text;
    QPointer<QWidget> m_behind;
    QImage m_blurred;
};

class DealGalleryPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList images;
        QString recordName;
        // The page closes (its back button, or Escape).
        std::function<void()> onClose;
    };
    explicit DealGalleryPage(Options options, QWidget* parent = nullptr);

    [[nodiscard]] const DealGalleryState& state() const { return m_state; }
    [[nodiscard]] QList<TapControl*> tiles() const { return m_tiles; }
    // A tile's width: a third of the page's screen width less 22 (its height is 100).
    [[nodiscard]] int tileWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTiles();
    void layoutTiles();
    void playEntrance();

    Options m_options;
    DealGalleryState m_state;
    QLabel* m_title;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    QList<TapControl*> m_tiles;
    int m_builtWidth = 0;
    int m_columns = 0;
    bool m_played = false;
};
