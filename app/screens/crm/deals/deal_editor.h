// The deal editor dialog: lead, optional client and project, stage, currency and value, "Cancel" and
// "Save"; and its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/deals/deals_state.h"
#include "screens/crm/editors/crm_record_editor.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AppState;
class GlassTextField;
class QVBoxLayout;

class DealEditor final : public CrmRecordEditor {
    Q_OBJECT
public:
    DealEditor(AppState& state, std::optional<Deal> existing, QString prefillLeadId = {},
               QWidget* parent = nullptr);
    ~DealEditor() override;
    [[nodiscard]] DealEditorState& form() { return *m_form; }
    void save() override;

private:
    void rebuildChoices();
    AppState& m_state;
    std::unique_ptr<DealEditorState> m_form;
    QVBoxLayout* m_choices;
    GlassTextField* m_value;
};

namespace crm_home {
// Shows the deal editor ("Edit Deal" for a saved deal, "New Deal" otherwise, `prefillLeadId` preselects
// the lead of a new one) over `context`'s window; completes when it closes.
QCoro::Task<void> openDealEditorDialog(QWidget* context, AppState& state, std::optional<Deal> existing,
                                       QString prefillLeadId = {});
}  // namespace crm_home
