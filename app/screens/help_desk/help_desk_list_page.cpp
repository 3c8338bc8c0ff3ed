// The ticket list page.
#include "screens/help_desk/help_desk_list_page.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/virtual_list.h"
#include "locale/launchers.h"
#include "screens/help_desk/help_desk_item_component.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/help_desk_list_shimmer.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/busy_overlay.h"
#include "store/app_store.h"
#include "store/reactive.h"
#include "locale/main.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

using help_desk_kit::text;

// Builds the ticket list page and keeps it in step with its HelpDeskListState. The constructor
// makes the fixed parts once, subscribes to the state, draws, and then starts the first load. Chip
// taps, scrolling, Reload and a sent ticket go to the state, which notifies back; render() then
// lights the chips and picks the one face of m_area to show. m_shown keeps the rows with their
// cards between renders, so that render() makes only the cards that differ and an opened card
// leads back to its ticket.
constexpr QRgb kWhatsAppGreen = 0xFF25D366;


}  // namespace

HelpDeskListScreen::HelpDeskListScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_desk_list"));
    setAccessibleName(help_desk_kit::title());
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 12);
    column->setSpacing(14);

    // The support panel (supportHero).
    auto* support = SectionCard::panel(content, 10, 22);
    support->setObjectName(QStringLiteral("help_desk_support"));
    auto* supportRow = new QHBoxLayout();
    supportRow->setSpacing(14);
    // A support agent in WhatsApp green on a tint of the same green.
    supportRow->addWidget(new RoundTintBadge(QStringLiteral("support_agent"), QColor(kWhatsAppGreen), 48, 26, 0.16, 3.0, support), 0,
                          Qt::AlignTop);
    auto* supportTexts = new QVBoxLayout();
    supportTexts->setSpacing(4);
    supportTexts->addWidget(page_text::label(text(QStringLiteral("Need help?")), page_text::Role::heading, support, true));
    supportTexts->addWidget(page_text::label(
        text(QStringLiteral("Chat with customer support on WhatsApp or create a helpdesk ticket and track updates here.")),
        page_text::Role::secondary, support, true));
    supportRow->addLayout(supportTexts, 1);
    support->body()->addLayout(supportRow);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    ZeltoLiquidButton* whatsapp =
        page_buttons::primary(text(QStringLiteral("Open WhatsApp")), QStringLiteral("help_desk_whatsapp"), support);
    whatsapp->setIcon(QStringLiteral("chat"));
    whatsapp->setFill(QColor(kWhatsAppGreen));
    // Dark on the bright green: white would not read on it.
    whatsapp->setTextColor(colors::argb(0xFF17182A));
    // The link is made at the press, so it carries the helpline number held at that moment. A
    // std::exception from the launch ends here and does not leave the button's action.
    whatsapp->setSyncAction([] {
        try {
            (void)common::commonLaunchUrl(HelpDeskListState::supportChatLink().toString(QUrl::FullyEncoded));
        } catch (const std::exception&) {
            // The launcher has shown "Invalid URL: …".
        }
    });
    buttons->addWidget(whatsapp);
    // The permission is read once, while the page is built. The "+" in the header further down
    // asks for the list permission as well.
    if (HelpDeskListState::canAdd()) {
        ZeltoLiquidButton* create =
            page_buttons::secondary(text(QStringLiteral("New ticket")), QStringLiteral("help_desk_new_ticket"), support);
        create->setIcon(QStringLiteral("add"));
        create->setSyncAction([this] { openNewTicket(); });
        buttons->addWidget(create);
    }
    buttons->addStretch();
    support->body()->addLayout(buttons);
    column->addWidget(support);

    // The status chips (statusChips), equal widths across the page.
    auto* chipRow = new QHBoxLayout();
    chipRow->setSpacing(10);
    for (const HelpDeskStatus status : HelpDeskListState::chips()) {
        auto* chip = new SelectChip(HelpDeskListState::chipLabel(status), status == m_state.selected(), content);
        chip->setObjectName(QStringLiteral("help_desk_chip_") + help_desk_status::name(status));
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A tap only tells the state. The chip lights when the change comes back through render(),
        // the same path a reload event or a sent ticket takes.
        connect(chip, &TapControl::tapped, this, [this, status] { m_state.selectChip(status); });
        chipRow->addWidget(chip, 1);
        // Kept in the order of HelpDeskListState::chips(), because render() pairs the two by
        // index.
        m_chips.push_back(chip);
    }
    column->addLayout(chipRow);

    m_area = new QStackedWidget(content);
    m_placeholder = new HelpDeskListShimmer(m_area);
    m_list = new VirtualList(m_area);
    m_list->setObjectName(QStringLiteral("help_desk_tickets"));
    m_list->setCardGap(12);
    m_list->setAccessibleName(text(QStringLiteral("Support tickets")));
    m_emptyHolder = new QWidget(m_area);
    m_emptyColumn = new QVBoxLayout(m_emptyHolder);
    m_emptyColumn->setContentsMargins(0, 24, 0, 0);
    m_error = new HelpDeskErrorPanel([this] { m_state.retry(); }, m_area);
    m_error->setObjectName(QStringLiteral("help_desk_error"));
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* face : {static_cast<QWidget*>(m_placeholder), static_cast<QWidget*>(m_list), m_emptyHolder,
                          static_cast<QWidget*>(m_error)}) {
        m_area->addWidget(face);
    }
    column->addWidget(m_area, 1);

    // Held weakly by the callbacks below, so one that runs after the page is gone finds null and
    // does nothing.
    QPointer<HelpDeskListScreen> self(this);
    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (!self || !help_desk_kit::navigation().openDetail) {
            return;
        }
        // The key gives a row number, and m_shown holds the rows in the order they were given to
        // the list. The bound check covers a row past the end of m_shown, which a change of look
        // empties.
        const std::optional<int> row = self->m_list->cards()->rowOf(key);
        if (row && *row < static_cast<int>(self->m_shown.size())) {
            help_desk_kit::navigation().openDetail(self, self->m_shown[static_cast<std::size_t>(*row)].ticket);
        }
    });
    // The cards carry the theme's colours and the language's words: made anew when either changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        // With m_shown empty, render() finds no card to keep and, when rows are on show, makes
        // them all again.
        if (self && self->m_look.noteLook()) {
            self->m_shown.clear();
            self->render();
        }
    });
    // The end of the list asks for the next page.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
        // Within 40 of the bottom counts as the end: with a maximum of 1000, that is from 960 on.
        // One scroll can pass here many times, so the check in loadMore() has to decide which call
        // really loads.
        if (self && value >= self->m_list->verticalScrollBar()->maximum() - 40) {
            self->m_state.loadMore();
        }
    });

    // The glass header: back, and "+" for a new ticket when the user may both list and add.
    GlobalGlassScaffold::Options options;
    options.title = help_desk_kit::title();
    options.showBack = true;
    options.onBack = [self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    };
    if (HelpDeskListState::canAdd() && HelpDeskListState::canList()) {
        auto* add = new GlassAppBarActionTile(
            GlassAppBarAction{QStringLiteral("add"),
                              [self] {
                                  if (self) {
                                      self->openNewTicket();
                                  }
                              },
                              text(QStringLiteral("Add"))},
            24);
        add->setObjectName(QStringLiteral("help_desk_add"));
        options.actions = {add};
    }
    options.body = content;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));

    // The subscription lasts as long as m_changes. That member is declared last and so destroyed
    // first, before the m_state it listens to.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // An empty answer shows nothing while the session is busy: drawn again when the flag changes.
    reactive::observe(this, [self] {
        // Reading the flag inside the observer is what ties the observer to it. The comparison
        // with m_busy skips runs in which the flag stayed the same.
        const bool busy = main::appStore().isLoading();
        if (self && busy != self->m_busy) {
            self->m_busy = busy;
            // Untracked, so that stores read while drawing, such as the permissions behind
            // emptyOffersAdd(), do not become triggers of this observer too.
            reactive::untracked([&] { self->render(); });
        }
    });
    busy_overlay::follow(this);
    // Both calls come after the subscription and after the faces exist: start() notifies as soon
    // as its load is under way, and that runs render() again.
    render();
    m_state.start();
}

HelpDeskListScreen::~HelpDeskListScreen() = default;

// Does nothing until the wiring has installed an opener. The callback may come long after this
// call, so it holds the page weakly; ticketSent() then goes back to "all" and loads page 1.
void HelpDeskListScreen::openNewTicket() {
    if (!help_desk_kit::navigation().openNewTicket) {
        return;
    }
    QPointer<HelpDeskListScreen> self(this);
    help_desk_kit::navigation().openNewTicket(this, [self] {
        if (self) {
            self->m_state.ticketSent();
        }
    });
}

// Draws from the state alone, so it can be called at any time, also when nothing has changed. A
// new area needs a case here and a face in m_area.
void HelpDeskListScreen::render() {
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
        // Set on each draw because the selection also changes without a tap, through reloadFor()
        // and ticketSent().
        m_chips[index]->setSelected(HelpDeskListState::chips()[index] == m_state.selected());
    }
    switch (m_state.area()) {
    case HelpDeskListState::Area::placeholder:
        m_area->setCurrentWidget(m_placeholder);
        break;
    case HelpDeskListState::Area::failed:
        m_error->setMessage(m_state.failureText());
        m_area->setCurrentWidget(m_error);
        break;
    case HelpDeskListState::Area::empty: {
        // The old panel and its stretch go first; otherwise each draw of the empty area would add
        // another pair below them.
        editor_form::clearRows(m_emptyColumn);
        m_area->setCurrentWidget(m_emptyHolder);
        // The holder stays blank while the session is busy, so "no tickets" is not claimed during
        // a load. The busy observer draws again once the flag falls.
        if (m_busy) {
            break;
        }
        QPointer<HelpDeskListScreen> self(this);
        // Three looks come out of this: "open" with the add permission gets the Add button, "open"
        // without it the agent picture alone, and the other chips the inbox.
        auto* empty = m_state.emptyOffersAdd()
                          ? new EmptyState(m_state.emptyTitle(), m_state.emptyMessage(), QStringLiteral("support_agent"),
                                           text(QStringLiteral("Add")), [self] {
                                               if (self) {
                                                   self->openNewTicket();
                                               }
                                           })
                          : new EmptyState(m_state.emptyTitle(), m_state.emptyMessage(),
                                           m_state.selected() == HelpDeskStatus::open ? QStringLiteral("support_agent")
                                                                                      : QStringLiteral("inbox"));
        empty->setObjectName(QStringLiteral("help_desk_empty"));
        m_emptyColumn->addWidget(empty);
        m_emptyColumn->addStretch();
        break;
    }
    case HelpDeskListState::Area::rows: {
        const auto& rows = m_state.rows();
        // The cards already made stay when the rows only grew (a next page appended) and the look is
        // the same; the list repaints only what changed.
        if (m_look.noteLook()) {
            m_shown.clear();
        }
        // Finds how many leading rows are unchanged. With 25 cards shown and 50 rows after a next
        // page, kept stays 25 and 25 cards are made; if the row at index 3 has a new status, kept
        // becomes 3 and all cards from there on are remade.
        std::size_t kept = std::min(m_shown.size(), rows.size());
        for (std::size_t index = 0; index < kept; ++index) {
            const HelpDeskListData& shown = m_shown[index].ticket;
            // These fields decide whether a card is reused, and the ticket copy handed to the
            // detail page is reused with it. A field that the card comes to show has to be
            // compared here too, or its changes would not appear.
            if (shown.id != rows[index].id || shown.status != rows[index].status ||
                shown.updatedAt != rows[index].updatedAt || shown.subject != rows[index].subject ||
                shown.description != rows[index].description || shown.createdAt != rows[index].createdAt) {
                kept = index;
                break;
            }
        }
        // Drops the cards from the first difference on, and also the tail when the new list is
        // shorter, as when 50 rows go back to 25.
        m_shown.resize(kept);
        for (std::size_t index = kept; index < rows.size(); ++index) {
            // By place: a ticket the back end repeats on a next page is a card of its own.
            const QString key = QString::number(index) + QLatin1Char(':') + QString::number(rows[index].id.value_or(0));
            m_shown.push_back(Shown{rows[index],
                                    std::make_shared<const VirtualCard>(HelpDeskItemComponent::card(rows[index], key))});
        }
        // Kept rows pass on the same card objects as before; m_shown and the list share them.
        std::vector<std::shared_ptr<const VirtualCard>> cards;
        cards.reserve(m_shown.size());
        for (const Shown& shown : m_shown) {
            cards.push_back(shown.card);
        }
        m_list->setRows(std::move(cards));
        m_area->setCurrentWidget(m_list);
        break;
    }
    }
}
