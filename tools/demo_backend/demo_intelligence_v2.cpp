// The stand-in for the main back end's "/api/v1/" intelligence endpoints that the second-generation
// intelligence map and the market monitor read: 226 areas in English and Arabic with their DLD names
// (two areas share the alias "Al Thanyah Fifth"), market metrics per area, 12,000 transactions and 9,000
// published buildings (the project map's market buildings first, then generated ones; most carry no
// coordinates and are placed by name or project id), the 6,000 launch projects, the rental heat map,
// building and area dossiers with transaction, price and rental histories (one names another building).
// Every list is cursor-paged at most 200 a page behind the session's bearer token. On the paths the
// project map shares ("…/buildings", "…/building-detail", "/api/v1/launch-intelligence") a request with a
// session token and no API key is this map's. The seed also carries what the market monitor must read
// with care: a few transactions in US dollars, sized in square metres only or undated, one transaction
// repeated across two pages (rows 10,199 and 10,200), and a rental heat-map cell under the alias "JVC" so
// that Jumeirah Village Circle is named by two rental rows. Scenarios: "down" answers 503;
// "intelligence-v2-foreign" puts the four keys of an unrelated payload into the first item of every list;
// "monitor-repeated-cursor" gives the transactions' second page the first page's cursor again;
// "monitor-denied-more" answers 401 to every further page (a "cursor" given) of the market, buildings and
// transactions; "monitor-short-total" announces 500 market areas while 226 are delivered.
#include "demo_backend.h"
#include "demo_maps.h"
#include "demo_project_resources.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// With 22 districts, 226 areas give the 22 districts themselves, sectors 1 to 9 of each, and a
// sector 10 for the first six (22 + 198 + 6).
constexpr std::size_t kV2Areas = 226;
// The total counts the project map's buildings as well as the generated ones. It must stay above
// the number demo_maps::buildings() returns, because the transactions pick their building modulo
// the size of the generated list.
constexpr std::size_t kV2Buildings = 9'000;
// Must stay above 10,200, since the constructor writes to that row by index to plant the repeated
// sale.
constexpr std::size_t kV2Transactions = 12'000;
// Both the default and the ceiling for "limit". Two planted cases rest on it: the repeated sale
// straddles a page edge at row 10,200 = 51 * 200, and the repeated cursor is the literal "tx-200".
constexpr std::size_t kV2MaxPage = 200;

// A district is referred to by its index in kV2Districts. The name doubles as the key that ties
// launch projects to a district, so it has to match their area text apart from case and outer
// spaces.
struct V2District {
    const char* name;
    const char* arabic;
    const char* dld;
    double lat;
    double lng;
};

// The project map's districts (the launch projects carry these area names), with Arabic and DLD names.
constexpr V2District kV2Districts[] = {
    {"Dubai Marina", "دبي مارينا", "Marsa Dubai", 25.0805, 55.1403},
    {"Jumeirah Village Circle", "قرية جميرا الدائرية", "Al Barsha South Fourth", 25.0590, 55.2090},
    {"Downtown Dubai", "وسط مدينة دبي", "Burj Khalifa", 25.1972, 55.2744},
    {"Business Bay", "الخليج التجاري", "Business Bay", 25.1860, 55.2620},
    {"Dubai Hills Estate", "دبي هيلز استيت", "Hadaeq Sheikh Mohammed Bin Rashid", 25.1100, 55.2450},
    {"Dubai Creek Harbour", "خور دبي", "Al Khairan First", 25.2050, 55.3450},
    {"Palm Jumeirah", "نخلة جميرا", "Palm Jumeirah", 25.1124, 55.1390},
    {"Arjan", "أرجان", "Al Barsha South Third", 25.0600, 55.2450},
    {"Meydan", "ميدان", "Nadd Al Shiba First", 25.1600, 55.3050},
    {"Dubai South", "دبي الجنوب", "Madinat Al Mataar", 24.8900, 55.1600},
    {"Jumeirah Lake Towers", "أبراج بحيرات جميرا", "Al Thanyah Fifth", 25.0700, 55.1450},
    {"Al Furjan", "الفرجان", "Jabal Ali First", 25.0250, 55.1500},
    {"Mohammed Bin Rashid City", "مدينة محمد بن راشد", "Al Merkadh", 25.1700, 55.3000},
    {"Damac Hills", "داماك هيلز", "Al Hebiah Fourth", 25.0250, 55.2500},
    {"Jumeirah Village Triangle", "مثلث قرية جميرا", "Al Thanyah Fifth", 25.0450, 55.1900},
    {"Dubai Sports City", "مدينة دبي الرياضية", "Al Hebiah First", 25.0400, 55.2200},
    {"Town Square", "تاون سكوير", "Al Yelayiss Second", 25.0050, 55.2900},
    {"Sobha Hartland", "صبحا هارتلاند", "Al Merkadh East", 25.1800, 55.3100},
    {"Al Jaddaf", "الجداف", "Al Jadaf", 25.2200, 55.3350},
    {"Emaar Beachfront", "إعمار بيتشفرونت", "Marsa Dubai West", 25.0950, 55.1400},
    {"Dubailand", "دبي لاند", "Wadi Al Safa Fifth", 25.0800, 55.3300},
    {"City Walk", "سيتي ووك", "Al Wasl", 25.2050, 55.2600},
};
// The modulus that deals areas and buildings out to districts in turn. Adding a district shifts
// the names, sectors and coordinates of nearly all seeded rows.
constexpr std::size_t kV2DistrictCount = std::size(kV2Districts);

// The word varies with n modulo 8, while the district and the trailing number alone already
// identify n. For n = 23 the district is 1, the word is "Views" and the number is 23 / 22 + 1 = 2,
// giving "Jumeirah Village Circle Views 2".
constexpr const char* kV2BuildingWords[] = {"Residence", "Tower",   "Heights", "Court",
                                            "House",     "Gardens", "Point",   "Views"};

ScriptedResponse v2Reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The one normal form for name comparison. Stored keys and request parameters both pass through
// it, so " dubai marina " finds "Dubai Marina"; a lookup that skipped it on either side would
// miss.
std::string v2Lower(const std::string& text) {
    return QString::fromStdString(text).trimmed().toLower().toStdString();
}

// Returns the first usable text among the keys, in the order given, so callers list the preferred
// spelling first. Numbers, nulls and empty strings are passed over, and an empty result means that
// no key held any text.
std::string v2Text(const boost::json::object& record, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const boost::json::value* value = record.if_contains(key);
        if (value != nullptr && value->is_object()) {
            // A nested object stands for its "name" member. When it has none the pointer becomes
            // null, which the next test treats like a missing key.
            value = value->get_object().if_contains("name");
        }
        if (value != nullptr && value->is_string() && !value->get_string().empty()) {
            return std::string(value->get_string());
        }
    }
    return {};
}

struct V2Area {
    std::string name;
    std::string arabic;
    std::vector<std::string> dld;
    double lat = 0;
    double lng = 0;
    std::size_t district = 0;
};

// What the dossiers need to know about a generated building, kept beside its published row. The
// position is filled in even when located is false; that flag decides whether the row publishes
// it.
struct V2Building {
    std::string id;
    std::string name;
    std::size_t area = 0;  // district index
    std::string projectId;
    bool located = false;
    double lat = 0;
    double lng = 0;
    double psf = 0;
    double yield = 0;
    double growth = 0;
};

// The whole seed, built once and then only read. Pages and lookups hand out pointers into these
// vectors, so adding or removing elements after construction would leave those pointers dangling.
struct DemoIntelligenceV2 {
    std::vector<V2Area> areas;
    std::vector<boost::json::object> launches;
    std::vector<boost::json::object> buildings;  // the published rows, classic ones first
    std::vector<V2Building> generated;
    std::map<std::string, std::size_t> generatedByName;  // lower-cased name → index into `generated`
    std::vector<boost::json::object> transactions;

    // The order of the steps matters: launch projects come first because buildings take project
    // ids from them, and buildings come before transactions because each sale copies its
    // building's name, id and price per square foot. Nothing is random, so each run yields the
    // same rows.
    DemoIntelligenceV2() {
        for (std::size_t i = 0; i < kV2Areas; ++i) {
            const V2District& district = kV2Districts[i % kV2DistrictCount];
            V2Area area;
            area.district = i % kV2DistrictCount;
            if (i < kV2DistrictCount) {
                area.name = district.name;
                area.arabic = district.arabic;
                // The DLD name appears twice, as written and in upper case, so these areas carry
                // two aliases that differ by case alone.
                area.dld = {district.dld, QString::fromUtf8(district.dld).toUpper().toStdString()};
            } else {
                // For i = 23 the district is 23 % 22 = 1 and the sector 23 / 22 = 1, giving
                // "Jumeirah Village Circle Sector 1". The DLD name takes the same number, so the
                // alias shared by two districts is shared again by their sectors.
                const std::string sector = std::to_string(i / kV2DistrictCount);
                area.name = std::string(district.name) + " Sector " + sector;
                area.arabic = std::string(district.arabic) + " القطاع " + sector;
                area.dld = {std::string(district.dld) + " " + sector};
            }
            // Sectors are shifted by at most 0.003 degrees from the district's centre so that they
            // do not all sit on one point; the districts keep their exact position.
            area.lat = district.lat + (i < kV2DistrictCount ? 0 : 0.003 * std::sin(static_cast<double>(i)));
            area.lng = district.lng + (i < kV2DistrictCount ? 0 : 0.003 * std::cos(static_cast<double>(i)));
            areas.push_back(std::move(area));
        }
        // The launch projects in the published shape, with the district each one lies in.
        std::map<std::string, std::vector<std::string>> projectsByArea;
        for (const demo_project_resources::DemoProject& project : demo_project_resources::projects()) {
            const std::string name =
                v2Text(project.record, {"project_name", "projectName", "name", "title", "project"});
            std::string area = v2Text(
                project.record, {"area_name", "districtName", "area", "district", "community", "location"});
            // A project without a name is left out of the launches and of projectsByArea alike, so
            // no building can point to a project that the list does not contain.
            if (name.empty()) {
                continue;
            }
            boost::json::object row{
                {"project_id", project.key},
                {"project_name", name},
                {"area", area},
                {"developerName", v2Text(project.record, {"developer_name", "developerName", "developer"})},
                {"latitude", project.latitude},
                {"longitude", project.longitude},
                {"status", project.status}};
            // Without a known price the key is absent, so a reader can tell "no price" from a
            // price of 0.
            if (project.minPrice) {
                row["startingPriceAed"] = *project.minPrice;
            }
            // Grouped under the normalised area name, the same form used for the lookup when
            // buildings are generated.
            projectsByArea[v2Lower(area)].push_back(project.key);
            launches.push_back(std::move(row));
        }
        // The project map's market buildings, then generated ones up to 9,000.
        for (const boost::json::object& classic : demo_maps::buildings()) {
            // The row is copied before its id is set, so the project map's own list stays as it
            // was. The size is read after the insertion, which makes the first id "MB-1".
            buildings.push_back(classic);
            // Published with an id: the project map's list repeats a few names within an area.
            buildings.back()["id"] = "MB-" + std::to_string(buildings.size());
        }
        // Counts generated buildings only, while the loop condition counts all of them; the number
        // generated is therefore 9,000 less the project map's share.
        std::size_t n = 0;
        while (buildings.size() < kV2Buildings) {
            const std::size_t d = n % kV2DistrictCount;
            V2Building b;
            b.id = "BLD-" + std::to_string(100'000 + n);
            b.name = std::string(kV2Districts[d].name) + " " +
                     kV2BuildingWords[n % std::size(kV2BuildingWords)] + " " +
                     std::to_string(n / kV2DistrictCount + 1);
            b.area = d;
            // The subscript creates an empty list for a district without projects, so the
            // reference is valid either way and the emptiness test below guards the modulo.
            const auto& candidates = projectsByArea[v2Lower(kV2Districts[d].name)];
            // One building in three gets a project id, provided its district has projects. For n =
            // 4 the choice is candidate 4 / 3 = 1, wrapped round when the list is shorter.
            if (n % 3 == 1 && !candidates.empty()) {
                b.projectId = candidates[(n / 3) % candidates.size()];
            }
            // One generated building in ten publishes coordinates. As 10 and 22 are both even,
            // these fall only in districts with an even index, so a generated building in Jumeirah
            // Village Circle (index 1) never has any.
            b.located = n % 10 == 0;
            // Each building turns by a fixed angle from the previous one, which spreads a
            // district's buildings around its centre at an offset of 0.01 degrees instead of
            // stacking them.
            const double angle = static_cast<double>(n) * 2.399963;
            b.lat = kV2Districts[d].lat + 0.01 * std::sin(angle);
            b.lng = kV2Districts[d].lng + 0.01 * std::cos(angle);
            // Ranges from 900 to 3,499. The yield below runs from 4.5 to 8.4 and the growth from
            // -6 to 16, so negative growth is part of the data.
            b.psf = 900 + static_cast<double>((n * 37) % 2'600);
            b.yield = 4.5 + static_cast<double>(n % 40) / 10.0;
            b.growth = static_cast<double>(n % 23) - 6.0;
            // The transaction count here is made up from n (5 to 304) and is not a count of this
            // building's rows in the transactions list, so the two should not be expected to
            // agree.
            boost::json::object row{{"buildingId", b.id},
                                    {"buildingName", b.name},
                                    {"area", kV2Districts[d].name},
                                    {"areaNameAr", kV2Districts[d].arabic},
                                    {"developerName", n % 2 == 0 ? "Emaar Properties" : "Select Group"},
                                    {"avgPriceSqft", b.psf},
                                    {"grossYieldPct", b.yield},
                                    {"capitalAppreciationPct", b.growth},
                                    {"totalTransactions", static_cast<std::int64_t>(5 + n % 300)},
                                    {"source", "Dubai Land Department"}};
            if (!b.projectId.empty()) {
                row["projectId"] = b.projectId;
            }
            // Unlocated buildings omit both keys; their position stays in V2Building and is not
            // sent.
            if (b.located) {
                row["latitude"] = b.lat;
                row["longitude"] = b.lng;
            }
            // The size before the insertion is the index the building is about to get, and its
            // name must be read before the next line moves it away. Generated names are unique, so
            // no entry overwrites another.
            generatedByName[v2Lower(b.name)] = generated.size();
            generated.push_back(std::move(b));
            buildings.push_back(std::move(row));
            ++n;
        }
        // Transactions: each of a generated building, newest first.
        const QDate newest(2026, 12, 15);
        for (std::size_t i = 0; i < kV2Transactions; ++i) {
            // Steps through the buildings seven at a time and wraps round, so neighbouring sales
            // belong to different buildings: row 0 is building 0, row 1 is building 7.
            const V2Building& b = generated[(i * 7) % generated.size()];
            // Sizes run from 450 to 2,949 square feet. Prices follow as size times the building's
            // price per square foot, rounded to the nearest thousand: row 0 is 450 * 900 =
            // 405,000.
            const double size = 450 + static_cast<double>((i * 53) % 2'500);
            // Eight sales share a day, so i / 8 days are taken off: rows 0 to 7 are dated
            // 2026-12-15 and row 8 the day before. The minus applies after the cast to a signed
            // type; negating the unsigned quotient would wrap.
            boost::json::object row{
                {"transactionId", "TX-" + std::to_string(500'000 + i)},
                {"transactionDate",
                 newest.addDays(-static_cast<qint64>(i / 8)).toString(Qt::ISODate).toStdString()},
                {"amount", std::round(size * b.psf / 1'000) * 1'000},
                {"areaSqft", size},
                {"area", kV2Districts[b.area].name},
                {"buildingName", b.name},
                {"buildingId", b.id},
                {"procedureNameEn", i % 4 == 0 ? "Mortgage Registration" : "Sale"}};
            // What the monitor reads as none rather than 0: dollars, square metres only, no date.
            if (i % 1'500 == 11) {
                row["currency"] = "USD";
                // Dividing by 3,672.5 turns the dirham price into thousands of dollars at 3.6725
                // dirhams to the dollar, and the factor restores whole dollars: 3,672,500 dirhams
                // become 1,000,000. Only these rows carry a "currency" key.
                row["amount"] = std::round(size * b.psf / 3'672.5) * 1'000;
            } else if (i % 1'500 == 23) {
                // The square-foot size is removed, not kept alongside, so the row offers square
                // metres alone. Row 23 has 1,669 square feet and publishes 155.1, rounded to one
                // decimal.
                row.erase("areaSqft");
                row["areaSqm"] = std::round(size / 10.7639104167 * 10) / 10;
            } else if (i % 1'500 == 37) {
                // The row keeps its place among the dated ones, so its neighbours still show
                // roughly when it happened.
                row.erase("transactionDate");
            }
            transactions.push_back(std::move(row));
        }
        // One sale published on two pages (the last row of page 51 and the first of page 52), the later
        // copy corrected.
        transactions[10'200] = transactions[10'199];
        // The copies share their id and differ in amount by 5,000, so comparing whole rows does
        // not reveal the duplicate; comparing ids does.
        transactions[10'200]["amount"] = transactions[10'199].at("amount").to_number<double>() + 5'000;
    }

    // Knows generated buildings only. A name from the project map's own list yields null, even
    // though that building is published, and callers must handle it.
    [[nodiscard]] const V2Building* building(const std::string& name) const {
        const auto found = generatedByName.find(v2Lower(name));
        return found == generatedByName.end() ? nullptr : &generated[found->second];
    }

    // One row a year, newest first from 2026, each lower by 6% of the base and not of the year
    // after it: a base of 900,000 gives 900,000, 846,000, 792,000 and 738,000. The key names the
    // value's field, so prices and rents share the method.
    [[nodiscard]] boost::json::array history(const V2Building& b, const char* key, double base,
                                             int count) const {
        boost::json::array rows;
        for (int year = 0; year < count; ++year) {
            rows.push_back(boost::json::object{{"date", std::to_string(2026 - year) + "-06-30"},
                                               {key, std::round(base * (1.0 - 0.06 * year))},
                                               {"buildingName", b.name}});
        }
        return rows;
    }

    // Scans in seed order, so the result is newest first and the scan ends once enough rows are
    // found. It matches by building id, which each seeded row must have because at() throws on a
    // missing key.
    [[nodiscard]] boost::json::array transactionsOf(const V2Building& b, std::size_t most) const {
        boost::json::array rows;
        for (const boost::json::object& row : transactions) {
            if (rows.size() >= most) {
                break;
            }
            if (row.at("buildingId").get_string() == b.id) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    [[nodiscard]] boost::json::object buildingDetail(const V2Building& b) const {
        boost::json::array recent = transactionsOf(b, 6);
        // The first building's dossier also lists a sale of its neighbour: the app must not show it.
        if (b.id == generated.front().id && generated.size() > 1) {
            // The very first transaction belongs to the first building itself, so the copy's id,
            // building name and building id are all replaced to make it the neighbour's. It comes
            // on top of the limit of six.
            boost::json::object other = transactions.front();
            other["transactionId"] = "TX-NEIGHBOUR";
            other["buildingName"] = generated[1].name;
            other["buildingId"] = generated[1].id;
            recent.push_back(std::move(other));
        }
        // Floors and year are derived from the price so that they stay the same on each request: a
        // price of 900 gives 20 + 900 % 40 = 40 floors and 2010 + 900 % 15 = 2010. The histories
        // start from 900,000 for the price and 54,000 for the yearly rent.
        return boost::json::object{{"building",
                                    {{"buildingId", b.id},
                                     {"buildingName", b.name},
                                     {"area", kV2Districts[b.area].name},
                                     {"floors", 20 + static_cast<int>(b.psf) % 40},
                                     {"completionYear", 2010 + static_cast<int>(b.psf) % 15}}},
                                   {"avgPriceSqft", b.psf},
                                   {"grossYieldPct", b.yield},
                                   {"capitalAppreciationPct", b.growth},
                                   {"priceHistory", history(b, "price", b.psf * 1'000, 4)},
                                   {"rentalHistory", history(b, "annualRent", b.psf * 60, 3)},
                                   {"transactions", std::move(recent)}};
    }
};

// Built on the first call, which therefore bears the cost of the whole seed, and kept until the
// program ends. That lifetime is what lets pages hold pointers to its rows.
DemoIntelligenceV2& v2Data() {
    static DemoIntelligenceV2 data;
    return data;
}

// A cursor is the list's prefix followed by the index of the next row, so "tx-400" means row 400.
// An empty cursor, one from another list or one without a number after the prefix starts again at
// row 0.
std::size_t v2Offset(const RecordedRequest& request, const char* prefix) {
    const QString cursor = request.queryItem(u"cursor");
    return cursor.startsWith(QLatin1String(prefix))
               ? cursor.mid(static_cast<qsizetype>(std::strlen(prefix))).toULongLong()
               : 0;
}

// A missing, unreadable, zero or negative limit gives the full 200, and a larger one is cut to it:
// 50 stays 50, 500 becomes 200.
std::size_t v2Limit(const RecordedRequest& request) {
    bool ok = false;
    const qlonglong limit = request.queryItem(u"limit").toLongLong(&ok);
    return ok && limit > 0 ? std::min<std::size_t>(kV2MaxPage, static_cast<std::size_t>(limit)) : kV2MaxPage;
}

// One page of `rows` (pointers into the data) as {"data": [...], "pagination": {...}}.
boost::json::object v2Page(const std::vector<const boost::json::object*>& rows,
                           const RecordedRequest& request, const char* prefix, bool foreign) {
    // Clamping the start keeps end - start from going below zero, which would wrap in an unsigned
    // type. A cursor past the end thus gives an empty page marked as done.
    const std::size_t start = std::min(rows.size(), v2Offset(request, prefix));
    const std::size_t end = std::min(rows.size(), start + v2Limit(request));
    boost::json::array data;
    data.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
        // Copies the row into the page, so the foreign keys added below change this answer and
        // leave the shared data alone.
        data.push_back(*rows[i]);
    }
    if (foreign && !data.empty()) {
        boost::json::object& first = data.front().as_object();
        first["torvaneCode"] = "TV-1";
        first["askingPrice"] = 1'200'000;
        first["purchasePrice"] = 1'050'000;
        first["buyerStatus"] = "qualified";
    }
    const bool done = end >= rows.size();
    // The limit reported is the one applied, not the one asked for. For 226 areas at 200 a page,
    // the first market answer gives "mk-200" as the next cursor; the second holds 26 rows, a null
    // cursor and isDone true.
    return boost::json::object{
        {"data", std::move(data)},
        {"source", "Dubai Land Department"},
        {"updatedAt", "2026-12-15T06:00:00Z"},
        {"pagination",
         {{"total", rows.size()},
          {"limit", v2Limit(request)},
          {"isDone", done},
          {"nextCursor", done ? boost::json::value(nullptr)
                              : boost::json::value(std::string(prefix) + std::to_string(end))}}}};
}

// Collects addresses and copies nothing, so the container must outlive the result. The callers
// here pass static lists or members of the seed.
template <class Rows>
std::vector<const boost::json::object*> v2All(const Rows& rows) {
    std::vector<const boost::json::object*> out;
    out.reserve(rows.size());
    for (const boost::json::object& row : rows) {
        out.push_back(&row);
    }
    return out;
}

// The published areas ("/api/v1/market-intelligence/areas"), which the resource API's market areas share.
ScriptedResponse v2PublishedAreas(const RecordedRequest& request, bool foreign) {
    // Built on the first request and kept, since v2All takes addresses into it. The figures come
    // from the area's index and differ from the market endpoint's: the first area costs 1,000 here
    // and 950 there.
    static const std::vector<boost::json::object> rows = [] {
        std::vector<boost::json::object> out;
        std::size_t i = 0;
        for (const V2Area& area : v2Data().areas) {
            out.push_back(boost::json::object{
                {"name", area.name},
                {"nameAr", area.arabic},
                {"avgPriceSqft", 1'000.0 + static_cast<double>((i * 43) % 2'200)},
                {"totalTransactions", static_cast<std::int64_t>(60 + (i * 29) % 1'200)},
                {"projectCount", static_cast<std::int64_t>(i % 40)},
                {"capitalAppreciationPct", static_cast<double>(i % 13) - 3.0},
                {"grossYieldPct", 5.0 + static_cast<double>(i % 25) / 10.0}});
            ++i;
        }
        return out;
    }();
    return v2Reply(200, v2Page(v2All(rows), request, "pa-", foreign));
}

}  // namespace

// The first page, which has no cursor, is still served in this scenario, so a reader gets some
// rows before it is refused. The buildings path is checked in intelligenceV2Answer, the other two
// in the installed handlers.
bool DemoBackend::deniesMonitorPage(const RecordedRequest& request) const {
    static const QStringList monitorPaths = {QStringLiteral("/api/v1/intelligence-map/market"),
                                             QStringLiteral("/api/v1/market-intelligence/buildings"),
                                             QStringLiteral("/api/v1/intelligence-map/transactions")};
    return m_scenario == Scenario::monitorDeniedMore && monitorPaths.contains(request.path) &&
           !request.queryItem(u"cursor").isEmpty();
}

// Returns nothing when the request is not this map's, which leaves the answer to the caller. The
// key and session test comes first so that no scenario below can affect the project map's
// requests.
std::optional<ScriptedResponse> DemoBackend::intelligenceV2Answer(const RecordedRequest& request) {
    // The project map's clients carry the resource API's key; this map carries the session's token only.
    if (!request.header("X-API-Key").trimmed().isEmpty() || signedIn(request) == nullptr) {
        return std::nullopt;
    }
    // Tested before the path, so with a session and no key any path handed to this method gets the
    // 503.
    if (m_scenario == Scenario::down) {
        return finish(v2Reply(503, boost::json::object{{"error", "Service unavailable."}}));
    }
    const bool foreign = m_scenario == Scenario::intelligenceV2Foreign;
    DemoIntelligenceV2& data = v2Data();
    const QString path = request.path;
    // A request with a "bbox" is declined here, as is a buildings request with an "area" below;
    // only the unfiltered lists are paged by this method.
    if (path == QLatin1String("/api/v1/launch-intelligence") && request.queryItem(u"bbox").isEmpty()) {
        return finish(v2Reply(200, v2Page(v2All(data.launches), request, "lp-", foreign)));
    }
    if (path == QLatin1String("/api/v1/market-intelligence/buildings") &&
        request.queryItem(u"area").isEmpty()) {
        if (deniesMonitorPage(request)) {
            return finish(v2Reply(401, boost::json::object{{"error", "Sign in to read market intelligence."}}));
        }
        return finish(v2Reply(200, v2Page(v2All(data.buildings), request, "mb-", foreign)));
    }
    if (path == QLatin1String("/api/v1/market-intelligence/areas")) {
        return finish(v2PublishedAreas(request, foreign));
    }
    if (path == QLatin1String("/api/v1/market-intelligence/building-detail")) {
        // An unknown name does not produce a 404 here; it falls through to the empty result at the
        // end.
        if (const V2Building* b = data.building(request.queryItem(u"name").toStdString())) {
            return finish(v2Reply(200, boost::json::object{{"data", data.buildingDetail(*b)}}));
        }
    }
    return std::nullopt;
}

// Registers the paths that belong to this map alone; the shared ones go through
// intelligenceV2Answer. The handlers keep a pointer to this object, so it must outlive their use
// by the server.
void DemoBackend::installIntelligenceV2(StubServer& server) {
    // Wraps an answer in the checks all these paths share, so the answers themselves can assume a
    // signed-in session and a working scenario.
    const auto route = [this](const char* path,
                              std::function<ScriptedResponse(const RecordedRequest&, bool)> answer) {
        m_methodsByPath[path] = "GET";
        return std::make_pair(
            QString::fromLatin1(path), [this, answer = std::move(answer)](const RecordedRequest& request) {
                // The scenario is read on each request, so a change takes effect without
                // installing the handlers again. Being down outranks a missing session: without a
                // token the answer is still 503, not 401.
                if (m_scenario == Scenario::down) {
                    return finish(v2Reply(503, boost::json::object{{"error", "Service unavailable."}}));
                }
                if (signedIn(request) == nullptr || deniesMonitorPage(request)) {
                    return finish(
                        v2Reply(401, boost::json::object{{"error", "Sign in to read market intelligence."}}));
                }
                return finish(answer(request, m_scenario == Scenario::intelligenceV2Foreign));
            });
    };
    const auto install = [&server](std::pair<QString, StubServer::Handler> entry) {
        server.on("GET", entry.first, std::move(entry.second));
    };
    install(route("/api/v1/intelligence-map/areas", [](const RecordedRequest& request, bool foreign) {
        // Independent of the scenario, and so fit to be kept between requests; the foreign keys
        // are added to the page copy later.
        static const std::vector<boost::json::object> rows = [] {
            std::vector<boost::json::object> out;
            for (const V2Area& area : v2Data().areas) {
                boost::json::array dld;
                for (const std::string& name : area.dld) {
                    dld.push_back(boost::json::value(name));
                }
                out.push_back(boost::json::object{{"name", area.name},
                                                  {"areaName", area.name},
                                                  {"normalizedArea", v2Lower(area.name)},
                                                  {"nameAr", area.arabic},
                                                  {"dldAreaNames", std::move(dld)}});
            }
            return out;
        }();
        return v2Reply(200, v2Page(v2All(rows), request, "ar-", foreign));
    }));
    install(route("/api/v1/intelligence-map/market", [this](const RecordedRequest& request, bool foreign) {
        static const std::vector<boost::json::object> rows = [] {
            std::vector<boost::json::object> out;
            std::size_t i = 0;
            for (const V2Area& area : v2Data().areas) {
                out.push_back(
                    boost::json::object{{"area", area.name},
                                        {"areaNameAr", area.arabic},
                                        {"avgPricePerSqft", 950.0 + static_cast<double>((i * 61) % 2'400)},
                                        {"totalTransactions", static_cast<std::int64_t>(40 + (i * 17) % 900)},
                                        {"priceChangePct", static_cast<double>(i % 17) - 5.0},
                                        {"grossYieldPct", 4.8 + static_cast<double>(i % 30) / 10.0}});
                ++i;
            }
            return out;
        }();
        boost::json::object page = v2Page(v2All(rows), request, "mk-", foreign);
        if (m_scenario == Scenario::monitorShortTotal) {
            // Only the announced total changes. The cursor and isDone still follow the real 226
            // rows, so a reader that trusts the total would wait for 274 that never come.
            page["pagination"].as_object()["total"] = 500;
        }
        return v2Reply(200, page);
    }));
    install(route("/api/v1/intelligence-map/transactions", [this](const RecordedRequest& request, bool foreign) {
        const std::string building = v2Lower(request.queryItem(u"building").toStdString());
        const std::string area = v2Lower(request.queryItem(u"area").toStdString());
        // Collected afresh for each request because the filters vary. The cursor counts within the
        // filtered rows, so a reader has to repeat the same filters on each page or it will skip
        // or repeat rows.
        std::vector<const boost::json::object*> rows;
        for (const boost::json::object& row : v2Data().transactions) {
            // An empty filter matches all rows, and two filters must both match. The building is
            // compared by its whole name, not by its id or a part of the name.
            if ((building.empty() || v2Lower(std::string(row.at("buildingName").get_string())) == building) &&
                (area.empty() || v2Lower(std::string(row.at("area").get_string())) == area)) {
                rows.push_back(&row);
            }
        }
        boost::json::object page = v2Page(rows, request, "tx-", foreign);
        // Matches the second page at the full 200 a page. With a limit of 50 the same cursor would
        // be reached on the fifth page, and a filtered list of 200 rows or fewer never hands it
        // out.
        if (m_scenario == Scenario::monitorRepeatedCursor && request.queryItem(u"cursor") == QLatin1String("tx-200")) {
            page["pagination"].as_object()["nextCursor"] = "tx-200";
        }
        return v2Reply(200, page);
    }));
    // Sends all 227 cells in a single answer and ignores cursor and limit. Rent and contracts each
    // appear under two key names with the same value.
    install(route("/api/v1/market-intelligence/rental-heatmap", [](const RecordedRequest&, bool) {
        boost::json::array cells;
        std::size_t i = 0;
        for (const V2Area& area : v2Data().areas) {
            const double rent = 55'000.0 + static_cast<double>((i * 977) % 180'000);
            const std::int64_t contracts = static_cast<std::int64_t>(20 + (i * 13) % 700);
            cells.push_back(boost::json::object{{"area", area.name},
                                                {"lat", area.lat},
                                                {"lng", area.lng},
                                                {"avgRentAed", rent},
                                                {"avgAnnualRent", rent},
                                                {"contracts", contracts},
                                                {"contractCount", contracts},
                                                {"yoyChangePct", static_cast<double>(i % 11) - 2.0}});
            ++i;
        }
        // A second cell for Jumeirah Village Circle under its short name: its area key is not unique.
        cells.push_back(boost::json::object{{"area", "JVC"},
                                            {"lat", kV2Districts[1].lat},
                                            {"lng", kV2Districts[1].lng},
                                            {"avgRentAed", 61'000.0},
                                            {"avgAnnualRent", 61'000.0},
                                            {"contracts", 12},
                                            {"contractCount", 12},
                                            {"yoyChangePct", 1.0}});
        return v2Reply(200, boost::json::object{
                                {"data", {{"cells", std::move(cells)}}}, {"source", "Ejari"}, {"year", 2026}});
    }));
    install(route("/api/v1/fia/building-dossier", [](const RecordedRequest& request, bool) {
        const V2Building* b = v2Data().building(request.queryItem(u"name").toStdString());
        if (b == nullptr) {
            return v2Reply(404, boost::json::object{{"error", "Building not found."}});
        }
        // The two history entries are the same for each building. The sales come straight from
        // transactionsOf, at most three, so the neighbour's sale added in buildingDetail does not
        // appear here.
        return v2Reply(
            200,
            boost::json::object{
                {"data",
                 {{"building",
                   {{"buildingId", b->id}, {"buildingName", b->name}, {"area", kV2Districts[b->area].name}}},
                  {"history", boost::json::array{{{"date", "2019-03-01"}, {"type", "Completion certificate"}},
                                                 {{"date", "2016-09-15"}, {"type", "Building permit"}}}},
                  {"transactions", v2Data().transactionsOf(*b, 3)}}}});
    }));
    install(route("/api/v1/fia/area-dossier", [](const RecordedRequest& request, bool) {
        const std::string wanted = v2Lower(request.queryItem(u"area").toStdString());
        for (const V2Area& area : v2Data().areas) {
            // Compares with the English name alone. An alias such as "JVC", a DLD name or an empty
            // area therefore ends in the 404 below.
            if (v2Lower(area.name) != wanted) {
                continue;
            }
            boost::json::array rents;
            // Each area gets the same three rents, newest first: 90,000, 85,500 and 81,000.
            for (int year = 0; year < 3; ++year) {
                rents.push_back(boost::json::object{{"date", std::to_string(2026 - year) + "-01-31"},
                                                    {"annualRent", 90'000.0 * (1.0 - 0.05 * year)},
                                                    {"area", area.name}});
            }
            return v2Reply(200,
                           boost::json::object{{"data",
                                                {{"area", {{"name", area.name}, {"nameAr", area.arabic}}},
                                                 {"rentalHistory", std::move(rents)}}}});
        }
        return v2Reply(404, boost::json::object{{"error", "Area not found."}});
    }));
}
