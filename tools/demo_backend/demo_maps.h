// The demo back end's data for the project map: the launch catalogue's generated Dubai projects
// (the chat's 250 plus 5,750 more, in every alias shape, some archived, some without a readable
// location, numeric and text ids), the market buildings (130 in Dubai Marina, fewer elsewhere) with
// their dossiers, the areas' dossiers, and the "maps.rollout" module control that ZELTO_DEMO_MAP_MODE
// (classic, v2, v3, off) or POST /demo/maps/rollout sets. Generated once, at first use, the same way on
// every run.
#pragma once

#include "demo_project_resources.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace demo_maps {

inline constexpr std::size_t kGeneratedProjects = 5'750;
inline constexpr std::size_t kMarinaBuildings = 130;

// The generated Dubai projects (demo_project_resources::projects() holds them after the first 250).
[[nodiscard]] std::vector<demo_project_resources::DemoProject> generatedProjects();

// Every market building, as the buildings resource lists them.
[[nodiscard]] const std::vector<boost::json::object>& buildings();
// The buildings of an area (any letter case; every building for a blank area).
[[nodiscard]] std::vector<const boost::json::object*> buildingsIn(const std::string& area);
// A building's dossier, or none for an unknown name.
[[nodiscard]] std::optional<boost::json::object> buildingDetail(const std::string& name);
// An area's dossier, or none for an unknown area.
[[nodiscard]] std::optional<boost::json::object> areaDetail(const std::string& area);

// "classic", "v2", "v3" or "off"; none until ZELTO_DEMO_MAP_MODE or POST /demo/maps/rollout sets one.
[[nodiscard]] std::optional<std::string> rolloutMode();
// False for any other text.
bool setRolloutMode(const std::string& mode);
// Appends the "maps.rollout" control when a mode is set.
void appendRolloutControl(boost::json::array& controls);

}  // namespace demo_maps
