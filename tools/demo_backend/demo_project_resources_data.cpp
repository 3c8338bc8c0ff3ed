// The generated project catalogue, units and market areas of the demo back end.
#include "demo_project_resources.h"

#include "demo_maps.h"
#include "demo_seed.h"

#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

namespace demo_project_resources {

namespace {

// Builds the demo catalogue in memory once and answers queries from it. makeProject() derives a
// project from its index and a seeded random sequence, and writes the same facts twice: into typed
// fields for filtering and into a JSON record in one of three shapes. projects() keeps the results
// in a static list; matching() returns pointers into it, while unitsOf() and detailsPayload()
// compute their answers from one project on each call. A change to a fact must therefore reach
// both the typed fields and the record shapes.
struct District {
    const char* name;
    const char* shortName;  // what agents type ("jvc"), or ""
    const char* emirate;
    double latitude;
    double longitude;
    // Scales the generated prices: a project starts at 0.70 to 1.59 times this, and the area's
    // average price is 1.25 times it.
    double basePrice;  // a typical starting price in AED
    // Keep it to one digit before the point and one after: marketAreas() cuts its text form to
    // three characters.
    double yield;
    double change;
    int transactions;
};

// Row order matters: makeProject() takes row index % 20, and marketAreas() gives every fourth row
// the older keys. Moving a row changes the district of existing projects, and inserting one shifts
// nearly the whole catalogue.
constexpr std::array kDistricts{
    District{"Dubai Marina", "marina", "Dubai", 25.0805, 55.1403, 1'850'000, 6.1, 4.2, 1480},
    District{"Jumeirah Village Circle", "jvc", "Dubai", 25.0590, 55.2090, 850'000, 7.4, 6.8, 2310},
    District{"Downtown Dubai", "downtown", "Dubai", 25.1972, 55.2744, 2'600'000, 5.4, 3.1, 1190},
    District{"Business Bay", "", "Dubai", 25.1860, 55.2620, 1'450'000, 6.3, 5.0, 1650},
    District{"Dubai Hills Estate", "dubai hills", "Dubai", 25.1100, 55.2450, 2'100'000, 5.6, 7.9, 980},
    District{"Dubai Creek Harbour", "creek", "Dubai", 25.2050, 55.3450, 1'700'000, 5.9, 0.0, 870},
    District{"Palm Jumeirah", "palm", "Dubai", 25.1124, 55.1390, 5'900'000, 4.8, 9.6, 640},
    District{"Arjan", "", "Dubai", 25.0600, 55.2450, 780'000, 7.8, 3.4, 720},
    District{"Meydan", "", "Dubai", 25.1600, 55.3050, 1'300'000, 6.0, 2.2, 560},
    District{"Dubai South", "", "Dubai", 24.8900, 55.1600, 690'000, 7.1, -1.4, 610},
    District{"Jumeirah Lake Towers", "jlt", "Dubai", 25.0700, 55.1450, 1'050'000, 7.0, 1.8, 1320},
    District{"Al Furjan", "", "Dubai", 25.0250, 55.1500, 1'150'000, 6.6, 4.7, 590},
    District{"Mohammed Bin Rashid City", "mbr", "Dubai", 25.1700, 55.3000, 2'300'000, 5.5, 6.1, 430},
    District{"Damac Hills", "", "Dubai", 25.0250, 55.2500, 1'600'000, 6.2, -2.0, 510},
    District{"Saadiyat Island", "saadiyat", "Abu Dhabi", 24.5450, 54.4350, 2'800'000, 5.2, 8.3, 380},
    District{"Yas Island", "yas", "Abu Dhabi", 24.4900, 54.6050, 1'400'000, 6.4, 5.6, 450},
    District{"Al Reem Island", "reem", "Abu Dhabi", 24.5000, 54.4050, 1'100'000, 6.8, 2.9, 690},
    District{"Al Marjan Island", "marjan", "Ras Al Khaimah", 25.6700, 55.7400, 1'250'000, 7.2, 11.4, 320},
    District{"Aljada", "", "Sharjah", 25.3100, 55.4700, 720'000, 7.5, 3.9, 540},
    District{"Ajman Downtown", "", "Ajman", 25.4050, 55.4450, 480'000, 8.1, 1.1, 410},
};

constexpr std::array kDevelopers{"Emaar Properties",  "Nakheel",          "Sobha Realty",    "Damac Properties",
                                 "Meraas",            "Ellington Properties", "Danube Properties", "Binghatti",
                                 "Azizi Developments", "Aldar Properties", "Arada",           "Select Group",
                                 "Samana Developers", "دار الواحة للتطوير"};
constexpr std::array kNameStarts{"Azure", "Marina", "Creek", "Vista", "Sky", "Grove", "Harbour", "Park",
                                 "Golf", "Bay", "Oasis", "Crest", "Sunset", "Lagoon", "Cedar"};
constexpr std::array kNameEnds{"Residences", "Heights", "Towers", "Views", "Gardens",
                               "Villas", "Point", "Terraces", "Court", "Square"};
// There are 21 names for the 21 indexes below 250 that leave 5 when divided by 12, so each is used
// once. A larger project count would start repeating them.
constexpr std::array kArabicNames{"واحة النخيل", "أبراج الخليج", "حدائق الريم", "مرسى الفجر", "لؤلؤة الجميرا",
                                  "نسيم البحر", "قصر الرمال", "جوهرة الخور", "روضة الصحراء", "شاطئ الياسمين",
                                  "برج الأفق", "واجهة المرفأ", "حي السدر", "منارة الخليج", "ضفاف القناة",
                                  "بوابة الصحراء", "سماء دبي", "نخلة الواحة", "مرافئ الشمس", "تلال الندى",
                                  "أفق المدينة"};
constexpr std::array kUnitTypes{"Studio", "1BR", "2BR", "3BR", "4BR", "Townhouse", "Villa"};
constexpr std::array kAmenities{"Pool", "Gym", "Kids play area", "Beach access", "Co-working lounge", "Padel court",
                                "Jogging track", "Concierge"};
constexpr std::array kLiveStatuses{"available", "launching", "under_construction", "ready"};
// Compared with lower-cased words, so entries must be lower case. Words under three letters, such
// as "me", are already dropped by their length.
constexpr std::array kStopWords{"show", "find", "list", "give", "what", "which", "where", "best", "good", "top",
                                "cheap", "cheapest", "projects", "project", "property", "properties", "the", "and",
                                "for", "with", "under", "over", "near", "around", "from", "price", "prices",
                                "yield", "rental", "roi", "market", "trend", "trends", "area", "areas", "off-plan",
                                "offplan", "handover", "value", "developer", "developers", "new", "launches",
                                "launch", "apartments", "apartment", "villas", "villa", "buy", "invest", "investment",
                                "me", "some", "any", "are", "there", "about", "tell", "compare", "shortlist", "aed",
                                "million", "budget", "bedroom", "bedrooms", "in"};

// Rounds to the nearest multiple of step: 1,297,300 with step 5,000 gives 259.46, then 259, then
// 1,295,000. The step must not be zero.
double roundTo(double value, double step) {
    return std::round(value / step) * step;
}

// Uses one draw: 0 gives -spread, 10000 gives 0 and 20000 gives +spread.
double jitter(demo_seed::Sequence& random, double spread) {
    return (static_cast<double>(random.below(20001)) / 10000.0 - 1.0) * spread;
}

// Goes through QString so that letters outside ASCII are lowered too; the search text and the
// status comparison both depend on it.
std::string lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// Names as the catalogue lists them: plain texts, or objects with a "name".
boost::json::array namesAs(const std::vector<std::string>& names, bool asObjects) {
    boost::json::array out;
    for (const std::string& name : names) {
        out.push_back(asObjects ? boost::json::value(boost::json::object{{"name", name}}) : boost::json::value(name));
    }
    return out;
}

// Cuts off any fraction and inserts commas from the right, so the positions still to come do not
// shift: 1234567 becomes "1234,567", then "1,234,567". Three digits or fewer get no comma.
std::string withThousands(double amount) {
    std::string digits = std::to_string(static_cast<long long>(amount));
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

// Six values are drawn from the shared sequence, in a fixed order: latitude, longitude, lower
// price, upper price, smallest area, largest area. The rest follows from the index. Adding,
// removing or moving a draw changes this project and those made after it.
DemoProject makeProject(std::size_t index, demo_seed::Sequence& random) {
    const District& district = kDistricts[index % kDistricts.size()];
    // The index * 7 term flips between two developers seven places apart, and index / 5 moves the
    // pair on after five projects: index 6 gives 42 + 1 = 43, and 43 % 14 = 1, the second entry.
    const std::string developer = kDevelopers[(index * 7 + index / 5) % kDevelopers.size()];
    const bool arabic = index % 12 == 5;
    // The start word changes with each index and the end word after 15 of them, so index 16 is
    // "Marina Heights".
    std::string name = arabic ? std::string(kArabicNames[(index / 12) % kArabicNames.size()])
                              : std::string(kNameStarts[index % kNameStarts.size()]) + " " +
                                    kNameEnds[(index / kNameStarts.size()) % kNameEnds.size()];
    // The 15 starts and 10 ends give 150 different names. From index 150 they come round again,
    // and the suffix keeps "Azure Residences II" apart from index 0.
    if (!arabic && index >= kNameStarts.size() * kNameEnds.size()) {
        name += " II";
    }
    DemoProject project;
    project.latitude = district.latitude + jitter(random, 0.018);
    project.longitude = district.longitude + jitter(random, 0.018);
    // Indexes 7, 30, 53 and so on have no price. Both prices are still drawn below, so the
    // projects after them keep their values.
    const bool unpriced = index % 23 == 7;
    const double from = roundTo(district.basePrice * (0.7 + static_cast<double>(random.below(90)) / 100.0), 5'000);
    // The factor runs from 1.5 to 2.99, so the upper price stays above the lower one, as the
    // overlap test in matching() expects.
    const double to = roundTo(from * (1.5 + static_cast<double>(random.below(150)) / 100.0), 5'000);
    if (!unpriced) {
        project.minPrice = from;
        project.maxPrice = to;
    }
    project.minArea = static_cast<double>(420 + random.below(900));
    project.maxArea = roundTo(project.minArea * (1.6 + static_cast<double>(random.below(140)) / 100.0), 5);
    project.soldOut = index % 11 == 3;
    // Sold-out projects carry one of two spellings: index 14 gets "sold_out" and index 3 gets
    // "Sold Out". Indexes 40 and 170 leave 7 and 5 when divided by 11, so they are not sold out
    // and do become archived.
    project.status = project.soldOut ? (index % 2 == 0 ? "sold_out" : "Sold Out")
                                     : (index == 40 || index == 170 ? "archived" : kLiveStatuses[index % kLiveStatuses.size()]);
    // Year and quarter together repeat after 20 projects, as the district table does, so these
    // projects share one handover per district: index 7 and index 27 are both Arjan, second
    // quarter of 2028.
    const int year = 2026 + static_cast<int>(index % 5);
    const int quarter = 1 + static_cast<int>((index / 5) % 4);
    std::vector<std::string> unitTypes;
    const std::size_t firstType = index % 4;
    // Takes two to four neighbouring types. Index 11 starts at 3 and takes four, "3BR" to "Villa",
    // which just reaches the end of the list; the min() keeps the loop inside if the list gets
    // shorter.
    for (std::size_t t = firstType; t < std::min(kUnitTypes.size(), firstType + 2 + index % 3); ++t) {
        unitTypes.emplace_back(kUnitTypes[t]);
    }
    std::vector<std::string> amenities;
    for (std::size_t a = 0; a < kAmenities.size(); ++a) {
        // Leaves out every third amenity, starting at a place that moves with the index: index 0
        // loses "Pool", "Beach access" and "Jogging track".
        if ((index + a) % 3 != 0) {
            amenities.emplace_back(kAmenities[a]);
        }
    }
    // Must stay below 70: the first record shape gives construction 70 - down and handover 30, so
    // 10 leads to 10, 60 and 30, which add up to 100.
    const double down = index % 4 == 0 ? 10 : (index % 4 == 1 ? 20 : 30);
    boost::json::object& r = project.record;
    // Each shape must hold the same id as project.key, since lookups compare the key with the id a
    // client read from the record. A fourth shape would also need its name, developer and district
    // paths added in detailsPayload().
    switch (index % 3) {
        case 0:  // nested, as the current catalogue writes it
            project.key = std::to_string(1000 + index);
            r = {{"id", 1000 + index},
                 {"name", name},
                 {"status", project.status},
                 {"developer", {{"name", developer}}},
                 {"district", {{"name", district.name}}},
                 {"emirate", district.emirate},
                 {"point", {{"lat", project.latitude}, {"lng", project.longitude}}},
                 {"unitAreaRange", {{"from", project.minArea}, {"to", project.maxArea}}},
                 {"handover", "Q" + std::to_string(quarter) + " " + std::to_string(year)},
                 {"unitTypes", namesAs(unitTypes, false)},
                 {"amenities", namesAs(amenities, true)},
                 {"ownership_type", "Freehold"},
                 {"paymentPlan", boost::json::array{{{"title", "Down payment"}, {"percent", down}},
                                                    {{"title", "During construction"}, {"percent", 70 - down}},
                                                    {{"title", "On handover"}, {"percent", 30}}}},
                 {"brochure_link", "https://brochures.zelto.example/" + std::to_string(1000 + index) + ".pdf"},
                 {"images", boost::json::array{{{"url", "https://images.zelto.example/p/" + std::to_string(index) + ".jpg"}}}}};
            // An unpriced project lacks the key altogether instead of holding null; the other two
            // shapes do the same.
            if (!unpriced) {
                r["unitPriceRange"] = {{"from", from}, {"to", to}};
            }
            break;
        case 1:  // flat snake_case, numbers as text
            project.key = std::to_string(1000 + index);
            // Coordinates become text with six decimals, such as "25.080500". The handover is day
            // 30 of the quarter's last month, a day that March, June, September and December all
            // have: quarter 2 of 2028 gives "2028-06-30".
            r = {{"project_id", std::to_string(1000 + index)},
                 {"project_name", name},
                 {"availability_status", project.status},
                 {"developer_name", developer},
                 {"area_name", district.name},
                 {"emirate_name", district.emirate},
                 {"latitude", std::to_string(project.latitude)},
                 {"longitude", std::to_string(project.longitude)},
                 {"min_area", std::to_string(static_cast<int>(project.minArea))},
                 {"max_area", project.maxArea},
                 {"handover_date", std::to_string(year) + "-" + (quarter * 3 < 10 ? "0" : "") + std::to_string(quarter * 3) + "-30"},
                 {"unit_types", namesAs(unitTypes, true)},
                 {"amenity_list", namesAs(amenities, false)},
                 {"payment_plan", {{"items", boost::json::array{{{"name", "Booking"}, {"percentage", std::to_string(static_cast<int>(down))}},
                                                                {{"name", "Handover"}, {"percentage", "40"}}}}}},
                 {"service_charge", std::to_string(12 + index % 10)}};
            if (!unpriced) {
                // In this shape prices are text with commas, such as "850,000", so a reader has to
                // strip them before converting.
                r["starting_price_aed"] = withThousands(from);
                r["max_price_aed"] = withThousands(to);
            }
            break;
        default:  // text ids, camelCase
            project.key = std::to_string(index);
            // Pads to four digits: 2 becomes "LI-0002" and 248 becomes "LI-0248". The min() keeps
            // the unsigned subtraction from wrapping if a number ever has more than four digits.
            project.key = "LI-" + std::string(4 - std::min<std::size_t>(4, project.key.size()), '0') + project.key;
            r = {{"id", project.key},
                 {"title", name},
                 {"status", project.status},
                 {"developerName", developer},
                 {"districtName", district.name},
                 {"emirateName", district.emirate},
                 {"latitude", project.latitude},
                 {"longitude", project.longitude},
                 {"minArea", project.minArea},
                 {"maxArea", project.maxArea},
                 {"handoverDate", std::to_string(year) + " Q" + std::to_string(quarter)},
                 {"unit_types", namesAs(unitTypes, false)},
                 {"payment_plan", "60/40"},
                 {"saleTypes", {{"offplan", true}, {"resale", false}}}};
            if (!unpriced) {
                r["minPrice"] = from;
                r["maxPrice"] = to;
            }
            break;
    }
    // The bars keep fields apart: a search word holds only letters, digits and hyphens, so it
    // cannot match across two fields. Text added here becomes searchable and must be lowered like
    // the rest.
    project.searchText = lower(name + " | " + district.name + " | " + district.shortName + " | " + developer + " | " +
                               district.emirate);
    return project;
}

// Splits at anything that is not a letter, digit or hyphen, then drops short and common words:
// "Show JVC projects" leaves only "jvc".
std::vector<std::string> searchWords(const QString& search) {
    static const std::set<std::string> stop(kStopWords.begin(), kStopWords.end());
    std::vector<std::string> words;
    QString current;
    // The added space ends the last word; without it the loop would finish with that word still in
    // current and lose it.
    const QString text = search.toLower() + u' ';
    for (const QChar c : text) {
        // Hyphens stay inside a word so that "off-plan" is seen whole and matches its stop word.
        if (c.isLetterOrNumber() || c == u'-') {
            current += c;
            continue;
        }
        if (current.size() >= 3 && stop.count(current.toStdString()) == 0) {
            words.push_back(current.toStdString());
        }
        current.clear();
    }
    return words;
}

}  // namespace

// Built on the first call and constant afterwards, so pointers and positions taken from it stay
// valid while the program runs.
const std::vector<DemoProject>& projects() {
    static const std::vector<DemoProject> all = [] {
        // The seed is fixed and one sequence runs through all 250 projects, so a project's values
        // depend on the draws made before it.
        demo_seed::Sequence random(0x5eed'0042);
        std::vector<DemoProject> made;
        made.reserve(kProjectCount + demo_maps::kGeneratedProjects);
        for (std::size_t i = 0; i < kProjectCount; ++i) {
            made.push_back(makeProject(i, random));
        }
        // The project map's Dubai catalogue after the chat's 250.
        std::vector<DemoProject> dubai = demo_maps::generatedProjects();
        // Appended after the chat's projects so that those keep positions 0 to 249, which decide
        // their details shape and image numbers.
        made.insert(made.end(), std::make_move_iterator(dubai.begin()), std::make_move_iterator(dubai.end()));
        return made;
    }();
    return all;
}

const boost::json::array& marketAreas() {
    static const boost::json::array rows = [] {
        boost::json::array out;
        for (std::size_t i = 0; i < kDistricts.size(); ++i) {
            const District& d = kDistricts[i];
            // Both figures come from the base price: 5,900,000 gives an average of 7,375,000, and
            // divided by 1,050 that is 7,023.8, rounded to 7,024 per square foot.
            const double avgPrice = roundTo(d.basePrice * 1.25, 1'000);
            const double psf = roundTo(avgPrice / 1'050, 1);
            if (i % 4 == 3) {  // an older feed's keys, figures as text
                // These rows have no emirate, and their types are mixed: the price per square foot
                // and the yearly change stay numbers while the other figures are text. A yield of
                // 6.3 prints as "6.300000" and is cut to "6.3".
                out.push_back(boost::json::object{{"areaName", d.name},
                                                  {"averagePrice", withThousands(avgPrice)},
                                                  {"psf", psf},
                                                  {"yield", std::to_string(d.yield).substr(0, 3)},
                                                  {"yoyChange", d.change},
                                                  {"transactionCount", std::to_string(d.transactions)}});
            } else {
                out.push_back(boost::json::object{{"name", d.name},
                                                  {"emirate", d.emirate},
                                                  {"avgPrice", avgPrice},
                                                  {"avgPricePerSqft", psf},
                                                  {"rentalYield", d.yield},
                                                  {"priceChangePct", d.change},
                                                  {"transactions", d.transactions}});
            }
        }
        return out;
    }();
    return rows;
}

boost::json::array unitsOf(const DemoProject& project) {
    boost::json::array units;
    // Hashing the key gives the same number of units on each call within a run, so the pages of
    // one project's inventory fit together.
    const std::size_t seed = std::hash<std::string>{}(project.key);
    // The first project lists 30 units (more than the explorer's 24 cards); some list none.
    const std::size_t count = project.key == "1000" ? 30 : (seed % 13 == 0 ? 0 : 4 + seed % 9);
    for (std::size_t u = 0; u < count; ++u) {
        // Runs evenly from 0 for the first unit to 1 for the last, so five units get 0, 0.25, 0.5,
        // 0.75 and 1. Area and price both use it and therefore rise together. The test for a
        // single unit avoids dividing zero by zero.
        const double share = count == 1 ? 0 : static_cast<double>(u) / static_cast<double>(count - 1);
        const double area = roundTo(project.minArea + (project.maxArea - project.minArea) * share, 1);
        // The third unit (u = 2) is number 107 on floor 7 with two bedrooms. In a sold-out project
        // all units are sold; otherwise each fifth one is reserved.
        boost::json::object unit{{"id", project.key + "-U" + std::to_string(u + 1)},
                                 {"projectExternalId", project.key},
                                 {"unitNumber", std::to_string(101 + u * 3)},
                                 {"floor", static_cast<int>(1 + u * 3)},
                                 {"bedrooms", static_cast<int>(u % 4)},
                                 {"areaSqft", area},
                                 {"status", project.soldOut ? "sold" : (u % 5 == 4 ? "reserved" : "available")}};
        // Needs both ends of the price range. From 1,000,000 to 2,000,000, a share of 0.25 gives
        // 1,250,000; an unpriced project gives null.
        unit["priceAed"] = project.minPrice && project.maxPrice
                               ? boost::json::value(roundTo(*project.minPrice + (*project.maxPrice - *project.minPrice) * share, 1'000))
                               : boost::json::value(nullptr);
        // The inventory's other spellings: the unit's type, its number and its price and area.
        static constexpr std::array<const char*, 4> kTypes{"Studio", "1 Bedroom", "2 Bedroom", "3 Bedroom"};
        // Uses the same remainder by four as "bedrooms" above, so the two must change together: 0
        // is "Studio", 3 is "3 Bedroom".
        unit["type"] = boost::json::object{{"name", kTypes[u % kTypes.size()]}};
        unit["number"] = std::to_string(101 + u * 3);
        unit["area"] = area;
        // Copies the value set above, null included, so it has to come after it.
        unit["price"] = unit["priceAed"];
        units.push_back(std::move(unit));
    }
    return units;
}

std::vector<const DemoProject*> matching(const RecordedRequest& request) {
    const QStringList box = request.queryItem(u"bbox").split(u',');
    std::optional<std::array<double, 4>> bounds;
    // An absent "bbox" splits into one empty part, so it fails this test and sets no bounds.
    if (box.size() == 4) {
        std::array<double, 4> values{};
        bool ok = true;
        // Stops at the first part that is not a number. The rectangle is then ignored as a whole,
        // never applied with some sides left at zero.
        for (int i = 0; i < 4 && ok; ++i) {
            values[static_cast<std::size_t>(i)] = box[i].toDouble(&ok);
        }
        if (ok) {
            bounds = values;
        }
    }
    // An absent or unreadable number means no limit, while "0" is a real limit. This is why the
    // result is optional and not a plain zero.
    const auto bound = [&request](QStringView key) -> std::optional<double> {
        bool ok = false;
        const double value = request.queryItem(key).toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    };
    const std::optional<double> minPrice = bound(u"minPrice");
    const std::optional<double> maxPrice = bound(u"maxPrice");
    const std::optional<double> minArea = bound(u"minArea");
    const std::optional<double> maxArea = bound(u"maxArea");
    const std::string status = lower(request.queryItem(u"status").trimmed().toStdString());
    const QString search = request.queryItem(u"search").trimmed();
    const std::vector<std::string> words = searchWords(search);

    std::vector<const DemoProject*> found;
    for (const DemoProject& project : projects()) {
        // Order is west, south, east, north, so longitude is compared with entries 0 and 2. Points
        // on an edge are inside, and a rectangle whose west is greater than its east matches
        // nothing.
        if (bounds && (project.longitude < (*bounds)[0] || project.latitude < (*bounds)[1] ||
                       project.longitude > (*bounds)[2] || project.latitude > (*bounds)[3])) {
            continue;
        }
        // Keeps ranges that overlap the wanted one: a project from 1,000,000 to 2,000,000 passes a
        // minimum of 1,500,000 because its upper price reaches it, but fails a maximum of 900,000.
        // An unpriced project drops out as soon as either price limit is given and stays in
        // otherwise.
        if ((minPrice && (!project.maxPrice || *project.maxPrice < *minPrice)) ||
            (maxPrice && (!project.minPrice || *project.minPrice > *maxPrice)) ||
            (minArea && project.maxArea < *minArea) || (maxArea && project.minArea > *maxArea)) {
            continue;
        }
        if (!status.empty() && lower(project.status) != status) {
            continue;
        }
        // One word found anywhere in the text is enough. none_of() is true for an empty list,
        // which is how a search made only of common words rejects each project, while an empty
        // search skips the test.
        if (!search.isEmpty() && std::none_of(words.begin(), words.end(), [&project](const std::string& word) {
                return project.searchText.find(word) != std::string::npos;
            })) {
            continue;
        }
        // Points into the static list, so no record is copied here and the pointers outlive the
        // call.
        found.push_back(&project);
    }
    return found;
}

}  // namespace demo_project_resources

namespace demo_project_resources {

namespace {

// Tries the paths in order and returns the first non-empty text, or an empty string. Dots step
// into nested objects: "developer.name" looks up "developer", then "name" inside it. Numbers do
// not count as text and are passed over.
std::string textAt(const boost::json::object& record, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        const std::string dotted(path);
        const boost::json::value* current = nullptr;
        const boost::json::object* map = &record;
        std::size_t start = 0;
        while (map != nullptr) {
            const std::size_t dot = dotted.find('.', start);
            const std::string key = dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            current = map->if_contains(key);
            // Either the key is missing, which leaves current null and moves on to the next path,
            // or this was the last part and current holds the value.
            if (current == nullptr || dot == std::string::npos) {
                break;
            }
            // Null when the value is not an object, which ends the walk with current still on that
            // value; if it is a text, it is the result for this path.
            map = current->if_object();
            start = dot + 1;
        }
        if (current != nullptr && current->is_string() && !current->get_string().empty()) {
            return std::string(current->get_string());
        }
    }
    return {};
}

// std::to_string() writes six decimals, so trimming zeros stops at the point at the latest and
// never eats into the whole part: 1850000 becomes "1850000." and then "1850000", and 25.0805 keeps
// its four decimals.
std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

boost::json::object detailsPayload(const DemoProject& project, std::size_t position, const std::string& origin) {
    const boost::json::object& record = project.record;
    // The three paths in each list follow the three record shapes of makeProject(), in the same
    // order.
    const std::string name = textAt(record, {"name", "project_name", "title"});
    const std::string developer = textAt(record, {"developer.name", "developer_name", "developerName"});
    const std::string district = textAt(record, {"district.name", "area_name", "districtName"});
    // The first word of the developer's name, lowered below: "Emaar Properties" gives "emaar". A
    // name without a space is taken whole, because substr() accepts npos as its length.
    std::string slug = developer.empty() ? "developer" : developer.substr(0, developer.find(' '));
    // The unsigned char parameter matters: std::tolower() is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
    std::transform(slug.begin(), slug.end(), slug.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    boost::json::array images;
    for (int i = 0; i < 3; ++i) {
        // Gives each position its own three numbers: position 0 has 1 to 3 and position 1 has 4 to
        // 6. The image route reads the number back from the file name.
        images.push_back(boost::json::value(origin + "/demo-media/projects/" + std::to_string(position * 3 + i + 1) + ".png"));
    }
    const std::string files = origin + "/demo-files/projects/" + project.key + "/";
    boost::json::array fileList{boost::json::object{{"title", name + " brochure"}, {"url", files + "brochure.pdf"}},
                                boost::json::object{{"title", "Price list"}, {"url", files + "price-list.xlsx"}}};
    boost::json::array videos{boost::json::object{{"title", "Site tour"}, {"url", "https://video.zelto.example/tours/" + project.key}}};
    // The distance is a text, then a number, then absent, so a reader of the payload has to cope
    // with all three.
    boost::json::array nearby{boost::json::object{{"name", "Metro station"}, {"category", "Transport"}, {"distanceKm", "0.8"}},
                              boost::json::object{{"name", "International school"}, {"category", "Education"}, {"distanceKm", 1.6}},
                              boost::json::object{{"name", "Community park"}, {"category", "Leisure"}}};
    // One date carries a time and the other does not, and only the second milestone has a note.
    boost::json::array milestones{boost::json::object{{"title", "Launch"}, {"date", "2025-03-01T00:00:00Z"}},
                                  boost::json::object{{"title", "Structure complete"}, {"date", "2026-06-30"}, {"note", "On schedule"}}};
    const std::string description =
        name + " is a " + (district.empty() ? std::string("Dubai") : district) +
        " residential development by " + (developer.empty() ? std::string("a leading developer") : developer) +
        " with studios to three-bedroom homes, a landscaped podium, a residents' pool and gym, and direct access to the "
        "community's retail promenade. Payment plans spread most of the price over construction, and handover is planned "
        "in phases so that early buyers receive their keys first.";
    // The remainders keep the figures in range whatever the position: founding years run from 1997
    // to 2016 and project counts from 12 to 51.
    boost::json::object developerInfo{{"name", developer},
                                      {"about", developer + " builds master-planned communities across the UAE."},
                                      {"website", "https://www." + slug + ".example"},
                                      {"phone", "+971 4 555 0" + std::to_string(100 + position % 900)},
                                      {"email", "sales@" + slug + ".example"},
                                      {"country", "United Arab Emirates"},
                                      {"foundedYear", 1997 + static_cast<int>(position % 20)},
                                      {"projectsCount", 12 + static_cast<int>(position % 40)}};
    boost::json::object location{{"address", (district.empty() ? std::string("Dubai") : district) + ", Dubai, UAE"},
                                 {"lat", project.latitude},
                                 {"lng", project.longitude},
                                 {"nearby", nearby}};
    // Position 0 gives 3 and so the flat record; positions 1, 2 and 3 give cases 0, 1 and 2, and
    // then the cycle repeats.
    switch ((position + 3) % 4) {
        case 0: {  // under "data" then "project"
            // Works on a copy, since the record belongs to the shared catalogue.
            boost::json::object full = record;
            full["description"] = description;
            full["images"] = images;
            full["videos"] = videos;
            full["nearby"] = nearby;
            full["milestones"] = milestones;
            full["files"] = fileList;
            full["documents"] = fileList;
            // Replaces a "developer" object the record may already have; the new one carries the
            // name as well, so nothing is lost.
            full["developer"] = developerInfo;
            full["location"] = location;
            full["launchDate"] = "2025-03-01T00:00:00Z";
            full["constructionStatus"] = "Under construction";
            full["propertyType"] = "Apartment";
            return {{"data", boost::json::object{{"project", std::move(full)}}}};
        }
        case 1: {  // under "item" then "data.project"
            // Leaner than the shape above: videos, nearby places, the location section and the
            // "documents" key are not added.
            boost::json::object full = record;
            full["description"] = description;
            full["images"] = images;
            full["files"] = fileList;
            full["milestones"] = milestones;
            full["developer"] = developerInfo;
            return {{"item", boost::json::object{{"data", boost::json::object{{"project", std::move(full)}}}}}};
        }
        case 2: {  // top level with sections, numbers as text
            boost::json::object pricing{{"currency", "AED"}};
            if (project.minPrice) {
                pricing["min"] = number(*project.minPrice);
            }
            if (project.maxPrice) {
                pricing["max"] = number(*project.maxPrice);
                // The largest area is raised to at least 1 so that a project with no area set does
                // not divide by zero. 2,000,000 over 1,600 gives "1250".
                pricing["pricePerSqft"] = number(std::round(*project.maxPrice / std::max(1.0, project.maxArea)));
            }
            pricing["paymentPlanSummary"] = "60/40 over construction and handover";
            pricing["feesSummary"] = "DLD 4% + admin fee";
            // Replaces the numeric coordinates with text. It has to happen before location is
            // moved into the payload below.
            location["lat"] = number(project.latitude);
            location["lng"] = number(project.longitude);
            // Assembled from scratch, not copied from the record, so record keys such as the
            // handover or the unit types do not appear in it.
            boost::json::object top{{"name", name},
                                    {"status", project.status},
                                    {"developer", developerInfo},
                                    {"district", boost::json::object{{"name", district}}},
                                    {"description", description},
                                    {"pricing", std::move(pricing)},
                                    {"timeline", boost::json::object{{"launchDate", "2025-03-01"},
                                                                     {"constructionStatus", "Under construction"},
                                                                     {"milestones", milestones}}},
                                    {"location", std::move(location)},
                                    {"media", boost::json::object{{"images", images}, {"videos", videos}, {"files", fileList}}},
                                    {"amenities", boost::json::array{"Pool", "Gym", "Kids' play area"}}};
            return {{"data", std::move(top)}};
        }
        default: {  // the flat record with additions at the top level
            // The images go under "all_images" and the places under "pois", so an "images" list in
            // the record stays beside the new one, and the developer remains as the record has it.
            boost::json::object full = record;
            full["description"] = description;
            full["all_images"] = images;
            full["videos"] = videos;
            full["pois"] = nearby;
            full["milestones"] = milestones;
            full["documents"] = fileList;
            return {{"record", std::move(full)}};
        }
    }
}

}  // namespace demo_project_resources
