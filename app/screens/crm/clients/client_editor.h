// The client editor dialog: name, phone, e-mail, type, notes, the VIP star, "Cancel" and "Save"; and
// its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/clients/clients_state.h"
#include "screens/crm/editors/crm_record_editor.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AppState;

class ClientEditor final : public CrmRecordEditor {
    Q_OBJECT
public:
    ClientEditor(AppState& state, std::optional<Client> existing, QWidget* parent = nullptr);
    ~ClientEditor() override;
    [[nodiscard]] ClientEditorState& form() { return *m_form; }
    void save() override;

private:
    AppState& m_state;
    std::unique_ptr<ClientEditorState> m_form;
};

namespace crm_home {
// Shows the client editor ("Edit Client" with `existing`, "New Client" without) over `context`'s
// window; completes when it closes.
QCoro::Task<void> openClientEditorDialog(QWidget* context, AppState& state, std::optional<Client> existing);
}  // namespace crm_home
