/*
 * Builds the AI chat records from decoded JSON, reading each key through the chat_json helpers and
 * filling in the record's default where a helper gives none. Nested lists follow the same path: a
 * conversation reads its messages and a message reads its blocks, and elements of these lists that
 * are not objects are skipped. Mode names are mapped to and from ChatMode here, so an unknown name
 * from the back end still gives a usable mode. The readers depend only on their arguments, except
 * that a stored message without a readable time takes the clock's.
 */
#include "models/ai_chat/chat_records.h"

#include "models/ai_chat/chat_json_values.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>

namespace ChatModeX {

ChatMode fromApi(const QString& key) {
    // Only the case is evened out: "LAW" gives law, but " law" with a leading space gives chat.
    const QString lower = key.toLower();
    if (lower == QLatin1String("law")) {
        return ChatMode::law;
    }
    if (lower == QLatin1String("maps")) {
        return ChatMode::maps;
    }
    return ChatMode::chat;
}

ChatMode fromApi(const std::optional<QString>& key) {
    return key ? fromApi(*key) : ChatMode::chat;
}

QString apiKey(ChatMode mode) {
    // Without a default label the compiler can warn when a new mode has no case here; such a mode
    // would fall through to "chat".
    switch (mode) {
        case ChatMode::law:
            return QStringLiteral("law");
        case ChatMode::maps:
            return QStringLiteral("maps");
        case ChatMode::chat:
            break;
    }
    return QStringLiteral("chat");
}

}  // namespace ChatModeX

namespace {

// Strict on purpose of the flags it reads: the text "true" or the number 1 counts as false, so
// only a real JSON true switches a flag on.
bool isJsonTrue(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

}  // namespace

// ---- ChatMessage ----

ChatMessage ChatMessage::fromStoredJson(const boost::json::object& json) {
    ChatMessage message;
    message.role = chat_json::text(json, "role", QStringLiteral("assistant"));
    message.text = chat_json::text(json, "text");
    // Because the fallback is the current time, reading the same stored message twice can give two
    // messages that differ in `at` and so compare unequal.
    message.at = chat_json::dateTime(json.if_contains("at")).value_or(dart::DartDateTime::now().toQDateTime());
    message.blocks = chat_json::records<ChatBlock>(json, "blocks");
    message.modelKey = chat_json::optText(json, "model");
    // The mode is kept as the text received, not as a ChatMode, so an unknown name is not turned
    // into "chat" here. `pending` and `suggestedMode` are not read and keep their defaults.
    message.mode = chat_json::optText(json, "mode");
    return message;
}

// Role, time, `pending` and mode cannot be changed here and carry over from this message.
// `changes` is taken by value so that its texts and lists can be moved into the copy.
ChatMessage ChatMessage::copyWith(Changes changes) const {
    ChatMessage copy = *this;
    if (changes.text) {
        copy.text = std::move(*changes.text);
    }
    if (changes.blocks) {
        copy.blocks = std::move(*changes.blocks);
    }
    // The outer optional says whether to change the field, the inner one is the new value. An
    // empty outer optional keeps the model key, while an outer one that holds nullopt clears it;
    // the suggested mode works the same way.
    if (changes.modelKey) {
        copy.modelKey = std::move(*changes.modelKey);
    }
    if (changes.suggestedMode) {
        copy.suggestedMode = std::move(*changes.suggestedMode);
    }
    return copy;
}

// ---- Lists ----

ChatConversation ChatConversation::fromJson(const boost::json::object& json) {
    ChatConversation row;
    row.id = chat_json::text(json, "id");
    row.mode = ChatModeX::fromApi(chat_json::optText(json, "mode"));
    row.title = chat_json::text(json, "title", QStringLiteral("New chat"));
    const boost::json::value* at = json.if_contains("last_activity_at");
    if (at == nullptr || at->is_null()) {
        at = json.if_contains("created_at");
    }
    // When both members are missing, `at` is a null pointer here, which dateTime turns into none.
    row.lastActivityAt = chat_json::dateTime(at);
    return row;
}

ConversationDetail ConversationDetail::fromJson(const boost::json::object& answer, const QString& requestedId) {
    ConversationDetail detail;
    // The static empty object gives `head` something lasting to refer to when the answer has no
    // conversation object. Every read from it then falls back, to the requested id and to chat
    // mode.
    static const boost::json::object kEmpty;
    const boost::json::object* conversation = chat_json::objectOf(answer, "conversation");
    const boost::json::object& head = conversation != nullptr ? *conversation : kEmpty;
    detail.id = chat_json::text(head, "id", requestedId);
    detail.mode = ChatModeX::fromApi(chat_json::optText(head, "mode"));
    if (const boost::json::value* messages = answer.if_contains("messages"); messages && messages->is_array()) {
        // The reserved size is an upper bound, as elements that are not objects are left out.
        detail.messages.reserve(static_cast<qsizetype>(messages->get_array().size()));
        for (const boost::json::value& element : messages->get_array()) {
            if (element.is_object()) {
                detail.messages.append(ChatMessage::fromStoredJson(element.get_object()));
            }
        }
    }
    return detail;
}

CreditInfo CreditInfo::fromJson(const boost::json::object& json) {
    CreditInfo info;
    info.enabled = isJsonTrue(json, "enabled");
    // A decimal such as 12.0 is not a whole integer for this reader, so it counts as 0 just like a
    // missing balance.
    info.balance = chat_json::integerFromText(json, "balance").value_or(0);
    info.monthlyAllowance = chat_json::integerFromText(json, "monthly_allowance").value_or(0);
    return info;
}

AiModelOption AiModelOption::fromJson(const boost::json::object& json) {
    AiModelOption option;
    option.key = chat_json::text(json, "key");
    option.label = chat_json::optText(json, "label").value_or(option.key);
    option.provider = chat_json::text(json, "provider");
    if (const boost::json::value* list = json.if_contains("capabilities"); list && list->is_array()) {
        for (const boost::json::value& element : list->get_array()) {
            // Elements of every kind are taken by their text form, so the list keeps its length
            // and order.
            option.capabilities.append(json_read::textForm(element));
        }
    }
    return option;
}

ChatModeOption ChatModeOption::fromJson(const boost::json::object& json) {
    ChatModeOption option;
    option.key = chat_json::text(json, "key");
    option.title = chat_json::optText(json, "title")
                       .value_or(chat_json::optText(json, "label").value_or(option.key));
    option.subtitle = chat_json::optText(json, "subtitle");
    option.icon = chat_json::text(json, "icon", QStringLiteral("auto_awesome"));
    return option;
}

SavedItem SavedItem::fromJson(const boost::json::object& json) {
    SavedItem item;
    // Rows whose id is missing or unreadable all get 0, so an id of 0 does not tell one row from
    // another.
    item.id = chat_json::integerFromText(json, "id").value_or(0);
    item.type = chat_json::text(json, "type", QStringLiteral("answer"));
    item.refId = chat_json::optText(json, "ref_id");
    item.title = chat_json::optText(json, "title");
    return item;
}

AgentAttachmentInfo AgentAttachmentInfo::fromJson(const boost::json::object& json) {
    // The values are matched to the fields by position, so their order must follow the
    // declaration: id, then name.
    return {chat_json::text(json, "id"), chat_json::text(json, "name", QStringLiteral("Attachment"))};
}

ZeltoAgentCapability ZeltoAgentCapability::fromJson(const boost::json::object& json) {
    ZeltoAgentCapability capability;
    capability.key = chat_json::text(json, "key");
    capability.label = chat_json::text(json, "label");
    capability.description = chat_json::text(json, "description");
    capability.category = chat_json::text(json, "category", QStringLiteral("More"));
    capability.prompt = chat_json::text(json, "prompt");
    const boost::json::value* access = json.if_contains("access");
    // The comparison is exact and needs a JSON string: "Approval" or true gives "read". Code that
    // uses the record therefore meets just two values.
    const bool approval = access != nullptr && access->is_string() && access->get_string() == "approval";
    capability.access = approval ? QStringLiteral("approval") : QStringLiteral("read");
    capability.icon = chat_json::text(json, "icon", QStringLiteral("auto_awesome"));
    return capability;
}

// ---- Answers ----

ChatSendResult ChatSendResult::fromJson(const boost::json::object& reply,
                                        const std::optional<QString>& sentSessionId) {
    ChatSendResult result;
    // A reply that leaves the id out stays in the session the message was sent to.
    result.sessionId = chat_json::optText(reply, "session_id").value_or(sentSessionId.value_or(QString()));
    result.blocks = chat_blocks::blocksOf(reply);
    result.model = chat_json::optText(reply, "model");
    // Stays empty when the reply has no readable balance, which keeps "not told" apart from a
    // balance of 0.
    result.balance = chat_json::integerFromText(reply, "balance");
    result.suggestedMode = chat_json::optText(reply, "suggested_mode");
    result.limited = isJsonTrue(reply, "limited");
    return result;
}
