// The unfinished AI conversation kept between openings of the AI chat: the launcher owns one, the chat
// page restores itself from it when it starts and writes itself back into it when it closes.
#pragma once

#include "models/ai_chat/chat_records.h"

#include <QList>
#include <QString>

#include <optional>

struct ZeltoAiDraft {
    QString prompt;
    std::optional<QString> sessionId;
    QList<ChatMessage> messages;
    QString mode = QStringLiteral("chat");
    QString model = QStringLiteral("auto");
    QString level = QStringLiteral("high");
    QString imageType = QStringLiteral("auto");
    bool enhance = false;

    void clear() { *this = ZeltoAiDraft{}; }
};
