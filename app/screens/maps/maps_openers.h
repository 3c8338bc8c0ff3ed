// How a project-map page opens a project: the one opener the project explorer's feature installs
// (the wiring installs the honest "not available in this version yet" page until it does).
//
//   maps_openers::openProject(this, project);   // a marker, a preview card, a launches card
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace projects {
struct Project;
class ApiService;
}  // namespace projects

namespace maps_openers {

inline constexpr char kExplorerUnavailable[] = "The project explorer is not available in this version yet.";

// `api` is the opening page's own client (none where the page has none).
using ProjectOpener = std::function<void(QWidget* from, const projects::Project& project, projects::ApiService* api)>;

void setProjectOpener(ProjectOpener opener);
// The tag under which a launch card hands its picture to the project page it opens, to fly into the
// page's hero: "project_img_" and the project's id.
[[nodiscard]] QString pictureTag(const projects::Project& project);
// False when no opener is installed (nothing opens).
bool openProject(QWidget* from, const projects::Project& project, projects::ApiService* api = nullptr);

}  // namespace maps_openers
