/*
 * Shows the store's clients as cards and carries out what is tapped on them. refresh filters and
 * sorts the store's list, turns each client left into a card and hands the cards to the virtual
 * list. The search field and the star chip change the page's filter and then call refresh, as does
 * the store when followed. Taps come back as a client id and an action id and meet in runAction,
 * which looks the client up in the store again. Changes go to the store and not to the cards.
 */
#include "screens/crm/clients/clients_page.h"

#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/clients/clients_state.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int kAvatarSize = 44;

// The parameters are taken by value, so the coroutine keeps its own card pointer and id after
// runAction has returned.
QCoro::Task<void> removeClient(QPointer<QWidget> card, AppState* state, QString id) {
    // The token is fetched before the first wait and outlives the store. Once the question is
    // answered, it tells whether `state` may still be dereferenced.
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(card, QStringLiteral("Delete client?"),
                                    QStringLiteral("This will keep deals but unlink the client."));
    const bool yes = co_await std::move(asking);
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->deleteClient(id);
        co_await std::move(deleting);
    } catch (...) {
        // runAction drops the task and never awaits it, so a failed delete has to be reported here
        // to be noticed.
        platform_errors::report(std::current_exception());
    }
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------------

VirtualCard client_cards::card(const Client& client) {
    VirtualCard card;
    card.key = client.id;
    card.title = client.name;
    VirtualCardPicture avatar;
    avatar.size = QSize(kAvatarSize, kAvatarSize);
    avatar.initials = client_list::avatarLetter(client);
    card.picture = avatar;
    // The words name what a press will do, while the icon shows how things stand: a starred client
    // gets "star" with "Unstar", any other "star_border" with "Star".
    const QString star = design::context().copy(client.starred ? QStringLiteral("Unstar") : QStringLiteral("Star"));
    VirtualCardAction starButton{kStar, client.starred ? QStringLiteral("star") : QStringLiteral("star_border"), {},
                                 star, client.starred};
    const ColorScheme& scheme = design::theme().scheme;
    // A scheme without a valid tertiary colour falls back to its secondary one.
    starButton.onTone = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    card.corner = starButton;
    // The phone number and address keep their order inside a right-to-left card.
    card.subtitle.push_back(VirtualCardLine{client.phone + QStringLiteral(" • ") + client.email, {}, 1, false, true});
    // The type is a pill's text: through the copy table, so a known type reads translated.
    card.pills.push_back(VirtualCardPill{design::context().copy(client.type), {}, {}});
    // The template is translated before the date is filled in, so a translation can place {value1}
    // where its word order needs it.
    card.pills.push_back(VirtualCardPill{
        ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Created: {value1}")), {{QStringLiteral("value1"), crm_home::fmtDate(client.createdAt)}}),
        {},
        {}});
    const QString notes = client.notes.trimmed();
    // Notes made of blanks alone add no line to the card.
    if (!notes.isEmpty()) {
        card.lines.push_back(VirtualCardLine{notes, {}, 2});
    }
    VirtualCardAction more{kMenu, QStringLiteral("more_vert"), {}, design::context().copy(QStringLiteral("More"))};
    card.actions = {more};
    // A blank name would leave the card without a spoken name, so the avatar's "?" stands in.
    card.accessibleName = client.name.trimmed().isEmpty() ? avatar.initials : client.name;
    card.accessibleDescription = client.phone + QStringLiteral(" • ") + client.email;
    return card;
}

// ---- Page ----------------------------------------------------------------------------------------------

ClientsPage::ClientsPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_clients_page"));
    // A page that replaces an earlier one for the same store takes over its search text and star
    // filter. This has to come before the field and chip are built, as both start from these
    // members.
    if (auto* previous = qobject_cast<ClientsPage*>(crm_records_ui::previousPage("clients", &state, this))) {
        m_query = previous->m_query;
        m_starredOnly = previous->m_starredOnly;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ClientsPage> self(this);
    AppState* store = &state;
    auto* search = new CrmSearchField(design::context().copy(QStringLiteral("Search clients")), [self](const QString& text) {
        if (self) {
            self->setQuery(text);
        }
    });
    // Should this reach the callback, setQuery finds an equal query and returns before refresh
    // could use m_empty and m_list, which are still null here.
    search->setText(m_query);
    auto* chip = new crm_records_ui::ChoiceChip(design::context().copy(QStringLiteral("Starred only")), m_starredOnly, [self] {
        if (self) {
            self->setStarredOnly(!self->m_starredOnly);
        }
    });
    m_starChip = chip;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openClientEditor(self, *store);
        }
    });
    auto* page = new CrmPage({}, std::nullopt, this);
    page->setObjectName(QStringLiteral("crm_clients_list"));
    page->addChild(new CrmSection(new CrmActionBar(search, {chip, add})));
    m_list = new VirtualList();
    m_list->setObjectName(QStringLiteral("crm_clients_cards"));
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Clients")));
    // Rows are named by client id and not by position, so a tap still finds its client after the
    // list has been sorted or filtered anew.
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect& at) { runAction(key, actionId, at); });
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { runAction(key, client_cards::kEdit); });
    m_empty = new CrmEmptyState(QStringLiteral("No clients"), QStringLiteral("Add a client or clear filters."),
                                QStringLiteral("people_outline"));
    page->addChild(m_empty);
    page->addChild(m_list);
    layout->addWidget(page);
    crm_list_view::keepFitted(m_list, this);
    // These calls come last because refresh uses m_empty and m_list without a null check.
    crm_home::followStore(this, state, [this] { refresh(); });
    refresh();
}



void ClientsPage::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    refresh();
}

void ClientsPage::setStarredOnly(bool starredOnly) {
    m_starredOnly = starredOnly;
    // m_starChip is declared as a plain QWidget. The cast holds because the constructor stores
    // nothing but a ChoiceChip in it.
    static_cast<crm_records_ui::ChoiceChip*>(m_starChip)->setSelected(starredOnly);
    refresh();
}

void ClientsPage::refresh() {
    const std::vector<Client> clients = client_list::visible(m_state.clients(), m_query, m_starredOnly);
    std::vector<VirtualCard> cards;
    cards.reserve(clients.size());
    for (const Client& client : clients) {
        cards.push_back(client_cards::card(client));
    }
    // Exactly one of the two is shown, and the empty state serves both an empty store and a filter
    // that matches nothing. Emptiness is read before the cards are moved into the list.
    m_empty->setVisible(cards.empty());
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

void ClientsPage::runAction(const QString& id, const QString& actionId, const QRect& at) {
    const auto found = std::find_if(m_state.clients().begin(), m_state.clients().end(),
                                    [&id](const Client& client) { return client.id == id; });
    // The client may have been deleted since the card was drawn or the menu opened; the action
    // then does nothing.
    if (found == m_state.clients().end()) {
        return;
    }
    // A copy is taken because a change to the store's list could invalidate the iterator.
    const Client client = *found;
    if (actionId == client_cards::kStar) {
        // The toast is worded from the state before the flip: a starred client gives "Unstarred".
        const QString success = client_list::starToast(client);
        auto change = m_state.toggleClientStar(client);
        [[maybe_unused]] auto running = crm_home::runCrmMutation(this, std::move(change), success);
    } else if (actionId == client_cards::kMenu) {
        QPointer<ClientsPage> self(this);
        const QString key = client.id;
        // Each menu entry holds the id and re-enters runAction with the chosen action, so the
        // client is looked up afresh when the entry is picked.
        const auto run = [self, key](const QString& chosen) {
            return [self, key, chosen] {
                if (self) {
                    self->runAction(key, chosen);
                }
            };
        };
        crm_records_ui::popMenu(
            {{QStringLiteral("Edit"), run(client_cards::kEdit)}, {QStringLiteral("Delete"), run(client_cards::kDelete)}}, this, at);
    } else if (actionId == client_cards::kEdit) {
        [[maybe_unused]] auto opening = crm_home::openClientEditor(this, m_state, client);
    } else if (actionId == client_cards::kDelete) {
        // A QCoro task starts at once and runs on after its Task object is gone, so dropping it
        // here does not cancel the deletion.
        [[maybe_unused]] auto removing = removeClient(QPointer<QWidget>(this), &m_state, client.id);
    }
}
