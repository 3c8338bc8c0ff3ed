/*
 * Turns chat options into JSON request bodies, and answer bytes into records or texts for the
 * user; no state is kept between calls. On the way out, aiBody and agentBody read the same
 * ChatSendOptions but each takes only the fields its own body has. On the way back, a send's
 * answer goes through readSendReply, directly or by way of readSendReplyAside, and a failed one
 * through sendFailureMessage. Voice answers split the same way between readVoiceConnection and
 * agentVoiceHttpError. pathSegment and isRelativePath work as a pair: the first encodes an id, the
 * second judges the finished path.
 */
#include "networks/ai_chat/zelto_chat_wire.h"

#include "models/ai_chat/chat_errors.h"
#include "models/ai_chat/chat_json_values.h"
#include "models/model_json.h"
#include "utils/json_read.h"
#include "utils/worker_task.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <QUrl>

#include <algorithm>

namespace zelto_chat_wire {

namespace {

using model_json::toJsonText;

// A present but empty text counts as not given. True also means that the optional holds a value,
// so callers may dereference it after this test.
bool given(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

boost::json::value sessionValue(const std::optional<QString>& sessionId) {
    return given(sessionId) ? boost::json::value(toJsonText(*sessionId)) : boost::json::value(nullptr);
}

// Pending and blank messages are dropped before the counting, so they use up none of the places.
// The pointers refer into the caller's list, which outlives this call, and spare copying messages
// that are not sent.
boost::json::array recentMessages(const QList<ChatMessage>& recent) {
    QList<const ChatMessage*> kept;
    for (const ChatMessage& message : recent) {
        if (!message.pending && !message.text.trimmed().isEmpty()) {
            kept.append(&message);
        }
    }
    boost::json::array out;
    // With 15 kept messages this is 3, so entries 3 to 14 go out, oldest first. With 5 the
    // difference is -7, and max lifts it to 0.
    const qsizetype from = std::max<qsizetype>(0, kept.size() - kRecentMessages);
    for (qsizetype i = from; i < kept.size(); ++i) {
        out.emplace_back(boost::json::object{{"role", toJsonText(kept[i]->role)}, {"text", toJsonText(kept[i]->text)}});
    }
    return out;
}

// The server's message only selects one of the fixed texts and is not itself returned. The
// comparisons are exact, so a changed letter or full stop on the server leads to the default, as
// does a body that is not JSON or has no text message.
QString rateLimitText(const QByteArray& body) {
    static const QString kDefault =
        QStringLiteral("Voice is temporarily rate-limited. Please wait a moment and try again.");
    boost::json::value decoded;
    try {
        decoded = json_read::parse(body);
    } catch (const json_read::JsonParseError&) {
        return kDefault;
    }
    const boost::json::object* object = decoded.if_object();
    const boost::json::value* message = object != nullptr ? object->if_contains("message") : nullptr;
    if (message == nullptr || !message->is_string()) {
        return kDefault;
    }
    const QString text = json_read::textForm(*message);
    if (text == QLatin1String("Your message limit has been reached.")) {
        return QStringLiteral("Your AI message limit has been reached.");
    }
    if (text == QLatin1String("Your AI credits are unavailable.")) {
        return QStringLiteral("Your AI credits are unavailable. Check your AI credit balance.");
    }
    if (text == QLatin1String("Daily voice session limit reached.")) {
        return QStringLiteral("Your daily voice session limit has been reached. Try again tomorrow.");
    }
    return kDefault;
}

}  // namespace

boost::json::object platformContext(const std::optional<QString>& appVersion) {
    boost::json::object context{{"platform", "windows"}};
    if (given(appVersion)) {
        context["app_version"] = toJsonText(*appVersion);
    }
    return context;
}

boost::json::object aiBody(const QString& message, ChatMode mode, const ChatSendOptions& options) {
    boost::json::object body;
    // A given modeKey wins over the mode argument; an empty one falls back to the key of mode.
    body["mode"] = toJsonText(given(options.modeKey) ? *options.modeKey : ChatModeX::apiKey(mode));
    body["message"] = toJsonText(message);
    body["model"] = toJsonText(options.model);
    if (given(options.level)) {
        body["level"] = toJsonText(*options.level);
    }
    if (given(options.imageType)) {
        body["image_type"] = toJsonText(*options.imageType);
    }
    if (options.enhance) {
        body["image_enhance"] = true;
    }
    body["session_id"] = sessionValue(options.sessionId);
    body["recent_messages"] = recentMessages(options.recent);
    if (options.mapContext) {
        body["map_context"] = *options.mapContext;
    }
    return body;
}

boost::json::object agentBody(const QString& message, const ChatSendOptions& options,
                              const std::optional<QString>& insightId, const std::optional<QString>& appVersion) {
    boost::json::object body = platformContext(appVersion);
    body["message"] = toJsonText(message);
    body["channel"] = "app";
    body["session_id"] = sessionValue(options.sessionId);
    if (!options.attachmentIds.isEmpty()) {
        boost::json::array ids;
        for (const QString& id : options.attachmentIds) {
            ids.emplace_back(toJsonText(id));
        }
        body["attachments"] = std::move(ids);
    }
    // Tested only for being set, unlike the session id: an empty insight id is sent as an empty
    // text.
    if (insightId) {
        body["insight_id"] = toJsonText(*insightId);
    }
    return body;
}

ChatSendResult readSendReply(const QByteArray& body, const std::optional<QString>& sentSessionId) {
    const boost::json::value decoded = json_read::parse(body);
    // An empty session id is passed on as none, matching the null that the request bodies carry
    // for it.
    return ChatSendResult::fromJson(json_read::asObject(decoded, "chat reply"),
                                    given(sentSessionId) ? sentSessionId : std::nullopt);
}

QCoro::Task<ChatSendResult> readSendReplyAside(QByteArray body, std::optional<QString> sentSessionId) {
    // Both arguments are held by value, because the coroutine may still be waiting when the
    // caller's own are gone. The limit is 262144 bytes: a body of 262143 is read right here, one
    // of 262144 on a worker.
    if (body.size() < kReadOnWorkerFrom) {
        co_return readSendReply(body, sentSessionId);
    }
    // What the read throws on the worker is thrown again here as it was.
    QCoro::Task<ChatSendResult> reading =
        worker_task::run([body = std::move(body), sentSessionId = std::move(sentSessionId)] {
            return readSendReply(body, sentSessionId);
        });
    co_return co_await std::move(reading);
}

QString sendFailureMessage(int status, const QByteArray& body) {
    QString quoted = QString::fromUtf8(body);
    // The limit applies to the decoded text, not to the bytes: 600 characters stay whole, 601
    // become the first 600 and an ellipsis.
    if (quoted.size() > kQuotedBodyLimit) {
        quoted = quoted.left(kQuotedBodyLimit) + QChar(0x2026);
    }
    // The body has to be filled in last. Were it put in before another arg() call, a "%1" inside
    // the server's text would be taken for a placeholder.
    return QStringLiteral("Zelto Chat HTTP %1: %2").arg(status).arg(quoted);
}

AgentVoiceConnection readVoiceConnection(const QByteArray& body) {
    const boost::json::value decoded = json_read::parse(body);
    // This reference points into decoded, which therefore has to stay alive until the last field
    // is read.
    const boost::json::object& answer = json_read::asObject(decoded, "voice session");
    AgentVoiceConnection connection;
    connection.sdp = chat_json::text(answer, "sdp");
    connection.sessionId = chat_json::text(answer, "session_id");
    // The trim serves the test only: connection.sdp keeps its text as read, with any space around
    // it.
    const bool valid = !connection.sessionId.isEmpty() &&
                       QStringView(connection.sdp).trimmed().startsWith(QLatin1String("v=0"));
    if (!valid) {
        throw AgentVoiceUnavailable(QString::fromLatin1(kVoiceUnavailable));
    }
    const std::int64_t seconds = chat_json::integerFromText(answer, "max_seconds").value_or(600);
    // A missing limit counts as 600 seconds; 30 becomes 60 and 3600 becomes 900. Clamping in 64
    // bits before the cast keeps a huge number from being cut to a wrong int.
    connection.maxSeconds = static_cast<int>(std::clamp<std::int64_t>(seconds, 60, 900));
    const boost::json::value* heartbeat = answer.if_contains("heartbeat_supported");
    connection.heartbeatSupported = heartbeat != nullptr && heartbeat->is_bool() && heartbeat->get_bool();
    return connection;
}

QString agentVoiceHttpError(int status, const QByteArray& body) {
    // Only 429 looks into the body; the other answers depend on the status alone, and a status not
    // listed gets the general text at the end.
    switch (status) {
        case 401:
            return QStringLiteral("Your session expired. Sign in again to use voice.");
        case 403:
            return QStringLiteral("Voice is not available for this account.");
        case 404:
            return QStringLiteral("Voice is not available on this server yet. You can continue with text.");
        case 409:
            return QStringLiteral("End your other voice conversation, then try again.");
        case 429:
            return rateLimitText(body);
        case 502:
        case 504:
            return QStringLiteral("The voice service could not connect. Please try again shortly.");
        case 503:
            return QString::fromLatin1(kVoiceUnavailable);
        default:
            break;
    }
    return QStringLiteral("Voice could not connect. Please check your connection and try again.");
}

bool isRelativePath(const QString& path) {
    // The "http" test looks at the first letters alone, in either case, so a relative path whose
    // first segment merely begins with them is refused too.
    if (path.trimmed().isEmpty() || path.startsWith(u'/') || path.startsWith(u'\\') ||
        path.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        return false;
    }
    // A scheme before the first slash ("ftp://", "javascript:") makes an address of its own.
    const qsizetype colon = path.indexOf(u':');
    const qsizetype slash = path.indexOf(u'/');
    // In "chat/a:b" the slash (4) comes before the colon (6), so the colon belongs to a later
    // segment and the path goes on; "a:b" has no slash and is refused.
    if (colon >= 0 && (slash < 0 || slash > colon)) {
        return false;
    }
    // Each segment names one thing: an empty one, "." or ".." (also percent-encoded) would step to
    // another endpoint once the address is resolved.
    const QString route = path.section(u'?', 0, 0).section(u'#', 0, 0);
    // The query and fragment are cut off already, so slashes in them do not count. A trailing
    // slash leaves an empty last segment, so "zelto-chat/" is refused; "%2e%2e" decodes to ".."
    // and is refused as well.
    for (const QString& segment : route.split(u'/')) {
        const QString name = QUrl::fromPercentEncoding(segment.toUtf8());
        if (name.isEmpty() || name == u"." || name == u"..") {
            return false;
        }
    }
    return true;
}

// The encoding also covers "/", "?" and "#", so "a/b" becomes "a%2Fb" and stays one segment.
// Encode the id alone, before joining: a whole path would lose its separators.
QString pathSegment(const QString& id) {
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace zelto_chat_wire
