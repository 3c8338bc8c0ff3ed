// Lead cards for the virtual list and board, and their buttons' actions.
#include "screens/crm/leads/lead_cards.h"

#include "kivo/pages/status_pill.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_controls.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_contact.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QMenu>
#include <QPointer>

namespace lead_cards {
namespace {

// Turns a lead and its score into card descriptions for the board and the list, and carries out
// the actions of the cards' buttons. Both builders share the helpers for name, star, stage and
// pills; runAction() matches the ids they put on the buttons and fetches the lead from the store
// by key. The cache at the end keeps built cards at two levels: by lead id, checked against the
// lead and its score, and by row index within one generation, checked against the score alone.
QString nameOf(const Lead& lead) {
    return lead.name.isEmpty() ? design::context().copy(QStringLiteral("Unnamed Lead")) : lead.name;
}

// The icon and the last field both follow the starred state, so a flipped star needs a new card.
VirtualCardAction starOf(const Lead& lead) {
    return VirtualCardAction{kStar, lead.starred ? QStringLiteral("star") : QStringLiteral("star_border"), {},
                             design::context().copy(QStringLiteral("Star")), lead.starred};
}

VirtualCardAction stageOf() {
    return VirtualCardAction{kStage, QStringLiteral("sync_alt"), design::context().copy(QStringLiteral("Stage")),
                             design::context().copy(QStringLiteral("Change stage"))};
}

VirtualCardPill priorityOf(const Lead& lead) {
    // Coloured by the store's priority colour (low in the primary colour, medium secondary, high tertiary,
    // urgent red), read as the card is made: a theme switch makes the cards again.
    return VirtualCardPill{design::context().copy(crm_home::enumLabel(lead.priority)),
                           crm_priority::glyph(lead.priority), crm_home::priorityColor(lead.priority)};
}

// The lead's kind ahead of its name, as the type badge draws it.
VirtualCardPill typeOf(const Lead& lead) {
    const bool buyer = lead.type == LeadType::buyer;
    return VirtualCardPill{design::context().copy(buyer ? QStringLiteral("Buyer") : QStringLiteral("Seller")),
                           buyer ? QStringLiteral("shopping_cart") : QStringLiteral("sell"),
                           crm_home::accentColor(buyer ? CrmAccent::primary : CrmAccent::tertiary)};
}

// The number is filled in after the copy look-up, so one table entry serves every score.
VirtualCardPill scoreOf(int score) {
    return VirtualCardPill{
        ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Score {value1}")), {{QStringLiteral("value1"), QString::number(score)}}),
        {},
        {}};
}

QString describe(const Lead& lead, const QString& contact) {
    QStringList parts{design::context().copy(crm_home::enumLabel(lead.status)), contact};
    if (lead.starred) {
        parts.append(design::context().copy(QStringLiteral("Starred")));
    }
    // Empty parts go before the join, so a starred lead without a contact reads as its stage and
    // "Starred", with no stray comma between them.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

}  // namespace

VirtualCard boardCard(const Lead& lead, int score) {
    VirtualCard card;
    card.key = lead.id;
    card.title = nameOf(lead);
    card.corner = starOf(lead);
    const QString contact = leads_ui::contactText(lead);
    // The placeholder stands in for an empty contact in this line only. The last field tells a
    // real contact from the placeholder, and describe() gets the unreplaced text, so the
    // description leaves an empty contact out.
    card.subtitle = {VirtualCardLine{contact.isEmpty() ? design::context().copy(QStringLiteral("No contact saved")) : contact,
                                     {}, 1, false, !contact.isEmpty()}};
    card.pills.push_back(priorityOf(lead));
    // Trimming is for the test alone: an assignee made of blanks gets no pill, any other is shown
    // as stored.
    if (!lead.assignedTo.trimmed().isEmpty()) {
        card.pills.push_back(VirtualCardPill{lead.assignedTo, {}, {}});
    }
    card.pills.push_back(scoreOf(score));
    // The footer takes the preferred area, then the source, then the fixed text. A blank area with
    // the source "Referral" shows "Referral".
    QString place = lead.preferredArea;
    if (place.trimmed().isEmpty()) {
        // "No area/source" is kept as written in both languages.
        place = lead.source.trimmed().isEmpty() ? QStringLiteral("No area/source") : lead.source;
    }
    card.footer = place;
    card.actions = {stageOf()};
    card.accessibleName = card.title;
    card.accessibleDescription = describe(lead, contact);
    return card;
}

VirtualCard listCard(const Lead& lead, int score) {
    VirtualCard card;
    card.key = lead.id;
    card.title = nameOf(lead);
    card.titleBadge = typeOf(lead);
    card.corner = starOf(lead);
    card.subtitle = {VirtualCardLine{lead.source.isEmpty() ? design::context().copy(QStringLiteral("No source")) : lead.source,
                                     {}, 2}};
    card.pills.push_back(VirtualCardPill{design::context().copy(crm_home::enumLabel(lead.status)), {}, {}});
    card.pills.push_back(priorityOf(lead));
    if (!lead.assignedTo.trimmed().isEmpty()) {
        card.pills.push_back(VirtualCardPill{lead.assignedTo, {}, {}});
    }
    // The cost is shown for purchased leads only.
    if (lead.purchased) {
        card.pills.push_back(VirtualCardPill{
            ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Purchased • AED {value1}")),
                                 {{QStringLiteral("value1"), leads_ui::wholeNumber(lead.cost)}}),
            {},
            {}});
    }
    card.pills.push_back(scoreOf(score));
    const QString contact = leads_ui::contactText(lead);
    card.lines.push_back(VirtualCardLine{contact.isEmpty() ? design::context().copy(QStringLiteral("No contact saved")) : contact,
                                         QStringLiteral("phone_in_talk"), 1, false, !contact.isEmpty()});
    // A known area or an upper budget above 0 brings up this line; bedrooms or a lower budget
    // alone do not. With no area, 2 bedrooms and an upper budget, the untranslated text starts
    // with "Any area • 2 BR".
    if (!lead.preferredArea.trimmed().isEmpty() || lead.budgetMax > 0) {
        // "Any area" is kept as written in both languages.
        const QString area = lead.preferredArea.isEmpty() ? QStringLiteral("Any area") : lead.preferredArea;
        card.lines.push_back(VirtualCardLine{
            ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("{value1} • {value2} BR • {value3} - {value4}")),
                                 {{QStringLiteral("value1"), area},
                                  {QStringLiteral("value2"), QString::number(lead.bedrooms)},
                                  {QStringLiteral("value3"), crm_home::money(lead.budgetMin)},
                                  {QStringLiteral("value4"), crm_home::money(lead.budgetMax)}}),
            {}, 2, true});
    }
    if (lead.nextFollowUp) {
        card.lines.push_back(
            VirtualCardLine{ui_copy::formatZeltoUiCopy(
                                design::context().copy(QStringLiteral("Next follow-up: {value1}")),
                                {{QStringLiteral("value1"), crm_home::fmtDateTime(*lead.nextFollowUp)}}),
                            QStringLiteral("alarm")});
    }
    if (!lead.notes.trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{lead.notes, {}, 2});
    }
    // The label is the key for the copy table and fills both text fields of the action. Labels and
    // icon names given here must be Latin-1, because that is how they are read.
    const auto button = [](const QString& id, const char* label, const char* icon) {
        return VirtualCardAction{id, QString::fromLatin1(icon), design::context().copy(QString::fromLatin1(label)),
                                 design::context().copy(QString::fromLatin1(label))};
    };
    card.actions = {stageOf(), button(kCall, "Call", "phone_in_talk"), button(kWhatsApp, "WhatsApp", "chat_bubble"),
                    button(kEmail, "Email", "mail_outline"), button(kEdit, "Edit", "edit_note")};
    // 8 apart; on a card whose content is under 360 wide each is half the width less 4, two to a row.
    card.actionGap = 8;
    // The 4 is half of the gap: at 300 wide a button gets 150 - 4 = 146, and two buttons with the
    // 8 between them fill the 300 again.
    card.actionsHalfBelow = 360;
    card.accessibleName = card.title;
    // The badge was set near the top of this function, so it can be read here without a test. It
    // puts the lead's type, which describe() does not mention, at the front.
    card.accessibleDescription = card.titleBadge->text + QStringLiteral(", ") + describe(lead, contact);
    return card;
}

// Makes the menu as a child of `parent` but does not show it; the caller pops it up and decides
// when it is deleted. The entry of the lead's present stage has the checked icon and can be picked
// like the others.
QMenu* stageMenu(QWidget* parent, const Lead& lead, AppState& store) {
    const AppTheme& theme = design::theme();
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(design::context().copy(QStringLiteral("Change stage")));
    // Each stage is an entry 48 px high.
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 18px;}"));
    // The QPointer becomes null when the widget is destroyed, and a picked entry then does
    // nothing. The store is held as a bare pointer, so it must outlive the menu.
    QPointer<QWidget> context(parent);
    AppState* storePointer = &store;
    for (const LeadStatus stage : leads_rules::kStages) {
        const bool current = stage == lead.status;
        QAction* action = menu->addAction(
            app_icons::icon(current ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"),
                            current ? theme.palette.primaryText : theme.palette.textSecondary, 20),
            design::context().copy(crm_home::enumLabel(stage)));
        // The lead and the stage are copied into the slot, since the caller's lead may be gone by
        // the time an entry is picked. With the menu as context object, the connection ends
        // together with it.
        QObject::connect(action, &QAction::triggered, menu, [context, storePointer, lead, stage] {
            if (context) {
                changeStage(context, *storePointer, lead, stage);
            }
        });
    }
    return menu;
}

void changeStage(QWidget* context, AppState& store, const Lead& lead, LeadStatus stage) {
    // The menu offers the present stage too, so each pick is put to movesTo() first. A refused
    // move reaches neither the store nor runMutation().
    if (!leads_rules::movesTo(lead, stage)) {
        return;
    }
    leads_ui::runMutation(context, store.changeLeadStatus(lead, stage),
                          QStringLiteral("Stage changed to ") + crm_home::enumLabel(stage));
}

// Carries out the button `actionId` for the lead with the id `key`. The lead comes from the store
// at the time of the click, not from the card, so the action works on the current record. A key
// that the store does not find, or an id not listed here, does nothing.
void runAction(QWidget* context, AppState& store, const QString& key, const QString& actionId, const QRect& box) {
    const std::optional<int> index = store.leadIndex(key);
    if (!index) {
        return;
    }
    // This is a copy on purpose. C++ leaves open which argument of runMutation() is evaluated
    // first, and with a copy starSuccessText() sees the lead as it was before the toggle in either
    // order.
    const Lead lead = store.leads()[static_cast<std::size_t>(*index)];
    if (actionId == kStar) {
        leads_ui::runMutation(context, store.toggleLeadStar(lead), leads_ui::starSuccessText(lead));
    } else if (actionId == kStage) {
        QMenu* menu = stageMenu(context, lead, store);
        // popup() returns at once, so the menu cannot be deleted here; it deletes itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // popup() takes the menu's top left corner in global coordinates, so `box` must be global
        // too. Right to left, the menu's width is subtracted to line up the right edges: an edge
        // at 500 and a menu 180 wide give x = 320.
        menu->popup(context->layoutDirection() == Qt::RightToLeft ? box.bottomRight() - QPoint(menu->sizeHint().width(), 0)
                                                                  : box.bottomLeft());
    } else if (actionId == kCall) {
        crm_home::callLead(context, lead);
    } else if (actionId == kWhatsApp) {
        crm_home::whatsappLead(context, lead);
    } else if (actionId == kEmail) {
        crm_home::emailLead(context, lead);
    } else if (actionId == kEdit) {
        leads_ui::detach(crm_home::showCrmLeadEditor(context, store, lead));
    }
}

}  // namespace lead_cards

LeadCardCache::Entry& LeadCardCache::entryOf(const Lead& lead, int score) {
    // An id seen for the first time gets a default entry. Even if that happened to equal the lead
    // and score, its cards are still null and get built on request.
    Entry& entry = m_entries[lead.id];
    // A difference in the lead or the score drops both cards together, since either may show the
    // old values.
    if (!(entry.lead == lead) || entry.score != score) {
        entry = Entry{lead, score, nullptr, nullptr};
    }
    return entry;
}

const LeadCardCache::Card& LeadCardCache::boardCard(const Lead& lead, int score) {
    Entry& entry = entryOf(lead, score);
    // Each form is built when first asked for, so a lead shown only on the board never costs a
    // list card here.
    if (!entry.board) {
        entry.board = std::make_shared<const VirtualCard>(lead_cards::boardCard(lead, score));
    }
    return entry.board;
}

const LeadCardCache::Card& LeadCardCache::listCard(const Lead& lead, int score) {
    Entry& entry = entryOf(lead, score);
    if (!entry.list) {
        entry.list = std::make_shared<const VirtualCard>(lead_cards::listCard(lead, score));
    }
    return entry.list;
}

// Gives the row at `index`, which must be 0 or more. A new generation number empties the table
// first, because an index may then stand for another lead. A reference from an earlier call must
// not be used after one that clears or grows the table.
LeadCardCache::Placed& LeadCardCache::placedAt(int index, std::uint64_t generation) {
    if (generation != m_generation) {
        m_byIndex.clear();
        m_generation = generation;
    }
    // Asking for index 7 in a table of 3 rows makes it 8 long; the rows between stay empty until
    // they are asked for.
    if (index >= static_cast<int>(m_byIndex.size())) {
        m_byIndex.resize(static_cast<std::size_t>(index) + 1);
    }
    return m_byIndex[static_cast<std::size_t>(index)];
}

// Answers repeated requests for a row without comparing whole leads: within a generation only the
// score is checked. The caller must therefore pass a new generation whenever the leads or their
// order change. A miss goes on to the cache by id, so after such a change the cards of unchanged
// leads are found there instead of being built again.
const LeadCardCache::Card& LeadCardCache::placedCard(int index, const Lead& lead, int score, std::uint64_t generation,
                                                     bool board) {
    Placed& placed = placedAt(index, generation);
    Card& card = board ? placed.board : placed.list;
    // Each form remembers the score it was made for. If the score goes from 40 to 55 and only the
    // board card is asked for, the list card stays marked 40 and is renewed at its own next
    // request.
    int& madeFor = board ? placed.boardScore : placed.listScore;
    if (!card || madeFor != score) {
        // This copies the shared pointer, so the row keeps its card alive even when the entry by
        // id is replaced.
        card = board ? boardCard(lead, score) : listCard(lead, score);
        madeFor = score;
    }
    return card;
}

const LeadCardCache::Card& LeadCardCache::boardCardAt(int index, const Lead& lead, int score, std::uint64_t generation) {
    return placedCard(index, lead, score, generation, true);
}

const LeadCardCache::Card& LeadCardCache::listCardAt(int index, const Lead& lead, int score, std::uint64_t generation) {
    return placedCard(index, lead, score, generation, false);
}
