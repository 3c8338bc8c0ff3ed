// The message list's items, memo of parsed answers, badges and welcome messages.
#include "screens/ai_chat/content/chat_message_list_state.h"

#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_content/assistant_content.h"

// Keeps one entry per message, holding the user text that came before it and a parse result filled
// on first use, and answers from these entries what the list draws. setMessages compares by
// position and drops the result of entries that differ; content() builds it again on demand.
// items() derives the rows from the entry count and the experience, busy and insight flags, so its
// result goes stale when one of these changes. The badge reads the model list and title callback
// at call time, while pendingLine and welcome use no stored state.
ChatMessageListState::Change ChatMessageListState::setMessages(const QList<ChatMessage>& messages) {
    Change change;
    // Compared before the resize, which makes the two sizes equal. The resize itself cuts entries
    // from the tail or adds default ones there.
    change.countChanged = static_cast<std::size_t>(messages.size()) != m_entries.size();
    m_entries.resize(static_cast<std::size_t>(messages.size()));
    QString prompt;
    for (qsizetype index = 0; index < messages.size(); ++index) {
        const ChatMessage& message = messages.at(index);
        Entry& entry = m_entries[static_cast<std::size_t>(index)];
        // The prompt counts as part of the entry because content() expands with it. With user
        // messages at 1 and 3, an edit of 1 marks 1, 2 and 3, while 4 keeps its result since its
        // prompt is message 3. The cheap size checks come first, so a text that grew is told apart
        // without the full compare.
        const bool same = entry.prompt == prompt && entry.message.pending == message.pending &&
                          entry.message.role == message.role && entry.message.text.size() == message.text.size() &&
                          entry.message.blocks.size() == message.blocks.size() && entry.message == message;
        if (!same) {
            entry.message = message;
            entry.prompt = prompt;
            // Gives up only this entry's share: a caller still holding the pointer from content()
            // keeps the old answer alive.
            entry.content.reset();
            change.changed.append(static_cast<int>(index));
        }
        // Updated after the comparison, so a user message is paired with the question before it
        // and not with itself.
        if (message.role == QLatin1String("user")) {
            prompt = message.text;
        }
    }
    return change;
}

std::shared_ptr<const ChatMessageContent> ChatMessageListState::content(int index) const {
    const Entry& entry = m_entries.at(static_cast<std::size_t>(index));
    // Filled from a const method through the mutable members. A message without blocks is treated
    // as a single text block, so both forms take the same path; an index out of range throws from
    // at().
    if (!entry.content) {
        const QList<ChatBlock> blocks =
            entry.message.blocks.isEmpty() ? QList<ChatBlock>{ChatBlock::textBlock(entry.message.text)} : entry.message.blocks;
        entry.content = ChatMessageContent::of(agentResponseBlocks(blocks, entry.prompt));
        ++m_parses;
    }
    return entry.content;
}

// Searches from the end and gives -1 when the user has not written yet.
int ChatMessageListState::lastUserIndex() const {
    for (int index = messageCount() - 1; index >= 0; --index) {
        if (message(index).role == QLatin1String("user")) {
            return index;
        }
    }
    return -1;
}

QList<ChatMessageListState::Item> ChatMessageListState::items() const {
    QList<Item> out;
    const int count = messageCount();
    // The start panel takes the place of the bubbles here. Each message still gets a gap row: one
    // welcome message gives the panel and one gap, no message gives the panel alone, and neither
    // has a trailing row.
    if (m_experience == ZeltoChatExperience::ai && isEmptyConversation()) {
        out.append({Item::Kind::startPanel, -1});
        for (int index = 1; index <= count; ++index) {
            out.append({Item::Kind::gap, -1});
        }
        return out;
    }
    // With the card in front, message 0 sits at row 1, so callers must go by Item::message and not
    // by the row number.
    if (agentWorkspaceShown()) {
        out.append({Item::Kind::workspaceCard, -1});
    }
    for (int index = 0; index < count; ++index) {
        out.append({Item::Kind::bubble, index});
    }
    out.append({Item::Kind::trailing, -1});
    return out;
}

QString ChatMessageListState::modelLabel(const std::optional<QString>& key) const {
    if (!key || key->isEmpty()) {
        return {};
    }
    // Checked before the loaded models, so a model listed under the same key can't change this
    // label.
    if (*key == QLatin1String("auto")) {
        return QStringLiteral("Auto");
    }
    for (const AiModelOption& model : m_models) {
        if (model.key == *key) {
            return model.label;
        }
    }
    return *key;
}

QString ChatMessageListState::modeTitle(const std::optional<QString>& key) const {
    if (!key || key->isEmpty()) {
        return {};
    }
    // A callback that is set decides alone: the built-in titles are not tried after it, and an
    // empty title from it leaves the mode out of the badge.
    if (m_modeTitle) {
        return m_modeTitle(*key);
    }
    if (*key == QLatin1String("chat")) {
        return QStringLiteral("Smart");
    }
    if (*key == QLatin1String("law")) {
        return QStringLiteral("Law");
    }
    if (*key == QLatin1String("maps")) {
        return QStringLiteral("Maps");
    }
    return *key;
}

// With model key "auto", mode "law" and no title callback, the AI experience shows "Auto  ·  Law"
// and the agent just "Law".
QString ChatMessageListState::badge(int index) const {
    const ChatMessage& shown = message(index);
    QStringList parts;
    if (m_experience == ZeltoChatExperience::ai) {
        const QString model = modelLabel(shown.modelKey);
        if (!model.isEmpty()) {
            parts.append(model);
        }
    }
    const QString mode = modeTitle(shown.mode);
    if (!mode.isEmpty()) {
        parts.append(mode);
    }
    return parts.join(QStringLiteral("  ·  "));
}

ChatMessageListState::PendingLine ChatMessageListState::pendingLine(const ChatMessage& message) {
    PendingLine line;
    line.text = assistantStreamingText(message.text);
    if (line.text.isEmpty()) {
        line.text = QStringLiteral("ZELTO AI is preparing your answer...");
    }
    // Tests the raw message text, not the line built above, which may already hold the waiting
    // text.
    line.thinking = message.text == QLatin1String("__legacy_typing_label__");
    return line;
}

// `copy` is called on both paths and so must be set. `withInsight` matters only for the agent, and
// `storedArabic` only together with it; that one text is picked by the flag and bypasses `copy`.
ChatMessage ChatMessageListState::welcome(ZeltoChatExperience experience, bool withInsight, bool storedArabic,
                                          const std::function<QString(const QString&)>& copy) {
    ChatMessage message;
    message.role = QStringLiteral("assistant");
    message.at = QDateTime::currentDateTime();
    if (experience == ZeltoChatExperience::agent) {
        message.text = copy(QStringLiteral("Welcome to Zelto Agent."));
        QString text;
        if (withInsight) {
            text = storedArabic
                       ? QString::fromUtf8("ناقش مخاطر هذه الرؤية وبدائلها وتكاليفها. سأوضح حدود الأدلة المتاحة.")
                       : QStringLiteral("Discuss this insight’s risks, alternatives and costs. I’ll explain the limits "
                                        "of the available evidence.");
        } else {
            text = copy(QStringLiteral("Ask about your work or try a suggestion above. Changes need your approval."));
        }
        message.blocks.append(ChatBlock::textBlock(text));
        return message;
    }
    message.text = copy(QStringLiteral("Welcome to Zelto AI."));
    // Each phrase goes through `copy` separately, which keeps the bold marks and line breaks out
    // of the looked-up keys. As the message has blocks, content() draws these and not
    // message.text.
    const QString intro = copy(QStringLiteral("I’m your senior UAE real-estate analyst. Pick a mode above:")) +
                          QStringLiteral("\n\n**") + copy(QStringLiteral("Smart")) + QStringLiteral("** — ") +
                          copy(QStringLiteral("projects, pricing, ROI, developers")) + QStringLiteral("\n**") +
                          copy(QStringLiteral("Law")) + QStringLiteral("** — ") +
                          copy(QStringLiteral("RERA, escrow, tenancy, service charges (informational)")) +
                          QStringLiteral("\n**") + copy(QStringLiteral("Maps")) + QStringLiteral("** — ") +
                          copy(QStringLiteral("live projects & market analytics from Zelto Maps"));
    message.blocks.append(ChatBlock::textBlock(intro));
    ChatBlock chips;
    chips.type = QStringLiteral("chips");
    const struct {
        const char* id;
        const char* label;
        const char* value;
    } rows[] = {
        {"c1", "Best ROI under 1.5M", "Give me an ROI shortlist under AED 1.5M in Dubai."},
        {"c2", "Top developers", "Rank the strongest developers in Dubai and why."},
        {"c3", "Off-plan in JVC", "Show live off-plan projects in JVC."},
    };
    for (const auto& row : rows) {
        // Only the label goes through `copy`; the value stays English in every language. The rows
        // must stay within Latin-1, or fromLatin1 garbles them.
        chips.items.append(
            ChatChip{QString::fromLatin1(row.id), copy(QString::fromLatin1(row.label)), QString::fromLatin1(row.value)});
    }
    message.blocks.append(chips);
    return message;
}
