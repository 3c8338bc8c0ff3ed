// The stand-in for the third-generation map's services: the main back end's "zelto/maps/v3" (seed page
// with its total, the whole marker catalogue, payment facets by cursor pages) and the public maps
// service under "/api/maps/v2" (the catalogue fallback, project resources, transport stations), with
// "/media/" photos and logos; the per-project resources are in demo_maps_v3_project.cpp. The catalogue is the same 6,000 Dubai projects as the project maps', in
// camel case. In the scenario "maps-v3-fallback" the main back end answers 404 (catalogue) and 503 (seed).
#include "demo_backend.h"
#include "demo_maps_v3.h"
#include "demo_media.h"
#include "demo_project_resources.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <cmath>
#include <string>
#include <vector>

namespace {

ScriptedResponse v3Reply(int status, const boost::json::value& body) {
    return ScriptedResponse::jsonValue(status, body);
}

// Returns the first text found under the given keys, either directly or as the "name" of a nested
// object. This lets v3Record read a developer or district from any of the project record layouts.
// A key with a null, a number or an object without a name is passed over for the next one; if none
// fits, the result is empty.
std::string textAt(const boost::json::object& record, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        const boost::json::value* value = record.if_contains(key);
        if (value == nullptr) {
            continue;
        }
        if (value->is_string()) {
            return std::string(value->get_string());
        }
        if (value->is_object()) {
            if (const boost::json::value* name = value->get_object().if_contains("name"); name && name->is_string()) {
                return std::string(name->get_string());
            }
        }
    }
    return {};
}

// Turns a name into a lower-case path segment. A run of other characters becomes one dash and
// leading ones are dropped, but a dash at the end stays: "A & B." becomes "a-b-".
std::string slug(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cast is needed because UTF-8 bytes can be negative as char, and passing a negative
        // value to std::isalnum is undefined.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    return out;
}

// One project of the catalogue in the maps services' camel case.
boost::json::object v3Record(const demo_project_resources::DemoProject& project, std::size_t index) {
    // The record comes in several layouts, so its texts are read through textAt. Prices, areas and
    // coordinates come from the struct, where they are already numbers.
    const boost::json::object& r = project.record;
    const std::string developer = textAt(r, {"developer", "developer_name", "developerName"});
    // Availability has two values here, so an archived project counts as available. Much of the
    // rest follows from the index: index 10 has handover "2028-02-28". The logo path and the brand
    // id use the same slug and must stay equal if one identifies the other.
    boost::json::object json{
        {"id", project.key},
        {"name", textAt(r, {"name", "project_name", "title"})},
        {"developer", developer},
        {"district", textAt(r, {"district", "area_name", "districtName"})},
        {"emirate", textAt(r, {"emirate", "emirate_name", "emirateName"})},
        {"countryCode", "AE"},
        {"availabilityStatus", project.soldOut ? "sold_out" : "available"},
        {"constructionStatus", index % 4 == 0 ? "COMPLETED" : "under_construction"},
        {"ready", index % 4 == 0},
        {"handoverDate", std::to_string(2026 + index % 4) + "-" + (index % 9 < 9 ? "0" : "") + std::to_string(1 + index % 9) + "-28"},
        {"propertyTypes", boost::json::array{index % 5 == 0 ? "Villa" : "Apartment"}},
        {"layouts", boost::json::array{"1BR", "2BR", index % 2 ? "3BR" : "Studio"}},
        {"ownership", "Freehold"},
        {"serviceCharge", std::to_string(12 + index % 10)},
        {"brochureAvailable", index % 3 != 0},
        {"verificationStatus", "verified"},
        {"checkedAt", "2026-12-01T08:00:00Z"},
        {"photo", "/media/projects/" + project.key + ".png"},
        {"developerLogo", "/media/logos/" + slug(developer) + ".png"},
        {"developerBrandId", slug(developer)},
        {"paymentPlanSummary", index % 2 ? "60/40 with post handover" : "70/30 no post handover"},
        {"saleTypes", {{"developer", true}, {"resale", index % 6 == 0}}},
    };
    // One project in 50 is listed before its plot is placed: it has no coordinates, so the map counts
    // it "without location" and the list still shows it.
    const bool placed = index % 50 != 23;
    // Applies from index 23 and then every 50. Values that are not finite, or a point at exactly
    // 0, 0, also count as no location; the key is then left out instead of being null.
    if (placed && std::isfinite(project.latitude) && std::isfinite(project.longitude) &&
        (project.latitude != 0 || project.longitude != 0)) {
        json["coordinates"] = {{"latitude", project.latitude}, {"longitude", project.longitude}};
    }
    // Projects without a price get neither of the two keys.
    if (project.minPrice) {
        json["startingPriceAed"] = *project.minPrice;
        if (project.maxArea > 0) {
            // Starting price over smallest area, so 950,000 for 500 gives 1,900. The lower limit
            // of 1 keeps a zero area from causing a division by zero.
            json["pricePerSqftAed"] = std::round(*project.minPrice / std::max(project.minArea, 1.0));
        }
    }
    // A few projects the market-intelligence catalogue must leave out.
    if (index % 97 == 5) {
        json["restricted"] = true;
    } else if (index % 89 == 7) {
        json["removedFromCurrentSource"] = true;
    }
    if (index % 7 == 0) {
        json["paymentTags"] = boost::json::array{{{"tag", "monthly_1_percent"}}};
    }
    return json;
}

// Converts the projects on first use and keeps the result. A record has the same position as its
// project, and that position serves as index, page cursor and input for paymentPlanOf, so the list
// must not be filtered or sorted here.
const std::vector<boost::json::object>& v3Catalogue() {
    static const std::vector<boost::json::object> catalogue = [] {
        std::vector<boost::json::object> out;
        const auto& projects = demo_project_resources::projects();
        out.reserve(projects.size());
        for (std::size_t i = 0; i < projects.size(); ++i) {
            out.push_back(v3Record(projects[i], i));
        }
        return out;
    }();
    return catalogue;
}


// About 2,000 stations along Dubai's lines; every tenth planned; metro, bus, tram and marine stops.
const std::vector<boost::json::object>& stations() {
    // Built once, so that positions and therefore page cursors keep their meaning between
    // requests.
    static const std::vector<boost::json::object> all = [] {
        std::vector<boost::json::object> out;
        for (int i = 0; i < 2000; ++i) {
            // Runs from 0 to just under 1 and moves the stations along a diagonal from 24.95,
            // 55.05 towards 25.30, 55.45. The sine and cosine terms push them up to 0.02 degrees
            // off the line so that they do not sit in a row.
            const double t = i / 2000.0;
            // Half the entries are bus and three in ten metro. The status uses the same i % 10, so
            // a planned station falls on the first entry and is a metro stop. The two status
            // values also differ in case.
            static const char* const modes[] = {"metro", "bus", "metro", "bus", "tram", "bus", "metro", "bus", "marine", "bus"};
            boost::json::object station{{"name", "Station " + std::to_string(i + 1)},
                                        {"status", i % 10 == 0 ? "PLANNED" : "operational"},
                                        {"mode", modes[i % 10]}};
            station["coordinates"] = {{"lat", 24.95 + 0.35 * t + 0.02 * std::sin(i * 0.7)},
                                      {"lng", 55.05 + 0.40 * t + 0.02 * std::cos(i * 1.3)}};
            out.push_back(std::move(station));
        }
        return out;
    }();
    return all;
}

// Turns a cursor such as "pf-200" back into position 200. A missing cursor, one with the prefix of
// another list, or one without a valid number starts again at 0 and is not treated as an error.
std::size_t cursorStart(const RecordedRequest& request, const char* prefix) {
    const QString cursor = request.queryItem(u"cursor");
    return cursor.startsWith(QLatin1String(prefix)) ? cursor.mid(static_cast<qsizetype>(std::strlen(prefix))).toULongLong() : 0;
}

// A missing, non-numeric, zero or negative limit gives 100, and larger values are held at 500.
std::size_t limitOf(const RecordedRequest& request) {
    bool ok = false;
    const int limit = request.queryItem(u"limit").toInt(&ok);
    return ok && limit > 0 ? static_cast<std::size_t>(std::min(limit, 500)) : 100;
}

// Wraps one page of a list. next is the position after the requested page, and a null cursor tells
// the client to stop. With 250 records and a limit of 100 the cursors are 100 and 200, then null
// because 300 is past the end. The prefix must be the one the route hands to cursorStart.
boost::json::object page(boost::json::array items, std::size_t next, std::size_t total, const char* prefix) {
    boost::json::object meta{{"total", total}};
    meta["nextCursor"] = next < total ? boost::json::value(prefix + std::to_string(next)) : boost::json::value(nullptr);
    return {{"items", std::move(items)}, {"page", std::move(meta)}};
}

boost::json::object catalogueAnswer() {
    boost::json::array items;
    for (const boost::json::object& project : v3Catalogue()) {
        items.push_back(project);
    }
    // Read before the array is moved into the answer; afterwards it could no longer be relied on
    // for the size.
    const std::size_t count = items.size();
    return {{"items", std::move(items)}, {"count", count}};
}

// The page starts at the first record and carries the full total, so a client can show how many
// projects there are before it has loaded the rest. A limit above the catalogue size returns the
// whole catalogue.
boost::json::object seedAnswer(std::size_t limit) {
    boost::json::array items;
    for (std::size_t i = 0; i < std::min(limit, v3Catalogue().size()); ++i) {
        items.push_back(v3Catalogue()[i]);
    }
    return page(std::move(items), limit, v3Catalogue().size(), "p-");
}


// Sent as they are by the media route below. That route uses the size of this array for both
// pictures, so the two must have the same length.
constexpr char kPhotoPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x16\x49\x44\x41\x54\x78\xda\x63\xd0\x8b\xeb\x21\x09\x31\x8c\x6a\x18\xd5\x30\x7c\x35\x00\x00\x7e\x24\x18\x10\xe7\x1a\xc4\x12\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
constexpr char kLogoPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x16\x49\x44\x41\x54\x78\xda\x63\x38\xb9\x48\x9d\x24\xc4\x30\xaa\x61\x54\xc3\xf0\xd5\x00\x00\x59\x28\x92\x10\x81\x68\xc3\x24\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

}  // namespace

namespace demo_maps_v3 {

const std::vector<boost::json::object>& catalogue() {
    return v3Catalogue();
}

// Searches the catalogue from the start. index must point to a variable and is written only on a
// hit; the caller needs it for values derived from the position. The returned pointer stays valid
// because the catalogue is kept for the life of the program.
const boost::json::object* findProject(const std::string& id, std::size_t* index) {
    const auto& records = v3Catalogue();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].at("id").as_string() == id) {
            *index = i;
            return &records[i];
        }
    }
    return nullptr;
}

// Derived from the position alone. Odd positions have a post-handover plan, which agrees with the
// summary text that v3Record writes for odd indexes, so the two rules must be changed together.
boost::json::array paymentPlanOf(std::size_t index) {
    return boost::json::array{{{"name", "Standard plan"},
                               {"postHandover", index % 2 == 1},
                               {"items", boost::json::array{{{"name", "Booking"}, {"milestone", "20%"}},
                                                            {{"name", index % 3 ? "Monthly" : "Quarterly"}, {"milestone", "1%"}}}}}};
}

}  // namespace demo_maps_v3

using demo_maps_v3::paymentPlanOf;

// Registers the map routes on the given server. The handlers keep a pointer to this object, so it
// has to outlive their use. Routes with a fixed path also enter their method in m_methodsByPath;
// the pattern routes at the end do not.
void DemoBackend::installMapsV3(StubServer& server) {
    // Read once and copied into the handlers, so a scenario change after installation does not
    // reach them.
    const bool fallback = m_scenario == Scenario::mapsV3Fallback;
    m_methodsByPath["/api/zelto/maps/v3/projects"] = "GET";
    server.on("GET", QStringLiteral("/api/zelto/maps/v3/projects"), [this, fallback](const RecordedRequest& request) {
        // One path serves two views. This one is checked before the fallback, so payment facets
        // are still answered when the seed page reports 503.
        if (request.queryItem(u"view") == QLatin1String("payment-facets")) {
            const std::size_t start = cursorStart(request, "pf-");
            const std::size_t limit = limitOf(request);
            boost::json::array items;
            const auto& catalogue = v3Catalogue();
            // A start beyond the end skips the loop and gives an empty page with a null cursor.
            for (std::size_t i = start; i < std::min(catalogue.size(), start + limit); ++i) {
                // i is the position in the whole catalogue, not in the page, so a project's plan
                // does not depend on how the client splits its pages.
                items.push_back({{"id", catalogue[i].at("id")}, {"paymentPlan", paymentPlanOf(i)}});
            }
            return finish(v3Reply(200, page(std::move(items), start + limit, catalogue.size(), "pf-")));
        }
        if (fallback) {
            return finish(v3Reply(503, boost::json::object{{"message", "Service unavailable."}}));
        }
        return finish(v3Reply(200, seedAnswer(limitOf(request))));
    });
    m_methodsByPath["/api/zelto/maps/v3/map-catalogue"] = "GET";
    server.on("GET", QStringLiteral("/api/zelto/maps/v3/map-catalogue"), [this, fallback](const RecordedRequest&) {
        if (fallback) {
            return finish(v3Reply(404, boost::json::object{{"message", "Not found."}}));
        }
        return finish(v3Reply(200, catalogueAnswer()));
    });
    // The public maps service.
    m_methodsByPath["/api/maps/v2/map-catalogue"] = "GET";
    // The public routes do not look at the fallback flag. They return the same records as the main
    // routes, which gives a client something to fall back to.
    server.on("GET", QStringLiteral("/api/maps/v2/map-catalogue"),
              [this](const RecordedRequest&) { return finish(v3Reply(200, catalogueAnswer())); });
    m_methodsByPath["/api/maps/v2/projects"] = "GET";
    server.on("GET", QStringLiteral("/api/maps/v2/projects"),
              [this](const RecordedRequest& request) { return finish(v3Reply(200, seedAnswer(limitOf(request)))); });
    m_methodsByPath["/api/maps/v2/transport/stations"] = "GET";
    server.on("GET", QStringLiteral("/api/maps/v2/transport/stations"), [this](const RecordedRequest& request) {
        // The "st-" prefix keeps a cursor from the payment facets from being taken as a position
        // among the stations.
        const std::size_t start = cursorStart(request, "st-");
        const std::size_t limit = limitOf(request);
        boost::json::array items;
        for (std::size_t i = start; i < std::min(stations().size(), start + limit); ++i) {
            items.push_back(stations()[i]);
        }
        return finish(v3Reply(200, page(std::move(items), start + limit, stations().size(), "st-")));
    });
    // One pattern covers a project and its optional sub-resource. It requires an id after the
    // slash, so the plain list path above does not match it.
    server.onRegex("GET", QStringLiteral("^/api/maps/v2/projects/[A-Za-z0-9_-]+(/[a-z-]+)?$"),
                   [this](const RecordedRequest& request) { return finish(demo_maps_v3::projectResource(request)); });
    // The ending is optional, so a document can be requested with or without ".pdf".
    server.onRegex("GET", QStringLiteral("^/media/documents/[A-Za-z0-9_-]+/[a-z0-9-]+(\\.pdf)?$"),
                   [this](const RecordedRequest& request) { return finish(demo_maps_v3::demoMapsV3Document(request)); });
    server.onRegex("GET", QStringLiteral("^/media/(projects|logos)/[a-z0-9A-Z_-]+\\.png$"), [this](const RecordedRequest& request) {
        const bool logo = request.path.startsWith(QLatin1String("/media/logos/"));
        // The media tab's gallery: pictures with something to zoom into.
        static const QRegularExpression gallery(QStringLiteral("^/media/projects/gallery-([0-9]+)\\.png$"));
        // Gallery names also match the route's general pattern, so they must be tested first or
        // they would get the small stock photo. "gallery-3.png" asks for picture 3 at 960 by 640;
        // a number too large for an int becomes 0.
        if (const QRegularExpressionMatch found = gallery.match(request.path); found.hasMatch()) {
            return finish(ScriptedResponse::text(200, demo_media::postPicture(found.captured(1).toInt(), 960, 640), "image/png"));
        }
        // The length is given explicitly because the data contains zero bytes, which would end a C
        // string early. Subtracting 1 leaves out the terminator that the literal adds.
        return finish(ScriptedResponse::text(200, QByteArray(logo ? kLogoPng : kPhotoPng, sizeof(kPhotoPng) - 1), "image/png"));
    });
}
