// The records of the AI chat: modes and experiences, the in-memory chat message, and the rows of the
// lists the AI service answers (conversations, one conversation, credits, models, modes and image
// types, saved items, agent attachments and capabilities), with the answer of a send and of a voice
// session start. Readers never fail on a missing key or a value of the wrong kind.
#pragma once

#include "models/ai_chat/chat_blocks.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

// The general AI chat or the user's private agent.
enum class ZeltoChatExperience { ai, agent };

enum class ChatMode { chat, law, maps };

namespace ChatModeX {
// "law" and "maps" (any case) give their modes; anything else, a missing key included, chat.
[[nodiscard]] ChatMode fromApi(const QString& key);
[[nodiscard]] ChatMode fromApi(const std::optional<QString>& key);
// "chat", "law", "maps".
[[nodiscard]] QString apiKey(ChatMode mode);
}  // namespace ChatModeX

// One message of a conversation, held in memory.
struct ChatMessage {
    QString role;  // "user" or "assistant"
    QString text;
    QDateTime at;
    bool pending = false;  // the typing placeholder of an answer that has not arrived
    QList<ChatBlock> blocks;
    std::optional<QString> modelKey;
    std::optional<QString> mode;
    std::optional<QString> suggestedMode;

    // An element of a stored conversation's "messages": "role" (default "assistant"), "text", "at"
    // (ISO 8601; the clock's local now when missing or unreadable), "blocks", "model", "mode".
    [[nodiscard]] static ChatMessage fromStoredJson(const boost::json::object& json);

    struct Changes {
        std::optional<QString> text;
        std::optional<QList<ChatBlock>> blocks;
        std::optional<std::optional<QString>> modelKey;
        std::optional<std::optional<QString>> suggestedMode;
    };
    [[nodiscard]] ChatMessage copyWith(Changes changes) const;
    [[nodiscard]] bool operator==(const ChatMessage&) const = default;
};

// One row of the conversation list.
struct ChatConversation {
    QString id;
    ChatMode mode = ChatMode::chat;
    QString title;  // "New chat" when missing
    // "last_activity_at", or "created_at" when that is missing or null; an unreadable value gives none.
    std::optional<QDateTime> lastActivityAt;

    [[nodiscard]] static ChatConversation fromJson(const boost::json::object& json);
};

// One conversation with its messages, from {"conversation": {...}, "messages": [...]}.
struct ConversationDetail {
    QString id;  // the requested id when the answer has none
    ChatMode mode = ChatMode::chat;
    QList<ChatMessage> messages;

    [[nodiscard]] static ConversationDetail fromJson(const boost::json::object& answer, const QString& requestedId);
};

struct CreditInfo {
    bool enabled = false;
    std::int64_t balance = 0;
    std::int64_t monthlyAllowance = 0;

    // Whole answer object: "enabled" (JSON true), "balance", "monthly_allowance".
    [[nodiscard]] static CreditInfo fromJson(const boost::json::object& json);
    // What is used when the credits cannot be loaded.
    [[nodiscard]] static CreditInfo disabled() { return {}; }
    [[nodiscard]] bool operator==(const CreditInfo&) const = default;
};

struct AiModelOption {
    QString key;
    QString label;  // "label", else "key"
    QString provider;
    QStringList capabilities;

    [[nodiscard]] static AiModelOption fromJson(const boost::json::object& json);
};

// A chat mode or an image type defined by the back end.
struct ChatModeOption {
    QString key;
    QString title;  // "title", else "label", else "key"
    std::optional<QString> subtitle;
    QString icon;  // an icon keyword, "auto_awesome" when missing

    [[nodiscard]] static ChatModeOption fromJson(const boost::json::object& json);
};

struct SavedItem {
    std::int64_t id = 0;
    QString type;  // "answer" when missing; "conversation" for a saved conversation
    std::optional<QString> refId;
    std::optional<QString> title;

    [[nodiscard]] static SavedItem fromJson(const boost::json::object& json);
};

struct AgentAttachmentInfo {
    QString id;
    QString name;  // "Attachment" when missing

    [[nodiscard]] static AgentAttachmentInfo fromJson(const boost::json::object& json);
};

struct ZeltoAgentCapability {
    QString key;
    QString label;
    QString description;
    QString category;  // "More" when missing
    QString prompt;
    QString access;  // "approval" when exactly that, else "read"
    QString icon;    // "auto_awesome" when missing

    [[nodiscard]] static ZeltoAgentCapability fromJson(const boost::json::object& json);
};

// The answer of a chat send.
struct ChatSendResult {
    QString sessionId;  // the reply's, else the one sent, else empty
    QList<ChatBlock> blocks;
    std::optional<QString> model;
    std::optional<std::int64_t> balance;
    std::optional<QString> suggestedMode;
    // The reply says the user's message allowance is used up ("limited": true).
    bool limited = false;

    [[nodiscard]] static ChatSendResult fromJson(const boost::json::object& reply,
                                                 const std::optional<QString>& sentSessionId);
};

// The answer of a voice session start.
struct AgentVoiceConnection {
    QString sessionId;
    QString sdp;
    int maxSeconds = 600;  // 60 to 900
    bool heartbeatSupported = false;
};
