// The blocks of one assistant answer, one below another: texts, dividers, chips, action buttons,
// project lists, maps, analytics, images, sources, comparison tables and flip analyses. Taps become
// signals for the chat page; the view opens nothing by itself.
#pragma once

#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/content/assistant_content_view.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;
class ZeltoLiquidButton;

class ChatBlocksView final : public QWidget {
    Q_OBJECT

public:
    // `content` holds the blocks with their texts parsed once; `enabled` is false while the page is busy.
    ChatBlocksView(std::shared_ptr<const ChatMessageContent> content, bool enabled, const AssistantViewContext& context,
                   QWidget* parent = nullptr);
    ChatBlocksView(const QList<ChatBlock>& blocks, bool enabled, const AssistantViewContext& context,
                   QWidget* parent = nullptr);

    // As wide as the context's width (the width it is drawn for), as high as its blocks are there.
    [[nodiscard]] QSize sizeHint() const override;
    // Action buttons follow the page's busy state without the answer being drawn again.
    void setActionsEnabled(bool enabled);
    [[nodiscard]] int shownBlocks() const;

Q_SIGNALS:
    void chipTapped(const QString& text);
    void actionTriggered(const ActionButton& button);
    void projectOpened(const QString& projectKey);

private:
    [[nodiscard]] QWidget* blockView(qsizetype index);
    [[nodiscard]] QWidget* textView(qsizetype index);
    [[nodiscard]] QWidget* chips(const ChatBlock& block);
    [[nodiscard]] QWidget* actions(const ChatBlock& block);
    [[nodiscard]] QWidget* projects(const ChatBlock& block);
    [[nodiscard]] QWidget* sources(const ChatBlock& block);
    [[nodiscard]] QWidget* comparison(const ChatBlock& block);
    [[nodiscard]] QWidget* flip(const FlipAnalysisData& flip);
    void refreshButtons();

    std::shared_ptr<const ChatMessageContent> m_content;
    bool m_enabled;
    AssistantViewContext m_context;
    QVBoxLayout* m_layout;
    QList<std::pair<ZeltoLiquidButton*, bool>> m_buttons;  // button, approves an agent action
};
