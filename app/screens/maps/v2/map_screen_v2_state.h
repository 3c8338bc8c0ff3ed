// The state of the second-generation map screen without a window: the catalogue controller of the run
// and the selected project, with the selection rules (a marker selects without flying and opens the
// sheet on narrow windows, a search result flies and opens it, a sidebar row flies only; closing the
// sheet of a project clears the selection only while that project is still the selected one).
#pragma once

#include "models/projects/project_record.h"
#include "utils/geo/web_mercator.h"

#include <QObject>
#include <QString>

#include <optional>

class MapCatalogController;

class MapScreenV2State final : public QObject {
    Q_OBJECT
public:
    explicit MapScreenV2State(MapCatalogController& controller, QObject* parent = nullptr);

    [[nodiscard]] MapCatalogController& controller() const { return m_controller; }
    [[nodiscard]] const std::optional<projects::Project>& selected() const { return m_selected; }
    // The selected project's stable key; empty when none is selected.
    [[nodiscard]] QString selectedKey() const;

    // What a selection asks of the page.
    struct Effects {
        std::optional<LatLng> flyTo;  // fly there (the flight's zoom rule applies)
        bool openSheet = false;       // open the project's bottom sheet
    };
    Effects select(const projects::Project& project, bool fly, bool openSheet, bool desktop);
    void deselect();
    // The bottom sheet of the project with `key` closed.
    void sheetClosed(const QString& key);

Q_SIGNALS:
    void selectedChanged();

private:
    MapCatalogController& m_controller;
    std::optional<projects::Project> m_selected;
};
