// The chat page's history panel.
#include "screens/ai_chat/chat_history_panel.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/virtual_list.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "screens/ai_chat/chat_page_state.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>

namespace {

QString historyCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QString modeIcon(ChatMode mode) {
    switch (mode) {
        case ChatMode::maps:
            return QStringLiteral("map");
        case ChatMode::law:
            return QStringLiteral("description");
        case ChatMode::chat:
            break;
    }
    return QStringLiteral("auto_awesome");
}

QString savedIcon(const QString& type) {
    if (type == QLatin1String("conversation")) {
        return QStringLiteral("chat_bubble");
    }
    if (type == QLatin1String("project")) {
        return QStringLiteral("apartment");
    }
    return QStringLiteral("push_pin");
}

void start(QCoro::Task<void> task) {
    (void)task;
}

}  // namespace

ChatHistoryPanel::ChatHistoryPanel(ChatPageState& state, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_state(state), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("chat_history_panel"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(10);

    auto* headerRow = new QWidget(this);
    headerRow->setObjectName(QStringLiteral("chat_history_header"));
    toast_clearance::keepClearOf(headerRow);
    auto* header = new QHBoxLayout(headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    auto* bolt = KivoIconButton::decoration(
        m_state.isAgent() ? QStringLiteral("hub") : QStringLiteral("bolt"), 28, 20, this);
    bolt->setColor(design::palette().primaryText);
    header->addWidget(bolt);
    const QString title = historyCopy(m_state.isAgent() ? QStringLiteral("Zelto Agent") : QStringLiteral("Zelto AI"));
    header->addWidget(page_text::label(title, page_text::Role::title, this, true), 1);
    m_searchToggle = new KivoIconButton(QStringLiteral("search"), historyCopy(QStringLiteral("Search")), 36, 20, this);
    m_searchToggle->setObjectName(QStringLiteral("chat_history_search_toggle"));
    header->addWidget(m_searchToggle);
    const AppStore& store = app_stores::appStore();
    auto* avatar = page_text::label(chat_history::initials(store.userName(), store.userEmail()), page_text::Role::strong, this);
    avatar->setObjectName(QStringLiteral("chat_history_avatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(34, 34);
    header->addWidget(avatar);
    m_layout->addWidget(headerRow);

    m_search = new GlassTextField({}, historyCopy(QStringLiteral("Search chats…")), 1.0, this);
    m_search->lineEdit()->setAccessibleName(historyCopy(QStringLiteral("Search chats…")));
    m_search->hide();
    m_layout->addWidget(m_search);
    QPointer<ChatHistoryPanel> self(this);
    connect(m_searchToggle, &TapControl::tapped, this, [self] {
        if (!self) {
            return;
        }
        const bool opening = !self->m_state.historySearchOpen();
        self->m_state.toggleHistorySearch();
        if (!opening) {
            self->m_search->setText({});
        } else {
            self->m_search->lineEdit()->setFocus();
        }
    });
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [self](const QString& text) {
        if (self) {
            self->m_state.setHistoryQuery(text);
        }
    });

    auto* newChat = new GlassButton(historyCopy(m_state.isAgent() ? QStringLiteral("New task") : QStringLiteral("New chat")),
                                    QStringLiteral("edit_note"), true, this);
    newChat->setObjectName(QStringLiteral("chat_history_new"));
    newChat->setOnPressed([self] {
        if (!self) {
            return;
        }
        self->m_state.newChat();
        if (self->m_callbacks.done) {
            self->m_callbacks.done();
        }
    });
    m_layout->addWidget(newChat);

    m_subscription = m_state.onChanged([self] {
        if (self) {
            self->refresh();
        }
    });
    refresh();
}

QString ChatHistoryPanel::signature() const {
    QStringList parts{m_state.showingSaved() ? QStringLiteral("saved") : QStringLiteral("list"),
                      m_state.savedLoading() ? QStringLiteral("loading") : QString()};
    if (m_state.showingSaved()) {
        for (const SavedItem& item : m_state.savedItems()) {
            parts << QString::number(item.id) << item.title.value_or(QString());
        }
    }
    return parts.join(QChar(0x1f));
}

void ChatHistoryPanel::refresh() {
    const bool searching = m_state.historySearchOpen() && !m_state.showingSaved();
    m_search->setVisible(searching);
    m_searchToggle->setIcon(m_state.historySearchOpen() ? QStringLiteral("close") : QStringLiteral("search"));
    const QString now = signature();
    if (now != m_shownSignature || m_body == nullptr) {
        m_shownSignature = now;
        rebuildBody();
    }
    showRecents();
}

void ChatHistoryPanel::showRecents() {
    if (m_recents == nullptr) {
        return;
    }
    const QList<ChatConversation> shown = m_state.shownConversations();
    const QString open = m_state.sessionId().value_or(QString());
    std::vector<VirtualCard> cards;
    cards.reserve(static_cast<std::size_t>(shown.size()));
    for (const ChatConversation& conversation : shown) {
        VirtualCard card;
        card.key = conversation.id;
        card.title = conversation.title;
        card.picture = VirtualCardPicture{{}, QSize(28, 28), modeIcon(conversation.mode), {}};
        card.corner = VirtualCardAction{QStringLiteral("delete"), QStringLiteral("delete"), {},
                                        historyCopy(QStringLiteral("Delete")) + QStringLiteral(" ") + conversation.title};
        if (conversation.id == open) {
            card.accent = page_text::color(page_text::Role::accent);
            card.accessibleDescription = historyCopy(QStringLiteral("Open conversation"));
        }
        cards.push_back(std::move(card));
    }
    m_recents->setPlaceholder(historyCopy(m_state.historyQuery().trimmed().isEmpty() ? QStringLiteral("No conversations yet")
                                                                                    : QStringLiteral("No matches")));
    m_recents->setRows(std::move(cards));
    if (!open.isEmpty()) {
        m_recents->setCurrentKey(open);
    } else {
        m_recents->clearSelection();
    }
}

void ChatHistoryPanel::rebuildBody() {
    m_recents = nullptr;
    delete m_body;
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QPointer<ChatHistoryPanel> self(this);
    const auto finished = [self] {
        if (self && self->m_callbacks.done) {
            self->m_callbacks.done();
        }
    };

    if (m_state.showingSaved()) {
        auto* scroll = new QScrollArea(m_body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        auto* header = new QHBoxLayout();
        auto* back = new KivoIconButton(QStringLiteral("arrow_back"), historyCopy(QStringLiteral("Back")), 40, 22, m_body);
        back->setObjectName(QStringLiteral("chat_saved_back"));
        connect(back, &TapControl::tapped, this, [self] {
            if (self) {
                self->m_state.closeSaved();
            }
        });
        header->addWidget(back);
        header->addWidget(page_text::label(historyCopy(QStringLiteral("Saved")), page_text::Role::heading, m_body), 1);
        column->addLayout(header);
        if (m_state.savedLoading()) {
            rows->addWidget(new LoadingState(LoadingState::Style::line, historyCopy(QStringLiteral("Loading")), 1, list));
        } else if (m_state.savedItems().isEmpty()) {
            rows->addWidget(page_text::label(historyCopy(QStringLiteral("No saved items yet")), page_text::Role::secondary, list));
        }
        for (const SavedItem& item : m_state.savedItems()) {
            const QString title = item.title.value_or(QString()).trimmed().isEmpty() ? historyCopy(QStringLiteral("Saved item")) : *item.title;
            auto* row = new ListRow(title, item.type, savedIcon(item.type),
                                    [self, item, finished] {
                                        if (self) {
                                            self->m_state.openSavedItem(item);
                                            finished();
                                        }
                                    },
                                    list);
            auto* remove = new KivoIconButton(QStringLiteral("delete"), historyCopy(QStringLiteral("Remove")) + QStringLiteral(" ") + title, 36, 20, row);
            connect(remove, &TapControl::tapped, this, [self, item] {
                if (self) {
                    start(self->m_state.removeSaved(item));
                }
            });
            row->addTrailing(remove);
            rows->addWidget(row);
        }
        rows->addStretch();
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    } else {
        const auto addRow = [&](const QString& icon, const QString& label, std::function<void()> action) {
            auto* row = new ListRow(label, {}, icon, std::move(action), m_body);
            column->addWidget(row);
        };
        addRow(QStringLiteral("push_pin"), historyCopy(QStringLiteral("Saved")), [self] {
            if (self) {
                start(self->m_state.openSaved());
            }
        });
        if (!m_state.isAgent()) {
            addRow(QStringLiteral("map"), historyCopy(QStringLiteral("Projects")), [self, finished] {
                if (self) {
                    self->m_state.openProjectsShortcut();
                    finished();
                }
            });
        }
        addRow(QStringLiteral("more_horiz"), historyCopy(QStringLiteral("More")), [self] {
            if (self && self->m_callbacks.more) {
                self->m_callbacks.more();
            }
        });
        column->addWidget(page_text::label(historyCopy(QStringLiteral("Recents")), page_text::Role::label, m_body));
        m_recents = new VirtualList(m_body);
        m_recents->setAccessibleName(historyCopy(QStringLiteral("Recents")));
        connect(m_recents, &VirtualList::opened, this, [self, finished](const QString& id) {
            if (self) {
                start(self->m_state.openConversationById(id));
                finished();
            }
        });
        connect(m_recents, &VirtualList::actionTriggered, this, [self](const QString& id, const QString& action, const QRect&) {
            if (!self || action != QLatin1String("delete")) {
                return;
            }
            for (const ChatConversation& conversation : self->m_state.conversations()) {
                if (conversation.id == id) {
                    start(self->m_state.confirmDeleteConversation(conversation));
                    return;
                }
            }
        });
        column->addWidget(m_recents, 1);
    }
    // Between the search field and the stretch before the new-chat button.
    m_layout->insertWidget(m_layout->indexOf(m_search) + 1, m_body, 1);
}
