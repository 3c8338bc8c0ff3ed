// What the chat page asks of the AI service and of the maps-mode context: one interface, so the page's
// state runs in tests against a fake and in the program against the service client.
#pragma once

#include "models/ai_chat/chat_blocks.h"
#include "models/ai_chat/chat_records.h"
#include "models/projects/project_record.h"
#include "networks/ai_chat/zelto_chat_wire.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

// One message for the service, as the page fills it.
struct ChatSendRequest {
    QString text;
    ChatSendOptions options;
    // The property insight an agent message is about.
    std::optional<QString> insightId;
};

// The live project context of a maps-mode question: what goes with the request, the blocks the page
// adds after the answer, and the projects those blocks name (by id, with their names).
struct ChatMapsContext {
    std::optional<boost::json::object> context;
    QList<ChatBlock> blocks;
    // By their stable keys (`Project::stableId`).
    QList<QPair<QString, QString>> projects;
    // The same projects' records, which the project details sheet opens with.
    QList<projects::Project> records;
};

class ChatPageBackend {
public:
    virtual ~ChatPageBackend() = default;

    // Every call may throw; the page catches what it must (the lists and credits fall back quietly).
    virtual QCoro::Task<ChatSendResult> send(ChatSendRequest request) = 0;
    virtual QCoro::Task<QList<ChatConversation>> listConversations(bool agentOnly) = 0;
    // None when the conversation is missing.
    virtual QCoro::Task<std::optional<ConversationDetail>> getConversation(QString id) = 0;
    // Throws when the service did not confirm the deletion.
    virtual QCoro::Task<void> deleteConversation(QString id) = 0;
    virtual QCoro::Task<CreditInfo> getCredits() = 0;
    virtual QCoro::Task<QList<AiModelOption>> listModels() = 0;
    virtual QCoro::Task<QList<ChatModeOption>> listModes() = 0;
    virtual QCoro::Task<QList<ChatModeOption>> listImageTypes() = 0;
    virtual QCoro::Task<QList<SavedItem>> listSaved() = 0;
    virtual QCoro::Task<bool> saveConversation(QString refId, QString title, boost::json::object payload) = 0;
    // Throws when the service did not confirm the deletion.
    virtual QCoro::Task<void> deleteSaved(std::int64_t id) = 0;
    virtual QCoro::Task<AgentAttachmentInfo> uploadAttachment(QByteArray bytes, QString name,
                                                              std::optional<QString> sessionId) = 0;
    // Throws when the service did not confirm the deletion.
    virtual QCoro::Task<void> deleteAttachment(QString id) = 0;
    virtual QCoro::Task<QList<ChatBlock>> approveAction(QString actionId) = 0;
    virtual QCoro::Task<QList<ChatBlock>> rejectAction(QString actionId) = 0;
    // The live project context for a maps-mode question (never throws for a dead project service: the
    // context is then empty).
    virtual QCoro::Task<ChatMapsContext> mapsContext(QString question) = 0;
};
