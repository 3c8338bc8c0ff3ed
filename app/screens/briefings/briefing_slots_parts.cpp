/*
 * Draws the briefing schedule's small controls with QPainter: rounded boxes, icons and hairlines
 * by hand, with some texts held in child labels. Setters store their value and then ask for a new
 * layout, a repaint or both, while colours are mostly worked out from the current palette during
 * painting. Translucent palette colours are first flattened onto the card surface, because a text
 * or icon colour can only be checked for contrast against the opaque colour it ends up on. Where a
 * widget both measures and paints its own content, the two use the same icon and margin figures
 * and have to change together.
 */
#include "screens/briefings/briefing_slots_parts.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// `top` drawn over the opaque `under`.
QColor over(const QColor& top, const QColor& under) {
    // Plain source-over blending. The alpha of `under` is ignored and the result is opaque: white
    // at 0.15 over black gives 0.15 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

// Used by the layouts that keep room for an icon as well as by the code that paints it, so both
// follow a change here.
constexpr int kIconSize = 16;

}  // namespace

BriefingTintChip::BriefingTintChip(Kind kind, const QString& icon, const QString& text, const QColor& tone, QWidget* parent)
    : TapControl(parent, kind == Kind::button ? 0.96 : 1.0), m_kind(kind), m_icon(icon), m_text(text), m_tone(tone) {
    const bool button = kind == Kind::button;
    // Only the button kind takes taps and keyboard focus; the other kinds are announced as static
    // text and skipped by Tab.
    setInteractive(button);
    setFocusPolicy(button ? Qt::StrongFocus : Qt::NoFocus);
    accessibility::setRole(this, button ? QAccessible::Button : QAccessible::StaticText);
    setAccessibleName(text);
    // With a fixed policy the layout gives the chip exactly its sizeHint(), so a setter that
    // alters the text, icon or tile size has to call updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A design change can bring another font as well as other colours, so the size is asked for
    // again, not just the painting. With `this` as context the connection ends with the chip.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        updateGeometry();
        update();
    });
}

void BriefingTintChip::setText(const QString& text) {
    // Setting the same text again costs no new layout, so callers may set it on every refresh.
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void BriefingTintChip::setTone(const QColor& tone) {
    // The tone enters only into colours, never into the size, so a repaint is enough.
    m_tone = tone;
    update();
}

void BriefingTintChip::setIcon(const QString& icon) {
    m_icon = icon;
    // The width depends on whether there is an icon at all: going from none to one adds 22 pixels,
    // 16 for the icon and 6 for the gap.
    updateGeometry();
    update();
}

void BriefingTintChip::setIconInTone(bool on) {
    m_iconInTone = on;
    update();
}

void BriefingTintChip::setTileSize(int size) {
    m_tileSize = size;
    updateGeometry();
}

// Hides QWidget::font(): measuring and painting both take the design theme's font, so a font set
// on the widget does not reach the text.
QFont BriefingTintChip::font() const {
    const auto& text = design::theme().text;
    return design::font(m_kind == Kind::button ? text.labelLarge.withWeight(700) : text.labelMedium.withWeight(700));
}

// The chip takes it that it stands on a card; the fill and the contrast of text and icon are
// reckoned from this colour, not from the real parent.
QColor BriefingTintChip::backdrop() const {
    return design::palette().surfaceCard;
}

// Flattened to an opaque colour so that textColour() and iconColour() can measure contrast against
// it. A tag leaves its tone out here and uses it for the icon alone.
QColor BriefingTintChip::fill() const {
    const auto& palette = design::palette();
    switch (m_kind) {
        case Kind::count:
            return over(colors::withOpacity(m_tone, 0.15), backdrop());
        case Kind::tag:
            return over(palette.surfaceInset, backdrop());
        case Kind::button:
            return over(colors::withOpacity(m_tone, 0.18), backdrop());
        case Kind::tile:
            return over(colors::withOpacity(m_tone, 0.14), backdrop());
    }
    return backdrop();
}

QColor BriefingTintChip::textColour() const {
    const auto& palette = design::palette();
    switch (m_kind) {
        case Kind::count:
            return page_text::readable(m_tone, fill());
        case Kind::tag:
            return page_text::readable(palette.textPrimary, fill());
        case Kind::button:
        case Kind::tile:
            break;
    }
    // Buttons start from white, which is adjusted if it does not read on the tinted fill. A tile
    // gets the same answer but paints no text.
    return page_text::readable(QColor(Qt::white), fill());
}

QColor BriefingTintChip::iconColour() const {
    const auto& palette = design::palette();
    QColor colour = Qt::white;
    if (m_kind == Kind::tag) {
        // A tag may be made with an invalid colour; its icon then takes the text colour.
        colour = m_tone.isValid() ? m_tone : palette.textPrimary;
    } else if (m_kind == Kind::count || (m_kind == Kind::tile && m_iconInTone)) {
        colour = m_tone;
    }
    // Icons are held to 3:1, less than the text.
    return page_text::readable(colour, fill(), 3.0);
}

QSize BriefingTintChip::sizeHint() const {
    if (m_kind == Kind::tile) {
        return {m_tileSize, m_tileSize};
    }
    const QFontMetrics metrics(font());
    const int icon = m_icon.isEmpty() ? 0 : kIconSize + 6;
    const int height = m_kind == Kind::button ? 40 : 28;
    // A button with an icon and a text 60 wide asks for 60 + 22 + 36 = 118. The 40 or 28 is a
    // least height; a large font raises it to the font's height plus 10.
    return {metrics.horizontalAdvance(m_text) + icon + (m_kind == Kind::button ? 36 : 22), std::max(height, metrics.height() + 10)};
}

QSize BriefingTintChip::minimumSizeHint() const {
    // Keeps layouts from squeezing the chip below its full text; the eliding in paintContent()
    // covers a chip that is made narrower all the same.
    return sizeHint();
}

void BriefingTintChip::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and is
    // not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_kind == Kind::tile ? 12 : m_kind == Kind::button ? 14 : box.height() / 2;
    const auto& palette = design::palette();
    QColor border = m_kind == Kind::tag ? palette.divider : m_tone;
    // A tag's divider colour keeps its own alpha; the other kinds outline themselves in a fainter
    // tone.
    if (m_kind != Kind::tag) {
        border.setAlphaF(m_kind == Kind::count ? 0.36 : m_kind == Kind::button ? 0.35 : 0.25);
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill());
    painter.drawRoundedRect(box, radius, radius);
    if (m_kind == Kind::tile) {
        // A tile of 40 has a box of 39, so the inset is about 10.5 and the icon about 18 wide. It
        // scales with the tile and does not use kIconSize.
        const double inset = box.width() * 0.27;
        app_icons::paint(painter, box.adjusted(inset, inset, -inset, -inset), m_icon, iconColour());
        return;
    }
    const QFontMetrics metrics(font());
    const int icon = m_icon.isEmpty() ? 0 : kIconSize + 6;
    // The same allowances as in sizeHint(). At that width the limit below comes to the text's
    // advance plus 3, so the extra pixel fits and only a narrower chip elides.
    const int sides = m_kind == Kind::button ? 36 : 22;
    // A text given exactly its advance may still elide by a rounding: one pixel more.
    const int textWidth = std::min(metrics.horizontalAdvance(m_text) + 1, width() - icon - sides + 3);
    // Icon, gap and text are centred as one group.
    const double start = box.center().x() - (textWidth + icon) / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF iconBox(start, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
    QRectF textBox(start + icon, box.top(), textWidth, box.height());
    // Mirrors both boxes inside `box`, turning the distance from the left edge into the distance
    // from the right. In a box from 0.5 to 99.5, an icon at 20.5 moves to 99.5 - 20 - 16 = 63.5.
    if (rtl) {
        iconBox.moveLeft(box.right() - (iconBox.left() - box.left()) - kIconSize);
        textBox.moveLeft(box.right() - (textBox.left() - box.left()) - textWidth);
    }
    if (icon > 0) {
        app_icons::paint(painter, iconBox, m_icon, iconColour());
    }
    painter.setFont(font());
    painter.setPen(textColour());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter, metrics.elidedText(m_text, Qt::ElideRight, textWidth));
}

void BriefingTintChip::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // The base class handles the event first. A new direction swaps the sides of icon and text,
    // which are placed by hand and not by a layout.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

BriefingMonthDivider::BriefingMonthDivider(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 6, 0, 2);
    row->setSpacing(10);
    auto style = page_text::style(page_text::Role::small).withWeight(700);
    style.letterSpacing = 1.1;
    m_label = page_text::label(QString(), style, this);
    accessibility::setRole(m_label, QAccessible::Heading);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // The stretch keeps the label at the leading edge and leaves the rest of the row empty for the
    // hairline from paintEvent().
    row->addStretch(1);
}

void BriefingMonthDivider::setText(const QString& text) {
    page_text::setText(m_label, text);
}

void BriefingMonthDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect label = m_label->geometry();
    const int y = label.center().y();
    // The line follows the label's laid-out position with a gap of 10. A label from 2 to 81 in a
    // row 300 wide gives a line from 91 to the end; right to left it runs from 0 to 10 before the
    // label. A label that fills the row gives a width of 0 and no line.
    const int from = rtl ? 0 : label.right() + 10;
    const int to = rtl ? label.left() - 10 : width();
    painter.fillRect(QRect(from, y, std::max(0, to - from), 1), design::palette().hairline);
}

BriefingInsightRow::BriefingInsightRow(const QString& icon, const QString& label, const QString& value, const QColor& valueColour,
                                       QWidget* parent)
    : QWidget(parent), m_icon(icon), m_colour(valueColour) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Keeps the leading column free for the icon, which paintEvent() draws and the layout does not
    // know of.
    row->addSpacing(kIconSize);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_label = page_text::label(label, page_text::style(page_text::Role::small).withWeight(700), this);
    m_value = page_text::label(value, page_text::Role::body, this, true);
    texts->addWidget(m_label);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    setAccessibleName(label + QStringLiteral(": ") + value);
    recolour();
    // The value's colour is stored in its label, so it has to be set again when the design
    // changes; the icon's colour is looked up at each painting.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { recolour(); });
}

void BriefingInsightRow::recolour() {
    const auto& palette = design::palette();
    // An invalid colour means the normal text colour. Contrast is measured against the inset
    // surface flattened on the card, which is what the row is taken to stand on.
    page_text::setColor(m_value, page_text::readable(m_colour.isValid() ? m_colour : palette.textPrimary, over(palette.surfaceInset, palette.surfaceCard)));
}

void BriefingInsightRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

void BriefingInsightRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = rtl ? width() - kIconSize : 0;
    // Ties the icon to the label's line, not to the middle of the row, so it stays at the top when
    // the value takes several lines.
    const double y = m_label->geometry().top() + 1;
    const auto& palette = design::palette();
    app_icons::paint(painter, QRectF(x, y, kIconSize, kIconSize), m_icon,
                     page_text::readable(palette.textTertiary, over(palette.surfaceInset, palette.surfaceCard), 3.0));
}

BriefingStatCard::BriefingStatCard(const QString& icon, const QString& label, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_colour(colour) {
    auto* column = new QVBoxLayout(this);
    // The top margin of 12 + 16 + 8 = 36 holds the painted icon and a gap of 8 above the value; it
    // must match `iconBox` in paintEvent().
    column->setContentsMargins(12, 12 + kIconSize + 8, 12, 12);
    column->setSpacing(2);
    m_value = page_text::label(QString(), page_text::style(page_text::Role::value).withWeight(800), this);
    column->addWidget(m_value);
    column->addWidget(page_text::label(label, page_text::Role::label, this));
    setAccessibleName(label);
}

void BriefingStatCard::setValue(const QString& value) {
    page_text::setText(m_value, value);
}

void BriefingStatCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.divider, 1));
    // The inset surface is painted as it is, over whatever lies behind; only the contrast check
    // for the icon flattens it on the card colour.
    painter.setBrush(palette.surfaceInset);
    painter.drawRoundedRect(box, 16, 16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF iconBox(rtl ? width() - 12 - kIconSize : 12, 12, kIconSize, kIconSize);
    app_icons::paint(painter, iconBox, m_icon, page_text::readable(m_colour, over(palette.surfaceInset, palette.surfaceCard), 3.0));
}

BriefingTab::BriefingTab(const QString& icon, QWidget* parent) : TapControl(parent, 1.0), m_icon(icon) {
    accessibility::setRole(this, QAccessible::PageTab);
    // Starts the accessible state as not selected, like m_selected; setSelected() then changes
    // both together.
    accessibility::setChecked(this, true, false);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

void BriefingTab::setLabel(const QString& label) {
    if (label != m_label) {
        m_label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
}

void BriefingTab::setSelected(bool selected) {
    // Changes this tab alone. Whoever owns the tabs has to clear the other one.
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    update();
}

QSize BriefingTab::sizeHint() const {
    // Measured in the bold weight of the selected state, so the wanted width is the same whether
    // the tab is selected or not.
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge.withWeight(700)));
    return {metrics.horizontalAdvance(m_label) + kIconSize + 40, std::max(44, minimumHeight())};
}

void BriefingTab::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected) {
        painter.setPen(QPen(palette.divider, 1));
        painter.setBrush(palette.surfaceInset);
        painter.drawRoundedRect(box, 14, 14);
    }
    // An unselected tab paints no box, so its ink is checked against the bare card.
    const QColor under = m_selected ? over(palette.surfaceInset, palette.surfaceCard) : palette.surfaceCard;
    const QColor ink = page_text::readable(m_selected ? palette.textPrimary : palette.textSecondary, under);
    const QFont font = design::font(design::theme().text.labelLarge.withWeight(m_selected ? 700 : 600));
    const QFontMetrics metrics(font);
    // At the hinted width the label fits: 60 of text asks for 116, which leaves up to 70 here for
    // the 61 needed. A narrower tab elides.
    const int textWidth = std::min(metrics.horizontalAdvance(m_label) + 1, width() - kIconSize - 30);
    const double start = (width() - textWidth - kIconSize - 8) / 2.0;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF iconBox(start, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    QRectF textBox(start + kIconSize + 8, 0, textWidth, height());
    // Mirrors across the whole width: in a tab 116 wide, an icon from 15.5 to 31.5 moves to 116 -
    // 31.5 = 84.5.
    if (rtl) {
        iconBox.moveLeft(width() - iconBox.right());
        textBox.moveLeft(width() - textBox.right());
    }
    app_icons::paint(painter, iconBox, m_icon, ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(textBox, Qt::AlignCenter, metrics.elidedText(m_label, Qt::ElideRight, textWidth));
}

BriefingPlaceholderBlock::BriefingPlaceholderBlock(int height, std::optional<int> width, std::optional<QColor> colour, QWidget* parent)
    : QWidget(parent), m_colour(std::move(colour)), m_fade(new FrameAnimation(std::chrono::milliseconds(kFadeMs), this)) {
    setFixedHeight(height);
    // Without a width the block stretches over the room its layout gives; the height is fixed
    // either way.
    if (width) {
        setFixedWidth(*width);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Presses and hovering pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_fade, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

double BriefingPlaceholderBlock::opacity() const {
    const double t = m_fade->value();
    // Cubic ease in and out over a value from 0 to 1. At 0.25 it gives 0.0625 and an opacity of
    // about 0.32, at 0.5 it gives 0.46, and at 1 the final 0.62. Both halves meet at 0.5, so there
    // is no jump.
    const double eased = t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    return 0.3 + (0.62 - 0.3) * eased;
}

void BriefingPlaceholderBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The fade belongs to the first showing only; a block hidden and shown again keeps its state
    // and does not start over.
    if (!m_started) {
        m_started = true;
        if (kivo_motion::reduceMotion(this)) {
            // Jumps straight to the end value, so the block appears at its final opacity without
            // movement.
            m_fade->setValue(1.0);
        } else {
            m_fade->forward();
        }
    }
}

void BriefingPlaceholderBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_colour.value_or(design::palette().textPrimary);
    const double base = opacity();
    // Scales the fade's opacity along the width: once finished, the left edge stands at 0.62 *
    // 0.55, about 0.34, and the right edge at 0.62.
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, colors::withOpacity(colour, base * 0.55));
    fill.setColorAt(1, colors::withOpacity(colour, base));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Limits the corner to half the height, so a block 12 tall gets a radius of 6 and rounded
    // ends.
    const double radius = std::min(8.0, height() / 2.0);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
