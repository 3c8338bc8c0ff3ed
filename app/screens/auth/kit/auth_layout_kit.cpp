// The authentication layout kit: layout modes, page frames, panes, the form card, the rail and its chips.
#include "screens/auth/kit/auth_layout_kit.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A layout that places its items in rows from the start edge and wraps them (chips, action bars).
class WrapLayout final : public QLayout {
public:
    WrapLayout(QWidget* parent, int spacing, int runSpacing)
        : QLayout(parent), m_h(spacing), m_v(runSpacing) {
        // arrange works on the full rectangle and does not subtract margins, so they are kept at
        // zero.
        setContentsMargins(0, 0, 0, 0);
    }
    ~WrapLayout() override {
        // takeAt returns null once the list is empty, which ends the loop. The layout owns its
        // items but not the widgets inside them.
        while (QLayoutItem* item = takeAt(0)) {
            delete item;
        }
    }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // A dry run: with apply off, arrange moves nothing and returns the height the rows need at
    // this width.
    [[nodiscard]] int heightForWidth(int width) const override {
        return arrange(QRect(0, 0, width, 0), false);
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    // Rows can wrap down to one item each, so the minimum is just the largest single item in each
    // dimension. The height actually needed comes from heightForWidth.
    [[nodiscard]] QSize minimumSize() const override {
        QSize size;
        for (QLayoutItem* item : m_items) {
            size = size.expandedTo(item->minimumSize());
        }
        return size;
    }

private:
    // Walks the items once, with x as the offset from the start edge, and returns the height of
    // all rows. At width 200 with both spacings 12, items 90, 80 and 60 wide and 40 high put two
    // in the first row (90 + 12 + 80 = 182) and wrap the third (194 + 60 > 200), giving 40 + 12 +
    // 40 = 92.
    int arrange(const QRect& rect, bool apply) const {
        const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = rect.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            // An item wider than the row is narrowed to it, and its height is asked again at that
            // width so that wrapped text gets the lines it needs.
            QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
            if (item->hasHeightForWidth()) {
                hint.setHeight(item->heightForWidth(hint.width()));
            }
            // Testing x > 0 keeps an item that already starts a row from wrapping again, which
            // would leave an empty row above it.
            if (x > 0 && x + hint.width() > rect.width()) {
                x = 0;
                y += lineHeight + m_v;
                lineHeight = 0;
            }
            if (apply) {
                // QRect::right() is one less than the true edge, hence the + 1. In a right-to-left
                // row from 0 to 200, a first item 90 wide is placed at 199 + 1 - 0 - 90 = 110.
                const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
                item->setGeometry(QRect(QPoint(left, y), hint));
            }
            x += hint.width() + m_h;
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y();
    }
    QList<QLayoutItem*> m_items;
    int m_h;
    int m_v;
};

}  // namespace

// Hands out the file-local layout as a plain QLayout; a non-null parent gets it installed and owns
// it.
QLayout* auth_layouts::wrap(QWidget* parent, int spacing, int runSpacing) {
    return new WrapLayout(parent, spacing, runSpacing);
}

namespace {

// The scroll panes show the page canvas through them.
const QString kTransparentScroll = QStringLiteral(
    "QScrollArea { background: transparent; }"
    " QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }"
    " QWidget#auth_scroll_holder { background: transparent; }");

// Reads the theme at the time of the call, so a stored result goes stale when the theme changes.
// The restyle methods and the followColour callbacks therefore ask again.
QColor onSurface(double opacity = 1.0) {
    return colors::withOpacity(design::theme().scheme.onSurface, opacity);
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

// Starts from the theme's body style, so whatever is not overridden here still follows the theme.
QFont sized(double size, int weight, double letterSpacing = 0.0) {
    TextStyle style = design::theme().text.bodyMedium;
    style.size = size;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    return design::font(style);
}

}  // namespace

namespace auth_scroll {

// The style selects the viewport by Qt's own object name and the holder by auth_scroll_holder, so
// a pane that uses it must give its holder that name.
QString transparentStyle() {
    return kTransparentScroll;
}

}  // namespace auth_scroll

// ---- Modes ------------------------------------------------------------------------------------------

namespace AuthResponsive {

// Both thresholds are inclusive: a width equal to kDesktopWidth is already desktop.
AuthLayoutMode modeForWidth(double width) {
    if (width >= kDesktopWidth) {
        return AuthLayoutMode::desktop;
    }
    return width >= kTabletWidth ? AuthLayoutMode::tablet : AuthLayoutMode::mobile;
}

// The mode follows the width of the top-level window, not of the widget, so a narrow pane in a
// wide window still counts as wide and the parts of a page agree. A widget without a parent is its
// own window, so the answer in a constructor can differ from the one after it is placed; this is
// why the users of the mode check it again on resize.
AuthLayoutMode modeOf(const QWidget* widget) {
    if (widget == nullptr) {
        return AuthLayoutMode::mobile;
    }
    const QWidget* top = widget->window();
    return modeForWidth(top != nullptr ? top->width() : widget->width());
}

bool isMobile(const QWidget* widget) {
    return modeOf(widget) == AuthLayoutMode::mobile;
}

bool isWide(const QWidget* widget) {
    return !isMobile(widget);
}

// A result of 0 means no cap, which AuthContentWidth::place turns into the full width.
int capFor(AuthLayoutMode mode, int desktopMaxWidth, int tabletMaxWidth) {
    switch (mode) {
        case AuthLayoutMode::desktop:
            return desktopMaxWidth;
        case AuthLayoutMode::tablet:
            return tabletMaxWidth;
        case AuthLayoutMode::mobile:
            return 0;
    }
    return 0;
}

}  // namespace AuthResponsive

namespace auth_fonts {
// Picks the font family by the direction of the current language's script, so a font kept across a
// language change has to be requested again.
QFont style(double size) {
    TextStyle text = design::theme().text.labelLarge;
    text.family = AppFonts::bodyFamily(AppFonts::isRightToLeftLanguage(design::context().languageCode()));
    text.size = size;
    text.weight = 700;
    text.letterSpacing = 0.0;
    return design::font(text);
}
}  // namespace auth_fonts

// ---- Rail text ------------------------------------------------------------------------------------------

AuthRailText::AuthRailText(const QString& text, double lineHeight, QWidget* parent)
    : QLabel(text, parent), m_lineHeight(lineHeight) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask a widget for heightForWidth only when its size policy says so; without this flag
    // wrapped lines would not get their height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AuthRailText::setLineHeight(double lineHeight) {
    if (lineHeight != m_lineHeight) {
        m_lineHeight = lineHeight;
        updateGeometry();
        update();
    }
}

// The callback runs at each paint, so a theme change needs only a repaint. An empty callback falls
// back to the palette's text colour.
void AuthRailText::followColour(std::function<QColor()> colour) {
    m_colour = std::move(colour);
    update();
}

// The height of one line: the font's own spacing when the multiplier is 0 or less, else size times
// multiplier, so 50 at 1.02 gives 51. pixelSize() is -1 for a font set in points, and the font's
// height is used instead.
double AuthRailText::lineBox() const {
    if (m_lineHeight <= 0) {
        return QFontMetricsF(font()).lineSpacing();
    }
    const QFont f = font();
    const double size = f.pixelSize() > 0 ? f.pixelSize() : QFontMetricsF(f).height();
    return size * m_lineHeight;
}

double AuthRailText::baseline() const {
    // The line box shares its height between ascent and descent as the font does.
    const QFontMetricsF metrics(font());
    const double natural = metrics.ascent() + metrics.descent();
    if (m_lineHeight <= 0 || natural <= 0) {
        return metrics.ascent();
    }
    // With an ascent of 46, a descent of 14 and a line box of 51, the baseline lies 46 * 51 / 60 =
    // 39.1 below the top of the box.
    return metrics.ascent() * lineBox() / natural;
}

// Room above the first line box for letters that rise past it. An ascent of 46 over a baseline at
// 39.1 sticks out by 6.9, which rounds up to 7, plus the overhang measured for this text. Without
// it the widget's top edge would clip tight line heights.
int AuthRailText::inkTop() const {
    const QFontMetricsF metrics(font());
    const int past = static_cast<int>(std::ceil(std::max(0.0, metrics.ascent() - baseline())));
    return past + overhang().first;
}

int AuthRailText::inkBottom() const {
    const QFontMetricsF metrics(font());
    const double descentRoom = lineBox() - baseline();
    const int past = static_cast<int>(std::ceil(std::max(0.0, metrics.descent() - descentRoom)));
    return past + overhang().second;
}

std::pair<int, int> AuthRailText::overhang() const {
    // Layout passes ask for the ink room repeatedly, so the measurement is kept until the text or
    // the font differs from the one it was made for.
    if (!m_inkKnown || m_inkText != text() || m_inkFont != font()) {
        const painted_text::Overhang ink = painted_text::overhang(font(), text());
        m_ink = {ink.above, ink.below};
        m_inkText = text();
        m_inkFont = font();
        m_inkKnown = true;
    }
    return m_ink;
}

// Must break lines with the same arguments as paintEvent, or the reserved height and the drawn
// lines would disagree. Without a usable width, text counts as one line and empty text as none.
int AuthRailText::lineCount(int width) const {
    if (width <= 0) {
        return text().isEmpty() ? 0 : 1;
    }
    return static_cast<int>(painted_text::lines(font(), text(), width, 0, layoutDirection()).size());
}

int AuthRailText::heightForWidth(int width) const {
    const int count = lineCount(width);
    if (count == 0) {
        return 0;
    }
    // Two lines of 51 with ink room of 7 above and 3 below need 7 + 102 + 3 = 112.
    return inkTop() + static_cast<int>(std::ceil(count * lineBox())) + inkBottom();
}

QSize AuthRailText::sizeHint() const {
    // One unwrapped line, with 1 extra against rounding, limited by the maximum width. A longer
    // text therefore asks for the cap and for the height of its wrapped lines there.
    const int width = std::min(maximumWidth(), static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1);
    return {width, heightForWidth(width)};
}

QSize AuthRailText::minimumSizeHint() const {
    // A minimum width of 0 lets layouts squeeze the text, while the height follows the current
    // width. Keeping that width at 1 or more avoids the branch of lineCount that assumes a single
    // line.
    return {0, heightForWidth(std::max(1, std::min(maximumWidth(), width())))};
}

void AuthRailText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_colour ? m_colour() : palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const QStringList lines = painted_text::lines(font(), text(), width(), 0, layoutDirection());
    const double box = lineBox();
    // The offset to the first glyph box. With ink room of 7, a baseline at 39.1 and an ascent of
    // 46 it is 0.1, so the tallest letters start just inside the widget.
    const double top = inkTop() + baseline() - metrics.ascent();
    // The lines sit at the page's start edge. They read right to left in a right-to-left page when the
    // text holds a right-to-left letter (an Arabic chip that begins with "WhatsApp" too), else left to
    // right (an English slide title keeps its full stop at its end in an Arabic page).
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QString shown = text();
    const bool rtlLetters = std::any_of(shown.begin(), shown.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    painter.setLayoutDirection(rtl && rtlLetters ? Qt::RightToLeft : Qt::LeftToRight);
    for (int i = 0; i < lines.size(); ++i) {
        // Each line's glyph box, its baseline `baseline()` into its line box.
        const QRectF glyphs(0, top + i * box, width(), metrics.height());
        // AlignAbsolute keeps the side chosen here; otherwise Qt would swap left and right when
        // the painter's direction is right to left.
        painter.drawText(glyphs, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine,
                         lines.at(i));
    }
}

// ---- Content width and scaffold -----------------------------------------------------------------------

AuthContentWidth::AuthContentWidth(QWidget* child, int desktopMaxWidth, int tabletMaxWidth, QWidget* parent)
    : QWidget(parent), m_child(child), m_desktop(desktopMaxWidth), m_tablet(tabletMaxWidth) {
    // The child is positioned by hand in place() and not by a layout, so it follows this widget's
    // resizes and its own size hint plays no part.
    m_child->setParent(this);
}

int AuthContentWidth::currentCap() const {
    return AuthResponsive::capFor(AuthResponsive::modeOf(this), m_desktop, m_tablet);
}

void AuthContentWidth::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AuthContentWidth::place() {
    const int cap = currentCap();
    // With a cap of 1200, a width of 1400 gives the child 1200 starting at 100; a width of 900 is
    // used in full.
    const int w = cap > 0 ? std::min(cap, width()) : width();
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

AuthDesktopScaffold::AuthDesktopScaffold(QWidget* child, QWidget* overlay, const Options& options,
                                         QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_canvas(new ZeltoAppCanvas(this)),
      m_content(new AuthContentWidth(child, options.desktopMaxWidth, options.tabletMaxWidth, this)),
      m_overlay(overlay) {
    // The overlay is optional. It is raised so that it sits above both the canvas and the content.
    if (m_overlay != nullptr) {
        m_overlay->setParent(this);
        m_overlay->raise();
    }
}

void AuthDesktopScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AuthDesktopScaffold::paintEvent(QPaintEvent* event) {
    // The fill lies under the child widgets, so it is visible only because place() hides the
    // canvas whenever a background colour is set.
    if (m_options.backgroundColor) {
        QPainter painter(this);
        painter.fillRect(rect(), *m_options.backgroundColor);
    }
    QWidget::paintEvent(event);
}

void AuthDesktopScaffold::place() {
    m_canvas->setGeometry(rect());
    m_canvas->setVisible(!m_options.backgroundColor);
    const int side = AuthResponsive::isWide(this) ? 12 : 0;
    // Wide windows keep 12 free on each side, so 1000 leaves 976. The lower bound of 0 prevents a
    // negative width before the widget has a real size.
    m_content->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
    if (m_overlay != nullptr) {
        // The overlay covers the whole scaffold, including the side gutters the content leaves
        // free.
        m_overlay->setGeometry(rect());
        m_overlay->raise();
    }
}

// ---- Scroll pane and split ------------------------------------------------------------------------------

AuthAdaptiveScrollView::AuthAdaptiveScrollView(QWidget* child, const QMargins& padding, bool alwaysScrollable,
                                               QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_holder(new QWidget) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(kTransparentScroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always scrollable means the pane takes a drag even when its content is short (a bounce); a desktop
    // pane shows its bar only while there is something to scroll.
    (void)alwaysScrollable;
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_holder->setAutoFillBackground(false);
    // This is the name the transparent stylesheet selects; without it the holder would hide the
    // page canvas.
    m_holder->setObjectName(QStringLiteral("auth_scroll_holder"));
    auto* column = new QVBoxLayout(m_holder);
    column->setContentsMargins(padding);
    // Equal stretches above and below centre the child and shrink to nothing once the content is
    // taller than the pane.
    column->addStretch(1);
    column->addWidget(child);
    column->addStretch(1);
    m_scroll->setWidget(m_holder);
}

void AuthAdaptiveScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At least as tall as the pane, so the stretches centre short content.
    m_holder->setMinimumHeight(m_scroll->viewport()->height());
}

AuthSplitLayout::AuthSplitLayout(QWidget* leading, QWidget* trailing, const Options& options, QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_leading(leading),
      m_trailing(trailing),
      m_layout(new QVBoxLayout(this)) {
    m_leading->setParent(this);
    m_trailing->setParent(this);
    relayout();
}

int AuthSplitLayout::stretchOf(double flex) {
    // Box layouts take whole stretch factors, so a flex is kept to two decimals. Rounding matters:
    // 100.0 * 1.15 comes out just under 115 in binary, and truncation would give 114.
    return static_cast<int>(std::lround(100.0 * flex));
}

void AuthSplitLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the window crosses between narrow and wide; other resizes are left to the
    // box layout.
    if (AuthResponsive::isWide(this) != m_row) {
        relayout();
    }
}

void AuthSplitLayout::relayout() {
    const bool row = AuthResponsive::isWide(this);
    // m_laidOut lets the first call through even when m_row already holds the same mode.
    if (m_laidOut && row == m_row) {
        return;
    }
    m_laidOut = true;
    m_row = row;
    while (m_layout->count() > 0) {
        // Deletes the layout items only; the panes remain children of this widget and are added
        // again below.
        delete m_layout->takeAt(0);
    }
    // A horizontal box follows the widget's layout direction, so Arabic mirrors the panes.
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setContentsMargins(row ? m_options.widePadding : m_options.compactPadding);
    m_layout->setSpacing(m_options.gap);
    // In a row the two factors share out the width. In a column both are 0, so the panes' size
    // hints and policies decide their heights.
    m_layout->addWidget(m_leading, row ? stretchOf(m_options.leadingFlex) : 0);
    m_layout->addWidget(m_trailing, row ? stretchOf(m_options.trailingFlex) : 0);
}

// ---- Card, chips, rail, visual, action bar ---------------------------------------------------------------

AuthFormCard::AuthFormCard(QWidget* child, const QMargins& padding, int maxWidth, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    glass_panel::Options options;
    options.borderRadius = 14;
    options.padding = padding;
    m_panel = glass_panel::glassPanel(child, options, this);
    m_panel->setMaximumWidth(maxWidth);
    layout->addWidget(m_panel);
    // The card is capped along with its panel; a cap on the panel alone would let an outer layout
    // stretch the card around it.
    setMaximumWidth(maxWidth);
}

AuthHighlightChip::AuthHighlightChip(const QString& icon, const QString& label, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_label(label) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_glyph = new QLabel(row);
    m_glyph->setTextFormat(Qt::PlainText);
    // The glyph gets no name of its own, because the chip carries the label as its accessible
    // name.
    m_glyph->setAccessibleName(QString());
    layout->addWidget(m_glyph);
    // As wide as its one line, wrapping only when the row has less room.
    m_text = new AuthRailText(label, 0, row);
    layout->addWidget(m_text, 1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    glass_panel::Options options;
    options.borderRadius = 18;
    options.padding = QMargins(14, 12, 14, 12);
    outer->addWidget(glass_panel::glassPanel(row, options, this));
    setAccessibleName(label);
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &AuthHighlightChip::restyle);
}

// The icon colour is fixed in the pixmap and the text colour in the palette, so both are made anew
// on each design change. The constructor calls this once for the first look.
void AuthHighlightChip::restyle() {
    m_glyph->setPixmap(app_icons::icon(m_icon, onSurface(), 18).pixmap(18, 18));
    m_text->setFont(sized(13, 700));
    setTextColor(m_text, onSurface(0.88));
}

AuthFeatureRail::AuthFeatureRail(const Content& content, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // This stretch and the one added last centre the rail's content vertically.
    m_column->addStretch(1);

    m_eyebrowBox = new ZeltoLiquidContainer({}, this);
    auto* eyebrowLayout = new QHBoxLayout(m_eyebrowBox);
    eyebrowLayout->setContentsMargins(14, 9, 14, 9);
    m_eyebrow = new QLabel(content.eyebrow, m_eyebrowBox);
    m_eyebrow->setTextFormat(Qt::PlainText);
    m_eyebrow->setObjectName(QStringLiteral("auth_rail_eyebrow"));
    eyebrowLayout->addWidget(m_eyebrow);
    auto* eyebrowRow = new QHBoxLayout;
    eyebrowRow->addWidget(m_eyebrowBox);
    eyebrowRow->addStretch(1);
    m_column->addLayout(eyebrowRow);
    // Adds an empty spacer that the column owns and returns it, so that restyle can set its height
    // once fonts and ink room are known.
    const auto gap = [this] {
        auto* item = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_column->addSpacerItem(item);
        return item;
    };
    m_afterEyebrow = gap();

    m_title = new AuthRailText(content.title, 1.02, this);
    m_title->setObjectName(QStringLiteral("auth_rail_title"));
    m_title->setAccessibleName(content.title);
    m_title->followColour([] { return onSurface(); });
    // Each text in a row of its own: the row asks the text's height at the width the text is capped
    // to (restyle), where the column would ask it at its own wider width and cut the last line.
    const auto addCapped = [this](QLabel* label) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        // The label grows up to its maximum width and the stretch after it takes the rest, which
        // keeps the text at the start edge.
        row->addWidget(label, 1);
        row->addStretch(0);
        m_column->addLayout(row);
    };
    addCapped(m_title);
    m_afterTitle = gap();

    m_description = new AuthRailText(content.description, 1.5, this);
    m_description->setObjectName(QStringLiteral("auth_rail_description"));
    m_description->setAccessibleName(content.description);
    m_description->followColour([] { return onSurface(0.68); });
    addCapped(m_description);

    // Without highlights there is neither a chip row nor a spacer for it, and restyle skips that
    // gap; the footer is handled the same way.
    if (!content.highlights.isEmpty()) {
        m_beforeChips = gap();
        auto* chips = new QWidget(this);
        auto* wrap = new WrapLayout(chips, 12, 12);
        for (AuthHighlightChip* chip : content.highlights) {
            wrap->addWidget(chip);
        }
        m_column->addWidget(chips);
    }
    if (content.footer != nullptr) {
        m_beforeFooter = gap();
        m_column->addWidget(content.footer);
    }
    m_column->addStretch(1);
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &AuthFeatureRail::restyle);
}

// The intended distances between the parts, before ink room is taken out, so a spacer can be
// smaller than its entry here.
QList<int> AuthFeatureRail::gaps() const {
    return m_gaps;
}

// The order of steps matters: fonts are set before the gaps are computed, because inkTop and
// inkBottom measure the current font. Run again on design changes, on a direction change and when
// the window crosses between narrow and wide.
void AuthFeatureRail::restyle() {
    const bool wide = AuthResponsive::isWide(this);
    m_styledWide = wide;
    BoxDecoration pill;
    pill.color = onSurface(0.08);
    pill.borderColor = onSurface(0.18);
    pill.borderWidth = 1;
    pill.radius = BorderRadiusSpec{CornerRadii::all(999), false};
    m_eyebrowBox->setDecoration(pill);
    m_eyebrow->setFont(sized(11, 700, 1.8));
    setTextColor(m_eyebrow, onSurface(0.88));
    m_title->setFont(sized(wide ? 50 : 36, 800, -1.2));
    m_title->setMaximumWidth(wide ? 520 : 420);
    m_description->setFont(sized(wide ? 17 : 15, 500));
    m_description->setMaximumWidth(wide ? 500 : 420);
    // The texts' line boxes sit the gaps apart; the room their letters take past a tight line box
    // comes out of the gap beside it.
    m_gaps = {wide ? 24 : 18, wide ? 18 : 14};
    // A wide gap of 24 with a title ink room of 7 makes a spacer of 17. The lower bound of 0
    // covers letters that need more room than the gap has.
    m_afterEyebrow->changeSize(0, std::max(0, m_gaps.at(0) - m_title->inkTop()), QSizePolicy::Minimum,
                               QSizePolicy::Fixed);
    m_afterTitle->changeSize(0, std::max(0, m_gaps.at(1) - m_title->inkBottom() - m_description->inkTop()),
                             QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The description's ink room comes out of whichever gap follows it: the chips' if there are
    // any, else the footer's. After the chips it is reset to 0, as they have no such room to make
    // up for.
    int trailingInk = m_description->inkBottom();
    if (m_beforeChips != nullptr) {
        m_gaps.append(wide ? 24 : 18);
        m_beforeChips->changeSize(0, std::max(0, m_gaps.last() - trailingInk), QSizePolicy::Minimum,
                                  QSizePolicy::Fixed);
        trailingInk = 0;
    }
    if (m_beforeFooter != nullptr) {
        m_gaps.append(wide ? 28 : 20);
        m_beforeFooter->changeSize(0, std::max(0, m_gaps.last() - trailingInk), QSizePolicy::Minimum,
                                   QSizePolicy::Fixed);
    }
    // Changing a spacer's size does not notify the layout, so without this the cached old heights
    // would stay in use.
    m_column->invalidate();
    update();
}

void AuthFeatureRail::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

void AuthFeatureRail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Compares with the mode last styled, so fonts and gaps are not recomputed on every resize
    // step.
    if (AuthResponsive::isWide(this) != m_styledWide) {
        restyle();
    }
}

AuthDesktopVisual::AuthDesktopVisual(QWidget* child, int maxWidth, int maxHeight, int padding,
                                     QWidget* parent)
    : QWidget(parent), m_child(child), m_layout(new QHBoxLayout(this)), m_maxWidth(maxWidth), m_maxHeight(maxHeight) {
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_child->setParent(this);
    place();
}

void AuthDesktopVisual::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AuthDesktopVisual::place() {
    const bool wide = AuthResponsive::isWide(parentWidget() != nullptr ? parentWidget() : this);
    // Called on each resize, but rebuilds only when the mode has changed.
    if (m_placedWide == wide) {
        return;
    }
    m_placedWide = wide;
    while (m_layout->count() > 0) {
        // Clears the old items first; otherwise the stretch of the wide form would remain after a
        // switch to the narrow one.
        delete m_layout->takeAt(0);
    }
    // The configured width cap applies to wide windows only, narrow ones use 420; the height cap
    // holds in both.
    m_child->setMaximumSize(wide ? m_maxWidth : 420, m_maxHeight);
    // Centre-right when wide (the end edge: the left in Arabic), centred otherwise.
    if (wide) {
        m_layout->addStretch(1);
        m_layout->addWidget(m_child, 0, Qt::AlignVCenter);
    } else {
        m_layout->addWidget(m_child, 0, Qt::AlignCenter);
    }
}

AuthActionBar::AuthActionBar(const QList<QWidget*>& children, int spacing, QWidget* parent)
    : QWidget(parent) {
    // The same spacing separates buttons in a row and wrapped rows. Adding the children reparents
    // them to the bar, in list order from the start edge.
    auto* wrap = new WrapLayout(this, spacing, spacing);
    for (QWidget* child : children) {
        wrap->addWidget(child);
    }
}
