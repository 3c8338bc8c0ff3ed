// The CRM's projects and developers pages with their editors and catalogue pickers, and the AI
// follow-up questions section of the lead details.
#include "main/wiring/feature_wiring.h"

#include "screens/crm/follow_up/lead_follow_up_section.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/leads/lead_details_slots.h"
#include "screens/crm/projects/project_editors.h"
#include "screens/crm/projects/projects_pages.h"
#include "screens/crm/shell/crm_pages.h"
#include "services/crm/crm_state.h"

#include <algorithm>

namespace feature_wiring {

void installCrmCatalogue() {
    crm_pages::setBuilder(crm_pages::projects,
                          [](AppState& state, QWidget* parent) -> QWidget* { return new ProjectsPage(state, parent); });
    crm_pages::setBuilder(crm_pages::developers, [](AppState& state, QWidget* parent) -> QWidget* {
        return new DevelopersPage(state, parent);
    });
    // A project the store holds opens as "Edit Project"; any other record is a draft for a new one.
    crm_openers::set().openProjectEditor = [](QWidget* context, AppState& state, std::optional<Project> project) {
        const bool stored = project && std::any_of(state.projects().begin(), state.projects().end(),
                                                   [&](const Project& held) { return held.id == project->id; });
        return stored ? crm_home::openProjectEditorFor(context, state, project)
                      : crm_home::openProjectEditorFor(context, state, std::nullopt, project);
    };
    lead_details_slots::setFollowUpSection([](AppState& state, const Lead& lead, QWidget* parent) -> QWidget* {
        return new LeadAiFollowupSection(state, lead, true, parent);
    });
}

}  // namespace feature_wiring
