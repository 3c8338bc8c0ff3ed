// Real-estate tools: the home's calculator button opens the calculator hub; the home's monitor card and
// the workspace's "Zelto Monitor" section show the tools screen (the market monitor, once it installs
// its view there).
#include "main/wiring/feature_wiring.h"

#include "screens/home/mobile/home_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/tools/real_estate_tools_screen.h"
#include "screens/workspace/desktop/section_pages.h"

namespace feature_wiring {

void installTools() {
    section_pages::setBuilder(ProviderSectionId::zeltoMonitor, [](QWidget* parent) -> QWidget* {
        return new RealEstateToolsScreen(true, parent);
    });
    ProviderHomeOpeners home = home_openers::get();
    home.openCalculatorHub = [](QWidget* from) {
        // The hub arrives in 420 ms and leaves in 300, fading while it slides from 6 % of the width and
        // 4 % of the height.
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) -> QWidget* { return new CalculatorHubScreen(parent); },
            QStringLiteral("/calculator-hub"),
            RouteTransition{std::chrono::milliseconds(420), std::chrono::milliseconds(300), 0.06, 0.04});
    };
    home.openTools = [](QWidget* from) {
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) -> QWidget* { return new RealEstateToolsScreen(false, parent); },
            QStringLiteral("/real-estate-tools"));
    };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
