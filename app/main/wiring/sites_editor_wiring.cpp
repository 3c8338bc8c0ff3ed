// The website editor: the sites openers open it for a site's id (from the studio home, the sites list and
// the end of an AI generation).
#include "main/wiring/feature_wiring.h"

#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/sites_openers.h"

namespace feature_wiring {

void installSitesEditor() {
    sites_openers::setEditorBuilder(
        [](QWidget* parent, std::int64_t siteId) { return new ZeltoSitesEditorScreen(siteId, parent); });
}

}  // namespace feature_wiring
