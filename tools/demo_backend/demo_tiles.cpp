// Map tiles under the paths of the tile services the app uses, each origin a folder of this server
// (scripts/demo points the app's tile origin settings at them):
//   /tiles/osm/{z}/{x}/{y}.png                                             street
//   /tiles/carto/{dark_all|light_all}/{z}/{x}/{y}{r}.png (r: "" or "@2x")  dark, light
//   /tiles/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}  satellite (row first)
// The query (a CARTO key) is ignored. Drawn tiles stay in memory for the run, at most kCachedTiles.
#include "demo_backend.h"

#include <QRegularExpression>

namespace {

// Counts drawings, not places: the same tile at scale 1 and at scale 2 takes two entries, and so
// does each look.
constexpr std::size_t kCachedTiles = 4096;

// One drawing to make. The defaults matter little, because parseTilePath either fills the whole
// struct or returns nothing.
struct TileAddress {
    map_tiles::Look look = map_tiles::Look::street;
    int z = 0;
    int x = 0;
    int y = 0;
    int scale = 1;
};

// Tries the three path shapes in turn and yields an address only when the numbers also name a tile
// that exists at that zoom. The digit limits keep the conversions in range: eight digits reach
// 99999999 at most, which fits an int, so toInt cannot overflow here.
std::optional<TileAddress> parseTilePath(const QString& path) {
    // Static, so each pattern is built once and then reused by every request.
    static const QRegularExpression osm(QStringLiteral("^/tiles/osm/(\\d{1,2})/(\\d{1,8})/(\\d{1,8})\\.png$"));
    static const QRegularExpression carto(
        QStringLiteral("^/tiles/carto/(dark_all|light_all)/(\\d{1,2})/(\\d{1,8})/(\\d{1,8})(@2x)?\\.png$"));
    static const QRegularExpression esri(QStringLiteral(
        "^/tiles/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/(\\d{1,2})/(\\d{1,8})/(\\d{1,8})$"));
    TileAddress address;
    if (const QRegularExpressionMatch match = osm.match(path); match.hasMatch()) {
        address = {map_tiles::Look::street, match.captured(1).toInt(), match.captured(2).toInt(),
                   match.captured(3).toInt(), 1};
    } else if (const QRegularExpressionMatch match = carto.match(path); match.hasMatch()) {
        // The optional "@2x" group is empty when the path lacks it, which gives scale 1; otherwise
        // the scale is 2.
        address = {match.captured(1) == QLatin1String("dark_all") ? map_tiles::Look::dark : map_tiles::Look::light,
                   match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt(),
                   match.captured(5).isEmpty() ? 1 : 2};
    } else if (const QRegularExpressionMatch match = esri.match(path); match.hasMatch()) {
        // Row and column are swapped back here: ".../tile/5/13/20" captures 5, 13, 20 and becomes
        // z 5, x 20, y 13.
        address = {map_tiles::Look::satellite, match.captured(1).toInt(), match.captured(3).toInt(),
                   match.captured(2).toInt(), 1};
    } else {
        return std::nullopt;
    }
    // A path can have the right shape and still lie outside the grid. It must be turned away
    // before the address reaches the renderer or the cache key.
    if (!map_tiles::isTile(address.z, address.x, address.y)) {
        return std::nullopt;
    }
    return address;
}

}  // namespace

void DemoBackend::installTiles(StubServer& server) {
    server.onPrefix("GET", QStringLiteral("/tiles/"), handler(&DemoBackend::tile));
}

// Answers from memory when it can and draws otherwise. The path is parsed first, so a bad one gets
// its 404 without counting towards the flaky scenario or taking up a cache entry.
ScriptedResponse DemoBackend::tile(const RecordedRequest& request) {
    const std::optional<TileAddress> address = parseTilePath(request.path);
    if (!address) {
        return ScriptedResponse::text(404, "No such tile.\n");
    }
    // Everything that changes the picture has to be in this key. The separators keep neighbouring
    // numbers apart: x 1, y 23 gives "1/23" and x 12, y 3 gives "12/3".
    const std::string key = std::to_string(static_cast<int>(address->look)) + '/' + std::to_string(address->z) +
                            '/' + std::to_string(address->x) + '/' + std::to_string(address->y) + '@' +
                            std::to_string(address->scale);
    // In the flaky scenario every third new key fails once: the 3rd, 6th and 9th distinct tiles
    // get a 503. Asking again finds the key already in the set, so the retry goes through. The
    // scenario test stands first so that other scenarios leave the set untouched.
    if (m_scenario == Scenario::tilesFlaky && m_tilesAsked.insert(key).second && m_tilesAsked.size() % 3 == 0) {
        return ScriptedResponse::text(503, "The tile server is busy; try again.\n");
    }
    auto cached = m_tiles.find(key);
    if (cached == m_tiles.end()) {
        // A full cache is emptied as a whole rather than entry by entry. That invalidates
        // iterators, so `cached` is assigned anew from the insertion below.
        if (m_tiles.size() >= kCachedTiles) {
            m_tiles.clear();
        }
        cached = m_tiles
                     .emplace(key, map_tiles::renderPng(m_seed.mapOutline, address->look, address->z, address->x,
                                                        address->y, address->scale))
                     .first;
    }
    ScriptedResponse answer = ScriptedResponse::text(200, cached->second, "image/png");
    // 86400 seconds is one day, during which a client that honours the header need not ask for the
    // tile again.
    return answer.withHeader("Cache-Control", "max-age=86400");
}
