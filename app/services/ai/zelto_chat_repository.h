// The one client of the AI back end: the general AI chat ("zelto-chat/…") and the user's private agent
// ("v1/zelto-agent/…"), reached through the routing service's failover with the AI bearer token. No
// streaming: every operation is one request and one complete answer. Each instance is owned by whoever
// made it; several operations may run at once, and an instance may go while they run (they read its
// fields before their first wait). Everything runs on the UI thread.
//
// Failures: a back end that cannot be reached or a request past the instance's time-out fails with the
// transport's ZeltoNetworkException; an answer that is not JSON or not of the expected shape with
// json_read's errors; the operations' own refusals with the ZeltoChatError kinds of
// models/ai_chat/chat_errors.h. Only getCredits and the three option lists never fail.
#pragma once

#include "models/ai_chat/agent_records.h"
#include "models/ai_chat/chat_records.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "networks/http_types.h"
#include "services/ai/zelto_chat_admin_fields.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

class ZeltoChatRepository {
public:
    // The chat screen's, the console's, the dashboard's and the tools' bound on each request.
    static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};
    // The agent identity's.
    static constexpr std::chrono::milliseconds kIdentityTimeout{8'000};

    explicit ZeltoChatRepository(std::chrono::milliseconds timeout = kDefaultTimeout);
    // The operations are virtual so that a screen's tests can answer them without a network.
    virtual ~ZeltoChatRepository() = default;
    ZeltoChatRepository(const ZeltoChatRepository&) = delete;
    ZeltoChatRepository& operator=(const ZeltoChatRepository&) = delete;

    [[nodiscard]] std::chrono::milliseconds timeout() const { return m_timeout; }
    // The property insight the agent conversation is about; every agent message carries it while set.
    [[nodiscard]] const std::optional<QString>& insightId() const { return m_insightId; }
    void setInsightId(std::optional<QString> insightId) { m_insightId = std::move(insightId); }

    // POST "zelto-chat/chat" (or, with useAgent, "v1/zelto-agent/chat"). A status outside 2xx fails with
    // ZeltoChatError "Zelto Chat HTTP <status>: <body>".
    [[nodiscard]] virtual QCoro::Task<ChatSendResult> send(QString message, ChatMode mode, ChatSendOptions options = {});

    // Status 200: the rows; any other status: none.
    [[nodiscard]] virtual QCoro::Task<QList<ChatConversation>> listConversations(bool agentOnly = false);
    // Status 200: the conversation; any other status: none.
    [[nodiscard]] virtual QCoro::Task<std::optional<ConversationDetail>> getConversation(QString conversationId);
    // The answer is checked: a status outside 2xx fails with ZeltoChatError "Conversation delete failed
    // (<status>)." so that the caller keeps the row.
    [[nodiscard]] virtual QCoro::Task<void> deleteConversation(QString conversationId);

    // Never fail: the disabled credits, or empty lists.
    [[nodiscard]] virtual QCoro::Task<CreditInfo> getCredits();
    [[nodiscard]] virtual QCoro::Task<QList<AiModelOption>> listModels();
    [[nodiscard]] virtual QCoro::Task<QList<ChatModeOption>> listModes();
    [[nodiscard]] virtual QCoro::Task<QList<ChatModeOption>> listImageTypes();

    [[nodiscard]] virtual QCoro::Task<QList<SavedItem>> listSaved();
    // POST {"type": "conversation", "ref_id", "title", "payload"}: true for 2xx.
    [[nodiscard]] virtual QCoro::Task<bool> saveItem(QString refId, QString title, boost::json::object payload);
    // Checked like deleteConversation: "Saved item delete failed (<status>).".
    [[nodiscard]] virtual QCoro::Task<void> deleteSaved(std::int64_t id);

    // Multipart POST of one file ("file") and, when given, "session_id", bounded by the transport's
    // upload limits (30 s without progress until the answer begins, 10 minutes in all) and, once the
    // answer has begun, by the instance's time-out; its transport failures come as TransportFailure.
    [[nodiscard]] virtual QCoro::Task<AgentAttachmentInfo> uploadAgentAttachment(QByteArray bytes, QString fileName,
                                                                         std::optional<QString> sessionId);
    [[nodiscard]] virtual QCoro::Task<void> deleteAgentAttachment(QString attachmentId);

    [[nodiscard]] virtual QCoro::Task<std::optional<ZeltoAgentProfile>> agentProfile();
    [[nodiscard]] virtual QCoro::Task<ZeltoAgentProfile> saveAgentProfile(QString displayName);
    [[nodiscard]] virtual QCoro::Task<QList<ZeltoAgentCapability>> agentCapabilities();
    [[nodiscard]] virtual QCoro::Task<ZeltoAgentWorkspaceSummary> agentWorkspaceSummary();
    [[nodiscard]] virtual QCoro::Task<QList<ChatBlock>> approveAgentAction(QString actionId);
    [[nodiscard]] virtual QCoro::Task<QList<ChatBlock>> rejectAgentAction(QString actionId);

    // Voice (REST part of the session protocol). Failures: AgentVoiceUnavailable with the user's text.
    [[nodiscard]] virtual QCoro::Task<bool> aiVoiceAvailable();
    [[nodiscard]] virtual QCoro::Task<bool> agentVoiceAvailable();
    [[nodiscard]] virtual QCoro::Task<AgentVoiceConnection> connectAiVoice(QString languageCode, QString sdpOffer);
    [[nodiscard]] virtual QCoro::Task<AgentVoiceConnection> connectAgentVoice(QString languageCode, QString sdpOffer);
    // Only 401 and 410 fail.
    [[nodiscard]] virtual QCoro::Task<void> heartbeatVoice(QString sessionId, bool agent);
    [[nodiscard]] virtual QCoro::Task<void> disconnectAiVoice(QString sessionId);
    [[nodiscard]] virtual QCoro::Task<void> disconnectAgentVoice(QString sessionId);

    // ---- Administration console ("zelto-chat/admin/…", zelto_chat_repository_admin.cpp) ----
    // Rows stay the JSON objects the service sent, in its order. adminStats, adminLimits and adminCredits
    // fail with ZeltoChatError "Admin <what> HTTP <status>" on any status but 200; the lists are empty on
    // any status but 200 (entries that are not objects are skipped); the writes are true for 2xx. An
    // answer of 200 that is not a JSON object fails with json_read's errors; transport failures and the
    // time-out come out of every call. A non-empty idempotency key goes as the "Idempotency-Key" header.
    [[nodiscard]] virtual QCoro::Task<boost::json::object> adminStats();
    [[nodiscard]] virtual QCoro::Task<QList<boost::json::object>> adminModels();
    [[nodiscard]] virtual QCoro::Task<bool> adminToggleModel(QString modelKey, bool enabled);
    [[nodiscard]] virtual QCoro::Task<QList<boost::json::object>> adminModes();
    [[nodiscard]] virtual QCoro::Task<bool> adminSaveMode(AdminModeFields mode);
    [[nodiscard]] virtual QCoro::Task<bool> adminDeleteMode(std::int64_t id);
    [[nodiscard]] virtual QCoro::Task<QList<boost::json::object>> adminImagePresets();
    [[nodiscard]] virtual QCoro::Task<bool> adminSaveImagePreset(AdminImagePresetFields preset);
    [[nodiscard]] virtual QCoro::Task<bool> adminDeleteImagePreset(std::int64_t id);
    [[nodiscard]] virtual QCoro::Task<QList<boost::json::object>> adminSeeds();
    [[nodiscard]] virtual QCoro::Task<bool> adminAddSeed(AdminSeedFields seed);
    // The status is not read.
    [[nodiscard]] virtual QCoro::Task<void> adminDeleteSeed(std::int64_t id);
    [[nodiscard]] virtual QCoro::Task<boost::json::object> adminLimits();
    [[nodiscard]] virtual QCoro::Task<bool> adminUpdateLimit(AdminLimitFields limit, QString idempotencyKey = {});
    [[nodiscard]] virtual QCoro::Task<boost::json::object> adminCredits();
    // {"user_id", "credits", "reason": "grant"}.
    [[nodiscard]] virtual QCoro::Task<bool> adminGrantCredits(std::int64_t credits, std::int64_t userId,
                                                              QString idempotencyKey = {});

    // The request helpers every operation (and the administration console) uses: the raw answer,
    // whatever its status. A path that is not relative to the API base fails with ZeltoChatStateError
    // before anything is sent: the bearer token never leaves for another address.
    [[nodiscard]] QCoro::Task<HttpResponse> getRequest(QString path);
    [[nodiscard]] QCoro::Task<HttpResponse> postRequest(QString path, std::optional<boost::json::value> body = {});
    [[nodiscard]] QCoro::Task<HttpResponse> deleteRequest(QString path);

    // {"platform": "windows", "app_version": …}, the version asked of the platform once known.
    [[nodiscard]] boost::json::object platformContext();

private:
    [[nodiscard]] QCoro::Task<HttpResponse> request(QString path, RequestMethod method,
                                                    std::optional<boost::json::value> body,
                                                    QString idempotencyKey = {});
    [[nodiscard]] QCoro::Task<QList<boost::json::object>> adminList(QString path, std::string_view key);
    [[nodiscard]] QCoro::Task<boost::json::object> adminObject(QString path, QString what);
    [[nodiscard]] QCoro::Task<bool> adminWrite(QString path, RequestMethod method,
                                               std::optional<boost::json::value> body, QString idempotencyKey = {});
    [[nodiscard]] QCoro::Task<bool> voiceAvailable(QString base);
    [[nodiscard]] QCoro::Task<AgentVoiceConnection> connectVoice(QString base, QString languageCode, QString sdpOffer);
    [[nodiscard]] QCoro::Task<QList<ChatBlock>> actionDecision(QString actionId, bool approve);
    [[nodiscard]] HeaderMap headers(bool json) const;

    std::chrono::milliseconds m_timeout;
    std::optional<QString> m_insightId;
    std::optional<QString> m_appVersion;
};
