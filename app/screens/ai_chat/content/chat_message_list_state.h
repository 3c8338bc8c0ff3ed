// What the chat's message list shows, without widgets: its items (start panel, workspace card,
// bubbles, trailing space), each message's answer expanded and parsed once and kept until the
// message changes (also for the approve check), the badge above an answer, the pending line, and
// the welcome message of each experience.
#pragma once

#include "models/ai_chat/chat_records.h"
#include "models/ai_content/chat_block_rules.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ChatMessageListState {
public:
    struct Item {
        enum class Kind { startPanel, workspaceCard, bubble, gap, trailing };
        Kind kind = Kind::gap;
        int message = -1;  // bubbles only

        bool operator==(const Item&) const = default;
    };

    // What changed with new messages: indices of messages new or different, and whether the count moved.
    struct Change {
        QList<int> changed;
        bool countChanged = false;
        [[nodiscard]] bool any() const { return countChanged || !changed.isEmpty(); }
    };

    void setExperience(ZeltoChatExperience experience) { m_experience = experience; }
    [[nodiscard]] ZeltoChatExperience experience() const { return m_experience; }
    void setBusy(bool busy) { m_busy = busy; }
    [[nodiscard]] bool busy() const { return m_busy; }
    void setHasInsight(bool hasInsight) { m_hasInsight = hasInsight; }
    void setModels(QList<AiModelOption> models) { m_models = std::move(models); }
    // The page's mode titles (the mode list's, else the built-in ones); unset: the built-in ones.
    void setModeTitle(std::function<QString(const QString&)> modeTitle) { m_modeTitle = std::move(modeTitle); }

    Change setMessages(const QList<ChatMessage>& messages);
    [[nodiscard]] int messageCount() const { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] const ChatMessage& message(int index) const { return m_entries.at(static_cast<std::size_t>(index)).message; }

    // The answer of an assistant message as drawn: its blocks (or its text as one block) expanded by
    // the agent rules with the question before it, each text parsed; computed on first use, then kept.
    [[nodiscard]] std::shared_ptr<const ChatMessageContent> content(int index) const;
    // How many answers were expanded and parsed so far (each once while it stays the same).
    [[nodiscard]] int parseCount() const { return m_parses; }

    [[nodiscard]] bool isEmptyConversation() const { return !m_busy && m_entries.size() <= 1; }
    [[nodiscard]] bool agentWorkspaceShown() const {
        return m_experience == ZeltoChatExperience::agent && isEmptyConversation() && !m_hasInsight;
    }
    [[nodiscard]] int lastUserIndex() const;
    [[nodiscard]] QList<Item> items() const;

    // "Auto", a loaded model's label, or the key itself; empty for no key.
    [[nodiscard]] QString modelLabel(const std::optional<QString>& key) const;
    [[nodiscard]] QString modeTitle(const std::optional<QString>& key) const;
    // The badge above an answer: model label (AI only) and mode title joined by "  ·  "; empty for none.
    [[nodiscard]] QString badge(int index) const;

    // The line of a pending answer: the streaming text or the waiting text, and whether the legacy
    // thinking text follows.
    struct PendingLine {
        QString text;
        bool thinking = false;
    };
    [[nodiscard]] static PendingLine pendingLine(const ChatMessage& message);
    // Bubbles are at most 720 wide on screens wider than 900, else 560.
    [[nodiscard]] static int bubbleMaxWidth(int screenWidth) { return screenWidth > 900 ? 720 : 560; }
    // The space after the last message: 16, or while an answer is awaited 55 % of the screen's (the
    // window's) height, so that the question just sent can come to the top of the list.
    [[nodiscard]] static int trailingHeight(bool busy, int screenHeight) {
        return busy ? static_cast<int>(screenHeight * 0.55) : 16;
    }

    // The welcome message of a fresh conversation (texts through `copy`, the page's copy function).
    [[nodiscard]] static ChatMessage welcome(ZeltoChatExperience experience, bool withInsight, bool storedArabic,
                                             const std::function<QString(const QString&)>& copy);

private:
    struct Entry {
        ChatMessage message;
        QString prompt;  // the user question before the message
        mutable std::shared_ptr<const ChatMessageContent> content;
    };

    ZeltoChatExperience m_experience = ZeltoChatExperience::ai;
    bool m_busy = false;
    bool m_hasInsight = false;
    QList<AiModelOption> m_models;
    std::function<QString(const QString&)> m_modeTitle;
    std::vector<Entry> m_entries;
    mutable int m_parses = 0;
};
