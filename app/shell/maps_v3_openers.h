// Where any screen opens the third-generation map's project page: the map itself, and later the
// requests for proposals and the exclusive catalogue's project picker (with a back label of their own
// and an empty project list). The map's feature installs the opener at start; until then nothing opens.
//
//   maps_v3_openers::openMapsV3ProjectPage(this, api, projects, project, &selection);
//   maps_v3_openers::openMapsV3ProjectPage(this, api, makeProjectList(), picked, &selection, backLabel);
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MapsV3Api;
class QWidget;

namespace maps_v3_openers {

struct ProjectPageRequest {
    std::shared_ptr<MapsV3Api> api;
    // The catalogue's projects (handed to the brochure shortcut); empty outside the map.
    MapsV3ProjectList projects = makeProjectList();
    MapsV3Project project;
    // Saved projects and the brochure tray; must outlive the page or be cleared with it (not owned).
    QPointer<MapsV3SelectionStore> selection;
    // The back button's label (already translated); none: "Back to map".
    std::optional<QString> backLabel;
    // When set, the page stands inside the module boundary of this module control (its locked notice
    // while the control does not allow the module, rebuilt on every change of the controls).
    std::optional<QString> moduleKey;
    // Run once when the opened page is closed (or could not be shown).
    std::function<void()> closed;
};

using ProjectPageOpener = std::function<void(QWidget* from, ProjectPageRequest request)>;

void setProjectPageOpener(ProjectPageOpener opener);
// Pushes the project page over `from`; false when no opener is installed.
bool openMapsV3ProjectPage(QWidget* from, std::shared_ptr<MapsV3Api> api, MapsV3ProjectList projects,
                           MapsV3Project project, MapsV3SelectionStore* selection,
                           std::optional<QString> backLabel = std::nullopt);
// The same with a request of the caller's own (module boundary, close report); false, and `closed` is
// not run, when no opener is installed.
bool openMapsV3ProjectPage(QWidget* from, ProjectPageRequest request);

}  // namespace maps_v3_openers
