// The chat page's send path (typing placeholder, the still-working notice after 13 s, the answer or the
// error notice with Retry), mode choice and suggestions, chips and action buttons, spoken turns.
#include "screens/ai_chat/chat_page_state.h"

#include "locale/app_language.h"
#include "models/ai_chat/chat_json_values.h"
#include "models/ai_content/chat_block_rules.h"
#include "locale/ui_copy.h"
#include "utils/clock.h"

#include <QDateTime>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto kStillWorkingDelay = 13s;
// Interval at which the waiting coroutines look at m_busy again; a page that becomes free is
// noticed up to this much later.
constexpr auto kVoicePoll = 150ms;
// Texts held for a voice session that is still connecting.
constexpr qsizetype kPendingVoiceTexts = 4;
constexpr auto kVoiceWaitLimit = 90s;
// Lengths in characters of a spoken answer: one of 2400 is read whole, one of 2401 is cut to its
// first 2200 and gets a closing sentence.
constexpr int kSpokenLimit = 2400;
constexpr int kSpokenCut = 2200;
const QString kRetryValue = QStringLiteral("__retry__");

ChatMessage chatMessage(const QString& role, const QString& text) {
    ChatMessage message;
    message.role = role;
    message.text = text;
    message.at = QDateTime::currentDateTime();
    return message;
}

// Reads a payload field as text whatever scalar it holds, so an id may arrive as 42 or "42" and
// give the same string. A missing key, null, an array or an object gives an empty string, which
// the callers treat as absent.
QString actionPayloadText(const boost::json::object& payload, std::string_view key) {
    const boost::json::value* value = payload.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        const boost::json::string& text = value->get_string();
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    if (value->is_int64()) {
        return QString::number(value->get_int64());
    }
    // The JSON parser uses the unsigned kind for integers above the signed 64-bit maximum, so both
    // kinds have to be handled.
    if (value->is_uint64()) {
        return QString::number(value->get_uint64());
    }
    if (value->is_double()) {
        return QString::number(value->get_double());
    }
    if (value->is_bool()) {
        return value->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

}  // namespace

// Gives a message its plain text: the first text block that isn't blank, trimmed and passed
// through the readable rule when one is set. Blocks of other types are passed over, so an answer
// made only of those has an empty text.
QString ChatPageState::firstText(const QList<ChatBlock>& blocks) const {
    for (const ChatBlock& block : blocks) {
        if (block.type == QLatin1String("text") && block.text && !block.text->trimmed().isEmpty()) {
            const QString trimmed = block.text->trimmed();
            return m_rules.readable ? m_rules.readable(trimmed) : trimmed;
        }
    }
    return {};
}

// Filters a suggested mode before it is stored on an answer. Nothing is suggested in the agent
// experience, for an empty key or for the mode already active: "maps" suggested while in "maps"
// gives no suggestion.
std::optional<QString> ChatPageState::validSuggestion(const QString& key) const {
    if (isAgent() || key.isEmpty() || key == m_modeKey) {
        return std::nullopt;
    }
    return key;
}

void ChatPageState::startTypingTimer() {
    m_typingTimer = appClock().singleShot(kStillWorkingDelay, [this] {
        // The notice may replace only the placeholder's text. If the last message is no longer
        // pending, a real message stands there and must be left alone.
        if (m_messages.isEmpty() || !m_messages.last().pending) {
            return;
        }
        m_messages.last().text = copy(QStringLiteral("Still working on the best answer..."));
        changed();
    });
}

void ChatPageState::scrollAnchorToTop() {
    // A user who scrolled during the running answer keeps their position; runSend clears the flag
    // at the start of each turn.
    if (!m_userScrolled && m_hooks.scrollAnchorToTop) {
        m_hooks.scrollAnchorToTop();
    }
}

void ChatPageState::userScrolledWhileBusy() {
    if (m_busy) {
        m_userScrolled = true;
    }
}

// Cancels the timer before dropping the placeholder, so the late notice can't fire for a turn that
// has ended. Only a last message still marked pending is removed, which makes a second call
// harmless to real messages.
void ChatPageState::removeTyping() {
    m_typingTimer.cancel();
    if (!m_messages.isEmpty() && m_messages.last().pending) {
        m_messages.removeLast();
    }
}

void ChatPageState::sendComposer() {
    QCoro::Task<void> sending = send(m_input);
    (void)sending;
}

// Hands over the weak life token beside the raw pointer, because the coroutine can outlive the
// page state. The text is taken by value, so passing m_input or m_lastQuestion works although
// runSend overwrites both.
QCoro::Task<void> ChatPageState::send(QString text, bool fromVoice) {
    return runSend(m_alive, this, std::move(text), fromVoice);
}

// Runs one whole turn: routes or queues the text, shows the question and a placeholder, asks the
// back end, then replaces the placeholder with the answer or a notice. Being static, it reaches
// the state only through `self`, and after each co_await `alive` must be checked before `self` is
// touched again.
QCoro::Task<void> ChatPageState::runSend(std::weak_ptr<int> alive, ChatPageState* self, QString text, bool fromVoice) {
    text = text.trimmed();
    if (text.isEmpty() && self->m_attachments.isEmpty()) {
        co_return;
    }
    // One turn at a time. No co_await lies between this check and setBusy(true), so two calls
    // can't both pass it.
    if (self->m_busy) {
        co_return;
    }
    // A text typed in the agent experience goes to a live voice session: held while it connects (at most
    // four), else offered to it; a refused one is sent as text.
    if (self->isAgent() && !fromVoice && self->m_attachments.isEmpty() && self->m_hooks.voiceLive &&
        self->m_hooks.voiceLive()) {
        if (self->m_hooks.voiceConnecting && self->m_hooks.voiceConnecting()) {
            if (self->m_pendingAgentTexts.size() < kPendingVoiceTexts) {
                self->m_pendingAgentTexts.append(text);
            }
            co_return;
        }
        if (self->m_hooks.submitVoicePrompt && self->m_hooks.submitVoicePrompt(text)) {
            co_return;
        }
    }
    // An empty text gets this far only when attachments are present, so the turn still has a
    // question to show and send.
    if (text.isEmpty()) {
        text = self->copy(QStringLiteral("Please review the attached files."));
    }
    // The ids are copied now because the attachment list can change while the request runs. A turn
    // with fromVoice set carries none and leaves both the attachments and the typed draft in
    // place.
    QStringList attachmentIds;
    if (!fromVoice) {
        for (const AgentAttachmentInfo& attachment : std::as_const(self->m_attachments)) {
            attachmentIds.append(attachment.id);
        }
    }
    // Kept for Retry, for acceptSuggestion and for the expand rule, which needs the question
    // beside the reply's blocks.
    self->m_lastQuestion = text;
    self->m_userScrolled = false;
    if (!fromVoice) {
        self->m_input.clear();
    }
    self->setBusy(true);
    self->m_suggestionDismissed = false;
    self->m_messages.append(chatMessage(QStringLiteral("user"), text));
    // The placeholder must stay the last message until the turn ends, since startTypingTimer and
    // removeTyping find it by position and its pending mark.
    ChatMessage placeholder = chatMessage(QStringLiteral("assistant"), QString());
    placeholder.pending = true;
    if (self->isAgent()) {
        placeholder.text = self->copy(QStringLiteral("Zelto Agent is working across your workspace…"));
    } else if (self->m_modeKey == QLatin1String("image")) {
        placeholder.text = self->copy(QStringLiteral("Creating your image…"));
    } else {
        placeholder.text = self->copy(QStringLiteral("ZELTO AI is preparing your answer..."));
    }
    self->m_messages.append(placeholder);
    self->changed();
    self->startTypingTimer();
    self->scrollAnchorToTop();

    bool failed = false;
    try {
        ChatMapsContext maps;
        if (self->m_modeKey == QLatin1String("maps")) {
            QCoro::Task<ChatMapsContext> gathering = self->m_backend->mapsContext(text);
            maps = co_await std::move(gathering);
            // The page may have closed while the projects were gathered; from here on `self` would
            // dangle.
            if (alive.expired()) {
                co_return;
            }
            // Remembered beyond this turn, so that openProject can still find projects named in
            // earlier answers. A project gathered again replaces its earlier entry.
            for (const auto& [id, name] : std::as_const(maps.projects)) {
                self->m_mapProjects[id] = name;
            }
            for (const projects::Project& record : std::as_const(maps.records)) {
                self->m_mapRecords[record.stableId()] = record;
            }
        }
        ChatSendRequest request;
        request.text = text;
        request.insightId = self->m_insightId;
        ChatSendOptions& options = request.options;
        options.modeKey = self->m_modeKey;
        options.sessionId = self->m_sessionId;
        // The history includes the question just appended but not the placeholder, which is
        // display text and no part of the conversation.
        for (const ChatMessage& message : std::as_const(self->m_messages)) {
            if (!message.pending) {
                options.recent.append(message);
            }
        }
        // Keeps the newest messages: with three more than the limit, mid(3) drops the three
        // oldest.
        if (options.recent.size() > zelto_chat_wire::kRecentMessages) {
            options.recent = options.recent.mid(options.recent.size() - zelto_chat_wire::kRecentMessages);
        }
        // Outside maps mode `maps` was not filled, so this is its default value.
        options.mapContext = maps.context;
        options.model = self->m_modelKey;
        if (self->m_modeKey == QLatin1String("image")) {
            options.level = self->m_imageLevel;
            options.imageType = self->m_imageType;
            options.enhance = self->m_imageEnhance;
        }
        options.attachmentIds = attachmentIds;
        options.useAgent = self->isAgent();
        QCoro::Task<ChatSendResult> sending = self->m_backend->send(std::move(request));
        const ChatSendResult reply = co_await std::move(sending);
        if (alive.expired()) {
            co_return;
        }
        // An empty id is stored as no session, so the next request doesn't carry an empty string
        // as its session id.
        self->m_sessionId = reply.sessionId.isEmpty() ? std::nullopt : std::optional<QString>(reply.sessionId);
        if (reply.balance) {
            // The reply brings only a balance, so the known monthly allowance is carried over the
            // reset; the other credit fields return to their defaults.
            const std::int64_t allowance = self->m_credits.monthlyAllowance;
            self->m_credits = CreditInfo{};
            self->m_credits.enabled = true;
            self->m_credits.balance = *reply.balance;
            self->m_credits.monthlyAllowance = allowance;
        }
        QList<ChatBlock> expanded = self->m_rules.expand ? self->m_rules.expand(reply.blocks, self->m_lastQuestion) : reply.blocks;
        QList<ChatBlock> blocks;
        // Project lists and maps from the reply are left out in each mode; the blocks gathered by
        // the maps context are added after the rest.
        for (const ChatBlock& block : std::as_const(expanded)) {
            if (block.type != QLatin1String("project_list") && block.type != QLatin1String("map")) {
                blocks.append(block);
            }
        }
        blocks.append(maps.blocks);
        ChatMessage answer = chatMessage(QStringLiteral("assistant"), self->firstText(blocks));
        answer.blocks = blocks;
        answer.modelKey = reply.model;
        answer.mode = self->m_modeKey;
        // The reply's own suggestion comes first; the local rule is asked only when there is none.
        // validSuggestion then filters either one.
        QString suggested = reply.suggestedMode.value_or(QString());
        if (suggested.isEmpty() && self->m_rules.suggestMode) {
            suggested = self->m_rules.suggestMode(text, self->m_modeKey);
        }
        answer.suggestedMode = self->validSuggestion(suggested);
        // The placeholder has to go before the answer is appended, because removeTyping looks only
        // at the last message.
        self->removeTyping();
        self->m_messages.append(answer);
        // Cleared only after a successful reply, so a Retry after a failure sends the same files
        // again. A turn that sent no ids leaves the list alone.
        if (!attachmentIds.isEmpty()) {
            self->m_attachments.clear();
        }
        // Started but not awaited: the conversation list refreshes by itself while the answer is
        // already shown.
        QCoro::Task<void> reloading = runLoadConversations(alive, self);
        (void)reloading;
    } catch (const std::exception&) {
        failed = true;
    }
    // A failed request also resumes here after a suspension, so the page's life is checked once
    // more before the notice is built.
    if (alive.expired()) {
        co_return;
    }
    if (failed) {
        self->removeTyping();
        const QString reach = self->isAgent() ? QStringLiteral("I couldn't reach Zelto Agent just now. Nothing was changed.")
                                              : QStringLiteral("I couldn't reach Zelto AI just now.");
        ChatBlock chips;
        chips.type = QStringLiteral("chips");
        ChatChip retry;
        retry.id = QStringLiteral("retry");
        retry.text = self->copy(QStringLiteral("Retry"));
        retry.value = kRetryValue;
        chips.items.append(retry);
        ChatMessage notice = chatMessage(QStringLiteral("assistant"), self->copy(QStringLiteral("Something went wrong.")));
        notice.blocks = {ChatBlock::textBlock(self->copy(reach)), chips};
        self->m_messages.append(notice);
    }
    self->m_typingTimer.cancel();
    self->setBusy(false);
    self->changed();
    self->scrollAnchorToTop();
}

// ---- Chips, actions, projects ----

void ChatPageState::onChip(const QString& value) {
    if (m_busy) {
        return;
    }
    // The marker set on the Retry chip stands for the last question; any other chip value is sent
    // as the question itself.
    QCoro::Task<void> sending = send(value == kRetryValue ? m_lastQuestion : value);
    (void)sending;
}

void ChatPageState::onAction(const ActionButton& button) {
    const QString& action = button.action;
    if (action == QLatin1String("open_agent_module")) {
        // Only the agent experience opens modules, one at a time.
        if (isAgent() && !m_busy) {
            QCoro::Task<void> opening = runOpenAgentModule(m_alive, this, button.payload);
            (void)opening;
        }
        return;
    }
    // The handled actions each return, so only an unknown action reaches the `value` fallback at
    // the end, where its value is sent as a question.
    if (action == QLatin1String("open_project")) {
        if (const std::optional<QString> key = chat_json::key(button.payload, "projectId")) {
            openProject(*key);
        } else {
            toast(QStringLiteral("Could not open that project."));
        }
        return;
    }
    // Both decisions share one path and differ only in the flag. A press while the page is busy is
    // ignored, so a double press starts one request.
    if (action == QLatin1String("approve_agent_action") || action == QLatin1String("reject_agent_action")) {
        const QString actionId = actionPayloadText(button.payload, "actionId");
        if (actionId.isEmpty() || m_busy) {
            return;
        }
        QCoro::Task<void> acting = runAction(m_alive, this, actionId, action == QLatin1String("approve_agent_action"));
        (void)acting;
        return;
    }
    if (action == QLatin1String("open_url")) {
        // Links from an answer open only over https (never http, a file or another scheme).
        const std::optional<QUrl> url = chat_block_rules::safeSourceLink(actionPayloadText(button.payload, "url"));
        if (!url) {
            toast(QStringLiteral("That link is not valid."));
            return;
        }
        if (!m_hooks.openUrl || !m_hooks.openUrl(*url)) {
            toast(QStringLiteral("Could not open that link."));
        }
        return;
    }
    const QString value = actionPayloadText(button.payload, "value");
    if (!value.trimmed().isEmpty()) {
        QCoro::Task<void> sending = send(value);
        (void)sending;
        return;
    }
    toast(button.title, QStringLiteral("This action is not available yet."));
}

// Holds the page busy while the module opens, which blocks sends, mode changes and further
// actions. The payload is taken by value because the button it came from may be gone after a
// suspension.
QCoro::Task<void> ChatPageState::runOpenAgentModule(std::weak_ptr<int> alive, ChatPageState* self, boost::json::object payload) {
    self->setBusy(true);
    self->changed();
    // A running voice session ends before the module opens.
    if (self->m_hooks.stopVoice) {
        QCoro::Task<void> stopping = self->m_hooks.stopVoice();
        co_await std::move(stopping);
        if (alive.expired()) {
            co_return;
        }
    }
    bool opened = false;
    bool failed = false;
    try {
        if (self->m_hooks.openAgentModule) {
            QCoro::Task<bool> opening = self->m_hooks.openAgentModule(std::move(payload));
            opened = co_await std::move(opening);
        }
    } catch (...) {
        failed = true;
    }
    if (alive.expired()) {
        co_return;
    }
    // Three outcomes: an exception asks the user to try again, false or an unset hook reports the
    // module as unavailable, and true shows no toast.
    if (failed) {
        self->toast(QStringLiteral("This workflow could not be opened. Please try again."));
    } else if (!opened) {
        self->toast(QStringLiteral("This module is not available for your current account."));
    }
    self->setBusy(false);
    self->changed();
}

// Sends the approval or rejection and appends the returned blocks as a new assistant message. On
// failure no message is added, only a toast, and the buttons can be pressed again once busy is
// cleared.
QCoro::Task<void> ChatPageState::runAction(std::weak_ptr<int> alive, ChatPageState* self, QString actionId, bool approve) {
    self->setBusy(true);
    self->changed();
    try {
        QCoro::Task<QList<ChatBlock>> acting = approve ? self->m_backend->approveAction(actionId) : self->m_backend->rejectAction(actionId);
        const QList<ChatBlock> blocks = co_await std::move(acting);
        if (alive.expired()) {
            co_return;
        }
        ChatMessage message = chatMessage(QStringLiteral("assistant"), self->firstText(blocks));
        message.blocks = blocks;
        message.mode = QStringLiteral("chat");
        self->m_messages.append(message);
        self->changed();
        self->scrollAnchorToTop();
    } catch (const std::exception&) {
        if (alive.expired()) {
            co_return;
        }
        self->toast(QStringLiteral("That action could not be updated. Please try again."));
    }
    self->setBusy(false);
    self->changed();
}

void ChatPageState::openProject(const QString& projectKey) {
    // Only projects remembered from a maps-mode turn can be opened here; an unknown key or an
    // unset hook gets the hint instead.
    const auto found = m_mapProjects.find(projectKey);
    if (found == m_mapProjects.end() || !m_hooks.openProject) {
        toast(QStringLiteral("Open Zelto Maps to view this project."));
        return;
    }
    m_hooks.openProject(projectKey, found->second);
}

// ---- Modes ----

void ChatPageState::setActiveModeKey(const QString& key, bool reload) {
    if (m_busy || key == m_modeKey) {
        return;
    }
    stopVoice();
    m_modeKey = key;
    changed();
    if (reload) {
        loadModels();
    }
}

void ChatPageState::chooseMode(const QString& key) {
    if (m_busy) {
        return;
    }
    // A key that the current list of modes doesn't offer is ignored.
    for (const ChatModeOption& mode : effectiveModes()) {
        if (mode.key == key) {
            setActiveModeKey(key);
            return;
        }
    }
}

void ChatPageState::preparePrompt(const QString& text) {
    if (m_busy) {
        return;
    }
    m_input = text;
    changed();
    if (m_hooks.focusComposer) {
        m_hooks.focusComposer();
    }
}

void ChatPageState::dismissSuggestion() {
    m_suggestionDismissed = true;
    changed();
}

void ChatPageState::acceptSuggestion(const QString& key) {
    m_suggestionDismissed = true;
    // The mode changes before the question is sent again, so the repeat is answered in the new
    // mode. While busy neither step takes effect, since both check m_busy.
    setActiveModeKey(key);
    changed();
    if (!m_lastQuestion.trimmed().isEmpty()) {
        QCoro::Task<void> sending = send(m_lastQuestion);
        (void)sending;
    }
}

// ---- Spoken turns ----

QCoro::Task<QString> ChatPageState::answerVoice(QString question) {
    return runAnswerVoice(m_alive, this, std::move(question));
}

void ChatPageState::stopVoice() {
    if (m_hooks.stopVoice) {
        QCoro::Task<void> stopping = m_hooks.stopVoice();
        (void)stopping;
    }
}

// Decides what becomes of the texts held during connecting: they wait on while the session
// connects, go to it once it is live, or are sent as ordinary turns if it has ended.
void ChatPageState::voiceChanged() {
    const bool live = m_hooks.voiceLive && m_hooks.voiceLive();
    if (m_pendingAgentTexts.isEmpty() || (live && m_hooks.voiceConnecting && m_hooks.voiceConnecting())) {
        return;
    }
    // The list is emptied before anything is submitted, so a nested call from a hook finds nothing
    // to send twice.
    const QStringList texts = std::exchange(m_pendingAgentTexts, {});
    if (!live) {
        QCoro::Task<void> sending = runSendPendingTexts(m_alive, this, texts);
        (void)sending;
        return;
    }
    for (const QString& text : texts) {
        if (m_hooks.submitVoicePrompt) {
            m_hooks.submitVoicePrompt(text);
        }
    }
}

QCoro::Task<void> ChatPageState::runSendPendingTexts(std::weak_ptr<int> alive, ChatPageState* self, QStringList texts) {
    for (const QString& text : texts) {
        // send() returns at once while a turn runs and would lose the text, so each one waits for
        // the page to be free. Three held texts thus become three turns in order.
        while (!alive.expired() && self->m_busy) {
            co_await clock_utils::delay(kVoicePoll);
        }
        if (alive.expired()) {
            co_return;
        }
        // With fromVoice set the text skips the voice routing and leaves the composer's draft
        // alone.
        QCoro::Task<void> sending = self->send(text, true);
        co_await std::move(sending);
        if (alive.expired()) {
            co_return;
        }
    }
}

// Answers a spoken question through the normal turn, so it also appears on screen, and returns the
// words to speak. An empty string means there is nothing to say.
QCoro::Task<QString> ChatPageState::runAnswerVoice(std::weak_ptr<int> alive, ChatPageState* self, QString question) {
    const auto started = appClock().monotonic();
    while (!alive.expired() && self->m_busy) {
        // More than 90 whole seconds.
        if (std::chrono::duration_cast<std::chrono::seconds>(appClock().monotonic() - started) > kVoiceWaitLimit) {
            co_return self->copy(QStringLiteral("Please wait for the current answers, then ask again."));
        }
        co_await clock_utils::delay(kVoicePoll);
    }
    if (alive.expired()) {
        co_return QString();
    }
    // The session can end during the wait; the question is then not sent at all.
    if (!self->m_hooks.voiceLive || !self->m_hooks.voiceLive()) {
        co_return QString();
    }
    if (!self->isAgent() && self->m_modeKey == QLatin1String("image")) {
        co_return QString();
    }
    QCoro::Task<void> sending = self->send(question, true);
    co_await std::move(sending);
    if (alive.expired()) {
        co_return QString();
    }
    // Searches from the end for the newest finished assistant message. After a failed request that
    // is the error notice, so the failure is spoken too. The pointer refers into m_messages and
    // holds only because nothing below suspends or changes the list.
    const ChatMessage* answer = nullptr;
    for (qsizetype i = self->m_messages.size() - 1; i >= 0; --i) {
        const ChatMessage& message = self->m_messages.at(i);
        if (message.role == QLatin1String("assistant") && !message.pending) {
            answer = &message;
            break;
        }
    }
    if (answer == nullptr) {
        co_return QString();
    }
    QStringList parts;
    bool approval = false;
    for (const ChatBlock& block : answer->blocks) {
        if (block.type == QLatin1String("text")) {
            parts.append(block.text.value_or(QString()));
        }
        for (const ActionButton& button : block.actions) {
            approval = approval || button.action == QLatin1String("approve_agent_action");
        }
    }
    QString text = parts.join(QLatin1Char('\n')).trimmed();
    // An answer without text blocks falls back to the message's own text.
    if (text.isEmpty()) {
        text = answer->text;
    }
    if (self->m_rules.speakable) {
        text = self->m_rules.speakable(text, question);
    }
    if (text.size() > kSpokenLimit) {
        text = text.left(kSpokenCut) + QLatin1Char(' ') + self->copy(QStringLiteral("Read the full answer on screen."));
    }
    // Added after the shortening, so a long answer can't lose this reminder.
    if (approval) {
        text += QLatin1Char(' ') + self->copy(QStringLiteral("Review the preview and approve on screen. Voice cannot approve changes."));
    }
    co_return text;
}
