// The brochure tray sheet of the map page: a snapshot of the tray (it does not follow later changes) with
// one row per project (its name or "Selected project unavailable.", its selected units), each with
// "Download brochure" (opens the project page) and "Remove", and "Generate brochure", which opens the
// brochure page with the snapshot.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QWidget>

#include <functional>

class MapsV3BrochureTraySheet final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const MapsV3Project&)> openProject;
        std::function<void(const QString& projectId)> remove;
        std::function<void()> generate;
    };

    MapsV3BrochureTraySheet(const MapsV3SelectionStore::Tray& tray, const MapsV3ProjectList& catalogue,
                            Actions actions, QWidget* parent = nullptr);

    // "Brochure tray (N/10)" in the current language.
    [[nodiscard]] static QString heading(int count);
};

namespace maps_v3_brochure {
// Opens the tray sheet over the window of `context`: `openProject` opens a project page, "Remove" takes the
// project out of `store`, "Generate brochure" pushes the brochure page. `store` must outlive the sheet.
void showBrochureTray(QWidget* context, MapsV3SelectionStore& store, MapsV3ProjectList catalogue,
                      std::function<void(const MapsV3Project&)> openProject);
}  // namespace maps_v3_brochure
