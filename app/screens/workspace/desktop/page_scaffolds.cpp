// Desktop page scaffolds.
#include "screens/workspace/desktop/page_scaffolds.h"

#include "kivo/pages/media_size.h"
#include "locale/text_direction.h"
#include "kivo/pages/page_navigation.h"
#include "screens/workspace/desktop/utility_registration.h"
#include "ui/controls/accessibility.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace adaptive_grid {

// Provides the layout pieces desktop pages are built from: column arithmetic, centred content of
// limited width, a scrolling page, a card and a grid. Widths are worked out again in
// resizeEvent(), and the page scaffold nests the standalone one, which in turn nests the width
// limiter. The grid measures and places its children with one routine, so the height it reports
// and the height it uses agree.
int columns(double width, int desktopColumns, int tabletColumns, int mobileColumns, int count) {
    int n = mobileColumns;
    if (width >= 1100) {
        n = desktopColumns;
    } else if (width >= 600) {
        n = tabletColumns;
    }
    // At most six columns and no more than there are items, but at least one, even for an empty
    // grid. At width 1200 with four desktop columns and three items, the result is 3; exactly 1100
    // counts as desktop and exactly 600 as tablet.
    const int upper = std::max(1, std::min(6, count));
    return std::clamp(n, 1, upper);
}

double itemWidth(double width, int columns, double spacing) {
    // Guards the division against a column count of zero.
    const int n = std::max(columns, 1);
    // Only the gaps between columns are taken off: 1000 wide with 3 columns and spacing 20 gives
    // (1000 - 40) / 3 = 320.
    return (width - (n - 1) * spacing) / n;
}

}  // namespace adaptive_grid

// The child is placed by hand in resizeEvent(), not by a layout, so it must be made a child widget
// here. Null is allowed and leaves the area empty.
ProviderContentWidth::ProviderContentWidth(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child) {
    if (child != nullptr) {
        child->setParent(this);
    }
}

void ProviderContentWidth::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_child) {
        return;
    }
    // The limit comes from the media width, while the widget's own width caps it. Where the limit
    // is 1200 and the widget is 1400 wide, the child starts at x 100.
    const int w = std::min(provider_responsive::contentMaxWidth(media_size::widthOf(this)), width());
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

ProviderStandalonePageScaffold::ProviderStandalonePageScaffold(QWidget* child, QMargins padding, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* inner = new QVBoxLayout(canvas);
    // The padding lies inside the canvas, so the background still reaches the edges.
    inner->setContentsMargins(padding);
    inner->addWidget(new ProviderContentWidth(child, canvas));
}

ProviderPageScaffold::ProviderPageScaffold(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    m_column = new QVBoxLayout(body);
    // Top alignment and the stretch below keep a short page at the top rather than spread over the
    // height.
    m_column->addWidget(child, 0, Qt::AlignTop);
    m_column->addStretch(1);
    // The body already has its layout at this point, which QScrollArea requires for the content to
    // be sized and shown.
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ProviderStandalonePageScaffold(scroll, {}, this));
    // No configuration: the section's own header comes back.
    new ProviderDesktopUtilityRegistration(this, std::nullopt);
    // Gives the page its margins before it is placed; showEvent() and resizeEvent() ask again, as
    // the answer depends on where the widget lies and how wide that is.
    refreshPadding();
}

QMargins ProviderPageScaffold::currentPadding() const { return m_column->contentsMargins(); }

void ProviderPageScaffold::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshPadding();
}

void ProviderPageScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshPadding();
}

void ProviderPageScaffold::refreshPadding() {
    // A page without a back button gets no side margins, just 16 above and below; otherwise the
    // same responsive padding goes on all four sides.
    if (page_navigation::hidesBackButton(this)) {
        m_column->setContentsMargins(0, 16, 0, 16);
        return;
    }
    const int p = provider_responsive::pagePadding(media_size::widthOf(this));
    m_column->setContentsMargins(p, p, p, p);
}

DesktopSectionContentFrame::DesktopSectionContentFrame(QWidget* child, double maxWidth, QMargins padding,
                                                       QWidget* parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth), m_padding(padding) {
    if (child != nullptr) {
        child->setParent(this);
    }
}

void DesktopSectionContentFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_child) {
        return;
    }
    const QRect inner = rect().marginsRemoved(m_padding);
    // The limit applies after the padding. 1000 wide with 24 on each side leaves 952; a maximum of
    // 800 then puts the child at 24 + 76 = 100, centred in what is left.
    const int w = std::min(static_cast<int>(m_maxWidth), inner.width());
    m_child->setGeometry(inner.x() + (inner.width() - w) / 2, inner.y(), w, inner.height());
}

// Title, subtitle, child and tap handler are each optional, and spacing is added only between
// parts that exist. Fonts, colours and alignment are read once here, so a later theme or language
// needs a new card.
ProviderSectionCard::ProviderSectionCard(QWidget* child, std::optional<QString> title,
                                         std::optional<QString> subtitle, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    const AppTheme& theme = design::theme();
    if (title) {
        auto* label = new QLabel(*title, panel);
        // Text that looks like markup is shown as it was written.
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("provider_section_card_title"));
        label->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
        QFont font = design::font(theme.text.titleSmall);
        font.setPixelSize(15);
        font.setBold(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, theme.scheme.onSurface);
        label->setPalette(palette);
        column->addWidget(label);
    }
    if (subtitle) {
        if (title) {
            column->addSpacing(6);
        }
        auto* label = new QLabel(*subtitle, panel);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("provider_section_card_subtitle"));
        label->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignTop);
        label->setWordWrap(true);
        QFont font = design::font(theme.text.bodySmall);
        font.setPixelSize(12);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, theme_colors::onSurfaceMuted(theme.palette));
        label->setPalette(palette);
        column->addWidget(label);
    }
    // One gap sets the heading apart from the child, whichever of the two lines is there; a card
    // without a heading starts at its child.
    if (title || subtitle) {
        column->addSpacing(14);
    }
    if (child != nullptr) {
        column->addWidget(child);
    }
    // Only a card with a handler takes focus and presents itself to screen readers as a button,
    // named after its title, else its subtitle.
    if (m_onTap) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        accessibility::setRole(this, QAccessible::Button);
        setAccessibleName(title.value_or(subtitle.value_or(QString())));
    }
}

void ProviderSectionCard::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release and only inside the card, so dragging off before letting go cancels the tap.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ProviderSectionCard::keyPressEvent(QKeyEvent* event) {
    // The keyboard counterpart of the tap; other keys go on to the base class.
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

ProviderAdaptiveGrid::ProviderAdaptiveGrid(QList<QWidget*> children, int desktopColumns, int tabletColumns,
                                           int mobileColumns, double spacing, double minItemHeight, QWidget* parent)
    : QWidget(parent),
      m_desktop(desktopColumns),
      m_tablet(tabletColumns),
      m_mobile(mobileColumns),
      m_spacing(spacing),
      m_minHeight(minItemHeight) {
    // The children move under the grid, which places them itself. The list must hold no null
    // pointers here, though a child may be deleted later.
    for (QWidget* child : children) {
        child->setParent(this);
        m_children.append(child);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a surrounding layout would not ask heightForWidth(), and the grid would be
    // given its height hint for a width of 400.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ProviderAdaptiveGrid::currentColumns() const {
    return adaptive_grid::columns(width(), m_desktop, m_tablet, m_mobile, static_cast<int>(m_children.size()));
}

// Measures only: no child is moved, so layouts may ask for widths that are never used.
int ProviderAdaptiveGrid::heightForWidth(int width) const { return layoutFor(width, false); }

QSize ProviderAdaptiveGrid::sizeHint() const { return {400, layoutFor(400, false)}; }

void ProviderAdaptiveGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFor(width(), true);
}

// Fills rows in order and returns the total height; children are placed only when apply is set.
// Items keep their own heights, and the tallest in a row decides where the next row begins.
int ProviderAdaptiveGrid::layoutFor(int width, bool apply) const {
    const int n = adaptive_grid::columns(width, m_desktop, m_tablet, m_mobile, static_cast<int>(m_children.size()));
    const double itemW = adaptive_grid::itemWidth(width, n, m_spacing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double y = 0;
    int column = 0;
    double rowHeight = 0;
    for (const QPointer<QWidget>& child : m_children) {
        if (!child) {
            continue;
        }
        // The minimum height is rounded up. A child whose height depends on its width is asked for
        // the column's width, so wrapped text gets its room.
        const int h = std::max(static_cast<int>(std::ceil(m_minHeight)),
                               child->hasHeightForWidth() ? child->heightForWidth(static_cast<int>(itemW))
                                                          : child->sizeHint().height());
        if (apply) {
            double x = column * (itemW + m_spacing);
            if (rtl) {
                // Mirrors the place across the grid: with 1000 wide and items of 320, the first
                // column lands at 680.
                x = width - x - itemW;
            }
            child->setGeometry(static_cast<int>(x), static_cast<int>(y), static_cast<int>(itemW), h);
        }
        rowHeight = std::max(rowHeight, static_cast<double>(h));
        if (++column == n) {
            column = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
    }
    // A full last row has already added a spacing that nothing follows, so it is taken back; an
    // unfinished row has yet to add its height. With 3 columns, height 100 and spacing 20, six
    // items give 240 - 20 = 220 and five give 120 + 100 = 220. No items give 0.
    if (column == 0 && y > 0) {
        y -= m_spacing;
    } else {
        y += rowHeight;
    }
    return static_cast<int>(y);
}
