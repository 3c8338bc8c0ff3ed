// The desktop home's small views.
#include "screens/home/desktop/desktop_home_widgets.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "locale/text_direction.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop_home_ui {

namespace {

// Paints the small widgets of a desktop page and builds its cards, rows and pills from them.
// Glyphs go through paintGlyph(), which asks the app's icon set first and otherwise draws the
// shape itself. Widgets that paint their own text measure it with the same fonts in their size
// methods, so a change to a font, padding or gap has to be made in both places. Custom painting
// mirrors by hand when the layout runs right to left, while the builder functions leave that to
// Qt's layouts. Palette colours are mostly read at paint time, but accent, chip and glyph colours
// are fixed when a widget is built.
void drawLine(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
}

}  // namespace

// The background against which page_text::readable() picks text and glyph colours in this code.
QColor cardBackground() {
    return design::palette().surfaceCard;
}

// Returns false when neither the icon set nor the shapes below know the name; the fallback then
// draws nothing. The painter's state is restored in both cases.
bool paintGlyph(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour) {
    if (app_icons::paint(painter, box, name, colour)) {
        return true;
    }
    // The few glyphs the home needs that the app's set does not carry, on the same 24-unit grid.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The glyph is a centred square on the shorter side. A box of 40 by 18 at the origin gives
    // side 18, an offset of (11, 0) and a scale of 0.75, so grid point (12, 12) lands on (20, 9),
    // the middle of the box.
    const double side = std::min(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    // The pen width is in grid units and scales with the glyph: 2 units are 1.5 pixels at a side
    // of 18.
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    bool known = true;
    if (name == u"pending_actions") {
        painter.drawRoundedRect(QRectF(5, 4, 12, 16), 2, 2);
        drawLine(painter, {8, 9}, {14, 9});
        drawLine(painter, {8, 13}, {11, 13});
        painter.drawEllipse(QPointF(17, 17), 4, 4);
        drawLine(painter, {17, 15.5}, {17, 17});
        drawLine(painter, {17, 17}, {18.5, 18});
    } else if (name == u"groups") {
        painter.drawEllipse(QPointF(12, 8), 3, 3);
        painter.drawEllipse(QPointF(5.5, 10), 2.2, 2.2);
        painter.drawEllipse(QPointF(18.5, 10), 2.2, 2.2);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This one is the upper half of its ellipse; the two below run from 60 to 180 and from 0
        // to 120 degrees, mirror images about x = 12.
        painter.drawArc(QRectF(6.5, 13, 11, 10), 0, 180 * 16);
        painter.drawArc(QRectF(1.5, 14, 8, 8), 60 * 16, 120 * 16);
        painter.drawArc(QRectF(14.5, 14, 8, 8), 0, 120 * 16);
    } else if (name == u"notifications_active") {
        QPainterPath bell;
        bell.moveTo(6, 17);
        bell.lineTo(6, 11);
        bell.cubicTo(6, 7, 8.5, 5, 12, 5);
        bell.cubicTo(15.5, 5, 18, 7, 18, 11);
        bell.lineTo(18, 17);
        bell.closeSubpath();
        painter.drawPath(bell);
        drawLine(painter, {10, 20}, {14, 20});
        // The two arcs beside the bell mirror each other: 100 to 180 degrees on the left, 0 to 80
        // on the right.
        painter.drawArc(QRectF(1.5, 5, 6, 9), 100 * 16, 80 * 16);
        painter.drawArc(QRectF(16.5, 5, 6, 9), 0, 80 * 16);
    } else if (name == u"schedule") {
        painter.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        drawLine(painter, {12, 7.5}, {12, 12});
        drawLine(painter, {12, 12}, {15, 14});
    } else if (name == u"campaign") {
        QPainterPath horn;
        horn.moveTo(4, 10);
        horn.lineTo(8, 10);
        horn.lineTo(15, 6);
        horn.lineTo(15, 18);
        horn.lineTo(8, 14);
        horn.lineTo(4, 14);
        horn.closeSubpath();
        painter.drawPath(horn);
        drawLine(painter, {8, 14}, {9.5, 19});
        drawLine(painter, {18, 12}, {21, 12});
        drawLine(painter, {18, 8}, {20.5, 6.5});
        drawLine(painter, {18, 16}, {20.5, 17.5});
    } else if (name == u"radio") {
        painter.drawRoundedRect(QRectF(3, 8, 18, 12), 2, 2);
        drawLine(painter, {6, 8}, {17, 3.5});
        painter.drawEllipse(QPointF(15.5, 14), 2.6, 2.6);
        drawLine(painter, {6.5, 12}, {10.5, 12});
        drawLine(painter, {6.5, 16}, {10.5, 16});
    } else if (name == u"wb_sunny") {
        painter.drawEllipse(QPointF(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
            // Eight rays, 45 degrees apart, each from radius 6.5 to 9. Since y grows downwards, i
            // = 2 gives the ray from (12, 18.5) to (12, 21), below the disc.
            const double angle = i * std::numbers::pi / 4;
            drawLine(painter, {12 + 6.5 * std::cos(angle), 12 + 6.5 * std::sin(angle)},
                     {12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle)});
        }
    } else if (name == u"play_arrow") {
        QPainterPath play;
        play.moveTo(8, 5);
        play.lineTo(19, 12);
        play.lineTo(8, 19);
        play.closeSubpath();
        // Filled as well as outlined, so it replaces the empty brush set above; restore() puts the
        // caller's brush back.
        painter.setBrush(colour);
        painter.drawPath(play);
    } else if (name == u"arrow_forward") {
        // Always points right. Callers that want it to follow the reading direction flip the
        // painter themselves.
        drawLine(painter, {4, 12}, {19, 12});
        drawLine(painter, {13, 6}, {19, 12});
        drawLine(painter, {13, 18}, {19, 12});
    } else if (name == u"monitor_heart") {
        painter.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        // Left open, so no stroke runs back from the last point to the first.
        QPainterPath pulse;
        pulse.moveTo(5, 12);
        pulse.lineTo(9, 12);
        pulse.lineTo(10.5, 8.5);
        pulse.lineTo(13, 16);
        pulse.lineTo(14.5, 12);
        pulse.lineTo(19, 12);
        painter.drawPath(pulse);
    } else {
        known = false;
    }
    // Matches the save() above and must run for unknown names too, so the branches set a flag and
    // don't return.
    painter.restore();
    return known;
}

}  // namespace desktop_home_ui

using namespace desktop_home_ui;

// ---- Glyph and tile ----------------------------------------------------------------------------------

DesktopHomeGlyph::DesktopHomeGlyph(QString name, QColor colour, int size, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_colour(std::move(colour)) {
    setFixedSize(size, size);
    // Mouse events pass through to the widget underneath, so a click on the glyph still reaches a
    // card or button that holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesktopHomeGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF box = rect();
    // Of all the glyphs only the forward arrow has a reading direction; the others look the same
    // in both layouts.
    const bool mirror = layoutDirection() == Qt::RightToLeft && m_name == u"arrow_forward";
    if (mirror) {
        // Together these map x to width - x: in an 18 pixel wide glyph, x = 4 is drawn at 14.
        // Without the translation the flipped shape would lie left of the widget.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    paintGlyph(painter, box, m_name, m_colour);
}

DesktopIconTile::DesktopIconTile(QString icon, QColor accent, int size, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_accent(std::move(accent)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesktopIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Everything scales with the tile: at 40 pixels the corner radius is 12 and the inset 9.6,
    // which leaves a 20.8 pixel square for the glyph. The background is the glyph's own accent at
    // 16 percent.
    painter.setBrush(colors::withOpacity(m_accent, 0.16));
    painter.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
    const double inset = width() * 0.24;
    paintGlyph(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_icon, m_accent);
}

// ---- Status chip ---------------------------------------------------------------------------------------

// ---- Buttons -------------------------------------------------------------------------------------------

DesktopActionButton::DesktopActionButton(QString label, QString icon, Style style,
                                         std::function<void()> onTap, QWidget* parent)
    : TapControl(parent), m_label(std::move(label)), m_icon(std::move(icon)), m_style(style) {
    // The label is painted and not a child widget, so assistive tools learn it only from this
    // name.
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Filled and outlined buttons are pills, so their focus ring asks for a radius far beyond half
    // their height. The text style has no shape of its own and takes a plain rounded ring.
    setFocusRingRadius(style == Style::text ? 10 : 999);
    // An empty handler is not connected, because calling it on a tap would throw.
    if (onTap) {
        connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] { onTap(); });
    }
}

QSize DesktopActionButton::sizeHint() const {
    // Has to use the same font, icon size and gap as paintContent(), or the label no longer fits.
    // A label 100 wide with an icon gives 100 + 26 + 32 = 158 by 42 when outlined; without an icon
    // in the text style it gives 116 by 36.
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge.withSize(14)));
    const int icon = m_icon.isEmpty() ? 0 : 18 + 8;
    const int padding = m_style == Style::text ? 16 : 32;
    return {metrics.horizontalAdvance(m_label) + icon + padding, m_style == Style::text ? 36 : 42};
}

void DesktopActionButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one pixel outline falls on whole pixels and isn't
    // cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The colour for the text style, which sits directly on the card; the two branches below
    // replace it.
    QColor content = page_text::readable(palette.primaryText, cardBackground());
    if (m_style == Style::filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.primary);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        content = page_text::readable(palette.onPrimary, palette.primary);
    } else if (m_style == Style::outlined) {
        painter.setPen(QPen(palette.outlineStrong, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        content = palette.textPrimary;
    }
    const QFont font = design::font(design::theme().text.labelLarge.withSize(14));
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(m_label);
    const int iconWidth = m_icon.isEmpty() ? 0 : 18;
    const int gap = m_icon.isEmpty() ? 0 : 8;
    const double total = textWidth + iconWidth + gap;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const bool iconAfter = m_icon == u"arrow_forward";
    // Centres icon, gap and label as one group. In a button 158 wide with a label of 100, the
    // total is 126 and x is 16: the icon spans 16 to 34 and the label 42 to 142.
    double x = (width() - total) / 2;
    // Reading order: icon then label (a forward arrow comes after the label), mirrored right to left.
    const double firstWidth = iconAfter ? textWidth : iconWidth;
    QRectF textBox;
    QRectF iconBox;
    if (iconAfter) {
        textBox = QRectF(x, 0, textWidth, height());
        iconBox = QRectF(x + firstWidth + gap, (height() - 18) / 2.0, 18, 18);
    } else {
        iconBox = QRectF(x, (height() - 18) / 2.0, 18, 18);
        textBox = QRectF(x + iconWidth + gap, 0, textWidth, height());
    }
    // Reflects both boxes about the middle of the button. In the example above the label moves to
    // 16 to 116 and the icon to 124 to 142, so the icon still comes first in reading order.
    if (rtl) {
        textBox.moveLeft(width() - textBox.right());
        iconBox.moveLeft(width() - iconBox.right());
    }
    if (!m_icon.isEmpty()) {
        painter.save();
        // Flips the arrow about its own centre, mapping x to 2c - x, so it turns round but stays
        // in its box. The save and restore keep the flip away from the label.
        if (rtl && iconAfter) {
            painter.translate(iconBox.center().x() * 2, 0);
            painter.scale(-1, 1);
        }
        paintGlyph(painter, iconBox, m_icon, content);
        painter.restore();
    }
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(textBox, Qt::AlignCenter, m_label);
}

// ---- Boxes, bars, blocks ---------------------------------------------------------------------------

DesktopOutlinedBox::DesktopOutlinedBox(QWidget* parent, double radius) : QWidget(parent), m_radius(radius) {}

void DesktopOutlinedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(QPen(palette.hairline, 1));
    // The inset colour is more transparent in the dark palette than in the light one, and what
    // lies behind the box shines through in both.
    painter.setBrush(colors::withOpacity(palette.surfaceInset, palette.dark ? 0.35 : 0.55));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// Values outside 0 to 1 are clamped, so 1.3 shows a full bar and -0.2 an empty one. The accessible
// value is the clamped one as a whole percentage: 0.456 is read as 46%.
DesktopProgressBar::DesktopProgressBar(double value, QWidget* parent)
    : QWidget(parent), m_value(std::clamp(value, 0.0, 1.0)) {
    setFixedHeight(8);
    accessibility::setRole(this, QAccessible::ProgressBar);
    accessibility::setValue(this, QString::number(std::lround(m_value * 100)) + u'%');
}

void DesktopProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(palette.textPrimary, 0.10));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    // At zero only the track shows. Without this return the minimum width below would paint a dot
    // of progress.
    if (m_value <= 0) {
        return;
    }
    // Eight pixels is the bar's height, so the smallest fill is a full circle with radius 4. In a
    // bar 200 wide, 0.02 would be 4 pixels and is raised to 8, while 0.5 stays at 100.
    const double filled = std::max(8.0, width() * m_value);
    QRectF bar(0, 0, filled, height());
    // Right to left, the fill grows from the right edge.
    if (layoutDirection() == Qt::RightToLeft) {
        bar.moveLeft(width() - filled);
    }
    painter.setBrush(palette.primary);
    painter.drawRoundedRect(bar, 4, 4);
}

DesktopLoadingBlock::DesktopLoadingBlock(int height, QWidget* parent) : QWidget(parent) {
    setFixedHeight(height);
    setMinimumWidth(40);
}

void DesktopLoadingBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.hairline, 1));
    painter.setBrush(colors::withOpacity(palette.surfaceCard, palette.dark ? 0.55 : 0.75));
    painter.drawRoundedRect(box, 24, 24);
    // A second pass over the outlined base: a faint diagonal shade of the text colour that fades
    // from 6 to 1.5 percent.
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, colors::withOpacity(palette.textPrimary, 0.06));
    shade.setColorAt(1, colors::withOpacity(palette.textPrimary, 0.015));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(box, 24, 24);
}

DesktopRadioPanel::DesktopRadioPanel(QWidget* parent) : QWidget(parent) {}

// Both end colours are constants and not palette entries, so the panel looks the same in the light
// and the dark theme.
QColor DesktopRadioPanel::start() {
    return {0x6D, 0x28, 0xD9};
}

QColor DesktopRadioPanel::end() {
    return {0xBE, 0x18, 0x5D};
}

// Half way between the two ends, a single colour to stand for the gradient where one is needed.
QColor DesktopRadioPanel::middle() {
    return colors::lerp(start(), end(), 0.5);
}

void DesktopRadioPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs from corner to corner of the current size, so it is rebuilt at each paint and stretches
    // with the panel.
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, start());
    gradient.setColorAt(1, end());
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}

DesktopRadioBars::DesktopRadioBars(QColor colour, QWidget* parent)
    : QWidget(parent), m_colour(std::move(colour)) {
    // The widget is as tall as bar 3. The bars stand on the bottom edge, so one with a greater
    // height would be cut off at the top.
    setFixedHeight(desktop_home::radioBarHeight(3));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DesktopRadioBars::sizeHint() const {
    // Twelve bars of 6 pixels with eleven gaps of 6: 72 + 66 = 138.
    return {12 * 6 + 11 * 6, desktop_home::radioBarHeight(3)};
}

void DesktopRadioBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 12; ++i) {
        const int h = desktop_home::radioBarHeight(i);
        // One step is a bar plus its gap, so the last bar starts at 132 and ends at 138, the width
        // from sizeHint(). A change to the bar count or width has to be made in both methods.
        double x = i * 12.0;
        if (rtl) {
            x = width() - x - 6;
        }
        // Bars alternate between strong and faint, starting with a strong one.
        painter.setBrush(colors::withOpacity(m_colour, i % 2 == 0 ? 0.95 : 0.45));
        painter.drawRoundedRect(QRectF(x, height() - h, 6, h), 3, 3);
    }
}

// ---- Wrapping row ------------------------------------------------------------------------------------

DesktopWrapRow::DesktopWrapRow(QList<QWidget*> children, int spacing, bool spread, QWidget* parent)
    : QWidget(parent), m_children(std::move(children)), m_spacing(spacing), m_spread(spread) {
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // The width isn't known yet; 0 means a plain row until the first resize event brings the real
    // one.
    arrange(0);
}

bool DesktopWrapRow::wraps() const {
    // The layout's direction is the only record of the current arrangement.
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

// Chooses between one row and one column by comparing the children's preferred widths and the gaps
// with the given width. Children of 100, 120 and 80 with a spacing of 12 need 324: at 324 they
// still stand in a row, at 323 they are stacked.
void DesktopWrapRow::arrange(int width) {
    int needed = 0;
    for (const QWidget* child : m_children) {
        needed += child->sizeHint().width();
    }
    needed += m_spacing * std::max<int>(0, static_cast<int>(m_children.size()) - 1);
    const bool stacked = width > 0 && needed > width;
    // Called on every resize, so it rebuilds only when the arrangement flips. The count test lets
    // the first call through, when the direction already matches but nothing has been added yet.
    if (m_layout->count() > 0 && stacked == wraps()) {
        return;
    }
    while (m_layout->count() > 0) {
        // Deletes only the layout items, including old stretches. The widgets themselves stay
        // children of this row and are added again below.
        delete m_layout->takeAt(0);
    }
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        // With spread set, a stretch before the last child pushes it to the far end. A single
        // child has nothing to be pushed away from and stays at the start.
        if (!stacked && m_spread && i > 0 && i == m_children.size() - 1) {
            m_layout->addStretch(1);
        }
        // The alignment keeps a stacked child at its own width on the leading side, where it would
        // otherwise be stretched across the column.
        m_layout->addWidget(m_children[i], 0, stacked ? Qt::AlignLeading : Qt::AlignVCenter);
    }
    // Without spread, the free space goes behind the last child and the children stay packed at
    // the start.
    if (!stacked && !m_spread) {
        m_layout->addStretch(1);
    }
}

void DesktopWrapRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(width());
}

// ---- Lead alert row ------------------------------------------------------------------------------

DesktopLeadAlertRow::DesktopLeadAlertRow(const LeadHomeAlert& alert, QWidget* parent)
    : TapControl(parent, 0.98), m_alert(alert) {
    setAccessibleName(alert.title);
    setAccessibleDescription(alert.message);
    // Title, message and count are all painted, so name, description and value have to carry them
    // for assistive tools.
    accessibility::setValue(this, desktop_home::alertCountText(alert));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFocusRingRadius(16);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The message wraps, so the height depends on the width; this makes layouts ask
    // heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The space left for title and message between the tile and the count, used for both measuring and
// painting. For an area 360 wide and a count 20 wide, the inner width is 332; less 48 for tile and
// gap and 32 for count and gap, 252 remain. The text starts at 62, or at 46 right to left.
QRectF DesktopLeadAlertRow::textBox(const QRectF& area) const {
    const QFontMetrics count(design::font(design::theme().text.titleSmall.withWeight(700)));
    const double countWidth = count.horizontalAdvance(desktop_home::alertCountText(m_alert)) + 12;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF inner = area.adjusted(14, 12, -14, -12);
    const double start = 36 + 12;
    return rtl ? QRectF(inner.left() + countWidth, inner.top(), inner.width() - start - countWidth,
                        inner.height())
               : QRectF(inner.left() + start, inner.top(), inner.width() - start - countWidth,
                        inner.height());
}

int DesktopLeadAlertRow::heightForWidth(int width) const {
    // Only the width of this box is used, so the height of 1000 has no effect on the result.
    const QRectF text = textBox(QRectF(0, 0, width, 1000));
    const QFontMetrics title(design::font(design::theme().text.titleSmall.withWeight(700)));
    const QFontMetrics message(design::font(design::theme().text.bodySmall));
    // The title counts as one line, because paintContent() elides it and doesn't wrap it.
    int h = title.lineSpacing();
    if (!m_alert.message.isEmpty()) {
        h += 2 + message
                     .boundingRect(QRect(0, 0, std::max(1, static_cast<int>(text.width())), 100000),
                                   Qt::TextWordWrap, m_alert.message)
                     .height();
    }
    // The row is never lower than its 36 pixel tile plus 12 above and below. A title of 20 with a
    // message of 32 gives 20 + 2 + 32 + 24 = 78; a title alone gives 60.
    return std::max(36, h) + 24;
}

QSize DesktopLeadAlertRow::sizeHint() const {
    return {360, heightForWidth(360)};
}

void DesktopLeadAlertRow::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.hairline, 1));
    painter.setBrush(colors::withOpacity(palette.surfaceInset, palette.dark ? 0.35 : 0.55));
    painter.drawRoundedRect(area, 16, 16);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF inner = area.adjusted(14, 12, -14, -12);
    // The tile sits at the leading edge and the count at the opposite one, so both swap sides
    // right to left.
    const QRectF tile(rtl ? inner.right() - 36 : inner.left(), inner.top(), 36, 36);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(palette.primary, 0.16));
    painter.drawRoundedRect(tile, 10, 10);
    paintGlyph(painter, tile.adjusted(8, 8, -8, -8), QStringLiteral("campaign"),
               page_text::readable(palette.primaryText, cardBackground()));
    const QRectF text = textBox(area);
    const QFont titleFont = design::font(design::theme().text.titleSmall.withWeight(700));
    const QFont messageFont = design::font(design::theme().text.bodySmall);
    const QFontMetrics titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(palette.textPrimary);
    painted_text::drawAtStart(
        painter, QRectF(text.left(), text.top(), text.width(), titleMetrics.lineSpacing()), Qt::AlignVCenter,
        titleMetrics.elidedText(m_alert.title, Qt::ElideRight, static_cast<int>(text.width())),
        layoutDirection());
    if (!m_alert.message.isEmpty()) {
        painter.setFont(messageFont);
        painter.setPen(page_text::color(page_text::Role::caption));
        // Starts 2 pixels below the title line, the same gap that heightForWidth() adds; the two
        // must change together.
        painted_text::drawAtStart(painter,
                                  QRectF(text.left(), text.top() + titleMetrics.lineSpacing() + 2,
                                         text.width(), text.height() - titleMetrics.lineSpacing() - 2),
                                  Qt::AlignTop | Qt::TextWordWrap, m_alert.message, layoutDirection());
    }
    painter.setFont(titleFont);
    painter.setPen(palette.textPrimary);
    const QString count = desktop_home::alertCountText(m_alert);
    const double countWidth = titleMetrics.horizontalAdvance(count);
    // As tall as the tile and level with it, so the count is centred beside the icon however many
    // lines the message has.
    const QRectF countBox(rtl ? inner.left() : inner.right() - countWidth, inner.top(), countWidth, 36);
    painter.drawText(countBox, Qt::AlignVCenter | Qt::AlignHCenter, count);
}

// ---- Composite cards -------------------------------------------------------------------------------

namespace desktop_home_ui {

// A locked card gets the lock icon as well as its own colour. The colour is worked out for the
// theme in force when the chip is built.
StatusPill* cardChip(const QString& label, bool locked, DesktopAccent accent, QWidget* parent) {
    return statusChip(label, desktop_home::chipColour(locked, accent, design::context().darkMode()),
                      locked ? QStringLiteral("lock") : QString(), parent);
}

StatusPill* statusChip(const QString& label, const QColor& colour, const QString& icon, QWidget* parent) {
    auto* chip = new StatusPill(label, PillTone::neutral, icon, parent);
    // The home's labels are already in the language they show in, or kept in English in both.
    chip->setAsWritten(true);
    chip->setColour(colour);
    return chip;
}

namespace {

// Makes an empty card body and hands its column back through the pointer, which is written without
// a check and so must not be null.
QWidget* cardBody(QWidget* parent, QVBoxLayout** column) {
    auto* body = new QWidget(parent);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    *column = layout;
    return body;
}

// The returned layout has no parent yet, so the caller has to add it to one. The chip may be null;
// otherwise the stretch holds it at the far end, level with the top of the tile.
QHBoxLayout* topRow(const QString& icon, DesktopAccent accent, StatusPill* chip, QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new DesktopIconTile(icon, desktop_home::accentColour(accent, design::context().darkMode()),
                                       40, parent),
                   0, Qt::AlignTop);
    row->addStretch(1);
    if (chip != nullptr) {
        row->addWidget(chip, 0, Qt::AlignTop);
    }
    return row;
}

}  // namespace

QWidget* metricCard(const DesktopMetricCardModel& model, std::function<void()> onTap, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    // Built without a parent, as the card that will hold it is created only after its content.
    QWidget* body = cardBody(nullptr, &column);
    StatusPill* chip =
        model.status.isEmpty() ? nullptr : cardChip(model.status, model.locked, model.accent, body);
    column->addLayout(topRow(model.icon, model.accent, chip, body));
    column->addSpacing(6);
    column->addWidget(page_text::label(model.value, page_text::Role::value, body));
    column->addWidget(page_text::label(model.title, page_text::Role::heading, body));
    column->addWidget(page_text::clamped(model.subtitle, page_text::Role::caption, 2, body));
    // Takes up spare height, so that in a card made taller than its content the texts stay
    // together at the top.
    column->addStretch(1);
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, std::move(onTap), parent);
    card->setAccessibleName(model.title);
    // The value comes first, so a value of "12" with the subtitle "3 waiting" is read as "12 · 3
    // waiting" after the title.
    card->setAccessibleDescription(model.value + QStringLiteral(" · ") + model.subtitle);
    card->setObjectName(QStringLiteral("desktop_home_metric"));
    return card;
}

QWidget* commandCard(const DesktopCommandCardModel& model, std::function<void()> onTap, QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* body = cardBody(nullptr, &column);
    column->addLayout(
        topRow(model.icon, model.accent, cardChip(model.status, model.locked, model.accent, body), body));
    column->addSpacing(8);
    column->addWidget(page_text::label(model.title, page_text::Role::heading, body));
    column->addWidget(page_text::clamped(model.subtitle, page_text::Role::caption, 3, body));
    column->addStretch(1);
    auto* card = new ProviderSectionCard(body, std::nullopt, std::nullopt, std::move(onTap), parent);
    card->setAccessibleName(model.title);
    card->setAccessibleDescription(model.subtitle);
    card->setObjectName(QStringLiteral("desktop_home_command"));
    return card;
}

QWidget* dealRow(const DesktopDealRowModel& model, QWidget* parent) {
    auto* box = new DesktopOutlinedBox(parent);
    box->setObjectName(QStringLiteral("desktop_home_deal_row"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto* start = new QVBoxLayout();
    start->setSpacing(2);
    start->addWidget(page_text::clamped(model.title, page_text::Role::heading, 1, box));
    start->addWidget(page_text::clamped(model.subtitle, page_text::Role::caption, 1, box));
    // The titles take all the spare width and are clamped to one line; status and amount keep the
    // width they need.
    row->addLayout(start, 1);
    auto* end = new QVBoxLayout();
    end->setSpacing(2);
    QLabel* status = page_text::label(model.status, page_text::Role::strong, box);
    QLabel* amount = page_text::label(model.amount, page_text::Role::caption, box);
    // The end edge is found as the start edge of the opposite direction, so status and amount line
    // up along the outer side of the row in both layouts.
    const Qt::Alignment endEdge = text_direction::startEdge(
        DesignContext::instance().layoutDirection() == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft);
    status->setAlignment(endEdge | Qt::AlignVCenter);
    amount->setAlignment(endEdge | Qt::AlignVCenter);
    end->addWidget(status);
    end->addWidget(amount);
    row->addLayout(end);
    return box;
}

QWidget* miniStat(const QString& name, std::int64_t value, QWidget* parent) {
    auto* box = new DesktopOutlinedBox(parent, 14);
    box->setObjectName(QStringLiteral("desktop_home_mini_stat"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    // QString::number() writes plain digits without group separators, whatever the locale: 12500
    // shows as "12500".
    column->addWidget(label(QString::number(value), page_text::Role::title, box));
    column->addWidget(page_text::label(name, page_text::Role::label, box));
    return box;
}

QWidget* detailRow(const QString& icon, const QString& name, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new DesktopIconTile(
        icon, page_text::readable(design::palette().primaryText, cardBackground()), 34, box));
    // The stretch on the name pushes the value to the far end of the row.
    row->addWidget(page_text::label(name, page_text::Role::caption, box), 1);
    row->addWidget(page_text::label(value, page_text::Role::strong, box));
    return box;
}

QWidget* emptyState(const QString& title, const QString& message, const QString& actionLabel,
                    std::function<void()> action, QWidget* parent) {
    auto* box = new DesktopOutlinedBox(parent);
    box->setObjectName(QStringLiteral("desktop_home_empty_state"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 10);
    column->setSpacing(4);
    column->addWidget(page_text::label(title, page_text::Role::heading, box, true));
    column->addWidget(page_text::label(message, page_text::Role::caption, box, true));
    // With an empty action the button still shows, but a tap has no handler to run.
    auto* button = new DesktopActionButton(actionLabel, QStringLiteral("arrow_forward"),
                                           DesktopActionButton::Style::text, std::move(action), box);
    column->addWidget(atEnd(button, box));
    return box;
}

QWidget* heroPill(const QString& icon, const QString& text, QLabel** textLabel, QWidget* parent) {
    // The radius is half the fixed height below, which gives fully rounded ends; change the two
    // together.
    auto* pill = new DesktopOutlinedBox(parent, 18);
    pill->setFixedHeight(36);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(12, 0, 14, 0);
    row->setSpacing(8);
    row->addWidget(new DesktopHomeGlyph(
        icon, page_text::readable(design::palette().primaryText, cardBackground()), 18, pill));
    QLabel* view = page_text::label(text, page_text::Role::strong, pill);
    row->addWidget(view);
    // Lets a caller keep the label to change its text later; null if that isn't needed. The pill
    // owns the label, so the pointer is good only as long as the pill lives.
    if (textLabel != nullptr) {
        *textLabel = view;
    }
    return pill;
}

QWidget* atEnd(QWidget* child, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the child to the end side, and the layout swaps the sides right
    // to left. Adding the child also makes the holder its parent, whatever parent it had before.
    row->addStretch(1);
    row->addWidget(child);
    return holder;
}

}  // namespace desktop_home_ui
