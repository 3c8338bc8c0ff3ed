// The stand-in for the market-intelligence service under "/api/intelligence/": a map snapshot of 24,000
// approved building points spread over the seeded Dubai districts of the map's outline (cohort hash and
// count, mixed yield and growth flags), the cohort-pinned directories of those buildings (240 pages of
// 100; every 40th row without an approved point) and of 226 official areas in English and Arabic, the
// directory search, identities and approved locations, the six categories (counts above and below 5,
// saved-record pages, aggregate-only new rents, withheld renewals, 404 and 503 service charges), the
// daily area activity (yesterday in Dubai, or the last available day), building research (fresh,
// expired, uncited, none) and the module API. Projects come from the third-generation map's catalogue.
// For the sheets: the first building's sales history has three pages and the second's second page
// points back to the first; the third building's publications lose access two minutes after the
// stand-in starts; every fifth building publishes another snapshot (the others share layouts and data
// date); project records carry payment plans, 55 amenities and documents on the public maps host and
// one elsewhere; Customer Twin answers a match outside the budget when the budget is below AED 500,000;
// a presentation lists two unavailable records after its slides.
// Scenarios: "intelligence-cohort-change" publishes a new cohort once while the building directory is
// read; "intelligence-down" answers 503 everywhere.
#include "demo_backend.h"

#include <boost/json.hpp>

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace demo_maps_v3 {
// projectById hands out pointers into this vector, so it must not change while an answer is being
// built.
const std::vector<boost::json::object>& catalogue();
}  // namespace demo_maps_v3

namespace {

// The constructor makes exactly this many buildings, and the directory loops use the same constant
// as their bound in place of the vector's size.
constexpr int kBuildings = 24'000;
// Must be at least the number of districts: the constructor divides by that number and then uses
// the quotient as a modulus.
constexpr int kAreas = 226;
// Both the default page size and the largest one a directory request can get.
constexpr int kPage = 100;
constexpr int kSearchPage = 50;

// SHA-256 as 64 lower-case hex digits. It gives cohorts, generations and ids that look real yet
// are the same at each start.
std::string hexOf(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
}

// A stable canonical id in UUID form.
std::string uuidOf(const std::string& seed) {
    // Positions 12 and 16 of the hash are skipped and replaced by a fixed 4 and 8, the places
    // where a UUID keeps its version and variant. The same seed gives the same id after a restart.
    const std::string h = hexOf(seed);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-4" + h.substr(13, 3) + "-8" + h.substr(17, 3) + "-" + h.substr(20, 12);
}

// District and area are positions in the lists the constructor works with, not ids. The area's
// position is what leads from a building to its area's name and id.
struct DemoBuilding {
    std::string id;
    std::string name;
    int district = 0;
    int area = 0;
    double lat = 0;
    double lng = 0;
};

struct DemoArea {
    std::string id;
    std::string name;
    std::string nameAr;
    int district = 0;
    double lat = 0;
    double lng = 0;
};

std::string isoDate(const QDate& date) {
    return date.toString(Qt::ISODate).toStdString();
}

// Dubai is four hours ahead of UTC all year, so shifting the clock and taking the date is enough:
// 21:00 UTC on the 16th is already the 17th there.
QDate dubaiToday() {
    return QDateTime::currentDateTimeUtc().addSecs(4 * 3600).date();
}

// Keeps the milliseconds, unlike generatedAt further down, which writes whole seconds.
std::string utcText(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

ScriptedResponse intelReply(int status, const boost::json::value& body) {
    return ScriptedResponse::jsonValue(status, body);
}

// Missing or non-numeric text gives the fallback. An explicit 0 is a valid number and is returned
// as such.
std::size_t numberParam(const RecordedRequest& request, QStringView name, std::size_t fallback) {
    bool ok = false;
    const std::size_t value = request.queryItem(name).toULongLong(&ok);
    return ok ? value : fallback;
}

}  // namespace

// One set of data shared by the routes. A building's position is its key throughout: buildings,
// searchTexts and the values of buildingIndex must agree on it. After construction only the
// cohort, its flag and the cached snapshot texts change.
struct DemoIntelligence {
    std::vector<DemoBuilding> buildings;
    std::vector<DemoArea> areas;
    std::map<std::string, int> buildingIndex;
    std::map<std::string, int> areaIndex;
    // Each building's name and area, lower case: what the directory's search looks in.
    std::vector<QString> searchTexts;
    // Directory requests can pin this value and are refused once it differs. version() takes its
    // first eight digits, so a new cohort brings a new snapshot version as well.
    std::string cohort = hexOf("zelto-cohort-2026-12");
    // Set when the cohort has been republished, so the change happens once and a client that
    // starts over can finish.
    bool cohortChanged = false;
    std::map<std::string, std::string> snapshotText;  // by cohort
    QDateTime startedAt;

    // Areas are made first because each building looks up the name of its area while its search
    // text is put together.
    DemoIntelligence(const map_tiles::Outline& outline, const QDateTime& started) : startedAt(started) {
        std::vector<map_tiles::District> districts = outline.districts;
        // An outline without districts would make the count zero and the divisions below invalid,
        // so one district stands in.
        if (districts.empty()) {
            districts.push_back({QStringLiteral("Dubai Marina"), QString::fromUtf8("دبي مارينا"), QPointF(55.138, 25.08)});
        }
        const int count = static_cast<int>(districts.size());
        for (int a = 0; a < kAreas; ++a) {
            // Areas are dealt out to the districts in turn. With 20 districts, area 45 goes to
            // district 5 as its sector 3.
            const int d = a % count;
            const int sector = a / count + 1;
            DemoArea area;
            area.id = uuidOf("area-" + std::to_string(a));
            area.name = districts[d].name.toStdString() + " Sector " + std::to_string(sector);
            area.nameAr = QString(districts[d].nameArabic + QString::fromUtf8(" القطاع ") + QString::number(sector)).toStdString();
            area.district = d;
            // Sectors lie on a small circle round the district's centre, each 1.7 radians further
            // on than the last, so they do not cover each other on the map.
            area.lat = districts[d].at.y() + 0.004 * std::sin(sector * 1.7);
            area.lng = districts[d].at.x() + 0.004 * std::cos(sector * 1.7);
            // The id is read here because the next line moves the area away.
            areaIndex[area.id] = a;
            areas.push_back(std::move(area));
        }
        for (int i = 0; i < kBuildings; ++i) {
            // Buildings are dealt out the same way; n is the building's place within its district.
            // With 20 districts, building 45 has d = 5 and n = 2.
            const int d = i % count;
            const int n = i / count;
            // The square root spreads the points evenly over the disc; a radius growing straight
            // with n would crowd the centre. With 1,200 buildings in a district it runs from about
            // 0.0004 to just under 0.018 degrees.
            const double radius = 0.018 * std::sqrt((n + 0.5) / (kBuildings / static_cast<double>(count)));
            // Each building turns by the golden angle, about 137.5 degrees, from the one before,
            // so the points form no visible spokes.
            const double angle = n * 2.399963;
            DemoBuilding b;
            b.id = uuidOf("building-" + std::to_string(i));
            b.district = d;
            // Stepping by the district count keeps the area inside the building's own district.
            // With 20 districts there are 11 choices: building 45 has n = 2 and gets area 45, and
            // building 265 has n = 13, which wraps to 2 and gets area 45 too.
            b.area = d + count * (n % (kAreas / count));
            b.name = districts[d].name.toStdString() + " Tower " + std::to_string(n + 1);
            b.lat = districts[d].at.y() + radius * std::sin(angle);
            // At Dubai's latitude a degree of longitude is about a tenth shorter than one of
            // latitude; the 1.1 makes the disc look round on the ground.
            b.lng = districts[d].at.x() + 1.1 * radius * std::cos(angle);
            // Index and search text are both filled before the building is moved into the list.
            buildingIndex[b.id] = i;
            // Lower-cased once here, so a search has to lower-case only what was typed and not
            // 24,000 names per request.
            searchTexts.push_back(QString::fromStdString(b.name + " " + areas[b.area].name).toLower());
            buildings.push_back(std::move(b));
        }
    }

    // Depends on the cohort alone, so answers given under the same cohort carry the same version.
    [[nodiscard]] std::string version() const { return "2026-12-17." + cohort.substr(0, 8); }
    // Positions 39, 79 and so on have no approved point: 600 of the 24,000 rows.
    [[nodiscard]] static bool directoryLocated(int index) { return index % 40 != 39; }

    [[nodiscard]] boost::json::object geometry(const DemoBuilding& b) const {
        // GeoJSON puts longitude first. The two bare numbers become a JSON array.
        return {{"type", "Point"}, {"coordinates", {b.lng, b.lat}}};
    }

    // Builds the large text on the first request for a cohort and returns the kept copy
    // afterwards, so its generatedAt does not move between requests. The reference stays good
    // because a std::map does not relocate its entries when others are added.
    [[nodiscard]] const std::string& snapshot() {
        // Looking up a new cohort adds an empty text, and empty is what marks it as not built yet.
        std::string& text = snapshotText[cohort];
        if (!text.empty()) {
            return text;
        }
        boost::json::array features;
        features.reserve(buildings.size());
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            const DemoBuilding& b = buildings[i];
            // The review marks repeat every 9 and every 11 buildings, so they fall on different
            // buildings and only now and then on the same one.
            boost::json::object properties{{"canonicalBuildingId", b.id},
                                           {"nameEn", b.name},
                                           {"areaName", areas[b.area].name},
                                           {"canonicalAreaId", areas[b.area].id},
                                           {"locationStatus", "approved_building_point"},
                                           {"validationStatus", i % 9 == 4 ? "pending" : "verified"},
                                           {"financialReviewPending", i % 11 == 6},
                                           {"salePriceReviewPending", false}};
            // For positions 2, 7, 12 and so on the key is left out, not sent as null or zero. The
            // others range from 4.5 to 8.4.
            if (i % 5 != 2) {
                properties["grossYieldPct"] = 4.5 + static_cast<double>(i % 40) / 10.0;
            }
            // Growth is missing on another rhythm, so the two figures occur together, singly and
            // not at all: building 7 has neither. Values run from 0 to 14.5.
            if (i % 3 != 1) {
                properties["capitalAppreciationPct"] = static_cast<double>(i % 30) / 2.0;
            }
            features.push_back({{"type", "Feature"}, {"properties", std::move(properties)}, {"geometry", geometry(b)}});
        }
        // The profile count and the number of features both come from the same set of buildings
        // and must stay equal, since a reader can check one against the other.
        const boost::json::object answer{
            {"snapshotVersion", version()},
            {"generatedAt", utcText(QDateTime::currentDateTimeUtc().addSecs(-7200))},
            {"cohort", {{"sha256", cohort}, {"cohortProfiles", kBuildings}}},
            {"buildings", {{"type", "FeatureCollection"}, {"features", std::move(features)}}}};
        text = boost::json::serialize(answer);
        return text;
    }

    // The index is not checked here. Callers take it from buildingIndex or from a loop that stops
    // at kBuildings.
    [[nodiscard]] boost::json::object directoryRow(int index) const {
        const DemoBuilding& b = buildings[static_cast<std::size_t>(index)];
        return {{"id", b.id},
                {"rootId", b.id},
                {"name", b.name},
                {"officialAreaName", areas[b.area].name},
                {"canonicalAreaId", areas[b.area].id},
                {"identityStatus", "verified"},
                {"locationStatus", directoryLocated(index) ? "approved_building_point" : "location_pending"}};
    }

    // Like directoryRow it expects a valid position, from areaIndex or a loop bounded by kAreas.
    [[nodiscard]] boost::json::object areaRow(int index) const {
        const DemoArea& a = areas[static_cast<std::size_t>(index)];
        return {{"id", a.id},
                {"officialName", a.name},
                {"officialNameAr", a.nameAr},
                {"canonicalAreaId", a.id},
                {"center", {{"lat", a.lat}, {"lng", a.lng}}}};
    }

    // The building's published figures: a layout with enough evidence and one below the threshold of 5.
    [[nodiscard]] boost::json::object metrics(const std::string& scopeType, const std::string& id, int index) const {
        // Ranges from 900,000 to 2,125,000 and repeats after 50 positions.
        const double price = 900'000 + (index % 50) * 25'000;
        // The end date is not part of the period: it covers twelve months up to and including 30
        // November 2026.
        const boost::json::object period{{"start", "2025-12-01"}, {"endExclusive", "2026-12-01"}};
        // The 1BR yield is worked out from its own rent and price, rounded to one decimal: 82,000
        // over 900,000 gives 9.1. Its rent count of 9 is the 6 new and 3 renewed contracts. The
        // 2BR counts of 3 and 2 fall below the threshold, though its figures are still sent.
        boost::json::array layouts{
            boost::json::object{
                {"key", "1BR"}, {"status", "verified"}, {"period", period},
                {"evidence", {{"validationStatus", "verified"}, {"appreciation", {{"1y", {{"salesSampleSize", 14}}}}}}},
                {"yieldRentBasis", "same_layout_median_sale_and_annual_rent"},
                {"sales", {{"count", 14}, {"pricePerSqftCount", 12}, {"medianPriceAED", price}}},
                {"rentals",
                 {{"all", {{"count", 9}, {"medianAnnualRentAED", 82'000}}},
                  {"new", {{"count", 6}, {"medianAnnualRentAED", 85'000}}},
                  {"renewal", {{"count", 3}, {"medianAnnualRentAED", 78'000}}}}},
                {"returns", {{"grossYieldPct", std::round(82'000 / price * 1000) / 10}, {"appreciationPct", {{"1y", 4.5}}}}}},
            boost::json::object{{"key", "2BR"}, {"status", "verified"}, {"period", period},
                                {"evidence", {{"validationStatus", "verified"}}},
                                {"sales", {{"count", 3}, {"medianPriceAED", price * 1.6}}},
                                {"rentals", {{"all", {{"count", 2}, {"medianAnnualRentAED", 120'000}}},
                                             {"new", {{"count", 2}, {"medianAnnualRentAED", 125'000}}}}},
                                {"returns", {{"grossYieldPct", 7.1}}}}};
        // Positions 4, 9, 14 and so on report a version that differs from the snapshot's, so a
        // reader meets figures from another publication. The index may be an area's, so areas at
        // those positions do the same.
        boost::json::object out{{"status", "validated"},
                                {"snapshotVersion", index % 5 == 4 ? version() + "-republished" : version()},
                                {"asOfDate", isoDate(dubaiToday().addDays(-1))},
                                {"scope", {{"type", scopeType}, {"id", id}}},
                                {"layouts", std::move(layouts)}};
        expiring(out, index);
        return out;
    }

    // The third building's publications lose access two minutes after the stand-in started.
    void expiring(boost::json::object& publication, int index) const {
        // Only the time is written; the publication is still answered after it has passed, and
        // acting on it is up to the reader. A caller with no building passes -1, which never
        // matches.
        if (index == 2) {
            publication["accessExpiresAt"] = utcText(startedAt.addSecs(120));
        }
    }
};

// The buildings and areas, made when an answer first needs them: most roads never open the intelligence
// map, and making the 24,000 buildings took a quarter of the stand-in's start.
class LazyIntelligence {
public:
    // Keeps a reference and notes the start time; no building is made here.
    explicit LazyIntelligence(const map_tiles::Outline& outline) : m_outline(outline) {}

    // With several first requests at once, one builds the data and the others wait for it. If
    // building throws, the next call tries again.
    DemoIntelligence& operator*() {
        std::call_once(m_made, [this] { m_data.emplace(m_outline, m_startedAt); });
        return *m_data;
    }
    DemoIntelligence* operator->() { return &**this; }

private:
    const map_tiles::Outline& m_outline;  // the seed's, which outlives the handlers
    // Taken when the routes are installed and not at first use, so the two minutes of the third
    // building run from the start even if the map is opened late.
    const QDateTime m_startedAt = QDateTime::currentDateTimeUtc();
    std::once_flag m_made;
    // Empty until the first access. Going through the operators is the only way in, which ensures
    // it is filled before it is read.
    std::optional<DemoIntelligence> m_data;
};

namespace {

// What the handlers hold: reads as the intelligence itself (intel->buildings, *intel).
struct IntelligenceHandle {
    // Each handler holds a copy of this pointer, so the data lives as long as any of them and they
    // all see the same cohort.
    std::shared_ptr<LazyIntelligence> lazy;
    // A const handle still gives access to data that can be changed. The handlers need that:
    // lambdas hold their captures as const, yet the building directory replaces the cohort.
    DemoIntelligence* operator->() const { return &**lazy; }
    DemoIntelligence& operator*() const { return **lazy; }
};

}  // namespace

namespace {

using Intel = DemoIntelligence;

// Answers one category of a building or area whose index the caller has already found. The figures
// and the two kinds of rents have shapes of their own and are dealt with first; what is left must
// be one of the three categories with saved records.
ScriptedResponse categoryAnswer(Intel& intel, const std::string& kind, const std::string& id, int index,
                                const std::string& segment, const RecordedRequest& request) {
    const std::string scopeType = kind == "buildings" ? "building" : "area";
    if (segment == "metrics") {
        return intelReply(200, intel.metrics(scopeType, id, index));
    }
    // Totals without single records. The figures repeat those under "new" in metrics(), so both
    // must be changed together. The 2BR count of 2 is below the threshold of 5.
    if (segment == "rentals/new") {
        const boost::json::object period{{"start", "2025-12-01"}, {"endExclusive", "2026-12-01"}};
        return intelReply(
            200, boost::json::object{
                     {"aggregateOnly", true},
                     {"status", "validated"},
                     {"scope", {{"type", scopeType}, {"id", id}}},
                     {"snapshotVersion", intel.version()},
                     {"category", "new"},
                     {"layouts", {boost::json::object{{"key", "1BR"}, {"count", 6}, {"medianAnnualRentAED", 85'000}, {"period", period}},
                                  boost::json::object{{"key", "2BR"}, {"count", 2}, {"medianAnnualRentAED", 125'000}, {"period", period}}}}});
    }
    // Withheld is a normal answer with status 200; the reader learns of it from the body.
    if (segment == "rentals/renewal") {
        return intelReply(200, boost::json::object{{"status", "withheld"}, {"scope", {{"type", scopeType}, {"id", id}}},
                                                   {"reason", "Fewer than 5 renewals were registered."}});
    }
    // Leads from the path segment to the name used inside the answer. They differ only for service
    // charges.
    const std::map<std::string, std::string> savedNames = {{"sales", "sales"}, {"rentals", "rentals"}, {"service-charges", "serviceCharges"}};
    const auto saved = savedNames.find(segment);
    if (saved == savedNames.end()) {
        return intelReply(404, boost::json::object{{"error", "Unknown category"}});
    }
    // Positions 3, 10, 17 and so on have none published, and 5, 12, 19 are unavailable for now, so
    // a client can be seen telling "nothing there" from "try later".
    if (segment == "service-charges" && index % 7 == 3) {
        return intelReply(404, boost::json::object{{"error", "No service charges are published for this building."}});
    }
    if (segment == "service-charges" && index % 7 == 5) {
        return intelReply(503, boost::json::object{{"error", "Service charges are being republished."}});
    }
    // Areas have no saved records. They get a short "empty" answer without page or generation
    // fields.
    if (scopeType != "building") {
        return intelReply(200, boost::json::object{{"status", "empty"}, {"scope", {{"type", scopeType}, {"id", id}}}});
    }
    // Pages count from 0, and a request without the parameter gets the first.
    const std::size_t pageNo = numberParam(request, u"page", 0);
    // Ties the pages of one history together. It depends on the building and category only, so a
    // cohort change does not interrupt a client halfway through the pages.
    const std::string generation = hexOf("generation-" + id + "-" + saved->second);
    // The first request cannot know the generation and may leave it out. One that is sent must
    // match, or the client would join pages of two different histories.
    if (request.queryItem(u"generation").size() > 0 && request.queryItem(u"generation").toStdString() != generation) {
        return intelReply(409, boost::json::object{{"error", "The saved history changed."}});
    }
    constexpr int kPageSize = 20;
    // 55 records make pages of 20, 20 and 15; the usual 25 make 20 and 5.
    const int kTotal = kind == "buildings" && index == 0 && saved->second == "sales" ? 55 : 25;
    boost::json::array records;
    // r counts through the whole history: page 2 of 55 records covers 40 to 54. A page past the
    // end runs no round and is reported as "empty".
    for (int r = static_cast<int>(pageNo) * kPageSize; r < std::min(kTotal, static_cast<int>(pageNo + 1) * kPageSize); ++r) {
        // The id contains the running number, so records from different pages never share one.
        boost::json::object record{{"id", id.substr(0, 8) + "-" + saved->second + "-" + std::to_string(r)},
                                   {"canonicalBuildingId", id},
                                   {"amountAED", 850'000 + r * 10'000}};
        if (saved->second != "serviceCharges") {
            // Newest first, nine days apart. Service charges carry a year in place of a date,
            // cycling through 2026, 2025 and 2024.
            record["date"] = isoDate(QDate(2026, 11, 28).addDays(-9 * r));
        } else {
            record["year"] = 2026 - r % 3;
        }
        records.push_back(std::move(record));
    }
    // The status looks at the records before the last entry moves them away; keep that order. The
    // content hash comes from the generation, so it is the same on each page.
    boost::json::object answer{{"contract", "zelto-saved-building-records-v1"},
                               {"schemaVersion", 1},
                               {"canonicalBuildingId", id},
                               {"rootId", id},
                               {"category", saved->second},
                               {"status", records.empty() ? "empty" : "published"},
                               {"sourceScope", "building"},
                               {"generation", generation},
                               {"categoryContentSha256", hexOf("content-" + generation)},
                               {"page", pageNo},
                               {"pageSize", kPageSize},
                               {"capturedRecords", kTotal},
                               {"linkedRecords", kTotal},
                               {"asOfDate", isoDate(dubaiToday().addDays(-1))},
                               {"sourceSnapshotAt", utcText(QDateTime::currentDateTimeUtc().addSecs(-86'400))},
                               {"records", std::move(records)}};
    // Null ends the paging. With 55 records, page 1 gives 2 because 40 are covered so far, and
    // page 2 gives null because 60 is past the end.
    answer["nextPage"] = (pageNo + 1) * kPageSize < static_cast<std::size_t>(kTotal) ? boost::json::value(pageNo + 1)
                                                                                      : boost::json::value(nullptr);
    // Without this the second building's page 1 would be its last, with a null here. A client that
    // follows the number blindly would go round for ever, so it has to notice a page it has
    // already read.
    if (kind == "buildings" && index == 1 && pageNo == 1) {
        answer["nextPage"] = 0;  // a page pointing back to the first
    }
    intel.expiring(answer, kind == "buildings" ? index : -1);
    return intelReply(200, answer);
}

// Half an hour after the day ended in Dubai, and never in the future.
std::string generatedAt(const QDate& day) {
    // 00:30 Dubai time on the following day: for 16 December that is 20:30 UTC on the 16th.
    const QDateTime published(day.addDays(1), QTime(0, 30), QTimeZone(4 * 3600));
    // Just after midnight in Dubai that moment is still to come, so yesterday's figures are then
    // dated two minutes ago instead.
    const QDateTime latest = QDateTime::currentDateTimeUtc().addSecs(-120);
    return (published < latest ? published : latest).toUTC().toString(Qt::ISODate).toStdString();
}

// Builds the ranking list and the map points in one pass, so they carry the same figures. With
// lastAvailable set, the figures are those of the day before the requested one, while
// requestedDate still repeats what was asked.
boost::json::object activityAnswer(const Intel& intel, const QDate& requested, bool lastAvailable) {
    const QDate date = lastAvailable ? requested.addDays(-1) : requested;
    const std::string day = isoDate(date);
    boost::json::array rows;
    boost::json::array features;
    std::int64_t total = 0;
    for (std::size_t a = 0; a < intel.areas.size(); ++a) {
        const DemoArea& area = intel.areas[a];
        // Worked out from the area's position and the day of the month, so repeated requests for a
        // day agree. Position 3 on the 16th gives 111 + 176 = 287, which leaves 47; the range is 0
        // to 59.
        const int sales = static_cast<int>((a * 37 + static_cast<std::size_t>(date.day()) * 11) % 60);
        // Follows the place in the list, so ranks run from 1 upwards without gaps or ties.
        const int rank = static_cast<int>(a) + 1;
        // The rank is looked at first: the leading ten are "top10" whatever they sold, and only
        // the others are split at 20 sales.
        const char* band = rank <= 10 ? "top10" : (sales >= 20 ? "average" : "low");
        // Added up from the same numbers that go into the rows, so the total always equals their
        // sum.
        total += sales;
        const std::string official = "DLD-" + std::to_string(100 + a);
        rows.push_back({{"canonicalAreaId", area.id}, {"officialAreaId", official}, {"nameEn", area.name},
                        {"nameAr", area.nameAr}, {"dailySalesCount", sales}, {"dailySalesRank", rank},
                        {"activityBand", band}});
        // The point is marked approximate and not an official centre, and it repeats the id, rank
        // and band of the row so the map can be drawn without the list.
        features.push_back(
            {{"type", "Feature"},
             {"id", area.id},
             {"geometry", {{"type", "Point"}, {"coordinates", {area.lng, area.lat}}}},
             {"properties",
              {{"canonicalAreaId", area.id}, {"entityType", "area"}, {"approximate", true}, {"officialCentre", false},
               {"locationSourceUrl", "https://www.openstreetmap.org/node/" + std::to_string(3000000 + a)},
               {"officialAreaId", official}, {"nameEn", area.name}, {"dailySalesCount", sales}, {"dailySalesRank", rank},
               {"activityBand", band}, {"dailySalesDate", day}}}});
    }
    // Read before the rows are moved into the answer. The same count fills the coverage fields,
    // which therefore report no unmapped area.
    const std::size_t areaCount = rows.size();
    boost::json::object answer{
        {"status", "verified"},
        {"date", day},
        {"requestedDate", isoDate(requested)},
        {"publicationGeneratedAt", generatedAt(date)},
        {"areaCount", areaCount},
        {"totalSalesCount", total},
        {"areas", std::move(rows)},
        {"mapCoverage", {{"status", "available"}, {"date", day}, {"approximate", true}, {"totalAreaCount", areaCount},
                         {"mappedAreaCount", areaCount}, {"unmappedAreaCount", 0}}},
        {"mapActivity", {{"type", "FeatureCollection"}, {"features", std::move(features)}}}};
    // These fields appear only when an earlier day replaces the requested one. The hashes depend
    // on the day alone, so two requests for it name the same publication.
    if (lastAvailable) {
        answer["isLastAvailable"] = true;
        answer["availability"] = "last_available";
        answer["latestCompletedDubaiDate"] = isoDate(requested);
        answer["coverage"] = "complete";
        answer["rankingCoverage"] = "all_official_areas";
        answer["snapshotVersion"] = hexOf("activity-" + day);
        answer["manifestSha256"] = hexOf("manifest-" + day);
        answer["source"] = {{"authority", "DLD"}, {"url", "https://www.dubailand.gov.ae/en/open-data/real-estate-data/"}};
    }
    return answer;
}

// The last digit of the building's position picks the variant. The route refuses those ending in 3
// before it gets here, so they have no case of their own.
boost::json::object researchAnswer(const std::string& id, int index) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    boost::json::array sources{
        boost::json::object{{"id", "s1"}, {"title", "Dubai Land Department open data"},
                            {"url", "https://www.dubailand.gov.ae/en/open-data/real-estate-data/"}},
        boost::json::object{{"id", "s2"}, {"title", "Roads and Transport Authority: metro network"},
                            {"url", "https://www.rta.ae/wps/portal/rta/ae/public-transport/metro"}}};
    // Positions ending in 2 cite "s9", which is not among the sources above, so the summary's
    // reference leads nowhere.
    const std::string cited = index % 10 == 2 ? "s9" : "s1";
    // Positions ending in 1 are dated eight days back, the others two. The identity hash must be
    // formed exactly as in the evidence answer, or the two would not belong together.
    return {{"status", "available"},
            {"generatedAt", utcText(index % 10 == 1 ? now.addDays(-8) : now.addSecs(-2 * 86'400))},
            {"buildingId", id},
            {"identityHash", hexOf("identity-" + id)},
            {"checker", {{"approved", true}, {"model", "checker-2"}}},
            {"sources", std::move(sources)},
            {"summary", {boost::json::object{{"text", "A residential tower with steady registered sales over the past year."},
                                             {"sourceIds", {cited}}}}},
            {"highlights", {boost::json::object{{"text", "Within walking distance of a metro station."}, {"sourceIds", {"s2"}}}}},
            {"considerations", {boost::json::object{{"text", "Service charges are above the district median."},
                                                    {"sourceIds", {"s1"}}}}}};
}

// ---- Module API ------------------------------------------------------------------------------------------

const boost::json::object* projectById(const std::string& id) {
    // Searches the catalogue from the start and returns a pointer into it, or null for an unknown
    // id; callers test for null before using it.
    for (const boost::json::object& project : demo_maps_v3::catalogue()) {
        if (project.at("id").as_string() == id) {
            return &project;
        }
    }
    return nullptr;
}

// A missing "ids" and one that is not an array both become an empty list, which modulePost answers
// with 422. The entries are not checked here, so callers test each for being a string.
boost::json::array idsOf(const boost::json::object& body) {
    const boost::json::value* ids = body.if_contains("ids");
    return ids != nullptr && ids->is_array() ? ids->get_array() : boost::json::array();
}

ScriptedResponse refuse(int status, const char* text) {
    return intelReply(status, boost::json::object{{"error", text}});
}

// The first path segment picks the module and the second, if present, one record in it. A missing
// segment reads as empty text, which is how a list is told from a single record.
ScriptedResponse moduleGet(const Intel& intel, const QString& path, const RecordedRequest& request) {
    // Empty parts are skipped, so the leading slash does no harm and "/projects/" is treated like
    // "/projects".
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString name = parts.value(0);
    const std::string id = parts.value(1).toStdString();
    if (name == "tools") {
        boost::json::array tools;
        for (const char* tool : {"compare", "customer-twin", "opportunities", "deal-check", "mortgage-cash", "present"}) {
            tools.push_back({{"id", tool}});
        }
        return intelReply(200, boost::json::object{
                                   {"items", std::move(tools)},
                                   {"limits", {{"maxIds", 4}}},
                                   {"get", {"/tools", "/capabilities", "/filters", "/markets", "/projects", "/areas"}},
                                   {"post", {"/compare", "/customer-twin/matches", "/opportunities", "/tools/deal-check",
                                             "/tools/mortgage-cash", "/present"}},
                                   {"unsupported", {"AI Customer Twin"}}});
    }
    if (name == "capabilities") {
        return intelReply(200, boost::json::object{{"scopes", {"project", "building", "area"}}, {"maxSelection", 10}});
    }
    if (name == "filters") {
        boost::json::array areaNames;
        // Bounded by the list's size as well as by 12, as the developers below are by 8, so a
        // short list does not read past its end.
        for (std::size_t a = 0; a < 12 && a < intel.areas.size(); ++a) {
            areaNames.push_back(boost::json::string(intel.areas[a].name));
        }
        boost::json::array developers;
        for (std::size_t p = 0; p < 8 && p < demo_maps_v3::catalogue().size(); ++p) {
            developers.push_back(demo_maps_v3::catalogue()[p].at("developer"));
        }
        return intelReply(200, boost::json::object{{"areas", std::move(areaNames)},
                                                   {"developers", std::move(developers)},
                                                   {"validationStatuses", {"verified", "pending"}},
                                                   {"propertyTypes", {"apartment", "villa", "townhouse"}}});
    }
    // The counts are whole-number shares of the buildings: 20,572 with sales and 19,200 with
    // rentals.
    if (name == "markets") {
        return intelReply(200, boost::json::object{
                                   {"items", {boost::json::object{{"id", "dubai"}, {"name", "Dubai"}, {"buildings", kBuildings}}}},
                                   {"profiles", kBuildings},
                                   {"withSales", kBuildings - kBuildings / 7},
                                   {"withRentals", kBuildings - kBuildings / 5},
                                   {"meta", {{"generatedAt", utcText(QDateTime::currentDateTimeUtc().addSecs(-3600))}}}});
    }
    if (name == "areas") {
        if (!id.empty()) {
            const auto found = intel.areaIndex.find(id);
            return found == intel.areaIndex.end() ? refuse(404, "Area not found") : intelReply(200, intel.areaRow(found->second));
        }
        // The whole list goes out in one answer here, unlike the area directory, which hands it
        // out in pages.
        boost::json::array items;
        for (int a = 0; a < kAreas; ++a) {
            items.push_back(intel.areaRow(a));
        }
        return intelReply(200, boost::json::object{{"items", std::move(items)}});
    }
    // Must stand before the list branch, which looks at the name only and would otherwise answer
    // for a single project too.
    if (name == "projects" && !id.empty()) {
        const boost::json::object* project = projectById(id);
        if (project == nullptr) {
            return refuse(404, "Project not found");
        }
        // A copy, so the fields added below stay out of the shared catalogue and its list answers.
        boost::json::object detail = *project;
        detail["catalogueFresh"] = true;
        detail["description"] = "## Overview\nA published project in " + std::string(project->at("district").as_string()) + ".";
        detail["checkedAt"] = isoDate(dubaiToday().addDays(-2));
        detail["constructionStatus"] = "under_construction";
        boost::json::array amenities;
        for (int a = 1; a <= 55; ++a) {
            amenities.push_back(boost::json::string("Amenity " + std::to_string(a)));
        }
        detail["amenities"] = std::move(amenities);
        // The percentages come as a number, as the text "40%" and as a number again, adding up to
        // 100; the second plan has an empty name and an item with no percentage. A reader has to
        // cope with each of these.
        detail["paymentPlan"] = boost::json::array{
            boost::json::object{{"name", "60/40"},
                                {"items", {boost::json::object{{"name", "Down payment"}, {"percentage", 20}},
                                           boost::json::object{{"name", "During construction"}, {"percentage", "40%"}},
                                           boost::json::object{{"name", "On handover"}, {"percentage", 40}}}}},
            boost::json::object{{"name", ""}, {"items", {boost::json::object{{"name", "Post handover"}}}}}};
        // The first two paths are relative and need a host put in front; the third is a complete
        // address on a different one.
        detail["documents"] = boost::json::array{
            boost::json::object{{"name", "Brochure"}, {"path", "/media/documents/" + id + "/brochure.pdf"}},
            boost::json::object{{"name", "Floor plans"}, {"path", "/media/documents/" + id + "/floor-plans.pdf"}},
            boost::json::object{{"name", "Elsewhere"}, {"path", "https://files.example.com/" + id + ".pdf"}}};
        return intelReply(200, detail);
    }
    if (name == "projects") {
        const QString search = request.queryItem(u"search").trimmed().toLower();
        // 50 when nothing usable is sent, and never more than 100.
        const std::size_t limit = std::min<std::size_t>(numberParam(request, u"limit", 50), 100);
        // The cursor counts matching projects, not places in the catalogue, so it is only
        // meaningful with the search it was given for.
        const std::size_t start = numberParam(request, u"cursor", 0);
        boost::json::array items;
        std::size_t seen = 0;
        std::size_t next = 0;
        const auto& catalogue = demo_maps_v3::catalogue();
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const boost::json::object& project = catalogue[i];
            const QString haystack = QString::fromStdString(std::string(project.at("name").as_string()) + " " +
                                                            std::string(project.at("developer").as_string()) + " " +
                                                            std::string(project.at("district").as_string()))
                                         .toLower();
            if (!search.isEmpty() && !haystack.contains(search)) {
                continue;
            }
            // Skips the matches that earlier pages have handed out: with a cursor of 50, matches 0
            // to 49 are passed over.
            if (seen++ < start) {
                continue;
            }
            // Reached only when one more match exists beyond a full page, so a cursor never leads
            // to an empty page. With 120 matches and a limit of 50 the cursors are 50, then 100,
            // then null.
            if (items.size() == limit) {
                next = start + limit;
                break;
            }
            items.push_back(project);
        }
        // Zero means that the loop ended without finding more and is sent as null. The cursor goes
        // out as text, which numberParam reads back.
        boost::json::object page{{"nextCursor", next ? boost::json::value(std::to_string(next)) : boost::json::value(nullptr)}};
        return intelReply(200, boost::json::object{{"items", std::move(items)}, {"page", std::move(page)}});
    }
    return refuse(404, "Unsupported module");
}

// Answers the modules that take a body. The calculator comes first because it works without a
// selection; the rest need at least one id.
ScriptedResponse modulePost(const Intel& intel, const QString& path, const QByteArray& raw) {
    boost::json::object body;
    try {
        // Malformed text makes parse throw and a body that is not an object makes as_object throw,
        // so both end in the same 400.
        body = boost::json::parse(raw.toStdString()).as_object();
    } catch (...) {
        return refuse(400, "A JSON object is required");
    }
    const boost::json::array ids = idsOf(body);
    const boost::json::value scope = body.contains("scope") ? body.at("scope") : boost::json::value(nullptr);
    if (path == "/tools/mortgage-cash") {
        // Gives -1 for a field that is missing or not a number. A missing rate, term, purchase
        // cost or finance fee is thereby caught by the test for negative values.
        const auto number = [&body](const char* key) {
            const boost::json::value* v = body.if_contains(key);
            return v != nullptr && v->is_number() ? v->to_number<double>() : -1.0;
        };
        const double principal = number("priceAED") - number("downPaymentAED");
        // From per cent a year to a fraction a month, that is divided by 100 and by 12: 4.8
        // becomes 0.004.
        const double monthlyRate = number("annualRatePct") / 1200.0;
        const double months = number("years") * 12;
        // A rate of zero and a loan of zero are allowed. A term of zero is not, because the
        // payment is divided over the months.
        if (principal < 0 || monthlyRate < 0 || months <= 0 || number("purchaseCostsAED") < 0 || number("financeFeesAED") < 0) {
            return refuse(422, "Enter all calculator assumptions");
        }
        // The usual formula for equal monthly payments. At a zero rate it would be zero over zero,
        // so the loan is simply split: 1,200,000 over 240 months is 5,000 a month.
        const double monthly = monthlyRate == 0 ? principal / months
                                                : principal * monthlyRate / (1 - std::pow(1 + monthlyRate, -months));
        const double upfront = number("downPaymentAED") + number("purchaseCostsAED") + number("financeFeesAED");
        // The figures are rounded to two decimals only on the way out. The interest comes from the
        // unrounded payment, so it can differ slightly from the shown payment times the months.
        return intelReply(200, boost::json::object{
                                   {"status", "calculated"},
                                   {"inputs", body},
                                   {"cashPurchase", {{"upfrontAED", number("priceAED") + number("purchaseCostsAED")}}},
                                   {"financedPurchase",
                                    {{"principalAED", principal},
                                     {"monthlyPaymentAED", std::round(monthly * 100) / 100},
                                     {"upfrontAED", upfront},
                                     {"totalInterestAED", std::round((monthly * months - principal) * 100) / 100}}}});
    }
    // From here on each module works on the selection, and deal-check takes the first id without
    // looking again. An unknown module sent without ids therefore gets this 422 and not the 404 at
    // the end.
    if (ids.empty()) {
        return refuse(422, "Select candidates first");
    }
    // Both modules look an id up as a building first and as a project second, then part ways: a
    // comparison reports failures row by row, a presentation has no slide for them.
    if (path == "/compare" || path == "/present") {
        boost::json::array items;
        for (const boost::json::value& id : ids) {
            // An id that is not text becomes an empty string and is looked up like any other.
            const std::string text = id.is_string() ? std::string(id.get_string()) : std::string();
            const auto building = intel.buildingIndex.find(text);
            const boost::json::object* project = projectById(text);
            boost::json::object item{{"id", text}};
            if (path == "/compare") {
                // One row per id: the record's detail-shaped source answer, or the status it failed with.
                boost::json::object data;
                if (building != intel.buildingIndex.end()) {
                    // The same parts as the identity route's answer, so one reader can handle
                    // both.
                    data = {{"identity", intel.directoryRow(building->second)},
                            {"meta", {{"snapshotVersion", intel.version()}, {"cohort", intel.cohort}}},
                            {"metrics", intel.metrics("building", text, building->second)}};
                } else if (project != nullptr) {
                    data = *project;
                }
                // Data left empty means that neither lookup succeeded.
                const bool found = !data.empty();
                // Success is told row by row, while the answer as a whole stays 200 even when some
                // ids are unknown.
                item["ok"] = found;
                item["httpStatus"] = found ? 200 : 404;
                if (found) {
                    item["data"] = std::move(data);
                }
                items.push_back(std::move(item));
                // The comparison row is finished; what follows builds slides only.
                continue;
            }
            boost::json::object content;
            if (building != intel.buildingIndex.end()) {
                item["title"] = intel.buildings[static_cast<std::size_t>(building->second)].name;
                content["metrics"] = intel.metrics("building", text, building->second);
            } else if (project != nullptr) {
                item["title"] = project->at("name");
                for (const char* key : {"name", "developer", "district", "startingPriceAed"}) {
                    // A field the project lacks is left out of the slide, not sent as null.
                    if (project->contains(key)) {
                        content[key] = project->at(key);
                    }
                }
                content["checkedAt"] = isoDate(dubaiToday().addDays(-2));
                content["catalogueFresh"] = true;
            } else {
                // Without a record there is nothing to show, so the id gets no slide.
                continue;
            }
            item["content"] = std::move(content);
            items.push_back(std::move(item));
        }
        if (path == "/present") {
            // The two unavailable records are fixed and do not depend on the ids that were sent.
            return intelReply(200, boost::json::object{
                                       {"scope", scope},
                                       {"format", "presentation-data"},
                                       {"slides", std::move(items)},
                                       {"unavailable", {boost::json::object{{"id", "withdrawn-record-1"}},
                                                        boost::json::object{{"id", "withdrawn-record-2"}}}}});
        }
        return intelReply(200, boost::json::object{{"scope", scope}, {"items", std::move(items)}});
    }
    if (path == "/customer-twin/matches") {
        boost::json::array matches;
        // A missing or non-numeric budget counts as 0 and so falls under the rule for budgets
        // below 500,000.
        const double budget = body.contains("budgetAED") && body.at("budgetAED").is_number() ? body.at("budgetAED").to_number<double>() : 0;
        for (const boost::json::value& id : ids) {
            // Only projects are looked up, so a building's id produces no match.
            const boost::json::object* project = id.is_string() ? projectById(std::string(id.get_string())) : nullptr;
            const boost::json::value* start = project != nullptr ? project->if_contains("startingPriceAed") : nullptr;
            // Below AED 500,000 the stand-in answers a match over the budget, which the client must refuse.
            if (start == nullptr || !start->is_number() || (start->to_number<double>() > budget && budget >= 500'000)) {
                // A project from 900,000 is left out at a budget of 800,000 but is returned at
                // 400,000. One without a numeric starting price is left out in either case.
                continue;
            }
            // The instalments are split from the starting price: 900,000 gives 540,000 before
            // handover and 360,000 on it, with nothing after.
            matches.push_back(
                {{"projectId", project->at("id")},
                 {"name", project->at("name")},
                 {"sourceObservedAt", "2026-12-01T08:00:00Z"},
                 {"startingUnit", {{"bedrooms", body.at("bedrooms")}, {"type", body.at("propertyType")},
                                   {"startingPrice", *start}, {"startingSize", 780}, {"count", 4}}},
                 {"paymentPlans", {boost::json::object{{"name", "60/40"}, {"beforeAmount", start->to_number<double>() * 0.6},
                                                       {"handoverAmount", start->to_number<double>() * 0.4}, {"postAmount", 0}}}}});
        }
        return intelReply(200, boost::json::object{{"matches", std::move(matches)}});
    }
    if (path == "/opportunities") {
        boost::json::array items;
        for (const boost::json::value& id : ids) {
            // Only buildings have a name here. Another id keeps its place in the list with a null
            // name, and the items follow the order of the request.
            const auto found = id.is_string() ? intel.buildingIndex.find(std::string(id.get_string())) : intel.buildingIndex.end();
            items.push_back({{"id", id},
                             {"name", found != intel.buildingIndex.end() ? boost::json::value(intel.buildings[static_cast<std::size_t>(found->second)].name)
                                                                         : boost::json::value(nullptr)},
                             {"metric", body.contains("metric") ? body.at("metric") : nullptr}});
        }
        return intelReply(200, boost::json::object{{"status", "ranked"}, {"items", std::move(items)}});
    }
    if (path == "/tools/deal-check") {
        // The verdict is fixed and no price is examined. The id is the first of the selection,
        // which is known not to be empty.
        return intelReply(200, boost::json::object{{"status", "checked"},
                                                   {"verdict", "within_range"},
                                                   {"scope", {{"type", scope}, {"id", ids.front()}}},
                                                   {"asOfDate", isoDate(dubaiToday().addDays(-1))},
                                                   {"layoutKey", body.contains("layoutKey") ? body.at("layoutKey") : nullptr}});
    }
    return refuse(404, "Unsupported module");
}

}  // namespace

// Registers the routes of the map, the directories and the modules. Their order matters where two
// patterns fit the same path, as noted at the area activity.
void DemoBackend::installIntelligence(StubServer& server) {
    // An employee whose team may not use the intelligence map (a copy of the seeded employee).
    addEmployeeVariant({1004, "khalid.almansoori", "Khalid", "Al Mansoori", "khalid@alwaha.example", "+971554443322",
                        "Leasing Consultant", {"intelligence_map"}});
    // Only the holder is made here; the buildings follow when a handler first reaches through it.
    // It refers to the outline in m_seed, which therefore has to stay in place.
    m_intelligence = std::make_shared<LazyIntelligence>(m_seed.mapOutline);
    // The scenario is read once, at installation. Changing it later has no effect on the routes
    // already registered.
    const bool down = m_scenario == Scenario::intelligenceDown;
    const bool cohortChange = m_scenario == Scenario::intelligenceCohortChange;
    const IntelligenceHandle intel{m_intelligence};
    // Wraps the handlers below so that the outage is tested in one place and the result passes
    // through finish. Handlers return a bare answer and must not call finish themselves. During
    // the outage the data is never touched, so the buildings are not even made.
    const auto route = [this, down](std::function<ScriptedResponse(const RecordedRequest&)> answer) {
        return [this, down, answer = std::move(answer)](const RecordedRequest& request) {
            if (down) {
                return finish(intelReply(503, boost::json::object{{"error", "Intelligence is temporarily unavailable."}}));
            }
            return finish(answer(request));
        };
    };
    m_methodsByPath["/api/intelligence/snapshot"] = "GET";
    // The snapshot is already JSON text, so it is sent as it is and not serialised again for each
    // request.
    server.on("GET", QStringLiteral("/api/intelligence/snapshot"), route([intel](const RecordedRequest&) {
                  return ScriptedResponse::json(200, intel->snapshot());
              }));
    m_methodsByPath["/api/intelligence/v2/buildings"] = "GET";
    server.on("GET", QStringLiteral("/api/intelligence/v2/buildings"), route([intel, cohortChange](const RecordedRequest& request) {
                  const QString after = request.queryItem(u"after");
                  // A cursor such as "c-300" means that reading goes on at row 300. Anything
                  // without the prefix starts from the beginning.
                  const std::size_t start = after.startsWith(QLatin1String("c-")) ? after.mid(2).toULongLong() : 0;
                  const std::string asked = request.queryItem(u"cohort").toStdString();
                  // Happens before the pin is compared, so the request that sets off the change is
                  // itself refused. With pages of 100 the client has read three by then and has to
                  // start again under the new cohort.
                  if (cohortChange && !intel->cohortChanged && start >= 300) {
                      intel->cohortChanged = true;
                      intel->cohort = hexOf("zelto-cohort-2026-12-republished");
                  }
                  // A request without a pin is served under whichever cohort holds now, and the
                  // answer's meta tells which one that is.
                  if (!asked.empty() && asked != intel->cohort) {
                      return intelReply(409, boost::json::object{{"error", "The approved cohort changed."}});
                  }
                  const std::size_t limit = std::min<std::size_t>(numberParam(request, u"limit", kPage), kPage);
                  boost::json::array items;
                  // Stops at the last building, so a cursor past the end gives an empty page.
                  for (std::size_t i = start; i < std::min<std::size_t>(kBuildings, start + limit); ++i) {
                      items.push_back(intel->directoryRow(static_cast<int>(i)));
                  }
                  // The page from 23,900 would lead to 24,000, which is no longer a row, so its
                  // cursor is null.
                  const std::size_t next = start + limit;
                  return intelReply(200, boost::json::object{
                                             {"items", std::move(items)},
                                             {"nextCursor", next < kBuildings ? boost::json::value("c-" + std::to_string(next)) : nullptr},
                                             {"meta", {{"cohort", intel->cohort}, {"identityCheckedAt", utcText(QDateTime::currentDateTimeUtc().addSecs(-3600))}}}});
              }));
    m_methodsByPath["/api/intelligence/v2/areas"] = "GET";
    server.on("GET", QStringLiteral("/api/intelligence/v2/areas"), route([intel](const RecordedRequest& request) {
                  const QString after = request.queryItem(u"after");
                  // The prefix differs from that of the buildings, so a cursor from the other
                  // directory is not taken for a position here.
                  const std::size_t start = after.startsWith(QLatin1String("a-")) ? after.mid(2).toULongLong() : 0;
                  const std::size_t limit = std::min<std::size_t>(numberParam(request, u"limit", kPage), kPage);
                  boost::json::array items;
                  for (std::size_t i = start; i < std::min<std::size_t>(kAreas, start + limit); ++i) {
                      items.push_back(intel->areaRow(static_cast<int>(i)));
                  }
                  // The 226 areas make three pages, with cursors "a-100" and "a-200" and 26 rows
                  // on the last.
                  const std::size_t next = start + limit;
                  return intelReply(200, boost::json::object{
                                             {"items", std::move(items)},
                                             {"nextCursor", next < kAreas ? boost::json::value("a-" + std::to_string(next)) : nullptr},
                                             {"meta", {{"cohort", intel->cohort}}}});
              }));
    // Serves the identity when nothing follows the id, and a category otherwise. The last group
    // may hold several segments, as "rentals/new" needs.
    server.onRegex("GET", QStringLiteral("^/api/intelligence/v2/(buildings|areas)/([^/]+)(/.+)?$"),
                   route([intel](const RecordedRequest& request) {
                       // The handler receives only the request, so the path is matched once more
                       // to get its parts. This pattern and the route's must stay the same.
                       static const QRegularExpression pattern(QStringLiteral("^/api/intelligence/v2/(buildings|areas)/([^/]+)(/.+)?$"));
                       const QRegularExpressionMatch match = pattern.match(request.path);
                       const std::string kind = match.captured(1).toStdString();
                       const std::string id = match.captured(2).toStdString();
                       const QString rest = match.captured(3);
                       // Stays -1 when the id is not found under its kind, so a building's id
                       // asked for among the areas gives 404.
                       int index = -1;
                       boost::json::object identity;
                       if (kind == "buildings") {
                           const auto found = intel->buildingIndex.find(id);
                           if (found != intel->buildingIndex.end()) {
                               index = found->second;
                               identity = intel->directoryRow(index);
                           }
                       } else if (const auto found = intel->areaIndex.find(id); found != intel->areaIndex.end()) {
                           index = found->second;
                           identity = intel->areaRow(index);
                       }
                       if (index < 0) {
                           return refuse(404, "Not found");
                       }
                       if (!rest.isEmpty()) {
                           // The group begins with its slash, which is dropped because the
                           // categories are compared without it.
                           return categoryAnswer(*intel, kind, id, index, rest.mid(1).toStdString(), request);
                       }
                       const std::string scopeType = kind == "buildings" ? "building" : "area";
                       // The metrics are the same as those of the "metrics" category, so the two
                       // answers agree.
                       return intelReply(200, boost::json::object{
                                                  {"identity", identity},
                                                  {"meta", {{"snapshotVersion", intel->version()}, {"cohort", intel->cohort}}},
                                                  {"metrics", intel->metrics(scopeType, id, index)}});
                   }));
    // After the identity route: the route registered last wins.
    m_methodsByPath["/api/intelligence/v2/areas/activity"] = "GET";
    server.on("GET", QStringLiteral("/api/intelligence/v2/areas/activity"), route([intel](const RecordedRequest& request) {
                  // Missing or malformed text gives an invalid date, which is refused before any
                  // day is worked out from it.
                  const QDate requested = QDate::fromString(request.queryItem(u"date"), Qt::ISODate);
                  if (!requested.isValid()) {
                      return refuse(400, "A date is required");
                  }
                  // Yesterday in Dubai is the only date answered directly. Another one gets the
                  // figures of the day before it, marked as last available; asking for today
                  // therefore shows yesterday's.
                  const bool yesterday = requested == dubaiToday().addDays(-1);
                  return intelReply(200, activityAnswer(*intel, requested, !yesterday));
              }));
    // Takes a single segment after "buildings". The point comes from the same function as the
    // snapshot's, so the two cannot differ.
    server.onRegex("GET", QStringLiteral("^/api/intelligence/buildings/([^/]+)$"), route([intel](const RecordedRequest& request) {
                       const std::string id = request.path.section(QLatin1Char('/'), -1).toStdString();
                       const auto found = intel->buildingIndex.find(id);
                       if (found == intel->buildingIndex.end()) {
                           return refuse(404, "Building not found");
                       }
                       return intelReply(200, boost::json::object{
                                                  {"canonicalBuildingId", id},
                                                  {"locationStatus", "approved_building_point"},
                                                  {"geometry", intel->geometry(intel->buildings[static_cast<std::size_t>(found->second)])}});
                   }));
    m_methodsByPath["/api/intelligence/directory"] = "GET";
    server.on("GET", QStringLiteral("/api/intelligence/directory"), route([intel](const RecordedRequest& request) {
                  // Trimmed and lower-cased to match the prepared texts, which are lower case
                  // already.
                  const QString q = request.queryItem(u"q").trimmed().toLower();
                  const std::size_t pageNo = numberParam(request, u"page", 0);
                  std::vector<int> hits;
                  const std::vector<QString>& texts = intel->searchTexts;
                  for (int i = 0; i < kBuildings; ++i) {
                      // An empty search matches each building, so the list can be browsed without
                      // typing.
                      if (q.isEmpty() || texts[static_cast<std::size_t>(i)].contains(q)) {
                          hits.push_back(i);
                      }
                  }
                  boost::json::array records;
                  // The total covers all hits and not just this page: 120 hits give pages of 50,
                  // 50 and 20, and a page after that is empty.
                  for (std::size_t k = pageNo * kSearchPage; k < std::min(hits.size(), (pageNo + 1) * kSearchPage); ++k) {
                      records.push_back(intel->directoryRow(hits[k]));
                  }
                  return intelReply(200, boost::json::object{{"cohortSha256", intel->cohort}, {"total", hits.size()},
                                                             {"records", std::move(records)}});
              }));
    // Research and its evidence share the lookup and the 404, so a building has either both or
    // neither.
    for (const char* path : {"/api/intelligence/building-research", "/api/intelligence/building-research/evidence"}) {
        m_methodsByPath[path] = "GET";
        const bool evidence = std::string(path).ends_with("evidence");
        server.on("GET", QString::fromLatin1(path), route([intel, evidence](const RecordedRequest& request) {
                      const std::string id = request.queryItem(u"buildingId").toStdString();
                      const auto found = intel->buildingIndex.find(id);
                      // Buildings at positions ending in 3 have nothing published and answer just
                      // like an unknown id.
                      if (found == intel->buildingIndex.end() || found->second % 10 == 3) {
                          return refuse(404, "No research is published for this building.");
                      }
                      if (evidence) {
                          // A reader can compare this identity hash with the one in the research
                          // answer, so both are made from the same text.
                          return intelReply(200, boost::json::object{
                                                     {"schemaVersion", "building-research-v1"},
                                                     {"identity", {{"buildingId", id}, {"rootId", id}, {"identityStatus", "verified"}}},
                                                     {"identityHash", hexOf("identity-" + id)}});
                      }
                      return intelReply(200, researchAnswer(id, found->second));
                  }));
    }
    const auto modules = [intel](const RecordedRequest& request) {
        // Cuts off the common part and leaves the slash, since modulePost compares paths such as
        // "/compare".
        const QString path = request.path.mid(static_cast<qsizetype>(std::strlen("/api/intelligence/modules")));
        if (request.method == "POST") {
            return modulePost(*intel, path, request.body);
        }
        return moduleGet(*intel, path, request);
    };
    // One function is registered for both methods and chooses by the request's method. The pattern
    // asks for something after the slash, so the bare prefix is not served here.
    server.onRegex("GET", QStringLiteral("^/api/intelligence/modules/.+$"), route(modules));
    server.onRegex("POST", QStringLiteral("^/api/intelligence/modules/.+$"), route(modules));
}
