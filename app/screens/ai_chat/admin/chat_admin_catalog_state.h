// The console's list tabs: Models (switches), Modes (editor, delete), Image (editor, delete) and Seeds
// (add, delete). Rows stay the JSON objects the service sent. A model's switch, a deletion and a seed's
// Add are refused while their own request runs (the page shows them disabled), so a double click makes
// no second seed; a mode or image type Save sends each time. A row without an id offers no delete.
#pragma once

#include "screens/ai_chat/admin/chat_admin_tab_state.h"
#include "services/ai/zelto_chat_admin_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

// One list loaded from the service; a load that failed without a usable answer says so.
class ChatAdminListState : public ChatAdminTabState {
public:
    enum class Kind { models, modes, imagePresets, seeds };

    ChatAdminListState(Kind kind, std::shared_ptr<ZeltoChatRepository> repository, Hooks hooks);

    void load();
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool loading() const { return m_loading; }
    // The list could not be read (time-out, no connection, an answer that is not an object).
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const QList<boost::json::object>& rows() const { return m_rows; }

    // Modes, image types and seeds: a row offers delete when it has an id and is not built in.
    [[nodiscard]] bool offersDelete(const boost::json::object& row) const;
    [[nodiscard]] bool deleting(std::int64_t id) const { return m_deleting.contains(id); }
    // Deletes the row with that id and reloads whatever the answer; refused without an id or while its
    // deletion runs.
    void remove(const boost::json::object& row);

    // Models: the switch reacts only for a configured model, and not while its own request runs.
    [[nodiscard]] bool switchable(const boost::json::object& model) const;
    // Flips "enabled" at once; a refusal, a failure or the time-out puts it back and says so.
    void toggle(const QString& modelKey, bool enabled);

    // An editor's Save or the seed dialog's Add is running.
    [[nodiscard]] bool saving() const { return m_saving > 0; }
    // The save's answer: true or false (the dialog closes with it), none when refused before sending (a
    // seed while another is being added; the dialog stays open) or when the request failed.
    using SaveResult = std::optional<bool>;
    [[nodiscard]] QCoro::Task<SaveResult> saveMode(AdminModeFields mode);
    [[nodiscard]] QCoro::Task<SaveResult> saveImagePreset(AdminImagePresetFields preset);
    [[nodiscard]] QCoro::Task<SaveResult> addSeed(AdminSeedFields seed);
    // After an editor closed with a result (Save either way, or Cancel: false): the mode and image lists
    // reload; the seed list only after a successful addition.
    void editorClosed(bool result);

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<int> life, ChatAdminListState* self, int generation);
    static QCoro::Task<void> runRemove(std::weak_ptr<int> life, ChatAdminListState* self, std::int64_t id);
    static QCoro::Task<void> runToggle(std::weak_ptr<int> life, ChatAdminListState* self, QString key, bool enabled);
    static QCoro::Task<SaveResult> runSave(std::weak_ptr<int> life, ChatAdminListState* self,
                                           QCoro::Task<bool> saving);
    void setEnabled(const QString& modelKey, bool enabled);

    Kind m_kind;
    bool m_loading = true;
    bool m_failed = false;
    int m_saving = 0;
    int m_generation = 0;
    QList<boost::json::object> m_rows;
    QSet<std::int64_t> m_deleting;
    QSet<QString> m_switching;
};

namespace chat_admin {

// The mode editor's values, from a row or new; what Save sends.
struct ModeEditorValues {
    QString key;
    QString title;
    QString subtitle;
    QString systemPrompt;
    QString icon = QStringLiteral("auto_awesome");
    QString seedTag = QStringLiteral("general");
    bool enabled = true;
    bool builtIn = false;
    bool isNew = true;

    [[nodiscard]] static ModeEditorValues from(const boost::json::object* mode);
    // "Key and title are required" when either is empty after trimming; the fields otherwise (key
    // trimmed and lower-cased, empty subtitle and prompt as null).
    [[nodiscard]] std::optional<QString> problem() const;
    [[nodiscard]] AdminModeFields fields() const;
    [[nodiscard]] QString promptHint() const;
};
[[nodiscard]] QStringList modeIconOptions();
[[nodiscard]] QStringList seedGroupOptions();

struct ImagePresetEditorValues {
    QString key;
    QString label;
    QString icon = QStringLiteral("auto_awesome");
    QString aspect = QStringLiteral("1:1");
    QString size = QStringLiteral("1024x1024");
    QString promptTemplate;
    QString aiInstructions;
    bool enabled = true;
    bool isNew = true;

    [[nodiscard]] static ImagePresetEditorValues from(const boost::json::object* preset);
    // "Key and label are required".
    [[nodiscard]] std::optional<QString> problem() const;
    [[nodiscard]] AdminImagePresetFields fields() const;
};

struct SeedDialogValues {
    QString type = QStringLiteral("text");
    QString mode = QStringLiteral("general");
    QString title;
    QString content;

    [[nodiscard]] AdminSeedFields fields() const;
    [[nodiscard]] QString contentHint() const;
    [[nodiscard]] int contentLines() const;
};

// "Turn each provider model on/off. …" and the other lists' notes and empty notes.
[[nodiscard]] QString listNote(ChatAdminListState::Kind kind);
[[nodiscard]] QString emptyNote(ChatAdminListState::Kind kind);
[[nodiscard]] QString failureNote(ChatAdminListState::Kind kind);

}  // namespace chat_admin
