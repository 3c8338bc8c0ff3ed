// The conversation's bubbles.
#include "screens/ai_chat/chat_messages_view.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

QString messagesCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// One block of an answer, drawn plainly: its text, its chips and buttons, its items as lines.
void addBlock(QVBoxLayout* layout, QWidget* owner, const ChatBlock& block, bool enabled, const ChatMessagesView::Callbacks& callbacks) {
    if (block.title && !block.title->trimmed().isEmpty()) {
        layout->addWidget(page_text::label(*block.title, page_text::Role::strong, owner, true));
    }
    if (block.type == QLatin1String("chips")) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        for (const ChatChip& chip : block.items) {
            auto* button = new SelectChip(chip.text.isEmpty() ? chip.value : chip.text, false, owner);
            button->setInteractive(enabled);
            const QString value = chip.value.isEmpty() ? chip.text : chip.value;
            const auto onChip = callbacks.onChip;
            QObject::connect(button, &TapControl::tapped, owner, [onChip, value] {
                if (onChip) {
                    onChip(value);
                }
            });
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
        return;
    }
    if (block.type == QLatin1String("actions")) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        for (const ActionButton& action : block.actions) {
            auto* button = new GlassButton(action.title, {}, false, owner);
            button->setUsable(enabled);
            const auto onAction = callbacks.onAction;
            button->setOnPressed([onAction, action] {
                if (onAction) {
                    onAction(action);
                }
            });
            row->addWidget(button);
        }
        row->addStretch();
        layout->addLayout(row);
        return;
    }
    if (block.text && !block.text->trimmed().isEmpty()) {
        layout->addWidget(page_text::label(block.text->trimmed(), page_text::Role::body, owner, true));
    }
    for (const ChatChip& item : block.items) {
        const QString line = item.value.isEmpty() ? item.text : item.text + QStringLiteral(": ") + item.value;
        layout->addWidget(page_text::label(line, page_text::Role::secondary, owner, true));
    }
    for (const ProjectCardData& project : block.projects) {
        auto* row = new ListRow(project.name, project.district.value_or(QString()), QStringLiteral("apartment"),
                                [onProject = callbacks.onProject, id = project.id] {
                                    if (onProject) {
                                        onProject(id);
                                    }
                                },
                                owner);
        layout->addWidget(row);
    }
    if (block.map) {
        for (const MapPin& pin : block.map->pins) {
            layout->addWidget(page_text::label(pin.title, page_text::Role::caption, owner));
        }
    }
    for (const ProjectComparisonData& row : block.comparison) {
        layout->addWidget(page_text::label(row.label + QStringLiteral(": ") + row.valueA + QStringLiteral(" | ") + row.valueB,
                                           page_text::Role::secondary, owner, true));
    }
}

}  // namespace

ChatMessagesView::ChatMessagesView(Callbacks callbacks, QWidget* parent) : QScrollArea(parent), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("chat_messages"));
    setAccessibleName(messagesCopy(QStringLiteral("Conversation")));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_column = new QWidget(this);
    m_column->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(4, 8, 4, 16);
    m_layout->setSpacing(12);
    m_layout->addStretch();
    setWidget(m_column);
}

QWidget* ChatMessagesView::bubble(const ChatMessage& message, int index) {
    const bool user = message.role == QLatin1String("user");
    auto* row = new QWidget(m_column);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(row, 8, 16);
    card->setObjectName(user ? QStringLiteral("chat_user_bubble") : QStringLiteral("chat_assistant_bubble"));
    card->setMaximumWidth(720);
    if (message.pending) {
        card->setObjectName(QStringLiteral("chat_typing"));
        const QString text = message.text.trimmed().isEmpty() ? messagesCopy(QStringLiteral("ZELTO AI is preparing your answer..."))
                                                              : message.text;
        card->addWidget(page_text::label(text, page_text::Role::secondary, card, true));
    } else if (user) {
        card->addWidget(page_text::label(message.text, page_text::Role::body, card, true));
    } else {
        const QString badge = m_callbacks.badge ? m_callbacks.badge(message) : QString();
        if (!badge.isEmpty()) {
            card->addWidget(page_text::label(badge, page_text::Role::caption, card));
        }
        if (message.blocks.isEmpty()) {
            card->addWidget(page_text::label(message.text, page_text::Role::body, card, true));
        }
        for (const ChatBlock& block : message.blocks) {
            addBlock(card->body(), card, block, !m_busy, m_callbacks);
        }
    }
    (void)index;
    if (user) {
        line->addStretch();
        line->addWidget(card, 4);
    } else {
        line->addWidget(card, 4);
        line->addStretch();
    }
    return row;
}

void ChatMessagesView::setMessages(const QList<ChatMessage>& messages, bool busy) {
    const bool busyChanged = busy != m_busy;
    m_busy = busy;
    std::size_t keep = 0;
    // Keep the bubbles whose message is unchanged (all of them again when the busy flag turned, since the
    // chips follow it).
    if (!busyChanged) {
        while (keep < m_shown.size() && keep < static_cast<std::size_t>(messages.size()) &&
               m_shown[keep].first == messages.at(static_cast<qsizetype>(keep))) {
            ++keep;
        }
    }
    while (m_shown.size() > keep) {
        delete m_shown.back().second;
        m_shown.pop_back();
    }
    for (qsizetype i = static_cast<qsizetype>(keep); i < messages.size(); ++i) {
        QWidget* widget = bubble(messages.at(i), static_cast<int>(i));
        m_layout->insertWidget(m_layout->count() - 1, widget);
        m_shown.emplace_back(messages.at(i), widget);
    }
}

void ChatMessagesView::scrollToLastQuestion() {
    QPointer<ChatMessagesView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        for (auto it = self->m_shown.rbegin(); it != self->m_shown.rend(); ++it) {
            if (it->first.role == QLatin1String("user")) {
                self->verticalScrollBar()->setValue(it->second->y() - 8);
                return;
            }
        }
        self->scrollToEnd();
    });
}

void ChatMessagesView::scrollToEnd() {
    QPointer<ChatMessagesView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->verticalScrollBar()->setValue(self->verticalScrollBar()->maximum());
        }
    });
}
