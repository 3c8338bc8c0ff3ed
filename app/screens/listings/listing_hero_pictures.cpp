/*
 * Shows a listing's pictures one at a time and turns them by drag or key. The constructor builds
 * one page per address and leaves only the first visible; keys and drags both end in showPage(),
 * which swaps the visible page and lets announce() tell assistive tools the new position.
 * m_current indexes m_pages, which runs parallel to m_addresses. With no addresses there are no
 * pages, and paintEvent() draws a tile instead.
 */
#include "screens/listings/listing_hero_pictures.h"

#include "kivo/content/cached_image.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double kRadius = 18;

// The mark shown over a picture that could not be loaded.
class BrokenMark final : public QWidget {
public:
    explicit BrokenMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int side = 40;
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        painter.drawPixmap(box, app_icons::icon(QStringLiteral("broken_image"), design::palette().textSecondary, side).pixmap(side, side));
    }
};

}  // namespace

ZeltoListingHeroPictures::ZeltoListingHeroPictures(const QStringList& addresses, int height, QWidget* parent)
    : QWidget(parent), m_addresses(addresses) {
    setObjectName(QStringLiteral("listing_hero_pictures"));
    setFixedHeight(height);
    setAccessibleName(design::context().copy(QStringLiteral("Listing photo")));
    // A single picture has nothing to turn to, so the widget then stays out of the tab order.
    setFocusPolicy(m_addresses.size() > 1 ? Qt::StrongFocus : Qt::NoFocus);
    // Laid out by hand: the pages' fixed widths follow this area and never hold it wide.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(1);
    for (const QString& address : m_addresses) {
        auto* mark = new BrokenMark(nullptr);
        mark->hide();
        CachedImageWidget::Options image;
        image.height = height;
        image.fit = ImageFit::cover;
        image.radius = kRadius;
        image.overlay = mark;
        auto* page = new CachedImageWidget(address, image, this);
        // Presses fall through to this widget, whose handlers measure the drag; a page that took
        // them would stop the swipe.
        page->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mark shows only once the picture failed, not while it loads.
        const auto follow = [mark](CachedImageWidget::State state) { mark->setVisible(state == CachedImageWidget::State::failed); };
        // The mark is the connection's context object, so the connection ends with it and the
        // lambda cannot reach a deleted mark.
        connect(page, &CachedImageWidget::stateChanged, mark, follow);
        // The picture covers the whole area (the image widget would keep a square of the height).
        connect(page, &CachedImageWidget::stateChanged, this, [this, page] { page->setFixedWidth(std::max(1, width())); });
        // The page may have reached its state before the connection was made, so the current state
        // is applied once by hand.
        follow(page->state());
        // m_pages is still empty for the first page only, which matches m_current starting at 0.
        page->setVisible(m_pages.empty());
        m_pages.push_back(page);
    }
    announce();
}

// Hidden pages are sized too, so showPage() can swap them without any geometry work.
void ZeltoListingHeroPictures::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* page : m_pages) {
        page->setFixedWidth(std::max(1, width()));
        page->move(0, 0);
    }
}

// The empty check must come before the clamp, whose upper bound would otherwise be -1, below its
// lower bound. Callers may step past either end: with three pictures, index 3 becomes 2, and
// nothing happens if page 2 is already showing.
void ZeltoListingHeroPictures::showPage(int index) {
    if (m_addresses.isEmpty()) {
        return;
    }
    const int page = std::clamp(index, 0, count() - 1);
    if (page == m_current) {
        return;
    }
    m_pages[static_cast<std::size_t>(m_current)]->hide();
    m_current = page;
    m_pages[static_cast<std::size_t>(m_current)]->show();
    announce();
}

// The position is spoken one-based: the second of three pictures reads "2/3". The event makes
// assistive tools read the changed description again.
void ZeltoListingHeroPictures::announce() {
    setAccessibleDescription(m_addresses.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(m_current + 1).arg(count()));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ZeltoListingHeroPictures::keyPressEvent(QKeyEvent* event) {
    // In right-to-left text the next page lies to the left, so the two arrows swap their meaning.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Right:
        showPage(m_current + (rtl ? -1 : 1));
        break;
    case Qt::Key_Left:
        showPage(m_current + (rtl ? 1 : -1));
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(count() - 1);
        break;
    default:
        // Other keys go to the base class and skip the accept() below, so a parent can still
        // handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ZeltoListingHeroPictures::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    m_pressX = event->position().toPoint().x();
    QWidget::mousePressEvent(event);
}

void ZeltoListingHeroPictures::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        // Only the distance between press and release counts. Pressed at 200 and released at 150,
        // dx is -50: the next page in left-to-right text, the previous one in right-to-left. A dx
        // of -30 stays under kSwipeDistance and turns nothing.
        const int dx = event->position().toPoint().x() - m_pressX;
        if (std::abs(dx) >= kSwipeDistance) {
            // Dragging the page towards the start edge brings the next one in.
            const bool towardsStart = layoutDirection() == Qt::RightToLeft ? dx > 0 : dx < 0;
            showPage(m_current + (towardsStart ? 1 : -1));
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ZeltoListingHeroPictures::paintEvent(QPaintEvent*) {
    if (!m_addresses.isEmpty()) {
        return;
    }
    // Without pictures: a tile tinted with the primary colour and an apartment mark.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = design::palette().primary;
    tint.setAlphaF(0.14);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(tile, tint);
    const int side = 56;
    const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawPixmap(box, app_icons::icon(QStringLiteral("apartment"), design::palette().primaryText, side).pixmap(side, side));
}
