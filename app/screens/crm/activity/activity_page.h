// The CRM's activity page: every logged activity newest first, each a card of a virtual list with its
// type, message, linked record, time and "Delete", and the "Add note" dialog. The page follows the store
// itself: a change reaches the list as the rows that changed.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppState;
class AddNoteState;
class QPlainTextEdit;
class QVBoxLayout;
class GlassDialog;

namespace activity_cards {
inline const QString kDelete = QStringLiteral("delete");
inline const QString kMenu = QStringLiteral("menu");
// The activity's card: a square badge with the type's icon, the message (two lines), chips of the type,
// the linked record and the time, and a menu button whose one entry is "Delete".
[[nodiscard]] VirtualCard card(const AppState& state, const Activity& activity);
}  // namespace activity_cards

class ActivityPage final : public QWidget {
    Q_OBJECT
public:
    explicit ActivityPage(AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();
    // The card's menu, under its button: "Delete".
    void openMenu(const QString& id, const QRect& at);
    // The menu's "Delete": asks, deletes at the back end, then reloads every list.
    void deleteEntry(const QString& id);
    AppState& m_state;
    VirtualList* m_list = nullptr;
    QWidget* m_empty = nullptr;
};

// The add-note dialog's body: "Related to", "Select item", "Note", "Cancel" and "Save".
class AddNoteForm final : public QWidget {
    Q_OBJECT
public:
    AddNoteForm(AppState& state, QWidget* parent = nullptr);
    ~AddNoteForm() override;
    [[nodiscard]] AddNoteState& form() { return *m_form; }
    void save();

private:
    void rebuildChoices();
    AppState& m_state;
    std::unique_ptr<AddNoteState> m_form;
    QVBoxLayout* m_choices;
    QPlainTextEdit* m_note;
};

namespace crm_home {
// Shows the add-note dialog over `context`'s window and completes when it closes.
QCoro::Task<void> openAddNote(QWidget* context, AppState& state);
}  // namespace crm_home
