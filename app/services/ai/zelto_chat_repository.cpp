// The AI service client: every operation over the three request helpers.
#include "services/ai/zelto_chat_repository.h"

#include "models/ai_chat/chat_errors.h"
#include "models/ai_chat/chat_json_values.h"
#include "models/model_json.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "services/ai/zelto_ai_config.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>

#include <QUrlQuery>

namespace {

using zelto_chat_wire::pathSegment;

// Turns each chat, saved-item, agent and voice operation into one HTTP request and reads the
// complete answer into records. Operations build a path and perhaps a JSON body, go through
// getRequest, postRequest or deleteRequest to request(), and then judge the status themselves; the
// attachment upload talks to the transport directly. How strict that judgement is differs: some
// accept any 2xx, some only 200 or 201, and some turn failures into a fixed value. Parameters are
// taken by value so that they live in the coroutine's frame across the waits.
bool succeeded(const HttpResponse& response) {
    return response.statusCode >= 200 && response.statusCode <= 299;
}

// A voice session belongs to the base it was opened under, so its heartbeat and its disconnect
// have to use the same choice as the connect call.
QString voiceBase(bool agent) {
    return agent ? QStringLiteral("v1/zelto-agent/voice") : QStringLiteral("zelto-chat/voice");
}

// The answer as one JSON object; json_read's errors otherwise.
boost::json::object answerObject(const HttpResponse& response, std::string_view what) {
    const boost::json::value decoded = json_read::parse(response.body);
    return json_read::asObject(decoded, what);
}

// The strict reader: a body that is not a JSON object throws. listConversations and listSaved use
// it directly, so they can fail even on status 200.
template <class T>
QList<T> listOf(const HttpResponse& response, std::string_view key) {
    return chat_json::records<T>(answerObject(response, "AI list"), key);
}

// For the lists that give a fixed value on any failure.
template <class T>
QList<T> listOrEmpty(const HttpResponse& response, std::string_view key) {
    // Only 200 is read; a 204, for example, gives the empty list without any parsing.
    if (response.statusCode != 200) {
        return {};
    }
    // Covers the decoding only. The request has already been awaited by then, which is why the
    // option lists have a try block of their own around it.
    try {
        return listOf<T>(response, key);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

ZeltoChatRepository::ZeltoChatRepository(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

// The token is fetched for each request, so a sign-in or sign-out takes effect from the next one.
// `json` is false for the multipart upload, whose Content-Type has to name the boundary between
// its parts and so cannot be set to JSON here.
HeaderMap ZeltoChatRepository::headers(bool json) const {
    HeaderMap map;
    map.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + ZeltoAiConfig::instance().bearerToken());
    if (json) {
        map.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    }
    map.insert(QStringLiteral("Accept"), QStringLiteral("application/json"));
    return map;
}

// The version is kept once a non-empty one has been found. A missing service, an exception or a
// blank version such as "  " leaves m_appVersion unset, so the next call asks again.
boost::json::object ZeltoChatRepository::platformContext() {
    if (!m_appVersion) {
        try {
            if (const auto* info = platform_services::get<platform::AppInfo>()) {
                const QString version = info->describe().version.trimmed();
                if (!version.isEmpty()) {
                    m_appVersion = version;
                }
            }
        } catch (const std::exception&) {
            // Unknown for now; asked again at the next need.
        }
    }
    return zelto_chat_wire::platformContext(m_appVersion);
}

// Members are read before the first suspension only: an instance may go while its requests run.
QCoro::Task<HttpResponse> ZeltoChatRepository::request(QString path, RequestMethod method,
                                                       std::optional<boost::json::value> body,
                                                       QString idempotencyKey) {
    // Tested before headers() puts the token into the options. As this is a coroutine, the
    // exception reaches the caller when the task is awaited, not when the helper is called.
    if (!zelto_chat_wire::isRelativePath(path)) {
        throw ZeltoChatStateError(QStringLiteral("Refused a request outside the AI service"));
    }
    RequestOptions options;
    options.method = method;
    options.header = headers(true);
    // The get, post and delete helpers pass no key, so their requests go without this header.
    if (!idempotencyKey.isEmpty()) {
        options.header->insert(QStringLiteral("Idempotency-Key"), idempotencyKey);
    }
    // The operations judge the status themselves, and heartbeatVoice tests for 401 explicitly, so
    // an unauthorized answer is wanted here as a plain status.
    options.recoverSessionOnUnauthorized = false;
    options.attemptBound = m_timeout;
    // Three cases: a given value is sent as JSON; a POST or PUT without one, such as a rejection
    // or a heartbeat, gets the explicit empty body; a GET or DELETE leaves options.request unset.
    if (body) {
        options.request = network_utils::jsonBody(std::move(*body));
    } else if (method == RequestMethod::Post || method == RequestMethod::Put) {
        options.request = network_utils::emptyBody();  // the service's "without body": nothing at all
    }
    co_return co_await network_utils::buildHttpResponse(std::move(path), std::move(options));
}

// This helper and the two below are plain functions that hand on the task of request(), so the
// path check and the header rules there hold for all three.
QCoro::Task<HttpResponse> ZeltoChatRepository::getRequest(QString path) {
    return request(std::move(path), RequestMethod::Get, std::nullopt);
}

QCoro::Task<HttpResponse> ZeltoChatRepository::postRequest(QString path, std::optional<boost::json::value> body) {
    return request(std::move(path), RequestMethod::Post, std::move(body));
}

QCoro::Task<HttpResponse> ZeltoChatRepository::deleteRequest(QString path) {
    return request(std::move(path), RequestMethod::Delete, std::nullopt);
}

// ---- Chat ----

QCoro::Task<ChatSendResult> ZeltoChatRepository::send(QString message, ChatMode mode, ChatSendOptions options) {
    const bool agent = options.useAgent;
    boost::json::object body;
    // `mode` matters only to the general chat, while the insight and the app version go only into
    // the agent's body. Both members are read here, before the first wait.
    if (agent) {
        (void)platformContext();  // learns the app version once
        body = zelto_chat_wire::agentBody(message, options, m_insightId, m_appVersion);
    } else {
        body = zelto_chat_wire::aiBody(message, mode, options);
    }
    const QString path = agent ? QStringLiteral("v1/zelto-agent/chat") : QStringLiteral("zelto-chat/chat");
    auto posting = postRequest(path, boost::json::value(std::move(body)));
    const HttpResponse response = co_await std::move(posting);
    if (!succeeded(response)) {
        throw ZeltoChatError(zelto_chat_wire::sendFailureMessage(response.statusCode, response.body));
    }
    // `options` was not moved into the body builders because its session id is needed again here.
    // It and `response` stay in this frame until the reading has been awaited.
    QCoro::Task<ChatSendResult> reading =
        zelto_chat_wire::readSendReplyAside(response.body, options.sessionId);
    co_return co_await std::move(reading);
}

QCoro::Task<QList<ChatConversation>> ZeltoChatRepository::listConversations(bool agentOnly) {
    // agentOnly chooses between two scopes and never asks for both: true gives "scope=agent",
    // false gives "scope=ai".
    auto loading = getRequest(QStringLiteral("zelto-chat/conversations?scope=") +
                              (agentOnly ? QStringLiteral("agent") : QStringLiteral("ai")));
    const HttpResponse response = co_await std::move(loading);
    if (response.statusCode != 200) {
        co_return QList<ChatConversation>{};
    }
    co_return listOf<ChatConversation>(response, "conversations");
}

QCoro::Task<std::optional<ConversationDetail>> ZeltoChatRepository::getConversation(QString conversationId) {
    auto loading = getRequest(QStringLiteral("zelto-chat/conversations/") + pathSegment(conversationId));
    const HttpResponse response = co_await std::move(loading);
    if (response.statusCode != 200) {
        co_return std::nullopt;
    }
    // The id that was asked for is passed along with the answer, so the record can be built with
    // both at hand.
    co_return ConversationDetail::fromJson(answerObject(response, "conversation"), conversationId);
}

QCoro::Task<void> ZeltoChatRepository::deleteConversation(QString conversationId) {
    auto deleting = deleteRequest(QStringLiteral("zelto-chat/conversations/") + pathSegment(conversationId));
    const HttpResponse response = co_await std::move(deleting);
    // Any 2xx counts as deleted and the body is not read, so an empty 204 is fine; a 404 throws
    // "Conversation delete failed (404).".
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Conversation delete failed (%1).").arg(response.statusCode));
    }
}

// ---- Options ----

QCoro::Task<CreditInfo> ZeltoChatRepository::getCredits() {
    // The block holds the request, the wait and the parsing, so a transport failure, a malformed
    // answer and a status other than 200 all end at the one return below.
    try {
        auto loading = getRequest(QStringLiteral("zelto-chat/credits"));
        const HttpResponse response = co_await std::move(loading);
        if (response.statusCode == 200) {
            co_return CreditInfo::fromJson(answerObject(response, "credits"));
        }
    } catch (const std::exception&) {
        // Credits that cannot be loaded show as disabled.
    }
    co_return CreditInfo::disabled();
}

QCoro::Task<QList<AiModelOption>> ZeltoChatRepository::listModels() {
    // Catches what the request itself throws, such as a time-out; a bad status or an unreadable
    // body is already turned into an empty list by listOrEmpty. listModes and listImageTypes work
    // the same way.
    try {
        auto loading = getRequest(QStringLiteral("zelto-chat/models"));
        const HttpResponse response = co_await std::move(loading);
        co_return listOrEmpty<AiModelOption>(response, "models");
    } catch (const std::exception&) {
        co_return QList<AiModelOption>{};
    }
}

QCoro::Task<QList<ChatModeOption>> ZeltoChatRepository::listModes() {
    try {
        auto loading = getRequest(QStringLiteral("zelto-chat/modes"));
        const HttpResponse response = co_await std::move(loading);
        co_return listOrEmpty<ChatModeOption>(response, "modes");
    } catch (const std::exception&) {
        co_return QList<ChatModeOption>{};
    }
}

QCoro::Task<QList<ChatModeOption>> ZeltoChatRepository::listImageTypes() {
    try {
        auto loading = getRequest(QStringLiteral("zelto-chat/image-types"));
        const HttpResponse response = co_await std::move(loading);
        // Image types share the record type of the chat modes but arrive under the key "types",
        // not "modes".
        co_return listOrEmpty<ChatModeOption>(response, "types");
    } catch (const std::exception&) {
        co_return QList<ChatModeOption>{};
    }
}

// ---- Saved items ----

QCoro::Task<QList<SavedItem>> ZeltoChatRepository::listSaved() {
    auto loading = getRequest(QStringLiteral("zelto-chat/saved"));
    const HttpResponse response = co_await std::move(loading);
    // A refused status looks like an empty list to the caller, but unlike the option lists this
    // one lets transport failures and malformed answers through.
    if (response.statusCode != 200) {
        co_return QList<SavedItem>{};
    }
    co_return listOf<SavedItem>(response, "items");
}

QCoro::Task<bool> ZeltoChatRepository::saveItem(QString refId, QString title, boost::json::object payload) {
    boost::json::object body{{"type", "conversation"},
                             {"ref_id", model_json::toJsonText(refId)},
                             {"title", model_json::toJsonText(title)},
                             {"payload", std::move(payload)}};
    auto saving = postRequest(QStringLiteral("zelto-chat/saved"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await std::move(saving);
    // False means that the service answered with a status outside 2xx; a request that got no
    // answer throws instead, so callers have both outcomes to handle.
    co_return succeeded(response);
}

QCoro::Task<void> ZeltoChatRepository::deleteSaved(std::int64_t id) {
    // The id is a number, so it goes into the path as digits, without the pathSegment step that
    // text ids take.
    auto deleting = deleteRequest(QStringLiteral("zelto-chat/saved/") + QString::number(id));
    const HttpResponse response = co_await std::move(deleting);
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Saved item delete failed (%1).").arg(response.statusCode));
    }
}

// ---- Agent ----

QCoro::Task<AgentAttachmentInfo> ZeltoChatRepository::uploadAgentAttachment(QByteArray bytes, QString fileName,
                                                                            std::optional<QString> sessionId) {
    // The upload does not pass through request(), so the path check there is not applied and the
    // headers and the time bound have to be set here. The path is a fixed literal; keep it free of
    // caller input.
    MultipartRequest upload = network_utils::getMultiPartRequest(QStringLiteral("v1/zelto-agent/attachments"));
    upload.addHeaders(headers(false));
    // An empty session id is treated like an absent one: the field is left out altogether.
    if (sessionId && !sessionId->isEmpty()) {
        upload.setField(QStringLiteral("session_id"), *sessionId);
    }
    MultipartFile file;
    file.field = QStringLiteral("file");
    file.fileName = fileName;
    file.bytes = std::move(bytes);
    upload.files.append(std::move(file));
    upload.answerBound = m_timeout;
    auto sending = network_utils::transport().sendMultipart(std::move(upload));
    const HttpResponse response = co_await std::move(sending);
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Attachment upload failed (%1).").arg(response.statusCode));
    }
    const boost::json::object answer = answerObject(response, "attachment answer");
    const boost::json::object* attachment = json_read::object(answer, "attachment");
    // A 2xx status alone is not enough: without the attachment object there is nothing to return,
    // and the caller gets the same error kind as for a wrongly shaped answer.
    if (attachment == nullptr) {
        throw json_read::JsonReadError("attachment", "object", "null");
    }
    co_return AgentAttachmentInfo::fromJson(*attachment);
}

QCoro::Task<void> ZeltoChatRepository::deleteAgentAttachment(QString attachmentId) {
    auto deleting = deleteRequest(QStringLiteral("v1/zelto-agent/attachments/") + pathSegment(attachmentId));
    const HttpResponse response = co_await std::move(deleting);
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Attachment delete failed (%1).").arg(response.statusCode));
    }
}

QCoro::Task<std::optional<ZeltoAgentProfile>> ZeltoChatRepository::agentProfile() {
    auto loading = getRequest(QStringLiteral("v1/zelto-agent/profile"));
    const HttpResponse response = co_await std::move(loading);
    if (response.statusCode != 200) {
        throw ZeltoChatStateError(QStringLiteral("Agent profile unavailable"));
    }
    const boost::json::object answer = answerObject(response, "profile answer");
    const boost::json::value* ok = answer.if_contains("ok");
    const boost::json::value* profile = answer.if_contains("profile");
    // The order matters: get_bool() requires a value that is a bool, so the pointer and the type
    // are tested first. {"ok": "true"} is refused because the value is a string. A missing
    // "profile" key is an error too, whereas a null one is handled below.
    if (ok == nullptr || !ok->is_bool() || !ok->get_bool() || profile == nullptr) {
        throw ZeltoChatFormatError(QStringLiteral("Invalid profile response"));
    }
    // An explicit null is a valid answer and means that there is no profile; callers can tell it
    // from a failure, which throws.
    if (profile->is_null()) {
        co_return std::nullopt;
    }
    co_return ZeltoAgentProfile::fromJson(json_read::asObject(*profile, "profile"));
}

QCoro::Task<ZeltoAgentProfile> ZeltoChatRepository::saveAgentProfile(QString displayName) {
    boost::json::object body{{"display_name", model_json::toJsonText(displayName)}};
    auto saving = postRequest(QStringLiteral("v1/zelto-agent/profile"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await std::move(saving);
    // Only 200 passes, so even a 201 is reported as a failed save.
    if (response.statusCode != 200) {
        throw ZeltoChatStateError(QStringLiteral("Agent profile save failed"));
    }
    const boost::json::object answer = answerObject(response, "profile answer");
    const boost::json::value* ok = answer.if_contains("ok");
    if (ok == nullptr || !ok->is_bool() || !ok->get_bool()) {
        throw ZeltoChatFormatError(QStringLiteral("Invalid profile response"));
    }
    const boost::json::value* profile = answer.if_contains("profile");
    // Stricter than agentProfile(): after a save a null profile is refused, since the return type
    // has no way to say "none".
    if (profile == nullptr || !profile->is_object()) {
        throw ZeltoChatFormatError(QStringLiteral("Invalid profile response"));
    }
    co_return ZeltoAgentProfile::fromJson(profile->get_object());
}

QCoro::Task<QList<ZeltoAgentCapability>> ZeltoChatRepository::agentCapabilities() {
    QUrlQuery query;
    // A GET has no body here, so the platform context travels as query items, for instance
    // platform=windows and the app version. The key's length is passed explicitly because
    // Boost.JSON hands keys out as string views.
    for (const auto& entry : platformContext()) {
        query.addQueryItem(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())),
                           json_read::textForm(entry.value()));
    }
    // Fully encoded, so that spaces and non-ASCII characters in a value cannot break the path
    // string.
    auto loading = getRequest(QStringLiteral("v1/zelto-agent/capabilities?") + query.toString(QUrl::FullyEncoded));
    const HttpResponse response = co_await std::move(loading);
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Agent capabilities failed (%1).").arg(response.statusCode));
    }
    QList<ZeltoAgentCapability> kept;
    for (ZeltoAgentCapability& capability :
         chat_json::records<ZeltoAgentCapability>(answerObject(response, "capabilities"), "capabilities")) {
        // A capability needs its key, label and prompt; one with an empty prompt, say, is dropped
        // silently while the others keep their order.
        if (!capability.key.isEmpty() && !capability.label.isEmpty() && !capability.prompt.isEmpty()) {
            kept.append(std::move(capability));
        }
    }
    co_return kept;
}

QCoro::Task<ZeltoAgentWorkspaceSummary> ZeltoChatRepository::agentWorkspaceSummary() {
    // The period is fixed in the path at 30 days; callers cannot choose another.
    auto loading = getRequest(QStringLiteral("v1/zelto-agent/command-center-summary?days=30"));
    const HttpResponse response = co_await std::move(loading);
    if (!succeeded(response)) {
        throw ZeltoChatError(QStringLiteral("Agent workspace failed (%1).").arg(response.statusCode));
    }
    co_return ZeltoAgentWorkspaceSummary::fromJson(answerObject(response, "workspace summary"));
}

QCoro::Task<QList<ChatBlock>> ZeltoChatRepository::actionDecision(QString actionId, bool approve) {
    const QString path = QStringLiteral("v1/zelto-agent/actions/") + pathSegment(actionId) +
                         (approve ? QStringLiteral("/approve") : QStringLiteral("/reject"));
    std::optional<boost::json::value> body;
    // Only an approval sends the platform context. For a rejection `body` stays unset, and
    // request() then posts the explicit empty body.
    if (approve) {
        body = boost::json::value(platformContext());
    }
    auto posting = postRequest(path, std::move(body));
    const HttpResponse response = co_await std::move(posting);
    if (!succeeded(response)) {
        throw ZeltoChatError((approve ? QStringLiteral("Approval failed (%1).") : QStringLiteral("Rejection failed (%1)."))
                                 .arg(response.statusCode));
    }
    co_return chat_blocks::blocksOf(answerObject(response, "action answer"));
}

QCoro::Task<QList<ChatBlock>> ZeltoChatRepository::approveAgentAction(QString actionId) {
    return actionDecision(std::move(actionId), true);
}

QCoro::Task<QList<ChatBlock>> ZeltoChatRepository::rejectAgentAction(QString actionId) {
    return actionDecision(std::move(actionId), false);
}

// ---- Voice ----

QCoro::Task<bool> ZeltoChatRepository::voiceAvailable(QString base) {
    auto loading = getRequest(base + QStringLiteral("/availability"));
    const HttpResponse response = co_await std::move(loading);
    // A status other than 200 is an error with a text for the user, not a plain "no"; false is
    // kept for answers that came with 200.
    if (response.statusCode != 200) {
        throw AgentVoiceUnavailable(zelto_chat_wire::agentVoiceHttpError(response.statusCode, response.body));
    }
    boost::json::value decoded;
    // A 200 whose body is not JSON means "not available". Only the parse error is caught, so other
    // exceptions still reach the caller.
    try {
        decoded = json_read::parse(response.body);
    } catch (const json_read::JsonParseError&) {
        co_return false;
    }
    const boost::json::object* answer = decoded.if_object();
    // The pointer chain covers a body that is valid JSON but no object, such as [] or null:
    // `answer` is then null and so is `available`.
    const boost::json::value* available = answer != nullptr ? answer->if_contains("available") : nullptr;
    // Only the JSON value true counts; {"available": 1} and {"available": "true"} both give false.
    co_return available != nullptr && available->is_bool() && available->get_bool();
}

QCoro::Task<bool> ZeltoChatRepository::aiVoiceAvailable() {
    return voiceAvailable(voiceBase(false));
}

QCoro::Task<bool> ZeltoChatRepository::agentVoiceAvailable() {
    return voiceAvailable(voiceBase(true));
}

QCoro::Task<AgentVoiceConnection> ZeltoChatRepository::connectVoice(QString base, QString languageCode,
                                                                    QString sdpOffer) {
    boost::json::object body{{"sdp", model_json::toJsonText(sdpOffer)},
                             {"language", model_json::toJsonText(languageCode)},
                             {"client_lease", true}};
    auto posting = postRequest(base + QStringLiteral("/sessions"), boost::json::value(std::move(body)));
    const HttpResponse response = co_await std::move(posting);
    // A new session has to be answered with exactly 201; a 200 is treated as a failure and its
    // body is turned into the error text.
    if (response.statusCode != 201) {
        throw AgentVoiceUnavailable(zelto_chat_wire::agentVoiceHttpError(response.statusCode, response.body));
    }
    // A 201 that cannot be read as a connection is reported as AgentVoiceUnavailable with a fixed
    // text, so the caller handles it like a refused session.
    try {
        co_return zelto_chat_wire::readVoiceConnection(response.body);
    } catch (const json_read::JsonReadError&) {
        throw AgentVoiceUnavailable(QString::fromLatin1(zelto_chat_wire::kVoiceUnavailable));
    }
}

QCoro::Task<AgentVoiceConnection> ZeltoChatRepository::connectAiVoice(QString languageCode, QString sdpOffer) {
    return connectVoice(voiceBase(false), std::move(languageCode), std::move(sdpOffer));
}

QCoro::Task<AgentVoiceConnection> ZeltoChatRepository::connectAgentVoice(QString languageCode, QString sdpOffer) {
    return connectVoice(voiceBase(true), std::move(languageCode), std::move(sdpOffer));
}

QCoro::Task<void> ZeltoChatRepository::heartbeatVoice(QString sessionId, bool agent) {
    auto posting = postRequest(voiceBase(agent) + QStringLiteral("/sessions/") + pathSegment(sessionId) +
                               QStringLiteral("/heartbeat"));
    const HttpResponse response = co_await std::move(posting);
    // Other statuses are ignored, so a single 500 does not end a running conversation. Transport
    // failures are not caught and still come out of the await.
    if (response.statusCode == 401 || response.statusCode == 410) {
        throw AgentVoiceUnavailable(zelto_chat_wire::agentVoiceHttpError(response.statusCode, response.body));
    }
}

QCoro::Task<void> ZeltoChatRepository::disconnectAiVoice(QString sessionId) {
    // The answer's status is not looked at, so ending a session that the service no longer knows
    // raises no error here; a transport failure still does.
    auto deleting = deleteRequest(voiceBase(false) + QStringLiteral("/sessions/") + pathSegment(sessionId));
    co_await std::move(deleting);
}

QCoro::Task<void> ZeltoChatRepository::disconnectAgentVoice(QString sessionId) {
    // Same rules as disconnectAiVoice, under the agent's base; an id from connectAiVoice does not
    // belong here.
    auto deleting = deleteRequest(voiceBase(true) + QStringLiteral("/sessions/") + pathSegment(sessionId));
    co_await std::move(deleting);
}
