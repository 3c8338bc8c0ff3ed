// The CRM's activity page: every logged activity newest first, each as a tile with its type badge,
// message, chips and a menu to delete it, and the "Add note" dialog.
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppState;
class AddNoteState;
class QPlainTextEdit;
class QVBoxLayout;
class GlassDialog;

class ActivityPage final : public QWidget {
    Q_OBJECT
public:
    explicit ActivityPage(AppState& state, QWidget* parent = nullptr);
};

class ActivityTile final : public QWidget {
    Q_OBJECT
public:
    ActivityTile(const Activity& activity, AppState& state, QWidget* parent = nullptr);
    // The menu's "Delete": asks, deletes at the back end, then reloads every list.
    void deleteEntry();

private:
    Activity m_activity;
    AppState& m_state;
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
