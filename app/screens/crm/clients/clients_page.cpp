#include "screens/crm/clients/clients_page.h"

#include "kivo/pages/clamped_text.h"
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

namespace {

QCoro::Task<void> removeClient(QPointer<QWidget> card, AppState* state, QString id) {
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
        platform_errors::report(std::current_exception());
    }
}

// The round avatar with the client's letter.
class Avatar final : public QWidget {
public:
    Avatar(QString letter, QWidget* parent) : QWidget(parent), m_letter(std::move(letter)) {
        setFixedSize(44, 44);
        setAccessibleName(m_letter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = design::theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.palette.primarySoft);
        painter.drawEllipse(QRectF(rect()));
        TextStyle style = theme.text.titleMedium;
        style.weight = 800;
        painter.setFont(design::font(style));
        const QColor fill = text_contrast::over(theme.palette.primarySoft, theme.palette.surfaceCard);
        painter.setPen(text_contrast::readableOn(fill, {theme.palette.primaryText, theme.palette.textPrimary}));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// The star button: a filled star in the tertiary colour when starred, an outlined one otherwise.
class StarButton final : public TapControl {
public:
    StarButton(bool starred, QWidget* parent) : TapControl(parent), m_starred(starred) {
        setFixedSize(44, 44);
        setFocusRingRadius(22);
        const QString name = crm_home::copy(starred ? QStringLiteral("Unstar") : QStringLiteral("Star"));
        setAccessibleName(name);
        setToolTip(name);
        accessibility::setRole(this, QAccessible::CheckBox);
        accessibility::setChecked(this, true, starred);
    }

protected:
    void paintContent(QPainter& painter) override {
        const AppTheme& theme = design::theme();
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = m_starred ? text_contrast::atLeast(crm_home::accentColor(CrmAccent::tertiary),
                                                                {theme.palette.surfaceCard}, text_contrast::kLargeText + 0.2)
                                       : theme.palette.textSecondary;
        app_icons::paint(painter, QRectF(10, 10, 24, 24), m_starred ? u"star" : u"star_border", color);
    }

private:
    bool m_starred;
};

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------------

ClientCard::ClientCard(const Client& client, AppState& state, QWidget* parent)
    : QWidget(parent), m_client(client), m_state(state) {
    const AppTheme& theme = design::theme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* body = nullptr;
    PremiumCrmCard* card = crm_records_ui::recordCard(&body, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    body->addLayout(row);
    row->addWidget(new Avatar(client_list::avatarLetter(client), card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    auto* nameRow = new QHBoxLayout();
    nameRow->setSpacing(4);
    TextStyle titleStyle = theme.text.titleMedium;
    titleStyle.weight = 700;
    auto* name = new ClampedText(client.name, titleStyle, theme.palette.textPrimary, 1, card);
    name->setAccessibleName(client.name);
    nameRow->addWidget(name, 1);
    auto* star = new StarButton(client.starred, card);
    QPointer<ClientCard> self(this);
    connect(star, &TapControl::tapped, this, [self] {
        if (self) {
            self->toggleStar();
        }
    });
    nameRow->addWidget(star);
    texts->addLayout(nameRow);
    const QString contact = client.phone + QStringLiteral(" • ") + client.email;
    auto* contactView = new ClampedText(contact, theme.text.bodyMedium, crm_home::secondaryText(), 1, card);
    contactView->setAccessibleName(contact);
    texts->addWidget(contactView);
    texts->addWidget(new CrmWrap(
        {new Pill(client.type), new Pill(crm_home::copyFormat(QStringLiteral("Created: {value1}"),
                                                               {{QStringLiteral("value1"), crm_home::fmtDate(client.createdAt)}}))},
        8, false, card));
    const QString notes = client.notes.trimmed();
    if (!notes.isEmpty()) {
        auto* notesView = new ClampedText(notes, theme.text.bodyMedium, crm_home::secondaryText(), 2, card);
        notesView->setAccessibleName(notes);
        texts->addWidget(notesView);
    }
    row->addLayout(texts, 1);
    row->addWidget(crm_records_ui::menuButton({{QStringLiteral("Edit"),
                                                [self] {
                                                    if (self) {
                                                        self->edit();
                                                    }
                                                }},
                                               {QStringLiteral("Delete"),
                                                [self] {
                                                    if (self) {
                                                        self->deleteClient();
                                                    }
                                                }}},
                                              card),
                   0, Qt::AlignTop);
}

void ClientCard::toggleStar() {
    const QString success = client_list::starToast(m_client);
    auto change = m_state.toggleClientStar(m_client);
    [[maybe_unused]] auto running = crm_home::runCrmMutation(this, std::move(change), success);
}

void ClientCard::edit() {
    [[maybe_unused]] auto opening = crm_home::openClientEditor(this, m_state, m_client);
}

void ClientCard::deleteClient() {
    [[maybe_unused]] auto removing = removeClient(QPointer<QWidget>(this), &m_state, m_client.id);
}

// ---- Page ----------------------------------------------------------------------------------------------

ClientsPage::ClientsPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_clients_page"));
    if (auto* previous = qobject_cast<ClientsPage*>(crm_records_ui::previousPage("clients", &state, this))) {
        m_query = previous->m_query;
        m_starredOnly = previous->m_starredOnly;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ClientsPage> self(this);
    AppState* store = &state;
    auto* search = new CrmSearchField(crm_home::copy(QStringLiteral("Search clients")), [self](const QString& text) {
        if (self) {
            self->setQuery(text);
        }
    });
    search->setText(m_query);
    auto* chip = new crm_records_ui::ChoiceChip(crm_home::copy(QStringLiteral("Starred only")), m_starredOnly, [self] {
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
    auto* list = new QWidget();
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    page->addChild(list);
    layout->addWidget(page);
    rebuildList();
}

void ClientsPage::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    rebuildList();
}

void ClientsPage::setStarredOnly(bool starredOnly) {
    m_starredOnly = starredOnly;
    static_cast<crm_records_ui::ChoiceChip*>(m_starChip)->setSelected(starredOnly);
    rebuildList();
}

void ClientsPage::rebuildList() {
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const std::vector<Client> clients = client_list::visible(m_state.clients(), m_query, m_starredOnly);
    if (clients.empty()) {
        m_list->addWidget(new CrmEmptyState(QStringLiteral("No clients"), QStringLiteral("Add a client or clear filters."),
                                            QStringLiteral("people_outline")));
    }
    for (const Client& client : clients) {
        m_list->addWidget(new ClientCard(client, m_state));
    }
}
