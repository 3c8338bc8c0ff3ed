/*
 * Supplies the text and colour helpers of the stage flows and the widgets painted with them.
 * Builders such as miniInfoBox and stepHeader compose the boxes, icons and labels into rows, while
 * the two buttons build on TapControl, which reports taps and hands them a painter. The theme is
 * read through the design context at the moment of each call: a colour passed to a constructor
 * stays as given, and one looked up in a paint method follows the palette at the next paint.
 * Pieces with a start edge, such as the track, the buttons and the wrapping row, mirror themselves
 * by their own layout direction.
 */
#include "screens/deal_case/stages/stage_view_kit.h"

#include "kivo/pages/page_text.h"
#include "locale/ui_copy.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace stage_view {

using colors::withOpacity;

// The Arabic pass works on the result of the table lookup, not on the English text, so the order
// of the two steps matters.
QString dynamicText(const QString& english) {
    const QString copied = design::context().copy(english);
    if (design::context().isArabic()) {
        return ui_copy::zeltoArabicDynamicCopy(copied);
    }
    return copied;
}

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap) {
    auto* label = new QLabel(parent);
    // QLabel otherwise guesses the format, and a text that looks like markup would be rendered
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(design::font(style));
    page_text::setColor(label, style.color.isValid() ? style.color : onSurface());
    page_text::setText(label, text);
    return label;
}

// The threshold of 0.999 stands in for an exact comparison with 1.0: the default takes the full
// text colour, while 0.64 or 0.78 goes to the muted colour.
QColor onSurface(double opacity) {
    const DesignContext& context = design::context();
    if (opacity >= 0.999) {
        return context.palette().textPrimary;
    }
    return theme_colors::onSurfaceMuted(context.palette(), opacity);
}

// Starts from the theme's body style, so whatever is not size, weight or colour comes from there.
// The colour is settled at the call; a style kept across a theme change keeps its old colour.
TextStyle style(double size, int weight, std::optional<QColor> color) {
    TextStyle result = design::theme().text.bodyMedium;
    result.size = size;
    result.weight = weight;
    result.color = color.value_or(onSurface());
    return result;
}

// The hue names stand for palette roles, so teal() returns whatever colour the theme uses for
// information, not a fixed teal.
QColor teal() { return design::palette().info; }
QColor orange() { return design::palette().warning; }
QColor green() { return design::palette().success; }
QColor red() { return design::palette().danger; }
QColor grey() { return design::palette().textTertiary; }

QColor textOnTint(const QColor& tint) {
    Q_UNUSED(tint);
    return design::palette().textPrimary;
}

// ---- StageBox --------------------------------------------------------------------------------------

StageBox::StageBox(QColor fill, QColor border, double radius, QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {}

void StageBox::setColors(QColor fill, QColor border) {
    m_fill = std::move(fill);
    m_border = std::move(border);
    update();
}

void StageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both tests are needed: a default QColor is invalid yet has full alpha and would draw a black
    // line, and a valid colour with alpha 0 needs no pen.
    painter.setPen(m_border.isValid() && m_border.alpha() > 0 ? QPen(m_border, 1) : Qt::NoPen);
    painter.setBrush(m_fill);
    // Caps the corners at half the height: a radius of 14 on a box 20 high becomes 10, which gives
    // round ends.
    const double radius = std::min(m_radius, height() / 2.0);
    // A pen 1 wide is centred on its path. Moving the path in by half a pixel keeps the whole line
    // inside the widget, where the outer half would otherwise be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- IconView --------------------------------------------------------------------------------------

IconView::IconView(const QString& icon, int size, QColor color, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(std::move(color)) {
    setFixedSize(size, size);
    // Clicks pass through to the widget beneath, so an icon inside a tappable parent does not
    // swallow the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    app_icons::paint(painter, QRectF(rect()), m_icon, m_color);
}

// ---- ProgressTrack ---------------------------------------------------------------------------------

ProgressTrack::ProgressTrack(double value, int height, double radius, QWidget* parent)
    : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)), m_radius(radius) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Uses the clamped value: 1.7 is announced as 100% and 0.426 as 43%. The value cannot change
    // after construction, so the name stays in step with the drawing.
    setAccessibleName(QString::number(qRound(m_value * 100)) + u'%');
}

void ProgressTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(design::palette().textPrimary, 0.10));
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    if (m_value > 0) {
        QRectF filled(0, 0, width() * m_value, height());
        // The fill grows from the start edge. At 0.25 on a track 200 wide it covers 0 to 50, or
        // 150 to 200 when the layout runs right to left.
        if (layoutDirection() == Qt::RightToLeft) {
            filled.moveRight(width());
        }
        painter.setBrush(design::palette().primary);
        painter.drawRoundedRect(filled, m_radius, m_radius);
    }
}

// ---- Pieces ----------------------------------------------------------------------------------------

namespace {

class HandleBar final : public QWidget {
public:
    // 2 above the bar, 5 for the bar and 14 below it; paintEvent draws at these same offsets, so
    // both change together.
    explicit HandleBar(QWidget* parent) : QWidget(parent) { setFixedHeight(2 + 5 + 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(design::palette().textPrimary, 0.28));
        painter.drawRoundedRect(QRectF((width() - 44) / 2.0, 2, 44, 5), 6, 6);
    }
};

class StepCircle final : public QWidget {
public:
    StepCircle(int step, QWidget* parent) : QWidget(parent), m_step(step) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = design::palette().primary;
        painter.setPen(QPen(withOpacity(primary, 0.45), 1));
        painter.setBrush(withOpacity(primary, 0.16));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // drawText uses the pen, which still holds the faint border colour from the circle.
        painter.setPen(design::palette().textPrimary);
        // The namespace has to be spelled out: inside a widget class, plain style would find
        // QWidget::style() first and the call would not compile. The buttons below do the same.
        painter.setFont(design::font(stage_view::style(12, 700)));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_step));
    }

private:
    int m_step;
};

}  // namespace

QWidget* sheetHandle(QWidget* parent) { return new HandleBar(parent); }

QWidget* miniInfoBox(const QColor& color, const QString& icon, const QString& boxText, QWidget* parent) {
    auto* box = new StageBox(withOpacity(color, 0.08), withOpacity(color, 0.35), 14, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    // Aligned to the top so the icon stays beside the first line when the text wraps.
    row->addWidget(new IconView(icon, 18, color, box), 0, Qt::AlignTop);
    // Only the Arabic dynamic copy is applied here, without the table lookup of dynamicText; in
    // other languages the text goes on as given.
    const QString shown = design::context().isArabic() ? ui_copy::zeltoArabicDynamicCopy(boxText) : boxText;
    row->addWidget(label(shown, style(12), box), 1);
    box->setAccessibleName(shown);
    return box;
}

QWidget* stepHeader(int step, const QString& title, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new StepCircle(step, header), 0, Qt::AlignVCenter);
    const QString shown = design::context().isArabic() ? ui_copy::zeltoArabicDynamicCopy(title) : title;
    row->addWidget(label(shown, style(14, 700), header), 1);
    return header;
}

// ---- StageButton -----------------------------------------------------------------------------------

StageButton::StageButton(const QString& label, QWidget* parent) : TapControl(parent, 0.98), m_label(label) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusRingRadius(14);
    setAccessibleName(label);
    connect(this, &TapControl::tapped, this, [this] {
        // A busy button keeps its action and stays enabled, so the tap has to be ignored here.
        if (m_action && !m_busy) {
            // Copied first: the action may rebuild the page and delete this button.
            const std::function<void()> action = m_action;
            action();
        }
    });
    // Starts inert and neutral until a caller supplies an action.
    setAction({});
}

// The label's width feeds sizeHint, so the layout has to be told as well as the painter.
void StageButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void StageButton::setIcon(const QString& icon) {
    m_icon = icon;
    update();
}

// Leaves the action and the enabled state alone: only the tap handler and the painting look at
// this flag.
void StageButton::setBusy(bool busy) {
    m_busy = busy;
    update();
}

// An invalid colour falls back to the theme's primary pair when painting. Neither colour shows
// while the button is neutral.
void StageButton::setColors(QColor fill, QColor labelColor) {
    m_fill = std::move(fill);
    m_labelColor = std::move(labelColor);
    update();
}

// An empty function switches the control off. Busy still paints the live colours without an
// action, though a tap does nothing.
void StageButton::setAction(std::function<void()> action) {
    m_action = std::move(action);
    setInteractive(static_cast<bool>(m_action));
    setEnabled(static_cast<bool>(m_action));
    update();
}

void StageButton::setCompact(bool compact) {
    m_compact = compact;
    // The ring follows the corner radius that paintContent uses for the same look.
    setFocusRingRadius(compact ? 10 : 14);
    updateGeometry();
    update();
}

// The fonts here must match those in paintContent, or the label is measured in one size and drawn
// in another.
QSize StageButton::sizeHint() const {
    if (m_compact) {
        const QFontMetrics metrics(design::font(stage_view::style(11, 700)));
        return {metrics.horizontalAdvance(m_label) + 4 + 20, metrics.height() + 8};
    }
    const QFontMetrics metrics(design::font(stage_view::style(13, 700)));
    // The 56 covers 4 of slack, 24 of side space and 26 for an icon with its gap, so adding an
    // icon needs no new hint. A label 100 wide asks for 156; a text height of 17 gives 37, which
    // is raised to 44.
    return {metrics.horizontalAdvance(m_label) + 56, std::max(44, metrics.height() + 20)};
}

void StageButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const bool live = static_cast<bool>(m_action) || m_busy;
    const QColor fill = live ? (m_fill.isValid() ? m_fill : design::palette().primary)
                             : withOpacity(design::palette().textPrimary, 0.10);
    const QColor ink = live ? (m_labelColor.isValid() ? m_labelColor : design::palette().onPrimary)
                            : onSurface(0.64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), m_compact ? 10 : 14, m_compact ? 10 : 14);
    painter.setFont(design::font(stage_view::style(m_compact ? 11 : 13, 700)));
    const QFontMetrics metrics(painter.font());
    const int iconSize = 18;
    // Busy reserves the icon's slot even without an icon, because the arc is drawn there.
    const bool hasIcon = !m_icon.isEmpty() || m_busy;
    // Icon and text are centred as one group. With a width of 200, a label of 100 and an icon, the
    // text gets 104 and the group 130, so it starts at 35: icon at 35, text at 61. Right to left,
    // the text is at 35 and the icon at 147. A longer label is limited to the space left and
    // elided.
    const int textWidth = std::min(metrics.horizontalAdvance(m_label) + 4,
                                   width() - (m_compact ? 20 : 24) - (hasIcon ? iconSize + 8 : 0));
    const int total = textWidth + (hasIcon ? iconSize + 8 : 0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = (width() - total) / 2;
    QRect iconBox;
    QRect textBox;
    if (hasIcon) {
        iconBox = rtl ? QRect(x + textWidth + 8, (height() - iconSize) / 2, iconSize, iconSize)
                      : QRect(x, (height() - iconSize) / 2, iconSize, iconSize);
        textBox = rtl ? QRect(x, 0, textWidth, height()) : QRect(x + iconSize + 8, 0, textWidth, height());
    } else {
        textBox = QRect(x, 0, textWidth, height());
    }
    if (m_busy) {
        painter.setPen(QPen(ink, 2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // arc starts at the top and runs three quarters round, leaving the upper right quarter
        // open; the inset keeps the thick pen inside the slot.
        painter.drawArc(iconBox.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    } else if (!m_icon.isEmpty()) {
        app_icons::paint(painter, QRectF(iconBox), m_icon, ink);
    }
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignCenter, metrics.elidedText(m_label, Qt::ElideRight, textWidth));
}

// ---- StageJumpButton -------------------------------------------------------------------------------

StageJumpButton::StageJumpButton(const QString& label, bool highlighted, bool enabled, std::function<void()> onTap,
                                 QWidget* parent)
    : TapControl(parent), m_label(label), m_highlighted(highlighted), m_enabled(enabled) {
    setAccessibleName(label);
    setFocusRingRadius(999);
    setInteractive(enabled);
    setEnabled(enabled);
    // Calling an empty std::function throws, so a chip without a handler is not connected at all.
    if (enabled && onTap) {
        connect(this, &TapControl::tapped, this, [onTap] { onTap(); });
    }
}

QSize StageJumpButton::sizeHint() const {
    const QFontMetrics metrics(design::font(stage_view::style(11, 700)));
    // Margin, icon, gap, label, margin: a label 60 wide gives 104. paintContent divides its width
    // by the same numbers.
    return {12 + 14 + 6 + metrics.horizontalAdvance(m_label) + 12, std::max(32, metrics.height() + 16)};
}

void StageJumpButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = design::palette().primary;
    const QColor ink = design::palette().textPrimary;
    QColor fill;
    QColor border;
    QColor icon;
    QColor text = ink;
    // Tested before the highlight, so a chip that is both disabled and highlighted looks disabled.
    if (!m_enabled) {
        fill = withOpacity(ink, 0.08);
        border = withOpacity(ink, 0.22);
        icon = ink;
        text = onSurface(0.78);
    } else if (m_highlighted) {
        fill = withOpacity(primary, 0.14);
        border = withOpacity(primary, 0.45);
        // The brand hue, dark enough for 3:1 on its own tint over the card.
        icon = text_contrast::atLeast(primary, {text_contrast::over(fill, design::palette().surfaceCard)},
                                      text_contrast::kLargeText + 0.2);
    } else {
        fill = withOpacity(ink, 0.07);
        border = withOpacity(ink, 0.16);
        icon = withOpacity(ink, 0.88);
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // On a chip 104 wide the icon sits at 12, or at 78 from right to left; the text box is 60 wide
    // in both cases and starts at 32 or 12.
    const QRectF iconBox(rtl ? width() - 12 - 14 : 12, (height() - 14) / 2.0, 14, 14);
    app_icons::paint(painter, iconBox, QStringLiteral("open_in_full"), icon);
    painter.setPen(text);
    painter.setFont(design::font(stage_view::style(11, 700)));
    const QRect textBox = rtl ? QRect(12, 0, width() - 12 - 14 - 6 - 12, height())
                              : QRect(12 + 14 + 6, 0, width() - 12 - 14 - 6 - 12, height());
    painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_label);
}

// ---- WrapRow ---------------------------------------------------------------------------------------

WrapRow::WrapRow(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes a parent layout ask heightForWidth, since the number of lines depends on the width
    // given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrapRow::add(QWidget* child) {
    child->setParent(this);
    m_children.append(child);
    // setParent hides a widget, so the child must be shown again. The row owns it from then on
    // through the Qt parent.
    child->show();
    updateGeometry();
}

// Measures and places in one routine, so the reported height and the real layout follow the same
// wrapping. With a width of 200 and three children of 90 × 32, the first two sit at 0 and 98; the
// third would end at 286, so it moves to y 40 and the result is 72. No children give 0.
int WrapRow::place(int width, bool apply) const {
    const int gap = 8;
    int x = 0;
    int y = 0;
    int line = 0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (QWidget* child : m_children) {
        const QSize size = child->sizeHint();
        // The first child of a line never wraps; one wider than the row would otherwise leave an
        // empty line above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + gap;
            line = 0;
        }
        if (apply) {
            const int w = std::min(size.width(), width);
            // Mirrors the left-to-right position: the child at 98, 90 wide in a row of 200, lands
            // at 12. A child that is too wide is cut to the row's width.
            child->setGeometry(rtl ? width - x - w : x, y, w, size.height());
        }
        x += size.width() + gap;
        line = std::max(line, size.height());
    }
    return y + line;
}

int WrapRow::heightForWidth(int width) const { return place(width, false); }

QSize WrapRow::sizeHint() const {
    int width = 0;
    for (QWidget* child : m_children) {
        width += child->sizeHint().width() + 8;
    }
    // Asks for a single line. The sum still includes one gap after the last child, which is taken
    // off the width, and the zero floor covers an empty row. Three children of 90 give 286.
    return {std::max(0, width - 8), place(std::max(width, 1), false)};
}

// The row can shrink to its widest child; the height is what the wrapping needs at that width.
QSize WrapRow::minimumSizeHint() const {
    int width = 0;
    for (QWidget* child : m_children) {
        width = std::max(width, child->sizeHint().width());
    }
    return {width, place(width, false)};
}

// Children get their geometry only here; the size queries call place without applying anything.
void WrapRow::resizeEvent(QResizeEvent*) { place(width(), true); }

}  // namespace stage_view
