// Calling: the "ZELTO CALLING" section and the registry's self-guarded calling module open the business
// telephony page, which carries its own module boundary; the AI Studio's calls tile opens the calls screen.
#include "main/wiring/feature_wiring.h"

#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/calling/calls_pages.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "screens/zelto_calling/zelto_calling_page.h"

namespace feature_wiring {

void installCalling() {
    const auto telephony = [](QWidget* parent) -> QWidget* { return new ZeltoCallingPage(parent); };
    section_pages::setBuilder(ProviderSectionId::zeltoCalling, telephony);
    service_registry::setPageBuilder(ServiceKey::zeltoCalling, telephony);
    ai_studio_pages::setCallsBuilder([](QWidget* parent) -> QWidget* { return new CallsScreen(CallEnvironment::program(), parent); });
}

}  // namespace feature_wiring
