// The project page's shared pieces: loading view, unavailable panel, facts, chips, icons and pages.
#include "screens/maps_v3/project/maps_v3_project_kit.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "screens/maps_v3/project/maps_v3_project_values.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace maps_v3_project_kit {

// Provides the building blocks of project pages: scrolling columns, cards, icon rows, chips, a
// panel for failed loads, and containers that arrange their own children. MapsV3LoadView follows
// one keyed load in the sheet state and swaps its single child between a loading indicator, the
// unavailable panel and the builder's content; Retry goes to the state, whose loadChanged signal
// leads back to rebuild. MapsV3Grid and MapsV3ChipFlow use no Qt layout: in each, one place method
// both measures and moves, so the reported height and the real positions come from the same
// arithmetic. MapsV3Facts is such a grid, filled from label and value pairs.
QScrollArea* tabPage(QWidget* parent, int margin, QVBoxLayout** column) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(scroll);
    holder->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(holder);
    // The holder spans the viewport while the body stops at this width, so on a wider page the row
    // centres the column.
    body->setMaximumWidth(maps_v3_project_sheet::kMaxContentWidth);
    row->addWidget(body, 1);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->setSpacing(0);
    // Keeps short content at the top instead of spreading it over the page height.
    inner->setAlignment(Qt::AlignTop);
    // Done after the holder has its layout, as QScrollArea requires; the caller can still add to
    // the column afterwards.
    scroll->setWidget(holder);
    *column = inner;
    return scroll;
}

SectionCard* card(QWidget* parent, int inset, int spacing) {
    SectionCard* panel = SectionCard::panel(parent, spacing, 18);
    panel->setPadding(QMargins(inset, inset, inset, inset));
    return panel;
}

QWidget* iconRow(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Aligned to the top, so the icon stays beside the first line when the title or subtitle
    // wraps.
    layout->addWidget(new MapsV3Icon(icon, 22, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(page_text::label(title, page_text::Role::strong, row, true));
    // An empty subtitle adds no label, since even an empty one would take up height and spacing.
    if (!subtitle.isEmpty()) {
        texts->addWidget(page_text::label(subtitle, page_text::Role::secondary, row, true));
    }
    layout->addLayout(texts, 1);
    return row;
}

QWidget* chip(const QString& text, const QString& icon, QWidget* parent) {
    SectionCard* pill = SectionCard::panel(parent, 6, 14);
    pill->setPadding(QMargins(12, 6, 12, 6));
    auto* row = new QWidget(pill);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!icon.isEmpty()) {
        layout->addWidget(new MapsV3Icon(icon, 18, row));
    }
    layout->addWidget(page_text::label(text, page_text::Role::body, row));
    pill->addWidget(row);
    // The fixed policy keeps a layout from stretching the pill beyond its size hint.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

}  // namespace maps_v3_project_kit

MapsV3Icon::MapsV3Icon(QString name, int size, QWidget* parent, QColor color)
    : QWidget(parent), m_name(std::move(name)), m_color(color) {
    setFixedSize(size, size);
    // Clicks pass through to the widget underneath, so an icon inside a tappable row does not
    // swallow the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapsV3Icon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid colour means the theme's text colour, read at each paint so that a repaint after
    // a theme switch picks up the new one. A valid colour stays as given.
    const QColor color = m_color.isValid() ? m_color : DesignContext::instance().palette().primaryText;
    app_icons::paint(painter, QRectF(rect()), m_name, color);
}

MapsV3Unavailable::MapsV3Unavailable(const QString& message, std::function<void()> retry, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("v3-unavailable"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    // This stretch and its twin at the end centre the panel vertically; when the window is too low
    // for the text, the scroll area takes over.
    column->addStretch(1);
    // In the secondary text colour, read when it paints (a live theme switch repaints it).
    auto* icon = GlyphView::inRole(QStringLiteral("info_outline"), page_text::Role::secondary, 42, body);
    icon->setObjectName(QStringLiteral("v3-unavailable-icon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    m_message = page_text::label(message, page_text::Role::body, body, true);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setObjectName(QStringLiteral("v3-unavailable-message"));
    column->addWidget(m_message);
    // An empty callback means no button at all. The test has to come before the callback is moved
    // into the button.
    if (retry) {
        m_retry = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Retry")), body);
        m_retry->setObjectName(QStringLiteral("v3-unavailable-retry"));
        // Outlined with the refresh icon: no fill, a thin outline and the label in the accent's text colour.
        m_retry->setOutlineLook(true);
        m_retry->setIcon(QStringLiteral("refresh"));
        m_retry->setSyncAction(std::move(retry));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    setWidget(body);
}

MapsV3LoadView::MapsV3LoadView(MapsV3ProjectSheetState& state, QString key, MapsV3TabBuilder builder, QWidget* parent)
    : QWidget(parent), m_state(state), m_key(std::move(key)), m_builder(std::move(builder)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The state announces changes for all its loads by key, and the view reacts to its own. The
    // state is held by reference and has to outlive the view.
    connect(&m_state, &MapsV3ProjectSheetState::loadChanged, this, [this](const QString& changed) {
        if (changed == m_key) {
            rebuild();
        }
    });
    // The load may have finished before the view existed, so the first build does not wait for a
    // signal.
    rebuild();
}

// Makes the child the one visible widget of the view. The old one is hidden at once, so the layout
// gives its space to the new one, but deleted later: a rebuild can start from inside the old
// panel's own Retry button, which must survive until its handler returns.
void MapsV3LoadView::show(QWidget* child) {
    if (m_shown != nullptr) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = child;
    m_layout->addWidget(child, 1);
}

void MapsV3LoadView::rebuild() {
    const MapsV3Load& load = m_state.load(m_key);
    // Cleared first and set again only at the end, so m_content stays null while the indicator or
    // the unavailable panel is shown.
    m_content = nullptr;
    if (load.waiting()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("v3-tab-loading"));
        auto* column = new QVBoxLayout(box);
        auto* indicator = new ZeltoActivityIndicator(std::nullopt, box);
        indicator->setFixedSize(28, 28);
        indicator->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
        column->addWidget(indicator, 0, Qt::AlignCenter);
        show(box);
        return;
    }
    if (load.failed()) {
        const QString key = m_key;
        MapsV3ProjectSheetState* state = &m_state;
        // The callback holds the state and a copy of the key rather than the view, so it does not
        // depend on the view while the retry replaces this panel.
        show(new MapsV3Unavailable(DesignContext::instance().copy(QStringLiteral("This information is currently unavailable.")),
                                   [state, key] { state->retry(key); }, this));
        return;
    }
    // The context points into the state's own load and is not a copy, so the value it refers to
    // belongs to the state.
    const MapsV3TabContext context{&m_state, m_key, &load.value};
    QWidget* content = m_builder ? m_builder(context, this) : nullptr;
    // A missing builder, or one that returns null, gives an empty widget, so after a successful
    // load m_content is not null.
    if (content == nullptr) {
        content = new QWidget(this);
    }
    show(content);
    m_content = content;
}

MapsV3Grid::MapsV3Grid(std::function<int(int width)> columnsFor, int gap, QWidget* parent)
    : QWidget(parent), m_columnsFor(std::move(columnsFor)), m_gap(gap) {}

void MapsV3Grid::addCell(QWidget* cell) {
    cell->setParent(this);
    m_cells.push_back(cell);
    // setParent hides a widget, so the cell has to be shown again.
    cell->show();
    updateGeometry();
}

// Walks the cells row by row and returns the total height; it sets positions only when move is
// true, which lets the const size queries share it.
int MapsV3Grid::place(int width, bool move) const {
    // At least one column, because the count is the step of the row loop, which would not advance
    // on zero.
    const int count = std::max(1, m_columnsFor(width));
    const int cell = std::max(1, static_cast<int>(maps_v3_project_sheet::cellWidth(width, count, m_gap)));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (std::size_t i = 0; i < m_cells.size(); i += static_cast<std::size_t>(count)) {
        int rowHeight = 0;
        for (std::size_t j = i; j < std::min(m_cells.size(), i + static_cast<std::size_t>(count)); ++j) {
            QWidget* child = m_cells[j];
            // Wrapping text gets taller in a narrow cell, so a child that can tell its height for
            // a width is asked. For others the larger of hint and minimum height counts.
            const int h = child->hasHeightForWidth() ? child->heightForWidth(cell)
                                                     : std::max(child->sizeHint().height(), child->minimumHeight());
            rowHeight = std::max(rowHeight, h);
            if (move) {
                const int column = static_cast<int>(j - i);
                // With cells of 302, a gap of 16 and a width of 620, the columns start at 0 and
                // 318; in a right-to-left layout the first starts at 318 and the second at 0.
                const int x = rtl ? width - (column + 1) * cell - column * m_gap : column * (cell + m_gap);
                // A cell keeps its own height rather than the row's, so shorter cells sit at the
                // top of their row.
                child->setGeometry(x, y, cell, h);
            }
        }
        y += rowHeight + m_gap;
    }
    // Takes off the gap added after the last row: rows of 40 and 60 with a gap of 16 run up to 132
    // and give 116.
    return m_cells.empty() ? 0 : y - m_gap;
}

int MapsV3Grid::heightForWidth(int width) const {
    return place(width, false);
}

QSize MapsV3Grid::sizeHint() const {
    // The height depends on the width, so a width is needed even before there is one; 600 is used
    // then.
    const int w = width() > 0 ? width() : 600;
    return {w, place(w, false)};
}

void MapsV3Grid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
    // The size hint is computed from the current width, so the parent layout has to ask for it
    // again after a resize.
    updateGeometry();
}

MapsV3Facts::MapsV3Facts(const std::vector<Fact>& facts, QWidget* parent)
    : MapsV3Grid([](int width) { return maps_v3_project_sheet::factColumns(width, DesignContext::instance().textScale()); }, 16,
                 parent) {
    for (const auto& [label, value] : facts) {
        // A fact without displayable text gets no cell, and later facts move up: of three facts
        // with the middle one empty, two neighbouring cells remain.
        const std::optional<QString> shown = maps_v3_project_presentation::mapsV3DisplayText(value);
        if (!shown) {
            continue;
        }
        auto* cell = new QWidget(this);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        // The label small and muted above the value in large body text.
        column->addWidget(page_text::label(DesignContext::instance().copy(label), page_text::Role::caption, cell, true));
        // The value is shown as mapsV3DisplayText gave it; only the label is looked up as a
        // translation.
        column->addWidget(page_text::label(*shown, page_text::Role::bodyLarge, cell, true));
        addCell(cell);
    }
}

MapsV3ChipFlow::MapsV3ChipFlow(int spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing) {}

void MapsV3ChipFlow::addChip(QWidget* chip) {
    chip->setParent(this);
    m_chips.push_back(chip);
    chip->show();
    updateGeometry();
}

// Sets chips side by side and starts a new row when the next one does not fit. With a width of
// 300, a spacing of 8 and chips of 120, 120 and 100, the third would run from 256 to 356 and so
// opens the second row.
int MapsV3ChipFlow::place(int width, bool move) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (QWidget* chip : m_chips) {
        // A chip wider than the whole row is narrowed to it; the height is left unlimited.
        const QSize size = chip->sizeHint().boundedTo(QSize(width, QWIDGETSIZE_MAX));
        // The first chip of a row does not wrap, so no row is left empty. A chip that ends exactly
        // at the width still fits.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (move) {
            // Mirrored for right-to-left: at a width of 300, a chip of 120 with x at 128 is placed
            // at 52.
            chip->setGeometry(rtl ? width - x - size.width() : x, y, size.width(), size.height());
        }
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    // y is the top of the last row, so its height is added and, unlike in MapsV3Grid, there is no
    // trailing gap to remove.
    return m_chips.empty() ? 0 : y + rowHeight;
}

int MapsV3ChipFlow::heightForWidth(int width) const {
    return place(width, false);
}

QSize MapsV3ChipFlow::sizeHint() const {
    const int w = width() > 0 ? width() : 600;
    return {w, place(w, false)};
}

void MapsV3ChipFlow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chips are moved here; the size queries run the same walk without touching them.
    place(event->size().width(), true);
    updateGeometry();
}
