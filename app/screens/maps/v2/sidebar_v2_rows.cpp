// The sidebar's project rows.
#include "screens/maps/v2/sidebar_v2_rows.h"

#include "kivo/content/cached_image.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/kivo_motion.h"
#include "utils/clock.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>

// Draws a flat list of fixed-height rows with a selection tint and thumbnails loaded on demand.
// setRows fills the model; the delegate then reads a row back through the view's row() rather than
// through data(), and asks the view for the tint share and thumbnail opacity of that moment.
// Painting is what starts a thumbnail load; the arrival is stamped with a time, and a shared
// animation repaints the viewport while fades run. Selection goes by row key, apart from Qt's own
// selection, and a click or key press hands the key to the pick callback.
class SidebarV2RowModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<SidebarV2Row> rows) {
        // A model reset drops the view's current index, so an update that changes no field of any
        // row stops here and keyboard users keep their place.
        if (rows == m_rows) {
            return;
        }
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    [[nodiscard]] const std::vector<SidebarV2Row>& rows() const { return m_rows; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        // The list is flat: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    // The delegate does not paint from here; these roles serve screen readers, tooltips and Qt's
    // own use of the display text.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const SidebarV2Row& row = m_rows[static_cast<std::size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return row.name;
            case Qt::AccessibleDescriptionRole: {
                QStringList parts;
                // Empty parts are left out, so a row without a price reads as "meta, status" with
                // no trailing comma.
                for (const QString& part : {row.meta, row.status, row.price}) {
                    if (!part.isEmpty()) {
                        parts << part;
                    }
                }
                return parts.join(QStringLiteral(", "));
            }
            case Qt::ToolTipRole:
                return row.name;
            default:
                return {};
        }
    }

private:
    std::vector<SidebarV2Row> m_rows;
};

class SidebarV2RowDelegate final : public QStyledItemDelegate {
public:
    explicit SidebarV2RowDelegate(SidebarV2Rows* view) : QStyledItemDelegate(view), m_view(view) {}

    // The height is the same for every row, which setUniformItemSizes in the view relies on.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), SidebarV2Rows::kRowHeight};
    }

    // Paints from back to front: tint, hover, focus ring, thumbnail, texts. It runs often while an
    // animation is going, so it takes the current shares from the view and keeps no state of its
    // own.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const SidebarV2Row* row = m_view->row(index.row());
        if (row == nullptr) {
            return;
        }
        const KivoPalette& palette = design::palette();
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect cell = option.rect;
        // Places given from the start edge, mirrored in right-to-left text.
        const auto place = [&](int x, int y, int w, int h) {
            // QRect::right() is the last pixel inside, hence the + 1. In a cell from 0 to 299, x =
            // 12 and w = 56 give a left edge of 300 - 12 - 56 = 232, which leaves 12 px at the
            // right, as at the left in the other direction.
            return rtl ? QRect(cell.right() + 1 - x - w, cell.top() + y, w, h) : QRect(cell.left() + x, cell.top() + y, w, h);
        };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The 2 px taken off the top and bottom leave a gap of 4 px between the tints of
        // neighbouring rows.
        const QRectF tint = QRectF(cell).adjusted(4, 2, -4, -2);
        painter->setPen(Qt::NoPen);
        const double selected = m_view->selectionShare(row->key);
        if (selected > 0) {
            painter->setBrush(colors::withOpacity(palette.primary, selected));
            painter->drawRoundedRect(tint, 12, 12);
        }
        // Laid over the selection tint, not in place of it: 10 % and then 6 % cover about 15 %
        // together, so a selected row still reacts to the pointer.
        if (option.state & QStyle::State_MouseOver) {
            painter->setBrush(colors::withOpacity(palette.primary, SidebarV2Rows::kHoverShare));
            painter->drawRoundedRect(tint, 12, 12);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(palette.primary, 2));
            // A 2 px pen is centred on its path, so the ring is drawn 1 px further in to end flush
            // with the tint; its radius drops from 12 to 11 to stay parallel.
            painter->drawRoundedRect(tint.adjusted(1, 1, -1, -1), 11, 11);
            painter->setPen(Qt::NoPen);
        }

        // The thumbnail, or its placeholder under it until it has faded in.
        constexpr int kPad = 12;
        const int side = SidebarV2Rows::kThumbnail;
        // Centred in the row: (84 - 56) / 2 = 14 px above and below.
        const QRect thumb = place(kPad, (SidebarV2Rows::kRowHeight - side) / 2, side, side);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(thumb), 10, 10);
        // This call may also start the load, so it has to run even for a row whose image is not
        // there yet.
        const double opacity = m_view->thumbnailOpacity(row->thumbnail);
        if (opacity < 1.0) {
            painter->setBrush(palette.surfaceInset);
            painter->drawPath(clip);
            app_icons::paint(*painter, QRectF(thumb).adjusted(16, 16, -16, -16), u"apartment", palette.textSecondary);
        }
        if (opacity > 0.0) {
            // The lookup uses the side and decode-width rule of the request in thumbnailOpacity;
            // the two must stay alike to find the same decoded image.
            const QImage image = cached_image::memoryImage(row->thumbnail, cached_image::decodeWidth(side, painter->device()->devicePixelRatioF()));
            if (!image.isNull()) {
                painter->save();
                painter->setClipPath(clip);
                painter->setOpacity(opacity);
                painter->setRenderHint(QPainter::SmoothPixmapTransform);
                painter->drawImage(cached_image::fitRect(QSizeF(image.size()), QRectF(thumb), ImageFit::cover), image);
                painter->restore();
            }
        }

        // The texts beside it.
        const int textStart = kPad + side + kPad;
        // In a cell 300 wide the text starts at 12 + 56 + 12 = 80 and gets 300 - 80 - 12 = 208.
        // The floor of 10 keeps the width positive in a very narrow cell.
        const int textWidth = std::max(10, cell.width() - textStart - kPad);
        QFont nameFont = option.font;
        nameFont.setWeight(QFont::Bold);
        QFont smallFont = option.font;
        // QFontInfo gives the real pixel size even when the font was set in points, where
        // QFont::pixelSize() is -1. A 14 px font gives 12, and 10 px stops at 9.
        smallFont.setPixelSize(std::max(9, QFontInfo(option.font).pixelSize() - 2));
        QFont priceFont = smallFont;
        priceFont.setWeight(QFont::Bold);
        const QFontMetrics nameMetrics(nameFont);
        const QFontMetrics smallMetrics(smallFont);
        // The three lines are centred as one block: with line heights of 20 and 16 the total is 20
        // + 2 + 16 + 4 + 16 = 58, so the first begins at (84 - 58) / 2 = 13.
        const int total = nameMetrics.height() + 2 + smallMetrics.height() + 4 + smallMetrics.height();
        int y = (SidebarV2Rows::kRowHeight - total) / 2;
        // The side is already chosen by hand, as place() does for the boxes; AlignAbsolute stops
        // Qt from mirroring it a second time.
        const int align = int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        painter->setFont(nameFont);
        painter->setPen(palette.textPrimary);
        painter->drawText(place(textStart, y, textWidth, nameMetrics.height()), align,
                          nameMetrics.elidedText(row->name, Qt::ElideRight, textWidth));
        y += nameMetrics.height() + 2;
        painter->setFont(smallFont);
        painter->setPen(palette.textSecondary);
        painter->drawText(place(textStart, y, textWidth, smallMetrics.height()), align,
                          smallMetrics.elidedText(row->meta, Qt::ElideRight, textWidth));
        y += smallMetrics.height() + 4;
        // The status row: the dot, the status, the price at the far end.
        const int priceWidth = row->price.isEmpty() ? 0 : QFontMetrics(priceFont).horizontalAdvance(row->price) + 1;
        const QRect dot = place(textStart, y + (smallMetrics.height() - 7) / 2, 7, 7);
        painter->setPen(Qt::NoPen);
        painter->setBrush(row->statusColour.isValid() ? row->statusColour : palette.textSecondary);
        painter->drawEllipse(QRectF(dot));
        // Takes off the dot (7), its gap (6) and, if there is a price, its width and a gap of 8.
        // With 208 in all and a price 51 wide, the status gets 208 - 13 - 59 = 136 and is elided
        // beyond that; the price is never shortened.
        const int statusWidth = std::max(0, textWidth - 7 - 6 - (priceWidth > 0 ? priceWidth + 8 : 0));
        painter->setPen(palette.textSecondary);
        painter->drawText(place(textStart + 13, y, statusWidth, smallMetrics.height()), align,
                          smallMetrics.elidedText(row->status, Qt::ElideRight, statusWidth));
        if (priceWidth > 0) {
            painter->setFont(priceFont);
            painter->setPen(palette.primaryText);
            painter->drawText(place(textStart + textWidth - priceWidth, y, priceWidth, smallMetrics.height()), align,
                              row->price);
        }
        painter->restore();
    }

private:
    SidebarV2Rows* m_view;
};

// Sets up the view so that the row look is left to the delegate. Qt's selection is off because the
// tint follows a key, and mouse tracking with hover events gives the delegate its mouse-over
// state.
SidebarV2Rows::SidebarV2Rows(QWidget* parent)
    : QListView(parent), m_model(new SidebarV2RowModel(this)),
      m_ease(new FrameAnimation(kTintEase, this)), m_fade(new FrameAnimation(kThumbnailFade, this)) {
    setModel(m_model);
    setItemDelegate(new SidebarV2RowDelegate(this));
    setUniformItemSizes(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    // Both animations begin at their end value, so nothing is treated as easing until a selection
    // or an arrival restarts them.
    m_ease->setValue(1.0);
    m_fade->setValue(1.0);
    connect(m_ease, &FrameAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_fade, &FrameAnimation::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const SidebarV2Row* picked = row(index.row()); picked != nullptr && m_onPick) {
            m_onPick(picked->key);
        }
    });
}

SidebarV2Rows::~SidebarV2Rows() = default;

void SidebarV2Rows::setRows(std::vector<SidebarV2Row> rows) {
    m_model->setRows(std::move(rows));
    // Thumbnails are asked for as their rows are painted (the list builds only what it shows).
}

int SidebarV2Rows::rowCount() const {
    return m_model->rowCount();
}

// An index outside the list gives null, which callers check. The pointer leads into the model's
// vector, so it must not be kept past the next setRows.
const SidebarV2Row* SidebarV2Rows::row(int index) const {
    const std::vector<SidebarV2Row>& rows = m_model->rows();
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}

// An unchanged key returns early, so applying the selection again after a refresh does not replay
// the ease. Otherwise the old key is kept as m_previous, so that its tint can fade out while the
// new one fades in.
void SidebarV2Rows::setSelectedKey(const QString& key) {
    if (key == m_selected) {
        return;
    }
    m_previous = m_selected;
    m_selected = key;
    if (design::reduceKivoMotion()) {
        m_ease->setValue(1.0);
    } else {
        m_ease->setValue(0.0);
        m_ease->forward();
    }
    viewport()->update();
}

// The two tints cross over: halfway, at t = 0.5, the old and the new row both stand at 0.05; at t
// = 1 the new one has 0.10 and the old one 0. The empty key is ruled out first, as it means no
// selection and could equal m_selected or m_previous.
double SidebarV2Rows::selectionShare(const QString& key) const {
    if (key.isEmpty()) {
        return 0.0;
    }
    const double t = m_ease->value();
    if (key == m_selected) {
        return kSelectedShare * t;
    }
    return key == m_previous ? kSelectedShare * (1.0 - t) : 0.0;
}

double SidebarV2Rows::thumbnailOpacity(const QString& address) const {
    if (address.isEmpty()) {
        return 0.0;
    }
    const auto arrived = m_arrived.constFind(address);
    if (arrived == m_arrived.cend()) {
        // Held by the shared loader before this list asked: shown at once.
        if (!m_asked.contains(address) &&
            !cached_image::memoryImage(address, cached_image::decodeWidth(kThumbnail, devicePixelRatioF())).isNull()) {
            return 1.0;
        }
        // The method is const because painting calls it, yet the first request for an address has
        // to be recorded. The mark is set before the load starts, so repaints in the meantime do
        // not ask again; a null image records no arrival, and the placeholder stays.
        auto* self = const_cast<SidebarV2Rows*>(this);
        if (!m_asked.contains(address)) {
            self->m_asked.insert(address, true);
            cached_image::loadNetworkImage(address, cached_image::decodeWidth(kThumbnail, devicePixelRatioF()), self,
                                           [self, address](const QImage& image) {
                                               if (!image.isNull()) {
                                                   self->thumbnailArrived(address);
                                               }
                                           });
        }
        return 0.0;
    }
    if (design::reduceKivoMotion()) {
        return 1.0;
    }
    // The fade is worked out from the clock for this address, not from m_fade's value: 60 ms after
    // arrival it is 60 / 120 = 0.5. One animation can thus serve thumbnails that arrived at
    // different times.
    const double elapsed = static_cast<double>((appClock().monotonic() - arrived.value()).count());
    return std::clamp(elapsed / static_cast<double>(kThumbnailFade.count()), 0.0, 1.0);
}

void SidebarV2Rows::thumbnailArrived(const QString& address) {
    if (m_arrived.size() > 2048) {
        m_arrived.clear();
    }
    m_arrived.insert(address, appClock().monotonic());
    // Frames until the last fade has run.
    m_fade->setValue(0.0);
    m_fade->forward();
}

void SidebarV2Rows::paintEvent(QPaintEvent* event) {
    if (rowCount() > 0 || m_placeholder.isEmpty()) {
        QListView::paintEvent(event);
        return;
    }
    // A scroll area's paint event belongs to its viewport, so the painter opens on that and not on
    // the view.
    QPainter painter(viewport());
    painter.setPen(design::palette().textSecondary);
    painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     m_placeholder);
}

// Enter and Space pick the current row and end here, so the base class does not also handle them.
// With no current row, or for another key, QListView takes over, which keeps the arrows working.
void SidebarV2Rows::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        currentIndex().isValid()) {
        if (const SidebarV2Row* picked = row(currentIndex().row()); picked != nullptr && m_onPick) {
            m_onPick(picked->key);
        }
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
