// The conversation's bubbles.
#include "screens/ai_chat/chat_messages_view.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_content/assistant_content.h"
#include "screens/ai_chat/content/chat_blocks_view.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// Builds the scrolling column of bubbles and keeps it in step with a list of messages.
// setMessages() compares that list with m_shown, the pairs of message and row now on display,
// keeps the rows up to the first difference and has bubble() build the rest. The busy flag has to
// be stored before bubble() runs, because new rows read it. Both scroll methods wait one turn of
// the event loop, so that rows just added can be laid out before positions are read.
QString messagesCopy(const QString& english) {
    return DesignContext::instance().copy(english);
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
    // The stretch stays the last item: setMessages() inserts at count() - 1, so with three rows
    // the layout holds four items and the next row goes to index 3. It also keeps a short
    // conversation at the top.
    m_layout->addStretch();
    setWidget(m_column);
}

// Pending is tested before the role, so a pending message shows the streamed text or the notice
// whatever its role. The end-edge placing further down looks at the role alone. The row is a child
// of m_column, and setMessages() records it in m_shown and deletes it later.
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
        const QString streaming = assistantStreamingText(message.text);
        // The trim serves the test alone: a stream of spaces or line breaks still shows the
        // notice, while real text is shown with its own spacing.
        const QString text = streaming.trimmed().isEmpty() ? messagesCopy(QStringLiteral("ZELTO AI is preparing your answer..."))
                                                           : streaming;
        card->addWidget(page_text::label(text, page_text::Role::secondary, card, true));
    } else if (user) {
        card->addWidget(page_text::label(message.text, page_text::Role::body, card, true));
    } else {
        const QString badge = m_callbacks.badge ? m_callbacks.badge(message) : QString();
        if (!badge.isEmpty()) {
            card->addWidget(page_text::label(badge, page_text::Role::caption, card));
        }
        const QList<ChatBlock> given = message.blocks.isEmpty() ? QList<ChatBlock>{ChatBlock::textBlock(message.text)} : message.blocks;
        const QString question = m_callbacks.questionBefore ? m_callbacks.questionBefore(index) : QString();
        const QList<ChatBlock> blocks = agentResponseBlocks(given, question);
        if (blocks.isEmpty()) {
            card->addWidget(page_text::label(message.text, page_text::Role::body, card, true));
        } else {
            // The view's width is the viewport less 80, held between 280 and 688: a viewport of
            // 600 gives 520, one of 300 gives 280 and one of 900 gives 688.
            auto* view = new ChatBlocksView(blocks, !m_busy, AssistantViewContext::current(std::min(688, std::max(280, viewport()->width() - 80))), card);
            // The three handlers capture a copy of the callbacks, and each tests its function
            // first, so a caller may leave any of them empty.
            const Callbacks callbacks = m_callbacks;
            connect(view, &ChatBlocksView::chipTapped, this, [callbacks](const QString& value) {
                if (callbacks.onChip) {
                    callbacks.onChip(value);
                }
            });
            connect(view, &ChatBlocksView::actionTriggered, this, [callbacks](const ActionButton& button) {
                if (callbacks.onAction) {
                    callbacks.onAction(button);
                }
            });
            connect(view, &ChatBlocksView::projectOpened, this, [callbacks](qint64 id) {
                if (callbacks.onProject) {
                    callbacks.onProject(id);
                }
            });
            card->addWidget(view);
        }
    }
    // A question keeps to its text's width at the end edge; an answer takes the row up to 720.
    if (user) {
        card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        line->addStretch(1);
        line->addWidget(card, 0);
    } else {
        line->addWidget(card, 1);
    }
    return row;
}

void ChatMessagesView::setMessages(const QList<ChatMessage>& messages, bool busy) {
    if (busy != m_busy) {
        // The chips and buttons follow the busy flag in place.
        m_busy = busy;
        for (ChatBlocksView* view : m_column->findChildren<ChatBlocksView*>()) {
            view->setEnabled(!busy);
        }
    }
    // Keep the bubbles whose message is unchanged.
    std::size_t keep = 0;
    // Shown A, B, C against new A, X, C keeps one row: B and C are deleted, then X and C are
    // built. While an answer streams in as the last message, the rows above it stay as they are.
    while (keep < m_shown.size() && keep < static_cast<std::size_t>(messages.size()) &&
           m_shown[keep].first == messages.at(static_cast<qsizetype>(keep))) {
        ++keep;
    }
    // Deleting a row widget also takes it out of the layout, so the stretch is again directly
    // after the kept rows when the new ones are inserted.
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
                // The row's y is measured in m_column, the scrolled widget, so it serves directly
                // as a scroll value. Less 8, a question at 500 scrolls to 492; the scroll bar
                // clamps values outside its range.
                self->verticalScrollBar()->setValue(it->second->y() - 8);
                return;
            }
        }
        self->scrollToEnd();
    });
}

void ChatMessagesView::scrollToEnd() {
    QPointer<ChatMessagesView> self(this);
    // The maximum is read inside the timer, since new rows change the range when they are laid
    // out.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->verticalScrollBar()->setValue(self->verticalScrollBar()->maximum());
        }
    });
}
