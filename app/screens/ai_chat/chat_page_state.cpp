// The chat page's state: start-up, the send path, modes and suggestions, actions and chips.
#include "screens/ai_chat/chat_page_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "screens/ai_chat/content/chat_message_list_state.h"

#include <QDateTime>

namespace {

// Keeps the chat page's data and answers what the page asks of it, for both the agent and the
// ordinary experience. The constructor puts a welcome message in place, then overlays what the
// draft holds, and the destructor writes the current values back so that a later page can continue
// from them. Between the two, start() launches background loads that each receive a weak reference
// to m_alive beside the raw object pointer. The public setters change a member and then notify the
// listeners through changed(), while setBusy, leaveInsight and replaceWithWelcome leave that
// notice to their callers. Mode titles, suggestions and filtered conversations are worked out from
// the members on each call.
ChatModeOption builtInMode(const char* key, const char* title, const char* subtitle, const char* icon) {
    ChatModeOption option;
    option.key = QString::fromUtf8(key);
    option.title = QString::fromUtf8(title);
    option.subtitle = QString::fromUtf8(subtitle);
    option.icon = QString::fromUtf8(icon);
    return option;
}

QString builtInModeTitle(const QString& key) {
    if (key == QLatin1String("chat")) {
        return QStringLiteral("Smart");
    }
    if (key == QLatin1String("law")) {
        return QStringLiteral("Law");
    }
    if (key == QLatin1String("maps")) {
        return QStringLiteral("Maps");
    }
    return {};
}

}  // namespace

ChatPageState::ChatPageState(Options options, std::shared_ptr<ChatPageBackend> backend, Hooks hooks, AnswerRules rules)
    : m_options(std::move(options)), m_backend(std::move(backend)), m_hooks(std::move(hooks)), m_rules(std::move(rules)) {
    // The welcome goes in first, so the list has a message even when the draft brings none.
    // draftCarriesInsight() reads the draft in m_options, because m_insightId is not filled in yet
    // at this point.
    m_messages.append(welcome(m_options.experience, draftCarriesInsight()));
    if (isAgent()) {
        m_modeKey = QStringLiteral("agent");
        if (const std::shared_ptr<ZeltoAgentDraft>& draft = m_options.agentDraft) {
            m_insightId = draft->insightId;
            // A prompt queued by whoever opened the agent waits for the voice session the first frame
            // starts; it is sent as text when the session fails (taking it clears it in the draft).
            if (const std::optional<QString> prompt = draft->takeLaunchPrompt()) {
                m_startedWithLaunchPrompt = true;
                m_pendingAgentTexts.append(*prompt);
            }
            m_input = draft->prompt;
            m_sessionId = draft->sessionId;
            m_attachments = draft->attachments;
            if (!draft->messages.isEmpty()) {
                m_messages = draft->messages;
            }
        }
    } else if (m_options.aiDraft != nullptr) {
        // This draft is a raw pointer that the state does not own, and the destructor writes
        // through it, so it must outlive this object. The mode, model and image values are taken
        // over as they stand, replacing the member defaults such as "chat" and "auto".
        const ZeltoAiDraft& draft = *m_options.aiDraft;
        m_input = draft.prompt;
        m_sessionId = draft.sessionId;
        m_modeKey = draft.mode;
        m_modelKey = draft.model;
        m_imageLevel = draft.level;
        m_imageType = draft.imageType;
        m_imageEnhance = draft.enhance;
        if (!draft.messages.isEmpty()) {
            m_messages = draft.messages;
        }
    }
}

ChatPageState::~ChatPageState() {
    m_typingTimer.cancel();
    if (isAgent() && m_options.agentDraft) {
        ZeltoAgentDraft& draft = *m_options.agentDraft;
        draft.prompt = m_input;
        draft.sessionId = m_sessionId;
        draft.attachments = m_attachments;
        // The draft's list is rebuilt rather than extended, since m_messages may have started as a
        // copy of it and appending would double the conversation. Pending messages are dropped: a
        // question followed by a pending reply is stored as the question alone.
        draft.messages.clear();
        for (const ChatMessage& message : std::as_const(m_messages)) {
            if (!message.pending) {
                draft.messages.append(message);
            }
        }
    }
    if (!isAgent() && m_options.aiDraft != nullptr) {
        ZeltoAiDraft& draft = *m_options.aiDraft;
        draft.prompt = m_input;
        draft.sessionId = m_sessionId;
        draft.messages.clear();
        for (const ChatMessage& message : std::as_const(m_messages)) {
            if (!message.pending) {
                draft.messages.append(message);
            }
        }
        draft.mode = m_modeKey;
        draft.model = m_modelKey;
        draft.level = m_imageLevel;
        draft.imageType = m_imageType;
        draft.enhance = m_imageEnhance;
    }
}

void ChatPageState::start() {
    // QCoro tasks begin running when called, and dropping the Task object does not cancel them.
    // They can therefore outlast this state, which is why each gets m_alive to test before it
    // touches the object again.
    QCoro::Task<void> conversations = runLoadConversations(m_alive, this);
    (void)conversations;
    if (!isAgent()) {
        loadModels();
        QCoro::Task<void> modes = runLoadModes(m_alive, this);
        (void)modes;
        QCoro::Task<void> types = runLoadImageTypes(m_alive, this);
        (void)types;
    }
    QCoro::Task<void> credits = runLoadCredits(m_alive, this);
    (void)credits;
    const QString initial = m_options.initialConversationId.value_or(QString()).trimmed();
    // The flag is set before the opening begins, so a second call to start() does not open the
    // conversation again over whatever the user has moved on to. An id of spaces only counts as
    // none.
    if (!initial.isEmpty() && !m_initialConversationOpened) {
        m_initialConversationOpened = true;
        QCoro::Task<void> opening = runOpen(m_alive, this, initial);
        (void)opening;
    }
}

void ChatPageState::reloadOptions() {
    // Models, modes and image types belong to the ordinary experience, so for the agent only the
    // credits are loaded again.
    if (!isAgent()) {
        loadModels();
        QCoro::Task<void> modes = runLoadModes(m_alive, this);
        (void)modes;
        QCoro::Task<void> types = runLoadImageTypes(m_alive, this);
        (void)types;
    }
    QCoro::Task<void> credits = runLoadCredits(m_alive, this);
    (void)credits;
}

bool ChatPageState::draftCarriesInsight() const {
    return isAgent() && m_options.agentDraft && m_options.agentDraft->insightId.has_value();
}

ChatMessage ChatPageState::welcome(ZeltoChatExperience experience, bool withInsight) {
    const QString language = app_language::currentCode();
    // Arabic is recognised by prefix, so "ar" and a regional form such as "ar-EG" both count.
    return ChatMessageListState::welcome(experience, withInsight, language.startsWith(QLatin1String("ar")),
                                         [&language](const QString& english) { return ui_copy::zeltoUiCopy(language, english); });
}

// ---- Reading ----

QList<ChatModeOption> ChatPageState::effectiveModes() const {
    if (isAgent()) {
        return {builtInMode("agent", "Zelto Agent", "Your private operating twin", "agent")};
    }
    // The result is never empty: a service list counts only when it has entries, and the other
    // branches return fixed options. currentMode() relies on this when it takes the front element.
    if (!m_modeOptions.isEmpty()) {
        return m_modeOptions;
    }
    return {builtInMode("chat", "Smart", "Smart Assistant", "auto_awesome"), builtInMode("law", "Law", "Real-Estate Law", "gavel"),
            builtInMode("maps", "Maps", "Projects & Analytics", "map")};
}

ChatModeOption ChatPageState::currentMode() const {
    const QList<ChatModeOption> modes = effectiveModes();
    for (const ChatModeOption& mode : modes) {
        if (mode.key == m_modeKey) {
            return mode;
        }
    }
    // Reached when the active key is not on offer, for example a key restored from a draft that
    // the current list lacks. m_modeKey itself stays unchanged, so the mode is found again if a
    // later list contains it.
    return modes.front();
}

QString ChatPageState::modeTitle(const QString& key) const {
    if (isAgent()) {
        // The agent ignores the key. A name from the callback is shown as given, while the default
        // title is translated; an unset callback counts as no name.
        const std::optional<QString> name = m_options.agentName ? m_options.agentName() : std::nullopt;
        return name ? *name : copy(QStringLiteral("Zelto Agent"));
    }
    if (key.isEmpty()) {
        return {};
    }
    for (const ChatModeOption& mode : effectiveModes()) {
        if (mode.key == key) {
            return copy(mode.title);
        }
    }
    // Covers a built-in key that the service's list leaves out. With only "maps" listed, "law"
    // still gives the translated "Law", while an unknown key comes back as it is.
    const QString builtIn = builtInModeTitle(key);
    return builtIn.isEmpty() ? key : copy(builtIn);
}

QString ChatPageState::modeIconKeyword(const QString& key) const {
    for (const ChatModeOption& mode : effectiveModes()) {
        if (mode.key == key) {
            return mode.icon;
        }
    }
    return key;
}

QString ChatPageState::modelLabel(const QString& key) const {
    if (key.isEmpty()) {
        return {};
    }
    if (key == QLatin1String("auto")) {
        return copy(QStringLiteral("Auto"));
    }
    for (const AiModelOption& model : m_models) {
        if (model.key == key) {
            return model.label;
        }
    }
    return key;
}

bool ChatPageState::isEmptyConversation() const {
    return !m_busy && m_messages.size() <= 1;
}

std::optional<QString> ChatPageState::pendingSuggestion() const {
    if (isAgent() || m_busy || m_suggestionDismissed) {
        return std::nullopt;
    }
    for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
        const ChatMessage& message = m_messages.at(i);
        if (message.role == QLatin1String("assistant")) {
            // Only the newest assistant message decides. If it suggests nothing the search ends
            // here, so an older suggestion does not come back after a newer answer.
            const QString key = message.suggestedMode.value_or(QString());
            if (key.isEmpty()) {
                return std::nullopt;
            }
            return key;
        }
    }
    return std::nullopt;
}

int ChatPageState::lastUserIndex() const {
    for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
        if (m_messages.at(i).role == QLatin1String("user")) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString ChatPageState::questionBefore(int index) const {
    // An index outside the list, such as -1, means the latest question. With assistant, user A,
    // assistant, user B, index 2 gives A and index 4 gives B, while index 1 finds no earlier
    // question and falls back to m_lastQuestion.
    if (index < 0 || index >= m_messages.size()) {
        const int last = lastUserIndex();
        return last >= 0 ? m_messages.at(last).text : m_lastQuestion;
    }
    for (int i = index - 1; i >= 0; --i) {
        if (m_messages.at(i).role == QLatin1String("user")) {
            return m_messages.at(i).text;
        }
    }
    return m_lastQuestion;
}

QString ChatPageState::composerHint() const {
    const ChatModeOption mode = currentMode();
    chat_composer::HintInput input;
    input.agent = isAgent();
    input.modeKey = m_modeKey;
    input.modeTitle = mode.title;
    input.modeSubtitle = mode.subtitle;
    return chat_composer::hint(input, [this](const QString& english) { return copy(english); });
}

bool ChatPageState::canSend() const {
    return !m_busy && (isAgent() || !m_input.trimmed().isEmpty());
}

QList<ChatConversation> ChatPageState::shownConversations() const {
    // Only this local copy is trimmed and lowered; the stored query stays as typed. " Villa "
    // therefore finds "My villa plan", and a blank query shows the whole history.
    const QString query = m_historyQuery.trimmed().toLower();
    if (query.isEmpty()) {
        return m_conversations;
    }
    QList<ChatConversation> shown;
    for (const ChatConversation& conversation : m_conversations) {
        if (conversation.title.toLower().contains(query)) {
            shown.append(conversation);
        }
    }
    return shown;
}

void ChatPageState::toggleHistorySearch() {
    m_historySearchOpen = !m_historySearchOpen;
    // Closing the search also drops its text, otherwise the list would stay filtered with no
    // search field to explain it.
    if (!m_historySearchOpen) {
        m_historyQuery.clear();
    }
    changed();
}

void ChatPageState::setHistoryQuery(const QString& text) {
    if (text == m_historyQuery) {
        return;
    }
    m_historyQuery = text;
    changed();
}

void ChatPageState::closeSaved() {
    m_showingSaved = false;
    changed();
}

// ---- Small setters ----

void ChatPageState::setInput(const QString& text) {
    // Unchanged text sends no notice, so a listener that writes the same text back does not set
    // off an endless round of updates.
    if (text == m_input) {
        return;
    }
    m_input = text;
    changed();
}

void ChatPageState::setBusy(bool busy) {
    if (busy == m_busy) {
        return;
    }
    // The member changes before the callback runs, so a callback that reads busy() sees the new
    // value. Repeated calls with the same value are not reported.
    m_busy = busy;
    if (m_options.onBusyChanged) {
        m_options.onBusyChanged(busy);
    }
}

void ChatPageState::setModel(const QString& key) {
    // The model is fixed while a reply runs. A choice made then is dropped rather than queued, and
    // the image setters below follow the same rule.
    if (m_busy || key == m_modelKey) {
        return;
    }
    m_modelKey = key;
    changed();
}

void ChatPageState::setImageType(const QString& key) {
    if (m_busy || key == m_imageType) {
        return;
    }
    m_imageType = key;
    changed();
}

void ChatPageState::setImageLevel(const QString& key) {
    if (m_busy || key == m_imageLevel) {
        return;
    }
    m_imageLevel = key;
    changed();
}

void ChatPageState::toggleImageEnhance() {
    if (m_busy) {
        return;
    }
    m_imageEnhance = !m_imageEnhance;
    changed();
}

QString ChatPageState::copy(const QString& english) const {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

void ChatPageState::toast(const QString& message, const QString& fallback) const {
    if (!m_hooks.toast) {
        return;
    }
    const QString trimmed = message.trimmed();
    // A blank message gives way to the fallback, so "  " with the default fallback shows "Done".
    // The chosen text is shown as it is only when the language code is exactly "en".
    const QString text = trimmed.isEmpty() ? fallback : trimmed;
    m_hooks.toast(app_language::currentCode() == QLatin1String("en") ? text : ui_copy::zeltoArabicDynamicCopy(text));
}

void ChatPageState::agentNameChanged() {
    changed();
}

platform::Subscription ChatPageState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ChatPageState::changed() {
    m_listeners.notify();
}

std::optional<QString> ChatPageState::insightLine(bool arabic) const {
    if (!isAgent() || !m_insightId) {
        return std::nullopt;
    }
    // The label is read from the draft each time, whereas the id tested above is this object's own
    // copy. A missing label leaves just the opening words and the separator.
    const QString label =
        m_options.agentDraft ? m_options.agentDraft->insightLabel.value_or(QString()) : QString();
    return (arabic ? QStringLiteral("نناقش") : QStringLiteral("Discussing")) + QStringLiteral(" · ") + label;
}

void ChatPageState::leaveInsight() {
    if (!isAgent()) {
        return;
    }
    // Both copies have to go. The member drives insightLine(), while the draft's id decides the
    // next welcome and would be restored by the next page opened on that draft, because the
    // destructor does not write the insight back.
    m_insightId.reset();
    if (m_options.agentDraft) {
        m_options.agentDraft->insightId.reset();
        m_options.agentDraft->insightLabel.reset();
    }
}

void ChatPageState::replaceWithWelcome() {
    m_messages.clear();
    // The wording depends on the draft's insight at this moment, so leaveInsight() has to run
    // first when the new conversation should open without one.
    m_messages.append(welcome(m_options.experience, draftCarriesInsight()));
}
