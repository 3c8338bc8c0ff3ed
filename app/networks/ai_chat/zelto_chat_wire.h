// What the AI service client puts on the wire and reads back, without sending anything: the chat
// bodies of both experiences, the platform context, the reply of a send, the voice session answer and
// the voice error texts, and the check that keeps every request on the back end's relative paths.
#pragma once

#include "models/ai_chat/chat_records.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

// The named values of a chat send.
struct ChatSendOptions {
    bool useAgent = false;
    std::optional<QString> modeKey;
    std::optional<QString> sessionId;
    // The conversation so far, oldest first (the new question last when it is already shown).
    QList<ChatMessage> recent;
    std::optional<boost::json::object> mapContext;
    QString model = QStringLiteral("auto");
    std::optional<QString> level;
    std::optional<QString> imageType;
    bool enhance = false;
    QStringList attachmentIds;
};

namespace zelto_chat_wire {

// How many earlier messages go with an AI question.
inline constexpr int kRecentMessages = 12;

// {"platform": "windows"} and, when known, "app_version".
[[nodiscard]] boost::json::object platformContext(const std::optional<QString>& appVersion);

// "mode", "message", "model", ["level"], ["image_type"], ["image_enhance"], "session_id" (null when
// none or empty), "recent_messages" (the last 12 settled, non-blank messages), ["map_context"].
[[nodiscard]] boost::json::object aiBody(const QString& message, ChatMode mode, const ChatSendOptions& options);
// The platform context, "message", "channel": "app", "session_id", ["attachments"], ["insight_id"].
[[nodiscard]] boost::json::object agentBody(const QString& message, const ChatSendOptions& options,
                                            const std::optional<QString>& insightId,
                                            const std::optional<QString>& appVersion);

// The reply of a send (status 2xx): one JSON object, or json_read's errors.
[[nodiscard]] ChatSendResult readSendReply(const QByteArray& body, const std::optional<QString>& sentSessionId);
// The same, read on a worker thread when the body is at least kReadOnWorkerFrom bytes (an answer of
// megabytes takes the UI thread tens of milliseconds to decode), where it is called otherwise.
inline constexpr qsizetype kReadOnWorkerFrom = 256 * 1024;
[[nodiscard]] QCoro::Task<ChatSendResult> readSendReplyAside(QByteArray body,
                                                             std::optional<QString> sentSessionId);
// "Zelto Chat HTTP <status>: <body>", the body cut after kQuotedBodyLimit characters.
inline constexpr int kQuotedBodyLimit = 600;
[[nodiscard]] QString sendFailureMessage(int status, const QByteArray& body);

// The answer of a voice session start (status 201); AgentVoiceUnavailable when it is not usable.
[[nodiscard]] AgentVoiceConnection readVoiceConnection(const QByteArray& body);
// The user's text for a voice answer that is not a success.
[[nodiscard]] QString agentVoiceHttpError(int status, const QByteArray& body);
inline constexpr char kVoiceUnavailable[] = "Voice is currently unavailable. You can continue with text.";

// A path relative to the back end's API base ("zelto-chat/…"), never an address of its own: absolute
// ("http…", "//host", "scheme://"), rooted ("/…") or empty paths are refused, and so are paths with an
// empty, "." or ".." segment (percent-encoded too).
[[nodiscard]] bool isRelativePath(const QString& path);
// One id as one path segment, percent-encoded; an empty id, "." and ".." give a segment that
// isRelativePath refuses, so such an id is never sent.
[[nodiscard]] QString pathSegment(const QString& id);

}  // namespace zelto_chat_wire
