// The glass page frame of the CRM-style workspaces: canvas, floating header and bottom bar, measured insets.
#include "kivo/pages/glass_scaffold.h"

#include "kivo/pages/page_navigation.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/measure_size.h"
#include "ui/glass/liquid_surface.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace glass_scaffold {

// Frames a page: the body fills a canvas, a header floats near the top and a bar stands along the
// bottom edge. layout turns the width and the measured heights into positions, and place applies
// them and announces changed insets. relayout first rebuilds the header if its scale or back
// action changed, then calls place. The heights come back from size watchers through
// acceptHeaderHeight and acceptBottomHeight, which go straight to place, so the header is not
// deleted from inside its own watcher.
Layout layout(double width, double topInset, bool showHeader, double headerHeight, bool hasBottomBar,
              double bottomHeight) {
    Layout l;
    l.wide = width >= 1100.0;
    // A width of 390 gives 1.0; below about 343 the scale stays at 0.88 and above about 421 at
    // 1.08.
    l.scale = std::clamp(width / 390.0, 0.88, 1.08);
    l.sideInset = l.wide ? 24.0 : (width >= 360.0 ? 18.0 : 12.0) * l.scale;
    l.headerTop = l.wide ? topInset + 18.0 : topInset + 8.0 * l.scale;
    // With a header 70 high and no top inset, a width of 390 gives 70 + 8 + 8 = 86, and a wide
    // window 70 + 18 + 12 = 100.
    l.contentTop = showHeader ? headerHeight + l.headerTop + (l.wide ? 12.0 : 8.0 * l.scale) : 0.0;
    l.contentBottom = hasBottomBar ? bottomHeight : 0.0;
    if (l.wide) {
        l.headerMaxWidth = 1160.0;
    }
    l.bottomPadding = 12.0 * l.scale;
    return l;
}

// Ends the circle of measuring, placing and measuring again: a height of 70.5 against a stored 70
// is dropped, 70.6 is taken.
std::optional<double> accept(double stored, double measured) {
    if (std::abs(measured - stored) > 0.5) {
        return measured;
    }
    return std::nullopt;
}

}  // namespace glass_scaffold

GlassScaffold::GlassScaffold(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options)) {
    m_canvas = new ZeltoAppCanvas(this);
    if (m_options.body != nullptr) {
        // The body shares its parent with the header and the bottom bar, which lets place stack
        // them with lower and raise.
        m_options.body->setParent(m_canvas);
    }
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->setParent(this);
        // Without a header nothing places the actions, so they are hidden.
        action->setVisible(m_options.showHeader);
    }
    if (m_options.bottomBar != nullptr) {
        m_bottomWrap = new QWidget(m_canvas);
        auto* wrap = new QVBoxLayout(m_bottomWrap);
        wrap->addWidget(m_options.bottomBar);
        // The wrapper is measured, not the bar itself, so the bottom inset includes the padding
        // around the bar.
        new MeasureSize(m_bottomWrap, [this](const QSizeF& size) { acceptBottomHeight(size.height()); });
    }
    relayout();
}

void GlassScaffold::acceptHeaderHeight(double height) {
    if (const auto accepted = glass_scaffold::accept(m_headerHeight, height)) {
        m_headerHeight = *accepted;
        // Called from the header's own size watcher: the header stays as it is.
        place();
    }
}

void GlassScaffold::acceptBottomHeight(double height) {
    if (const auto accepted = glass_scaffold::accept(m_bottomHeight, height)) {
        m_bottomHeight = *accepted;
        place();
    }
}

void GlassScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void GlassScaffold::showEvent(QShowEvent* event) {
    // Whether the page can go back is known once it stands in its stack.
    relayout();
    QWidget::showEvent(event);
}

void GlassScaffold::buildHeader(double scale, bool canGoBack) {
    if (m_header != nullptr) {
        // The trailing views outlive the header they sat in.
        for (QWidget* action : std::as_const(m_options.actions)) {
            action->setParent(this);
        }
        delete m_header;
    }
    m_headerScale = scale;
    m_headerCanGoBack = canGoBack;
    GlobalGlassAppBar::Options header;
    header.title = m_options.title;
    header.icon = m_options.icon;
    header.scale = scale;
    if (canGoBack) {
        // The guarded pointer turns a back call that comes after the scaffold is gone into a
        // no-op.
        header.onBack = m_options.onBack ? m_options.onBack : [self = QPointer<GlassScaffold>(this)] {
            if (self) {
                page_navigation::safePop(self);
            }
        };
    }
    header.canGoBack = canGoBack;
    header.onReload = m_options.onReload;
    header.trailing = m_options.actions;
    m_header = new GlobalGlassAppBar(header, m_canvas);
    new MeasureSize(m_header, [this](const QSizeF& size) { acceptHeaderHeight(size.height()); });
    for (QWidget* action : std::as_const(m_options.actions)) {
        action->show();
    }
    // A child made while its parent is already on screen stays hidden until it is shown, as
    // happens on every rebuild after the first.
    m_header->show();
}

void GlassScaffold::relayout() {
    if (m_options.showHeader) {
        // The scale depends on the width alone, so the other arguments don't matter here.
        const double scale = glass_scaffold::layout(width(), 0.0, true, m_headerHeight, false, 0).scale;
        const bool canGoBack = page_navigation::canGoBack(this);
        // Growing from 500 to 900 leaves the scale at 1.08, so the header is kept and only placed
        // again.
        if (m_header == nullptr || std::abs(scale - m_headerScale) > 1e-9 || canGoBack != m_headerCanGoBack) {
            buildHeader(scale, canGoBack);
        }
    }
    place();
}

void GlassScaffold::place() {
    m_canvas->setGeometry(rect());
    const auto l = glass_scaffold::layout(width(), 0.0, m_options.showHeader, m_headerHeight,
                                          m_options.bottomBar != nullptr, m_bottomHeight);
    if (m_header != nullptr) {
        // At a width of 1400 the insets leave 1352, the cap cuts that to 1160, and the header
        // starts at 120.
        double w = width() - 2 * l.sideInset;
        if (l.headerMaxWidth) {
            w = std::min(w, *l.headerMaxWidth);
        }
        const int headerHeight = std::max(m_header->sizeHint().height(), 1);
        m_header->setGeometry(int((width() - w) / 2), int(l.headerTop), int(w), headerHeight);
    }
    if (m_bottomWrap != nullptr) {
        const int pad = int(std::lround(l.bottomPadding));
        // The margins must be set before the size hint is read, because the height taken from it
        // includes the bottom padding.
        m_bottomWrap->layout()->setContentsMargins(pad, 0, pad, pad);
        const int h = m_bottomWrap->sizeHint().height();
        m_bottomWrap->setGeometry(0, height() - h, width(), h);
        m_bottomWrap->raise();
    }
    const ViewportInsets insets{l.contentTop, l.contentBottom};
    if (m_options.body != nullptr) {
        if (m_options.useViewportInsets) {
            m_options.body->setGeometry(rect());
        } else {
            // In a window shorter than the two insets together the body gets height 0, not a
            // negative one.
            m_options.body->setGeometry(0, int(insets.top), width(), std::max(0, int(height() - insets.top - insets.bottom)));
        }
        m_options.body->lower();
    }
    if (insets.top != m_insets.top || insets.bottom != m_insets.bottom) {
        // Stored before the signal, so a slot that reads viewportInsets gets the new values.
        m_insets = insets;
        Q_EMIT viewportInsetsChanged(insets);
    }
}
