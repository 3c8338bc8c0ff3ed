// Weekly briefings: the workspace's "Weekly Briefings" section opens the native briefing page (which
// shows the schedule of slots in the legacy experience); a slot opens its details; the home pages'
// briefing card shows the next briefing and opens the page.
#include "main/wiring/feature_wiring.h"

#include "screens/briefings/briefing_home_card.h"
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/home/desktop/desktop_home_page.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_pages.h"

namespace feature_wiring {

void installBriefings() {
    section_pages::setBuilder(ProviderSectionId::weeklyBrief, [](QWidget* parent) { return new NativeBriefingPage(false, std::nullopt, parent); });
    BriefingSlotsScreen::setDetailOpener([](QWidget* from, const BriefingSlotModel& slot) {
        desktop_navigation::desktopPush(
            from, [slot](QWidget* parent) { return new BriefingSlotDetailPage(slot, parent); }, QStringLiteral("/briefing-slot"));
    });
    desktop_home_slots::setBriefingCard([](QWidget* parent) { return new BriefingHomeCard(false, parent); });
    ProviderHomeOpeners home = home_openers::get();
    home.briefingCard = [](QWidget* parent, bool highlightForm) -> QWidget* { return new BriefingHomeCard(highlightForm, parent); };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
