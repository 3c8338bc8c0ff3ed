// An AI writing tool's state without its widgets: the fields' texts, one request at a time through the
// page's own AI client (60 s), and the draft or the message shown in its place.
#pragma once

#include "services/tools/ai_tool_specs.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <memory>

class ZeltoChatRepository;

class AiToolState final : public QObject {
    Q_OBJECT
public:
    // `chat` null: a client of its own with the tools' 60 s time-out.
    explicit AiToolState(AiToolSpec spec, std::unique_ptr<ZeltoChatRepository> chat = nullptr,
                         QObject* parent = nullptr);
    ~AiToolState() override;

    [[nodiscard]] const AiToolSpec& spec() const { return m_spec; }
    [[nodiscard]] QString text(const QString& key) const { return m_texts.value(key); }
    void setText(const QString& key, const QString& text);
    // Every field's text trimmed at both ends.
    [[nodiscard]] ToolValues values() const;
    [[nodiscard]] bool hasRequiredInput() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& answer() const { return m_answer; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] ZeltoChatRepository& chat() const { return *m_chat; }

    // Sends the prompt (nothing while a request runs); the state changes as the answer comes.
    [[nodiscard]] QCoro::Task<void> generate();
    // Fields back to their opening texts; no draft, no message.
    void reset();
    // The draft to put on the clipboard, or none.
    [[nodiscard]] std::optional<QString> copyText() const { return m_answer; }

Q_SIGNALS:
    void changed();
    // A field's text was set by the state (Reset), not typed.
    void textsReset();

private:
    AiToolSpec m_spec;
    std::unique_ptr<ZeltoChatRepository> m_chat;
    ToolValues m_texts;
    bool m_loading = false;
    std::optional<QString> m_answer;
    std::optional<QString> m_error;
};
