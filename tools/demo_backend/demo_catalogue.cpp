// The demo back end's launch catalogue on the resource API ("/api/v1/launch-intelligence"): the seeded
// CRM developers' projects (so the pickers show "Already in CRM") and launches the CRM does not hold yet,
// in the record shapes the catalogue mixes (nested developer, flat snake_case, quoted names, texts for
// prices and years, archived and sold-out records), served ten at a time behind an opaque cursor.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <algorithm>
#include <string>

namespace {

// Upper bound of a page, whatever the client asks for: "limit" 50 still gives ten items, "limit" 3
// gives three.
constexpr std::size_t kServedPageSize = 10;

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Builds the catalogue in two parts, first one launch for each CRM project with a known developer,
// then the fixed records. The cursor of catalogueList is an index into this array, so the order
// here is the order clients page through.
boost::json::array launches(const demo_seed::Seed& seed) {
    boost::json::array out;
    // A kind the seed does not hold gives null instead of an error; the CRM part is then skipped
    // and the fixed records are still served.
    const auto crmList = [&](const char* kind) -> const boost::json::array* {
        const auto found = seed.crm.find(kind);
        return found == seed.crm.end() ? nullptr : &found->second;
    };
    const boost::json::array* developers = crmList("developers");
    const boost::json::array* projects = crmList("projects");
    if (developers != nullptr && projects != nullptr) {
        for (const boost::json::value& row : *projects) {
            const boost::json::object& project = row.get_object();
            const boost::json::object* developer = nullptr;
            for (const boost::json::value& candidate : *developers) {
                // The ids are compared as JSON values, so the text "3" does not match the number
                // 3. The scan goes on after a hit, so of two developers with the same id the later
                // one is used.
                if (candidate.get_object().at("id") == project.at("developer_id")) {
                    developer = &candidate.get_object();
                }
            }
            // A project without its developer gives no launch. The ids stay free of gaps all the
            // same, because they are numbered from the launches already added and not from the
            // projects.
            if (developer == nullptr) {
                continue;
            }
            // Each at() throws when its key is absent, so every seeded project and developer must
            // carry all the fields copied here, even if only as null.
            boost::json::object launch{{"id", "li-crm-" + std::to_string(out.size() + 1)},
                                       {"project", boost::json::object{{"name", project.at("name")}}},
                                       {"developer",
                                        boost::json::object{{"name", developer->at("name")},
                                                            {"phone", developer->at("phone")},
                                                            {"website", developer->at("website")}}},
                                       {"area", project.at("location")},
                                       {"propertyType", project.at("property_type")},
                                       {"priceFrom", project.at("price_from")},
                                       {"handoverYear", project.at("handover_year")},
                                       {"paymentPlan", project.at("payment_plan")},
                                       {"status", "available"}};
            out.push_back(std::move(launch));
        }
    }
    // Numbers go on from the CRM launches: after eight of those, the first fixed record becomes
    // "li-9". An id written in a record below would be overwritten.
    const auto add = [&out](boost::json::object launch) {
        launch["id"] = "li-" + std::to_string(out.size() + 1);
        out.push_back(std::move(launch));
    };
    // In these braces Boost.JSON makes an object of a list whose entries are all pairs starting
    // with a text, and an array of any other list.
    add({{"project", {{"name", "Harbor Homes Creek Vista"}}},
         {"developer", {{"name", "Harbor Homes"}, {"phone", "+971 4 555 0101"}, {"website", "https://harborhomes.example"},
                        {"about", "Waterfront communities across Dubai Creek."}}},
         {"normalizedArea", "Dubai Creek Harbour"}, {"type", "apartment"}, {"starting_price", "AED 1,250,000"},
         {"handover", "Q4 2027"}, {"payment_plan", "60/40"}, {"status", "available"},
         {"description", "Two towers facing the creek, one to three bedrooms."}});
    // Flat names throughout, and a handover year with a fraction, so a reader cannot count on a
    // whole number.
    add({{"projectName", "HARBOR HOMES - Marina Point"}, {"developerName", "Harbor Homes"}, {"location", "Dubai Marina"},
         {"property_type", "apartment"}, {"price_from", 1990000}, {"handover_year", 2026.6}, {"status", "available"}});
    // Project and developer sit one level deeper under "data", while area, price and status stay
    // outside it, so a reader has to combine both levels.
    add({{"data", {{"project", {{"name", "Palm Crescent \"Shoreline Villas\""},
                                {"developer", {{"name", "Palm Crescent Developers"}, {"phone", "+971 4 555 0202"},
                                               {"website", "https://palmcrescent.example"}}}}}}},
         {"area", "Palm Jumeirah"}, {"assetType", "villa"}, {"minPrice", "from 8.5M"}, {"completionYear", "2028"},
         {"plan", "70/30"}, {"status", "AVAILABLE"}});
    add({{"name", "The Oasis \"Phase 2\""}, {"developer_name", "Oasis Living"}, {"location", "Dubai South"},
         {"propertyType", "townhouse"}, {"priceFrom", 2100000.0}, {"deliveryYear", 2029}, {"status", "available"}});
    // The phone stands under "contact" here. Sold-out and archived records are paged like the
    // others, since catalogueList filters nothing by status.
    add({{"title", "Skyline Heights"}, {"developer", {{"name", "Skyline Estates"}, {"contact", "+971 4 555 0303"}}},
         {"area", "Business Bay"}, {"type", "apartment"}, {"priceFrom", 1600000}, {"status", "sold_out"},
         {"summary", "Sold out at launch; resales only."}});
    add({{"project", {{"name", "Old Town Lofts"}}}, {"developer", {{"name", "Skyline Estates"}}}, {"area", "Downtown Dubai"},
         {"status", "Archived"}});
    // Archived only by "syncStatus": a reader that looks at "status" alone would take this launch
    // for an available one.
    add({{"project", {{"name", "Greenline Residences"}}}, {"developer", {{"name", "Oasis Living"}}},
         {"area", "Al Furjan"}, {"priceFrom", 980000}, {"syncStatus", "archived"}, {"status", "available"}});
    add({{"project", {{"name", "واحة الريم"}}}, {"developer", {{"name", "دار الواحة للتطوير"}, {"phone", "+971 2 555 0404"}}},
         {"area", "Mohammed Bin Rashid City"}, {"propertyType", "villa"}, {"priceFrom", "3,400,000"},
         {"handoverYear", 2027}, {"status", "available"}});
    add({{"project", {{"name", "Azure Bay"}}}, {"developer", {{"name", "  azure   coast real estate "}}},
         {"area", "Jumeirah Lake Towers"}, {"propertyType", "apartment"}, {"priceFrom", 1450000}, {"status", "inactive"}});
    // The one fixed record with no developer at all, and with a price of 0.
    add({{"project", {{"name", "Lone Launch"}}}, {"area", "Arabian Ranches"}, {"propertyType", "villa"},
         {"priceFrom", 0}, {"status", "available"}});
    // Twelve regular records bring the fixed part to 22, so even without CRM launches there are
    // three pages of ten. For i = 6: Meadow Park Communities, townhouse, price 850000 + 150000 =
    // 1000000, handover 2026 + 2 = 2028.
    for (int i = 1; i <= 12; ++i) {
        const std::string number = std::to_string(i);
        add({{"project", {{"name", "Meadow Park Cluster " + number}}},
             {"developer", {{"name", i % 2 == 0 ? "Meadow Park Communities" : "Sunrise Developments"},
                            {"website", i % 2 == 0 ? "https://meadowpark.example" : "https://sunrise.example"}}},
             {"area", "Jumeirah Village Circle"}, {"propertyType", i % 3 == 0 ? "townhouse" : "apartment"},
             {"priceFrom", 850000 + 25000 * i}, {"handoverYear", 2026 + i % 4}, {"paymentPlan", "50/50"},
             {"status", "available"}});
    }
    return out;
}

}  // namespace

// The handler keeps a plain pointer to this object, which must therefore outlive the server's use
// of the route.
void DemoBackend::installCatalogue(StubServer& server) {
    m_methodsByPath["/api/v1/launch-intelligence"] = "GET";
    server.on("GET", QStringLiteral("/api/v1/launch-intelligence"),
              [this](const RecordedRequest& request) { return catalogueList(request); });
}

ScriptedResponse DemoBackend::catalogueList(const RecordedRequest& request) {
    if (m_scenario == Scenario::down) {
        return finish(reply(503, boost::json::object{{"message", "Service unavailable."}}));
    }
    // Either header is enough. A key of blanks counts as missing because it is trimmed first.
    if (request.header("X-API-Key").trimmed().isEmpty() && request.header("Authorization").isEmpty()) {
        return finish(reply(401, boost::json::object{{"message", "An API key is required."}}));
    }
    // Taken once from the seeded CRM, so later CRM changes do not leak into the catalogue.
    static const boost::json::array all = launches(m_seed);
    // A missing, unreadable, zero or negative limit falls back to the full page. Without the check
    // on zero, a page would be empty and its next cursor would point at the same start again, so a
    // client would never reach the end.
    bool ok = false;
    const qsizetype limit = request.queryItem(u"limit").toLongLong(&ok);
    const std::size_t size = std::min<std::size_t>(kServedPageSize, ok && limit > 0 ? std::size_t(limit) : kServedPageSize);
    std::size_t start = 0;
    const QString cursor = request.queryItem(u"cursor");
    // The number after the six characters of "after-" is how many items come before the page. It
    // is held to the catalogue's size, so a cursor past the end gives an empty last page; an
    // unreadable number parses as 0 and gives the first page.
    if (cursor.startsWith(QStringLiteral("after-"))) {
        start = std::min<std::size_t>(all.size(), cursor.mid(6).toULongLong());
    }
    boost::json::array items;
    for (std::size_t i = start; i < std::min(all.size(), start + size); ++i) {
        items.push_back(all[i]);
    }
    // With 22 items and the cursor "after-20", the page holds two, next is 22 and the page is the
    // last, so the cursor is null. After the first page next is 10 and the cursor "after-10".
    const std::size_t next = start + items.size();
    const bool done = next >= all.size();
    boost::json::object meta{{"total", all.size()}, {"limit", size}, {"isDone", done},
                             {"nextCursor", done ? boost::json::value(nullptr)
                                                 : boost::json::value("after-" + std::to_string(next))}};
    return finish(reply(200, boost::json::object{{"items", std::move(items)}, {"meta", std::move(meta)}}));
}
