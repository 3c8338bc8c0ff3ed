// The reply field's AI writing help: the writer's own prompt, one request through the back end's AI chat
// under the signed-in session (the client holds no AI key), and the answer replacing the reply's text; in
// the configuration's test mode a sample answer without any request. No widgets: the ticket page draws it.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class HelpDeskReplyWriterState {
public:
    using Request = std::function<QCoro::Task<QString>(QString message)>;
    enum class Phase { idle, working, failed };

    // `request` defaults to the AI chat's send in chat mode.
    explicit HelpDeskReplyWriterState(bool testMode, Request request = {});
    ~HelpDeskReplyWriterState();
    HelpDeskReplyWriterState(const HelpDeskReplyWriterState&) = delete;
    HelpDeskReplyWriterState& operator=(const HelpDeskReplyWriterState&) = delete;

    // What is asked (always English): the agent's prompt, with the reply written so far as context.
    [[nodiscard]] static QString composeMessage(const QString& prompt, const QString& currentText);

    [[nodiscard]] const QString& prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    [[nodiscard]] Phase phase() const { return m_phase; }
    // The failure's text in the user's language.
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] bool canGenerate() const { return m_phase != Phase::working && !m_prompt.trimmed().isEmpty(); }

    // Asks for a text for the prompt; `use` receives it (the reply's text replaced) when it comes. Nothing
    // while a request runs or without a prompt.
    QCoro::Task<void> generate(QString currentText, std::function<void(const QString&)> use);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, HelpDeskReplyWriterState* self, QString message,
                                 std::function<void(const QString&)> use);
    void changed();

    bool m_testMode;
    Request m_request;
    QString m_prompt;
    Phase m_phase = Phase::idle;
    QString m_error;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
