// The demo back end's project resources on the resource API: the projects of a map rectangle
// ("/api/v1/launch-intelligence" with "bbox"), one project by id, a project's units
// ("/api/v1/qova-inventory") and the market areas ("/api/v1/market-intelligence/areas"), each behind
// the API key like the rest of the resource API. Lists are paged by an opaque cursor.
#include "demo_backend.h"
#include "demo_ai_chat.h"
#include "demo_project_resources.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <string>

namespace demo_project_resources {

namespace {

// Registers the resource API's project, unit and market area routes on the stub server and turns
// the data functions' results into JSON answers. The catalogue, details, units and areas handlers
// run the shared refusal check before building their own answer; the catalogue and areas handlers
// first let intelligenceV2Answer() take the request. Filtered projects and units then go through a
// paging helper that wraps the rows in "items" and "meta". The hold route and the whole-catalogue
// answer share m_catalogueHeld: the first sets the flag, the second carries it.
constexpr std::size_t kDefaultPageSize = 50;
constexpr std::size_t kMaxPageSize = 200;

ScriptedResponse resourceReply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// X-API-Key is trimmed before the test, so a header made of spaces counts as absent.
bool hasKey(const RecordedRequest& request) {
    return !request.header("X-API-Key").trimmed().isEmpty() || !request.header("Authorization").isEmpty();
}

// A missing, unreadable, zero or negative "limit" gives 50, and a large one is cut to 200: "500"
// gives 200, "-3" gives 50.
std::size_t pageSizeOf(const RecordedRequest& request) {
    bool ok = false;
    const qlonglong limit = request.queryItem(u"limit").toLongLong(&ok);
    return ok && limit > 0 ? std::min<std::size_t>(kMaxPageSize, std::size_t(limit)) : kDefaultPageSize;
}

// One page of `rows` from the request's cursor ("from-N") or offset.
ScriptedResponse pageOf(const RecordedRequest& request, const boost::json::array& rows) {
    const std::size_t size = pageSizeOf(request);
    std::size_t start = 0;
    const QString cursor = request.queryItem(u"cursor");
    if (cursor.startsWith(QStringLiteral("from-"))) {
        // Text after "from-" that is not a number reads as 0 and starts at the first row. Clamping
        // to the row count makes a start past the end an empty last page, and keeps start + size
        // from overflowing.
        start = std::min<std::size_t>(rows.size(), cursor.mid(5).toULongLong());
    } else {
        start = std::min<std::size_t>(rows.size(), request.queryItem(u"offset").toULongLong());
    }
    boost::json::array items;
    for (std::size_t i = start; i < std::min(rows.size(), start + size); ++i) {
        items.push_back(rows[i]);
    }
    // With 120 rows, a limit of 50 and "from-100", 20 items are copied and next is 120, so the
    // page is done and its cursor is null. With "from-50" next is 100 and the cursor reads
    // "from-100".
    const std::size_t next = start + items.size();
    const bool done = next >= rows.size();
    boost::json::object meta{{"total", rows.size()},
                             {"limit", size},
                             {"isDone", done},
                             {"nextCursor", done ? boost::json::value(nullptr) : boost::json::value("from-" + std::to_string(next))}};
    return resourceReply(200, boost::json::object{{"items", std::move(items)}, {"meta", std::move(meta)}});
}

// The same over the matching projects, copying only the records of the page.
ScriptedResponse pageOfMatches(const RecordedRequest& request, const std::vector<const DemoProject*>& matches) {
    const std::size_t size = pageSizeOf(request);
    const QString cursor = request.queryItem(u"cursor");
    // The cursor wins over "offset" when both are sent. Positions count within the matches, so a
    // client must repeat the same filters with each cursor.
    const std::size_t start = cursor.startsWith(QStringLiteral("from-"))
                                  ? std::min<std::size_t>(matches.size(), cursor.mid(5).toULongLong())
                                  : std::min<std::size_t>(matches.size(), request.queryItem(u"offset").toULongLong());
    boost::json::array items;
    for (std::size_t i = start; i < std::min(matches.size(), start + size); ++i) {
        items.push_back(matches[i]->record);
    }
    const std::size_t next = start + items.size();
    const bool done = next >= matches.size();
    boost::json::object meta{{"total", matches.size()},
                             {"limit", size},
                             {"isDone", done},
                             {"nextCursor", done ? boost::json::value(nullptr) : boost::json::value("from-" + std::to_string(next))}};
    return resourceReply(200, boost::json::object{{"items", std::move(items)}, {"meta", std::move(meta)}});
}

// Scans the list in order and returns a pointer into the static catalogue, which stays valid after
// the call; null when no key is equal.
const DemoProject* projectByKey(const QString& key) {
    for (const DemoProject& project : projects()) {
        if (QString::fromStdString(project.key) == key) {
            return &project;
        }
    }
    return nullptr;
}

}  // namespace

}  // namespace demo_project_resources

void DemoBackend::installProjectResources(StubServer& server) {
    using namespace demo_project_resources;
    // Returns an answer when the request must stop here, or nullopt to go on. The down scenario is
    // tested first, so it gives 503 even to a request without a key. The handlers capture this
    // lambda by copy because they run after this function has returned.
    const auto refused = [this](const RecordedRequest& request) -> std::optional<ScriptedResponse> {
        if (m_scenario == Scenario::down) {
            return finish(resourceReply(503, boost::json::object{{"message", "Service unavailable."}}));
        }
        if (!hasKey(request)) {
            return finish(resourceReply(401, boost::json::object{{"message", "An API key is required."}}));
        }
        return std::nullopt;
    };
    // Registered after the catalogue: a request with a map rectangle lists the projects in it; any other
    // listing stays the catalogue's.
    server.on("GET", QStringLiteral("/api/v1/launch-intelligence"), [this, refused](const RecordedRequest& request) {
        if (auto v2 = intelligenceV2Answer(request)) {
            return *v2;
        }
        if (isWholeCatalogueRequest(request)) {
            if (auto refusal = refused(request)) {
                return *refusal;
            }
            // Hands over the flag's pointer, not its present value, so the hold route and this
            // answer refer to the same flag.
            return finish(wholeCataloguePage(request)).withHold(m_catalogueHeld);
        }
        // Without a rectangle the request leaves for catalogueList() before the refusal check, and
        // its answer is returned as it comes.
        if (request.queryItem(u"bbox").isEmpty()) {
            return catalogueList(request);
        }
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        return finish(pageOfMatches(request, matching(request)));
    });
    // For tests: {"held": true} holds every whole-catalogue answer (a refresh's) until {"held": false}.
    server.on("POST", QStringLiteral("/demo/catalogue/hold"), [this](const RecordedRequest& request) {
        const boost::json::value body = request.jsonBody();
        const boost::json::value* wanted = body.is_object() ? body.as_object().if_contains("held") : nullptr;
        // Only a JSON true under "held" sets the flag; a body that is no object, a missing key or
        // a value of another type clears it.
        const bool held = wanted != nullptr && wanted->is_bool() && wanted->as_bool();
        *m_catalogueHeld = held;
        return ScriptedResponse::jsonValue(200, boost::json::object{{"held", held}});
    });
    server.onRegex("GET", QStringLiteral("/api/v1/launch-intelligence/[^/]+"), [this, refused](const RecordedRequest& request) {
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        const QString key = request.path.section(u'/', -1);
        const std::vector<DemoProject>& all = projects();
        // Walks by index instead of calling projectByKey(), because detailsPayload() needs the
        // position to choose the payload shape and the image numbers.
        for (std::size_t position = 0; position < all.size(); ++position) {
            if (QString::fromStdString(all[position].key) == key) {
                // Links are built on the Host header, so they lead back to the address the client
                // itself used.
                const std::string origin = "http://" + request.header("host").toStdString();
                return finish(resourceReply(200, detailsPayload(all[position], position, origin)));
            }
        }
        return finish(resourceReply(404, boost::json::object{{"message", "Project not found."}}));
    });
    m_methodsByPath["/api/v1/qova-inventory"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/qova-inventory"), [this, refused](const RecordedRequest& request) {
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        // An unknown project id is no error here: it gives status 200 with no items, a total of 0
        // and a null cursor.
        const DemoProject* project = projectByKey(request.queryItem(u"projectExternalId").trimmed());
        return finish(pageOf(request, project == nullptr ? boost::json::array() : unitsOf(*project)));
    });
    // The details records' images.
    server.onRegex("GET", QStringLiteral("^/demo-media/projects/\\d+\\.png$"), [](const RecordedRequest& request) {
        // Takes the last path segment up to its dot, so "/demo-media/projects/7.png" asks for
        // image 7. This route runs no key check.
        const int number = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        return ScriptedResponse::text(200, demo_ai_answers::aiImagePng(number), "image/png");
    });
    m_methodsByPath["/api/v1/market-intelligence/areas"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/market-intelligence/areas"), [this, refused](const RecordedRequest& request) {
        if (auto v2 = intelligenceV2Answer(request)) {
            return *v2;
        }
        if (auto refusal = refused(request)) {
            return *refusal;
        }
        // The areas go out in one answer; "limit" and "cursor" are not read.
        return finish(resourceReply(200, boost::json::object{{"items", marketAreas()},
                                                              {"meta", {{"total", marketAreas().size()}}}}));
    });
}
