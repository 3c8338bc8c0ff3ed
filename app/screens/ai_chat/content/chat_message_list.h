// The chat's message list: only the items in view (and a screen above and below) exist as widgets;
// every other message is a height, measured once it has been shown and estimated before. A message
// is expanded and parsed once and kept until it changes; new messages rebuild only what changed, a
// busy change only switches the answers' buttons. The list keeps its place while heights settle,
// stays at the end when it was there, and shows the scroll-down button when the end is far below.
// A scroll moves the items and the pixels already painted; a frame paints only the strip that comes
// into view (and builds the bubble that scrolls into it).
#pragma once

#include "screens/ai_chat/content/chat_message_list_state.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>

#include <chrono>
#include <functional>
#include <vector>

class ChatBubble;
class FrameAnimation;
class TapControl;

class ChatMessageList final : public QAbstractScrollArea {
    Q_OBJECT

public:
    using PanelFactory = std::function<QWidget*(QWidget* parent)>;

    explicit ChatMessageList(QWidget* parent = nullptr);
    ~ChatMessageList() override;

    [[nodiscard]] const ChatMessageListState& state() const { return m_state; }
    // The opaque colour the items stand on: the page's background unless the page sets its pane's.
    void setBackdrop(QColor colour);
    void setExperience(ZeltoChatExperience experience);
    void setHasInsight(bool hasInsight);
    void setModels(QList<AiModelOption> models);
    void setModeTitle(std::function<QString(const QString&)> modeTitle);
    // The AI experience's start panel and the agent's workspace card (the page builds them).
    void setStartPanelFactory(PanelFactory factory);
    void setWorkspaceCardFactory(PanelFactory factory);

    void setMessages(const QList<ChatMessage>& messages);
    void setBusy(bool busy);

    // Moves the list to its end over `duration` with an ease-out curve (300 ms for the scroll-down
    // button, 280 ms after a conversation opens or when the question's bubble is not listed), at once
    // while motion is reduced; the list then stays at its end.
    void scrollToBottom(std::chrono::milliseconds duration = std::chrono::milliseconds(300));
    // Brings message `index` (the question just sent) into view with its top at 2 % of the view's
    // height, over 320 ms with an ease-out curve; the end over 280 ms when it is not listed.
    void scrollToMessage(int index);
    // An animated scroll is running (a hand scroll stops it).
    [[nodiscard]] bool scrolling() const { return m_scrollAnimation != nullptr; }
    [[nodiscard]] bool showsScrollDown() const { return m_scrollDownShown; }
    [[nodiscard]] bool isAtBottom() const;
    // For measuring only: off places every item again on a scroll and paints the whole view.
    void setMovesPixels(bool moves);

    // For tests and measurements: widgets alive, bubbles built since the start, the bubble of a
    // message when it is built, and the list's total height.
    [[nodiscard]] int builtItems() const { return static_cast<int>(m_built.size()); }
    [[nodiscard]] int bubblesBuilt() const { return m_bubblesBuilt; }
    [[nodiscard]] ChatBubble* bubbleOf(int messageIndex) const;
    [[nodiscard]] int contentHeight() const { return m_offsets.empty() ? 0 : m_offsets.back(); }

Q_SIGNALS:
    void chipTapped(const QString& text);
    void actionTriggered(const ActionButton& button);
    void projectOpened(const QString& projectKey);
    // The user scrolled the list by hand while the page was busy.
    void userScrolled();
    void scrollDownShownChanged(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Built {
        QWidget* widget = nullptr;
        int item = -1;
    };

    [[nodiscard]] static qint64 keyOf(const ChatMessageListState::Item& item, int position);
    void rebuildItems(const QList<int>& changedMessages);
    void recomputeOffsets();
    [[nodiscard]] int estimate() const;
    [[nodiscard]] int itemAt(int y) const;
    QWidget* build(int item);
    void measure(int item, QWidget* widget);
    void relayout();
    void dropBuilt(qint64 key);
    void refreshScrollDown();
    void placeScrollDown();
    void refreshBackdrop();
    void userScroll();
    // Animates the scroll value to `target()` (read again at each frame, as heights settle).
    void animateScroll(std::function<int()> target, std::chrono::milliseconds duration, bool toEnd);
    void stopScrollAnimation();

    ChatMessageListState m_state;
    PanelFactory m_startPanel;
    PanelFactory m_workspaceCard;
    QList<ChatMessageListState::Item> m_items;
    std::vector<qint64> m_keys;
    std::vector<int> m_heights;
    std::vector<bool> m_measured;
    std::vector<int> m_offsets;  // item i spans [m_offsets[i], m_offsets[i + 1])
    QHash<qint64, Built> m_built;
    QHash<qint64, int> m_knownHeights;  // measured heights by key, at m_measuredWidth
    int m_measuredWidth = -1;
    qint64 m_measuredSum = 0;
    int m_measuredCount = 0;
    bool m_stickToBottom = true;
    bool m_inLayout = false;
    bool m_programmaticScroll = false;
    bool m_scrollDownShown = false;
    bool m_movesPixels = true;
    int m_bubblesBuilt = 0;
    TapControl* m_scrollDown = nullptr;
    QWidget* m_canvas = nullptr;
    QColor m_backdrop;
    FrameAnimation* m_scrollAnimation = nullptr;
};
