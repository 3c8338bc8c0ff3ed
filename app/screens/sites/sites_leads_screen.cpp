// The website leads inbox page and a lead's sheet.
#include "screens/sites/sites_leads_screen.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/sites/zelto_sites_utils.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace sites_leads_view {

// Builds the leads inbox page and the sheet that shows one lead with its contact buttons. User
// input goes to SitesLeadsState, whose change signal brings control back to render, and render
// picks the loading, message or rows face and brings the card list up to date. Cards are appended
// while the state's epoch stays the same and the whole list is refilled when it changes. Taps
// return as card keys, which leadAction turns back into a lead before it calls, writes, marks it
// read or opens the sheet.
QWidget* leadSheet(const ZeltoSiteLead& lead, bool showSite, QWidget* parent) {
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("sites_lead_sheet"));
    body->setAccessibleName(lead.name);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->addWidget(page_text::label(lead.name, page_text::Role::title, body), 1);
    head->addWidget(page_text::label(zelto_sites_utils::zsTimeAgo(lead.createdAt), page_text::Role::caption, body));
    column->addLayout(head);
    if (showSite && !lead.siteName.isEmpty()) {
        column->addWidget(new ListRow(QStringLiteral("From ") + lead.siteName, {}, QStringLiteral("public"), {}, body));
    }
    // Phone numbers and email addresses can be selected for copying, and are laid out left to
    // right even when the interface runs right to left.
    const auto selectable = [body](const QString& text, const QString& icon) {
        auto* row = new ListRow(text, {}, icon, {}, body);
        row->titleLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        row->titleLabel()->setLayoutDirection(Qt::LeftToRight);
        return row;
    };
    if (!lead.phone.isEmpty()) {
        column->addWidget(selectable(lead.phone, QStringLiteral("call")));
    }
    if (!lead.email.isEmpty()) {
        column->addWidget(selectable(lead.email, QStringLiteral("mail_outline")));
    }
    auto* messageBox = SectionCard::panel(body, 4, 14);
    // An empty message still gets a line, in the secondary style, so the panel is not left blank.
    QLabel* message = lead.message.isEmpty()
                          ? page_text::label(QStringLiteral("No message provided."), page_text::Role::secondary, messageBox, true)
                          : page_text::label(lead.message, page_text::Role::body, messageBox, true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    messageBox->addWidget(message);
    column->addWidget(messageBox);
    // The contact buttons share the width: "Call" filled, "WhatsApp" on glass, "Email" outlined.
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    // The button actions run long after this function returns, so they capture their own copies of
    // the strings and not the lead reference.
    const QString phone = lead.phone;
    const QString email = lead.email;
    if (!phone.isEmpty()) {
        ZeltoLiquidButton* call = page_buttons::primary(QStringLiteral("Call"), QStringLiteral("sites_lead_call"), body);
        call->setIcon(QStringLiteral("call"));
        call->setSyncAction([phone] { zelto_sites_utils::zsCall(phone); });
        ZeltoLiquidButton* whatsapp =
            page_buttons::secondary(QStringLiteral("WhatsApp"), QStringLiteral("sites_lead_whatsapp"), body);
        whatsapp->setIcon(QStringLiteral("chat_bubble"));
        // The greeting is composed now and travels with the button. The WhatsApp action on a list
        // card goes through leadAction and passes no greeting.
        const QString greeting = SitesLeadsState::whatsAppText(lead);
        whatsapp->setSyncAction([phone, greeting] { zelto_sites_utils::zsWhatsApp(phone, greeting); });
        buttons->addWidget(call, 1);
        buttons->addWidget(whatsapp, 1);
    }
    if (!email.isEmpty()) {
        ZeltoLiquidButton* mail = page_buttons::secondary(QStringLiteral("Email"), QStringLiteral("sites_lead_email"), body);
        mail->setOutlineLook(true);
        mail->setIcon(QStringLiteral("mail_outline"));
        mail->setSyncAction([email] { zelto_sites_utils::zsEmail(email, QStringLiteral("Your website enquiry")); });
        buttons->addWidget(mail, 1);
    }
    // Runs once all the buttons are in, so it covers whichever were added. Each item must be a
    // widget: a stretch or spacer in this layout would make widget() return null. A lead without
    // phone and email leaves the row empty and the loop does nothing.
    for (int at = 0; at < buttons->count(); ++at) {
        buttons->itemAt(at)->widget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    column->addLayout(buttons);
    return body;
}

}  // namespace sites_leads_view

// The widgets and the change subscription are set up before the first load, because render uses
// them and load signals a change before it returns.
SitesLeadsScreen::SitesLeadsScreen(std::optional<std::int64_t> siteId, QWidget* parent) : QWidget(parent), m_state(siteId) {
    setObjectName(QStringLiteral("sites_leads"));
    setAccessibleName(m_state.title());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Callbacks handed to other objects test this guard, which turns null when the page is
    // destroyed, so a late call does nothing.
    QPointer<SitesLeadsScreen> self(this);
    sites_kit::HeaderOptions bar;
    bar.title = m_state.title();
    bar.icon = QStringLiteral("contact_mail");
    bar.onReload = [self] {
        if (self) {
            self->m_state.load();
        }
    };
    column->addWidget(sites_kit::header(this, bar));
    column->addWidget(new ZsSearchBar(QStringLiteral("Search name, phone or email"), [self](const QString& text) {
        if (self) {
            self->m_state.setSearch(text);
        }
    }, this));
    // The state compares leads against the raw filter keys such as "new", so the display words are
    // passed separately in this map.
    QHash<QString, QString> labels;
    for (const QString& filter : SitesLeadsState::filters()) {
        labels.insert(filter, SitesLeadsState::filterLabel(filter));
    }
    m_chips = new ZsFilterChips(SitesLeadsState::filters(), m_state.filter(), [self](const QString& filter) {
        if (self) {
            self->m_state.setFilter(filter);
        }
    }, labels, this);
    column->addWidget(m_chips);

    // The three faces share one place, and render alone decides which is shown.
    m_faces = new QStackedWidget(this);
    m_loadingFace = new ZsLoadingList(m_faces);
    m_messageFace = new QWidget(m_faces);
    m_messageColumn = new QVBoxLayout(m_messageFace);
    m_messageColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsFace = new QWidget(m_faces);
    auto* rows = new QVBoxLayout(m_rowsFace);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    m_list = new VirtualList(m_rowsFace);
    m_list->setObjectName(QStringLiteral("sites_leads_list"));
    m_list->setAccessibleName(m_state.title());
    rows->addWidget(m_list, 1);
    m_more = page_buttons::secondary(QStringLiteral("Load more"), QStringLiteral("sites_leads_more"), m_rowsFace);
    // Named once: while a page loads the button shows its spinner alone and keeps its name.
    m_more->setAccessibleName(QStringLiteral("Load more"));
    m_more->setMinimumWidth(160);
    m_more->setIcon(QStringLiteral("keyboard_arrow_down"));
    m_more->setSyncAction([self] {
        if (self) {
            self->m_state.load(true);
        }
    });
    auto* moreRow = new QHBoxLayout();
    moreRow->addStretch();
    moreRow->addWidget(m_more);
    moreRow->addStretch();
    rows->addLayout(moreRow);
    m_faces->addWidget(m_loadingFace);
    m_faces->addWidget(m_messageFace);
    m_faces->addWidget(m_rowsFace);
    column->addWidget(m_faces, 1);

    // Opening a card sends an empty action, which matches no named action in leadAction and so
    // ends at the sheet.
    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (self) {
            self->leadAction(key, QString());
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this, [self](const QString& key, const QString& action, const QRect&) {
        if (self) {
            self->leadAction(key, action);
        }
    });
    // The cards carry the theme's colours and the language's words: made anew when either changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        if (m_cards.noteLook()) {
            // Forgetting the count makes render refill the whole list; an append would leave the
            // cards already shown in the old look.
            m_taken.reset();
            render();
        }
    });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // This call signals a change at once, which gives the page its first render with the loading
    // face.
    m_state.load();
}

SitesLeadsScreen::~SitesLeadsScreen() = default;

// Marks a new lead read through the state, then shows the sheet and returns its content widget.
// The site line is included only when the inbox covers all sites.
QWidget* SitesLeadsScreen::openLead(const ZeltoSiteLead& lead) {
    m_state.open(lead);
    QWidget* shown = nullptr;
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 640;
    options.showDragHandle = true;
    const bool showSite = m_state.allSites();
    // The builder captures shown by reference, so it has to run before the show call returns. If
    // it has not run, the result is null.
    const ZeltoSiteLead copy = lead;
    (void)showZeltoLiquidBottomSheet(this, [copy, showSite, &shown](ZeltoBottomSheet* sheet) {
        shown = sites_leads_view::leadSheet(copy, showSite, sheet);
        return shown;
    }, options);
    return shown;
}

void SitesLeadsScreen::leadAction(const QString& key, const QString& action) {
    // Cuts off the place suffix that render adds to repeated leads, so both "K" and "K#27" look up
    // "K" and reach the first lead with that key. The part before the suffix must therefore hold
    // no '#'.
    const ZeltoSiteLead* found = m_state.leadOf(key.section(QLatin1Char('#'), 0, 0));
    // A reload may have dropped the lead since its card was drawn, in which case the tap is
    // ignored.
    if (found == nullptr) {
        return;
    }
    // Copied because found points into the state's list, and marking the lead read leads to a
    // reload that replaces that list.
    const ZeltoSiteLead lead = *found;
    using namespace sites_kit::lead_action;
    if (action == QLatin1String(kCall)) {
        zelto_sites_utils::zsCall(lead.phone);
    } else if (action == QLatin1String(kWhatsApp)) {
        zelto_sites_utils::zsWhatsApp(lead.phone);
    } else if (action == QLatin1String(kEmail)) {
        zelto_sites_utils::zsEmail(lead.email);
    } else if (action == QLatin1String(kMarkRead)) {
        m_state.markRead(lead);
    } else {
        (void)openLead(lead);
    }
}

// Runs on every state change, including those that only start or end a load, so each part below
// avoids rebuilding what is already right.
void SitesLeadsScreen::render() {
    switch (m_state.body()) {
        case SitesLeadsState::Body::loading:
            m_faces->setCurrentWidget(m_loadingFace);
            // Clearing the code makes the next message face be built anew.
            m_messageShown = -1;
            break;
        case SitesLeadsState::Body::failed:
        case SitesLeadsState::Body::empty: {
            // Combines the body and the filter in one number so that a change of either is
            // noticed. Filter places run from 0 to 2, so they stay within the last digit: body
            // value b under "read" gives b * 10 + 2.
            const int shown = static_cast<int>(m_state.body()) * 10 + static_cast<int>(SitesLeadsState::filters().indexOf(m_state.filter()));
            // A failure is rebuilt each time, since its text can differ while the code stays the
            // same. The empty face depends only on the filter and can stay.
            if (shown != m_messageShown || m_state.body() == SitesLeadsState::Body::failed) {
                m_messageShown = shown;
                editor_form::clearRows(m_messageColumn);
                QPointer<SitesLeadsScreen> self(this);
                if (m_state.body() == SitesLeadsState::Body::failed) {
                    m_messageColumn->addWidget(new ZsErrorState(m_state.error().value_or(QString()), [self] {
                        if (self) {
                            self->m_state.load();
                        }
                    }, m_messageFace));
                } else {
                    m_messageColumn->addWidget(
                        new ZsEmptyState(m_state.emptyTitle(), m_state.emptyText(), {}, {}, QStringLiteral("contact_mail"), m_messageFace));
                }
            }
            m_faces->setCurrentWidget(m_messageFace);
            break;
        }
        case SitesLeadsState::Body::rows:
            m_messageShown = -1;
            m_faces->setCurrentWidget(m_rowsFace);
            break;
    }
    // Has to come before the append decision below, which reads m_taken.
    if (m_cards.noteLook()) {
        m_taken.reset();
    }
    const std::vector<ZeltoSiteLead>& leads = m_state.leads();
    // Within one epoch the leads are only appended to: a page's leads are put in after those shown.
    const bool appending = m_taken && m_takenEpoch == m_state.epoch() && *m_taken <= leads.size();
    const std::size_t from = appending ? *m_taken : 0;
    std::vector<PagedCards::Card> cards;
    cards.reserve(leads.size() - from);
    for (std::size_t index = from; index < leads.size(); ++index) {
        // A lead the list holds twice is told apart by its place.
        QString key = sites_kit::leadKey(leads[index]);
        // indexOf gives the first place of a key, so that lead keeps the plain key and later ones
        // get a suffix: places 4 and 27 become "K" and "K#27". Appending more leads never changes
        // the key of a card already shown.
        if (m_state.indexOf(key) != index) {
            key += QLatin1Char('#') + QString::number(index);
        }
        cards.push_back(m_cards.at(&leads, m_state.epoch(), index, [this, &leads, index, &key] {
            VirtualCard card = sites_kit::leadCard(leads[index], m_state.allSites(), true);
            // The list hands this key back with a tap, so it must be the one that may carry the
            // suffix.
            card.key = key;
            return card;
        }));
    }
    // Set even for an empty list: a count of 0 means the list was filled with nothing and can be
    // appended to, while no count means it must be refilled.
    m_taken = leads.size();
    m_takenEpoch = m_state.epoch();
    if (!appending) {
        m_list->setRows(std::move(cards));
    } else if (!cards.empty()) {
        std::vector<VirtualListModel::NewCard> added;
        added.reserve(cards.size());
        for (std::size_t at = 0; at < cards.size(); ++at) {
            // Positions are places in the whole list, so with 20 cards shown the first new one
            // goes to 20.
            added.push_back(VirtualListModel::NewCard{static_cast<int>(from + at), std::move(cards[at])});
        }
        (void)m_list->cards()->insertCards(std::move(added));
    }
    m_more->setVisible(m_state.hasMore() && !m_state.leads().empty());
    // While any page loads: disabled, a small spinner in place of its label.
    const bool loading = m_state.loading();
    // The button is touched only when loading starts or ends. This covers a full reload as well,
    // during which the old rows stay visible.
    if (m_more->isBusy() != loading) {
        m_more->setLabel(loading ? QString() : QStringLiteral("Load more"));
        m_more->setIcon(loading ? QString() : QStringLiteral("keyboard_arrow_down"));
        m_more->setBusyShown(loading);
        // Its name stays "Load more" while only the spinner shows.
        m_more->setAccessibleName(QStringLiteral("Load more"));
    }
}
