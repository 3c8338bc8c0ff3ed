// The stand-in's units and media of one third-generation project: a first page of twelve units and the
// project's photo as cover and gallery.
#include "demo_maps_v3.h"

namespace demo_maps_v3 {

ScriptedResponse demoMapsV3Units(const boost::json::object& project, std::size_t, const RecordedRequest&) {
    boost::json::array units;
    for (int u = 0; u < 12; ++u) {
        units.push_back({{"id", project.at("id").as_string().c_str() + std::string("-u") + std::to_string(u)},
                         {"layout", u % 2 ? "2BR" : "1BR"}});
    }
    return ScriptedResponse::jsonValue(
        200, boost::json::object{{"items", std::move(units)}, {"page", {{"nextCursor", nullptr}}}});
}

ScriptedResponse demoMapsV3Media(const boost::json::object& project, std::size_t, const RecordedRequest&) {
    return ScriptedResponse::jsonValue(
        200, boost::json::object{{"cover", project.at("photo")}, {"photos", boost::json::array{project.at("photo")}}});
}

}  // namespace demo_maps_v3
