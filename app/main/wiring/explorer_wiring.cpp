// The project explorer and the project details sheet: a project opened from the classic map, a
// launches card or a market page pushes the explorer; a project the AI chat's maps mode listed opens
// the details sheet over the chat.
#include "main/wiring/feature_wiring.h"

#include "networks/projects/project_api_service.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_explorer_page.h"
#include "screens/maps/maps_openers.h"
#include "screens/navigation/desktop_navigation.h"

#include <memory>

namespace feature_wiring {
namespace {

// The opening page's client is its own (it may close first): the explorer gets a client of its own.
std::shared_ptr<projects::ApiService> newApi() {
    return std::make_shared<projects::ApiService>();
}

}  // namespace

void installExplorer() {
    maps_openers::setProjectOpener([](QWidget* from, const projects::Project& project, projects::ApiService*) {
        desktop_navigation::desktopPush(
            from,
            [project](QWidget* parent) -> QWidget* {
                return new project_explorer_page::ProjectExplorerPage(project, newApi(), parent);
            },
            QStringLiteral("/project-explorer"));
    });
    ChatPage::setProjectOpener([](QWidget* from, std::int64_t projectId, const QString& name) {
        // The record the maps mode listed, else what the answer named.
        auto* page = qobject_cast<ChatPage*>(from);
        const projects::Project* listed = page != nullptr ? page->state().mapRecord(projectId) : nullptr;
        projects::Project project;
        if (listed != nullptr) {
            project = *listed;
        } else {
            project.id = projectId;
            project.name = name;
        }
        project_details::ProjectDetailsSheet::open(from, newApi(), std::move(project));
    });
}

}  // namespace feature_wiring
