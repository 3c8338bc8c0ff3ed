// The installed opener of the third-generation map's project page.
#include "shell/maps_v3_openers.h"

#include "services/maps_v3/maps_v3_selection_store.h"

namespace maps_v3_openers {
namespace {

// Passes project page requests to one installed callback. Both overloads end in the one taking a
// request, which returns false without an opener or an api.
ProjectPageOpener& opener() {
    static ProjectPageOpener instance;
    return instance;
}

}  // namespace

void setProjectPageOpener(ProjectPageOpener value) {
    opener() = std::move(value);
}

bool openMapsV3ProjectPage(QWidget* from, std::shared_ptr<MapsV3Api> api, MapsV3ProjectList projects,
                           MapsV3Project project, MapsV3SelectionStore* selection, std::optional<QString> backLabel) {
    // Checked before `api` is moved into the request below.
    if (!opener() || !api) {
        return false;
    }
    ProjectPageRequest request;
    request.api = std::move(api);
    request.projects = projects ? std::move(projects) : makeProjectList();
    request.project = std::move(project);
    request.selection = selection;
    request.backLabel = std::move(backLabel);
    return openMapsV3ProjectPage(from, std::move(request));
}

bool openMapsV3ProjectPage(QWidget* from, ProjectPageRequest request) {
    if (!opener() || !request.api) {
        return false;
    }
    if (!request.projects) {
        // The opener thus receives a project list even when the caller gave none.
        request.projects = makeProjectList();
    }
    opener()(from, std::move(request));
    // Means that the opener was called; it reports nothing back.
    return true;
}

}  // namespace maps_v3_openers
