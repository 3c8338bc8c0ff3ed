// AI writing help for a text field (a deal's notes, a profile's lines, a ticket's reply): one request to the
// back end's AI chat ("zelto-chat/chat"), and the state of the small panel that asks for it (prompt,
// progress, cancel, suggestion, error). The client holds no AI key: the back end generates the text.
#pragma once

#include "models/ai_chat/chat_blocks.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>

namespace ai_writing {

// What is asked: `task` (what to write, in English), the user's request, and the text written so far as
// context.
[[nodiscard]] QString composeMessage(const QString& task, const QString& prompt, const QString& current);
// The chat body: "mode" "chat", "message", "model" "auto", "session_id" null, "recent_messages" [].
[[nodiscard]] boost::json::object chatBody(const QString& message);
// The text of an answer: the texts of its blocks, each trimmed, in order, joined by blank lines; empty
// when the answer holds none.
[[nodiscard]] QString answerText(const QList<ChatBlock>& blocks);
// The AI client's send in chat mode with the model "auto" (60 s a request); fails with its errors.
[[nodiscard]] QCoro::Task<QString> requestSuggestion(QString message);

}  // namespace ai_writing

class AiWritingState final : public QObject {
    Q_OBJECT
public:
    using Request = std::function<QCoro::Task<QString>(QString message)>;
    enum class Phase { idle, working, suggested, failed };

    // `task` says what is written (ai_writing::composeMessage). `testMode` (the configuration's "test
    // without key") answers a sample built from the prompt without any request. `request` defaults to
    // ai_writing::requestSuggestion.
    AiWritingState(QString task, bool testMode, Request request = {}, QObject* parent = nullptr);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const QString& prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    [[nodiscard]] const QString& suggestion() const { return m_suggestion; }
    // The failure's text, in the user's language (or a copy-table text).
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] bool canGenerate() const { return m_phase != Phase::working && !m_prompt.trimmed().isEmpty(); }

    // Asks for a suggestion for the prompt and `current` (the text so far); both stay as typed.
    void generate(const QString& current);
    // Stops waiting: a late answer is dropped and the panel is idle again.
    void cancel();
    // A suggestion taken or a failure seen: idle again, the prompt kept.
    void dismiss();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<AiWritingState> self, quint64 generation, QString message);
    QString m_task;
    bool m_testMode;
    Request m_request;
    Phase m_phase = Phase::idle;
    QString m_prompt;
    QString m_suggestion;
    QString m_error;
    quint64 m_generation = 0;
};
