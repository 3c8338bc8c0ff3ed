// How CRM pages and editors run a change of the store and report its outcome.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class AppState;
class QWidget;

namespace crm_home {

inline const QString kChangeFailedText =
    QStringLiteral("Could not confirm the change. Refresh your records before trying again.");
inline const QString kSaveFailedText = QStringLiteral(
    "Unable to confirm the save. Your inputs are still here. Check your records before trying again.");

// Awaits `action` (a keyed change of the store). True and still shown: toasts `successText`. A
// CrmSaveWarning: toasts its message and counts as done (true). Any other failure: toasts
// kChangeFailedText and gives false. A refused keyed change (false) shows nothing. Toasts only while
// `context` still exists.
QCoro::Task<bool> runCrmMutation(QWidget* context, QCoro::Task<bool> action, QString successText);

// Makes `page` follow the store itself: `refresh` runs on the next turn after a change (several changes,
// one run) while the page lives, and the listener goes with the page. (The CRM shell keeps its page
// through a change of the store: every CRM page that shows the store's records follows it this way.)
void followStore(QWidget* page, AppState& state, std::function<void()> refresh);

}  // namespace crm_home

// The save step shared by the CRM's record editors: one save at a time, the dialog closes on success
// (the save does it) or on a CrmSaveWarning (toasted), and any other failure keeps the dialog open with
// its inputs and toasts kSaveFailedText.
class CrmEditorSubmission {
public:
    virtual ~CrmEditorSubmission() = default;
    [[nodiscard]] bool saving() const { return m_saving; }

    // `editor` is the dialog's widget (checked after the wait); `closeDialog` closes it after a warning.
    QCoro::Task<void> submitEditor(QWidget* editor, std::function<QCoro::Task<void>()> save,
                                   std::function<void()> closeDialog);

protected:
    // Called whenever `saving` changes while the editor is still open (to disable "Save", show progress).
    virtual void savingChanged() {}

private:
    bool m_saving = false;
};
