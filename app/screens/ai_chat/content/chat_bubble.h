// One message of the chat as a bubble: the user's text at the end edge; an answer at the start edge
// with its badge and blocks (or its text); a pending answer as a spinner and its waiting line. The
// bubble's frame has the chat's tinted corners, at most 720 wide on wide screens, else 560.
#pragma once

#include "screens/ai_chat/content/chat_message_list_state.h"

#include <QWidget>

class ChatBlocksView;

class ChatBubble final : public QWidget {
    Q_OBJECT

public:
    // The bubble of message `index` for a list `listWidth` wide; `enabled` is false while the page is busy.
    // At most 720 wide on a screen (the window) wider than 900, else 560, and never wider than the list
    // leaves (its width less 24).
    ChatBubble(const ChatMessageListState& state, int index, int listWidth, int screenWidth, bool enabled,
               QWidget* parent = nullptr);

    [[nodiscard]] ChatBlocksView* blocksView() const { return m_blocks; }
    [[nodiscard]] bool isUser() const { return m_user; }
    void setBusy(bool busy);

Q_SIGNALS:
    void chipTapped(const QString& text);
    void actionTriggered(const ActionButton& button);
    void projectOpened(const QString& projectKey);

private:
    ChatBlocksView* m_blocks = nullptr;
    bool m_user = false;
};

// The frame of a bubble: radii 16 at the top, 16 and 4 at the bottom (the small one towards the
// speaker), the user's tinted with the accent, an answer's neutral.
class ChatBubbleShell final : public QWidget {
    Q_OBJECT

public:
    ChatBubbleShell(bool user, QWidget* parent = nullptr);
    // A shell of a fixed width (an answer's) is measured at that width only.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_user;
};
