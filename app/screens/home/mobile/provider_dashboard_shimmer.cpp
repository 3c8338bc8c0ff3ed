// The dashboard loading skeleton.
#include "screens/home/mobile/provider_dashboard_shimmer.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/shimmer.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

#include <vector>

namespace {

// Draws a dashboard-shaped placeholder in a scroll area. shapesFor computes every rectangle for a
// width in left-to-right coordinates, and Canvas::place mirrors them if needed, puts one
// ShimmerWidget on each and fixes its own height from the lowest one. The scroll area calls place
// again when its size, the design context or the layout direction changes. The direction has to be
// set on the canvas before place, which reads it.
enum class Fill { card, tile, shape };

// One rectangle of the skeleton. Its position in the list is also its stacking order: a later
// shape becomes a later sibling widget and lies on top, so a card has to be added before the bars
// on it.
struct SkeletonShape {
    Fill fill = Fill::shape;
    QRect rect;
    double radius = 16;
    bool border = false;
};

// The colour a shape's child is decorated with: the card colour, or the tile colour (white in the light
// theme, the page background in the dark one).
std::optional<QColor> colorOf(Fill fill) {
    // Only tiles get a colour of their own; cards and plain shapes both hand none to setLook.
    if (fill != Fill::tile) {
        return std::nullopt;
    }
    return design::context().darkMode() ? design::palette().background : QColor(Qt::white);
}

// Every shape of the page for a content `width`, in left-to-right coordinates.
std::vector<SkeletonShape> shapesFor(int width, bool dark) {
    std::vector<SkeletonShape> shapes;
    // Narrower widths are laid out as 200, which keeps the subtractions below positive: the header
    // bars are then 200 - 32 - 48 - 70 = 50 wide.
    const int w = std::max(width, 200);
    const int pad = 16;
    const auto share = [w](double part) { return static_cast<int>(w * part); };
    const auto card = [&](QRect rect, double radius = 16, Fill fill = Fill::card, bool border = false) {
        shapes.push_back({fill, rect, radius, border});
    };
    const auto shape = [&](QRect rect, double radius = 20) {
        shapes.push_back({Fill::shape, rect, radius, false});
    };
    int y = ProviderDashboardShimmer::kTopRoom;

    // 1. Header card: two bars across the start side, a 70 × 45 box at the end.
    const QRect header(pad, y, w - 2 * pad, 77);
    card(header);
    // At a width of 420 the header is 388 wide, so the first bar is 388 - 48 - 70 = 270 and the
    // second two thirds of it, 180.
    const int barWidth = header.width() - 3 * pad - 70;
    shape(QRect(header.left() + pad, header.top() + 24, barWidth, 10));
    shape(QRect(header.left() + pad, header.top() + 44, barWidth * 2 / 3, 10));
    // QRect::right() is the last column inside the rectangle, one less than left plus width; the +
    // 1 here and in the other end-aligned shapes makes up for it. At 420 the box covers 318 to
    // 387, 16 short of the card's last column, 403.
    shape(QRect(header.right() - pad - 70 + 1, header.top() + 16, 70, 45), 12);
    y = header.bottom() + 1 + pad;

    // 2. Heading: two bars a quarter of the width, indented 16.
    shape(QRect(pad, y, share(0.25), 10));
    shape(QRect(pad, y + 18, share(0.25), 10));
    y += 28;

    // 3. A card 24 below, radius 8: two bars at the start, a circle holding a 22 × 22 box at the end.
    y += 24;
    const QRect info(pad, y, w - 2 * pad, 80);
    card(info, 8);
    shape(QRect(info.left() + pad, info.top() + 26, share(0.4), 10));
    shape(QRect(info.left() + pad, info.top() + 44, share(0.28), 10));
    const QRect circle(info.right() - pad - 48 + 1, info.top() + 16, 48, 48);
    shape(circle, 24);
    shape(QRect(circle.center().x() - 10, circle.center().y() - 10, 22, 22), 6);
    y = info.bottom() + 1 + pad;

    // 4. Four small tiles, two a row, 16 apart, each half the width minus 24.
    const int smallWidth = w / 2 - 24;
    for (int i = 0; i < ProviderDashboardShimmer::kSmallTiles; ++i) {
        const int column = i % 2;
        const int row = i / 2;
        const QRect tile(pad + column * (smallWidth + pad), y + row * (86 + pad), smallWidth, 86);
        card(tile);
        shape(QRect(tile.left() + 12, tile.top() + 22, share(0.12), 10));
        const QRect dot(tile.right() - 12 - 36 + 1, tile.top() + 10, 36, 36);
        shape(dot, 18);
        shape(QRect(dot.center().x() - 8, dot.center().y() - 8, 18, 18), 5);
        shape(QRect(tile.left() + 12, tile.top() + 58, share(0.25), 10));
    }
    // Two rows of tiles, the gap between them and the gap after them. The row count is written out
    // here while the loop follows kSmallTiles, so the two have to change together.
    y += 2 * 86 + pad + pad;

    // 5. A wide box 250 high.
    shape(QRect(pad, y, w - 2 * pad, 250), 20);
    y += 250 + pad;

    // 6. A card with a heading bar and four tiles 200 high.
    const int tileWidth = std::max(60, share(0.48) - 20);
    // n tiles need n widths and n - 1 gaps, hence the one pad added back. At 420 a tile is 201 -
    // 20 = 181 wide and 372 / 197 gives 1 a row; at 1200 it is 556 and 1152 / 572 gives 2. The
    // outer max keeps the divisions below from dividing by zero.
    const int perRow = std::max(1, (w - 2 * pad - 2 * pad + pad) / (tileWidth + pad));
    // Rounds up: 4 tiles at 3 a row would need 2 rows.
    const int rows = (4 + perRow - 1) / perRow;
    const QRect gallery(pad, y, w - 2 * pad, 16 + 10 + 16 + rows * 200 + (rows - 1) * pad + 16);
    card(gallery);
    shape(QRect(gallery.left() + pad, gallery.top() + 16, share(0.25), 10));
    for (int i = 0; i < 4; ++i) {
        const QRect tile(gallery.left() + pad + (i % perRow) * (tileWidth + pad),
                         gallery.top() + 42 + (i / perRow) * (200 + pad), tileWidth, 200);
        card(tile, 14, Fill::tile);
        shape(QRect(tile.left() + 8, tile.top() + 8, tile.width() - 16, 120), 12);
        shape(QRect(tile.left() + 8, tile.top() + 140, std::min(share(0.23), tile.width() - 16), 10));
        shape(QRect(tile.left() + 8, tile.top() + 164, 24, 24), 12);
        shape(QRect(tile.left() + 40, tile.top() + 164, 24, 24), 12);
    }
    y = gallery.bottom() + 1 + pad;

    // 7. A heading bar and three bordered rows.
    shape(QRect(pad, y, share(0.25), 10));
    y += 26;
    for (int i = 0; i < 3; ++i) {
        const QRect row(pad, y, w - 2 * pad, 96);
        card(row, 12, Fill::card, true);
        shape(QRect(row.left() + 8, row.top() + 8, 80, 80), 12);
        const int textLeft = row.left() + 100;
        shape(QRect(textLeft, row.top() + 10, share(0.24), 20), 8);
        shape(QRect(row.right() - 12 - 50 + 1, row.top() + 10, 50, 20), 8);
        shape(QRect(textLeft, row.top() + 38, std::max(40, row.right() - 12 - textLeft), 20), 8);
        // The floor of 40 matters at the narrowest layout: 55 is left beside the picture, and two
        // thirds of that would be 36.
        shape(QRect(textLeft, row.top() + 66, std::max(40, (row.right() - 12 - textLeft) * 2 / 3), 20), 8);
        y += 96 + 12;
    }
    // Replaces the 12 that followed the last row with the usual 16 between groups.
    y += pad - 12;

    // 8. A heading bar and four cards two a row, bordered in the dark theme.
    shape(QRect(pad, y, share(0.25), 10));
    y += 26;
    for (int i = 0; i < 4; ++i) {
        const QRect tile(pad + (i % 2) * (smallWidth + pad), y + (i / 2) * (280 + pad), smallWidth, 280);
        card(tile, 16, Fill::card, dark);
        shape(QRect(tile.left() + 8, tile.top() + 8, tile.width() - 16, 205), 14);
        shape(QRect(tile.left() + 8, tile.top() + 223, tile.width() / 2, 10));
        shape(QRect(tile.left() + 8, tile.top() + 242, 30, 30), 15);
        shape(QRect(tile.left() + 46, tile.top() + 252, tile.width() / 3, 10));
    }
    // y is not moved past the last group, because the height is taken from the shapes themselves
    // by bottomOf.
    return shapes;
}

// QRect::bottom() is the last row inside, so 1 is added to get the height needed; an empty list
// gives 0.
int bottomOf(const std::vector<SkeletonShape>& shapes) {
    int bottom = 0;
    for (const SkeletonShape& shape : shapes) {
        bottom = std::max(bottom, shape.rect.bottom() + 1);
    }
    return bottom;
}

}  // namespace

// Holds the shape widgets as its children, m_widgets[i] showing m_shapes[i]. Its positions depend
// on width, theme and direction, so place has to run again after a change of any of them.
class ProviderDashboardShimmer::Canvas final : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {}

    void place(int width) {
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        m_shapes = shapesFor(width, design::context().darkMode());
        // shapesFor returns the same number of shapes for every width and theme, so widgets are
        // made on the first call and afterwards only moved and restyled.
        const bool rebuild = m_widgets.size() != m_shapes.size();
        if (rebuild) {
            qDeleteAll(m_widgets);
            m_widgets.clear();
        }
        for (std::size_t i = 0; i < m_shapes.size(); ++i) {
            const SkeletonShape& shape = m_shapes[i];
            QRect rect = shape.rect;
            if (rightToLeft) {
                // Mirrors across the full width: at 420 a bar from 32 to 301 moves to 420 - 301 -
                // 1 = 118, leaving 32 on the other side.
                rect.moveLeft(width - rect.right() - 1);
            }
            if (rebuild) {
                // Every shape, the cards among them, is a skeleton under the moving shine.
                auto* widget = new ShimmerWidget(rect.height(), rect.width(), std::nullopt, this);
                widget->setAttribute(Qt::WA_TransparentForMouseEvents);
                m_widgets.push_back(widget);
                widget->show();
            }
            ShimmerWidget* widget = m_widgets[i];
            // The fixed size has to change first, since setGeometry would be held to the size
            // fixed by the previous place.
            widget->setFixedSize(rect.size());
            widget->setLook(colorOf(shape.fill), shape.radius, shape.border);
            widget->setGeometry(rect);
        }
        // The scroll area does not resize its content, so this size is what sets the scroll range.
        setFixedSize(width, bottomOf(m_shapes) + ProviderDashboardShimmer::kBottomRoom);
    }

    [[nodiscard]] QList<QRect> rects() const {
        QList<QRect> list;
        for (const ShimmerWidget* widget : m_widgets) {
            list.append(widget->geometry());
        }
        return list;
    }

private:
    std::vector<SkeletonShape> m_shapes;
    std::vector<ShimmerWidget*> m_widgets;
};

ProviderDashboardShimmer::ProviderDashboardShimmer(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("provider_dashboard_shimmer"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    accessibility::setRole(this, QAccessible::Animation);
    setAccessibleName(design::context().copy(QStringLiteral("Loading")));
    m_canvas = new Canvas(this);
    m_canvas->setLayoutDirection(design::context().layoutDirection());
    setWidget(m_canvas);
    // setWidget turns the fill on; the page background shows through.
    m_canvas->setAutoFillBackground(false);
    // A first layout at a stand-by width, so shapeRects and contentHeight have answers before the
    // first resize.
    m_canvas->place(420);
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_canvas->setLayoutDirection(design::context().layoutDirection());
        m_canvas->place(viewport()->width());
        m_canvas->update();
    });
}

QList<QRect> ProviderDashboardShimmer::shapeRects() const {
    return m_canvas->rects();
}

int ProviderDashboardShimmer::contentHeight() const {
    return m_canvas->height();
}

void ProviderDashboardShimmer::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The viewport's width is used, not the area's own, because a vertical scroll bar may take
    // part of it.
    m_canvas->place(viewport()->width());
}

void ProviderDashboardShimmer::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        // The canvas was given a direction explicitly and so no longer inherits its parent's; it
        // has to be passed on by hand.
        m_canvas->setLayoutDirection(layoutDirection());
        m_canvas->place(viewport()->width());
    }
}
