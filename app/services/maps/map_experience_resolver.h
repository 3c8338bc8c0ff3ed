// Which generation of the project map this platform shows, as the back end's module control
// "maps.rollout" (or its parent "maps") chooses it; the one holder of that rule. Asked at every build,
// never cached, so a changed control shows at the next rebuild. Also the two contracts the map pages
// share: a tab page that loads when its tab is selected, and when a map page shows its back button.
//
//   if (MapExperienceResolver::resolve() == MapExperienceMode::off) { /* hide the map entries */ }
#pragma once

#include "services/module_controls/module_control.h"

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

class ZeltoModuleGateService;

enum class MapExperienceMode { classic, v2, v3, off };

// "MapExperienceMode." followed by the value's name.
[[nodiscard]] QString toString(MapExperienceMode mode);

// A maps tab page that loads when the maps shell selects its tab.
class MapsTabRefreshable {
public:
    virtual ~MapsTabRefreshable() = default;
    virtual void ensureLoaded() = 0;

protected:
    MapsTabRefreshable() = default;
    MapsTabRefreshable(const MapsTabRefreshable&) = default;
    MapsTabRefreshable& operator=(const MapsTabRefreshable&) = default;
};

namespace MapExperienceResolver {

inline constexpr QLatin1String kRolloutKey{"maps.rollout"};
// The platform key of the control's meta "modes" object.
inline constexpr char kPlatformKey[] = "windows";

// The mode of the control that governs "maps.rollout" in `gates` (the process-wide service when none is
// given). Never waits: before any control is known the answer is classic.
[[nodiscard]] MapExperienceMode resolve(ZeltoModuleGateService* gates = nullptr);
// The mode of one control: classic without a control or without a "modes" object in its meta.
[[nodiscard]] MapExperienceMode fromControl(const std::optional<ZeltoModuleControl>& control);
// The value found under "modes": its "windows" entry compared exactly ("classic", "v2", "v3", "off");
// anything else, a missing entry or a value that is not an object gives classic.
[[nodiscard]] MapExperienceMode resolveModes(const boost::json::value* modes);

}  // namespace MapExperienceResolver

// The classic and v2 pages' back button: only when allowed and the window is narrower than 1100, and
// then when asked for, when an action is given, or when the navigator can go back. Its action is the
// given one, else a pop of the current route.
struct MapBackButtonRule {
    static constexpr int kWideFrom = 1100;

    bool allowBackButton = false;
    bool showBackButton = false;
    bool hasOnBack = false;
    bool canPop = false;

    [[nodiscard]] bool visible(int windowWidth) const {
        return allowBackButton && windowWidth < kWideFrom && (showBackButton || hasOnBack || canPop);
    }
    // True: run the given action; false: pop the current route.
    [[nodiscard]] bool runsOnBack() const { return hasOnBack; }
    // The v3 page: its back button shows when asked for or when an action is given, at any width.
    [[nodiscard]] bool visibleOnV3() const { return showBackButton || hasOnBack; }
};
