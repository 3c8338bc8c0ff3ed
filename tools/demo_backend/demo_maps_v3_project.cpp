// The stand-in's per-project resources of the public maps service: the project's detail (description,
// amenities, a seller for some), "/payment-plans" (a summary and plans with instalments, some unnamed),
// "/intelligence" (recorded project and area sales over a source period; every fifth project none),
// "/contacts" (sellers and directory agents with WhatsApp numbers written with "+" and blanks, a blank
// one, https profiles and one on plain http), and "/units" and "/media" (demo_maps_v3_units.cpp).
// ZELTO_DEMO_MAPS_V3_FAIL=intelligence,contacts,… makes each named resource ("overview" for the detail)
// answer 503 to its first three requests per project (the client's three tries), then normally.
#include "demo_maps_v3.h"

#include <QStringList>
#include <QtGlobal>

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace demo_maps_v3 {
namespace {

// Passes the status and body on unwrapped, so an error's object with "message" and a resource's
// own object both reach the client at the top level.
ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::jsonValue(status, body);
}

// Reads a string field without throwing. A missing key and a value of another kind both give an
// empty string, so texts joined from it simply lose that part.
std::string text(const boost::json::object& project, const char* key) {
    const boost::json::value* value = project.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// True while the named resource of the project should still fail.
bool scriptedFailure(const std::string& resource, const std::string& projectId) {
    // Read from the environment once, on the first call; changing the variable later has no effect
    // on the running process. Blanks around the names are trimmed and empty entries are dropped,
    // so an unset variable leaves the set empty and nothing fails.
    static const std::set<std::string> failing = [] {
        std::set<std::string> out;
        for (const QString& name : qEnvironmentVariable("ZELTO_DEMO_MAPS_V3_FAIL").split(u',', Qt::SkipEmptyParts)) {
            out.insert(name.trimmed().toStdString());
        }
        return out;
    }();
    if (!failing.contains(resource)) {
        return false;
    }
    // The counts live as long as the process and are shared by all callers, so the lock must cover
    // both the lookup and the increment.
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, int> seen;
    const std::lock_guard lock(guard);
    // A new key starts at 0 and is raised before the comparison, so requests one to three give 1,
    // 2 and 3 and fail, and the fourth gives 4 and passes. The key pairs resource with project, so
    // failing "contacts" for one project uses up nothing of another's.
    return ++seen[{resource, projectId}] <= 3;
}

boost::json::object detailOf(const boost::json::object& project, std::size_t index) {
    // A copy of the catalogue record, because the catalogue is shared and const; the extra fields
    // belong to this answer alone.
    boost::json::object detail = project;
    detail["description"] = "A " + text(project, "developer") + " project in " + text(project, "district") +
                            ": homes around a landscaped podium, minutes from the main road.";
    detail["amenities"] = boost::json::array{"Pool", "Gym", "Park", "Kids' play area"};
    if (index % 2 == 0) {
        detail["seller"] = text(project, "developer") + " Sales";
    }
    return detail;
}

boost::json::object paymentOf(const boost::json::object& project, std::size_t index) {
    boost::json::array plans = paymentPlanOf(index);
    // Counts on paymentPlanOf giving at least one plan whose "items" is a non-empty array of
    // objects. `first` and `items` point into `plans`, so they must not be used after the
    // push_back below, which may move its elements.
    boost::json::object& first = plans[0].as_object();
    first["description"] = "Pay in stages while the building rises.";
    boost::json::array& items = first["items"].as_array();
    items[0].as_object()["description"] = "20% on signing the reservation form";
    items.push_back({{"description", "40% on handover"}});
    // Projects 0, 3, 6 and so on get a second plan, which carries a description and items but no
    // name.
    if (index % 3 == 0) {
        plans.push_back({{"description", "For buyers who pay in full."},
                         {"items", boost::json::array{{{"description", "100% within 30 days"}}}}});
    }
    return {{"summary", project.at("paymentPlanSummary")}, {"plans", std::move(plans)}};
}

boost::json::object sale(std::size_t seed, bool area) {
    // Spreads prices from 850,000 to just under 3,250,000 by seed alone, so the same project shows
    // the same sales on each request. Seed 20: 2,740,000 % 2,400,000 = 340,000, giving 1,190,000.
    const double value = 850'000 + static_cast<double>((seed * 137'000) % 2'400'000);
    boost::json::object record{{"valueAed", value},
                               {"date", "2026-" + std::string(seed % 9 < 9 ? "0" : "") + std::to_string(1 + seed % 9) + "-1" +
                                            std::to_string(seed % 10)},
                               {"unitType", seed % 3 ? "Apartment" : "Villa"},
                               {"bedrooms", std::to_string(1 + seed % 4) + " BR"}};
    // Project sales carry the price per square foot whatever the seed; area sales with an odd seed
    // leave it out.
    if (!area || seed % 2 == 0) {
        record["pricePerSqftAed"] = 1'150.5 + static_cast<double>(seed % 7) * 25;
    }
    return record;
}

boost::json::object intelligenceOf(std::size_t index) {
    // Answers "available" with no sales, period or score reason, so a client has to cope with the
    // absent keys.
    if (index % 5 == 0) {
        return {{"availability", "available"}};
    }
    boost::json::array projectSales;
    // One to three sales: index 4 gives 1 + 4 % 3 = 2, from seeds 4 and 5.
    for (std::size_t i = 0; i < 1 + index % 3; ++i) {
        projectSales.push_back(sale(index + i, false));
    }
    boost::json::array areaSales;
    // The two seeds are neighbours, so exactly one is odd and lacks its price per square foot.
    // Index 4 uses 12 and 13, and 13 lacks it.
    for (std::size_t i = 0; i < 2; ++i) {
        areaSales.push_back(sale(index * 3 + i, true));
    }
    return {{"availability", "available"},
            {"projectSales", std::move(projectSales)},
            {"areaSales", std::move(areaSales)},
            {"sourcePeriod", {{"firstDate", "2025-01-01"}, {"latestDate", "2026-11-30"}}},
            {"scoreReason", "Fewer than five recorded sales in the connected period."}};
}

boost::json::object contactsOf(const boost::json::object& project, std::size_t index) {
    const std::string developer = text(project, "developer");
    boost::json::array items;
    items.push_back({{"name", "Mariam Al Suwaidi"},
                     {"kind", "seller"},
                     {"title", "Sales manager, " + developer},
                     {"languages", boost::json::array{"English", "Arabic"}},
                     {"phone", "+971 4 555 0101"},
                     {"whatsapp", "+971 50 555 01 01"},
                     {"email", "sales@" + std::string(index % 2 ? "developer" : "projects") + ".example"}});
    // Phone and WhatsApp hold the same digits in different groups, so comparing them as plain text
    // finds them unequal.
    items.push_back({{"name", "Omar Farouk"},
                     {"kind", "agent"},
                     {"title", "Off-plan specialist"},
                     {"languages", boost::json::array{"English", "Hindi"}},
                     {"source", "zeltoai"},
                     {"zeltoId", "ZLT-00A1B2C3D4E5F607"},
                     {"qovaId", "QV-" + std::to_string(4100 + index % 90)},
                     {"phone", "+971 55 010 2030"},
                     {"whatsapp", "+971 55 010 20 30"},
                     {"profileUrl", "https://zelto.ae/agents/omar-farouk"}});
    items.push_back({{"name", ""},
                     {"kind", "seller"},
                     {"whatsapp", "   "},
                     {"email", "info@" + std::string(index % 2 ? "developer" : "projects") + ".example"},
                     {"source", "zeltoai"},
                     {"profileUrl", "http://zelto.ae/agents/unnamed"}});
    return {{"items", std::move(items)}};
}

}  // namespace

ScriptedResponse projectResource(const RecordedRequest& request) {
    // Empty parts are dropped, so the leading slash does not shift the positions. value() gives an
    // empty string past the end: a path without a sixth part means the detail.
    const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);  // api maps v2 projects id [what]
    std::size_t index = 0;
    const std::string id = parts.value(4).toStdString();
    // The lookup comes before the scripted failure, so an unknown id gets its 404 at once and uses
    // up none of the counted failures.
    const boost::json::object* project = findProject(id, &index);
    if (project == nullptr) {
        return reply(404, boost::json::object{{"message", "Project not found."}});
    }
    const QString what = parts.value(5);
    const std::string resource = what.isEmpty() ? std::string("overview") : what.toStdString();
    // Runs ahead of the dispatch, so it also covers "units" and "media", whose bodies are built
    // elsewhere.
    if (scriptedFailure(resource, id)) {
        return reply(503, boost::json::object{{"message", "Service unavailable."}});
    }
    if (what.isEmpty()) {
        return reply(200, detailOf(*project, index));
    }
    if (what == QLatin1String("payment-plans")) {
        return reply(200, paymentOf(*project, index));
    }
    if (what == QLatin1String("units")) {
        return demoMapsV3Units(*project, index, request);
    }
    if (what == QLatin1String("media")) {
        return demoMapsV3Media(*project, index, request);
    }
    if (what == QLatin1String("intelligence")) {
        return reply(200, intelligenceOf(index));
    }
    if (what == QLatin1String("contacts")) {
        return reply(200, contactsOf(*project, index));
    }
    return reply(404, boost::json::object{{"message", "Not found."}});
}

}  // namespace demo_maps_v3
