// Weekly briefings: the workspace's "Weekly Briefings" section opens the native briefing page (which
// shows the schedule of slots in the legacy experience); a slot opens its details; the access page's
// "Sign in" opens the sign-in page. The experience follows the application's lifecycle.
#include "main/wiring/feature_wiring.h"

#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"

namespace feature_wiring {

void installBriefings() {
    section_pages::setBuilder(ProviderSectionId::weeklyBrief, [](QWidget* parent) { return new NativeBriefingPage(false, std::nullopt, parent); });
    BriefingSlotsScreen::setDetailOpener([](QWidget* from, const BriefingSlotModel& slot) {
        desktop_navigation::desktopPush(
            from, [slot](QWidget* parent) { return new BriefingSlotDetailPage(slot, parent); }, QStringLiteral("/briefing-slot"));
    });
}

}  // namespace feature_wiring
