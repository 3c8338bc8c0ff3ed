// The lead's contact line, action buttons, stage menu, chips and the leads list's card.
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

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace leads_ui {

void runMutation(QWidget* context, QCoro::Task<bool> action, const QString& successText) {
    QCoro::connect(crm_home::runCrmMutation(context, std::move(action), successText), qApp, [](bool) {});
}

void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

QString starSuccessText(const Lead& lead) {
    return lead.starred ? QStringLiteral("Unstarred") : QStringLiteral("Starred");
}

QString contactText(const Lead& lead) {
    QStringList parts;
    if (!lead.phone.trimmed().isEmpty()) {
        parts.append(lead.phone);
    }
    if (!lead.email.trimmed().isEmpty()) {
        parts.append(lead.email);
    }
    return parts.join(QStringLiteral(" • "));
}

QString wholeNumber(double value) {
    return QString::number(static_cast<long long>(std::llround(value)));
}

}  // namespace leads_ui

namespace {

TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

}  // namespace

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
    m_text = contact.isEmpty() ? crm_home::copy(QStringLiteral("No contact saved")) : contact;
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
    return {std::max(48, base.width()), 48};
}

QSize LeadActionButton::minimumSizeHint() const {
    return {48, 48};
}

// ---- LeadChoiceChip --------------------------------------------------------------------------------

LeadChoiceChip::LeadChoiceChip(const QString& label, bool selected, std::function<void()> onTap,
                               QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected) {
    setFocusRingRadius(999);
    setAccessibleName(label);
    if (m_selected) {
        setAccessibleDescription(crm_home::copy(QStringLiteral("Selected")));
    }
    if (onTap) {
        connect(this, &TapControl::tapped, this, [onTap] { onTap(); });
    } else {
        setInteractive(false);
    }
}

QSize LeadChoiceChip::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    const int check = m_selected ? 18 + 6 : 0;
    return {QFontMetrics(font).horizontalAdvance(m_label) + check + 28, 40};
}

void LeadChoiceChip::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor card = theme.palette.surfaceCard;
    const QColor fill = m_selected ? text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.18), card)
                                   : QColor(Qt::transparent);
    painter.setBrush(fill);
    painter.setPen(QPen(m_selected ? colors::withOpacity(theme.scheme.primary, 0.55) : theme.palette.outlineStrong,
                        m_selected ? 1.4 : 1));
    painter.drawRoundedRect(box, radius, radius);
    const QColor background = m_selected ? fill : card;
    const QColor foreground =
        text_contrast::readableOn(background, {theme.palette.primaryText, theme.scheme.onSurface});
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int check = m_selected ? 18 + 6 : 0;
    const int contentWidth = check + metrics.horizontalAdvance(m_label);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = (width() - contentWidth) / 2.0;
    if (m_selected) {
        const double iconX = rtl ? x + contentWidth - 18 : x;
        app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), QStringLiteral("check"), foreground);
    }
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + check, 0, metrics.horizontalAdvance(m_label) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// ---- LeadStageActionButton -------------------------------------------------------------------------

LeadStageActionButton::LeadStageActionButton(const Lead& lead, AppState& store, QWidget* parent)
    : TapControl(parent), m_lead(lead), m_store(&store) {
    setFocusRingRadius(999);
    setToolTip(crm_home::copy(QStringLiteral("Change stage")));
    setAccessibleName(crm_home::copy(QStringLiteral("Stage")));
    setAccessibleDescription(crm_home::copy(QStringLiteral("Change stage")));
    setMinimumHeight(48);
    connect(this, &TapControl::tapped, this, [this] {
        QMenu* menu = buildMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

QMenu* LeadStageActionButton::buildMenu(QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(crm_home::copy(QStringLiteral("Change stage")));
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 16px 4px 8px;}"));
    QPointer<LeadStageActionButton> self(this);
    for (const LeadStatus stage : leads_rules::kStages) {
        const bool current = stage == m_lead.status;
        QAction* action = menu->addAction(
            app_icons::icon(current ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"),
                            current ? theme.palette.primaryText : theme.palette.textSecondary, 20),
            crm_home::copy(crm_home::enumLabel(stage)));
        action->setCheckable(false);
        connect(action, &QAction::triggered, menu, [self, stage] {
            if (self) {
                self->choose(stage);
            }
        });
    }
    return menu;
}

void LeadStageActionButton::choose(LeadStatus stage) {
    if (!leads_rules::movesTo(m_lead, stage)) {
        return;
    }
    leads_ui::runMutation(this, m_store->changeLeadStatus(m_lead, stage),
                          QStringLiteral("Stage changed to ") + crm_home::enumLabel(stage));
}

QSize LeadStageActionButton::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    return {QFontMetrics(font).horizontalAdvance(crm_home::copy(QStringLiteral("Stage"))) + 18 + 8 + 32, 48};
}

void LeadStageActionButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor fill = text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.10), theme.palette.surfaceCard);
    painter.setBrush(fill);
    painter.setPen(QPen(colors::withOpacity(theme.scheme.primary, 0.35), 1));
    painter.drawRoundedRect(box, radius, radius);
    const QColor foreground = text_contrast::readableOn(fill, {theme.palette.primaryText, theme.scheme.onSurface});
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString text = crm_home::copy(QStringLiteral("Stage"));
    const QFontMetrics metrics(font);
    const int contentWidth = 18 + 8 + metrics.horizontalAdvance(text);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double x = (width() - contentWidth) / 2.0;
    app_icons::paint(painter, QRectF(rtl ? x + contentWidth - 18 : x, (height() - 18) / 2.0, 18, 18),
                     QStringLiteral("sync_alt"), foreground);
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + 26, 0, metrics.horizontalAdvance(text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

// ---- LeadStarButton --------------------------------------------------------------------------------

LeadStarButton::LeadStarButton(const Lead& lead, AppState& store, QWidget* parent)
    : TapControl(parent), m_starred(lead.starred) {
    setFixedSize(44, 44);
    setFocusRingRadius(22);
    crm_tap::name(this, QStringLiteral("Star"));
    if (m_starred) {
        setAccessibleDescription(crm_home::copy(QStringLiteral("Starred")));
    }
    AppState* storePointer = &store;
    const Lead copy = lead;
    connect(this, &TapControl::tapped, this, [this, storePointer, copy] {
        leads_ui::runMutation(this, storePointer->toggleLeadStar(copy), leads_ui::starSuccessText(copy));
    });
}

void LeadStarButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_starred ? text_contrast::readableOn(theme.palette.surfaceCard,
                                                               {theme.palette.warning, theme.scheme.onSurface})
                                   : theme.palette.textSecondary;
    app_icons::paint(painter, QRectF((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22),
                     m_starred ? QStringLiteral("star") : QStringLiteral("star_border"), color);
}

// ---- LeadCard --------------------------------------------------------------------------------------

LeadCard::LeadCard(const Lead& lead, AppState& store, std::function<void()> onOpen, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 14, 16, 14), parent), m_id(lead.id) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new TypeBadge(lead.type), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    const QString name = lead.name.isEmpty() ? crm_home::copy(QStringLiteral("Unnamed Lead")) : lead.name;
    titles->addWidget(new ClampedText(name, styled(theme.text.titleMedium, 16, 800), theme.scheme.onSurface, 1));
    const QString source = lead.source.isEmpty() ? crm_home::copy(QStringLiteral("No source")) : lead.source;
    titles->addWidget(new ClampedText(source, theme.text.bodySmall, crm_home::secondaryText(), 2));
    header->addLayout(titles, 1);
    header->addWidget(new LeadStarButton(lead, store), 0, Qt::AlignTop);
    column->addLayout(header);

    // Pills.
    QList<QWidget*> pills;
    pills.append(new Pill(crm_home::copy(crm_home::enumLabel(lead.status))));
    pills.append(new StatusPill(crm_home::copy(crm_home::enumLabel(lead.priority)),
                                crm_priority::tone(lead.priority), crm_priority::glyph(lead.priority)));
    if (!lead.assignedTo.trimmed().isEmpty()) {
        pills.append(new Pill(lead.assignedTo));
    }
    if (lead.purchased) {
        pills.append(new Pill(crm_home::copyFormat(QStringLiteral("Purchased • AED {value1}"),
                                                   {{QStringLiteral("value1"), leads_ui::wholeNumber(lead.cost)}})));
    }
    pills.append(new Pill(crm_home::copyFormat(QStringLiteral("Score {value1}"),
                                               {{QStringLiteral("value1"), QString::number(AppState::leadScore(lead))}})));
    column->addWidget(new CrmWrap(pills, 6));

    column->addWidget(new LeadContactRow(lead));

    if (!lead.preferredArea.trimmed().isEmpty() || lead.budgetMax > 0) {
        const QString area =
            lead.preferredArea.isEmpty() ? crm_home::copy(QStringLiteral("Any area")) : lead.preferredArea;
        const QString line = crm_home::copyFormat(
            QStringLiteral("{value1} • {value2} BR • {value3} - {value4}"),
            {{QStringLiteral("value1"), area},
             {QStringLiteral("value2"), QString::number(lead.bedrooms)},
             {QStringLiteral("value3"), crm_home::money(lead.budgetMin)},
             {QStringLiteral("value4"), crm_home::money(lead.budgetMax)}});
        column->addWidget(new ClampedText(line, theme.text.bodyMedium, theme.scheme.onSurface, 2));
    }
    if (lead.nextFollowUp) {
        auto* follow = new QHBoxLayout;
        follow->setSpacing(6);
        follow->addWidget(new LeadGlyph(QStringLiteral("schedule"), theme.palette.primaryText, 16));
        follow->addWidget(new ClampedText(
                              crm_home::copyFormat(QStringLiteral("Next follow-up: {value1}"),
                                                   {{QStringLiteral("value1"), crm_home::fmtDateTime(*lead.nextFollowUp)}}),
                              theme.text.bodySmall, crm_home::secondaryText(), 1),
                          1);
        column->addLayout(follow);
    }
    if (!lead.notes.trimmed().isEmpty()) {
        column->addWidget(new ClampedText(lead.notes, theme.text.bodySmall, crm_home::secondaryText(), 2));
    }

    // Actions.
    QPointer<LeadCard> self(this);
    AppState* storePointer = &store;
    const Lead copy = lead;
    QList<QWidget*> actions;
    actions.append(new LeadStageActionButton(lead, store));
    actions.append(new LeadActionButton(QStringLiteral("Call"), QStringLiteral("phone_in_talk"), [self, copy] {
        crm_home::callLead(self, copy);
    }));
    actions.append(new LeadActionButton(QStringLiteral("WhatsApp"), QStringLiteral("chat_bubble"), [self, copy] {
        crm_home::whatsappLead(self, copy);
    }));
    actions.append(new LeadActionButton(QStringLiteral("Email"), QStringLiteral("mail_outline"), [self, copy] {
        crm_home::emailLead(self, copy);
    }));
    actions.append(new LeadActionButton(QStringLiteral("Edit"), QStringLiteral("edit_note"), [self, storePointer, copy] {
        if (self) {
            leads_ui::detach(crm_home::showCrmLeadEditor(self, *storePointer, copy));
        }
    }));
    column->addWidget(new CrmWrap(actions, 8));

    setChild(body);
    setOnTap(std::move(onOpen));
    setAccessibleName(name);
}
