// An AI writing tool's state.
#include "screens/tools/ai_tool_state.h"

#include "services/ai/zelto_chat_repository.h"

namespace {

// Runs one AI request at a time for a writing tool and keeps the field texts and the outcome.
// generate checks the input, signals loading, awaits the chat and turns the reply into either an
// answer or one of these messages. Listeners learn of a new outcome through changed, and of
// restored field texts through textsReset.
const char* const kRequired = "Please fill in the required fields first.";
const char* const kLimited = "You have reached your Zelto AI usage limit. Try again later.";
const char* const kEmpty = "Zelto AI returned an empty response. Please try again.";
const char* const kUnreachable = "Could not reach Zelto AI. Check your connection and retry.";

}  // namespace

AiToolState::AiToolState(AiToolSpec spec, std::unique_ptr<ZeltoChatRepository> chat, QObject* parent)
    : QObject(parent),
      m_spec(std::move(spec)),
      m_chat(chat ? std::move(chat)
                  : std::make_unique<ZeltoChatRepository>(ZeltoChatRepository::kDefaultTimeout)) {
    for (const ToolField& field : m_spec.fields) {
        m_texts.insert(field.key, tool_fields::initialValue(field, {}));
    }
}

AiToolState::~AiToolState() = default;

void AiToolState::setText(const QString& key, const QString& text) {
    m_texts.insert(key, text);
}

ToolValues AiToolState::values() const {
    ToolValues trimmed;
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        // Trims a copy and leaves m_texts as typed: "  Villa " becomes "Villa", and a text of
        // spaces becomes empty for the required check and the prompt.
        trimmed.insert(it.key(), it.value().trimmed());
    }
    return trimmed;
}

bool AiToolState::hasRequiredInput() const {
    return real_estate_tools_screen::hasRequiredInput(m_spec.fields, values());
}

QCoro::Task<void> AiToolState::generate() {
    if (m_loading) {
        co_return;
    }
    if (!hasRequiredInput()) {
        m_error = QString::fromLatin1(kRequired);
        Q_EMIT changed();
        co_return;
    }
    // Set before the signal and the first suspension, so a call made meanwhile stops at the check
    // on top.
    m_loading = true;
    m_error.reset();
    m_answer.reset();
    Q_EMIT changed();
    const QString prompt = m_spec.promptBuilder(values());
    QPointer<AiToolState> self(this);
    // The outcome is collected in locals, because the members may no longer exist when the wait
    // ends.
    std::optional<QString> answer;
    std::optional<QString> error;
    try {
        // A fresh conversation each time: model "auto", no session, no earlier messages.
        QCoro::Task<ChatSendResult> sending = m_chat->send(prompt, ChatMode::chat, ChatSendOptions{});
        const ChatSendResult result = co_await std::move(sending);
        const QString joined = real_estate_tools_screen::aiAnswerFromBlocks(result.blocks);
        // The limit is tested first, so a limited reply counts as an error even if it carries
        // text.
        if (result.limited) {
            error = QString::fromLatin1(kLimited);
        } else if (!joined.isEmpty()) {
            answer = joined;
        } else {
            error = QString::fromLatin1(kEmpty);
        }
    } catch (...) {
        error = QString::fromLatin1(kUnreachable);
    }
    // A page closed meanwhile took its state with it: the answer goes nowhere.
    if (!self) {
        co_return;
    }
    // Exactly one of answer and error is set by now.
    m_loading = false;
    m_answer = std::move(answer);
    m_error = std::move(error);
    Q_EMIT changed();
}

void AiToolState::reset() {
    for (const ToolField& field : m_spec.fields) {
        m_texts.insert(field.key, tool_fields::initialValue(field, {}));
    }
    m_answer.reset();
    m_error.reset();
    // The inputs reload before changed redraws the result.
    Q_EMIT textsReset();
    Q_EMIT changed();
}
