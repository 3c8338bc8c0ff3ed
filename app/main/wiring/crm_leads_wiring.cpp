// The CRM's leads: the leads page (with its boards), the lead details and the lead editor.
#include "main/wiring/feature_wiring.h"

#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/leads/lead_details.h"
#include "screens/crm/leads/lead_editor.h"
#include "screens/crm/leads/leads_page.h"
#include "screens/crm/shell/crm_pages.h"

namespace feature_wiring {

void installCrmLeads() {
    crm_pages::setBuilder(crm_pages::leads,
                          [](AppState& state, QWidget* parent) -> QWidget* { return new LeadsPage(state, parent); });
    crm_openers::Openers& openers = crm_openers::set();
    openers.openLeadDetails = [](QWidget* context, AppState& state, Lead lead) {
        return crm_home::showLeadDetailsDialog(context, state, std::move(lead));
    };
    openers.showLeadEditor = [](QWidget* context, AppState& state, std::optional<Lead> lead) {
        return crm_home::showLeadEditorDialog(context, state, std::move(lead));
    };
}

}  // namespace feature_wiring
