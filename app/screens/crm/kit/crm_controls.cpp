// The CRM's controls: the search field, the glass and icon buttons, pills, the header and the badges.
#include "screens/crm/kit/crm_page_kit.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// ---- CrmSearchField -----------------------------------------------------------------------------------

CrmGlyph::CrmGlyph(QString icon, QColor color, int size, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_color(std::move(color)) {
    setFixedSize(size, size);
    // Mouse events pass through to the widget underneath, so the glyph never swallows a press
    // meant for the control that holds it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CrmGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    app_icons::paint(painter, QRectF(rect()), m_icon, m_color);
}

CrmSearchField::CrmSearchField(const QString& label, std::function<void(const QString&)> onChanged,
                               QWidget* parent)
    : QWidget(parent), m_label(label), m_onChanged(std::move(onChanged)) {
    const AppTheme& theme = design::theme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 4, 12, 4);
    row->setSpacing(8);
    row->addWidget(new CrmGlyph(QStringLiteral("search"), crm_home::secondaryText(), 20, this));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_floating = new QLabel(label, this);
    m_floating->setObjectName(QStringLiteral("crm_search_label"));
    // Plain text keeps a label that happens to hold markup characters from being rendered as rich
    // text.
    m_floating->setTextFormat(Qt::PlainText);
    m_floating->setFont(design::font(theme.text.bodySmall));
    m_floating->setAccessibleName(QString());
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setAccessibleName(label);
    m_edit->setFont(design::font(theme.text.bodyLarge));
    // The edit gives up its own background and border so that the rounded box drawn by
    // paintEvent() shows through it.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, theme.scheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, crm_home::secondaryText());
    m_edit->setPalette(palette);
    // Focus lands on the inner edit, not on this widget, so the filter is how the field learns
    // that its label and border have to change.
    m_edit->installEventFilter(this);
    // The equal stretches above and below keep the edit centred when the label is hidden and the
    // pair centred when both show.
    column->addStretch(1);
    column->addWidget(m_floating);
    column->addWidget(m_edit);
    column->addStretch(1);
    row->addLayout(column, 1);
    setMinimumHeight(56);
    // textChanged also fires for text set by code, so setText() reaches the callback just as
    // typing does. The label is placed first, so a callback that asks isLabelFloating() gets the
    // answer for the new text.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        placeLabel();
        if (m_onChanged) {
            m_onChanged(text);
        }
    });
    // Nothing has changed yet at this point, so this first call is what puts the label into the
    // empty field as its placeholder.
    placeLabel();
}

bool CrmSearchField::isLabelFloating() const {
    // The text is tested untrimmed, so a single space is enough to keep the label floating.
    return m_edit->hasFocus() || !m_edit->text().isEmpty();
}

void CrmSearchField::placeLabel() {
    // The label sits in the field while it is empty and idle, and floats above the text otherwise.
    const bool floating = isLabelFloating();
    // The label shows either here or as the placeholder below, never in both places. While hidden
    // it takes no room in the column.
    m_floating->setVisible(floating);
    m_edit->setPlaceholderText(floating ? QString() : m_label);
    // The candidates stand in order of preference: a focused label takes the primary colour if
    // that reads well enough on the inset surface, otherwise the on-surface colour.
    crm_home::setLabelColor(m_floating, m_edit->hasFocus() ? text_contrast::readableOn(design::palette().surfaceInset,
                                                                                        {design::theme().scheme.primary,
                                                                                         design::theme().scheme.onSurface})
                                                           : crm_home::secondaryText());
    // The border colour in paintEvent() depends on the edit's focus, and a focus change in the
    // child does not repaint this parent by itself.
    update();
}

bool CrmSearchField::eventFilter(QObject* watched, QEvent* event) {
    // Qt moves the focus before it sends these events, so hasFocus() already gives the new state
    // in placeLabel(). The event is only observed and still goes on to the edit, which needs it
    // for its cursor.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        placeLabel();
    }
    return QWidget::eventFilter(watched, event);
}

QString CrmSearchField::text() const {
    return m_edit->text();
}

void CrmSearchField::setText(const QString& text) {
    // QLineEdit signals only real changes, so setting the text it already holds does not run the
    // callback.
    m_edit->setText(text);
}

void CrmSearchField::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_edit->hasFocus() ? theme.scheme.primary : theme.palette.hairline, 1));
    painter.setBrush(theme.palette.surfaceInset);
    // The half-pixel inset centres the one-pixel stroke on a pixel row, so it stays crisp and is
    // not cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

// ---- Buttons ------------------------------------------------------------------------------------------

CrmGlassButton::CrmGlassButton(const QString& label, const QString& icon, std::function<void()> action,
                               bool primary, QWidget* parent)
    : TapControl(parent), m_label(label), m_icon(icon), m_primary(primary) {
    setFocusRingRadius(999);
    setAction(std::move(action));
    // The connection is made once and looks up m_action at tap time, so setAction() needs no
    // reconnecting. The action runs from a local copy: it may replace m_action or delete the
    // button while it is still running, and must not destroy its own closure.
    connect(this, &TapControl::tapped, this, [this] {
        if (isUsable()) {
            const auto action = m_action;
            action();
        }
    });
}

// Passing an empty function disables the button, because refresh() derives the enabled state from
// the action.
void CrmGlassButton::setAction(std::function<void()> action) {
    m_action = std::move(action);
    refresh();
}

void CrmGlassButton::setLabel(const QString& label) {
    m_label = label;
    refresh();
    // sizeHint() is measured from the label, so the layout must be told to ask again or the button
    // keeps its old width.
    updateGeometry();
}

void CrmGlassButton::setLabelAsWritten(bool asWritten) {
    m_labelAsWritten = asWritten;
    refresh();
    updateGeometry();
}

QString CrmGlassButton::shownLabel() const {
    return m_labelAsWritten ? m_label : design::context().copy(m_label);
}

void CrmGlassButton::setButtonEnabled(bool enabled) {
    // The flag is kept apart from the action, so giving a disabled button a new action does not
    // enable it: isUsable() needs both.
    m_enabled = enabled;
    refresh();
}

bool CrmGlassButton::isUsable() const {
    return m_enabled && static_cast<bool>(m_action);
}

// The single place that carries the button's state over to the widget. Every setter that changes
// the label, the action or the enabled flag must end up here, or the accessible name and the tap
// behaviour drift away from what is painted.
void CrmGlassButton::refresh() {
    setAccessibleName(shownLabel());
    setInteractive(isUsable());
    setEnabled(isUsable());
    update();
}

QSize CrmGlassButton::sizeHint() const {
    // The font must stay the same as in paintContent(), otherwise the measured width no longer
    // fits the drawn label.
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    const int text = QFontMetrics(font).horizontalAdvance(shownLabel());
    // 18 for the icon and 8 for the gap after it. A label 60 wide with an icon gives 60 + 26 + 40
    // = 126; painting reserves only 32 for the sides, so at this width 68 are left for the 60 and
    // nothing is elided.
    const int iconPart = m_icon.isEmpty() ? 0 : 18 + 8;
    return {text + iconPart + 40, 44};
}

QSize CrmGlassButton::minimumSizeHint() const {
    // A tight layout may squeeze the button to 96, where paintContent() elides the label. A button
    // whose full width is below 96 keeps that width as its minimum.
    return {std::min(sizeHint().width(), 96), 44};
}

void CrmGlassButton::setTonal(bool tonal) {
    m_tonal = tonal;
    // Only colours depend on the tonal flag, so a repaint is enough and the layout is left alone.
    update();
}

void CrmGlassButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const bool usable = isUsable();
    const bool filled = m_primary || m_tonal;
    QColor fill = m_primary ? theme.scheme.primary : QColor(Qt::transparent);
    QColor foreground = m_primary ? theme.scheme.onPrimary : theme.palette.primaryText;
    // Primary wins when both flags are set. The tonal ink is checked against the fill laid over
    // the card colour, because the fallback fill is only 16 % opaque and its own value is not the
    // colour the eye sees.
    if (m_tonal && !m_primary) {
        const bool container = theme.scheme.secondaryContainer.isValid();
        fill = container ? theme.scheme.secondaryContainer
                         : colors::withOpacity(theme.scheme.secondary, 0.16);
        foreground = page_text::readable(container && theme.scheme.onSecondaryContainer.isValid()
                                             ? theme.scheme.onSecondaryContainer
                                             : theme.scheme.onSurface,
                                         text_contrast::over(fill, theme.palette.surfaceCard));
    }
    // This comes after the primary and tonal choices so that it overrides both: an unusable button
    // loses its accent but keeps its filled or outlined shape.
    if (!usable) {
        fill = filled ? theme.palette.surfaceInset : QColor(Qt::transparent);
        foreground = theme.palette.textDisabled;
    }
    painter.setBrush(fill);
    painter.setPen(filled ? QPen(Qt::NoPen)
                          : QPen(usable ? theme.palette.outlineStrong : theme.palette.hairline, 1));
    painter.drawRoundedRect(box, radius, radius);
    // The hover veil lies over the fill but under the icon and label, so those keep their full
    // colour.
    if (isHovered() && usable) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            colors::withOpacity(m_primary ? theme.scheme.onPrimary : theme.scheme.primary, 0.08));
        painter.drawRoundedRect(box, radius, radius);
    }
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString text = shownLabel();
    const QFontMetrics metrics(font);
    const int iconPart = m_icon.isEmpty() ? 0 : 18 + 8;
    // 16 is kept free on each side. The clamp matters for a very narrow button, where the
    // subtraction would go below zero.
    const int available = std::max(0, width() - 32 - iconPart);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, available);
    // The elided text is measured, not the full label, so a shortened label is still centred
    // together with its icon.
    const int contentWidth = iconPart + metrics.horizontalAdvance(shown);
    // Icon and text are placed by hand as one centred block, so right-to-left has to be mirrored
    // here. With width 126 and a text of 60 the block is 86 wide and starts at 20: left-to-right
    // puts the icon at 20 and the text at 46, right-to-left puts the text at 20 and the icon at
    // 88.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = (width() - contentWidth) / 2.0;
    if (!m_icon.isEmpty()) {
        const double iconX = rtl ? x + contentWidth - 18 : x;
        app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon, foreground);
    }
    const double textX = rtl ? x : x + iconPart;
    painter.setPen(foreground);
    // The box is exactly as wide as the text plus one pixel of slack, so that rounding does not
    // clip the last letter.
    painter.drawText(QRectF(textX, 0, metrics.horizontalAdvance(shown) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, shown);
}

CrmIconAction::CrmIconAction(const QString& label, const QString& icon, std::function<void()> action,
                             QWidget* parent)
    : TapControl(parent), m_icon(icon) {
    setFixedSize(44, 44);
    // Half of the fixed 44, so the focus ring follows the circle.
    setFocusRingRadius(22);
    crm_tap::name(this, label);
    // onTap() reports false for an empty action. The button then stays visible but is not
    // interactive, and paintContent() draws its icon in the disabled colour.
    if (!crm_tap::onTap(this, std::move(action))) {
        setInteractive(false);
    }
}

void CrmIconAction::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(theme.palette.outlineStrong, 1));
    painter.setBrush(isHovered() ? colors::withOpacity(theme.scheme.primary, 0.08) : QColor(Qt::transparent));
    painter.drawEllipse(box);
    // (44 - 20) / 2 = 12 centres the icon. It relies on the fixed size set in the constructor.
    app_icons::paintFace(painter, QRectF(12, 12, 20, 20), m_icon,
                         isInteractive() ? theme.palette.primaryText : theme.palette.textDisabled);
}

// ---- Chips and labels ---------------------------------------------------------------------------------

namespace {

// Used for both measuring and painting the buyer / seller badge, so the two cannot disagree about
// the text width.
QFont chipFont() {
    TextStyle style = design::theme().text.labelSmall;
    style.size = 11.5;
    style.weight = 800;
    return design::font(style);
}

// The chip's text colour: the status colour when it reads at 4.5:1 on the tinted fill over a card.
QColor chipTextColor(const QColor& color) {
    const AppTheme& theme = design::theme();
    const QColor card = theme.palette.surfaceCard;
    // The fill is translucent, so contrast is judged on the colour that results once it lies on
    // the card. The 0.12 has to match the tint the badge paints.
    const QColor fill = text_contrast::over(colors::withOpacity(color, 0.12), card);
    // A status colour may carry alpha of its own; the text is drawn and judged solid.
    QColor opaque = color;
    opaque.setAlphaF(1.0);
    return text_contrast::readableOn(fill, {opaque, theme.scheme.onSurface});
}

}  // namespace

namespace crm_home {

StatusPill* statusChip(const QString& label, PillTone tone, const QString& icon, QWidget* parent) {
    auto* chip = new StatusPill(label, tone, icon, parent);
    // TypeBadge paints itself with the same 0.12 fill and 0.27 outline, so change both together to
    // keep the chips alike.
    chip->setTint(0.12, 0.27);
    return chip;
}

}  // namespace crm_home

namespace crm_priority {

QString glyph(Priority priority) {
    switch (priority) {
        case Priority::low:
            return QStringLiteral("arrow_downward");
        case Priority::medium:
            return QStringLiteral("drag_handle");
        case Priority::high:
            return QStringLiteral("arrow_upward");
        case Priority::urgent:
            return QStringLiteral("priority_high");
    }
    // Reached only for a value outside the enumerators. The switch has no default case, so a
    // compiler that checks enum switches can point out a newly added priority.
    return QStringLiteral("drag_handle");
}

PillTone tone(Priority priority) {
    switch (priority) {
        case Priority::low:
            return PillTone::primary;
        case Priority::medium:
            return PillTone::info;
        case Priority::high:
            return PillTone::warning;
        case Priority::urgent:
            return PillTone::danger;
    }
    // An unknown value gets no accent at all, while glyph() falls back to the medium sign.
    return PillTone::neutral;
}

StatusPill* pill(Priority priority, QWidget* parent) {
    return crm_home::statusChip(crm_home::enumLabel(priority), tone(priority), glyph(priority), parent);
}

}  // namespace crm_priority

Pill::Pill(const QString& text, std::optional<QColor> fill, QWidget* parent)
    : QWidget(parent), m_text(text), m_fill(std::move(fill)) {
    setAccessibleName(design::context().copy(text));
    // A layout may not stretch or shrink the pill beyond sizeHint(), which keeps its rounded ends
    // close to the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

namespace {
QFont pillFont() {
    TextStyle style = design::theme().text.labelMedium;
    style.size = 12;
    return design::font(style);
}
}  // namespace

QSize Pill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    // 10 of padding on each side, and never lower than 24: a text 50 wide in a font 15 high gives
    // 70 by 24, since 15 + 8 = 23 is raised to the minimum.
    return {metrics.horizontalAdvance(design::context().copy(m_text)) + 20, std::max(24, metrics.height() + 8)};
}

void Pill::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_fill.value_or(colors::withOpacity(theme.scheme.onSurface, 0.08));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(theme.scheme.onSurface, 0.12), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The fill may be translucent, as the default is, so the ink is chosen for the blend of fill
    // and card. The second candidate is derived from that blend and covers caller-given fills on
    // which the on-surface colour would not read.
    const QColor behind = text_contrast::over(fill, theme.palette.surfaceCard);
    painter.setPen(text_contrast::readableOn(behind, {theme.scheme.onSurface, colors::contrastOn(behind)}));
    painter.setFont(pillFont());
    painter.drawText(rect(), Qt::AlignCenter, design::context().copy(m_text));
}

Header::Header(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    const AppTheme& theme = design::theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = crm_home::label(design::context().copy(title), theme.text.titleLarge, theme.scheme.onSurface, this);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_subtitle =
        crm_home::label(design::context().copy(subtitle), theme.text.bodyMedium, crm_home::secondaryText(), this);
    m_subtitle->setWordWrap(true);
    // The label is created even for an empty subtitle, so subtitleLabel() never returns null.
    // Hidden, it takes neither height nor spacing in the column.
    m_subtitle->setVisible(!subtitle.isEmpty());
    column->addWidget(m_subtitle);
}

TypeBadge::TypeBadge(LeadType type, QWidget* parent) : QWidget(parent), m_type(type) {
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString TypeBadge::text() const {
    return design::context().copy(m_type == LeadType::buyer ? QStringLiteral("Buyer") : QStringLiteral("Seller"));
}

QSize TypeBadge::sizeHint() const {
    const QFontMetrics metrics(chipFont());
    // 10 margin, 14 icon, 5 gap, the text and 10 margin: 39 plus the text width. paintEvent()
    // subtracts the same 39, so the numbers must change together.
    return {10 + 14 + 5 + metrics.horizontalAdvance(text()) + 10, std::max(24, metrics.height() + 8)};
}

void TypeBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base =
        crm_home::accentColor(m_type == LeadType::buyer ? CrmAccent::primary : CrmAccent::tertiary);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(base, 0.27), 1));
    painter.setBrush(colors::withOpacity(base, 0.12));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor textColor = chipTextColor(base);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirrored by hand for right-to-left. In a badge 100 wide, left-to-right has the icon at 10 to
    // 24 and the text at 29 to 90; right-to-left has the text at 10 to 71 and the icon at 76 to
    // 90.
    const double iconX = rtl ? width() - 10 - 14 : 10;
    app_icons::paint(painter, QRectF(iconX, (height() - 14) / 2.0, 14, 14),
                     m_type == LeadType::buyer ? QStringLiteral("shopping_cart") : QStringLiteral("sell"),
                     textColor);
    painter.setFont(chipFont());
    painter.setPen(textColor);
    const QRectF textBox =
        rtl ? QRectF(10, 0, width() - 39, height()) : QRectF(29, 0, width() - 39, height());
    painter.drawText(textBox, Qt::AlignCenter, text());
}
