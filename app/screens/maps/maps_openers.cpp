// The installed project opener of the project-map pages.
#include "screens/maps/maps_openers.h"

#include "models/projects/project_record.h"

namespace maps_openers {
namespace {

// Keeps one process-wide opener in a function-local static, built empty on first use;
// setProjectOpener replaces it and openProject calls it, so an opener has to be installed before a
// project can open.
ProjectOpener& installed() {
    static ProjectOpener opener;
    return opener;
}

}  // namespace

void setProjectOpener(ProjectOpener opener) {
    installed() = std::move(opener);
}

QString pictureTag(const projects::Project& project) {
    return QStringLiteral("project_img_") + project.stableId();
}

bool openProject(QWidget* from, const projects::Project& project, projects::ApiService* api) {
    if (!installed()) {
        return false;
    }
    installed()(from, project, api);
    return true;
}

}  // namespace maps_openers
