// The demo back end's project data on the resource API: 250 off-plan projects across Dubai and the
// other emirates (then the project map's 5,750 generated Dubai ones, demo_maps.h) in the record shapes the launch catalogue mixes (nested, flat snake_case, text ids,
// numbers as text), some sold out, some unpriced, some Arabic-named, two archived; their units; and 20
// market areas. Generated the same way on every run.
#pragma once

#include "http_stub/recorded_request.h"
#include "http_stub/scripted_response.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace demo_project_resources {

// The chat's projects; projects() holds the generated Dubai ones after them.
inline constexpr std::size_t kProjectCount = 250;
inline constexpr std::size_t kAreaCount = 20;

// A project as the catalogue sends it, with what the stand-in filters by.
struct DemoProject {
    boost::json::object record;
    std::string key;  // the id as text ("17", "LI-0003")
    double latitude = 0;
    double longitude = 0;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    double minArea = 0;
    double maxArea = 0;
    std::string status;
    // Lower-cased name, district (with its short name), developer and emirate.
    std::string searchText;
    bool soldOut = false;
};

[[nodiscard]] const std::vector<DemoProject>& projects();
[[nodiscard]] const boost::json::array& marketAreas();
// The units of the project with that key, as the inventory lists them.
[[nodiscard]] boost::json::array unitsOf(const DemoProject& project);

// The details record of a project as the resource API answers it, in one of the loose shapes the
// payloads mix by the project's position: under "data" then "project"; under "item" then "data.project";
// top level with "pricing", "timeline", "location" and "media" sections and numbers as text; the flat
// record under "record". Each adds a description, images served by the stand-in at `origin`, a video,
// nearby places, milestones, a developer with contacts, and files (a brochure PDF and a price list).
[[nodiscard]] boost::json::object detailsPayload(const DemoProject& project, std::size_t position, const std::string& origin);

// The projects a query asks for: inside "bbox" (west,south,east,north), within the price and area
// bounds (ranges overlap), of "status" (any letter case), and matching "search": any of its words of
// three letters or more, other than common question words, found in the project's name, district,
// developer or emirate. A search of only common words finds nothing.
[[nodiscard]] std::vector<const DemoProject*> matching(const RecordedRequest& request);

// The second-generation map's whole-catalogue request: no "bbox" and "limit" 2000 (demo_catalogue_v2.cpp).
[[nodiscard]] bool isWholeCatalogueRequest(const RecordedRequest& request);
// One page of the whole catalogue: {"data": [...], "pagination": {"total", "limit", "isDone", "nextCursor"}}.
[[nodiscard]] ScriptedResponse wholeCataloguePage(const RecordedRequest& request);

}  // namespace demo_project_resources
