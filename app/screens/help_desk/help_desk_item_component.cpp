// The ticket card.
#include "screens/help_desk/help_desk_item_component.h"

#include "screens/help_desk/help_desk_kit.h"
#include "services/help_desk/help_topics.h"
#include "ui/presentation/design_context.h"

namespace {

constexpr QRgb kGreenAccent = 0xFF69F0AE;

}  // namespace

VirtualCard HelpDeskItemComponent::card(const HelpDeskListData& ticket, const QString& key) {
    const bool arabic = help_desk_kit::arabic();
    const KivoPalette& palette = design::palette();
    const QString status = ticket.status.value_or(QString());
    const QString number = QStringLiteral("#") + QString::number(ticket.id.value_or(0));
    const QString subject = help_topics::ticketSubject(ticket.subject.value_or(QString()), arabic);
    const QString created = help_desk_kit::ticketDate(ticket.createdAt);
    const QString statusText = help_desk_kit::statusText(status);

    VirtualCard card;
    card.key = key;
    // The number on the primary container colours at the start, the status at the end (its colour
    // chosen by the status exactly as received).
    card.pillsFirst = true;
    card.pills.push_back(VirtualCardPill{number, {}, palette.primary});
    VirtualCardPill statusPill{statusText, {}, help_desk_kit::statusColour(help_desk_status::tone(status, false))};
    statusPill.filled = true;
    card.pills.push_back(std::move(statusPill));
    card.headLines.push_back(VirtualCardLine{created});
    card.title = subject;
    card.titleLines = 2;
    card.lines.push_back(
        VirtualCardLine{help_topics::ticketDescription(ticket.description.value_or(QString()), arabic), {}, 3});
    if (help_desk_status::isClosedLike(status)) {
        VirtualCardLine closed;
        closed.divider = true;
        closed.strong = true;
        // "Closed on:" in green accent (the card keeps it readable on its surface).
        closed.spans = {VirtualCardSpan{help_desk_kit::text(QStringLiteral("Closed on:")) + QLatin1Char(' '), QColor(kGreenAccent)},
                        VirtualCardSpan{help_desk_kit::ticketDate(ticket.updatedAt)}};
        card.lines.push_back(std::move(closed));
    }
    // The chevron is drawn mirrored right to left, so it points along the reading direction.
    VirtualCardLine view{help_desk_kit::text(QStringLiteral("View Detail"))};
    view.strong = true;
    view.tone = palette.primaryText;
    view.trailingIcon = QStringLiteral("chevron_right");
    card.lines.push_back(std::move(view));
    card.accessibleName = number + QStringLiteral(", ") + subject;
    card.accessibleDescription = statusText + QStringLiteral(", ") + created;
    return card;
}
