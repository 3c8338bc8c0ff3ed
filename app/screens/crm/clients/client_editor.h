// The client editor dialog: name, phone, e-mail, type, notes, the VIP star, "Cancel" and "Save"; and
// its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/clients/clients_state.h"
#include "screens/crm/kit/crm_mutations.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class AppState;
class CrmGlassButton;
class GlassTextField;
class QPlainTextEdit;

class ClientEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    ClientEditor(AppState& state, std::optional<Client> existing, QWidget* parent = nullptr);
    ~ClientEditor() override;
    [[nodiscard]] ClientEditorState& form() { return *m_form; }
    void save();

protected:
    void savingChanged() override;

private:
    AppState& m_state;
    std::unique_ptr<ClientEditorState> m_form;
    CrmGlassButton* m_save;
};

namespace crm_home {
// Shows the client editor ("Edit Client" with `existing`, "New Client" without) over `context`'s
// window; completes when it closes.
QCoro::Task<void> openClientEditorDialog(QWidget* context, AppState& state, std::optional<Client> existing);
}  // namespace crm_home
