// The unfinished agent conversation kept between openings of the agent: the launcher owns the drafts
// (one general, one per property insight), the agent chat page restores itself from one when it starts
// and writes itself back into it when it closes.
#pragma once

#include "models/ai_chat/chat_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct ZeltoAgentDraft {
    QString prompt;                     // the composer text to restore
    std::optional<QString> launchPrompt;  // queued by whoever opened the agent, sent once
    std::optional<QString> sessionId;
    std::optional<QString> insightId;
    std::optional<QString> insightLabel;
    QList<ChatMessage> messages;
    QList<AgentAttachmentInfo> attachments;

    // Trims `text`; a non-empty result replaces the queued prompt, an empty one changes nothing.
    void queueLaunchPrompt(const QString& text) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            launchPrompt = trimmed;
        }
    }
    // The queued prompt, once: the queue is empty afterwards.
    [[nodiscard]] std::optional<QString> takeLaunchPrompt() { return std::exchange(launchPrompt, std::nullopt); }
    // Every field back to its initial value, in this same object (whoever holds it sees it empty).
    void clear() {
        prompt.clear();
        launchPrompt.reset();
        sessionId.reset();
        insightId.reset();
        insightLabel.reset();
        messages.clear();
        attachments.clear();
    }
};
