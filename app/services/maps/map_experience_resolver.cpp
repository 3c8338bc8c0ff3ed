// The map generation from the module controls.
#include "services/maps/map_experience_resolver.h"

#include "services/module_controls/module_gate_service.h"

#include <boost/json/value.hpp>

// Maps the module control for the project map to one of four modes. resolve picks the gate service
// and fetches the control, fromControl takes "modes" from its meta, and resolveModes reads the
// platform's entry. Nothing is stored, and each step that finds no usable value answers classic.
QString toString(MapExperienceMode mode) {
    switch (mode) {
    case MapExperienceMode::classic:
        return QStringLiteral("MapExperienceMode.classic");
    case MapExperienceMode::v2:
        return QStringLiteral("MapExperienceMode.v2");
    case MapExperienceMode::v3:
        return QStringLiteral("MapExperienceMode.v3");
    case MapExperienceMode::off:
        return QStringLiteral("MapExperienceMode.off");
    }
    // Reached only by a value outside the enumerators; with no default label, the compiler can
    // warn when a new mode lacks a case.
    return QStringLiteral("MapExperienceMode.classic");
}

namespace MapExperienceResolver {

MapExperienceMode resolveModes(const boost::json::value* modes) {
    if (modes == nullptr || !modes->is_object()) {
        return MapExperienceMode::classic;
    }
    const boost::json::value* platform = modes->get_object().if_contains(kPlatformKey);
    if (platform == nullptr || !platform->is_string()) {
        return MapExperienceMode::classic;
    }
    const std::string_view mode = platform->get_string();
    if (mode == "v2") {
        return MapExperienceMode::v2;
    }
    if (mode == "v3") {
        return MapExperienceMode::v3;
    }
    if (mode == "off") {
        return MapExperienceMode::off;
    }
    return MapExperienceMode::classic;
}

MapExperienceMode fromControl(const std::optional<ZeltoModuleControl>& control) {
    if (!control) {
        return MapExperienceMode::classic;
    }
    // if_contains gives null for a missing key, which resolveModes accepts, so no check is needed
    // here. {"windows": "v3"} gives v3, while "V3" gives classic.
    return resolveModes(control->meta.if_contains("modes"));
}

MapExperienceMode resolve(ZeltoModuleGateService* gates) {
    ZeltoModuleGateService& service = gates != nullptr ? *gates : ZeltoModuleGateService::instance();
    return fromControl(service.getControl(kRolloutKey));
}

}  // namespace MapExperienceResolver
