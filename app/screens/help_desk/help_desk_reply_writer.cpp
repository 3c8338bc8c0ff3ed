// The reply field's AI writing help.
#include "screens/help_desk/help_desk_reply_writer.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/zelto_network_exception.h"
#include "services/deal_wizard/deal_notes_assistant.h"
#include "locale/main.h"
#include "store/store_services.h"

namespace {

// Builds one support message from the agent's prompt and the reply so far, sends it, and passes
// the answer to the caller's callback. generate() turns away calls that cannot run and switches to
// the working phase before run() waits for the answer; that phase also keeps a second request from
// starting. Listeners are notified at each step and read the phase and error back from the state.
QString writerCopy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

}  // namespace

HelpDeskReplyWriterState::HelpDeskReplyWriterState(bool testMode, Request request)
    : m_testMode(testMode), m_request(std::move(request)) {
    // Calling an empty std::function throws, so a missing request is replaced before generate()
    // can run.
    if (!m_request) {
        // The AI chat's send in chat mode, its answer's texts joined.
        m_request = &deal_notes_assistant::requestSuggestion;
    }
}

// Releasing m_alive here is what makes a run() still waiting drop its answer.
HelpDeskReplyWriterState::~HelpDeskReplyWriterState() = default;

QString HelpDeskReplyWriterState::composeMessage(const QString& prompt, const QString& currentText) {
    QString message = QStringLiteral("Write a clear, polite message for a customer-support ticket. Request: ") +
                      prompt.trimmed();
    const QString text = currentText.trimmed();
    // Blank text adds no section; prompt " refund " with text "Hi" ends in "Request: refund",
    // "Message so far:" and "Hi" on separate lines.
    if (!text.isEmpty()) {
        message += QStringLiteral("\nMessage so far:\n") + text;
    }
    return message;
}

void HelpDeskReplyWriterState::setPrompt(const QString& prompt) {
    // An unchanged prompt notifies nobody, so a listener that writes the same text back does not
    // loop.
    if (m_prompt == prompt) {
        return;
    }
    m_prompt = prompt;
    changed();
}

QCoro::Task<void> HelpDeskReplyWriterState::generate(QString currentText, std::function<void(const QString&)> use) {
    if (!canGenerate()) {
        co_return;
    }
    m_error.clear();
    if (m_testMode) {
        // No request: a sample built from the prompt.
        m_phase = Phase::idle;
        if (use) {
            use(writerCopy(QStringLiteral("Sample reply (test mode):")) + QLatin1Char(' ') + m_prompt.trimmed());
        }
        changed();
        co_return;
    }
    m_phase = Phase::working;
    changed();
    auto running = run(m_alive, this, composeMessage(m_prompt, currentText), std::move(use));
    co_await std::move(running);
}

QCoro::Task<void> HelpDeskReplyWriterState::run(std::weak_ptr<int> alive, HelpDeskReplyWriterState* self,
                                                QString message, std::function<void(const QString&)> use) {
    // Copied into the coroutine, so the callable outlives a state destroyed during the wait.
    auto request = self->m_request;
    QString text;
    QString failure;
    try {
        auto asking = request(std::move(message));
        text = co_await std::move(asking);
    } catch (const ZeltoNetworkException& error) {
        failure = main::services()->errorText(error);
    } catch (const std::exception&) {
        // A refused or unreadable answer: the service's own text is never shown as it is.
    }
    // Must come before any further use of self, which dangles once the token has expired.
    if (alive.expired()) {
        co_return;
    }
    text = text.trimmed();
    // Covers both an empty answer and an exception that left no text to show.
    if (text.isEmpty() && failure.trimmed().isEmpty()) {
        failure = writerCopy(QStringLiteral("The suggestion could not be made. Please try again."));
    }
    if (!failure.isEmpty()) {
        self->m_phase = Phase::failed;
        self->m_error = failure;
    } else {
        self->m_phase = Phase::idle;
        if (use) {
            use(text);
        }
    }
    self->changed();
}

platform::Subscription HelpDeskReplyWriterState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void HelpDeskReplyWriterState::changed() {
    m_listeners.notify();
}
