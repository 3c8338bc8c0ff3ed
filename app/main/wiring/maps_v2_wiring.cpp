// The second-generation project map: in v2 mode the map host (the Zelto Maps section, the module page
// and the dashboard's maps tab) builds MapScreenV2 over the run's catalogue controller; it shares the
// basemap style and its picker with the classic map.
#include "main/wiring/feature_wiring.h"

#include "screens/maps/maps_pages.h"
#include "screens/maps/v2/map_screen_v2.h"

namespace feature_wiring {

void installMapsV2() {
    maps_pages::setV2Builder([](const MapPageOptions& options, QWidget* parent) -> QWidget* {
        return new MapScreenV2(options, parent);
    });
}

}  // namespace feature_wiring
