// The installed project opener of the project-map pages.
#include "screens/maps/maps_openers.h"

namespace maps_openers {
namespace {

ProjectOpener& installed() {
    static ProjectOpener opener;
    return opener;
}

}  // namespace

void setProjectOpener(ProjectOpener opener) {
    installed() = std::move(opener);
}

bool openProject(QWidget* from, const projects::Project& project, projects::ApiService* api) {
    if (!installed()) {
        return false;
    }
    installed()(from, project, api);
    return true;
}

}  // namespace maps_openers
