// The ticket list page.
#include "screens/help_desk/help_desk_list_page.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "locale/launchers.h"
#include "screens/help_desk/help_desk_kit.h"
#include "services/help_desk/help_topics.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

using help_desk_kit::text;

VirtualCard ticketCard(const HelpDeskListData& ticket, int index) {
    const bool rtl = DesignContext::instance().rightToLeft();
    const bool arabic = help_desk_kit::arabic();
    const QString status = ticket.status.value_or(QString());
    VirtualCard card;
    card.key = ticket.id ? QString::number(*ticket.id) : QStringLiteral("#%1").arg(index);
    const QString number = QStringLiteral("#") + QString::number(ticket.id.value_or(0));
    card.title = shown_text::clipped(help_topics::ticketSubject(ticket.subject.value_or(QString()), arabic));
    card.subtitle.push_back(VirtualCardLine{
        shown_text::clipped(help_topics::ticketDescription(ticket.description.value_or(QString()), arabic)), {}, 3, false});
    card.pills.push_back(VirtualCardPill{number, {}, status_pill::toneColor(PillTone::primary)});
    // The card compares the status exactly as received.
    card.pills.push_back(VirtualCardPill{help_desk_kit::statusText(status), {},
                                         help_desk_kit::statusColour(help_desk_status::tone(status, false)), true});
    card.lines.push_back(VirtualCardLine{help_desk_kit::ticketDate(ticket.createdAt), QStringLiteral("schedule"), 1, false});
    if (help_desk_status::isClosedLike(status)) {
        card.lines.push_back(VirtualCardLine{text(QStringLiteral("Closed on:")) + QLatin1Char(' ') +
                                                 help_desk_kit::ticketDate(ticket.updatedAt),
                                             QStringLiteral("task_alt"), 1, true});
    }
    card.corner = VirtualCardAction{QStringLiteral("open"), rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), text(QStringLiteral("View Detail")), false};
    card.footer = text(QStringLiteral("View Detail"));
    card.accessibleName = number + QStringLiteral(", ") + card.title;
    card.accessibleDescription = help_desk_kit::statusText(status) + QStringLiteral(", ") + card.lines.front().text;
    return card;
}

}  // namespace

HelpDeskListScreen::HelpDeskListScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_desk_list"));
    setAccessibleName(help_desk_kit::title());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);

    QList<QWidget*> actions;
    if (HelpDeskListState::canAdd() && HelpDeskListState::canList()) {
        auto* add = new GlassButton(text(QStringLiteral("New ticket")), QStringLiteral("add"), true);
        add->setObjectName(QStringLiteral("help_desk_add"));
        add->setOnPressed([this] { openNewTicket(); });
        actions.append(add);
    }
    // Back, where the page was pushed (nothing at the workspace's section root).
    auto* top = new QHBoxLayout();
    top->setSpacing(10);
    m_back = help_desk_kit::backButton(this);
    top->addWidget(m_back, 0, Qt::AlignTop);
    top->addWidget(new PageHeader(help_desk_kit::title(), {}, actions, this), 1);
    column->addLayout(top);

    // The support panel.
    auto* support = new SectionCard(text(QStringLiteral("Need help?")),
                                    text(QStringLiteral("Chat with customer support on WhatsApp or create a helpdesk ticket "
                                                        "and track updates here.")),
                                    this);
    support->setObjectName(QStringLiteral("help_desk_support"));
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    auto* whatsapp = new GlassButton(text(QStringLiteral("Open WhatsApp")), QStringLiteral("chat_bubble"), true, support);
    whatsapp->setOnPressed([] {
        try {
            (void)launchers::launchUrl(HelpDeskListState::supportChatLink().toString(QUrl::FullyEncoded));
        } catch (const std::exception&) {
            // The launcher has shown "Invalid URL: …".
        }
    });
    buttons->addWidget(whatsapp);
    if (HelpDeskListState::canAdd()) {
        auto* create = new GlassButton(text(QStringLiteral("New ticket")), QStringLiteral("add"), false, support);
        create->setObjectName(QStringLiteral("help_desk_new_ticket"));
        create->setOnPressed([this] { openNewTicket(); });
        buttons->addWidget(create);
    }
    buttons->addStretch();
    support->body()->addLayout(buttons);
    column->addWidget(support);

    // The status chips, equal widths across the page.
    auto* chipRow = new QHBoxLayout();
    chipRow->setSpacing(10);
    for (const HelpDeskStatus status : HelpDeskListState::chips()) {
        auto* chip = new SelectChip(HelpDeskListState::chipLabel(status), status == m_state.selected(), this);
        chip->setObjectName(QStringLiteral("help_desk_chip_") + help_desk_status::name(status));
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(chip, &TapControl::tapped, this, [this, status] { m_state.selectChip(status); });
        chipRow->addWidget(chip, 1);
        m_chips.push_back(chip);
    }
    column->addLayout(chipRow);

    m_area = new QStackedWidget(this);
    m_placeholder = new LoadingState(LoadingState::Style::skeleton, {}, 6, m_area);
    m_list = new VirtualList(m_area);
    m_list->setObjectName(QStringLiteral("help_desk_tickets"));
    m_list->setAccessibleName(text(QStringLiteral("Support tickets")));
    m_emptyHolder = new QWidget(m_area);
    m_emptyColumn = new QVBoxLayout(m_emptyHolder);
    m_emptyColumn->setContentsMargins(0, 24, 0, 0);
    m_error = new ErrorState(QString(), [this] { m_state.retry(); }, m_area);
    m_error->setObjectName(QStringLiteral("help_desk_error"));
    for (QWidget* face : {static_cast<QWidget*>(m_placeholder), static_cast<QWidget*>(m_list), m_emptyHolder,
                          static_cast<QWidget*>(m_error)}) {
        m_area->addWidget(face);
    }
    column->addWidget(m_area, 1);

    QPointer<HelpDeskListScreen> self(this);
    connect(m_list, &VirtualList::opened, this, [self](const QString& key) {
        if (!self) {
            return;
        }
        for (const HelpDeskListData& ticket : self->m_state.rows()) {
            if (ticket.id && QString::number(*ticket.id) == key && help_desk_kit::navigation().openDetail) {
                help_desk_kit::navigation().openDetail(self, ticket);
                return;
            }
        }
    });
    connect(m_list, &VirtualList::actionTriggered, this,
            [self](const QString& key, const QString&, const QRect&) {
                if (self) {
                    Q_EMIT self->m_list->opened(key);
                }
            });
    // The end of the list asks for the next page.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
        if (self && value >= self->m_list->verticalScrollBar()->maximum() - 40) {
            self->m_state.loadMore();
        }
    });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    render();
    m_state.start();
}

HelpDeskListScreen::~HelpDeskListScreen() = default;

void HelpDeskListScreen::showEvent(QShowEvent* event) {
    // No way back at the workspace's section root.
    m_back->setVisible(!page_navigation::hidesBackButton(this));
    QWidget::showEvent(event);
}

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

void HelpDeskListScreen::render() {
    for (std::size_t index = 0; index < m_chips.size(); ++index) {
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
        editor_form::clearRows(m_emptyColumn);
        QPointer<HelpDeskListScreen> self(this);
        auto* empty = m_state.emptyOffersAdd()
                          ? new EmptyState(m_state.emptyTitle(), m_state.emptyMessage(), QStringLiteral("support_agent"),
                                           text(QStringLiteral("Add")), [self] {
                                               if (self) {
                                                   self->openNewTicket();
                                               }
                                           })
                          : new EmptyState(m_state.emptyTitle(), m_state.emptyMessage(), QStringLiteral("inbox"));
        empty->setObjectName(QStringLiteral("help_desk_empty"));
        m_emptyColumn->addWidget(empty);
        m_emptyColumn->addStretch();
        m_area->setCurrentWidget(m_emptyHolder);
        break;
    }
    case HelpDeskListState::Area::rows: {
        std::vector<VirtualCard> cards;
        const auto& rows = m_state.rows();
        cards.reserve(rows.size());
        for (std::size_t index = 0; index < rows.size(); ++index) {
            cards.push_back(ticketCard(rows[index], static_cast<int>(index)));
        }
        m_list->setRows(std::move(cards));
        m_area->setCurrentWidget(m_list);
        break;
    }
    }
}
