// The conversation as a column of bubbles: the user's questions at the end edge, the assistant's
// answers at the start edge with their blocks (chips and action buttons report back), the typing
// placeholder with its notice. Only messages that changed are rebuilt.
#pragma once

#include "models/ai_chat/chat_records.h"

#include <QList>
#include <QScrollArea>

#include <functional>
#include <vector>

class QVBoxLayout;

class ChatMessagesView final : public QScrollArea {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const QString& value)> onChip;
        std::function<void(const ActionButton& button)> onAction;
        std::function<void(std::int64_t projectId)> onProject;
        // The question asked before message `index` (the block expansion's language).
        std::function<QString(int index)> questionBefore;
        // The badge line of an answer ("Auto  ·  Law"), or empty.
        std::function<QString(const ChatMessage& message)> badge;
    };
    explicit ChatMessagesView(Callbacks callbacks, QWidget* parent = nullptr);

    // Shows these messages; `busy` disables the chips and buttons.
    void setMessages(const QList<ChatMessage>& messages, bool busy);
    // Scrolls so the last question shows at the top (after a send), else to the end.
    void scrollToLastQuestion();
    void scrollToEnd();

private:
    [[nodiscard]] QWidget* bubble(const ChatMessage& message, int index);

    Callbacks m_callbacks;
    QWidget* m_column;
    QVBoxLayout* m_layout;
    std::vector<std::pair<ChatMessage, QWidget*>> m_shown;
    bool m_busy = false;
};
