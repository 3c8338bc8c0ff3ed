// The generated Dubai projects, market buildings and dossiers of the demo back end.
#include "demo_maps.h"

#include "demo_seed.h"

#include <QString>

#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace demo_maps {

namespace {

// Centre point, scatter and market figures of one district. Both generators in this file read it:
// makeProject scatters plots around the centre, and makeBuilding varies yield and growth per
// building. shortName may be empty but must not be null, because makeBuilding reads its first
// character to choose between the short and the full name.
struct DubaiDistrict {
    const char* name;
    const char* shortName;
    double latitude;
    double longitude;
    double spread;  // degrees around the centre
    // Percent per year, used as a middle value: makeBuilding lands within 1.5 points either side,
    // so 6.1 gives 4.6 to 7.6.
    double yield;
    // Percent, and zero or negative values are allowed. makeBuilding goes from 6 points below to 4
    // points above, so a district at 4.2 still has some buildings that lose value.
    double growth;
};

// The row order is part of the data. makeProject picks a row by arithmetic on the project index,
// and buildings() walks the rows in sequence, so inserting or moving one changes the district of
// many projects and the shape of later buildings. The spelling "Dubai Marina" is also compared
// literally in makeBuilding and buildings().
constexpr std::array kDubaiDistricts{
    DubaiDistrict{"Dubai Marina", "marina", 25.0805, 55.1403, 0.012, 6.1, 4.2},
    DubaiDistrict{"Jumeirah Village Circle", "jvc", 25.0590, 55.2090, 0.014, 7.4, 6.8},
    DubaiDistrict{"Downtown Dubai", "downtown", 25.1972, 55.2744, 0.010, 5.4, 3.1},
    DubaiDistrict{"Business Bay", "", 25.1860, 55.2620, 0.012, 6.3, 5.0},
    DubaiDistrict{"Dubai Hills Estate", "dubai hills", 25.1100, 55.2450, 0.018, 5.6, 7.9},
    DubaiDistrict{"Dubai Creek Harbour", "creek", 25.2050, 55.3450, 0.012, 5.9, 0.0},
    DubaiDistrict{"Palm Jumeirah", "palm", 25.1124, 55.1390, 0.015, 4.8, 9.6},
    DubaiDistrict{"Arjan", "", 25.0600, 55.2450, 0.010, 7.8, 3.4},
    DubaiDistrict{"Meydan", "", 25.1600, 55.3050, 0.016, 6.0, 2.2},
    DubaiDistrict{"Dubai South", "", 24.8900, 55.1600, 0.030, 7.1, -1.4},
    DubaiDistrict{"Jumeirah Lake Towers", "jlt", 25.0700, 55.1450, 0.008, 7.0, 1.8},
    DubaiDistrict{"Al Furjan", "", 25.0250, 55.1500, 0.012, 6.6, 4.7},
    DubaiDistrict{"Mohammed Bin Rashid City", "mbr", 25.1700, 55.3000, 0.016, 5.5, 6.1},
    DubaiDistrict{"Damac Hills", "", 25.0250, 55.2500, 0.016, 6.2, -2.0},
    DubaiDistrict{"Jumeirah Village Triangle", "jvt", 25.0450, 55.1900, 0.010, 6.9, 3.9},
    DubaiDistrict{"Dubai Sports City", "", 25.0400, 55.2200, 0.010, 7.3, 2.6},
    DubaiDistrict{"Town Square", "", 25.0050, 55.2900, 0.012, 7.6, 1.2},
    DubaiDistrict{"Sobha Hartland", "hartland", 25.1800, 55.3100, 0.008, 5.8, 5.5},
    DubaiDistrict{"Al Jaddaf", "", 25.2200, 55.3350, 0.008, 6.4, 3.0},
    DubaiDistrict{"Emaar Beachfront", "beachfront", 25.0950, 55.1400, 0.006, 5.2, 8.8},
    DubaiDistrict{"Dubailand", "", 25.0800, 55.3300, 0.030, 7.0, 2.1},
    DubaiDistrict{"City Walk", "", 25.2050, 55.2600, 0.006, 5.1, 6.4},
};

// Picked by index arithmetic in makeProject, so a new entry reshuffles the developers of existing
// projects. One name has an ampersand and one is in Arabic, which gives readers of the data
// escaping and UTF-8 text to handle.
constexpr std::array kDevelopers{"Emaar Properties",   "Nakheel",          "Sobha Realty",      "Damac Properties",
                                 "Meraas",             "Ellington Properties", "Danube Properties", "Binghatti Developers",
                                 "Azizi Developments", "Select Group",     "Samana Developers", "Omniyat",
                                 "Emaar & Co.",        "Imtiaz Developments", "Deyaar",          "دار الواحة للتطوير"};
// Combined with kWordsB into project names. The 20 first words turn over fastest and the 15 second
// words once per 20 projects, giving 300 different pairs before makeProject has to add a number.
constexpr std::array kWordsA{"Azure", "Vista", "Sky", "Grove", "Harbour", "Park", "Golf", "Bay", "Oasis", "Crest",
                             "Sunset", "Lagoon", "Cedar", "Pearl", "Coral", "Aurora", "Verde", "Sienna", "Orchid", "Luma"};
constexpr std::array kWordsB{"Residences", "Heights", "Towers", "Views", "Gardens", "Villas", "Point", "Terraces",
                             "Court", "Square", "Lofts", "Walk", "Edge", "One", "Haven"};
// Ordered from small to large, because makeProject takes a contiguous run from this list as the
// unit types of one project.
constexpr std::array kUnitTypes{"Studio", "1BR", "2BR", "3BR", "4BR", "Townhouse", "Villa", "Penthouse"};
constexpr std::array kAmenities{"Pool", "Gym", "Kids play area", "Beach access", "Co-working lounge", "Padel court",
                                "Jogging track", "Concierge", "Cinema", "Spa"};
// Repeated values act as weights: three entries in eight are "available" and two are "launch",
// while "sold_out" falls on indexes whose remainder by 8 is 5.
constexpr std::array kStatuses{"available", "launch", "available", "under_construction", "ready", "sold_out",
                               "launch", "available"};

// Rounds to the nearest multiple of step, which must not be zero; halves go away from zero. For
// example 452,600 with step 5,000 is 90.52 steps, rounds to 91 and gives 455,000.
double roundTo(double value, double step) {
    return std::round(value / step) * step;
}

// A fraction in millionths, taken with one draw from the sequence. Since the callers share a
// sequence across many records, adding, dropping or reordering a call changes the values generated
// after it.
double unit(demo_seed::Sequence& random) {
    return static_cast<double>(random.below(1'000'001)) / 1'000'000.0;
}

// Goes through QString so that letters outside ASCII are lowered as characters and not byte by
// byte. Searches here pass both sides through this function, which is what makes them ignore case.
std::string lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// Drops the fraction and groups the digits, so 1234567.8 becomes "1,234,567". The amount must not
// be negative, as a minus sign would be counted as a digit.
std::string thousands(double amount) {
    std::string digits = std::to_string(static_cast<long long>(amount));
    // Works from the right so that an inserted comma does not move the positions still to come.
    // The signed counter matters: two digits start at -1 and skip the loop, where an unsigned one
    // would wrap round. Stopping above zero avoids a leading comma for "123456".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), ",");
    }
    return digits;
}

std::string decimal(double value) {
    std::string text = std::to_string(value);
    return text.substr(0, text.find('.') + 5);
}

// Writes a list either as plain strings or as objects with a name. The object form pads the name
// with spaces on purpose, so a reader has to trim it before comparing or showing it.
boost::json::array names(const std::vector<std::string>& values, bool asObjects) {
    boost::json::array out;
    for (const std::string& value : values) {
        out.push_back(asObjects ? boost::json::value(boost::json::object{{"name", "  " + value + " "}})
                                : boost::json::value(value));
    }
    return out;
}

// Builds one project from two sources: the index decides the categories, gaps and record layout,
// while the sequence supplies position, prices and areas. The six draws happen before any branch,
// so a project takes the same number of them whatever its layout, and leaving out a price does not
// disturb the projects that follow.
demo_project_resources::DemoProject makeProject(std::size_t index, demo_seed::Sequence& random) {
    using demo_project_resources::DemoProject;
    // Stepping by 7, which shares no factor with the 22 rows, spreads neighbouring indexes over
    // different districts, and index / 13 shifts the pattern so that it does not simply repeat.
    // Index 15 gives 105 + 1 = 106, remainder 18, which is Al Jaddaf.
    const DubaiDistrict& district = kDubaiDistricts[(index * 7 + index / 13) % kDubaiDistricts.size()];
    // The same idea with a step of 5 over 16 names; the different step and divisor keep developer
    // and district from moving in lockstep.
    const std::string developer = kDevelopers[(index * 5 + index / 11) % kDevelopers.size()];
    std::string name = std::string(kWordsA[index % kWordsA.size()]) + " " + kWordsB[(index / kWordsA.size()) % kWordsB.size()];
    // After 300 projects the word pairs start again, so a number keeps the names distinct. Index
    // 321 gives "Vista", "Heights" and 321 / 300 + 1 = 2, hence "Vista Heights 2".
    if (index >= kWordsA.size() * kWordsB.size()) {
        name += " " + std::to_string(index / (kWordsA.size() * kWordsB.size()) + 1);
    }
    DemoProject project;
    // A full turn in radians.
    const double angle = unit(random) * 6.283185307;
    // The square root spreads the points evenly over the disc; a plain fraction would crowd them
    // around the centre. A draw of 0.25 lands at half the spread.
    const double radius = std::sqrt(unit(random)) * district.spread;
    project.latitude = district.latitude + radius * std::sin(angle);
    project.longitude = district.longitude + radius * std::cos(angle);
    // AED 450,000 to 45,000,000, spread evenly on a logarithmic scale.
    const double from = roundTo(450'000 * std::pow(100.0, unit(random) * 0.8), 5'000);
    // The starting price is 450,000 times a power of 100 whose exponent runs from 0 to 0.8, so a
    // middle draw gives about 2,840,000. The upper price is 1.2 to 2.5 times that, rounded to
    // 5,000 and held at 45,000,000.
    const double to = std::min(45'000'000.0, roundTo(from * (1.2 + unit(random) * 1.3), 5'000));
    // Indexes 17, 58, 99 and so on have no price. Both the optional fields of the project and the
    // price keys of its record are then left out, so that missing prices can be told from a price
    // of zero.
    const bool unpriced = index % 41 == 17;
    if (!unpriced) {
        project.minPrice = from;
        project.maxPrice = to;
    }
    project.minArea = static_cast<double>(380 + random.below(2'200));
    // Between 1.3 and 3.3 times the smallest area, to the nearest 5, so the range cannot turn
    // upside down.
    project.maxArea = roundTo(project.minArea * (1.3 + unit(random) * 2), 5);
    // Indexes 13, 110, 207 and so on. The archive mark is carried in two ways: even indexes get it
    // as their status, odd ones keep an ordinary status and are marked through a separate sync
    // field near the end of this method.
    const bool archived = index % 97 == 13;
    project.status = archived && index % 2 == 0 ? "archived" : kStatuses[index % kStatuses.size()];
    // Taken from the final status, so a project whose status was replaced by "archived" does not
    // count as sold out.
    project.soldOut = project.status == "sold_out";
    const int year = 2025 + static_cast<int>(index % 7);
    // The year changes with each index and the quarter after seven, so 28 neighbours cover each
    // pairing of 2025 to 2031 with four quarters. Index 30 is Q1 of 2027.
    const int quarter = 1 + static_cast<int>((index / 7) % 4);
    std::vector<std::string> unitTypes;
    // A run of one to three neighbouring types, starting at index % 5. Index 14 starts at position
    // 4 and takes three: "4BR", "Townhouse" and "Villa". The min keeps the run inside the array if
    // the numbers or the list are changed.
    for (std::size_t t = index % 5; t < std::min(kUnitTypes.size(), index % 5 + 1 + index % 3); ++t) {
        unitTypes.emplace_back(kUnitTypes[t]);
    }
    std::vector<std::string> amenities;
    for (std::size_t a = 0; a < kAmenities.size(); ++a) {
        // Leaves out one amenity in four, starting at a different place per index, so a project
        // has seven or eight of the ten. Index 0 loses positions 0, 4 and 8.
        if ((index + a) % 4 != 0) {
            amenities.emplace_back(kAmenities[a]);
        }
    }
    // 10, 15, 20, 25 or 30 percent. The first layout sets the construction share to 60 minus this,
    // so its three parts add up to 100, for example 15 + 45 + 40.
    const double down = 10.0 + static_cast<double>(index % 5) * 5;
    // Indexes 31, 120, 209 and so on get a record without a usable location, spoiled differently
    // per layout. The coordinates in the project struct itself stay valid, and code that reads
    // those instead of the record still places the project.
    const bool unlocated = index % 89 == 31;
    // The switch assigns a whole object through this reference and replaces what was there, so
    // optional keys such as prices have to be added after the assignment.
    boost::json::object& r = project.record;
    // Six record layouts take turns. They carry much the same facts under different key names,
    // nesting and value types, so that a reader is tested against each of them.
    const std::size_t shape = index % 6;
    const std::size_t numeric = 20'000 + index;
    // The key is text in each layout, even where the record stores a number: index 0 has key
    // "20000" and index 2 has "DXB-20002". It must be set before the switch, which uses it for ids
    // and brochure links.
    project.key = shape == 2 || shape == 4 ? "DXB-" + std::to_string(numeric) : std::to_string(numeric);
    switch (shape) {
    case 0:  // nested, as the current catalogue writes it
        // Unit types are plain strings here while amenities are padded name objects, so one record
        // holds both list forms.
        r = {{"id", numeric},
             {"name", name},
             {"status", project.status},
             {"developer", {{"name", developer}}},
             {"district", {{"name", district.name}}},
             {"emirate", "Dubai"},
             {"point", {{"lat", project.latitude}, {"lng", project.longitude}}},
             {"unitAreaRange", {{"from", project.minArea}, {"to", project.maxArea}}},
             {"handover", "Q" + std::to_string(quarter) + " " + std::to_string(year)},
             {"unitTypes", names(unitTypes, false)},
             {"amenities", names(amenities, true)},
             {"ownership_type", index % 3 == 0 ? "Freehold" : "Freehold (GCC)"},
             {"paymentPlan", boost::json::array{{{"title", "Down payment"}, {"percent", down}},
                                                {{"title", "During construction"}, {"percent", 60 - down}},
                                                {{"title", "On handover"}, {"percent", 40}}}},
             {"brochure_link", "https://brochures.zelto.example/" + project.key + ".pdf"},
             {"images", boost::json::array{{{"url", "https://images.zelto.example/p/" + std::to_string(index % 250) + ".jpg"}}}}};
        // An unpriced project lacks the key altogether; there is no null or zero to interpret.
        if (!unpriced) {
            r["unitPriceRange"] = {{"from", from}, {"to", to}};
        }
        if (unlocated) {
            r["point"] = {{"lat", 95.0}, {"lng", project.longitude}};  // out of range: no location
        }
        break;
    case 1:  // flat snake_case, numbers as text
        // The handover date uses the last month of the quarter, padded to two digits: Q1 of 2026
        // becomes "2026-03-30" and Q4 gives month 12. Day 30 exists in March, June, September and
        // December. The first brochure key holds a single space, so a reader must trim it and go
        // on to "pdf" to find the link.
        r = {{"project_id", std::to_string(numeric)},
             {"project_name", name},
             {"availability_status", project.status},
             {"developer_name", developer},
             {"area_name", district.name},
             {"emirate_name", "Dubai"},
             {"latitude", decimal(project.latitude)},
             {"longitude", decimal(project.longitude)},
             {"min_area", std::to_string(static_cast<int>(project.minArea))},
             {"max_area", project.maxArea},
             {"handover_date", std::to_string(year) + "-" + (quarter * 3 < 10 ? "0" : "") + std::to_string(quarter * 3) + "-30"},
             {"unit_types", names(unitTypes, true)},
             {"amenity_list", names(amenities, false)},
             {"payment_plan", {{"items", boost::json::array{{{"name", "Booking"}, {"percentage", std::to_string(static_cast<int>(down))}},
                                                            {{"name", "Handover"}, {"percentage", "40"}}}}}},
             {"service_charge", std::to_string(12 + index % 14)},
             {"brochure_url", " "},
             {"pdf", "https://brochures.zelto.example/" + project.key + ".pdf"}};
        // Prices are text with separators, such as "455,000", so a plain number parse stops at the
        // comma.
        if (!unpriced) {
            r["starting_price_aed"] = thousands(from);
            r["max_price_aed"] = thousands(to);
        }
        if (unlocated) {
            r.erase("longitude");  // a latitude alone is no location
        }
        break;
    case 2:  // text ids, camelCase
        // The sale types mix a boolean, the text "false" and the number 1, so a reader has to
        // convert each form; treating a non-empty string as true would turn resale on. The payment
        // plan is a bare "60/40" instead of a list.
        r = {{"id", project.key},
             {"title", name},
             {"status", project.status},
             {"developerName", developer},
             {"districtName", district.name},
             {"emirateName", "Dubai"},
             {"latitude", project.latitude},
             {"longitude", project.longitude},
             {"minArea", project.minArea},
             {"maxArea", project.maxArea},
             {"handoverDate", std::to_string(year) + " Q" + std::to_string(quarter)},
             {"unitLayouts", names(unitTypes, false)},
             {"ownershipType", "Leasehold"},
             {"payment_plan", "60/40"},
             {"saleTypes", {{"offplan", true}, {"resale", "false"}, {"bulk", 1}}},
             {"project_image", "https://images.zelto.example/p/" + std::to_string(index % 250) + ".jpg"}};
        if (!unpriced) {
            r["minPrice"] = from;
            r["maxPrice"] = to;
        }
        if (unlocated) {
            r.erase("latitude");
            r.erase("longitude");
        }
        break;
    case 3:  // older feed: snake prices, a status alias, a summary plan
        // Handover is a year without a quarter. Sales start two years earlier, in the month with
        // the quarter's number; since that is 1 to 4, one leading zero is enough. Index 9 has
        // handover "2027" and sales from "2025-02-01". The gallery ends in an empty entry that a
        // reader has to skip.
        r = {{"id", std::to_string(numeric)},
             {"name", name},
             {"project_status", project.status},
             {"developer_name", developer},
             {"districtName", district.name},
             {"emirate", "Dubai"},
             {"latitude", project.latitude},
             {"longitude", project.longitude},
             {"minArea", project.minArea},
             {"maxArea", project.maxArea},
             {"handover", std::to_string(year)},
             {"unit_types", names(unitTypes, false)},
             {"finishes", boost::json::array{"Premium", index % 2 == 0 ? "Fitted kitchen" : "Shell and core"}},
             {"payment_plan_summary", {{"On booking", "20%"}, {"On handover", "80%"}}},
             {"start_of_sales", std::to_string(year - 2) + "-0" + std::to_string(quarter) + "-01"},
             {"gallery", boost::json::array{"https://images.zelto.example/p/" + std::to_string(index % 250) + ".jpg", ""}}};
        // The lower price is a number and the upper one plain digits as text. The price per square
        // foot depends on the starting price, so it belongs inside this check: 950,000 over 500
        // gives 1,900. The area starts at 380, so the division is defined.
        if (!unpriced) {
            r["min_price"] = from;
            r["max_price"] = std::to_string(static_cast<long long>(to));
            r["pricePerSqft"] = roundTo(from / project.minArea, 1);
        }
        // The key stays but holds null, a different case from a missing key; the longitude remains
        // valid.
        if (unlocated) {
            r["latitude"] = nullptr;
        }
        break;
    case 4:  // text ids with a padded sync status and a milestones object
        // The point uses "lon" where the first layout has "lng", and its coordinates are text with
        // four decimals. The list of payment items holds an object, a null and a bare string, so a
        // reader cannot assume one type for the elements.
        r = {{"id", project.key},
             {"project_name", name},
             {"status", project.status},
             {"syncStatus", archived && index % 2 == 1 ? "ARCHIVED" : "synced"},
             {"developer", {{"name", developer}, {"website", "https://developers.zelto.example"}}},
             {"area_name", district.name},
             {"emirate_name", "Dubai"},
             {"point", {{"lat", decimal(project.latitude)}, {"lon", decimal(project.longitude)}}},
             {"min_area", project.minArea},
             {"max_area", project.maxArea},
             {"handoverDate", std::to_string(year) + "-" + (quarter * 3 < 10 ? "0" : "") + std::to_string(quarter * 3) + "-01T00:00:00Z"},
             {"amenities", names(amenities, false)},
             {"paymentPlans", {{"items", boost::json::array{{{"title", "Booking"}, {"percent", down}}, nullptr, "On handover"}}}},
             {"brochurePdfUrl", "https://brochures.zelto.example/" + project.key + ".pdf"},
             {"project_description", "A " + std::string(district.name) + " launch by " + developer + "."}};
        if (!unpriced) {
            r["starting_price_aed"] = from;
            r["max_price_aed"] = thousands(to);
        }
        // Drops the whole object, so a reader must check for it before looking inside.
        if (unlocated) {
            r.erase("point");
        }
        break;
    default:  // minimal: what a partner feed sends
        // Handover has a word in front and a dash before the year, as in "Handover Q1-2030" for
        // index 5, so the quarter cannot be read from a fixed position.
        r = {{"id", numeric},
             {"name", name},
             {"status", project.status},
             {"developerName", developer},
             {"district", {{"name", district.name}}},
             {"latitude", project.latitude},
             {"longitude", project.longitude},
             {"minArea", project.minArea},
             {"maxArea", project.maxArea},
             {"handover", "Handover Q" + std::to_string(quarter) + "-" + std::to_string(year)}};
        // The reverse mix of the older feed: the lower price is grouped text and the upper one a
        // number.
        if (!unpriced) {
            r["minPrice"] = thousands(from);
            r["maxPrice"] = to;
        }
        // Text that does not parse as a number, unlike the decimal strings of other layouts, which
        // do.
        if (unlocated) {
            r["latitude"] = "unknown";
        }
        break;
    }
    // Covers the odd archived indexes, whose status alone does not show it. Index 13 has status
    // "sold_out" together with sync_status "archived", so a reader that looks at status alone
    // would still list it.
    if (archived && project.status != "archived" && shape != 4) {
        r["sync_status"] = "archived";
    }
    // Lower-cased fields with " | " between them. areaDetail relies on this exact separator to
    // match a whole field, so the format must change in both places. The project name has no bar
    // before it and the final "dubai" none after it, which keeps those two out of that match.
    project.searchText = lower(name + " | " + district.name + " | " + district.shortName + " | " + developer + " | Dubai");
    return project;
}

// ---- Market buildings --------------------------------------------------------------------------

constexpr std::array kBuildingWords{"Marina Gate", "Cayan", "Princess", "Ocean Heights", "Silverene", "Botanica",
                                    "Marina Crown", "Sulafa", "Elite Residence", "Damac Heights", "Marina Pinnacle",
                                    "Torch", "Trident Grand", "Emaar Six", "Bay Central", "Sparkle"};

// index counts across the districts and picks the record layout; inArea restarts per district and
// picks the name. The caller must pass the shared sequence in a fixed order to get the same
// buildings again.
boost::json::object makeBuilding(std::size_t index, const DubaiDistrict& district, std::size_t inArea,
                                 demo_seed::Sequence& random) {
    std::string name = std::string(kBuildingWords[inArea % kBuildingWords.size()]);
    // With 16 words, the seventeenth building of an area starts again with a number: inArea 17 is
    // "Cayan 2".
    if (inArea >= kBuildingWords.size()) {
        name += " " + std::to_string(inArea / kBuildingWords.size() + 1);
    }
    // Other districts reuse the same words, so the area is added to tell the names apart, as in
    // "Cayan (jvc)" or, without a short name, "Cayan (Arjan)". buildingDetail looks up by name
    // alone and stops at the first hit, so it needs them distinct.
    if (std::string(district.name) != "Dubai Marina") {
        name += " (" + std::string(district.shortName[0] != '\0' ? district.shortName : district.name) + ")";
    }
    const double psf = roundTo(900 + unit(random) * 2'600, 1);
    // The growth below is drawn only for buildings other than the flat one, so that building takes
    // one draw less. Making the draw unconditional would shift the figures of the buildings after
    // it.
    const double yield = roundTo(district.yield - 1.5 + unit(random) * 3, 0.01);
    // One flat building per area, a few losing value.
    const double growth = inArea == 3 ? 0.0 : roundTo(district.growth - 6 + unit(random) * 10, 0.01);
    const auto sales = static_cast<std::int64_t>(5 + random.below(400));
    boost::json::object b;
    // Four layouts in turn, with the same figures as numbers, as text or missing. buildingName and
    // buildingArea know the name and area keys used here, so a new layout with other keys has to
    // be added there too.
    switch (index % 4) {
    case 0:
        b = {{"name", name}, {"area", district.name}, {"avgPriceSqft", psf}, {"grossYieldPct", yield},
             {"capitalAppreciationPct", growth}, {"salesCount", sales}};
        break;
    case 1:
        // The price is grouped text under another key, so buildingDetail does not find a number
        // for this layout.
        b = {{"buildingName", name}, {"areaName", district.name}, {"avgPricePerSqft", thousands(psf)},
             {"grossYield", decimal(yield)}, {"capitalAppreciation", growth}, {"salesCount", std::to_string(sales)}};
        break;
    case 2:
        // The sales count gets a fraction, for example 120.7, to show how a reader turns it into a
        // whole number.
        b = {{"project", name}, {"area", district.name}, {"avgPriceSqft", psf}, {"grossYield", yield},
             {"capitalAppreciationPct", decimal(growth)}, {"salesCount", static_cast<double>(sales) + 0.7}};
        break;
    default:
        // No usable price or yield: one is null and the other is text that is not a number. The
        // total volume below is still worked out from the price drawn above.
        b = {{"name", name}, {"area", district.name}, {"avgPriceSqft", nullptr}, {"grossYieldPct", "n/a"},
             {"capitalAppreciationPct", growth}};
        break;
    }
    b["masterProject"] = index % 3 == 0 ? boost::json::value(std::string(district.name) + " Community") : boost::json::value("");
    // 2,000 per square foot with 100 sales gives 2,000 x 1,100 x 100 = 220,000,000.
    b["totalVolume"] = roundTo(psf * 1'100 * static_cast<double>(sales), 1'000);
    b["rentalContractCount"] = static_cast<std::int64_t>(20 + random.below(900));
    // A trailing space, a null and an empty string sit among the real values, so a reader must
    // trim and filter before showing the list.
    b["propertyTypes"] = boost::json::array{"Apartment ", nullptr, "", index % 5 == 0 ? "Penthouse" : "Duplex"};
    // Unless the index is a multiple of 7, the same usage appears twice, which a reader has to
    // fold into one.
    b["propertyUsages"] = boost::json::array{"Residential", index % 7 == 0 ? "Commercial" : "Residential"};
    return b;
}

// Tries the name key of each layout in turn and takes the first that holds text. "Unknown" is the
// answer for an object with none of them.
std::string buildingName(const boost::json::object& building) {
    for (const char* key : {"name", "buildingName", "project"}) {
        if (const boost::json::value* value = building.if_contains(key); value != nullptr && value->is_string()) {
            return std::string(value->get_string());
        }
    }
    return "Unknown";
}

// Works like buildingName for the area. The empty result for an object without an area matches no
// named area in buildingsIn.
std::string buildingArea(const boost::json::object& building) {
    for (const char* key : {"area", "areaName"}) {
        if (const boost::json::value* value = building.if_contains(key); value != nullptr && value->is_string()) {
            return std::string(value->get_string());
        }
    }
    return {};
}

// Makes up count sales around the given price per square foot. The list depends on nothing but the
// arguments, so asking twice for the same building or area gives the same sales.
boost::json::array transactions(std::size_t count, std::size_t seed, double psf) {
    // A sequence of its own, so these draws leave the ones behind projects and buildings alone.
    demo_seed::Sequence random(0x7ab1e + seed);
    boost::json::array out;
    for (std::size_t i = 0; i < count; ++i) {
        const double area = static_cast<double>(450 + random.below(2'500));
        // The month runs through the year with i and the day from 10 to 18, so entry 13 is dated
        // "2026-02-14"; beyond twelve entries the dates start over and are not in order. The price
        // is area times psf times a factor from 0.85 upwards: 1,000 x 1,500 x 0.95 is 1,425,000.
        // Notes are either empty or null.
        out.push_back(boost::json::object{
            {"date", "2026-" + std::string((i % 12) + 1 < 10 ? "0" : "") + std::to_string(i % 12 + 1) + "-1" + std::to_string(i % 9)},
            {"unit", "Unit " + std::to_string(100 + i * 7)},
            {"bedrooms", static_cast<std::int64_t>(i % 4)},
            {"areaSqft", area},
            {"priceAed", roundTo(area * psf * (0.85 + static_cast<double>(random.below(30)) / 100.0), 1'000)},
            {"offPlan", i % 3 == 0},
            {"notes", i % 5 == 0 ? boost::json::value("") : boost::json::value(nullptr)}});
    }
    return out;
}

// Guards the value behind rolloutState(). A static inside a function is created on first use, so
// it exists even for a caller that runs during static initialisation.
std::mutex& rolloutLock() {
    static std::mutex lock;
    return lock;
}

// Hands out a reference to the one shared value, so a caller must hold rolloutLock() for as long
// as it reads or writes through it.
std::optional<std::string>& rolloutState() {
    // The environment is read once, on first use; a later change of the variable has no effect,
    // and setRolloutMode is the way to change the mode in a running process.
    static std::optional<std::string> mode = [] {
        const std::string wanted = qEnvironmentVariable("ZELTO_DEMO_MAP_MODE").trimmed().toLower().toStdString();
        // Trimmed and lower-cased first, so " V3 " is accepted. An unset or unknown value becomes
        // "no mode", which makes appendRolloutControl add nothing.
        return wanted == "classic" || wanted == "v2" || wanted == "v3" || wanted == "off" ? std::optional<std::string>(wanted)
                                                                                         : std::nullopt;
    }();
    return mode;
}

}  // namespace

// Starts a new sequence with a fixed seed on each call and returns a separate list, so repeated
// calls agree. The position in the list is the index makeProject worked from.
std::vector<demo_project_resources::DemoProject> generatedProjects() {
    demo_seed::Sequence random(0x5eed'0047);
    std::vector<demo_project_resources::DemoProject> made;
    made.reserve(kGeneratedProjects);
    for (std::size_t i = 0; i < kGeneratedProjects; ++i) {
        made.push_back(makeProject(i, random));
    }
    return made;
}

// Built on the first call and constant afterwards. The pointers that buildingsIn gives out refer
// into this vector, so it must not be changed or rebuilt while the program runs.
const std::vector<boost::json::object>& buildings() {
    static const std::vector<boost::json::object> all = [] {
        demo_seed::Sequence random(0xb01d'0047);
        std::vector<boost::json::object> made;
        std::size_t index = 0;
        for (const DubaiDistrict& district : kDubaiDistricts) {
            const std::size_t count = std::string(district.name) == "Dubai Marina" ? kMarinaBuildings : 12;
            for (std::size_t i = 0; i < count; ++i) {
                // index runs on from district to district while i restarts, so the record layouts
                // keep rotating and the names begin again in the next district.
                made.push_back(makeBuilding(index++, district, i, random));
            }
        }
        return made;
    }();
    return all;
}

// Compares the full area name, ignoring case and outer spaces: " dubai marina " matches but the
// short name "marina" does not. An empty or blank area returns all buildings, an unknown one an
// empty list. The pointers are never null and belong to buildings().
std::vector<const boost::json::object*> buildingsIn(const std::string& area) {
    const std::string wanted = lower(QString::fromStdString(area).trimmed().toStdString());
    std::vector<const boost::json::object*> found;
    for (const boost::json::object& building : buildings()) {
        if (wanted.empty() || lower(buildingArea(building)) == wanted) {
            found.push_back(&building);
        }
    }
    return found;
}

// Finds a building by its whole name, ignoring case and outer spaces, and builds the dossier
// around its stored record. The position in the list varies the summary and seeds the sales, so a
// building keeps its dossier between calls. An unknown name gives no value.
std::optional<boost::json::object> buildingDetail(const std::string& name) {
    const std::string wanted = lower(QString::fromStdString(name).trimmed().toStdString());
    for (std::size_t i = 0; i < buildings().size(); ++i) {
        const boost::json::object& building = buildings()[i];
        if (lower(buildingName(building)) != wanted) {
            continue;
        }
        // at() throws on a missing key, hence the check before it. Two of the four layouts hold
        // the price as a number here; the others have it under another key or as null, and get
        // 1,500 instead.
        const double psf = building.contains("avgPriceSqft") && building.at("avgPriceSqft").is_double()
                               ? building.at("avgPriceSqft").get_double()
                               : 1'500.0;
        // The building goes in with its own layout, so the reader meets the same key variants as
        // in the list. The price history scales the current price: 2,000 gives 1,560, 1,720 and
        // 1,860 for the earlier years. Empty texts, lists and objects are there so that a view has
        // blank sections to deal with.
        boost::json::object detail{
            {"building", building},
            {"summary", {{"floors", static_cast<std::int64_t>(20 + i % 60)},
                         {"completionYear", static_cast<std::int64_t>(2008 + i % 17)},
                         {"serviceChargeAedPerSqft", 14.5 + static_cast<double>(i % 9)},
                         {"hasMetroAccess", i % 2 == 0},
                         {"developer", i % 3 == 0 ? "Emaar Properties" : "Select Group"}}},
            {"priceHistory", boost::json::array{{{"year", 2022}, {"avgPriceSqft", psf * 0.78}},
                                                {{"year", 2023}, {"avgPriceSqft", psf * 0.86}},
                                                {{"year", 2024}, {"avgPriceSqft", psf * 0.93}},
                                                {{"year", 2025}, {"avgPriceSqft", psf}}}},
            {"rentals", {{"byBedroom", {{"studio", {{"avgRentAed", 65'000}, {"contracts", 40}}},
                                        {"oneBedroom", {{"avgRentAed", 98'000}, {"contracts", 85}}},
                                        {"twoBedroom", {{"avgRentAed", 145'000}, {"contracts", 51}}}}},
                         {"vacancyPct", 4.2}}},
            {"recentTransactions", transactions(12, i, psf)},
            {"highlights", boost::json::array{"Waterfront", "Walk to metro", "", nullptr}},
            {"notes", ""},
            {"permits", boost::json::array{}},
            {"ratings", boost::json::object{}}};
        return detail;
    }
    return std::nullopt;
}

// Answers for a district in the table, and also for text that matches a whole field of a project's
// search text, such as a short name. Table districts use their own yield and growth; for other
// matches the figures come from a hash of the text.
std::optional<boost::json::object> areaDetail(const std::string& area) {
    const std::string wanted = lower(QString::fromStdString(area).trimmed().toStdString());
    // This check has to come before the search: a district without a short name leaves an empty
    // field in the search text, which an empty area would match.
    if (wanted.empty()) {
        return std::nullopt;
    }
    std::int64_t projects = 0;
    for (const demo_project_resources::DemoProject& project : demo_project_resources::projects()) {
        // With the bars on both sides, "marina" matches the short name field and not the middle of
        // a longer name.
        projects += project.searchText.find("| " + wanted + " |") != std::string::npos ? 1 : 0;
    }
    const DubaiDistrict* district = nullptr;
    for (const DubaiDistrict& candidate : kDubaiDistricts) {
        // Compares full names only, so for a short name like "jvc" this stays null although
        // projects were counted.
        district = lower(candidate.name) == wanted ? &candidate : district;
    }
    if (district == nullptr && projects == 0) {
        return std::nullopt;
    }
    // Hashing the trimmed, lower-cased text gives the same figures for different spellings.
    // std::hash differs between standard libraries, so the numbers may change from one build to
    // another.
    const std::size_t seed = std::hash<std::string>{}(wanted);
    // Without a table row the yield lies between 6.0 and 7.9 and the growth on the next line
    // between -2.0 and 6.9.
    const double yield = district != nullptr ? district->yield : 6.0 + static_cast<double>(seed % 20) / 10.0;
    const double growth = district != nullptr ? district->growth : static_cast<double>(seed % 90) / 10.0 - 2;
    const double psf = 1'000 + static_cast<double>(seed % 1'800);
    boost::json::array segments;
    for (const char* kind : {"Apartments", "Villas", "Townhouses"}) {
        // The first letter tells apartments from the other two kinds: full price and a 0.72 share
        // against 0.8 of the price and 0.14 each, so the shares add up to 1. At 1,500 per square
        // foot villas show 1,200.
        segments.push_back(boost::json::object{{"segment", kind},
                                               {"avgPriceSqft", roundTo(psf * (kind[0] == 'A' ? 1.0 : 0.8), 1)},
                                               {"share", kind[0] == 'A' ? 0.72 : 0.14},
                                               {"byBedroom", {{"oneBedroom", {{"avgPriceAed", roundTo(psf * 780, 1'000)}}},
                                                              {"twoBedroom", {{"avgPriceAed", roundTo(psf * 1'250, 1'000)}}}}}});
    }
    // A table district is shown in the table's spelling, other text as the caller passed it. The
    // yield is text, "6.1000", while growth is a number. The building count needs the full
    // district name, so it is 0 for a short name. A growth of 4.2 forecasts 2.1 for next year and
    // 10.5 for five years.
    boost::json::object detail{
        {"area", {{"name", district != nullptr ? std::string(district->name) : area}, {"emirate", "Dubai"},
                  {"projectCount", projects}, {"lastUpdated", "2026-12-01"}}},
        {"avgYield", decimal(yield)},
        {"avgCapitalAppreciation", growth},
        {"buildingCount", static_cast<std::int64_t>(buildingsIn(area).size())},
        {"avgPriceSqft", psf},
        {"medianPriceAed", roundTo(psf * 1'050, 1'000)},
        {"transactionVolumeAed", roundTo(psf * 1'050 * 2'400, 1'000)},
        {"offPlanShare", 0.61},
        {"segments", std::move(segments)},
        {"forecast", {{"nextYear", {{"priceChangePct", growth / 2}, {"confidence", "medium"},
                                    {"drivers", boost::json::array{"Population growth", "New metro line", ""}}}},
                      {"fiveYear", {{"priceChangePct", growth * 2.5}, {"confidence", "low"}, {"scenario", nullptr}}}}},
        {"recentTransactions", transactions(45, seed, psf)},
        {"topDevelopers", boost::json::array{"Emaar Properties", "Sobha Realty", "Binghatti Developers"}},
        {"notes", ""},
        {"restrictions", nullptr},
        {"permits", boost::json::array{}},
        {"ratings", boost::json::object{}}};
    // The area answer is wrapped in "data", whereas buildingDetail returns its object directly, so
    // the two need different handling.
    return boost::json::object{{"data", std::move(detail)}};
}

// Returns a copy made under the lock, so the caller can use it without holding anything.
std::optional<std::string> rolloutMode() {
    const std::lock_guard<std::mutex> guard(rolloutLock());
    return rolloutState();
}

// Takes the four modes in exact lower case, without the trimming done for the environment
// variable: "V3" is refused. A refusal returns false and leaves the current mode. Once a mode is
// set, there is no value here that goes back to "no mode".
bool setRolloutMode(const std::string& mode) {
    // The same four names are listed in rolloutState(), and the two lists must agree.
    if (mode != "classic" && mode != "v2" && mode != "v3" && mode != "off") {
        return false;
    }
    const std::lock_guard<std::mutex> guard(rolloutLock());
    rolloutState() = mode;
    return true;
}

// Adds the rollout entry to a list of controls the caller is building, and leaves the list alone
// when no mode is chosen. The chosen mode applies to windows; the other two platforms are fixed at
// "v3".
void appendRolloutControl(boost::json::array& controls) {
    // Takes the mode once, so a change from another thread cannot fall between the check and its
    // use below.
    const std::optional<std::string> mode = rolloutMode();
    if (!mode) {
        return;
    }
    controls.push_back(boost::json::object{{"module_key", "maps.rollout"},
                                           {"parent_key", "maps"},
                                           {"target_type", "module"},
                                           {"status", "enabled"},
                                           {"title", nullptr},
                                           {"message", nullptr},
                                           {"cta_label", nullptr},
                                           {"cta_action", nullptr},
                                           {"platform", "all"},
                                           {"min_app_version", nullptr},
                                           {"max_app_version", nullptr},
                                           {"starts_at", nullptr},
                                           {"ends_at", nullptr},
                                           {"meta", {{"modes", {{"windows", *mode}, {"android", "v3"}, {"ios", "v3"}}}}},
                                           {"sort_order", 90},
                                           {"is_active", true}});
}

}  // namespace demo_maps
