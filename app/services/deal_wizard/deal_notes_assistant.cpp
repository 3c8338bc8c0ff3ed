// The notes' AI writing help: the chat request and the panel's state.
#include "services/deal_wizard/deal_notes_assistant.h"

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

namespace deal_notes_assistant {

// Both inputs are trimmed, and the notes section is added only when something remains, so notes of
// blanks send the request line alone. generate uses this builder when m_compose is not set.
QString composeMessage(const QString& prompt, const QString& currentNotes) {
    QString message = QStringLiteral("Write short, factual notes for a real-estate deal record. Request: ") +
                      prompt.trimmed();
    const QString notes = currentNotes.trimmed();
    if (!notes.isEmpty()) {
        message += QStringLiteral("\nNotes so far:\n") + notes;
    }
    return message;
}

boost::json::object chatBody(const QString& message) {
    return zelto_chat_wire::aiBody(message, ChatMode::chat, ChatSendOptions{});
}

// Blocks with no text or only blanks are skipped, so they leave no extra gaps between the joined
// parts. An answer without text gives the empty string, which run turns into a failure.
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

QCoro::Task<QString> requestSuggestion(QString message) {
    // The repository is a local of the coroutine, so it stays alive until the awaited answer has
    // arrived.
    ZeltoChatRepository repository;
    auto sending = repository.send(std::move(message), ChatMode::chat);
    const ChatSendResult result = co_await std::move(sending);
    co_return answerText(result.blocks);
}

}  // namespace deal_notes_assistant

DealNotesAssistantState::DealNotesAssistantState(bool testMode, Request request, QObject* parent)
    : QObject(parent), m_testMode(testMode), m_request(std::move(request)) {
    // An empty request function is replaced by the real chat call, so run can call m_request
    // without a check.
    if (!m_request) {
        m_request = &deal_notes_assistant::requestSuggestion;
    }
}

void DealNotesAssistantState::setPrompt(const QString& prompt) {
    if (m_prompt == prompt) {
        return;
    }
    m_prompt = prompt;
    Q_EMIT changed();
}

void DealNotesAssistantState::generate(const QString& currentNotes) {
    if (!canGenerate()) {
        return;
    }
    // run gets this number and compares it with m_generation after its wait. cancel raises the
    // counter too, so the answer to a cancelled request no longer matches and is dropped.
    const quint64 generation = ++m_generation;
    m_error.clear();
    m_suggestion.clear();
    // Test mode finishes here at once, with the prompt echoed back and no request sent.
    if (m_testMode) {
        m_suggestion = ui_copy::zeltoUiCopy(app_language::currentCode(), QStringLiteral("Sample text (test mode):")) +
                       QLatin1Char(' ') + m_prompt.trimmed();
        m_phase = Phase::suggested;
        Q_EMIT changed();
        return;
    }
    // Announced before the request starts: run may finish without ever waiting, and working must
    // not overwrite its result.
    m_phase = Phase::working;
    Q_EMIT changed();
    QString message = m_compose ? m_compose(m_prompt, currentNotes)
                                : deal_notes_assistant::composeMessage(m_prompt, currentNotes);
    QCoro::connect(run(this, generation, std::move(message)), this, [] {});
}

void DealNotesAssistantState::cancel() {
    if (m_phase != Phase::working) {
        return;
    }
    ++m_generation;
    m_phase = Phase::idle;
    Q_EMIT changed();
}

QCoro::Task<void> DealNotesAssistantState::run(QPointer<DealNotesAssistantState> self, quint64 generation,
                                               QString message) {
    QString text;
    QString failure;
    try {
        // A QCoro task starts running when it is called, so self still points to the caller here.
        // After the wait below it may be null.
        auto asking = self->m_request(std::move(message));
        text = co_await std::move(asking);
    } catch (const ZeltoNetworkException& error) {
        failure = main::services()->errorText(error);
        // With an empty text left in place, the check after the wait would see no failure and
        // report that the assistant gave no text.
        if (failure.trimmed().isEmpty()) {
            failure = QStringLiteral("The suggestion could not be made. Please try again.");
        }
    } catch (const std::exception&) {
        // A refused or unreadable answer: the service's own text is never shown as it is.
        failure = QStringLiteral("The suggestion could not be made. Please try again.");
    }
    // The null test comes first because the object may have been destroyed during the wait. A late
    // result leaves the state untouched and sends no signal.
    if (!self || generation != self->m_generation) {
        co_return;
    }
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
