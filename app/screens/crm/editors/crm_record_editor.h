// What every CRM record editor shares: the editor form kit's column and bar wired to the CRM's save step
// (one save at a time, the busy "Save", the failure toast), the close of the enclosing glass dialog,
// and the opener that shows an editor in that dialog.
#pragma once

#include "kivo/forms/editor_form_kit.h"
#include "screens/crm/activity/related_items.h"
#include "screens/crm/kit/crm_mutations.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

class CrmRecordEditor : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    // `objectName` names the editor; `actions` gives the bar's busy look (its save and cancel are the
    // editor's own save() and the dialog's close).
    CrmRecordEditor(const QString& objectName, int spacing, EditorForm::Actions actions = {},
                    QWidget* parent = nullptr);

    // The "Save" button and Enter: checks the form and runs the save through submitEditor.
    virtual void save() = 0;
    // Closes the enclosing glass dialog with `saved`.
    void closeDialog(bool saved = false);

protected:
    [[nodiscard]] EditorForm* fields() const { return m_form; }
    // Adds the bar (call once the fields are placed).
    void addActions();
    // Runs `store` (the store's save of the checked record) through submitEditor; when it ends and the
    // editor is still shown, toasts `savedText` (as written, in English) and closes the dialog.
    void submit(std::function<QCoro::Task<void>()> store, const QString& savedText);
    void savingChanged() override;

private:
    EditorForm* m_form;
    EditorForm::Actions m_actions;
};

namespace crm_editors {
// "Related to" (the four record types, `type` chosen) and "Select item" (`items`, `id` chosen) added to
// `column` of `owner`. While `owner` lives, a chosen type goes to `onType` and then `rebuild` runs (the
// items follow the type), a chosen item goes to `onItem`.
void addRelatedChoices(QWidget* owner, QVBoxLayout* column, const QString& type,
                       const std::vector<crm_related::Item>& items, const QString& id,
                       std::function<void(const QString&)> onType, std::function<void(const QString&)> onItem,
                       std::function<void()> rebuild);
}  // namespace crm_editors

namespace crm_home {
// Shows `editor` in the CRM glass dialog titled `title` (scrolling body, a tap outside does not close
// it) over `context`'s window; completes when it closes.
QCoro::Task<void> openRecordEditor(QWidget* context, QString title, CrmRecordEditor* editor,
                                   QString dialogName = {});
}  // namespace crm_home
