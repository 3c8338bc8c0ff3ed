// The lead's contact line, action button and choice chip.
#include "screens/crm/leads/lead_widgets.h"

#include "kivo/pages/clamped_text.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/leads/lead_contact.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace leads_ui {

// Starts lead actions without waiting for them, builds short texts about a lead and draws the
// small widgets that show one. runMutation and detach tie the completion of their task to the
// application object, not to the widget that started it, and do nothing with the result. The
// contact row shows the text contactText builds beside a LeadGlyph. The choice chip measures
// itself in sizeHint and draws itself in paintContent, and the two must agree on font and check
// width.
void runMutation(QWidget* context, QCoro::Task<bool> action, const QString& successText) {
    QCoro::connect(crm_home::runCrmMutation(context, std::move(action), successText), qApp, [](bool) {});
}

void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

// Expects the lead as it was before the toggle; passing the changed lead would turn the message
// round.
QString starSuccessText(const Lead& lead) {
    return lead.starred ? QStringLiteral("Unstarred") : QStringLiteral("Starred");
}

QString contactText(const Lead& lead) {
    QStringList parts;
    // Trimming serves only the blank test; the phone is shown as stored. With one part present,
    // the join adds no separator.
    if (!lead.phone.trimmed().isEmpty()) {
        parts.append(lead.phone);
    }
    if (!lead.email.trimmed().isEmpty()) {
        parts.append(lead.email);
    }
    return parts.join(QStringLiteral(" • "));
}

// Rounds to the nearest whole number, so 1234.6 reads 1235.
QString wholeNumber(double value) {
    return QString::number(checked_integer::clamped<long long>(value, checked_integer::Rounding::nearest));
}

}  // namespace leads_ui


// ---- LeadGlyph ------------------------------------------------------------------------------------

LeadGlyph::LeadGlyph(QString icon, QColor color, int size, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_color(std::move(color)) {
    setFixedSize(size, size);
}

void LeadGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    app_icons::paint(painter, QRectF(rect()), m_icon, m_color);
}

// ---- LeadContactRow --------------------------------------------------------------------------------

LeadContactRow::LeadContactRow(const Lead& lead, QWidget* parent) : QWidget(parent) {
    const AppTheme& theme = design::theme();
    const QString contact = leads_ui::contactText(lead);
    // The fallback is kept in m_text too, so text() and the accessible name match what is on
    // screen.
    m_text = contact.isEmpty() ? design::context().copy(QStringLiteral("No contact saved")) : contact;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new LeadGlyph(QStringLiteral("phone_in_talk"), crm_home::secondaryText(), 18));
    auto* text = new ClampedText(m_text, theme.text.bodyMedium, crm_home::secondaryText(), 1);
    row->addWidget(text, 1);
    setAccessibleName(m_text);
}

// ---- LeadActionButton ------------------------------------------------------------------------------

LeadActionButton::LeadActionButton(const QString& label, const QString& icon, std::function<void()> onPressed,
                                   QWidget* parent)
    : CrmGlassButton(label, icon, std::move(onPressed), false, parent) {
    setMinimumHeight(48);
}

QSize LeadActionButton::sizeHint() const {
    const QSize base = CrmGlassButton::sizeHint();
    // A base width of 30 becomes 48, while 120 stays 120; the height is 48 in either case.
    return {std::max(48, base.width()), 48};
}

QSize LeadActionButton::minimumSizeHint() const {
    // Lets a tight layout narrow the button below its label's width, but not below 48.
    return {48, 48};
}

// ---- LeadChoiceChip --------------------------------------------------------------------------------

LeadChoiceChip::LeadChoiceChip(const QString& label, bool selected, std::function<void()> onTap,
                               QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected) {
    setFocusRingRadius(999);
    setAccessibleName(label);
    // The selection is set only here in the constructor, so a changed choice needs a new chip.
    if (m_selected) {
        setAccessibleDescription(design::context().copy(QStringLiteral("Selected")));
    }
    // Calling an empty std::function throws, so a chip without an action is made non-interactive
    // instead of being connected.
    if (onTap) {
        connect(this, &TapControl::tapped, this, [onTap] { onTap(); });
    } else {
        setInteractive(false);
    }
}

QSize LeadChoiceChip::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    // An 18-pixel icon and a gap of 6. With a label 60 wide the chip asks for 88, or 112 when
    // selected; paintContent has to use the same figures.
    const int check = m_selected ? 18 + 6 : 0;
    return {QFontMetrics(font).horizontalAdvance(m_label) + check + 28, 40};
}

void LeadChoiceChip::setTint(std::function<QColor()> colour) {
    m_tint = std::move(colour);
    // A repaint is enough, since the tint does not enter into the size.
    update();
}

void LeadChoiceChip::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the outline, at most 0.7. At a height of 40
    // the box is 38 high and the radius 19, which makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor card = theme.palette.surfaceCard;
    // The tint is read as the chip paints, so a theme switch shows the new theme's colour.
    const QColor tint = m_tint ? m_tint() : QColor();
    // The translucent primary is blended over the card into the colour the text contrast is judged
    // against below.
    QColor fill = m_selected ? text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.18), card)
                             : QColor(Qt::transparent);
    QPen outline(m_selected ? colors::withOpacity(theme.scheme.primary, 0.55) : theme.palette.outlineStrong,
                 m_selected ? 1.4 : 1);
    // A valid tint replaces the selected fill and outline, but a selected chip still keeps its
    // check. An invalid colour leaves the usual look.
    if (tint.isValid()) {
        fill = text_contrast::over(colors::withOpacity(tint, 0.22), card);
        outline = QPen(colors::withOpacity(tint, 0.55), 1);
    }
    painter.setBrush(fill);
    painter.setPen(outline);
    painter.drawRoundedRect(box, radius, radius);
    // An untinted, unselected chip has a transparent fill, so the contrast is measured against the
    // card colour instead.
    const QColor background = m_selected || tint.isValid() ? fill : card;
    const QColor foreground =
        text_contrast::readableOn(background, {theme.palette.primaryText, theme.scheme.onSurface});
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int check = m_selected ? 18 + 6 : 0;
    const int contentWidth = check + metrics.horizontalAdvance(m_label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Centres check and label as one block. At width 112 with a label 60 wide, the block is 84 and
    // x is 14: the check starts at 14 and the label at 38. Right to left, the label starts at 14
    // and the check at 80, again 6 apart.
    const double x = (width() - contentWidth) / 2.0;
    if (m_selected) {
        const double iconX = rtl ? x + contentWidth - 18 : x;
        app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), QStringLiteral("check"), foreground);
    }
    // Text is drawn with the pen, which was last set here to the outline colour.
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + check, 0, metrics.horizontalAdvance(m_label) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

