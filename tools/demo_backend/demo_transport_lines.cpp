// The stand-in for the public maps service's transport lines ("/api/maps/v2/transport/lines"): Dubai
// Metro's Red and Green Lines, the Dubai Tram along the Marina, and the planned Blue Line, each a path
// of points in operating order with the line's colour; the planned line is marked "planned".
#include "demo_backend.h"

#include <boost/json.hpp>

#include <utility>
#include <vector>

namespace {

using Path = std::vector<std::pair<double, double>>;  // latitude, longitude

// Builds one entry of the answer. The order of `path` is kept, since it is what joins the points
// into a line.
boost::json::object line(const char* id, const char* name, const char* mode, const char* color, bool planned,
                         const Path& path) {
    boost::json::array points;
    for (const auto& [lat, lng] : path) {
        // A braced list of pairs that each start with a string becomes a JSON object, so a point
        // is written as {"lat": 25.2482, "lng": 55.3470} and not as nested arrays.
        points.push_back({{"lat", lat}, {"lng", lng}});
    }
    return {{"id", id}, {"name", name}, {"mode", mode}, {"color", color}, {"planned", planned}, {"path", std::move(points)}};
}

// Where two lines meet, they repeat the same coordinates: 25.2644, 55.3125 is on both red and
// green, and 25.2330, 55.3162 is on green and starts blue. Move such a point in both lists, or the
// drawn lines no longer touch there.
boost::json::object linesAnswer() {
    boost::json::array items;
    items.push_back(line("metro-red", "Red Line", "metro", "#E21836", false,
                         {{25.2482, 55.3470}, {25.2528, 55.3310}, {25.2577, 55.3176}, {25.2644, 55.3125},
                          {25.2552, 55.2988}, {25.2299, 55.2857}, {25.2110, 55.2756}, {25.1975, 55.2698},
                          {25.1754, 55.2410}, {25.1436, 55.2180}, {25.1207, 55.2005}, {25.0979, 55.1738},
                          {25.0804, 55.1470}, {25.0569, 55.1280}, {25.0248, 55.1010}, {24.9637, 55.0685}}));
    items.push_back(line("metro-green", "Green Line", "metro", "#4CB748", false,
                         {{25.2817, 55.3958}, {25.2751, 55.3681}, {25.2713, 55.3392}, {25.2700, 55.3201},
                          {25.2644, 55.3125}, {25.2586, 55.2966}, {25.2440, 55.2983}, {25.2330, 55.3162},
                          {25.2208, 55.3339}, {25.1978, 55.3464}}));
    items.push_back(line("tram", "Dubai Tram", "tram", "#F28C28", false,
                         {{25.0795, 55.1432}, {25.0800, 55.1380}, {25.0769, 55.1334}, {25.0717, 55.1312},
                          {25.0676, 55.1367}, {25.0908, 55.1528}, {25.0985, 55.1562}}));
    // The only entry with `planned` set; its mode is "metro" like the running lines, so that flag
    // alone tells it apart.
    items.push_back(line("metro-blue", "Blue Line", "metro", "#1F6FE5", true,
                         {{25.2330, 55.3162}, {25.2284, 55.3480}, {25.2179, 55.4070}, {25.1866, 55.4136},
                          {25.1235, 55.3774}, {25.1190, 55.3380}, {25.1266, 55.3051}, {25.1421, 55.2870}}));
    return {{"items", std::move(items)}};
}

}  // namespace

void DemoBackend::installTransportLines(StubServer& server) {
    // The path is spelled here and again in the route below; change both together.
    m_methodsByPath["/api/maps/v2/transport/lines"] = "GET";
    // The answer is built afresh for each request and needs no sign-in. The handler holds a plain
    // `this`, so the back end has to outlive the server's use of it.
    server.on("GET", QStringLiteral("/api/maps/v2/transport/lines"), [this](const RecordedRequest&) {
        return finish(ScriptedResponse::jsonValue(200, linesAnswer()));
    });
}
