// Page frames: the glass scaffold with the standard header, the classic app scaffold, and its back control.
#include "kivo/pages/scaffolds.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/surfaces/liquid_boxes.h"
#include "store/reactive.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

// ---- BackWidget ------------------------------------------------------------------------------------

BackWidget::BackWidget(std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), m_color(std::move(color)) {
    // The layout is made before refresh() runs, because refresh() adds the button through
    // layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    refresh();
}

void BackWidget::showEvent(QShowEvent* event) {
    // Where it stands is known only once it is placed in a page.
    refresh();
    QWidget::showEvent(event);
}

// Brings the button in line with where the widget stands now. It runs at construction and again at
// every show, so it must cope with being repeated: a button already there is kept and only
// recoloured, and one that is no longer wanted is deleted.
void BackWidget::refresh() {
    const bool hidden = page_navigation::hidesBackButton(this);
    if (hidden) {
        delete m_button;
        // Cleared so that button() answers null and a later refresh() builds a new button. The
        // fixed size of 0 × 0 then takes the widget's space out of the page.
        m_button = nullptr;
        setFixedSize(0, 0);
        return;
    }
    // Built and connected only when there is none. Connecting on every refresh would take several
    // back steps for one tap.
    if (m_button == nullptr) {
        m_button = new ZeltoBackButton(48, this);
        layout()->addWidget(m_button);
        connect(m_button, &TapControl::tapped, this, [this] { page_navigation::safePop(this); });
    }
    m_button->setColor(m_color);
    setFixedSize(48, 48);
}

// ---- AppScaffold -----------------------------------------------------------------------------------

namespace app_scaffold {

// Picks the width cap and the vertical padding from the same two thresholds, 1100 and 600, each
// belonging to the wider step. A window 1100 wide gets a cap of 1480 and 24 above and below, 800
// gets 1120 and 16, and 500 gets 500 and 0.
Layout layout(double windowWidth) {
    Layout l;
    l.maxWidth = windowWidth >= 1100 ? 1480 : (windowWidth >= 600 ? 1120 : windowWidth);
    l.sidePadding = presentation_config::workspaceOuterInsets(windowWidth).horizontal;
    l.verticalPadding = windowWidth >= 1100 ? 24 : (windowWidth >= 600 ? 16 : 0);
    return l;
}

}  // namespace app_scaffold

// Builds the frame from the outside in: the fill box over the whole canvas, a column in it, and in
// the column the row that holds the body. The bar comes last, as rebuildBar() inserts it above a
// row that is already there.
AppScaffold::AppScaffold(Options options, QWidget* parent)
    : ZeltoAppCanvas(parent), m_options(std::move(options)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_fill = new ZeltoLiquidDecoratedBox({}, ZeltoLiquidDecoratedBox::Position::background, this);
    outer->addWidget(m_fill);
    m_column = new QVBoxLayout(m_fill);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_bodyRow = new QHBoxLayout();
    // The two outer stretches have factor 0 against the body column's 1, so they get nothing while
    // the body can still grow. Once it reaches its maximum width they share the rest equally,
    // which centres it.
    m_bodyRow->addStretch(0);
    auto* bodyColumn = new QVBoxLayout();
    if (m_options.body != nullptr) {
        m_options.body->setParent(m_fill);
        bodyColumn->addWidget(m_options.body);
        // At the top: a body that does not grow leaves the rest of the height empty.
        if (!(m_options.body->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)) {
            bodyColumn->addStretch(1);
        }
    }
    m_bodyRow->addLayout(bodyColumn, 1);
    m_bodyRow->addStretch(0);
    m_column->addLayout(m_bodyRow, 1);
    // The actions wait hidden on the scaffold until rebuildBar() hands them to a bar. Without a
    // title no bar is built, so they stay hidden.
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->setParent(this);
        action->hide();
    }
    // Runs once now and again on every design change. The palette is set on the fill box so that
    // the children that inherit it take the theme's text colour.
    auto restyle = [this] {
        const AppTheme& theme = design::theme();
        BoxDecoration fill;
        fill.color = m_options.backgroundColor.value_or(theme.tokens.background);
        static_cast<ZeltoLiquidDecoratedBox*>(m_fill)->setDecoration(fill);
        QPalette p = m_fill->palette();
        p.setColor(QPalette::WindowText, theme.scheme.onSurface);
        p.setColor(QPalette::Text, theme.scheme.onSurface);
        m_fill->setPalette(p);
    };
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, restyle);
    rebuildBar();
    relayout();
}

app_scaffold::Layout AppScaffold::currentLayout() const {
    return app_scaffold::layout(width());
}

// Builds the bar, or replaces it when the answer to "can this page go back" has changed. With the
// same answer the present bar is kept, so calling this on every show is cheap. Without a title it
// does nothing.
void AppScaffold::rebuildBar() {
    if (!m_options.title) {
        return;
    }
    const bool back = page_navigation::canGoBack(this);
    if (m_bar != nullptr && back == m_barHasBack) {
        return;
    }
    if (m_bar != nullptr) {
        // The page's actions outlive the bar they sat in.
        for (QWidget* action : std::as_const(m_options.actions)) {
            // Deleting a widget deletes its children, so the actions are moved to the scaffold
            // before the bar goes.
            action->setParent(this);
        }
        delete m_bar;
    }
    m_barHasBack = back;
    ZeltoLiquidAppBar::Config config;
    config.title = *m_options.title;
    config.backgroundColor = design::theme().tokens.surface;
    config.foregroundColor = design::theme().scheme.onSurface;
    config.leading = back ? new BackWidget() : nullptr;
    config.actions = m_options.actions;
    m_bar = new ZeltoLiquidAppBar(config, m_fill);
    // Index 0 puts the bar above the body row, also when it replaces an earlier one.
    m_column->insertWidget(0, m_bar);
    // Changing a widget's parent hides it, and the constructor hid the actions too, so they are
    // shown explicitly.
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->show();
    }
}

// Applies the steps for the present width. Below 600 the cap equals the scaffold's own width, so
// it does not narrow the body.
void AppScaffold::relayout() {
    const app_scaffold::Layout l = currentLayout();
    const int side = int(l.sidePadding);
    const int vertical = int(l.verticalPadding);
    m_bodyRow->setContentsMargins(side, vertical, side, vertical);
    if (m_options.body != nullptr) {
        m_options.body->setMaximumWidth(int(l.maxWidth));
    }
}

void AppScaffold::resizeEvent(QResizeEvent* event) {
    ZeltoAppCanvas::resizeEvent(event);
    relayout();
}

// Asks again whether the page can go back, since the answer may differ from the one at
// construction, before the page was placed.
void AppScaffold::showEvent(QShowEvent* event) {
    rebuildBar();
    ZeltoAppCanvas::showEvent(event);
}

// ---- GlobalGlassScaffold ---------------------------------------------------------------------------

namespace global_glass_scaffold {

double sidePadding(double windowWidth) {
    // The same steps as the workspace's outer margin.
    return presentation_config::workspaceOuterInsets(windowWidth).horizontal;
}

}  // namespace global_glass_scaffold

GlobalGlassScaffold::GlobalGlassScaffold(Options options, QWidget* parent)
    : ZeltoAppCanvas(parent), m_options(std::move(options)) {
    // A second canvas fills the page behind the header and the body.
    auto* inner = new ZeltoAppCanvas(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(inner);
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_headerBox = new QWidget(inner);
    m_headerRow = new QHBoxLayout(m_headerBox);
    // Two stretches with nothing between them yet: rebuildHeader() inserts the header at index 1,
    // between them, so that it is centred once it reaches its maximum width. Another item in this
    // row would shift that index.
    m_headerRow->addStretch(0);
    m_headerRow->addStretch(0);
    m_column->addWidget(m_headerBox);
    m_bodyRow = new QHBoxLayout();
    m_bodyRow->addStretch(0);
    if (m_options.body != nullptr) {
        m_options.body->setParent(inner);
        m_options.body->setMaximumWidth(int(m_options.maxWidth));
        m_bodyRow->addWidget(m_options.body, 1);
    }
    m_bodyRow->addStretch(0);
    m_column->addLayout(m_bodyRow, 1);
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->setParent(this);
    }
    if (m_options.floatingButton != nullptr) {
        m_options.floatingButton->setParent(this);
        m_options.floatingButton->raise();
    }
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        // Forgetting the scale makes the comparison in rebuildHeader() see a change, so the header
        // is built afresh and not merely laid out.
        m_scale = 0;
        rebuildHeader();
    });
    // Built now, and again whenever the frames' style number changes.
    reactive::observe(this, [this] {
        (void)glass_panel::uiThemeNotifier().get();
        // Only the style number read above should trigger this again. Untracked, whatever
        // rebuildHeader() reads does not become a further trigger.
        reactive::untracked([this] {
            m_scale = 0;
            rebuildHeader();
        });
    });
}

// Replaces the header when the window's scale has changed, and otherwise only lays out again.
// Callers that need a new header at the same scale set m_scale to 0 first. Each path ends in
// relayout().
void GlobalGlassScaffold::rebuildHeader() {
    const QWidget* win = window();
    // Until the scaffold sits in another window it measures itself, with at least 1 × 1 so that
    // the scale is never worked out from an empty size.
    const QSizeF windowSize = win != nullptr && win != this
                                  ? QSizeF(win->size())
                                  : QSizeF(std::max(width(), 1), std::max(height(), 1));
    const double scale = page_metrics::uiScale(windowSize);
    if (m_header != nullptr && std::abs(scale - m_scale) < 1e-6) {
        relayout();
        return;
    }
    m_scale = scale;
    if (m_header != nullptr) {
        for (QWidget* action : std::as_const(m_options.actions)) {
            // Taken back first, or deleting the old header would delete the page's actions if they
            // are its children.
            action->setParent(this);
        }
        delete m_header;
    }
    GlobalGlassAppBar::Options o;
    o.title = m_options.title;
    o.icon = m_options.icon;
    o.scale = scale;
    o.onBack = m_options.onBack;
    o.showBack = m_options.showBack;
    o.canGoBack = page_navigation::canGoBack(this);
    o.sectionRoot = page_navigation::hidesBackButton(this);
    o.onReload = m_options.onReload;
    o.trailing = m_options.actions;
    m_header = new GlobalGlassAppBar(o, m_headerBox);
    m_header->setMaximumWidth(int(m_options.headerMaxWidth.value_or(m_options.maxWidth)));
    m_headerRow->insertWidget(1, m_header, 1);
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->show();
    }
    relayout();
}

// The insets are kept in m_headerInsets, so they outlast later rebuilds and resizes. From then on
// neither the scale nor the width changes the space round the header.
void GlobalGlassScaffold::setHeaderInsets(const QMargins& insets) {
    m_headerInsets = insets;
    relayout();
}

QMargins GlobalGlassScaffold::headerInsets() const {
    return m_headerRow->contentsMargins();
}

// Sets the margins of both rows and places the floating button, which is in no layout. With a side
// padding of 10 and a scale of 1.25 the header gets 10 left and right, 13 above (12.5 rounded) and
// 10 below.
void GlobalGlassScaffold::relayout() {
    const double side = global_glass_scaffold::sidePadding(width());
    const int headerSide = int(m_options.headerSideInset.value_or(side));
    m_headerRow->setContentsMargins(m_headerInsets.value_or(QMargins(headerSide, int(std::lround(10 * m_scale)),
                                                                     headerSide, int(std::lround(8 * m_scale)))));
    const int bodySide = int(m_options.bodySideInset.value_or(side));
    m_bodyRow->setContentsMargins(bodySide, 0, bodySide, 0);
    if (m_options.floatingButton != nullptr) {
        const QSize hint = m_options.floatingButton->sizeHint();
        // Equal minimum and maximum widths mean the button has a fixed width, which is kept;
        // otherwise its size hint decides.
        const int w = m_options.floatingButton->minimumWidth() == m_options.floatingButton->maximumWidth()
                          ? m_options.floatingButton->width()
                          : hint.width();
        // 16 from the trailing edge: in a frame 1000 wide a button 56 wide starts at 928, or at 16
        // when the layout runs right to left.
        const int x = layoutDirection() == Qt::RightToLeft ? 16 : width() - 16 - w;
        m_options.floatingButton->setGeometry(x, height() - 16 - hint.height(), w, hint.height());
        m_options.floatingButton->raise();
    }
}

void GlobalGlassScaffold::resizeEvent(QResizeEvent* event) {
    ZeltoAppCanvas::resizeEvent(event);
    rebuildHeader();
}

void GlobalGlassScaffold::showEvent(QShowEvent* event) {
    // rebuildHeader() compares only the scale, so without this reset a changed back state would
    // not reach the header when the page is shown again.
    m_scale = 0;
    rebuildHeader();
    ZeltoAppCanvas::showEvent(event);
}
