// The deal record gallery page and the record header's thumbnail.
#include "screens/deal_wizard/deal_gallery_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/media_size.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>

using deal_wizard_ui::copy;

namespace {

// Tile width follows the screen width, and the column count follows the page width; the two are
// cached separately so that a resize redoes only what changed. Construction, showing and resizing
// all go through buildTiles(), which recreates the tiles when their width differs and then hands
// them to layoutTiles() to be placed. The first show also runs an entrance, in which one animation
// feeds elapsed milliseconds to a graphics effect on each tile and removes the effects at the end.
// The thumbnail works apart from the page and paints its own blurred backdrop, frame and text.
constexpr int kTileHeight = 100;
constexpr int kGap = 16;
constexpr int kTileSpacing = 22;

// Draws a tile at the entrance's opacity, grown from its centre to the entrance's scale; its place in
// the layout and its hit area stay as they are.
class EntranceEffect final : public QGraphicsEffect {
public:
    explicit EntranceEffect(QObject* parent) : QGraphicsEffect(parent) {
        // Named like the lists' entrances: a picture of the page waits until it has ended.
        setObjectName(QStringLiteral("slide_in"));
    }
    // Both values come from the same clock, so growth ends at 450 ms while the fade runs on to
    // 2050 ms. The update() call is what gets the tile redrawn with them.
    void setElapsed(int elapsedMs) {
        m_opacity = deal_gallery::entranceOpacity(elapsedMs);
        m_scale = deal_gallery::entranceScale(elapsedMs);
        update();
    }

protected:
    void draw(QPainter* painter) override {
        if (m_opacity <= 0 || m_scale <= 0) {
            return;
        }
        // The tile's picture, drawn through the painter's transform (a widget's own drawing would ignore it).
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (picture.isNull()) {
            return;
        }
        // The pixmap's size is in device pixels, so it is converted first: at ratio 2, a picture
        // 216 pixels wide covers 108 logical units.
        const QRectF box(offset, picture.deviceIndependentSize());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(painter->opacity() * m_opacity);
        // Moving the origin to the centre before scaling, and back after, keeps the centre fixed:
        // a tile 100 high at scale 0.5 is drawn from y 25 to 75.
        painter->translate(box.center());
        painter->scale(m_scale, m_scale);
        painter->translate(-box.center());
        painter->drawPixmap(box.topLeft(), picture);
        painter->restore();
    }

private:
    double m_opacity = 0;
    double m_scale = 0;
};

}  // namespace

namespace deal_gallery {

// Takes a zero-based index: index 1 with count 5 gives "Image 2 of 5". Named placeholders let a
// translation put the two numbers in either order.
QString imageName(int index, int count) {
    QString text = copy("Image {index} of {count}");
    text.replace(QStringLiteral("{index}"), QString::number(index + 1));
    text.replace(QStringLiteral("{count}"), QString::number(count));
    return text;
}

double entranceOpacity(int elapsedMs) {
    // During the wait the difference is negative and clamps to 0, so the tile stays invisible. At
    // 1050 ms t is 0.5 and the curve gives 1 - 0.5^4 = 0.9375. The cast precedes the division
    // because an integer division would stay at 0 until the fade's end.
    const double t = std::clamp(double(elapsedMs - kEntranceDelayMs) / kFadeMs, 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutQuart).valueForProgress(t);
}

double entranceScale(int elapsedMs) {
    const double t = std::clamp(double(elapsedMs - kEntranceDelayMs) / kScaleMs, 0.0, 1.0);
    // The standard "ease": a cubic from (0, 0) through (0.25, 0.1) and (0.25, 1) to (1, 1).
    QEasingCurve ease(QEasingCurve::BezierSpline);
    ease.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return ease.valueForProgress(t);
}

}  // namespace deal_gallery

using deal_gallery::imageName;

// An image of 56 placed at (2, 2) inside the 60 square leaves 2 pixels free on each side for the
// frame, and its radius of 10 follows the frame's 12 less that border. The image ignores the mouse
// so that presses reach the control beneath it.
ImageThumbnail::ImageThumbnail(const QString& address, const QString& text, QWidget* parent)
    : TapControl(parent, 0.96), m_text(text) {
    setFocusRingRadius(12);
    setFixedSize(60, 60);
    if (!address.isEmpty()) {
        CachedImageWidget::Options options;
        options.height = 56;
        options.width = 56;
        options.fit = ImageFit::cover;
        options.radius = 10;
        auto* image = new CachedImageWidget(address, options, this);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->move(2, 2);
    }
}

void ImageThumbnail::setBackdrop(QWidget* behind) {
    m_behind = behind;
    update();
}

void ImageThumbnail::paintContent(QPainter& painter) {
    const AppTheme& theme = DesignContext::instance().theme();
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen's width keeps the 2 pixel stroke wholly inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (!m_text.isEmpty()) {
        QPainterPath clip;
        clip.addRoundedRect(frame, 12, 12);
        painter.save();
        painter.setClipPath(clip);
        // What lies behind the tile (the header's picture and its shade), blurred; the tile itself is left
        // out of that picture.
        static bool renderingBackdrop = false;
        // Rendering the backdrop paints its children, this tile included, which re-enters this
        // function. The static flag stops that recursion, and since all thumbnails share it, other
        // text tiles under the same backdrop are left out too. The ancestor check is needed
        // because mapTo() works only towards a parent.
        if (m_behind && !renderingBackdrop && m_behind->isAncestorOf(this)) {
            const QRect area(mapTo(m_behind, QPoint(0, 0)), size());
            const qreal ratio = devicePixelRatioF();
            QImage behind(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            behind.setDevicePixelRatio(ratio);
            behind.fill(Qt::transparent);
            renderingBackdrop = true;
            m_behind->render(&behind, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            renderingBackdrop = false;
            // A strong blur: down to a few pixels across and smoothly back up.
            const QImage reduced = behind.scaled(std::max(1, behind.width() / 10), std::max(1, behind.height() / 10),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_blurred = reduced.scaled(behind.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_blurred.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(0, 0), m_blurred);
        }
        if (renderingBackdrop) {
            painter.restore();
            return;
        }
        // A frosted veil keeps the count readable on any picture.
        painter.fillRect(frame, colors::withOpacity(theme.palette.surfaceInset, m_behind ? 0.55 : 1.0));
        // Dropping the clip here matters for the frame: its stroke is centred on the clip's edge,
        // so the outer half would otherwise be cut off.
        painter.restore();
    }
    painter.setPen(QPen(theme.scheme.onSurface, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 12, 12);
    if (!m_text.isEmpty()) {
        QFont font = design::font(theme.text.titleMedium);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(theme.scheme.onSurface);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

// The state is built from m_options, since the parameter has already been moved from; this relies
// on m_options being declared before m_state.
DealGalleryPage::DealGalleryPage(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_state(m_options.images, m_options.recordName) {
    setObjectName(QStringLiteral("deal_gallery_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // Lets the page hold keyboard focus, so that Escape can reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 16);
    root->setSpacing(12);
    auto* header = new QHBoxLayout();
    auto* back = new ZeltoBackButton(44, this);
    back->setObjectName(QStringLiteral("deal_gallery_back"));
    back->setAccessibleName(copy("Back"));
    connect(back, &TapControl::tapped, this, [this] {
        if (m_options.onClose) {
            m_options.onClose();
        }
    });
    header->addWidget(back);
    m_title = deal_wizard_ui::label(m_state.title(copy("Gallery")), this, true);
    m_title->setObjectName(QStringLiteral("deal_gallery_title"));
    header->addWidget(m_title, 1);
    root->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    m_grid = new QWidget();
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(kGap);
    scroll->setWidget(m_grid);
    // Must follow setWidget(), which turns the widget's background filling on.
    m_grid->setAutoFillBackground(false);
    root->addWidget(scroll, 1);
    if (m_state.count() == 0) {
        m_gridLayout->addWidget(deal_wizard_ui::label(copy("No images yet."), m_grid, false, true), 0, 0);
    }
    buildTiles();
}

// A screen of 390 gives 390 / 3 - 22 = 108. An unknown width of 0 falls back to 390, and very
// narrow screens stop at 40.
int DealGalleryPage::tileWidth() const {
    const int screen = media_size::widthOf(this);
    return std::max(40, (screen > 0 ? screen : 390) / 3 - kTileSpacing);
}

void DealGalleryPage::buildTiles() {
    const int w = tileWidth();
    // The built width starts at 0 and a tile is at least 40 wide, so the first call with images
    // gets past this check. Without images the "No images yet." label keeps the grid to itself.
    if (w == m_builtWidth || m_state.count() == 0) {
        return;
    }
    m_builtWidth = w;
    for (TapControl* tile : std::as_const(m_tiles)) {
        m_gridLayout->removeWidget(tile);
        delete tile;
    }
    m_tiles.clear();
    // Forgetting the column count forces layoutTiles() to place the new tiles even if the number
    // of columns is unchanged.
    m_columns = 0;
    for (int index = 0; index < m_state.count(); ++index) {
        // Each tile opens the full-screen image viewer on all the images, at its own.
        auto* tile = new GalleryComponent(m_state.images(), index, kTileSpacing, kTileHeight, w, m_grid);
        tile->setAccessibleName(imageName(index, m_state.count()));
        m_tiles.append(tile);
    }
    layoutTiles();
}

void DealGalleryPage::layoutTiles() {
    if (m_tiles.isEmpty()) {
        return;
    }
    // Tiles wrap into lines 16 apart both ways, from the start edge.
    const int available = std::max(m_builtWidth, width() - 32);
    // The last column needs no gap after it, hence the gap added to the available width. With a
    // page of 390 and tiles of 108, (358 + 16) / (108 + 16) gives 3 columns, which take up 356 of
    // the 358.
    const int columns = std::max(1, (available + kGap) / (m_builtWidth + kGap));
    if (columns == m_columns) {
        return;
    }
    // The bound is inclusive because the stretch sits in the column after the last tile: going
    // from 3 to 4 columns, column 3 must lose its stretch before it holds tiles.
    for (int column = 0; column <= std::max(columns, m_columns); ++column) {
        m_gridLayout->setColumnStretch(column, 0);
    }
    m_columns = columns;
    for (int index = 0; index < m_tiles.size(); ++index) {
        // Adding a tile that is already in the layout moves it to its new cell.
        m_gridLayout->addWidget(m_tiles.at(index), index / columns, index % columns, Qt::AlignTop | Qt::AlignLeading);
    }
    // The rounded-up division finds the first row below the tiles, which takes the spare height: 7
    // tiles in 3 columns fill rows 0 to 2, so row 3 stretches.
    m_gridLayout->setRowStretch(static_cast<int>((m_tiles.size() + columns - 1) / columns), 1);
    m_gridLayout->setColumnStretch(columns, 1);
}

// A duration of 0 or less leaves the tiles without effects, so they show at once at full size and
// opacity.
void DealGalleryPage::playEntrance() {
    const int total = kivo_motion::duration(this, deal_gallery::kEntranceDelayMs + deal_gallery::kFadeMs);
    if (total <= 0) {
        return;
    }
    auto* animation = new FrameAnimation(std::chrono::milliseconds(total), this);
    // Guarded pointers, because a resize during the entrance may delete these tiles; their
    // replacements appear without an entrance.
    QList<QPointer<QWidget>> tiles;
    for (TapControl* tile : std::as_const(m_tiles)) {
        auto* effect = new EntranceEffect(tile);
        effect->setElapsed(0);
        tile->setGraphicsEffect(effect);
        tiles << QPointer<QWidget>(tile);
    }
    connect(animation, &FrameAnimation::valueChanged, this, [tiles, total](double value) {
        for (const QPointer<QWidget>& tile : tiles) {
            if (tile) {
                // EntranceEffect has no Q_OBJECT macro, so qobject_cast cannot be used on it.
                if (auto* effect = dynamic_cast<EntranceEffect*>(tile->graphicsEffect())) {
                    effect->setElapsed(static_cast<int>(value * total));
                }
            }
        }
    });
    connect(animation, &FrameAnimation::completed, this, [tiles, animation] {
        for (const QPointer<QWidget>& tile : tiles) {
            if (tile) {
                // Clearing the effect also deletes it, and the tile paints directly again. The
                // animation is deleted later because it is still emitting this signal.
                tile->setGraphicsEffect(nullptr);
            }
        }
        animation->deleteLater();
    });
    animation->forward();
}

// Tiles are brought up to date before the entrance collects them. It plays on the first show only;
// hiding and showing the page again does not repeat it.
void DealGalleryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    buildTiles();
    if (!m_played) {
        m_played = true;
        playEntrance();
    }
}

// Both calls are needed: the page can change width while the tile width stays the same, and then
// only the column count has to be worked out again.
void DealGalleryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildTiles();
    layoutTiles();
}

// Escape is consumed even without a close handler, so it does not travel on to the parent widget.
void DealGalleryPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (m_options.onClose) {
            m_options.onClose();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}
