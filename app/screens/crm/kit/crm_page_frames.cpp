// The CRM's page frames: scrolling pages and lists inside the viewport insets, the folding action bar,
// the adaptive grid and the responsive section.
#include "screens/crm/kit/crm_page_frames.h"

#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_viewport_insets.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace {

// The area, its viewport and the body each can paint a background. The first two are switched off
// here; the body has to be done by the caller after setWidget(), which turns its filling on again.
// A resizable widget makes the body follow the viewport's width.
void makeTransparent(QScrollArea* area) {
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
}

// Lays `widgets` out in runs `spacing` apart within `width`, each run aligned to the end; returns the
// height used. With `apply` the widgets are placed at `origin`, mirrored for right-to-left.
int wrapRuns(const QList<QWidget*>& widgets, int width, int spacing, QPoint origin, bool apply,
             const QWidget* host) {
    struct Item {
        QWidget* widget;
        QSize size;
    };
    // Starting with one empty run keeps runs.back() valid; it stays empty only when there are no
    // widgets.
    std::vector<std::vector<Item>> runs(1);
    int lineWidth = 0;
    for (QWidget* widget : widgets) {
        QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint());
        // A widget wider than the space is squeezed to it and so fills a run alone.
        size.setWidth(std::min(size.width(), width));
        // The first widget of a run needs no spacing. With width 200, spacing 8 and widgets of 90,
        // 90 and 60, the needs are 90, then 188, then 256, so the third starts a new run.
        const int needed = runs.back().empty() ? size.width() : lineWidth + spacing + size.width();
        if (!runs.back().empty() && needed > width) {
            runs.emplace_back();
            lineWidth = size.width();
        } else {
            lineWidth = needed;
        }
        runs.back().push_back({widget, size});
    }
    int y = 0;
    for (const auto& run : runs) {
        if (run.empty()) {
            continue;
        }
        int runWidth = 0;
        int runHeight = 0;
        for (const Item& item : run) {
            runWidth += item.size.width();
            runHeight = std::max(runHeight, item.size.height());
        }
        runWidth += spacing * static_cast<int>(run.size() - 1);
        if (apply) {
            // The space left over goes before the run, which aligns it to the end: a run of 60
            // within 200 starts at 140.
            int x = width - runWidth;
            for (const Item& item : run) {
                // Lower widgets are centred in the height of their run.
                const QRect logical(origin.x() + x, origin.y() + y + (runHeight - item.size.height()) / 2,
                                    item.size.width(), item.size.height());
                // Mirroring uses the host's whole rectangle, so origin has to be in the host's
                // coordinates, not relative to the area given to the runs.
                item.widget->setGeometry(QStyle::visualRect(host->layoutDirection(), host->rect(), logical));
                x += item.size.width() + spacing;
            }
        }
        y += runHeight + spacing;
    }
    // Takes off the spacing added after the last run; without widgets the result is 0 and not
    // negative.
    return std::max(0, y - spacing);
}

// The width matters only for widgets whose height depends on it; others give the same height at
// each width.
int hintHeight(QWidget* widget, int width) {
    // A minimum height the widget set itself counts too (the search field's 56): placed lower, it would be
    // cut at its foot or run under what follows it.
    if (widget->hasHeightForWidth()) {
        return std::max(widget->heightForWidth(width), widget->minimumHeight());
    }
    return std::max(
        {widget->sizeHint().height(), widget->minimumSizeHint().height(), widget->minimumHeight()});
}

}  // namespace

// ---- CrmPage ------------------------------------------------------------------------------------------

CrmPage::CrmPage(const QList<QWidget*>& children, std::optional<QMargins> padding, QWidget* parent)
    : QScrollArea(parent), m_padding(padding) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget();
    m_body->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_body);
    m_column->setSpacing(14);
    // Keeps a short page's children together at the top instead of spreading them over the
    // viewport.
    m_column->setAlignment(Qt::AlignTop);
    for (QWidget* child : children) {
        m_column->addWidget(child);
    }
    setWidget(m_body);
    m_body->setAutoFillBackground(false);  // setWidget turns it on
    // A first value only: the page usually has no parent tree or final size yet, so showing and
    // resizing work it out again.
    applyPadding();
}

void CrmPage::addChild(QWidget* child) {
    m_column->addWidget(child);
}

// Passing no value returns the page to the responsive padding.
void CrmPage::setPadding(std::optional<QMargins> padding) {
    m_padding = padding;
    applyPadding();
}

// The insets are added on top of the padding, whether it was given or is the responsive default. A
// top padding of 16 with an inset of 55.6 gives 16 + 56 = 72.
QMargins CrmPage::effectivePadding() const {
    QMargins margins = m_padding.value_or(CrmResponsive::pagePadding(this));
    margins.setTop(margins.top() + static_cast<int>(std::lround(CrmViewportInsets::topOf(this))));
    margins.setBottom(margins.bottom() + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
    return margins;
}

void CrmPage::applyPadding() {
    const QMargins margins = effectivePadding();
    // This runs on each resize, and setting margins makes the layout start over, so equal margins
    // are left alone.
    if (m_column->contentsMargins() != margins) {
        m_column->setContentsMargins(margins);
    }
}

void CrmPage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    applyPadding();
}

void CrmPage::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this)) {
        // The page can be shown many times; the unique connection keeps one change of the insets
        // from running applyPadding several times.
        connect(insets, &CrmViewportInsets::changed, this, &CrmPage::applyPadding, Qt::UniqueConnection);
    }
    applyPadding();
}

// ---- CrmScrollableListPage and CrmAdaptiveList -----------------------------------------------------

CrmScrollableListPage::CrmScrollableListPage(QWidget* header, int itemCount, ItemBuilder itemBuilder,
                                             QWidget* emptyState, QWidget* parent)
    : QScrollArea(parent), m_count(std::max(0, itemCount)) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget();
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The spacers are ordinary widgets at both ends of the column, so the insets scroll with the
    // content. applyInsets() sets their heights later.
    m_topSpacer = new QWidget(body);
    m_topSpacer->setFixedHeight(0);
    m_column->addWidget(m_topSpacer);
    if (header != nullptr) {
        m_column->addWidget(header);
    }
    m_column->addSpacing(10);
    if (m_count == 0) {
        if (emptyState != nullptr) {
            // The stretch lets the empty state take the height left over, so it can centre itself
            // in the page.
            m_column->addWidget(emptyState, 1);
        } else {
            m_column->addStretch(1);
        }
    } else {
        for (int i = 0; i < m_count; ++i) {
            // The gap comes before each item but the first, so three items have two gaps and none
            // trails the list.
            if (i > 0) {
                m_column->addSpacing(10);
            }
            if (QWidget* item = itemBuilder ? itemBuilder(i) : nullptr) {
                m_column->addWidget(item);
            }
        }
        m_column->addStretch(1);
        // The page takes over emptyState in either case: shown, it belongs to the body; not
        // needed, it is deleted here. The caller must not use it again after passing items.
        if (emptyState != nullptr) {
            emptyState->deleteLater();
        }
    }
    m_bottomSpacer = new QWidget(body);
    m_bottomSpacer->setFixedHeight(16);
    m_column->addWidget(m_bottomSpacer);
    setWidget(body);
    body->setAutoFillBackground(false);
    // Queued because the page is usually not yet inside its parent while it is being built; by the
    // next turn of the event loop the insets around it can be found.
    QMetaObject::invokeMethod(this, &CrmScrollableListPage::applyInsets, Qt::QueuedConnection);
}

// Runs once after construction and again at each change of the insets. The heights are set from
// fixed bases and not added to the old ones, so running it again does no harm.
void CrmScrollableListPage::applyInsets() {
    CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this);
    if (insets != nullptr) {
        connect(insets, &CrmViewportInsets::changed, this, &CrmScrollableListPage::applyInsets,
                Qt::UniqueConnection);
    }
    m_topSpacer->setFixedHeight(insets != nullptr ? static_cast<int>(std::lround(insets->top())) : 0);
    // Without insets the spacer is hidden, and a hidden widget takes no room in the layout.
    m_topSpacer->setVisible(insets != nullptr);
    m_bottomSpacer->setFixedHeight(16 + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
}

CrmAdaptiveList::CrmAdaptiveList(int itemCount, const std::function<QWidget*(int index)>& itemBuilder,
                                 QWidget* emptyView, QWidget* parent)
    : QScrollArea(parent) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 16);
    // Here the layout's own spacing separates the items, and the bottom margin, not a spacer
    // widget, carries the inset.
    m_column->setSpacing(10);
    if (itemCount <= 0) {
        if (emptyView != nullptr) {
            m_column->addWidget(emptyView);
        }
    } else {
        for (int i = 0; i < itemCount; ++i) {
            if (QWidget* item = itemBuilder ? itemBuilder(i) : nullptr) {
                m_column->addWidget(item);
            }
        }
        // As in CrmScrollableListPage, an empty view that is not needed is deleted, so the list
        // owns it in both cases.
        if (emptyView != nullptr) {
            emptyView->deleteLater();
        }
    }
    m_column->addStretch(1);
    setWidget(body);
    body->setAutoFillBackground(false);
    QMetaObject::invokeMethod(this, &CrmAdaptiveList::applyInsets, Qt::QueuedConnection);
}

void CrmAdaptiveList::applyInsets() {
    if (CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this)) {
        connect(insets, &CrmViewportInsets::changed, this, &CrmAdaptiveList::applyInsets,
                Qt::UniqueConnection);
    }
    // The base margin of 16 is added afresh each time: a bottom inset of 34.4 gives 50, however
    // often this runs.
    m_column->setContentsMargins(0, 0, 0,
                                 16 + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
}

// ---- CrmPlacedView ---------------------------------------------------------------------------------

CrmPlacedView::CrmPlacedView(QWidget* parent) : QWidget(parent) {
    // Tells a surrounding layout that the height follows from the width. Without the flag the
    // layout would go by the size hint alone, and wrapped rows could be cut off.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The subclass's place() both positions the children and reports the height they need. If that
// height differs from the one given, the surrounding layout is asked to measure again; once the
// two agree, nothing more is requested.
void CrmPlacedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
    if (place(width(), false) != height()) {
        updateGeometry();
    }
}

// ---- CrmActionBar -------------------------------------------------------------------------------------

CrmActionBar::CrmActionBar(QWidget* leading, const QList<QWidget*>& actions, QWidget* parent)
    : CrmPlacedView(parent), m_leading(leading), m_actions(actions) {
    // The bar becomes the parent, and so the owner, of the leading widget and the actions. No
    // layout manages them; place() sets their geometry.
    if (m_leading != nullptr) {
        m_leading->setParent(this);
    }
    for (QWidget* action : m_actions) {
        action->setParent(this);
    }
}

// With apply false this only measures and moves nothing, so it can be asked about any width. Both
// modes must take the same decisions, or the reported height would not fit what is placed.
int CrmActionBar::place(int width, bool apply) const {
    const bool stacked = crm_action_bar::stacks(width);
    // Remembered only for a real placement, so measuring a trial width does not change it.
    if (apply) {
        m_stacked = stacked;
    }
    const int gap = 10;
    // Without actions the leading widget takes the full width, just as when stacked.
    if (stacked || m_actions.isEmpty()) {
        const int leadingHeight = m_leading != nullptr ? hintHeight(m_leading, width) : 0;
        if (apply && m_leading != nullptr) {
            m_leading->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, width, leadingHeight)));
        }
        if (m_actions.isEmpty()) {
            return leadingHeight;
        }
        // The gap is left out when there is no leading widget, so the actions then start at 0.
        const int top = leadingHeight + (m_leading != nullptr ? gap : 0);
        const int actionsHeight = wrapRuns(m_actions, width, 8, QPoint(0, top), apply, this);
        return top + actionsHeight;
    }
    int natural = 0;
    for (QWidget* action : m_actions) {
        natural += action->sizeHint().width();
    }
    natural += 8 * static_cast<int>(m_actions.size() - 1);
    // The leading widget keeps a third of the width, at most 240. At width 900, actions that would
    // like 700 get 900 - 10 - 240 = 650 and wrap, leaving 240 for the leading widget. Actions
    // needing less get just that, and the leading widget has the rest.
    const int minimumLeading = m_leading != nullptr ? std::min(240, width / 3) : 0;
    const int actionsWidth = std::max(1, std::min(natural, width - gap - minimumLeading));
    const int leadingWidth = std::max(0, width - gap - actionsWidth);
    // Measured first without placing, because centring the two sides needs both heights.
    const int actionsHeight = wrapRuns(m_actions, actionsWidth, 8, QPoint(0, 0), false, this);
    const int leadingHeight = m_leading != nullptr ? hintHeight(m_leading, leadingWidth) : 0;
    const int height = std::max(actionsHeight, leadingHeight);
    if (apply) {
        if (m_leading != nullptr) {
            m_leading->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(),
                                   QRect(0, (height - leadingHeight) / 2, leadingWidth, leadingHeight)));
        }
        wrapRuns(m_actions, actionsWidth, 8, QPoint(width - actionsWidth, (height - actionsHeight) / 2), true,
                 this);
    }
    return height;
}

QSize CrmActionBar::sizeHint() const {
    // A narrow or unsized bar gives its hint for 600, so the hint does not follow a cramped width
    // into a tall, wrapped shape.
    const int width = std::max(this->width(), 600);
    return {width, heightForWidth(width)};
}

QSize CrmActionBar::minimumSizeHint() const {
    return {120, 0};
}

// ---- CrmAdaptiveGrid ----------------------------------------------------------------------------------

namespace crm_grid {

// The width chooses the wanted count, and the text scale can lower it. At width 700 with tablet 3,
// spacing 12 and scale 1, an item needs 162 and 712 / 162 allows 4, so 3 stay. At scale 2 an item
// needs 312, only 2 fit, and the result is 2.
int columns(double width, int desktop, int tablet, int mobile, double spacing, double textScale) {
    int wanted = width >= 1100 ? desktop : width >= 600 ? tablet : mobile;
    wanted = std::clamp(wanted, 1, 6);
    const double item = 150.0 * textScale + spacing;
    // One spacing is added to the width because n columns have n - 1 gaps. The test avoids
    // dividing by zero or less.
    int fit = item > 0 ? static_cast<int>(std::floor((width + spacing) / item)) : 1;
    fit = std::clamp(fit, 1, 6);
    return std::min(wanted, fit);
}

// Shares out what the gaps leave: 700 in 3 columns with spacing 12 gives (700 - 24) / 3 = 225.33.
// A count below 1 is treated as 1.
double itemWidth(double width, int columns, double spacing) {
    const int count = std::max(1, columns);
    return (width - (count - 1) * spacing) / count;
}

}  // namespace crm_grid

CrmAdaptiveGrid::CrmAdaptiveGrid(const QList<QWidget*>& children, Columns columns, double spacing,
                                 int minItemHeight, QWidget* parent)
    : CrmPlacedView(parent),
      m_children(children),
      m_columns(columns),
      m_spacing(spacing),
      m_minItemHeight(minItemHeight) {
    for (QWidget* child : m_children) {
        child->setParent(this);
    }
}

int CrmAdaptiveGrid::place(int width, bool apply) const {
    const double scale = design::context().textScale();
    const int count =
        crm_grid::columns(width, m_columns.desktop, m_columns.tablet, m_columns.mobile, m_spacing, scale);
    // As in the action bar, measuring leaves the remembered count alone.
    if (apply) {
        m_lastColumns = count;
    }
    const double itemWidth = crm_grid::itemWidth(width, count, m_spacing);
    const int spacing = static_cast<int>(std::lround(m_spacing));
    int y = 0;
    // Each pass takes one row. The last may be short, and its cells keep the normal column width.
    for (int start = 0; start < m_children.size(); start += count) {
        int rowHeight = m_minItemHeight;
        const int end = std::min<int>(start + count, static_cast<int>(m_children.size()));
        for (int i = start; i < end; ++i) {
            // The tallest child sets the height of the whole row, never below m_minItemHeight.
            // Measuring uses the width rounded down, so a cell is not placed narrower than it was
            // measured.
            rowHeight = std::max(rowHeight, hintHeight(m_children[i], static_cast<int>(itemWidth)));
        }
        if (apply) {
            for (int i = start; i < end; ++i) {
                // Computed from the unrounded width so that rounding errors do not add up: at
                // 225.33 wide with spacing 12 the columns start at 0, 237 and 475, and the last
                // ends exactly at 700.
                const int x = static_cast<int>(std::lround((i - start) * (itemWidth + m_spacing)));
                const QRect logical(x, y, static_cast<int>(std::lround(itemWidth)), rowHeight);
                m_children[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
            }
        }
        y += rowHeight + spacing;
    }
    // Removes the spacing after the last row; an empty grid has height 0.
    return std::max(0, y - spacing);
}

QSize CrmAdaptiveGrid::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 600;
    return {width, heightForWidth(width)};
}

QSize CrmAdaptiveGrid::minimumSizeHint() const {
    return {100, 0};
}

// ---- CrmResponsiveSection ----------------------------------------------------------------------------

CrmResponsiveSection::CrmResponsiveSection(QWidget* primary, QWidget* secondary, int primaryFlex,
                                           int secondaryFlex, int breakpoint, int spacing, QWidget* parent)
    : CrmPlacedView(parent),
      m_primary(primary),
      m_secondary(secondary),
      m_primaryFlex(std::max(1, primaryFlex)),
      m_secondaryFlex(std::max(1, secondaryFlex)),
      m_breakpoint(breakpoint),
      m_spacing(spacing) {
    // Unlike the action bar's leading widget, both parts must be non-null. The flex values were
    // raised to at least 1 above, which keeps the division in place() away from zero.
    m_primary->setParent(this);
    m_secondary->setParent(this);
}

int CrmResponsiveSection::place(int width, bool apply) const {
    const bool sideBySide = width >= m_breakpoint;
    if (apply) {
        m_sideBySide = sideBySide;
    }
    if (sideBySide) {
        const int free = std::max(0, width - m_spacing);
        // Integer division rounds the primary part down and the secondary takes the remainder, so
        // together they fill the width. At width 1000, spacing 14 and flex 3 to 2, 986 is split
        // into 591 and 395.
        const int primaryWidth = free * m_primaryFlex / (m_primaryFlex + m_secondaryFlex);
        const int secondaryWidth = free - primaryWidth;
        const int primaryHeight = hintHeight(m_primary, primaryWidth);
        const int secondaryHeight = hintHeight(m_secondary, secondaryWidth);
        if (apply) {
            m_primary->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, primaryWidth, primaryHeight)));
            m_secondary->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(),
                                   QRect(primaryWidth + m_spacing, 0, secondaryWidth, secondaryHeight)));
        }
        // Both parts start at the top with their own heights; the taller one decides the section's
        // height.
        return std::max(primaryHeight, secondaryHeight);
    }
    const int primaryHeight = hintHeight(m_primary, width);
    const int secondaryHeight = hintHeight(m_secondary, width);
    if (apply) {
        // Full-width parts look the same in both reading directions, so no mirroring is needed.
        m_primary->setGeometry(QRect(0, 0, width, primaryHeight));
        m_secondary->setGeometry(QRect(0, primaryHeight + m_spacing, width, secondaryHeight));
    }
    return primaryHeight + m_spacing + secondaryHeight;
}

QSize CrmResponsiveSection::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 900;
    return {width, heightForWidth(width)};
}

QSize CrmResponsiveSection::minimumSizeHint() const {
    return {100, 0};
}

// A page without a parent is its own window, and its height would say nothing about the space on
// screen. In that case, or while its window is hidden, the active window is used instead.
int crm_list_view::height(const QWidget* page) {
    const QWidget* top = page->window();
    if (top == page || top == nullptr || !top->isVisible()) {
        top = QApplication::activeWindow();
    }
    const int windowHeight = top != nullptr ? top->height() : 0;
    // A window 1000 high gives 680, one of 700 would give 476 and is raised to 520. Without any
    // window the result is 520 as well.
    return std::max(520, static_cast<int>(windowHeight * 0.68));
}

namespace {

// Watches the page and sets the list's height again when the page is shown or resized. It is a
// child of the page and goes with it; the QPointer covers a list deleted earlier.
class ListFitter final : public QObject {
public:
    ListFitter(QWidget* list, QWidget* page) : QObject(page), m_list(list) { page->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && m_list != nullptr) {
            m_list->setFixedHeight(crm_list_view::height(static_cast<QWidget*>(watched)));
        }
        // The event is only observed, so the page still handles it.
        return false;
    }

private:
    QPointer<QWidget> m_list;
};

}  // namespace

// Sets a height at once, then leaves later changes to the fitter, since a page not yet in a window
// can be measured properly only when shown. Each call adds another fitter, so one call per list is
// enough.
void crm_list_view::keepFitted(QWidget* list, QWidget* page) {
    list->setFixedHeight(height(page));
    new ListFitter(list, page);
}
