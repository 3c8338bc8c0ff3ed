// A chat back end for the page's tests: answers what the test queued, records what the page asked,
// and can hold a send until the test releases it.
#pragma once

#include "screens/ai_chat/chat_page_backend.h"

#include <QCoro/QCoroSignal>
#include <QObject>

#include <deque>
#include <functional>
#include <stdexcept>

// Plays the chat service for the page's tests through public members that a test fills beforehand
// and reads afterwards. Each call is a coroutine that runs at once up to its first suspension, so
// what it records is there as soon as the page has called it. The fail flags throw inside the
// task, so the caller meets the error when it awaits the result. Only a held send suspends, on
// this object's own signal, so the object must outlive it.
class FakeChatBackend final : public QObject, public ChatPageBackend {
    Q_OBJECT
public:
    // Answers of send, in order; an empty queue answers one text block "Answer".
    std::deque<std::function<ChatSendResult(const ChatSendRequest&)>> replies;
    // When set, send waits for release() before answering.
    bool holdSends = false;
    // Filled before a held send starts to wait, so a test can read the request while its answer is
    // still outstanding.
    std::vector<ChatSendRequest> sent;
    QList<ChatConversation> conversations;
    std::map<QString, ConversationDetail> details;
    QList<AiModelOption> modelList;
    QList<ChatModeOption> modeList;
    QList<ChatModeOption> imageTypeList;
    QList<SavedItem> saved;
    CreditInfo creditInfo;
    // Covers conversations, models and saved items; modes, image types and credits still answer.
    bool failLists = false;
    bool failDeletes = false;
    bool saveAnswer = true;
    std::vector<std::pair<QString, QString>> savedCalls;  // ref id, title
    QStringList deletedConversations;
    std::vector<std::int64_t> deletedSaved;
    QStringList uploads;  // file names
    // Compared with the number of uploads that succeeded. With 1, the first file goes through and
    // the second throws; a failed upload adds no name, so a retry meets index 1 again and throws
    // too. The default -1 matches no count.
    int failUploadAt = -1;  // the upload index that fails
    int modelLoads = 0;
    ChatMapsContext maps;
    QStringList mapsQuestions;

    // Wakes every send waiting at this moment. The signal is not remembered, so a send that begins
    // to wait later needs another call.
    void release() { Q_EMIT released(); }

    QCoro::Task<ChatSendResult> send(ChatSendRequest request) override {
        sent.push_back(request);
        if (holdSends) {
            co_await qCoro(this, &FakeChatBackend::released);
        }
        // The queue is read after the wait, so a test may still queue the answer while the send is
        // held.
        if (replies.empty()) {
            ChatSendResult result;
            // A request that carries a session keeps its id; one without gets s-1.
            result.sessionId = request.options.sessionId.value_or(QStringLiteral("s-1"));
            result.blocks = {ChatBlock::textBlock(QStringLiteral("Answer"))};
            co_return result;
        }
        // Taken off the queue before it runs, so it serves one send only. A reply that throws
        // makes that send fail.
        auto reply = std::move(replies.front());
        replies.pop_front();
        co_return reply(request);
    }
    QCoro::Task<QList<ChatConversation>> listConversations(bool) override {
        if (failLists) {
            throw std::runtime_error("down");
        }
        co_return QList<ChatConversation>(conversations);  // a copy: co_return moves from what it is given
    }
    QCoro::Task<std::optional<ConversationDetail>> getConversation(QString id) override {
        const auto found = details.find(id);
        if (found == details.end()) {
            co_return std::nullopt;
        }
        co_return ConversationDetail(found->second);
    }
    QCoro::Task<void> deleteConversation(QString id) override {
        if (failDeletes) {
            throw std::runtime_error("not deleted");
        }
        deletedConversations.append(id);
        QList<ChatConversation> kept;
        for (const ChatConversation& row : std::as_const(conversations)) {
            if (row.id != id) {
                kept.append(row);
            }
        }
        // The next listConversations leaves the row out; details is not touched, so
        // getConversation still finds the id.
        conversations = kept;
        co_return;
    }
    QCoro::Task<CreditInfo> getCredits() override { co_return CreditInfo(creditInfo); }
    QCoro::Task<QList<AiModelOption>> listModels() override {
        // Counted before the failure check, so failed loads count as well.
        ++modelLoads;
        if (failLists) {
            throw std::runtime_error("down");
        }
        co_return QList<AiModelOption>(modelList);
    }
    QCoro::Task<QList<ChatModeOption>> listModes() override { co_return QList<ChatModeOption>(modeList); }
    QCoro::Task<QList<ChatModeOption>> listImageTypes() override { co_return QList<ChatModeOption>(imageTypeList); }
    QCoro::Task<QList<SavedItem>> listSaved() override {
        if (failLists) {
            throw std::runtime_error("down");
        }
        co_return QList<SavedItem>(saved);
    }
    QCoro::Task<bool> saveConversation(QString refId, QString title, boost::json::object) override {
        savedCalls.emplace_back(refId, title);
        co_return bool(saveAnswer);
    }
    QCoro::Task<void> deleteSaved(std::int64_t id) override {
        if (failDeletes) {
            throw std::runtime_error("not deleted");
        }
        deletedSaved.push_back(id);
        co_return;
    }
    QCoro::Task<AgentAttachmentInfo> uploadAttachment(QByteArray, QString name, std::optional<QString>) override {
        if (failUploadAt == static_cast<int>(uploads.size())) {
            throw std::runtime_error("upload failed");
        }
        uploads.append(name);
        AgentAttachmentInfo info;
        info.id = QStringLiteral("a-") + name;
        info.name = name;
        co_return info;
    }
    QCoro::Task<void> deleteAttachment(QString) override {
        if (failDeletes) {
            throw std::runtime_error("not deleted");
        }
        co_return;
    }
    QCoro::Task<QList<ChatBlock>> approveAction(QString) override { co_return QList<ChatBlock>{ChatBlock::textBlock(QStringLiteral("Approved"))}; }
    // The co_return is never reached but makes this a coroutine; without it the throw would leave
    // the call itself instead of travelling in the task.
    QCoro::Task<QList<ChatBlock>> rejectAction(QString) override { throw std::runtime_error("no"); co_return {}; }
    QCoro::Task<ChatMapsContext> mapsContext(QString question) override {
        mapsQuestions.append(question);
        co_return ChatMapsContext(maps);
    }

Q_SIGNALS:
    void released();
};
