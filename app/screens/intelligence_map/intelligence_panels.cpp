// The shared panels of the intelligence screens.
#include "screens/intelligence_map/intelligence_panels.h"

#include "screens/intelligence_map/intelligence_text.h"
#include "ui/controls/tap_control.h"
#include "kivo/pages/page_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "kivo/bars/liquid_bars.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariantAnimation>
#include <QWidgetAction>
#include <QPointer>
#include <QMouseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <cmath>

using v3_text::pick;
using v3_text::uiLocale;

namespace {

// Replaces the alpha instead of multiplying it. The colour comes by value, so a palette entry
// passed in keeps its own alpha.
QColor faded(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

// A role's label (its colour following the theme) set in the type `type` gives, again on every change of
// the theme or the text scale.
QLabel* typedLabel(const QString& text, page_text::Role role, std::function<TextStyle()> type, QWidget* parent) {
    // `type` is a function and not a finished style, so each run of `apply` reads the theme as it
    // is then. The label is the connection's context object, which ends the connection when the
    // label is destroyed.
    QLabel* label = page_text::label(text, role, parent, true);
    const auto apply = [label, type = std::move(type)] { label->setFont(design::font(type())); };
    apply();
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, label, apply);
    return label;
}

// The section rail's "More" text button: the horizontal dots (20), 4 of space and the label in the medium
// label style, in the readable primary colour, at least 48 tall with 10 of padding across.
class SectionMenuButton final : public TapControl {
public:
    SectionMenuButton(const QString& label, QWidget* parent) : TapControl(parent), m_label(label) {
        setFocusRingRadius(12);
        accessibility::setRole(this, QAccessible::Button);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            // The theme change can alter the text's width, so the layout must ask for the size
            // again; a repaint alone would keep the old box.
            updateGeometry();
            update();
        });
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(design::font(design::theme().text.labelMedium));
        // Start padding, icon, gap, text, one spare pixel and end padding: a label 30 wide gives
        // 10 + 20 + 4 + 30 + 1 + 10 = 75. The height leaves 48 once the font is taller than 32.
        return {10 + 20 + 4 + metrics.horizontalAdvance(m_label) + 1 + 10, std::max(48, metrics.height() + 16)};
    }

protected:
    void paintContent(QPainter& painter) override {
        const QFont font = design::font(design::theme().text.labelMedium);
        const QFontMetrics metrics(font);
        const QColor ink = design::palette().primaryText;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Must match the text share in sizeHint(), spare pixel included, or the gap beside the
        // icon shifts.
        const int textWidth = metrics.horizontalAdvance(m_label) + 1;
        // Right to left the row is mirrored: at 75 wide the icon starts at 45 and a 31 wide text
        // box covers 10 to 41, which leaves the same gap of 4.
        const double iconX = rtl ? width() - 10 - 20 : 10;
        app_icons::paint(painter, QRectF(iconX, (height() - 20) / 2.0, 20, 20), u"more_horiz", ink);
        const int textX = rtl ? 10 : 10 + 20 + 4;
        painter.setFont(font);
        painter.setPen(ink);
        // The box is as wide as the text, so left alignment serves both directions.
        painter.drawText(QRect(textX, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
};

// One entry of the section menu: a row 48 high holding its mark (18: a check on the current section, a
// chevron on the others), 10 of space and the label, 16 in from either edge; lit while it is the menu's
// active entry. A tap or Enter chooses it.
class SectionMenuRow final : public QWidget {
public:
    // The row draws itself and reports its choice through `action`. Menu and action are borrowed
    // pointers that must outlive the row; openMenu() makes the action a child of the menu.
    SectionMenuRow(QMenu* menu, QAction* action, const QString& label, bool current)
        : QWidget(menu), m_menu(menu), m_action(action), m_label(label), m_current(current) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        accessibility::setRole(this, QAccessible::MenuItem);
        setAccessibleName(label);
        accessibility::setChecked(this, true, current);
        // Asks the menu for enough width to show the whole label; paintEvent() shortens it only if
        // the row ends up narrower.
        setMinimumWidth(sizeHint().width());
        setFixedHeight(48);
    }
    [[nodiscard]] QSize sizeHint() const override {
        return {16 + 18 + 10 + fontMetrics().horizontalAdvance(m_label) + 1 + 16, 48};
    }
    [[nodiscard]] bool current() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // The pointer sets the menu's active action while the keyboard may move the focus instead,
        // so either one lights the row.
        if (m_menu->activeAction() == m_action || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.primarySoft);
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double iconX = rtl ? width() - 16 - 18 : 16;
        // The chevron points along the reading direction.
        app_icons::paintMirrored(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18),
                                 m_current ? u"check" : u"chevron_right", palette.textPrimary, rtl && !m_current);
        // The same 60 of fixed parts as in sizeHint(). At 200 wide the text gets 140; right to
        // left it covers 16 to 156 and the icon starts at 166, 10 further on.
        const int textWidth = std::max(0, width() - 16 - 18 - 10 - 16);
        const int textX = rtl ? 16 : 16 + 18 + 10;
        painter.setPen(palette.textPrimary);
        painter.setFont(font());
        painter.drawText(QRect(textX, 0, textWidth, height()),
                         Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         fontMetrics().elidedText(m_label, Qt::ElideRight, textWidth));
    }
    void enterEvent(QEnterEvent*) override {
        // Makes the hovered row the menu's active one. The whole menu is then repainted, so the
        // row that was lit before loses its highlight.
        m_menu->setActiveAction(m_action);
        m_menu->update();
        update();
    }
    void leaveEvent(QEvent*) override { update(); }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Letting go outside the row chooses nothing, so a press can be cancelled by dragging
        // away.
        if (rect().contains(event->position().toPoint())) {
            choose();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            choose();
            return;
        }
        // Other keys go to the default handling, which leaves them unaccepted so that they travel
        // on to the menu.
        QWidget::keyPressEvent(event);
    }

private:
    void choose() {
        // The action's handlers run inside trigger() and may destroy the menu together with this
        // row. After that call only this local guard is read, never a member.
        QPointer<QMenu> menu(m_menu);
        m_action->trigger();
        if (menu) {
            menu->close();
        }
    }
    QMenu* m_menu;
    QAction* m_action;
    QString m_label;
    bool m_current;
};

// One placeholder card: three faint bars of 45 %, 70 % and 90 % of the width.
class PlaceholderCard final : public QWidget {
public:
    explicit PlaceholderCard(QWidget* parent) : QWidget(parent) {
        // Padding, bar, gap, bar, gap, bar, padding: 108 in all. The tops used in paintEvent()
        // (16, 46 and 82) come from the same numbers, and the last bar ends at 92 with 16 left
        // below, so change both together.
        setFixedHeight(16 + 14 + 16 + 24 + 12 + 10 + 16);
        // A picture of what will come, not content: screen readers pass over it.
        accessibility::setRole(this, QAccessible::NoRole);
        accessibility::setReaderHidden(this, true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(faded(palette.divider, 0.45), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in on each side, so the 1 px outline falls on whole pixels and is not cut
        // at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        const double inner = width() - 32;
        const QColor bar = faded(palette.textPrimary, 0.07);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bar);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        auto draw = [&](double top, double fraction, double height) {
            // At a width of 332 the inner width is 300 and the bars are 135, 210 and 270 wide.
            // Right to left the first starts at 332 - 16 - 135 = 181.
            const double w = inner * fraction;
            const double x = rtl ? width() - 16 - w : 16;
            painter.drawRoundedRect(QRectF(x, top, w, height), 6, 6);
        };
        draw(16, 0.45, 14);
        draw(16 + 14 + 16, 0.70, 24);
        draw(16 + 14 + 16 + 24 + 12, 0.90, 10);
    }
};

// A wrapped plain-text label whose lines stand `lineHeight` times the type's size apart (the label's
// text and accessible name stay its plain text); the role's type and colour follow the theme.
class SpacedLabel final : public QLabel {
public:
    // An empty `type` means the font of the role; otherwise `type` gives the font and the role
    // only the colour. Measuring and painting both go through laidOut(), so the reported height is
    // that of the text drawn.
    SpacedLabel(const QString& text, page_text::Role role, double lineHeight, QWidget* parent,
                std::function<TextStyle()> type = {})
        : QLabel(parent), m_role(role), m_lineHeight(lineHeight), m_type(std::move(type)) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        restyle();
        page_text::setText(this, text);
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            restyle();
            updateGeometry();
            update();
        });
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // Rounded up, since a height cut to whole pixels could clip the last line.
        return static_cast<int>(std::ceil(laidOut(width).size().height()));
    }
    [[nodiscard]] QSize sizeHint() const override {
        // Without a width yet, 240 stands in so that the wrapped height is a usable first guess.
        const int w = width() > 0 ? width() : 240;
        return {w, heightForWidth(w)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, heightForWidth(std::max(width(), 40))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QAbstractTextDocumentLayout::PaintContext context;
        // The text document draws in the palette's Text colour while the label's own is
        // WindowText, so it is copied across for this paint.
        context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        laidOut(width()).documentLayout()->draw(&painter, context);
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // Neither the font nor the direction is part of the test in laidOut(), so a change of
        // either has to drop the layout by hand.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
            m_laidFor = -1;
            updateGeometry();
        }
    }

private:
    void restyle() {
        setFont(m_type ? design::font(m_type()) : page_text::font(m_role));
        page_text::setColor(this, page_text::color(m_role));
        // No width is ever -1, so the next laidOut() builds the document again even for the same
        // width and text.
        m_laidFor = -1;
    }
    // Keeps one layout, for the last width and text asked for. The reference is to that shared
    // document, so a call with another width changes what an earlier caller holds.
    QTextDocument& laidOut(int width) const {
        if (m_laidFor != width || m_laidText != text()) {
            m_document.clear();
            // The document's default margin would indent the text and add to its height.
            m_document.setDocumentMargin(0);
            m_document.setDefaultFont(font());
            QTextOption option = m_document.defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            option.setTextDirection(layoutDirection());
            option.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
            m_document.setDefaultTextOption(option);
            // The text goes in before the block format, because the line height is merged into the
            // blocks that exist at that moment, one for each paragraph.
            m_document.setPlainText(text());
            QTextCursor cursor(&m_document);
            cursor.select(QTextCursor::Document);
            QTextBlockFormat block;
            // Proportional height is given in percent: 1.5 becomes 150.
            block.setLineHeight(m_lineHeight * 100, QTextBlockFormat::ProportionalHeight);
            cursor.mergeBlockFormat(block);
            // At least 1, since a negative text width would turn wrapping off.
            m_document.setTextWidth(std::max(width, 1));
            m_laidFor = width;
            m_laidText = text();
        }
        return m_document;
    }

    page_text::Role m_role;
    double m_lineHeight;
    std::function<TextStyle()> m_type;
    mutable QTextDocument m_document;
    mutable int m_laidFor = -1;
    mutable QString m_laidText;
};

}  // namespace

// ---- V3Glyph ---------------------------------------------------------------------------------------

V3Glyph::V3Glyph(const QString& icon, int size, QWidget* parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(size, size);
    // Clicks on the icon reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void V3Glyph::setIcon(const QString& icon) {
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

void V3Glyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    app_icons::paint(painter, QRectF(rect()), m_icon, design::palette().primaryText);
}

// ---- V3ContentSurface ------------------------------------------------------------------------------

V3ContentSurface::V3ContentSurface(QWidget* child, double radius, const QMargins& padding, ZeltoSurfaceRole role,
                                   std::optional<QColor> colour, QWidget* parent)
    : ZeltoSurface(role, ZeltoSurfaceLevel::standard, parent), m_child(child), m_radius(radius),
      m_colour(std::move(colour)) {
    // The base gets the same radius that paintEvent() uses for the sheet, so the corners of both
    // coincide.
    setRadius(radius);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    // A null child is allowed and leaves an empty sheet.
    if (child != nullptr) {
        child->setParent(this);
        layout->addWidget(child);
    }
}

QColor V3ContentSurface::sheetColour() const {
    // Without a colour of its own the sheet reads the palette at each call, so it follows a theme
    // change on the next paint.
    return m_colour.value_or(design::palette().surface);
}

void V3ContentSurface::paintEvent(QPaintEvent* event) {
    // The surface goes first; the sheet is then laid over it, and painting in the other order
    // would cover the sheet.
    ZeltoSurface::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(path, sheetColour());
}

// ---- V3WrapRow -------------------------------------------------------------------------------------

V3WrapRow::V3WrapRow(int gap, int lineGap, QWidget* parent) : QWidget(parent), m_gap(gap), m_lineGap(lineGap) {}

// The row becomes the child's parent and places it by hand, with no layout object. The plain
// pointer is kept for good, so an added child has to stay as long as the row does.
void V3WrapRow::add(QWidget* child) {
    child->setParent(this);
    m_children.push_back(child);
    updateGeometry();
}

QSize V3WrapRow::sizeHint() const {
    int natural = 0;
    for (const QWidget* child : m_children) {
        // The width that fits everything on one line: children of 50, 60 and 40 with a gap of 8
        // give 50 + 68 + 48 = 166.
        natural += child->sizeHint().width() + (natural > 0 ? m_gap : 0);
    }
    return {natural, place(natural, false)};
}

QSize V3WrapRow::minimumSizeHint() const {
    int widest = 0;
    for (const QWidget* child : m_children) {
        // The row can shrink until its widest child fills a line alone; the height is then that of
        // the fully wrapped rows.
        widest = std::max(widest, child->minimumSizeHint().width());
    }
    return {widest, place(widest, false)};
}

void V3WrapRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
}

// Measures with `move` false and also sets the geometry with `move` true. One routine for both
// keeps heightForWidth() in step with where the children really land.
int V3WrapRow::place(int width, bool move) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int line = 0;
    for (QWidget* child : m_children) {
        // A child wider than the row is cut to the row's width.
        const QSize size = child->sizeHint().boundedTo(QSize(std::max(width, 1), QWIDGETSIZE_MAX));
        // The test on `x` keeps the first child of a line from wrapping, which would leave an
        // empty line above it. With 50, 60 and 40, gap 8 and width 120, the second ends at 118 and
        // stays, while the third would end at 166 and wraps. With heights of 30 and a line gap of
        // 6 it lands at y = 36 and the total is 66.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + m_lineGap;
            line = 0;
        }
        if (move) {
            // Right to left the offset counts from the right edge: at width 120 a first child of
            // 50 goes to x = 70.
            child->setGeometry(rtl ? width - x - size.width() : x, y, size.width(), size.height());
        }
        x += size.width() + m_gap;
        line = std::max(line, size.height());
    }
    return m_children.empty() ? 0 : y + line;
}

// ---- V3InfoCard ------------------------------------------------------------------------------------

V3InfoCard::V3InfoCard(const QString& title, const QString& body, const QString& icon, QWidget* extra, QWidget* parent)
    : QWidget(parent), m_icon(icon) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto* iconView = new V3Glyph(icon, 21, this);
    row->addWidget(iconView, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(5);
    // The title in the small title type; the body in the small body type.
    m_title = typedLabel(title, page_text::Role::strong, [] { return design::theme().text.titleSmall; }, this);
    m_title->setObjectName(QStringLiteral("v3-info-title"));
    column->addWidget(m_title);
    // Without body text no label is made, so no spacing is spent on it and bodyLabel() stays null.
    if (!body.isEmpty()) {
        // In the on-surface-variant colour, lines 1.5 times the type's size apart.
        m_body = new SpacedLabel(body, page_text::Role::secondary, 1.5, this, [] { return design::theme().text.bodySmall; });
        m_body->setObjectName(QStringLiteral("v3-info-body"));
        column->addWidget(m_body);
    }
    if (extra != nullptr) {
        // The card takes over the extra view as its child.
        extra->setParent(this);
        column->addWidget(extra);
    }
    row->addLayout(column, 1);
}

void V3InfoCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(faded(palette.divider, 0.5), 1));
    // A palette without a valid elevated colour falls back to the plain surface.
    painter.setBrush(faded(palette.surfaceElevated.isValid() ? palette.surfaceElevated : palette.surface, 0.55));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// ---- V3ProgressBar ---------------------------------------------------------------------------------

V3ProgressBar::V3ProgressBar(QWidget* parent) : QWidget(parent), m_sweep(new QVariantAnimation(this)) {
    setFixedHeight(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(1400);
    // Loops until stopped; follow() decides when that is.
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, &V3ProgressBar::follow);
}

void V3ProgressBar::setValue(std::optional<double> value) {
    // Out-of-range values are clamped before the comparison, so 1.4 after 1.0 counts as no change
    // and causes no repaint.
    if (value) {
        value = std::clamp(*value, 0.0, 1.0);
    }
    if (value == m_value) {
        follow();
        return;
    }
    m_value = value;
    follow();
    update();
}

bool V3ProgressBar::running() const {
    return m_sweep->state() == QAbstractAnimation::Running;
}

// The one place that starts or stops the sweep: it runs only without a value, while visible and
// with animations allowed. The check against running() keeps repeated calls from restarting a
// sweep that is under way.
void V3ProgressBar::follow() {
    const bool run = !m_value && isVisible() && !DesignContext::instance().animationsDisabled();
    if (run && !running()) {
        m_sweep->start();
    } else if (!run && running()) {
        m_sweep->stop();
    }
}

void V3ProgressBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // By now isVisible() reports the new state, so the sweep starts here; the hide handler stops
    // it the same way, and a hidden bar causes no timer work.
    follow();
}

void V3ProgressBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    follow();
}

void V3ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.surfaceInset);
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF fill;
    if (m_value) {
        const double w = width() * *m_value;
        fill = QRectF(rtl ? width() - w : 0, 0, w, height());
    } else if (running()) {
        const double t = m_sweep->currentValue().toDouble();
        const double w = width() * 0.3;
        // The segment starts just outside one edge and ends just outside the other, which hides
        // the jump between loops. At 200 wide it is 60 long and `start` goes from -60 to 200;
        // halfway it is at 70.
        const double start = -w + (width() + w) * t;
        fill = QRectF(rtl ? width() - start - w : start, 0, w, height());
    }
    // The fill is empty at value 0 and when the sweep stands still, and then only the track shows.
    // Otherwise the cut to the bar trims the part of the segment still outside.
    if (!fill.isEmpty()) {
        painter.setBrush(palette.primary);
        painter.drawRoundedRect(fill.intersected(QRectF(rect())), 3, 3);
    }
}

// ---- V3LoadingState --------------------------------------------------------------------------------

V3LoadingState::V3LoadingState(const QString& message, int cards, QWidget* parent)
    : QWidget(parent), m_cards(std::max(0, cards)) {
    setObjectName(QStringLiteral("v3-loading-state"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new V3Glyph(QStringLiteral("sync"), 18, this));
    m_message = typedLabel(message, page_text::Role::secondary, [] { return design::theme().text.bodySmall; }, this);
    row->addWidget(m_message, 1);
    column->addLayout(row);
    column->addSpacing(12);
    // The bar is never given a value here, so it sweeps for as long as the block is visible.
    m_bar = new V3ProgressBar(this);
    column->addWidget(m_bar);
    column->addSpacing(16);
    for (int i = 0; i < m_cards; ++i) {
        column->addWidget(new PlaceholderCard(this));
        column->addSpacing(12);
    }
    accessibility::announce(m_message, message);
    setAccessibleName(message);
}

// ---- V3SectionRail ---------------------------------------------------------------------------------

V3SectionRail::V3SectionRail(const QStringList& labels, int current, QWidget* parent)
    : QWidget(parent), m_labels(labels), m_current(std::clamp(current, 0, std::max(0, int(labels.size()) - 1))) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_tabs = new ZeltoLiquidTabBar(labels, this);
    m_tabs->setScrollable(true);
    m_tabs->setTabAlignment(TabAlignment::start);
    m_tabs->setLabelPadding(QMargins(14, 0, 14, 0));
    // The chosen tab marked by a bar as wide as its label; 12 in at the start; the chosen label in the
    // large label type made bold, the others in it plain.
    m_tabs->setLabelIndicator(true);
    m_tabs->setIndicatorMotionMs(kTabSwitchMs);
    m_tabs->setStartInset(12);
    m_tabs->setLabelStyle(design::theme().text.labelLarge.withWeight(700));
    m_tabs->setUnselectedLabelStyle(design::theme().text.labelLarge);
    m_tabs->setCurrentIndex(m_current);
    // Taps go through select() like the menu and setCurrent(), so `m_current` and the signal have
    // one source.
    m_tabs->setOnTap([this](int index) { select(index, kTabSwitchMs); });
    row->addWidget(m_tabs, 1);
    auto* more = new SectionMenuButton(pick(u"More", u"المزيد"), this);
    more->setObjectName(QStringLiteral("v3-section-menu"));
    more->setToolTip(pick(u"All sections", u"كل الأقسام"));
    more->setAccessibleName(pick(u"All sections", u"كل الأقسام"));
    connect(more, &TapControl::tapped, this, &V3SectionRail::openMenu);
    m_more = more;
    row->addWidget(more);
}

void V3SectionRail::setCurrent(int index) {
    // Reports currentChanged too when the index is new, just without motion.
    select(index, 0);
}

void V3SectionRail::select(int index, int motionMs) {
    // Choosing the current section again does nothing, so a listener that answers currentChanged
    // by calling setCurrent() with the same index does not loop.
    if (index < 0 || index >= m_labels.size() || index == m_current) {
        return;
    }
    // The index and the duration are set before the signal goes out, so listeners can read
    // current() and switchMs() for this very switch.
    m_current = index;
    m_switchMs = DesignContext::instance().animationsDisabled() ? 0 : motionMs;
    // The tab's mark moves with the section (a tapped tab's mark is already on its way).
    m_tabs->setIndicatorMotionMs(motionMs);
    m_tabs->setCurrentIndex(index);
    // The duration above held for this one move only; later taps get the tab bar's usual motion
    // back.
    m_tabs->setIndicatorMotionMs(kTabSwitchMs);
    Q_EMIT currentChanged(index);
}

QList<QPair<QString, bool>> V3SectionRail::menuEntries() const {
    QList<QPair<QString, bool>> entries;
    for (int i = 0; i < m_labels.size(); ++i) {
        entries.append({m_labels[i], i == m_current});
    }
    return entries;
}

void V3SectionRail::chooseFromMenu(int index) {
    select(index, kMenuSwitchMs);
}

void V3SectionRail::openMenu() {
    // Built anew at each opening, so the check mark matches the section that is current then, and
    // deleted once closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("v3-section-menu-list"));
    menu->setLayoutDirection(layoutDirection());
    QAction* currentEntry = nullptr;
    for (int i = 0; i < m_labels.size(); ++i) {
        auto* action = new QWidgetAction(menu);
        action->setText(m_labels[i]);
        // The action takes ownership of the row. Its text is set as well, although the row draws
        // the label itself.
        action->setDefaultWidget(new SectionMenuRow(menu, action, m_labels[i], i == m_current));
        // `i` is captured by value, so each entry keeps its own index. The row triggers the action
        // first and closes the menu afterwards.
        connect(action, &QAction::triggered, this, [this, i] { chooseFromMenu(i); });
        menu->addAction(action);
        if (i == m_current) {
            currentEntry = action;
        }
    }
    // The current section is where the menu starts.
    menu->setActiveAction(currentEntry);
    // Opens without blocking, with the current entry placed at the button's lower left corner.
    // With no labels that entry is null and the menu simply opens at the point.
    menu->popup(m_more->mapToGlobal(QPoint(0, m_more->height())), currentEntry);
}
