// The chat page's back end over the AI service client and the maps-mode service.
#include "screens/ai_chat/chat_page_service_backend.h"

#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_content/assistant_content.h"
#include "locale/app_language.h"
#include "networks/projects/project_api_service.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/ai_chat/maps_mode_service.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "services/voice/agent_voice_turns.h"

namespace chat_page_service {
namespace {

// Holds `owner` until `task` ends, so the client outlives every request the page left running.
template <class T>
QCoro::Task<T> keeping(std::shared_ptr<const void> owner, QCoro::Task<T> task) {
    T value = co_await std::move(task);
    (void)owner;
    co_return value;
}

// Separate from the template because a void result can't be stored in a variable.
QCoro::Task<void> keepingVoid(std::shared_ptr<const void> owner, QCoro::Task<void> task) {
    co_await std::move(task);
    (void)owner;
}

// Forwards each page request to the chat client and wraps the returned task so that this object
// stays alive until it ends. shared_from_this() requires a shared_ptr owner, so instances must
// come from makeBackend().
class ServiceChatBackend final : public ChatPageBackend, public std::enable_shared_from_this<ServiceChatBackend> {
public:
    ServiceChatBackend() : m_api(std::make_shared<projects::ApiService>()), m_maps(m_api) {}

    QCoro::Task<ChatSendResult> send(ChatSendRequest request) override {
        // The insight id is state of the client and no argument of its send, so it must be set
        // before the call, on each request; otherwise an earlier turn's id would remain.
        m_repo.setInsightId(std::move(request.insightId));
        return keeping(shared_from_this(), m_repo.send(request.text, ChatModeX::fromApi(request.options.modeKey), std::move(request.options)));
    }
    QCoro::Task<QList<ChatConversation>> listConversations(bool agentOnly) override { return keeping(shared_from_this(), m_repo.listConversations(agentOnly)); }
    QCoro::Task<std::optional<ConversationDetail>> getConversation(QString id) override { return keeping(shared_from_this(), m_repo.getConversation(std::move(id))); }
    QCoro::Task<void> deleteConversation(QString id) override { return keepingVoid(shared_from_this(), m_repo.deleteConversation(std::move(id))); }
    QCoro::Task<CreditInfo> getCredits() override { return keeping(shared_from_this(), m_repo.getCredits()); }
    QCoro::Task<QList<AiModelOption>> listModels() override { return keeping(shared_from_this(), m_repo.listModels()); }
    QCoro::Task<QList<ChatModeOption>> listModes() override { return keeping(shared_from_this(), m_repo.listModes()); }
    QCoro::Task<QList<ChatModeOption>> listImageTypes() override { return keeping(shared_from_this(), m_repo.listImageTypes()); }
    QCoro::Task<QList<SavedItem>> listSaved() override { return keeping(shared_from_this(), m_repo.listSaved()); }
    QCoro::Task<bool> saveConversation(QString refId, QString title, boost::json::object payload) override {
        return keeping(shared_from_this(), m_repo.saveItem(std::move(refId), std::move(title), std::move(payload)));
    }
    QCoro::Task<void> deleteSaved(std::int64_t id) override { return keepingVoid(shared_from_this(), m_repo.deleteSaved(id)); }
    QCoro::Task<AgentAttachmentInfo> uploadAttachment(QByteArray bytes, QString name, std::optional<QString> sessionId) override {
        return keeping(shared_from_this(), m_repo.uploadAgentAttachment(std::move(bytes), std::move(name), std::move(sessionId)));
    }
    QCoro::Task<void> deleteAttachment(QString id) override { return keepingVoid(shared_from_this(), m_repo.deleteAgentAttachment(std::move(id))); }
    QCoro::Task<QList<ChatBlock>> approveAction(QString actionId) override { return keeping(shared_from_this(), m_repo.approveAgentAction(std::move(actionId))); }
    QCoro::Task<QList<ChatBlock>> rejectAction(QString actionId) override { return keeping(shared_from_this(), m_repo.rejectAgentAction(std::move(actionId))); }
    // The gathering coroutine holds a plain pointer to m_maps; the owner held by the wrapper keeps
    // that member in place until it finishes.
    QCoro::Task<ChatMapsContext> mapsContext(QString question) override { return keeping(shared_from_this(), gather(&m_maps, std::move(question))); }

private:
    // Turns the maps-mode result into the page's own context type. Each project is listed twice
    // under the same stable id, once as an id and name pair and once as the full record, so the
    // page can look up either by one key.
    static QCoro::Task<ChatMapsContext> gather(const ai_chat::MapsModeService* maps, QString question) {
        QCoro::Task<ai_chat::MapsModeResult> gathering = maps->gather(std::move(question));
        ai_chat::MapsModeResult result = co_await std::move(gathering);
        ChatMapsContext context;
        context.context = std::move(result.context);
        context.blocks = std::move(result.blocks);
        for (const projects::Project& project : std::as_const(result.projects)) {
            context.projects.append({project.stableId(), project.name});
            context.records.append(project);
        }
        co_return context;
    }

    ZeltoChatRepository m_repo;
    // Must stay declared before m_maps: members are built in declaration order, and m_maps is
    // constructed from this pointer.
    std::shared_ptr<projects::ApiService> m_api;
    ai_chat::MapsModeService m_maps;
};

}  // namespace

std::shared_ptr<ChatPageBackend> makeBackend() {
    return std::make_shared<ServiceChatBackend>();
}

// Fills in the rules that ChatPageState applies to answers. The lambdas capture nothing, so the
// returned object depends on no other object's lifetime.
ChatPageState::AnswerRules answerRules() {
    ChatPageState::AnswerRules rules;
    // The language is read at each call, so a change of language applies to the next text without
    // building the rules again.
    rules.readable = [](const QString& text) { return assistantReadableText(text, app_language::currentCode() == QLatin1String("ar")); };
    rules.expand = [](const QList<ChatBlock>& blocks, const QString& question) { return agentResponseBlocks(blocks, question); };
    rules.suggestMode = [](const QString& question, const QString& modeKey) {
        // No suggestion becomes an empty string, which the page's validSuggestion() turns back
        // into none.
        return ai_chat::clientSuggestMode(question, modeKey).value_or(QString());
    };
    rules.speakable = [](const QString& text, const QString& question) { return agent_voice::plainText(text, question); };
    return rules;
}

}  // namespace chat_page_service
