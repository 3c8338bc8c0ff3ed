// The second-generation map screen's selection rules.
#include "screens/maps/v2/map_screen_v2_state.h"

MapScreenV2State::MapScreenV2State(MapCatalogController& controller, QObject* parent)
    : QObject(parent), m_controller(controller) {}

QString MapScreenV2State::selectedKey() const {
    return m_selected ? m_selected->stableId() : QString();
}

MapScreenV2State::Effects MapScreenV2State::select(const projects::Project& project, bool fly, bool openSheet,
                                                   bool desktop) {
    // Stored and announced before the effects are worked out, so listeners already see the new
    // selection. Picking the same project again still emits the signal.
    m_selected = project;
    Q_EMIT selectedChanged();
    Effects effects;
    // A project without a location is selected all the same, but no flight is requested.
    if (fly && project.location) {
        effects.flyTo = LatLng{project.location->latitude, project.location->longitude};
    }
    effects.openSheet = openSheet && !desktop;
    return effects;
}

void MapScreenV2State::deselect() {
    // With nothing selected no signal goes out, so repeated calls cause no redraw.
    if (!m_selected) {
        return;
    }
    m_selected.reset();
    Q_EMIT selectedChanged();
}

void MapScreenV2State::sheetClosed(const QString& key) {
    if (m_selected && m_selected->stableId() == key) {
        deselect();
    }
}
