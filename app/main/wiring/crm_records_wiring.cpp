// The CRM's activity, deals, tasks and clients pages and the deal, task and client editors.
#include "main/wiring/feature_wiring.h"

#include "screens/crm/activity/activity_page.h"
#include "screens/crm/clients/client_editor.h"
#include "screens/crm/clients/clients_page.h"
#include "screens/crm/deals/deal_editor.h"
#include "screens/crm/deals/deals_page.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/crm/tasks/task_editor.h"
#include "screens/crm/tasks/tasks_page.h"

namespace feature_wiring {

// Nothing is built or opened here: each lambda makes its page or dialog when it is called, from
// the state and parent handed in then. They capture nothing, so they stay valid after this
// function returns.
void installCrmRecords() {
    crm_pages::setBuilder(crm_pages::activity,
                          [](AppState& state, QWidget* parent) -> QWidget* { return new ActivityPage(state, parent); });
    crm_pages::setBuilder(crm_pages::deals, [](AppState& state, QWidget* parent) -> QWidget* {
        return new DealsPipelinePage(state, parent);
    });
    crm_pages::setBuilder(crm_pages::tasks,
                          [](AppState& state, QWidget* parent) -> QWidget* { return new TasksPage(state, parent); });
    crm_pages::setBuilder(crm_pages::clients,
                          [](AppState& state, QWidget* parent) -> QWidget* { return new ClientsPage(state, parent); });
    // A reference, not a copy: the assignments below write into the shared openers and leave the
    // lead and project entries set by installCrmLeads and installCrmCatalogue in place. A local
    // copy would be lost on return.
    crm_openers::Openers& openers = crm_openers::set();
    // The record arrives by value and is moved on to the dialog; an empty optional passes through
    // unchecked, as in the task and client openers below.
    openers.openDealEditor = [](QWidget* context, AppState& state, std::optional<Deal> deal) {
        return crm_home::openDealEditorDialog(context, state, std::move(deal));
    };
    openers.openTaskEditor = [](QWidget* context, AppState& state, std::optional<FollowUpTask> task) {
        return crm_home::openTaskEditorDialog(context, state, std::move(task));
    };
    openers.openClientEditor = [](QWidget* context, AppState& state, std::optional<Client> client) {
        return crm_home::openClientEditorDialog(context, state, std::move(client));
    };
}

}  // namespace feature_wiring
