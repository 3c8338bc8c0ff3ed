// AI writing help: the chat request and the panel's state.
#include "services/ai/ai_writing.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/ai_chat/zelto_chat_wire.h"
#include "networks/zelto_network_exception.h"
#include "services/ai/zelto_chat_repository.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "utils/json_read.h"

#include <QStringList>

#include <boost/json.hpp>

namespace ai_writing {

// Builds the message for the AI chat, awaits the answer and keeps the state of one panel from
// request to suggestion or failure. generate() sets the working phase and starts run(), which
// calls the request function and stores either a text or an error. Starting and cancelling both
// raise m_generation, and run() writes its result only while the number it was given is still the
// current one. Listeners learn of new state through changed().
QString composeMessage(const QString& task, const QString& prompt, const QString& current) {
    QString message = task + QStringLiteral(" Request: ") + prompt.trimmed();
    const QString text = current.trimmed();
    if (!text.isEmpty()) {
        message += QStringLiteral("\nText so far:\n") + text;
    }
    return message;
}

boost::json::object chatBody(const QString& message) {
    return zelto_chat_wire::aiBody(message, ChatMode::chat, ChatSendOptions{});
}

QString answerText(const QList<ChatBlock>& blocks) {
    QStringList parts;
    for (const ChatBlock& block : blocks) {
        const QString text = block.text.value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            parts << text;
        }
    }
    return parts.join(QStringLiteral("\n\n")).trimmed();
}

// The repository is a local of this coroutine, so it stays alive in the frame until the answer is
// read.
QCoro::Task<QString> requestSuggestion(QString message) {
    ZeltoChatRepository repository;
    auto sending = repository.send(std::move(message), ChatMode::chat);
    const ChatSendResult result = co_await std::move(sending);
    co_return answerText(result.blocks);
}

}  // namespace ai_writing

AiWritingState::AiWritingState(QString task, bool testMode, Request request, QObject* parent)
    : QObject(parent), m_task(std::move(task)), m_testMode(testMode), m_request(std::move(request)) {
    // Calling an empty std::function throws std::bad_function_call, so the default is put in here
    // and run() can call m_request unchecked.
    if (!m_request) {
        m_request = &ai_writing::requestSuggestion;
    }
}

void AiWritingState::setPrompt(const QString& prompt) {
    if (m_prompt == prompt) {
        return;
    }
    m_prompt = prompt;
    Q_EMIT changed();
}

void AiWritingState::generate(const QString& current) {
    if (!canGenerate()) {
        return;
    }
    // Example: the first request runs as 1, cancel() raises the number to 2 and the next request
    // runs as 3; when the answer to 1 arrives, 1 != 3 and it is dropped.
    const quint64 generation = ++m_generation;
    m_error.clear();
    m_suggestion.clear();
    if (m_testMode) {
        m_suggestion = ui_copy::zeltoUiCopy(app_language::currentCode(), QStringLiteral("Sample text (test mode):")) +
                       QLatin1Char(' ') + m_prompt.trimmed();
        m_phase = Phase::suggested;
        Q_EMIT changed();
        return;
    }
    // Set before run() is called, because a QCoro task starts at the call and may finish at once;
    // setting the phase afterwards would overwrite its result.
    m_phase = Phase::working;
    Q_EMIT changed();
    QString message = ai_writing::composeMessage(m_task, m_prompt, current);
    QCoro::connect(run(this, generation, std::move(message)), this, [] {});
}

void AiWritingState::cancel() {
    if (m_phase != Phase::working) {
        return;
    }
    // The request itself is not aborted; raising the number makes run() ignore whatever it brings,
    // a failure included.
    ++m_generation;
    m_phase = Phase::idle;
    Q_EMIT changed();
}

void AiWritingState::dismiss() {
    if (m_phase != Phase::suggested && m_phase != Phase::failed) {
        return;
    }
    m_phase = Phase::idle;
    m_suggestion.clear();
    m_error.clear();
    Q_EMIT changed();
}

QCoro::Task<void> AiWritingState::run(QPointer<AiWritingState> self, quint64 generation, QString message) {
    QString text;
    QString failure;
    try {
        auto asking = self->m_request(std::move(message));
        text = co_await std::move(asking);
    } catch (const ZeltoNetworkException& error) {
        failure = main::services()->errorText(error);
        if (failure.trimmed().isEmpty()) {
            failure = QStringLiteral("The suggestion could not be made. Please try again.");
        }
    } catch (const std::exception&) {
        // A refused or unreadable answer: the service's own text is never shown as it is.
        failure = QStringLiteral("The suggestion could not be made. Please try again.");
    }
    // The panel may have been deleted during the wait, which nulls the QPointer, so this test must
    // come before any member is touched.
    if (!self || generation != self->m_generation) {
        co_return;
    }
    // answerText() gives an empty string when no block holds text; that counts as a failure here,
    // not as an empty suggestion.
    if (failure.isEmpty() && text.isEmpty()) {
        failure = QStringLiteral("The assistant gave no text. Please try again.");
    }
    if (failure.isEmpty()) {
        self->m_suggestion = text;
        self->m_phase = Phase::suggested;
    } else {
        self->m_error = failure;
        self->m_phase = Phase::failed;
    }
    Q_EMIT self->changed();
}
