// The select chip, step bar, summary row and list row.
#include "kivo/pages/page_controls.h"

#include "ui/controls/liquid_button.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

// ---- Select chip -----------------------------------------------------------------------------------

SelectChip::SelectChip(const QString& label, bool selected, QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected), m_shown(selected ? 1.0 : 0.0) {
    // A button to assistive tools, but one with a checked state; setSelected updates that state
    // together with m_selected.
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(34);
}

void SelectChip::setLabel(const QString& label) {
    if (label == m_label) {
        return;
    }
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void SelectChip::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    // Only the check mark makes the width depend on the selection; other chips need no new layout
    // here.
    if (m_checkMark) {
        updateGeometry();
    }
    const double target = selected ? 1.0 : 0.0;
    const int ms = kivo_motion::duration(this, m_transitionMs);
    if (ms <= 0 || !isVisible()) {
        // A fade still running would overwrite m_shown with its next value, so it is stopped
        // before the jump to the target.
        if (m_fade) {
            m_fade->stop();
        }
        m_shown = target;
        update();
        return;
    }
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setEasingCurve(QEasingCurve::Linear);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_shown = value.toDouble();
            update();
        });
    }
    m_fade->stop();
    // The time shrinks with the distance left: with 200 ms and m_shown at 0.25, turning on takes
    // 150 ms. A fade reversed halfway thus keeps its pace, and starting from m_shown avoids a
    // jump. The floor of 1 covers distances that round down to 0.
    m_fade->setDuration(std::max(1, static_cast<int>(ms * std::abs(target - m_shown))));
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(target);
    m_fade->start();
}

void SelectChip::setTransition(int ms) { m_transitionMs = std::max(0, ms); }

void SelectChip::setDanger(bool danger) {
    m_danger = danger;
    update();
}

void SelectChip::setCheckMark(bool checkMark) {
    m_checkMark = checkMark;
    updateGeometry();
    update();
}

void SelectChip::setIcon(const QString& icon) {
    m_icon = icon;
    updateGeometry();
    update();
}

void SelectChip::setDot(std::function<QColor()> dot, int side) {
    m_dot = std::move(dot);
    m_dotSide = side;
    updateGeometry();
    update();
}

void SelectChip::setSolidSelection(bool solid) {
    m_solid = solid;
    update();
}

// Both functions are called at each paint, so the colours may change between paints. If either is
// empty, a selected chip falls back to the palette's primary pair.
void SelectChip::setSolidSelection(std::function<QColor()> fill, std::function<QColor()> ink) {
    m_solid = true;
    m_solidFill = std::move(fill);
    m_solidInk = std::move(ink);
    update();
}

void SelectChip::setAccent(std::function<QColor()> accent) {
    m_accent = std::move(accent);
    update();
}

void SelectChip::setIconTone(std::function<QColor()> tone, int side) {
    m_iconTone = std::move(tone);
    // Sides below 8 are raised to 8. The side counts in sizeHint too, hence the new geometry.
    m_iconSide = std::max(8, side);
    updateGeometry();
    update();
}

QSize SelectChip::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge.withWeight(700)));
    // A selected filter chip grows by its check mark.
    const bool mark = (m_checkMark && m_selected) || !m_icon.isEmpty();
    // A label 60 wide asks for 88 plain, 104 with a dot of 8, and 104 as a danger chip, whose
    // extra 16 make room for the cross painted before the label. Check mark and icon share one
    // slot and are counted once.
    return {metrics.horizontalAdvance(m_label) + (m_danger ? 44 : 28) + (mark ? m_iconSide + 6 : 0) + (m_dot ? m_dotSide + 8 : 0),
            34};
}

void SelectChip::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on this edge and up to 1.2 wide, so it reaches 0.6 outwards; the
    // inset of 1 keeps it from being cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The look of either selection; between them while a transition runs.
    const auto look = [this, &palette](bool selected, QColor& fill, QColor& border, QColor& text) {
        fill = selected ? palette.primarySoft : palette.surfaceInset;
        border = selected ? palette.primary : palette.divider;
        text = selected ? palette.onSelected : palette.textPrimary;
        // The first match wins: own solid colours, then the primary fill, then the accent tint. An
        // unselected chip with an accent has no fill, even when solid selection is on.
        if (m_solid && selected && m_solidFill && m_solidInk) {
            fill = m_solidFill();
            border = fill;
            text = m_solidInk();
        } else if (m_solid && selected) {
            fill = palette.primary;
            text = palette.onPrimary;
        } else if (m_accent && selected) {
            fill = m_accent();
            fill.setAlphaF(0.22);
            border = m_accent();
            text = palette.textPrimary;
        } else if (m_accent) {
            fill = Qt::transparent;
        }
    };
    QColor fill;
    QColor border;
    QColor text;
    double penWidth = m_selected ? 1.2 : 0.8;
    // True only strictly between the ends, where a single look is enough. A danger chip is left
    // out because its colours don't depend on the selection.
    const bool between = !m_danger && m_shown > 0.0 && m_shown < 1.0;
    if (between) {
        QColor fillOff;
        QColor borderOff;
        QColor textOff;
        QColor fillOn;
        QColor borderOn;
        QColor textOn;
        look(false, fillOff, borderOff, textOff);
        look(true, fillOn, borderOn, textOn);
        // Qt::transparent is black with no alpha, so blending from it would pass through dark
        // shades. Taking the selected fill at zero alpha makes only the opacity change.
        if (fillOff.alpha() == 0) {
            fillOff = fillOn;
            fillOff.setAlpha(0);
        }
        fill = colors::lerp(fillOff, fillOn, m_shown);
        border = colors::lerp(borderOff, borderOn, m_shown);
        text = colors::lerp(textOff, textOn, m_shown);
        // Runs from 0.8 to 1.2, the widths of the two resting states, so the outline doesn't jump
        // when the fade ends.
        penWidth = 0.8 + 0.4 * m_shown;
    } else {
        look(m_selected, fill, border, text);
    }
    // Replaces whichever look was chosen above, so on a danger chip only the check mark can still
    // show the selection.
    if (m_danger) {
        fill = palette.danger;
        fill.setAlphaF(0.10);
        border = palette.danger;
        text = palette.textPrimary;
        penWidth = 1.2;
    }
    painter.setPen(QPen(border, penWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(design::font(design::theme().text.labelLarge.withWeight(700)));
    painter.setPen(text);
    QRectF textBox = box;
    const bool checked = m_checkMark && m_selected;
    if (checked || !m_icon.isEmpty()) {
        // The mark (or the chip's icon) at the start edge, the label after it.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double side = checked ? 16 : m_iconSide;
        const QRectF mark(rtl ? box.right() - 12 - side : box.left() + 12, box.center().y() - side / 2, side, side);
        QColor ink = text;
        if (!checked && m_iconTone) {
            // The fill may be translucent, so the contrast is measured against the fill laid over
            // the surface. The icon keeps its own tone as far as that contrast allows.
            const QColor under = text_contrast::over(fill, palette.surface);
            ink = text_contrast::atLeast(m_iconTone(), {under}, text_contrast::kLargeText);
        }
        painter.save();
        // Multiplied into the painter's opacity, so one already set still counts. The mark fades
        // in only: once the chip is deselected, checked is false and the mark is gone at once.
        if (checked && between) {
            painter.setOpacity(painter.opacity() * m_shown);
        }
        app_icons::paint(painter, mark, checked ? QStringView(u"check") : QStringView(m_icon), ink);
        painter.restore();
        // The label is centred in what remains. In a chip 110 wide with a mark of 16, the mark
        // covers 13 to 29 and the text box 23 to 109, so a label 60 wide runs from 36 to 96, clear
        // of the mark.
        textBox = rtl ? box.adjusted(0, 0, -(side + 6), 0) : box.adjusted(side + 6, 0, 0, 0);
    }
    if (m_dot) {
        // The dot at the start of what is left, the label after it.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double side = m_dotSide;
        const double x = rtl ? textBox.right() - 12 - side : textBox.left() + 12;
        painter.save();
        // Only dots wider than 8 get an outline.
        painter.setPen(m_dotSide > 8 ? QPen(design::palette().outlineStrong, 1) : QPen(Qt::NoPen));
        painter.setBrush(m_dot());
        painter.drawEllipse(QRectF(x, box.center().y() - side / 2, side, side));
        painter.restore();
        textBox = rtl ? textBox.adjusted(0, 0, -(side + 8), 0) : textBox.adjusted(side + 8, 0, 0, 0);
    }
    // The cross is part of the drawn text, so it is centred together with the label; the
    // accessible name stays the label alone.
    painter.drawText(textBox, Qt::AlignCenter, m_danger ? QStringLiteral("\u2715  ") + m_label : m_label);
}

// ---- Step bar --------------------------------------------------------------------------------------

namespace {
// The top margin, the size hint and the painting all use this height; a different number in one of
// them would put the title over the segments or away from them.
constexpr int kSegmentHeight = 6;
}  // namespace

// The upper bound is held at 0 or more, because std::clamp needs bounds in order; an empty list
// therefore gives step 0.
StepBar::StepBar(const QStringList& steps, int current, QWidget* parent)
    : QWidget(parent), m_steps(steps), m_current(std::clamp(current, 0, std::max<int>(0, steps.size() - 1))) {
    accessibility::setRole(this, QAccessible::ProgressBar);
    auto* column = new QVBoxLayout(this);
    // Keeps 14 pixels free above the title: the segments, which paintEvent draws itself, and a gap
    // of 8.
    column->setContentsMargins(0, kSegmentHeight + 8, 0, 0);
    column->setSpacing(0);
    m_title = page_text::label(QString(), page_text::Role::label, this);
    column->addWidget(m_title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refresh();
}

void StepBar::setCurrent(int current) {
    // With four steps, 9 becomes 3 and -1 becomes 0, so the index fits the list whenever there are
    // steps.
    m_current = std::clamp(current, 0, std::max(0, count() - 1));
    refresh();
}

void StepBar::refresh() {
    const QString title = m_steps.isEmpty() ? QString() : m_steps.value(m_current);
    page_text::setText(m_title, title);
    setAccessibleName(title);
    // Counted from one: index 1 of four steps reads "2/4".
    accessibility::setValue(this, QStringLiteral("%1/%2").arg(m_current + 1).arg(count()));
    update();
}

QSize StepBar::sizeHint() const {
    return {240, kSegmentHeight + 8 + m_title->sizeHint().height()};
}

QColor StepBar::aheadColor() {
    // A part of the control, not a text: 3:1 against the card, the muted text colour as faint as that
    // allows.
    const KivoPalette& palette = design::palette();
    const QColor card = palette.surfaceCard;
    // Goes from faint to strong and takes the first tint that reaches 3:1. Each is laid over the
    // card first, as the ratio has to be that of the colour seen. If none gets there, the solid
    // text colour is returned whatever its ratio.
    for (const double opacity : {0.35, 0.5, 0.65, 0.8}) {
        const QColor tint = text_contrast::over(colors::withOpacity(palette.textSecondary, opacity), card);
        if (text_contrast::ratio(tint, card) >= 3.0) {
            return tint;
        }
    }
    QColor solid = palette.textSecondary;
    solid.setAlphaF(1.0);
    return solid;
}

void StepBar::paintEvent(QPaintEvent*) {
    // Also keeps the division by the number of steps below from meeting zero.
    if (m_steps.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const KivoPalette& palette = design::palette();
    const double gap = 6;
    const int n = count();
    // Four steps in a width of 240 give (240 - 18) / 4 = 55.5 each, and the third starts at 123.
    const double segment = (width() - gap * (n - 1)) / n;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor ahead = aheadColor();
    for (int i = 0; i < n; ++i) {
        const double offset = i * (segment + gap);
        // Right to left the row is mirrored: in that example the first segment starts at 184.5 and
        // ends at the right edge.
        const double x = rtl ? width() - offset - segment : offset;
        // The current step counts as reached, so index 1 of four fills two segments.
        painter.setBrush(i <= m_current ? palette.primary : ahead);
        painter.drawRoundedRect(QRectF(x, 0, segment, kSegmentHeight), kSegmentHeight / 2.0,
                                kSegmentHeight / 2.0);
    }
}

// ---- Summary row -----------------------------------------------------------------------------------

SummaryRow::SummaryRow(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : QWidget(parent), m_icon(icon) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    if (!icon.isEmpty()) {
        row->addSpacing(18);  // the icon, painted at the start edge
    }
    m_label = page_text::label(label, page_text::Role::secondary, this);
    m_value = page_text::label(value, page_text::Role::strong, this);
    row->addWidget(m_label, 1);
    row->addWidget(m_value);
    // The value stands at the row's end edge. The side is picked from the direction here, and
    // AlignAbsolute stops Qt from mirroring it a second time.
    m_value->setAlignment(Qt::AlignVCenter |
                          (layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight) |
                          Qt::AlignAbsolute);
}

void SummaryRow::setValue(const QString& value) {
    page_text::setText(m_value, value);
    // Worked out again from the direction at the time of the call, which may differ from the one
    // the row was built in.
    m_value->setAlignment(Qt::AlignVCenter |
                          (layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight) |
                          Qt::AlignAbsolute);
}

void SummaryRow::paintEvent(QPaintEvent*) {
    if (m_icon.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The 18 has to match the space the constructor reserves in the row, or the icon would run
    // into the label.
    const QRectF box(rtl ? width() - 18 : 0, (height() - 18) / 2.0, 18, 18);
    app_icons::paint(painter, box, m_icon, page_text::color(page_text::Role::secondary));
}

// ---- List row --------------------------------------------------------------------------------------

ListRow::ListRow(const QString& title, const QString& subtitle, const QString& icon,
                 std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 0.99), m_icon(icon), m_fullTitle(title), m_fullSubtitle(subtitle) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    if (!icon.isEmpty()) {
        // The icon tile, painted at the start edge; a layout adds no spacing beside a spacer, so the gap to
        // the titles is part of it.
        row->addSpacing(36 + row->spacing());
    }
    auto* titles = new QVBoxLayout();
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    m_title = page_text::label(title, page_text::Role::strong, this);
    m_subtitle = page_text::label(subtitle, page_text::Role::caption, this);
    m_subtitle->setVisible(!subtitle.isEmpty());
    for (QLabel* label : {m_title, m_subtitle}) {
        // A press on the text goes through the label to the row, so the whole row takes the tap.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The row's width must not follow the label's text: the text is cut to the width, so a
        // width that followed the text would change with each cut. The label takes what is left,
        // down to 40.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(40);
        label->installEventFilter(this);  // one line each, cut with an ellipsis at the text's own end
    }
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    row->addLayout(titles, 1);
    m_trailing = new QHBoxLayout();
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(8);
    row->addLayout(m_trailing);
    setAccessibleName(title);
    // Tested before onTap is moved into the connection below. A row without an action is not
    // interactive and is announced as a list item.
    setInteractive(static_cast<bool>(onTap));
    if (onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &TapControl::tapped, this, [action = std::move(onTap)] { action(); });
    } else {
        accessibility::setRole(this, QAccessible::ListItem);
    }
    setFocusRingRadius(16);
}

bool ListRow::eventFilter(QObject* watched, QEvent* event) {
    // Both events move the point where the text must be cut. By the time a resize is delivered,
    // width() already gives the new width. The event is only watched and goes on to the base
    // class.
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        if (watched == m_title) {
            elide(m_title, m_fullTitle);
        } else if (watched == m_subtitle) {
            elide(m_subtitle, m_fullSubtitle);
        }
    }
    return TapControl::eventFilter(watched, event);
}

// A text wider than its line ends in an ellipsis where the text itself ends (the right for English in
// an Arabic row too), instead of being clipped at the row's start edge; the whole text is the tooltip.
void ListRow::setSubtitleLines(int lines) {
    m_subtitleLines = std::max(1, lines);
    // The label's size may stay the same, so no resize event can be relied on to cut the text
    // anew.
    elide(m_subtitle, m_fullSubtitle);
}

// Cuts from the full text, not from the one on show, so words come back when the row grows. A
// subtitle allowed several lines is broken by painted_text::lines; everything else is cut to one
// line by the font metrics.
void ListRow::elide(QLabel* label, const QString& full) {
    const int width = std::max(0, label->width());
    QString shown;
    bool whole = true;
    if (label == m_subtitle && m_subtitleLines > 1) {
        const QStringList lines =
            painted_text::lines(label->font(), full, width, m_subtitleLines, layoutDirection());
        shown = lines.join(QLatin1Char('\n'));
        // Joined with spaces and stripped of extra blanks on both sides, so line breaks alone
        // don't count as a cut: "one two" shown as "one" over "two" gets no tooltip, while a
        // dropped word or an added ellipsis does.
        whole = lines.join(QLatin1Char(' ')).simplified() == full.simplified();
    } else {
        shown = label->fontMetrics().elidedText(full, Qt::ElideRight, width);
        whole = shown == full;
    }
    // A new text makes the label ask for layout, which may resize it and lead back here through
    // the event filter; leaving an equal text alone ends that circle.
    if (label->text() != shown) {
        label->setText(shown);
    }
    label->setToolTip(whole ? QString() : full);
}

void ListRow::setTitle(const QString& title) {
    if (title == m_fullTitle) {
        return;
    }
    m_fullTitle = title;
    page_text::setText(m_title, title);
    // Assistive tools get the whole title, however much of it is cut on screen.
    setAccessibleName(title);
    // The new text was set whole and the label may keep its size, so it is cut here without
    // waiting for a resize.
    elide(m_title, m_fullTitle);
}

void ListRow::setSubtitle(const QString& subtitle) {
    if (subtitle == m_fullSubtitle) {
        return;
    }
    m_fullSubtitle = subtitle;
    page_text::setText(m_subtitle, subtitle);
    // Hidden when empty, so it takes no line and no spacing below the title.
    m_subtitle->setVisible(!subtitle.isEmpty());
    elide(m_subtitle, m_fullSubtitle);
}

void ListRow::addTrailing(QWidget* widget) {
    m_trailing->addWidget(widget, 0, Qt::AlignVCenter);
}

void ListRow::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.divider, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 16, 16);
    // The tile belongs to the icon: a row without one paints no tile, not even behind a leading
    // widget.
    if (m_icon.isEmpty()) {
        return;
    }
    const QRectF tile = iconTile();
    const QColor accent = page_text::color(m_iconRole);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(accent, 0.12));
    painter.drawRoundedRect(tile, 10, 10);
    // A leading widget stands in for the glyph on the same tile. Otherwise the inset of 8 leaves
    // the glyph 20 by 20.
    if (m_leading == nullptr) {
        app_icons::paint(painter, tile.adjusted(8, 8, -8, -8), m_icon, accent);
    }
}

QRectF ListRow::iconTile() const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The 12 repeats the row's side margin and the 36 the space reserved in the constructor. Left
    // to right the tile covers 12 to 48 and the titles start at 60; right to left in a row 300
    // wide it covers 252 to 288.
    return {rtl ? width() - 12 - 36.0 : 12.0, (height() - 36) / 2.0, 36, 36};
}

void ListRow::setLeadingWidget(QWidget* widget) {
    // Without this, passing the current widget again would delete it and then use it.
    if (m_leading == widget) {
        return;
    }
    // The row owns its leading widget and deletes the one it replaces. Passing null leaves the
    // tile to the icon again.
    delete m_leading;
    m_leading = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeLeading();
        // setParent hides a widget, so it has to be shown again, after it has been placed.
        widget->show();
    }
    update();
}

void ListRow::placeLeading() {
    if (m_leading == nullptr) {
        return;
    }
    // The widget keeps its own size and is only centred: 24 by 24 in a row 56 high, left to right,
    // has its centre at 30, 28 and goes to 18, 16.
    const QSize size = m_leading->size();
    const QPointF centre = iconTile().center();
    m_leading->move(static_cast<int>(std::lround(centre.x() - size.width() / 2.0)),
                    static_cast<int>(std::lround(centre.y() - size.height() / 2.0)));
}

void ListRow::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    // No layout manages the leading widget, so it has to follow the tile here: the tile's middle
    // moves with the row's height and, right to left, with its width.
    placeLeading();
}

void ListRow::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // The tile changes sides with the direction, which need not come with a resize.
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeLeading();
    }
}

void ListRow::setIconRole(page_text::Role role) {
    m_iconRole = role;
    update();
}

namespace page_buttons {

namespace {

ZeltoLiquidButton* make(const QString& text, const QString& objectName, QWidget* parent, int height) {
    auto* button = new ZeltoLiquidButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    // A height of 0 or less leaves the button at its own height.
    if (height > 0) {
        button->setRequestedHeight(height);
    }
    return button;
}

}  // namespace

ZeltoLiquidButton* primary(const QString& text, const QString& objectName, QWidget* parent, int height) {
    ZeltoLiquidButton* button = make(text, objectName, parent, height);
    // The colour is read from the palette once, when the button is made.
    button->setFill(design::palette().primary);
    return button;
}

ZeltoLiquidButton* secondary(const QString& text, const QString& objectName, QWidget* parent, int height) {
    ZeltoLiquidButton* button = make(text, objectName, parent, height);
    button->setGlass(true);
    return button;
}

}  // namespace page_buttons

// Wraps the fixed colour in a function, so both constructors share one way of painting.
RoundTintBadge::RoundTintBadge(QString icon, QColor colour, int side, int iconSide, double tint, double ratio,
                               QWidget* parent)
    : RoundTintBadge(std::move(icon), Ink([colour] { return colour; }), side, iconSide, tint, ratio, parent) {}

RoundTintBadge::RoundTintBadge(QString icon, Ink ink, int side, int iconSide, double tint, double ratio,
                               QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_ink(std::move(ink)), m_iconSide(iconSide), m_tint(tint),
      m_ratio(ratio) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundTintBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Asked for at each paint, so the badge may change colour without being rebuilt; m_ink must
    // not be empty.
    const QColor colour = m_ink();
    const QColor fill = colors::withOpacity(colour, m_tint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
    // The glyph lies on its own tint, so its contrast is measured against that tint over the card
    // colour. This takes the badge to stand on a card; over another background the ratio reached
    // may differ.
    const QColor behind = text_contrast::over(fill, design::palette().surfaceCard);
    const double side = m_iconSide;
    app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                     text_contrast::atLeast(colour, {behind}, m_ratio));
}

PageDivider::PageDivider(QWidget* parent, Ink ink) : QWidget(parent), m_ink(std::move(ink)) {
    setFixedHeight(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageDivider::paintEvent(QPaintEvent* /*event*/) {
    // Without an ink of its own the line takes the palette's divider colour, read at each paint.
    QPainter(this).fillRect(rect(), m_ink ? m_ink() : design::palette().divider);
}

GlyphView::GlyphView(QString icon, int size, Ink ink, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_ink(std::move(ink)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GlyphView* GlyphView::inRole(QString icon, page_text::Role role, int size, QWidget* parent) {
    // Captures the role, not its colour, so the colour is looked up again at each paint.
    return new GlyphView(
        std::move(icon), size, [role] { return page_text::color(role); }, parent);
}

// Returns the view itself, so the call can be chained to its creation. An empty name leaves the
// usual icon in both directions.
GlyphView* GlyphView::inRightToLeft(QString icon) {
    m_rightToLeftIcon = std::move(icon);
    update();
    return this;
}

GlyphView* GlyphView::turnedInRightToLeft() {
    m_turned = true;
    update();
    return this;
}

void GlyphView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const QString& icon = rightToLeft && !m_rightToLeftIcon.isEmpty() ? m_rightToLeftIcon : m_icon;
    // The two right-to-left settings add up: a replacement icon is mirrored as well if
    // turnedInRightToLeft was called. Left to right neither has an effect.
    app_icons::paintMirrored(painter, QRectF(rect()), icon, m_ink(), rightToLeft && m_turned);
}
