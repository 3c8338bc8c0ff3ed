// Weekly briefings: the workspace's "Weekly Briefings" section, the module registry's weeklyBrief
// module, the dynamic blocks' "open_briefings" and the home card open the briefing page (which shows
// the schedule of slots in the legacy experience); a slot opens its details; the access page's
// "Sign in" pushes the sign-in page and hears it close.
#include "main/wiring/feature_wiring.h"

#include "screens/briefings/briefing_home_card.h"
#include "screens/briefings/briefing_slot_pages.h"
#include "screens/briefings/native_briefing_page.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/home/desktop/desktop_home_page.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/route_table.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {

void installBriefings() {
    // The section host already guards "workspace.weeklyBrief"; the other entry points guard it here.
    section_pages::setBuilder(ProviderSectionId::weeklyBrief, [](QWidget* parent) { return new NativeBriefingPage(false, std::nullopt, parent); });
    service_registry::setPageBuilder(ServiceKey::weeklyBrief, [](QWidget* parent) { return briefing_pages::guarded(false, std::nullopt, parent); });
    // The block hooks wrap their page in the action's module boundary themselves.
    AppDynamicBlockActionHandler::Hooks blocks = AppDynamicBlockActionHandler::hooks();
    blocks.pages[QStringLiteral("open_briefings")] = [](QWidget* parent) { return new NativeBriefingPage(false, std::nullopt, parent); };
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));
    BriefingSlotsScreen::setDetailOpener([](QWidget* from, const BriefingSlotModel& slot) {
        desktop_navigation::desktopPush(
            from, [slot](QWidget* parent) { return new BriefingSlotDetailScreen(slot, parent); }, QStringLiteral("/briefing-slot"));
    });
    BriefingAccessPage::setSignInOpener([](QWidget* from, std::function<void()> closed) {
        desktop_navigation::desktopPush(
            from,
            [closed](QWidget* parent) {
                QWidget* signIn = app_routes::build(AppRoute::signIn, parent);
                QObject::connect(signIn, &QObject::destroyed, [closed] { closed(); });
                return signIn;
            },
            app_routes::name(AppRoute::signIn));
    });
    desktop_home_slots::setBriefingCard([](QWidget* parent) { return new BriefingSlotsHomeWidget(false, parent); });
    ProviderHomeOpeners home = home_openers::get();
    home.briefingCard = [](QWidget* parent, bool highlightForm) -> QWidget* { return new BriefingSlotsHomeWidget(highlightForm, parent); };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
