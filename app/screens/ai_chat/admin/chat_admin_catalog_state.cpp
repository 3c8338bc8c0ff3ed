// The console's list tabs: loading, switching, deleting and saving.
#include "screens/ai_chat/admin/chat_admin_catalog_state.h"

#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "services/ai/zelto_chat_repository.h"

using chat_admin::isSet;

// Keeps the state of one console list and turns editor input into what the repository sends.
// Loads, deletions, switches and saves follow one pattern: mark the work as running, notify the
// page, await the repository in a static coroutine, then clear the mark and notify again. Each
// coroutine holds a weak life token and touches the state after its await only while that token is
// alive. Deletions end in a fresh load, while a switch corrects its row in place. The value
// structs further down are plain data: they are filled from a row, checked with problem() and
// converted with fields().
ChatAdminListState::ChatAdminListState(Kind kind, std::shared_ptr<ZeltoChatRepository> repository, Hooks hooks)
    : ChatAdminTabState(std::move(repository), std::move(hooks)), m_kind(kind) {}

void ChatAdminListState::load() {
    m_loading = true;
    // The new number makes answers to earlier loads stale; see the check after the await in
    // runLoad().
    ++m_generation;
    notify();
    // A QCoro task starts running when called and carries on after its Task object is dropped, so
    // nothing has to keep it.
    QCoro::Task<void> loading = runLoad(life(), this, m_generation);
    (void)loading;
}

// Static, with the state passed as a pointer, so that it can outlive the object: `self` may be
// used after the await only once `life` has been checked.
QCoro::Task<void> ChatAdminListState::runLoad(std::weak_ptr<int> life, ChatAdminListState* self, int generation) {
    std::optional<QList<boost::json::object>> rows;
    try {
        ZeltoChatRepository& client = self->repository();
        // A plain lambda, called on the spot, that only picks the request. It is not a coroutine
        // itself, so its captures need not last until the answer arrives.
        QCoro::Task<QList<boost::json::object>> asking = [&client, kind = self->m_kind] {
            switch (kind) {
            case Kind::models:
                return client.adminModels();
            case Kind::modes:
                return client.adminModes();
            case Kind::imagePresets:
                return client.adminImagePresets();
            case Kind::seeds:
                break;
            }
            return client.adminSeeds();
        }();
        rows = co_await std::move(asking);
    } catch (const std::exception&) {
        rows.reset();
    }
    // The token is tested first, because reading self->m_generation is valid only while the object
    // lives. Example: load 1 is waiting when load 2 starts; answer 1 finds 1 != 2 and leaves
    // without touching m_loading, which now belongs to load 2.
    if (life.expired() || generation != self->m_generation) {
        co_return;
    }
    self->m_loading = false;
    self->m_failed = !rows.has_value();
    // A failed load leaves the earlier rows in place, so failed() can be true while rows() is not
    // empty.
    if (rows) {
        self->m_rows = std::move(*rows);
    }
    self->notify();
}

bool ChatAdminListState::offersDelete(const boost::json::object& row) const {
    if (m_kind == Kind::models || !chat_admin::rowId(row)) {
        return false;
    }
    // Seeds are deletable whatever their "is_builtin" says; the flag protects modes and image
    // types only.
    return m_kind == Kind::seeds || !isSet(row, "is_builtin");
}

void ChatAdminListState::remove(const boost::json::object& row) {
    const auto id = chat_admin::rowId(row);
    // The separate test of `id` guards the dereference after it. The id stays in m_deleting until
    // the answer, so a second click on the same row is ignored while other rows can still be
    // deleted.
    if (!offersDelete(row) || !id || m_deleting.contains(*id)) {
        return;
    }
    m_deleting.insert(*id);
    notify();
    QCoro::Task<void> removing = runRemove(life(), this, *id);
    (void)removing;
}

QCoro::Task<void> ChatAdminListState::runRemove(std::weak_ptr<int> life, ChatAdminListState* self, std::int64_t id) {
    try {
        ZeltoChatRepository& client = self->repository();
        // The seed call returns nothing and the other two return a bool. That bool is dropped,
        // because the reload below shows the outcome either way.
        if (self->m_kind == Kind::seeds) {
            QCoro::Task<void> deleting = client.adminDeleteSeed(id);
            co_await std::move(deleting);
        } else {
            QCoro::Task<bool> deleting =
                self->m_kind == Kind::modes ? client.adminDeleteMode(id) : client.adminDeleteImagePreset(id);
            (void)co_await std::move(deleting);
        }
    } catch (const std::exception&) {
        // The reloaded list shows what the service holds.
    }
    if (life.expired()) {
        co_return;
    }
    // The id is released before load(), whose first notify() then no longer reports the row as
    // being deleted.
    self->m_deleting.remove(id);
    self->load();
}

bool ChatAdminListState::switchable(const boost::json::object& model) const {
    return isSet(model, "configured") && !m_switching.contains(chat_admin::textOf(model, "key"));
}

void ChatAdminListState::setEnabled(const QString& modelKey, bool enabled) {
    // Rows are matched by key and not by position, so this still finds the model when a reload has
    // replaced m_rows during the request. Without a match nothing changes.
    for (boost::json::object& row : m_rows) {
        if (chat_admin::textOf(row, "key") == modelKey) {
            row["enabled"] = enabled;
        }
    }
}

// The row is changed before the request is sent, and runToggle() takes the change back if it is
// not accepted. This method does not check "configured"; only switchable() does.
void ChatAdminListState::toggle(const QString& modelKey, bool enabled) {
    if (m_kind != Kind::models || m_switching.contains(modelKey)) {
        return;
    }
    m_switching.insert(modelKey);
    setEnabled(modelKey, enabled);
    notify();
    QCoro::Task<void> switching = runToggle(life(), this, modelKey, enabled);
    (void)switching;
}

QCoro::Task<void> ChatAdminListState::runToggle(std::weak_ptr<int> life, ChatAdminListState* self, QString key,
                                                bool enabled) {
    bool accepted = false;
    try {
        QCoro::Task<bool> switching = self->repository().adminToggleModel(key, enabled);
        accepted = co_await std::move(switching);
    } catch (const std::exception&) {
        accepted = false;  // no answer: the switch cannot claim a position the service may not hold
    }
    if (life.expired()) {
        co_return;
    }
    self->m_switching.remove(key);
    if (!accepted) {
        // The old position is derived from the request, not remembered: a refused toggle(key,
        // true) writes false. Callers therefore pass the opposite of what the row holds.
        self->setEnabled(key, !enabled);
        self->say(QStringLiteral("Could not update model"));
    }
    self->notify();
}

// No saving() guard here, unlike addSeed(): a second Save sends a second request.
QCoro::Task<ChatAdminListState::SaveResult> ChatAdminListState::saveMode(AdminModeFields mode) {
    return runSave(life(), this, repository().adminSaveMode(std::move(mode)));
}

QCoro::Task<ChatAdminListState::SaveResult> ChatAdminListState::saveImagePreset(AdminImagePresetFields preset) {
    return runSave(life(), this, repository().adminSaveImagePreset(std::move(preset)));
}

QCoro::Task<ChatAdminListState::SaveResult> ChatAdminListState::addSeed(AdminSeedFields seed) {
    // Returns an already finished task holding no result, without sending, notifying or showing a
    // message. saving() counts every save on this object.
    if (saving()) {
        return []() -> QCoro::Task<SaveResult> { co_return std::nullopt; }();
    }
    return runSave(life(), this, repository().adminAddSeed(std::move(seed)));
}

QCoro::Task<ChatAdminListState::SaveResult> ChatAdminListState::runSave(std::weak_ptr<int> life,
                                                                        ChatAdminListState* self,
                                                                        QCoro::Task<bool> saving) {
    // A counter and not a flag, because saves can overlap: with two running it is 2, and when one
    // ends it is 1, so saving() stays true until the last has finished.
    ++self->m_saving;
    self->notify();
    SaveResult result;
    try {
        result = co_await std::move(saving);
    } catch (const std::exception&) {
        result.reset();
    }
    // The caller still gets the answer when the state is gone; only the bookkeeping on `self` is
    // skipped.
    if (life.expired()) {
        co_return result;
    }
    --self->m_saving;
    // This tests whether there is an answer, not what it is: an answer of false shows no message
    // here, only a request that threw does.
    if (!result) {
        self->say(QStringLiteral("Save failed"));
    }
    self->notify();
    co_return result;
}

// For modes and image types even a false result reloads the list.
void ChatAdminListState::editorClosed(bool result) {
    if (m_kind == Kind::seeds && !result) {
        return;
    }
    load();
}

namespace chat_admin {

ModeEditorValues ModeEditorValues::from(const boost::json::object* mode) {
    ModeEditorValues values;
    // Without a row the struct's defaults stand: a new, enabled mode that is not built in.
    if (mode == nullptr) {
        return values;
    }
    values.isNew = false;
    values.key = textOf(*mode, "key");
    values.title = textOf(*mode, "title");
    values.subtitle = textOf(*mode, "subtitle");
    values.systemPrompt = textOf(*mode, "system_prompt");
    values.icon = textOf(*mode, "icon", QStringLiteral("auto_awesome"));
    values.seedTag = textOf(*mode, "seed_tag", QStringLiteral("general"));
    values.enabled = isSet(*mode, "enabled");
    values.builtIn = isSet(*mode, "is_builtin");
    return values;
}

namespace {

// Trims first, so "  Smart " becomes "Smart" and a text of blanks only becomes null.
std::optional<QString> nullWhenEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

// fields() does not check anything itself, so this has to be asked before saving.
std::optional<QString> ModeEditorValues::problem() const {
    if (key.trimmed().isEmpty() || title.trimmed().isEmpty()) {
        return QStringLiteral("Key and title are required");
    }
    return std::nullopt;
}

// The values are positional and must keep the order of AdminModeFields. A key typed as " Law " is
// sent as "law"; icon and seedTag go out exactly as held.
AdminModeFields ModeEditorValues::fields() const {
    return {key.trimmed().toLower(), title.trimmed(), nullWhenEmpty(subtitle), icon, nullWhenEmpty(systemPrompt),
            seedTag, enabled};
}

QString ModeEditorValues::promptHint() const {
    return builtIn ? QStringLiteral("System prompt (leave blank = built-in default)")
                   : QStringLiteral("System prompt — how this mode should behave");
}

QStringList modeIconOptions() {
    return {QStringLiteral("auto_awesome"), QStringLiteral("gavel"),   QStringLiteral("map"),
            QStringLiteral("search"),       QStringLiteral("trending_up"), QStringLiteral("home"),
            QStringLiteral("apartment"),    QStringLiteral("payments"), QStringLiteral("analytics"),
            QStringLiteral("balance"),      QStringLiteral("handshake"), QStringLiteral("bolt")};
}

QStringList seedGroupOptions() {
    return {QStringLiteral("general"), QStringLiteral("law"), QStringLiteral("maps"), QStringLiteral("all")};
}

ImagePresetEditorValues ImagePresetEditorValues::from(const boost::json::object* preset) {
    ImagePresetEditorValues values;
    if (preset == nullptr) {
        return values;
    }
    values.isNew = false;
    values.key = textOf(*preset, "key");
    values.label = textOf(*preset, "label");
    values.promptTemplate = textOf(*preset, "prompt_template");
    values.aiInstructions = textOf(*preset, "ai_instructions");
    values.icon = textOf(*preset, "icon", QStringLiteral("auto_awesome"));
    values.aspect = textOf(*preset, "aspect", QStringLiteral("1:1"));
    values.size = textOf(*preset, "size", QStringLiteral("1024x1024"));
    values.enabled = isSet(*preset, "enabled");
    return values;
}

std::optional<QString> ImagePresetEditorValues::problem() const {
    if (key.trimmed().isEmpty() || label.trimmed().isEmpty()) {
        return QStringLiteral("Key and label are required");
    }
    return std::nullopt;
}

// Blank optional texts are sent as null, but a blank aspect or size falls back to "1:1" or
// "1024x1024", so those two always carry a value.
AdminImagePresetFields ImagePresetEditorValues::fields() const {
    return {key.trimmed().toLower(),
            label.trimmed(),
            nullWhenEmpty(icon),
            nullWhenEmpty(aspect).value_or(QStringLiteral("1:1")),
            nullWhenEmpty(size).value_or(QStringLiteral("1024x1024")),
            nullWhenEmpty(promptTemplate),
            nullWhenEmpty(aiInstructions),
            enabled};
}

// Exactly one of the last two values is set. With type "text" and content " a " the text is "a"
// and the link is null; with type "link" it is the other way round. Blank content is sent as an
// empty string, not as null.
AdminSeedFields SeedDialogValues::fields() const {
    const bool link = type == QLatin1String("link");
    const QString trimmed = content.trimmed();
    return {type, mode, title.trimmed(), link ? std::nullopt : std::optional<QString>(trimmed),
            link ? std::optional<QString>(trimmed) : std::nullopt};
}

QString SeedDialogValues::contentHint() const {
    return type == QLatin1String("link") ? QStringLiteral("https://…") : QStringLiteral("Paste text…");
}

int SeedDialogValues::contentLines() const {
    return type == QLatin1String("link") ? 1 : 5;
}

QString listNote(ChatAdminListState::Kind kind) {
    switch (kind) {
    case ChatAdminListState::Kind::models:
        return QStringLiteral("Turn each provider model on/off. Disabled models disappear from the app picker and "
                              "from Auto routing.");
    case ChatAdminListState::Kind::modes:
        return QStringLiteral("Modes appear in the chat switcher. Built-ins (Smart/Law/Maps) can be disabled or "
                              "re-prompted; custom modes need a system prompt.");
    case ChatAdminListState::Kind::imagePresets:
        return QStringLiteral("Image types for Create Image mode. {prompt} is replaced by the user's text (free). AI "
                              "instructions are used only when the user turns on \"Enhance with AI\".");
    case ChatAdminListState::Kind::seeds:
        // The seed list has no note, so its kind falls through to the empty string.
        break;
    }
    return {};
}

QString emptyNote(ChatAdminListState::Kind kind) {
    switch (kind) {
    case ChatAdminListState::Kind::models:
        return QStringLiteral("No models in catalog.");
    case ChatAdminListState::Kind::modes:
        return QStringLiteral("No modes.");
    case ChatAdminListState::Kind::imagePresets:
        return QStringLiteral("No presets. Run migrations to seed defaults.");
    // Seeds take the return after the switch, which also gives the function a result on every
    // path.
    case ChatAdminListState::Kind::seeds:
        break;
    }
    return QStringLiteral("No seeds yet.");
}

QString failureNote(ChatAdminListState::Kind kind) {
    switch (kind) {
    case ChatAdminListState::Kind::models:
        return QStringLiteral("Could not load the models.");
    case ChatAdminListState::Kind::modes:
        return QStringLiteral("Could not load the modes.");
    case ChatAdminListState::Kind::imagePresets:
        return QStringLiteral("Could not load the image types.");
    case ChatAdminListState::Kind::seeds:
        break;
    }
    return QStringLiteral("Could not load the seeds.");
}

}  // namespace chat_admin
