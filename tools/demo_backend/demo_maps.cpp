// The demo back end's project-map resources beside the catalogue: the market buildings by cursor
// ("/api/v1/market-intelligence/buildings"), a building's and an area's dossier ("…/building-detail",
// "…/area-detail"), each behind the API key like the rest of the resource API, and the switch of the
// "maps.rollout" control for tests and demonstrations (POST /demo/maps/rollout {"mode": "off"}).
#include "demo_backend.h"
#include "demo_maps.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kBuildingsDefaultPage = 50;
constexpr std::size_t kBuildingsMaxPage = 200;

ScriptedResponse mapsReply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Tests for presence alone and compares no value. An X-API-Key of nothing but spaces counts as
// missing, while any Authorization header that is not empty will do.
bool carriesApiKey(const RecordedRequest& request) {
    return !request.header("X-API-Key").trimmed().isEmpty() || !request.header("Authorization").isEmpty();
}

}  // namespace

// Registers the handlers, so it has to run before the server starts. The three resource paths are
// also entered in m_methodsByPath; the rollout switch is not.
void DemoBackend::installMaps(StubServer& server) {
    // The check shared by the three resources; an empty result means go on. The "down" scenario is
    // tested first, so it answers 503 even to a request without a key. Handlers take a copy of
    // this lambda, because the local one is gone when requests arrive.
    const auto refused = [this](const RecordedRequest& request) -> std::optional<ScriptedResponse> {
        if (m_scenario == Scenario::down) {
            return finish(mapsReply(503, boost::json::object{{"message", "Service unavailable."}}));
        }
        if (!carriesApiKey(request)) {
            return finish(mapsReply(401, boost::json::object{{"message", "An API key is required."}}));
        }
        return std::nullopt;
    };
    m_methodsByPath["/api/v1/market-intelligence/buildings"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/market-intelligence/buildings"), [this, refused](const RecordedRequest& request) {
        // Asked before the refusal, so a request answered here skips the 503 and 401 checks below.
        if (auto v2 = intelligenceV2Answer(request)) {
            return *v2;
        }
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        const std::vector<const boost::json::object*> found =
            demo_maps::buildingsIn(request.queryItem(u"area").toStdString());
        bool ok = false;
        const qlonglong limit = request.queryItem(u"limit").toLongLong(&ok);
        // A limit of 500 becomes 200; 0, -5, "abc" or none at all becomes 50.
        const std::size_t size = ok && limit > 0 ? std::min<std::size_t>(kBuildingsMaxPage, std::size_t(limit)) : kBuildingsDefaultPage;
        const QString cursor = request.queryItem(u"cursor");
        // The cursor is "b-" and the index of the next building, so "b-50" starts at the 51st.
        // Other text starts from the beginning. An index past the end is held to the list's size,
        // which gives an empty last page.
        const std::size_t start =
            cursor.startsWith(QStringLiteral("b-")) ? std::min<std::size_t>(found.size(), cursor.mid(2).toULongLong()) : 0;
        boost::json::array items;
        for (std::size_t i = start; i < std::min(found.size(), start + size); ++i) {
            items.push_back(*found[i]);
        }
        // With the 130 buildings of Dubai Marina and a limit of 50, the first page gives next = 50
        // and cursor "b-50". The third starts at 100, holds 30, reaches 130 and is done, with a
        // null cursor.
        const std::size_t next = start + items.size();
        const bool done = next >= found.size();
        boost::json::object meta{{"total", found.size()},
                                 {"limit", size},
                                 {"isDone", done},
                                 {"nextCursor", done ? boost::json::value(nullptr) : boost::json::value("b-" + std::to_string(next))}};
        return finish(mapsReply(200, boost::json::object{{"items", std::move(items)}, {"meta", std::move(meta)}}));
    });
    m_methodsByPath["/api/v1/market-intelligence/building-detail"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/market-intelligence/building-detail"), [this, refused](const RecordedRequest& request) {
        if (auto v2 = intelligenceV2Answer(request)) {
            return *v2;
        }
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        std::optional<boost::json::object> detail = demo_maps::buildingDetail(request.queryItem(u"name").toStdString());
        if (!detail) {
            return finish(mapsReply(404, boost::json::object{{"message", "Building not found."}}));
        }
        // The dossier is wrapped in "data" here, whereas area-detail sends its object as it is;
        // clients read the two differently.
        return finish(mapsReply(200, boost::json::object{{"data", std::move(*detail)}}));
    });
    m_methodsByPath["/api/v1/market-intelligence/area-detail"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/market-intelligence/area-detail"), [this, refused](const RecordedRequest& request) {
        // Unlike the two building resources, this one does not ask intelligenceV2Answer first.
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        const QString area = request.queryItem(u"area").trimmed();
        // A missing or blank area is a faulty request (422), kept apart from a name that is not
        // known (404).
        if (area.isEmpty()) {
            return finish(mapsReply(422, boost::json::object{{"message", "An area is required."}}));
        }
        std::optional<boost::json::object> detail = demo_maps::areaDetail(area.toStdString());
        if (!detail) {
            return finish(mapsReply(404, boost::json::object{{"message", "Area not found."}}));
        }
        return finish(mapsReply(200, *detail));
    });
    // For tests and demonstrations: {"mode": "classic" | "v2" | "v3" | "off"}.
    server.on("POST", QStringLiteral("/demo/maps/rollout"), [this](const RecordedRequest& request) {
        // Stays empty for a body that is not JSON, is no object, or has no text under "mode".
        // setRolloutMode refuses the empty text, so all these cases end in the same 422.
        std::string wanted;
        try {
            const auto body = boost::json::parse(std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())));
            if (const auto* mode = body.is_object() ? body.as_object().if_contains("mode") : nullptr; mode && mode->is_string()) {
                wanted = std::string(mode->as_string());
            }
        } catch (const std::exception&) {
            wanted.clear();
        }
        if (!demo_maps::setRolloutMode(wanted)) {
            return finish(mapsReply(422, boost::json::object{{"message", "The mode must be classic, v2, v3 or off."}}));
        }
        // Echoes the mode now in force. The route runs neither the key check nor the "down" check,
        // so a test can switch modes in any scenario.
        return finish(mapsReply(200, boost::json::object{{"data", {{"mode", wanted}}}}));
    });
}
