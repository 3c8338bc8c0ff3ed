// The stand-in's units and media of one third-generation project. The catalogue's second project
// ("Marina Residences", the only one of that name) records 245 units, served 100 at a time by cursor ("units-100", "units-200"); its first two rows have
// no id and its last page names an earlier cursor again. Every other project records six units. The
// media answer holds photos, documents (one named by a 32-hex storage key, one whose address answers
// an HTML error page, one under "/assets/"), two unnamed floor plans and the brochure, all PDFs under
// "/media/documents/", which demoMapsV3Document serves.
#include "demo_maps_v3.h"
#include "demo_project_files.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <string>

namespace demo_maps_v3 {
namespace {

constexpr std::size_t kLargeUnits = 245;
constexpr std::size_t kSmallUnits = 6;
constexpr std::size_t kLargeProject = 1;

std::string idOf(const boost::json::object& project) {
    return std::string(project.at("id").as_string());
}

boost::json::object unitAt(const std::string& projectId, bool large, std::size_t n) {
    static constexpr std::array<const char*, 4> kTypes{"Studio Apartment", "1BR Apartment", "2BR Apartment",
                                                       "3BR Townhouse"};
    static constexpr std::array<const char*, 6> kStatuses{"available", "available", "recorded_available",
                                                          "availability_review", "reserved", "available"};
    static constexpr std::array<const char*, 3> kStocks{"developer", "resale", "offplan"};
    static constexpr std::array<const char*, 4> kViews{"Sea", "Marina", "Park", "City"};
    const std::size_t bedrooms = n % kTypes.size();
    const std::size_t floor = 2 + n % 38;
    boost::json::object unit{
        {"unitNumber", std::string(1, static_cast<char>('A' + n % 3)) + "-" + std::to_string(floor * 100 + n % 12 + 1)},
        {"type", kTypes[bedrooms]},
        {"bedrooms", static_cast<std::int64_t>(bedrooms)},
        {"sizeSqft", 420.0 + static_cast<double>(bedrooms) * 380.0 + static_cast<double>(n % 7) * 12.5},
        {"price", static_cast<std::int64_t>(650'000 + bedrooms * 700'000 + (n % 9) * 25'000)},
        {"currency", "AED"},
        {"floor", std::to_string(floor)},
        {"view", kViews[n % kViews.size()]},
        {"layout", bedrooms == 0 ? "Studio" : std::to_string(bedrooms) + "BR"},
        {"status", kStatuses[n % kStatuses.size()]},
        {"stock", kStocks[(n / kStatuses.size()) % kStocks.size()]},
    };
    if (n >= 2 || !large) {
        unit["id"] = projectId + "-u" + std::to_string(n);
    }
    return unit;
}

std::size_t cursorStart(const RecordedRequest& request) {
    const QString cursor = request.queryItem(u"cursor");
    return cursor.startsWith(QLatin1String("units-")) ? cursor.mid(6).toULongLong() : 0;
}


}  // namespace

ScriptedResponse demoMapsV3Units(const boost::json::object& project, std::size_t index, const RecordedRequest& request) {
    const std::string projectId = idOf(project);
    const bool large = index == kLargeProject;
    const std::size_t total = large ? kLargeUnits : kSmallUnits;
    const std::size_t limit = std::clamp<std::size_t>(request.queryItem(u"limit").toULongLong(), 1, 100);
    const std::size_t start = std::min(cursorStart(request), total);
    boost::json::array items;
    for (std::size_t n = start; n < std::min(total, start + limit); ++n) {
        items.push_back(unitAt(projectId, large, n));
    }
    boost::json::object page{{"total", total}, {"limit", limit}};
    if (start + limit < total) {
        page["nextCursor"] = "units-" + std::to_string(start + limit);
    } else if (start > 0) {
        // The last page names the first cursor again: a client that follows it loops.
        page["nextCursor"] = "units-" + std::to_string(limit);
    }
    return ScriptedResponse::jsonValue(200, boost::json::object{{"items", std::move(items)}, {"page", std::move(page)}});
}

ScriptedResponse demoMapsV3Media(const boost::json::object& project, std::size_t index, const RecordedRequest&) {
    const std::string folder = "/media/documents/" + idOf(project) + "/";
    const boost::json::value photo = project.at("photo");
    boost::json::array photos{photo};
    for (std::size_t i = 1; i <= 3; ++i) {
        photos.emplace_back("/media/projects/gallery-" + std::to_string((index + i) % 12) + ".png");
    }
    boost::json::array documents{
        {{"path", folder + "price-list.pdf"}, {"name", "9f86d081884c7d659a2feaa0c55ad015.pdf"}, {"type", "document"}},
        {{"url", folder + "brochure.pdf"}, {"title", "Project brochure"}, {"type", "document"}},
        {{"path", folder + "fact-sheet.pdf"}, {"label", "Fact sheet"}},
        {{"path", "/assets/buyer-guide.pdf"}, {"name", "Buyer guide"}},
    };
    boost::json::array floorPlans{folder + "floor-plan-a", {{"file", folder + "floor-plan-b"}}};
    return ScriptedResponse::jsonValue(200, boost::json::object{{"cover", photo},
                                                                {"photos", std::move(photos)},
                                                                {"documents", std::move(documents)},
                                                                {"floorPlans", std::move(floorPlans)},
                                                                {"brochure", folder + "brochure.pdf"}});
}

ScriptedResponse demoMapsV3Document(const RecordedRequest& request) {
    const QString name = request.path.section(u'/', -1);
    if (name == QLatin1String("fact-sheet.pdf")) {
        return ScriptedResponse::text(200, "<!doctype html><html><body><h1>Temporarily unavailable</h1></body></html>",
                                      "text/html; charset=utf-8");
    }
    return ScriptedResponse::text(200, demo_project_files::demoPdf("ZELTO " + name.toLatin1()), "application/pdf");
}

}  // namespace demo_maps_v3
