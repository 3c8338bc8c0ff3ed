// The deal record gallery page.
#include "screens/deal_wizard/deal_gallery_page.h"

#include "kivo/content/cached_image.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

using deal_wizard_ui::copy;

namespace {

constexpr int kTileWidth = 220;
constexpr int kTileHeight = 140;
constexpr int kGap = 16;


// One image of the grid, cover-fitted; a tap shows it at full size.
class GalleryTile final : public TapControl {
public:
    GalleryTile(const QString& address, QWidget* parent) : TapControl(parent, 0.985) {
        setFocusRingRadius(14);
        CachedImageWidget::Options options;
        options.height = kTileHeight;
        options.width = kTileWidth;
        options.fit = ImageFit::cover;
        options.radius = 12;
        m_image = new CachedImageWidget(address, options, this);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kTileWidth, kTileHeight);
    }

protected:
    void paintContent(QPainter&) override {}

private:
    CachedImageWidget* m_image;
};

}  // namespace

namespace deal_gallery {

QString imageName(int index, int count) {
    QString text = copy("Image {index} of {count}");
    text.replace(QStringLiteral("{index}"), QString::number(index + 1));
    text.replace(QStringLiteral("{count}"), QString::number(count));
    return text;
}

}  // namespace deal_gallery

using deal_gallery::imageName;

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

void ImageThumbnail::paintContent(QPainter& painter) {
    const AppTheme& theme = DesignContext::instance().theme();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.scheme.onSurface, 2));
    painter.setBrush(m_text.isEmpty() ? Qt::NoBrush : QBrush(theme.palette.surfaceInset));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    if (!m_text.isEmpty()) {
        QFont font = design::font(theme.text.titleMedium);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(theme.scheme.onSurface);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

DealGalleryPage::DealGalleryPage(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_state(m_options.images, m_options.recordName) {
    setObjectName(QStringLiteral("deal_gallery_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setFocusPolicy(Qt::StrongFocus);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 16);
    root->setSpacing(12);
    auto* header = new QHBoxLayout();
    auto* back = new ZeltoBackButton(44, this);
    back->setObjectName(QStringLiteral("deal_gallery_back"));
    back->setAccessibleName(copy("Back"));
    connect(back, &TapControl::tapped, this, [this] {
        if (m_state.current()) {
            backToGrid();
        } else if (m_options.onClose) {
            m_options.onClose();
        }
    });
    header->addWidget(back);
    m_title = deal_wizard_ui::label(m_state.title(copy("Gallery")), this, true);
    m_title->setObjectName(QStringLiteral("deal_gallery_title"));
    header->addWidget(m_title, 1);
    root->addLayout(header);

    m_views = new QStackedWidget(this);
    auto* scroll = new QScrollArea(m_views);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_grid = new QWidget();
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(kGap);
    for (int index = 0; index < m_state.count(); ++index) {
        auto* tile = new GalleryTile(m_state.images().at(index), m_grid);
        tile->setAccessibleName(imageName(index, m_state.count()));
        connect(tile, &TapControl::tapped, this, [this, index] { openImage(index); });
        m_tiles.append(tile);
    }
    if (m_tiles.isEmpty()) {
        m_gridLayout->addWidget(deal_wizard_ui::label(copy("No images yet."), m_grid, false, true), 0, 0);
    }
    scroll->setWidget(m_grid);
    m_views->addWidget(scroll);

    m_viewer = new QWidget(m_views);
    auto* viewerColumn = new QVBoxLayout(m_viewer);
    viewerColumn->setContentsMargins(0, 0, 0, 0);
    viewerColumn->setSpacing(12);
    m_imageArea = new QWidget(m_viewer);
    m_imageArea->setMinimumSize(120, 120);
    m_imageArea->installEventFilter(this);
    viewerColumn->addWidget(m_imageArea, 1);
    auto* controls = new QHBoxLayout();
    m_previous = deal_wizard_ui::glassButton(copy("Previous"), m_viewer);
    m_previous->setObjectName(QStringLiteral("deal_gallery_previous"));
    m_previous->setSyncAction([this] { showPrevious(); });
    m_position = deal_wizard_ui::label(QString(), m_viewer, true);
    m_position->setObjectName(QStringLiteral("deal_gallery_position"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setLayoutDirection(Qt::LeftToRight);
    m_next = deal_wizard_ui::glassButton(copy("Next"), m_viewer);
    m_next->setObjectName(QStringLiteral("deal_gallery_next"));
    m_next->setSyncAction([this] { showNext(); });
    controls->addWidget(m_previous, 1);
    controls->addWidget(m_position, 1);
    controls->addWidget(m_next, 1);
    viewerColumn->addLayout(controls);
    m_views->addWidget(m_viewer);
    root->addWidget(m_views, 1);

    layoutTiles();
    if (m_options.startIndex) {
        m_state.open(*m_options.startIndex);
    }
    refresh();
}

void DealGalleryPage::openImage(int index) {
    m_state.open(index);
    refresh();
}

void DealGalleryPage::showPrevious() {
    m_state.previous();
    refresh();
}

void DealGalleryPage::showNext() {
    m_state.next();
    refresh();
}

void DealGalleryPage::backToGrid() {
    const std::optional<int> shown = m_state.current();
    m_state.close();
    refresh();
    if (shown && *shown < m_tiles.size()) {
        m_tiles.at(*shown)->setFocus();
    }
}

void DealGalleryPage::refresh() {
    const std::optional<int> current = m_state.current();
    m_views->setCurrentWidget(current ? m_viewer : m_views->widget(0));
    if (!current) {
        delete m_full;
        m_full = nullptr;
        m_fullSize = QSize();
        return;
    }
    m_position->setText(m_state.position());
    m_position->setAccessibleName(m_state.position());
    m_previous->setButtonEnabled(m_state.hasPrevious());
    m_next->setButtonEnabled(m_state.hasNext());
    delete m_full;
    m_full = nullptr;
    m_fullSize = QSize();
    placeFullImage();
    setFocus();
}

void DealGalleryPage::placeFullImage() {
    const std::optional<int> current = m_state.current();
    if (!current) {
        return;
    }
    const QSize area = m_imageArea->size().expandedTo(QSize(120, 120));
    if (m_full != nullptr && m_fullSize == area) {
        return;
    }
    delete m_full;
    // Full size: the whole image fitted into the free area, decoded at that width.
    CachedImageWidget::Options options;
    options.height = area.height();
    options.width = area.width();
    options.fit = ImageFit::contain;
    m_full = new CachedImageWidget(m_state.images().at(*current), options, m_imageArea);
    m_full->setObjectName(QStringLiteral("deal_gallery_full_image"));
    m_full->setAccessibleName(imageName(*current, m_state.count()));
    m_full->move(0, 0);
    m_full->show();
    m_fullSize = area;
}

void DealGalleryPage::layoutTiles() {
    const int available = std::max(kTileWidth, width() - 32);
    const int columns = std::max(1, (available + kGap) / (kTileWidth + kGap));
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (int index = 0; index < m_tiles.size(); ++index) {
        m_gridLayout->addWidget(m_tiles.at(index), index / columns, index % columns, Qt::AlignTop | Qt::AlignLeading);
    }
    m_gridLayout->setRowStretch(static_cast<int>((m_tiles.size() + columns - 1) / columns), 1);
    m_gridLayout->setColumnStretch(columns, 1);
}

void DealGalleryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTiles();
    if (m_state.current()) {
        placeFullImage();
    }
}

bool DealGalleryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_imageArea && event->type() == QEvent::Resize && m_state.current()) {
        placeFullImage();
    }
    return QWidget::eventFilter(watched, event);
}

void DealGalleryPage::keyPressEvent(QKeyEvent* event) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_state.current() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const bool forward = (event->key() == Qt::Key_Right) != rtl;
        if (forward) {
            showNext();
        } else {
            showPrevious();
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (m_state.current()) {
            backToGrid();
        } else if (m_options.onClose) {
            m_options.onClose();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}
