// The lead store's projects as painted cards.
#include "screens/lead_store/lead_project_rows.h"

#include "locale/ui_copy.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/presentation/design_context.h"

#include <QStringList>

namespace lead_project_rows {

// Turns lead store projects into the card data a list paints, and keeps unchanged cards as the
// same shared objects between updates. limitLine gives rankedCard one text that it uses both on
// the card and in the accessible description, while unavailableCard makes a card without buttons.
// Both kinds are keyed by the project's id, and LeadCardShelf::share uses that key to find the
// card it handed out last time.
QString limitLine(const LeadStoreProject& project) {
    // The project's own notice wins over the counts; it goes through the Arabic copy helper only
    // in Arabic.
    if (!project.limitationNotice.isEmpty()) {
        return DesignContext::instance().isArabic() ? ui_copy::zeltoArabicDynamicCopy(project.limitationNotice)
                                                    : project.limitationNotice;
    }
    // A missing limit, 0 and a negative one all read as no limit; the first test also protects the
    // dereference.
    if (!project.monthlyLimit || *project.monthlyLimit < 1) {
        return lead_store_texts::tr(QStringLiteral("No monthly buyer limit"));
    }
    return lead_store_texts::trFormat(QStringLiteral("{used}/{limit} buyers this month"),
                                      {{QStringLiteral("used"), QVariant::fromValue<qlonglong>(project.buyersThisMonth)},
                                       {QStringLiteral("limit"), QVariant::fromValue<qlonglong>(*project.monthlyLimit)}});
}

// The position counts from 0: with 3 projects, position 2 gets the number 3 in its title, its up
// arrow works and its down arrow is disabled because 2 < 2 fails. A single project has both arrows
// disabled.
VirtualCard rankedCard(const LeadStoreProject& project, int position, int total) {
    VirtualCard card;
    card.key = QString::number(project.id);
    card.title = QString::number(position + 1) + QStringLiteral(". ") + project.name;
    QStringList where;
    // Empty parts are skipped, so a project with only a city gets no stray separator.
    for (const QString& part : {project.developerName, project.city}) {
        if (!part.isEmpty()) {
            where.push_back(part);
        }
    }
    if (!where.isEmpty()) {
        card.subtitle.push_back(VirtualCardLine{where.join(QStringLiteral(" · ")), QStringLiteral("apartment")});
    }
    if (position == 0) {
        card.pills.push_back(VirtualCardPill{lead_store_texts::tr(QStringLiteral("Top priority")), QStringLiteral("star"),
                                             DesignContext::instance().theme().palette.primary});
    }
    const QString status = lead_store_texts::tr(project.isMonthlyLimitReached() ? QStringLiteral("Monthly limit reached")
                                                                                 : QStringLiteral("Ready for purchase"));
    const QString limit = limitLine(project);
    card.lines.push_back(VirtualCardLine{limit, {}, 2});
    // The status beside the arrows, which sit at the card's end.
    card.footer = status;
    const QString up = lead_store_texts::tr(QStringLiteral("Move up"));
    const QString down = lead_store_texts::tr(QStringLiteral("Move down"));
    card.actions = {VirtualCardAction{kMoveUp, QStringLiteral("keyboard_arrow_up"), {}, up, false, position > 0},
                    VirtualCardAction{kMoveDown, QStringLiteral("keyboard_arrow_down"), {}, down, false, position < total - 1},
                    VirtualCardAction{kDragHandle, QStringLiteral("drag_indicator"), {},
                                      lead_store_texts::tr(QStringLiteral("Use the arrows or drag to change priority."))}};
    // The arrows and the handle are 48 by 48.
    card.actionSize = 48;
    card.accessibleName = project.name;
    QStringList description = where.isEmpty() ? QStringList() : QStringList{where.join(QStringLiteral(" · "))};
    description << status << limit;
    card.accessibleDescription = description.join(QStringLiteral(" • "));
    return card;
}

VirtualCard unavailableCard(const LeadStoreProject& project) {
    VirtualCard card;
    card.key = QString::number(project.id);
    card.title = project.name;
    card.subtitle.push_back(VirtualCardLine{lead_store_texts::tr(QStringLiteral("Currently unavailable")), QStringLiteral("pause")});
    if (!project.limitationNotice.isEmpty()) {
        card.lines.push_back(VirtualCardLine{project.limitationNotice, {}, 3});
    }
    card.accessibleName = project.name;
    // front() is valid here because the subtitle line above is added unconditionally.
    card.accessibleDescription = project.limitationNotice.isEmpty()
                                     ? card.subtitle.front().text
                                     : card.subtitle.front().text + QStringLiteral(" • ") + project.limitationNotice;
    return card;
}

}  // namespace lead_project_rows

// Looks each key up in the previous call's cards and keeps the old object when the content is
// equal. The new map holds just this call's cards, so one that drops out of the list is forgotten
// and gets a new object if it returns.
std::vector<std::shared_ptr<const VirtualCard>> LeadCardShelf::share(std::vector<VirtualCard> cards) {
    QHash<QString, std::shared_ptr<const VirtualCard>> kept;
    kept.reserve(static_cast<qsizetype>(cards.size()));
    std::vector<std::shared_ptr<const VirtualCard>> shared;
    shared.reserve(cards.size());
    for (VirtualCard& card : cards) {
        std::shared_ptr<const VirtualCard> same = m_cards.value(card.key);
        if (!same || !(*same == card)) {
            same = std::make_shared<const VirtualCard>(std::move(card));
        }
        // Takes the key from the shared card, since the loop's own card may have been moved from.
        kept.insert(same->key, same);
        shared.push_back(std::move(same));
    }
    m_cards = std::move(kept);
    return shared;
}
