// The deal editor dialog: lead, optional client and project, stage, currency and value, "Cancel" and
// "Save"; and its opener.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/deals/deals_state.h"
#include "screens/crm/kit/crm_mutations.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class AppState;
class CrmGlassButton;
class GlassTextField;
class QVBoxLayout;

class DealEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    DealEditor(AppState& state, std::optional<Deal> existing, QString prefillLeadId = {}, QWidget* parent = nullptr);
    ~DealEditor() override;
    [[nodiscard]] DealEditorState& form() { return *m_form; }
    void save();

protected:
    void savingChanged() override;

private:
    void rebuildChoices();
    AppState& m_state;
    std::unique_ptr<DealEditorState> m_form;
    QVBoxLayout* m_choices;
    GlassTextField* m_currency;
    GlassTextField* m_value;
    CrmGlassButton* m_save;
};

namespace crm_home {
// Shows the deal editor ("Edit Deal" for a saved deal, "New Deal" otherwise, `prefillLeadId` preselects
// the lead of a new one) over `context`'s window; completes when it closes.
QCoro::Task<void> openDealEditorDialog(QWidget* context, AppState& state, std::optional<Deal> existing,
                                       QString prefillLeadId = {});
}  // namespace crm_home
