// What the third-generation map's stand-in files share: the catalogue in camel case, a project's record
// by id, and the per-project resources of the public maps service ("/api/maps/v2/projects/{id}[/…]").
#pragma once

#include "http_stub/recorded_request.h"
#include "http_stub/scripted_response.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace demo_maps_v3 {

[[nodiscard]] const std::vector<boost::json::object>& catalogue();
// The catalogue record of `id` and its position, or null.
[[nodiscard]] const boost::json::object* findProject(const std::string& id, std::size_t* index);
// The payment plans of the project at `index` (the payment facets and "/payment-plans" agree).
[[nodiscard]] boost::json::array paymentPlanOf(std::size_t index);

// GET "/api/maps/v2/projects/{id}" and its sub-resources (demo_maps_v3_project.cpp).
[[nodiscard]] ScriptedResponse projectResource(const RecordedRequest& request);

// "/units" and "/media" of one project (demo_maps_v3_units.cpp).
[[nodiscard]] ScriptedResponse demoMapsV3Units(const boost::json::object& project, std::size_t index,
                                               const RecordedRequest& request);
[[nodiscard]] ScriptedResponse demoMapsV3Media(const boost::json::object& project, std::size_t index,
                                               const RecordedRequest& request);

}  // namespace demo_maps_v3
