#include "main/wiring/feature_wiring.h"

#include "screens/crm/sheets/google_sheets_integration_page.h"
#include "screens/crm/shell/crm_pages.h"

namespace feature_wiring {

void installCrmSheets() {
    // The shell builds its page again when its layout changes: the page takes over the state of the one it
    // replaces, so the editor and the last answers survive.
    crm_pages::setBuilder(crm_pages::googleSheets, [](AppState&, QWidget* parent) -> QWidget* {
        return new GoogleSheetsIntegrationPage(GoogleSheetsIntegrationPage::sharedState(), {}, parent);
    });
}

}  // namespace feature_wiring
