// The chat page's loaders, conversations, saved items and attachments.
#include "screens/ai_chat/chat_page_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"

#include <boost/json/object.hpp>

namespace {

// Waits for a deletion; true when the service confirmed it.
QCoro::Task<bool> confirmedDeletion(QCoro::Task<void> deletion) {
    // Awaits inside the try, because an exception from the service only surfaces at the co_await.
    // The result is a plain bool, so the callers can check `alive` once afterwards for success and
    // failure alike.
    try {
        co_await std::move(deletion);
    } catch (const std::exception&) {
        co_return false;
    }
    co_return true;
}

// The list without the rows `same` picks.
template <class T, class Same>
QList<T> withoutRows(const QList<T>& rows, Same same) {
    // Builds a new list and keeps the order of the rows that stay. Every row that matches is
    // dropped, so duplicates of one id go together.
    QList<T> kept;
    for (const T& row : rows) {
        if (!same(row)) {
            kept.append(row);
        }
    }
    return kept;
}

}  // namespace

// ---- Loaders: each keeps what it had on a failure ----

QCoro::Task<void> ChatPageState::loadConversations() {
    // The work sits in a static coroutine that gets a weak `m_alive` beside the raw pointer. The
    // state may be destroyed while a call is pending, so after each co_await `alive` is tested
    // before `self` is touched again. The other run… coroutines here follow the same rule.
    return runLoadConversations(m_alive, this);
}

QCoro::Task<void> ChatPageState::runLoadConversations(std::weak_ptr<int> alive, ChatPageState* self) {
    try {
        QCoro::Task<QList<ChatConversation>> loading = self->m_backend->listConversations(self->isAgent());
        QList<ChatConversation> conversations = co_await std::move(loading);
        // The fresh list is still in a local here, so leaving now touches no member of a state
        // that is gone.
        if (alive.expired()) {
            co_return;
        }
        self->m_conversations = std::move(conversations);
        self->changed();
    } catch (const std::exception&) {
    }
}

void ChatPageState::loadModels() {
    // A QCoro task starts at once and runs on when its Task object is dropped, so the caller gets
    // control back without waiting. The failure is swallowed inside runLoadModels(), so nobody has
    // to look at the result.
    QCoro::Task<void> loading = runLoadModels(m_alive, this);
    (void)loading;
}

QCoro::Task<void> ChatPageState::runLoadModels(std::weak_ptr<int> alive, ChatPageState* self) {
    try {
        QCoro::Task<QList<AiModelOption>> loading = self->m_backend->listModels();
        QList<AiModelOption> models = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        // Unlike the modes and image types, an empty list is accepted here: the picker is then
        // empty and the key falls back to "auto" below.
        self->m_models = std::move(models);
        // "auto" counts as listed even if the service does not name it. With models a and b, a
        // chosen "b" survives the reload, while a chosen "c" turns into "auto", so the key does
        // not point at a model that is no longer offered.
        bool listed = self->m_modelKey == QLatin1String("auto");
        for (const AiModelOption& model : std::as_const(self->m_models)) {
            listed = listed || model.key == self->m_modelKey;
        }
        if (!listed) {
            self->m_modelKey = QStringLiteral("auto");
        }
        self->changed();
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> ChatPageState::runLoadModes(std::weak_ptr<int> alive, ChatPageState* self) {
    try {
        QCoro::Task<QList<ChatModeOption>> loading = self->m_backend->listModes();
        QList<ChatModeOption> modes = co_await std::move(loading);
        // An empty answer is treated like a failure and the earlier modes stay. It also guarantees
        // that front() below has a row to return.
        if (alive.expired() || modes.isEmpty()) {
            co_return;
        }
        self->m_modeOptions = std::move(modes);
        bool listed = false;
        for (const ChatModeOption& mode : std::as_const(self->m_modeOptions)) {
            listed = listed || mode.key == self->m_modeKey;
        }
        // A key that the new list lacks moves to the first mode. With modes chat, law and a
        // current key "maps", the page ends up in "chat".
        if (!listed) {
            self->m_modeKey = self->m_modeOptions.front().key;
        }
        self->changed();
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> ChatPageState::runLoadImageTypes(std::weak_ptr<int> alive, ChatPageState* self) {
    try {
        QCoro::Task<QList<ChatModeOption>> loading = self->m_backend->listImageTypes();
        QList<ChatModeOption> types = co_await std::move(loading);
        // An empty list would leave nothing to choose from, so the earlier types are kept.
        if (alive.expired() || types.isEmpty()) {
            co_return;
        }
        self->m_imageTypes = std::move(types);
        self->changed();
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> ChatPageState::runLoadCredits(std::weak_ptr<int> alive, ChatPageState* self) {
    try {
        QCoro::Task<CreditInfo> loading = self->m_backend->getCredits();
        const CreditInfo credits = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        self->m_credits = credits;
        self->changed();
    } catch (const std::exception&) {
    }
}

// ---- Conversations ----

void ChatPageState::newChat() {
    // While the page is busy nothing is reset, so the messages and session id of the running work
    // stay as they are.
    if (m_busy) {
        return;
    }
    stopVoice();
    // Without a session id the page is in no stored conversation: saveConversation() refuses and
    // uploads go out without one. The insight, map projects and attachments belong to the old
    // conversation and are cleared with it.
    m_sessionId.reset();
    leaveInsight();
    m_mapProjects.clear();
    m_mapRecords.clear();
    m_attachments.clear();
    m_showingSaved = false;
    replaceWithWelcome();
    changed();
}

QCoro::Task<void> ChatPageState::openConversationById(QString id) {
    return runOpen(m_alive, this, std::move(id));
}

// Loads first and replaces afterwards: until the detail has arrived, the session id, mode and
// messages are untouched, so a missing conversation or a failed call leaves the current one on
// screen.
QCoro::Task<void> ChatPageState::runOpen(std::weak_ptr<int> alive, ChatPageState* self, QString id) {
    if (self->m_busy) {
        co_return;
    }
    // The voice session is waited for, not just told to stop, so it has ended before another
    // conversation takes over. The page may close during that wait, hence the check before busy is
    // set.
    if (self->m_hooks.stopVoice) {
        QCoro::Task<void> stopping = self->m_hooks.stopVoice();
        co_await std::move(stopping);
        if (alive.expired()) {
            co_return;
        }
    }
    self->setBusy(true);
    self->changed();
    std::optional<ConversationDetail> detail;
    try {
        QCoro::Task<std::optional<ConversationDetail>> loading = self->m_backend->getConversation(id);
        detail = co_await std::move(loading);
    } catch (const std::exception&) {
        // A failure is folded into the "conversation is missing" case, so one branch below clears
        // busy for both.
        detail.reset();
    }
    if (alive.expired()) {
        co_return;
    }
    if (!detail) {
        self->setBusy(false);
        self->changed();
        co_return;
    }
    // Taken before the key is overwritten, since the test further down needs to know which mode
    // the page came from.
    const QString previousKey = self->m_modeKey;
    self->m_sessionId = detail->id;
    self->leaveInsight();
    self->m_attachments.clear();
    // In the agent experience the key is fixed and the mode stored with the conversation is not
    // consulted.
    if (self->isAgent()) {
        self->m_modeKey = QStringLiteral("agent");
    } else {
        switch (detail->mode) {
            case ChatMode::maps:
                self->m_modeKey = QStringLiteral("maps");
                break;
            case ChatMode::law:
                self->m_modeKey = QStringLiteral("law");
                break;
            case ChatMode::chat:
                self->m_modeKey = QStringLiteral("chat");
                break;
        }
    }
    self->m_showingSaved = false;
    self->m_messages = detail->messages;
    // Models are fetched again only when the mode really changes, for example from law to maps.
    // The load is not awaited, so the messages show without it, and a model key missing from the
    // new list later becomes "auto".
    if (!self->isAgent() && ChatModeX::fromApi(previousKey) != detail->mode) {
        self->loadModels();
    }
    self->setBusy(false);
    self->changed();
    // Runs after changed(), so the request to scroll comes once the new messages have been
    // announced.
    if (self->m_hooks.scrollToEnd) {
        self->m_hooks.scrollToEnd();
    }
}

QCoro::Task<void> ChatPageState::confirmDeleteConversation(ChatConversation conversation) {
    return runConfirmDelete(m_alive, this, std::move(conversation));
}

QCoro::Task<void> ChatPageState::runConfirmDelete(std::weak_ptr<int> alive, ChatPageState* self, ChatConversation conversation) {
    // The question is asked only if the page installed the hook; without it the deletion goes
    // straight ahead. The page can close while the question is open, so `alive` is tested together
    // with the answer.
    if (self->m_hooks.confirmDelete) {
        QCoro::Task<bool> asking = self->m_hooks.confirmDelete(conversation.title);
        const bool yes = co_await std::move(asking);
        if (alive.expired() || !yes) {
            co_return;
        }
    }
    QCoro::Task<void> deleting = runDelete(alive, self, std::move(conversation));
    co_await std::move(deleting);
}

QCoro::Task<void> ChatPageState::deleteConversation(ChatConversation conversation) {
    return runDelete(m_alive, this, std::move(conversation));
}

QCoro::Task<void> ChatPageState::runDelete(std::weak_ptr<int> alive, ChatPageState* self, ChatConversation conversation) {
    QCoro::Task<bool> deleting = confirmedDeletion(self->m_backend->deleteConversation(conversation.id));
    const bool deleted = co_await std::move(deleting);
    if (alive.expired()) {
        co_return;
    }
    if (!deleted) {
        // The row stays; nothing more is shown.
        co_return;
    }
    // Ids are compared, so deleting some other row leaves the open conversation alone.
    if (self->m_sessionId && *self->m_sessionId == conversation.id) {
        self->newChat();
    }
    // The history is read from the service again instead of dropping the row locally.
    QCoro::Task<void> reloading = runLoadConversations(alive, self);
    co_await std::move(reloading);
}

QCoro::Task<void> ChatPageState::saveConversation() {
    return runSave(m_alive, this);
}

QCoro::Task<void> ChatPageState::runSave(std::weak_ptr<int> alive, ChatPageState* self) {
    // The service saves by conversation id, and a chat has none until it is stored there.
    if (!self->m_sessionId) {
        self->toast(QStringLiteral("Send a message first."));
        co_return;
    }
    // The title is the first message with the role "user", so a greeting before it is skipped. The
    // fixed text remains only if there is no such message.
    QString title = QStringLiteral("Saved chat");
    for (const ChatMessage& message : std::as_const(self->m_messages)) {
        if (message.role == QLatin1String("user")) {
            title = message.text;
            break;
        }
    }
    boost::json::object payload;
    payload["mode"] = self->m_modeKey.toStdString();
    // An exception and a plain "false" from the service end in the same toast.
    bool saved = false;
    try {
        QCoro::Task<bool> saving = self->m_backend->saveConversation(*self->m_sessionId, title, std::move(payload));
        saved = co_await std::move(saving);
    } catch (const std::exception&) {
        saved = false;
    }
    if (alive.expired()) {
        co_return;
    }
    self->toast(saved ? QStringLiteral("Conversation saved") : QStringLiteral("Could not save"));
}

// ---- Saved items ----

QCoro::Task<void> ChatPageState::openSaved() {
    return runOpenSaved(m_alive, this);
}

QCoro::Task<void> ChatPageState::runOpenSaved(std::weak_ptr<int> alive, ChatPageState* self) {
    // The flags are set and announced before the call, so the saved view opens at once in its
    // loading state.
    self->m_showingSaved = true;
    self->m_savedLoading = true;
    self->m_historySearchOpen = false;
    self->changed();
    try {
        QCoro::Task<QList<SavedItem>> loading = self->m_backend->listSaved();
        QList<SavedItem> items = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        self->m_savedItems = std::move(items);
    } catch (const std::exception&) {
    }
    // Tested a second time because a failed call skips the check inside the try. Past this point a
    // failure and a success look alike: loading ends and, on failure, the earlier items are still
    // there.
    if (alive.expired()) {
        co_return;
    }
    self->m_savedLoading = false;
    self->changed();
}

void ChatPageState::openSavedItem(const SavedItem& item) {
    // A conversation item without a reference cannot be opened, so it takes the same path as the
    // other types and only shows its title.
    const QString ref = item.refId.value_or(QString());
    if (item.type == QLatin1String("conversation") && !ref.isEmpty()) {
        QCoro::Task<void> opening = openConversationById(ref);
        (void)opening;
        return;
    }
    toast(item.title.value_or(QString()), QStringLiteral("Saved item"));
}

QCoro::Task<void> ChatPageState::removeSaved(SavedItem item) {
    return runRemoveSaved(m_alive, this, std::move(item));
}

QCoro::Task<void> ChatPageState::runRemoveSaved(std::weak_ptr<int> alive, ChatPageState* self, SavedItem item) {
    QCoro::Task<bool> deleting = confirmedDeletion(self->m_backend->deleteSaved(item.id));
    const bool removed = co_await std::move(deleting);
    if (alive.expired()) {
        co_return;
    }
    if (!removed) {
        self->toast(QStringLiteral("Could not remove this saved item. Please try again."));
        co_return;
    }
    // Only the confirmed row is removed from the list held here, without another trip to the
    // service.
    self->m_savedItems = withoutRows(self->m_savedItems, [&item](const SavedItem& saved) { return saved.id == item.id; });
    self->changed();
}

void ChatPageState::openProjectsShortcut() {
    // The mode changes first, so the welcome that newChat() puts up is made after the switch.
    setActiveModeKey(QStringLiteral("maps"));
    newChat();
    toast(QStringLiteral("Maps mode — ask for live projects."));
}

// ---- Attachments (agent experience) ----

QCoro::Task<void> ChatPageState::addAttachments(std::vector<chat_composer::PickedFile> files) {
    return runAddAttachments(m_alive, this, std::move(files));
}

QCoro::Task<void> ChatPageState::runAddAttachments(std::weak_ptr<int> alive, ChatPageState* self,
                                                   std::vector<chat_composer::PickedFile> files) {
    // `m_uploading` admits one run at a time, so two picks cannot both plan against the same
    // attachment count.
    if (self->m_busy || self->m_uploading || files.empty()) {
        co_return;
    }
    self->m_uploading = true;
    self->changed();
    const auto copy = [self](const QString& english) { return self->copy(english); };
    // planPick() is told how many attachments are already held and decides per file. `files` is
    // owned by this coroutine, so the reference taken from it stays valid across the uploads. They
    // run one after another, in the order of the plan.
    for (const chat_composer::PickStep& step : chat_composer::planPick(files, static_cast<int>(self->m_attachments.size()))) {
        const chat_composer::PickedFile& file = files[static_cast<std::size_t>(step.index)];
        if (step.kind != chat_composer::PickStep::Kind::upload) {
            if (self->m_hooks.toast) {
                self->m_hooks.toast(chat_composer::refusal(step, file.name, copy));
            }
            // A refused file is reported and skipped, and the rest of the plan goes on.
            continue;
        }
        bool uploaded = true;
        AgentAttachmentInfo attachment;
        try {
            QCoro::Task<AgentAttachmentInfo> uploading = self->m_backend->uploadAttachment(*file.bytes, file.name, self->m_sessionId);
            attachment = co_await std::move(uploading);
        } catch (const std::exception&) {
            uploaded = false;
        }
        if (alive.expired()) {
            co_return;
        }
        if (!uploaded) {
            self->toast(QStringLiteral("One or more files could not be uploaded."));
            // A failed upload ends the run. If the second of three files fails, the first stays
            // attached and the third is not tried. Breaking instead of returning still reaches the
            // lines that clear `m_uploading`; otherwise later picks would be turned away.
            break;
        }
        self->m_attachments.append(attachment);
        self->changed();
    }
    self->m_uploading = false;
    self->changed();
}

QCoro::Task<void> ChatPageState::removeAttachment(AgentAttachmentInfo attachment) {
    return runRemoveAttachment(m_alive, this, std::move(attachment));
}

QCoro::Task<void> ChatPageState::runRemoveAttachment(std::weak_ptr<int> alive, ChatPageState* self, AgentAttachmentInfo attachment) {
    QCoro::Task<bool> deleting = confirmedDeletion(self->m_backend->deleteAttachment(attachment.id));
    const bool removed = co_await std::move(deleting);
    if (alive.expired()) {
        co_return;
    }
    if (!removed) {
        self->toast(QStringLiteral("Could not remove this attachment. Please try again."));
        co_return;
    }
    // The list is filtered as it stands now, by id, so attachments added during the wait are kept.
    self->m_attachments =
        withoutRows(self->m_attachments, [&attachment](const AgentAttachmentInfo& held) { return held.id == attachment.id; });
    self->changed();
}
