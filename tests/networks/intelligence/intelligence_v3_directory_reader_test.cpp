// The directory pages (the catalogue's and the search's) read in one On-Demand pass: for pages of unusual
// shapes, the expected page fields, rows and entities (fields, keys, canonical ids, map points, flags,
// the members the cards read, and the record made whole), joined with the approved locations; bodies
// that are not a JSON object or not JSON; nesting past the tree's limit; and a kept row's record made
// once when several threads read it first.
#include "networks/intelligence/intelligence_v3_directory_reader.h"

#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_v3_snapshot_reader.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

// Named, not anonymous: the tests of a folder are compiled as one unit.
namespace v3_directory_test {

// Prints an absent number as "-", which keeps it apart from a zero. A whole number keeps its
// decimal part, so a cohortBuildingCount given as the text "12" appears in the expected lines as
// 12.0.
std::string numberText(std::optional<double> value) {
    return value ? v3NumberText(*value).toStdString() : "-";
}

// Everything an entity answers, its fast answers read before its record is made whole.
std::string describe(const IntelligenceV3Entity& entity) {
    const auto location = entity.location();
    // The order of these columns is the order in the expected lines: key, server id, title, area,
    // developer, amount, starting price, place, flags, canonical id, alias and cohort count. The
    // place is written latitude first, while GeoJSON coordinates put longitude first, so
    // [55.25,25.125] shows up as 25.125,55.25. The flags column joins two marks: "yield-" is yield
    // alone, "-growth" is growth alone, "--" is neither.
    std::string out = entity.key().toStdString() + " | " + entity.serverId().toStdString() + " | " +
                      entity.title().toStdString() + " | " + entity.area().toStdString() + " | " +
                      entity.developer().toStdString() + " | " + numberText(entity.amount()) + " | " +
                      numberText(entity.startingPrice()) + " | " +
                      (location ? v3NumberText(location->lat).toStdString() + "," + v3NumberText(location->lng).toStdString()
                                : "-") +
                      " | " + (entity.flag("mapYieldAvailable") ? "yield" : "-") +
                      (entity.flag("mapGrowthAvailable") ? "growth" : "-") + " | " + v3CanonicalId(entity).toStdString() +
                      " | " + entity.memberText("aliasOf").toStdString() + " | " +
                      numberText(entity.memberNumber("cohortBuildingCount"));
    // Everything above is read before this call and before record(), so the columns so far come
    // from the entity's quick answers. Moving it up would let the whole record stand behind those
    // answers, and a difference between the two ways would no longer show.
    entity.warm();
    // Both texts are in lower case with white space evened out: the title "Esc<tab>Tab" sorts as
    // "esc tab". The search text is put together from title, area and id, so row b-1 of "plain
    // rows" gives "one jvc b-1".
    out += " | " + entity.sortTitle().toStdString() + " | " + entity.searchText().toStdString();
    // The record is compared as text, so the order of its members is part of the expectation, not
    // just their values. The row's own members come first in the order they were received, and
    // those added by the reader follow.
    out += " | " + json_write::serialize(entity.record());
    // The suffix would show a text member being taken for a set flag. Row b-1 of "plain rows" has
    // identityStatus "verified" and its expected line ends without " identity", so a text does not
    // count. The same rule leaves mapYieldAvailable unset for row b-10, where it is the text
    // "true".
    out += " | " + json_write::serialize(entity.geometry()) + (entity.flag("identityStatus") ? " identity" : "");
    return out;
}

// Turns a page into lines that can be compared with the table: one line of page fields, then one
// per row. The entity is made here from the row and the approved locations, so the lines cover the
// join as well as the reading.
std::vector<std::string> describe(const V3DirectoryPage& page, const V3LocatedRows& located, IntelligenceV3Layer layer,
                                  V3DirectoryKind kind) {
    std::vector<std::string> out;
    // The head line holds cohort, time, next cursor, total, elements and objects. The last two
    // differ when the list holds things other than objects. "wrong kinds" has ten elements, of
    // which 3, "x", null and [] are no objects, so it reads "10 | 6"; two of the six objects have
    // an id that is a list or an object, which leaves four rows.
    out.push_back(page.cohort.toStdString() + " | " +
                  (page.updatedAt ? page.updatedAt->toIso8601String().toStdString() : "-") + " | " +
                  page.nextCursor.toStdString() + " | " + numberText(page.total) + " | " +
                  std::to_string(page.elements) + " | " + std::to_string(page.objects));
    // The rows are a list and not a map, so an id may come twice: "keys given twice" yields b-2,
    // b-3 and b-2 again, in that order. The row's id is printed on its own because it can differ
    // from the entity's key: the row with id 42 and buildingId 1.0 is found under 42 but has the
    // key buildings:1.0.
    for (const auto& [id, row] : page.rows) {
        out.push_back(id.toStdString() + " | " + describe(*v3_directory::entityOf(row, located, layer, kind)));
    }
    return out;
}

// Approved locations: a building of the map snapshot ("b-1") and one restored from the device ("b-2").
V3LocatedRows locatedBuildings() {
    // The properties are chosen so that the snapshot reader accepts the building and sets one
    // flag: it has a gross yield of 6.5 and no growth number. That is why rows joined with b-1
    // expect mapYieldAvailable true and mapGrowthAvailable false.
    const std::string snapshot =
        R"({"buildings":{"features":[{"properties":{"canonicalBuildingId":"b-1","nameEn":"One",)"
        R"("validationStatus":"verified","financialReviewPending":false,"salePriceReviewPending":false,)"
        R"("grossYieldPct":6.5},"geometry":{"type":"Point","coordinates":[55.25,25.125]}}]}})";
    const std::optional<v3_source::SnapshotRead> read = v3_snapshot_reader::read(snapshot);
    V3LocatedRows located;
    // If the snapshot cannot be read, b-1 is left out of the map. The tests then fail on a missing
    // place and flag, with their texts shown, and not on an access to an empty list.
    if (read && !read->entities.empty()) {
        located.insert(QStringLiteral("b-1"), read->entities.front());
    }
    // Differs from b-1 on purpose: its latitude is a text, its geometry lists coordinates before
    // type, and growth is its flag. A joined row must show the place as 25.5,55.5, yet keep the
    // geometry as it was stored, with "25.5" still in quotes and the members in this order.
    located.insert(QStringLiteral("b-2"),
                   makeV3Entity(boost::json::object{{"id", "b-2"},
                                                    {"geometry", {{"coordinates", {55.5, "25.5"}}, {"type", "Point"}}},
                                                    {"mapGrowthAvailable", true}},
                                IntelligenceV3Layer::buildings));
    return located;
}

// Wraps the rows in a catalogue body. `rest` is put after the items, so it can repeat a member
// that was already written: the later "meta", "items" or "nextCursor" then competes with the one
// above it, and the later one is expected to win. The time in "meta" comes back as the page's
// updatedAt with milliseconds added.
std::string catalogue(const std::string& items, const std::string& rest = R"(,"nextCursor":"c-2")") {
    return R"({"meta":{"cohort":"aaa","identityCheckedAt":"2026-12-17T06:00:00Z"},"items":[)" + items + "]" + rest + "}";
}

// The search's own shape: the cohort stands at the top and not in a "meta" object, and there is no
// time, so the head line shows "-" for it. Here too `rest` comes last and can give "cohortSha256"
// a second time, as "search rows" does with " ddd ", which is read as ddd.
std::string search(const std::string& records, const std::string& rest = R"(,"total":120)") {
    return R"({"cohortSha256":"aaa","records":[)" + records + "]" + rest + "}";
}

// One body to read, named by the shape it tries out. The same body is read as a catalogue for
// buildings, as a catalogue for areas and as a search for buildings, so a new case needs three
// entries in expectedPages().
struct Case {
    // Also the start of the key into expectedPages(), so it must match the table letter for
    // letter.
    const char* name;
    std::string body;
};

std::vector<Case> cases() {
    // Numbers may be texts: "1,250,000" reads as 1250000 and "7.5%" as 7.5, while "NaN" and
    // "Infinity" give no amount. For a place, the row's own usable point comes before the joined
    // one: b-1 with lat 25.7 stays there although its approved geometry is at 25.125. A point that
    // cannot be used is passed over: zero latitude and longitude give way to the coordinates
    // member, and a geometry with a single coordinate gives way to latitude 24.5 and longitude
    // 54.5.
    return {
        {"plain rows", catalogue(R"({"id":"b-1","rootId":"b-1","name":"One","officialAreaName":"JVC","canonicalAreaId":"a-1",)"
                                 R"("identityStatus":"verified","locationStatus":"approved_building_point"},)"
                                 R"({"id":"b-9","name":"Nine","officialAreaName":"Marina"})")},
        {"keys given twice", catalogue(R"({"id":"x","name":"First","id":"b-2","name":"Second","locationStatus":"other",)"
                                       R"("locationStatus":"approved_building_point"},{"id":"b-3","name":"Three","name":null,)"
                                       R"("officialName":"Official","lat":1,"lng":2,"lat":"x"},{"id":"b-2","name":"Again"})")},
        {"members given twice", catalogue(R"({"id":"b-1"})", R"(,"meta":{"cohort":"bbb"},"items":[{"id":"b-4"}],)"
                                                          R"("nextCursor":"c-1","nextCursor":null,"meta":{"cohort":"ccc","cohort":5})")},
        {"escapes", catalogue(R"({"id":"b\u002d1","rootId":" b-1 ","name":"\"Quoted\" \u0628\u0631\u062c","area":"Dub\\ai",)"
                              R"("locationStatus":"approved\u005fbuilding_point","aliasOf":"\ud83c\udfe0"},)"
                              R"({"i\u0064":"b-5","n\u0061me":"Esc\tTab"})")},
        {"numbers as texts", catalogue(R"({"id":"b-6","amount":"1,250,000","actualWorth":7,"startingPriceAed":"7.5%",)"
                                       R"("lat":"25.1","lng":" 55.2","cohortBuildingCount":"12"},)"
                                       R"({"id":42,"buildingId":1.0,"amount":"NaN","actualWorth":"Infinity","starting_price_aed":1e2,)"
                                       R"("latitude":-0,"longitude":0,"coordinates":["55.3","25.3"]},)"
                                       R"({"id":"b-7","amount":12345678901234567890,"startingPriceAed":1.7976931348623157e308,)"
                                       R"("cohortBuildingCount":0.30000000000000004})")},
        {"nulls", catalogue(R"({"id":null,"name":"gone"},{"id":"b-8","rootId":null,"name":null,"officialName":null,)"
                            R"("officialAreaName":null,"aliasOf":null,"geometry":null,"mapYieldAvailable":null},)"
                            R"({"id":"b-2","name":null,"officialName":"From official","locationStatus":"approved_building_point"})")},
        {"wrong kinds", catalogue(R"({"id":"b-10","name":5,"title":true,"area":{"name":" JVC "},"geometry":"x",)"
                                  R"("location":{"lat":25,"lng":55},"mapYieldAvailable":"true","aliasOf":["b-1"],)"
                                  R"("cohortBuildingCount":{"n":1}},3,"x",null,[],{"id":["b-11"]},{"id":{"v":1}},)"
                                  R"({"id":"b-12","type":"Point","coordinates":[55.1,25.9],"center":{"type":"Point","coordinates":[1,2]}},)"
                                  R"({"id":"b-1","rootId":"b-1","locationStatus":"approved_building_point","lat":25.7,"lng":55.7},)"
                                  R"({"id":"b-13","geometry":{"type":"Point","coordinates":[55.4]},"coordinates":{"latitude":24.5,"lon":54.5}})",
                                  R"(,"meta":[1],"nextCursor":{"c":1})")},
        {"empty objects", catalogue(R"({},{"id":""},{"id":"  "},{"id":"b-14","location":{},"geometry":{}})", R"(,"meta":{})")},
        {"rows not a list", R"({"items":{"id":"b-1"},"meta":{"cohort":"ccc"},"nextCursor":"n"})"},
        {"joined flags", catalogue(R"({"id":"b-1","locationStatus":"pending","mapYieldAvailable":false},)"
                                   R"({"id":"b-2","rootId":"b-2","locationStatus":"approved_building_point","mapYieldAvailable":true},)"
                                   R"({"id":"b-15","mapYieldAvailable":true,"mapGrowthAvailable":true})")},
        {"an empty answer", "{}"},
        {"deep members", catalogue(R"({"id":"b-16","extra":[[[[{"a":[1,{"b":null}]}]]]],"area":{"name":{"x":1}},"title":"Deep"})")},
        {"search rows", search(R"({"id":"b-1","rootId":"b-1","name":null,"officialName":"Official","locationStatus":"approved_building_point"},)"
                               R"({"id":"b-2","locationStatus":"approved_building_point"},{"id":"b-3","rootId":"b-2"},5)",
                               R"(,"total":"1,200","cohortSha256":" ddd ")")},
    };
}

// Each case's page as read, by the case's name (and " (search)", " (areas)" for the other kinds): its
// fields, then each row's id and entity.
const std::map<std::string, std::vector<std::string>>& expectedPages() {
    // Built on the first call and kept, so at() can hand out references into it. The three
    // variants differ in what is added to a row. Buildings get canonicalBuildingId, areas do not.
    // A catalogue row always ends up with a "name", taken from officialName or title rules where
    // one applies and null otherwise, while a search row keeps its members as sent. The approved
    // flags are joined for catalogue buildings alone, so b-1 is "yield-" there and "--" in the
    // search.
    static const std::map<std::string, std::vector<std::string>> pages = {
    {"plain rows",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 2 | 2)",
      R"(b-1 | buildings:b-1 | b-1 | One | JVC |  | - | - | 25.125,55.25 | yield- | b-1 |  | - | one | one jvc b-1 | {"id":"b-1","rootId":"b-1","name":"One","officialAreaName":"JVC","canonicalAreaId":"a-1","identityStatus":"verified","locationStatus":"approved_building_point","canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-9 | buildings:b-9 | b-9 | Nine | Marina |  | - | - | - | -- | b-9 |  | - | nine | nine marina b-9 | {"id":"b-9","name":"Nine","officialAreaName":"Marina","canonicalBuildingId":"b-9"} | null)"}},
    {"plain rows (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 2 | 2)",
      R"(b-1 | areas:b-1 | b-1 | One | JVC |  | - | - | - | -- | b-1 |  | - | one | one jvc b-1 | {"id":"b-1","rootId":"b-1","name":"One","officialAreaName":"JVC","canonicalAreaId":"a-1","identityStatus":"verified","locationStatus":"approved_building_point"} | null)",
      R"(b-9 | areas:b-9 | b-9 | Nine | Marina |  | - | - | - | -- | b-9 |  | - | nine | nine marina b-9 | {"id":"b-9","name":"Nine","officialAreaName":"Marina"} | null)"}},
    {"plain rows (search)",
     {R"(s | - |  | - | 2 | 2)",
      R"(b-1 | buildings:b-1 | b-1 | One | JVC |  | - | - | 25.125,55.25 | -- | b-1 |  | - | one | one jvc b-1 | {"id":"b-1","rootId":"b-1","name":"One","officialAreaName":"JVC","canonicalAreaId":"a-1","identityStatus":"verified","locationStatus":"approved_building_point","canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]}} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-9 | buildings:b-9 | b-9 | Nine | Marina |  | - | - | - | -- | b-9 |  | - | nine | nine marina b-9 | {"id":"b-9","name":"Nine","officialAreaName":"Marina","canonicalBuildingId":"b-9"} | null)"}},
    {"keys given twice",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-2 | buildings:b-2 | b-2 | Second |  |  | - | - | 25.5,55.5 | -growth | b-2 |  | - | second | second b-2 | {"id":"b-2","name":"Second","locationStatus":"approved_building_point","canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":true} | {"coordinates":[55.5,"25.5"],"type":"Point"})",
      R"(b-3 | buildings:b-3 | b-3 | Official | Official |  | - | - | - | -- | b-3 |  | - | official | official official b-3 | {"id":"b-3","name":"Official","officialName":"Official","lat":"x","lng":2,"canonicalBuildingId":"b-3"} | null)",
      R"(b-2 | buildings:b-2 | b-2 | Again |  |  | - | - | - | -growth | b-2 |  | - | again | again b-2 | {"id":"b-2","name":"Again","canonicalBuildingId":"b-2","mapYieldAvailable":false,"mapGrowthAvailable":true} | null)"}},
    {"keys given twice (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-2 | areas:b-2 | b-2 | Second |  |  | - | - | - | -- | b-2 |  | - | second | second b-2 | {"id":"b-2","name":"Second","locationStatus":"approved_building_point"} | null)",
      R"(b-3 | areas:b-3 | b-3 | Official | Official |  | - | - | - | -- | b-3 |  | - | official | official official b-3 | {"id":"b-3","name":"Official","officialName":"Official","lat":"x","lng":2} | null)",
      R"(b-2 | areas:b-2 | b-2 | Again |  |  | - | - | - | -- | b-2 |  | - | again | again b-2 | {"id":"b-2","name":"Again"} | null)"}},
    {"keys given twice (search)",
     {R"(s | - |  | - | 3 | 3)",
      R"(b-2 | buildings:b-2 | b-2 | Second |  |  | - | - | 25.5,55.5 | -- | b-2 |  | - | second | second b-2 | {"id":"b-2","name":"Second","locationStatus":"approved_building_point","canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"}} | {"coordinates":[55.5,"25.5"],"type":"Point"})",
      R"(b-3 | buildings:b-3 | b-3 | Official | Official |  | - | - | - | -- | b-3 |  | - | official | official official b-3 | {"id":"b-3","name":null,"officialName":"Official","lat":"x","lng":2,"canonicalBuildingId":"b-3"} | null)",
      R"(b-2 | buildings:b-2 | b-2 | Again |  |  | - | - | - | -- | b-2 |  | - | again | again b-2 | {"id":"b-2","name":"Again","canonicalBuildingId":"b-2"} | null)"}},
    {"members given twice",
     {R"(5 | - |  | - | 1 | 1)",
      R"(b-4 | buildings:b-4 | b-4 |  |  |  | - | - | - | -- | b-4 |  | - |  | b-4 | {"id":"b-4","name":null,"canonicalBuildingId":"b-4"} | null)"}},
    {"members given twice (areas)",
     {R"(5 | - |  | - | 1 | 1)",
      R"(b-4 | areas:b-4 | b-4 |  |  |  | - | - | - | -- | b-4 |  | - |  | b-4 | {"id":"b-4","name":null} | null)"}},
    {"members given twice (search)",
     {R"(s | - |  | - | 1 | 1)",
      R"(b-4 | buildings:b-4 | b-4 |  |  |  | - | - | - | -- | b-4 |  | - |  | b-4 | {"id":"b-4","canonicalBuildingId":"b-4"} | null)"}},
    {"escapes",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 2 | 2)",
      R"(b-1 | buildings:b-1 | b-1 | "Quoted" برج | Dub\ai |  | - | - | 25.125,55.25 | yield- | b-1 | 🏠 | - | "quoted" برج | "quoted" برج dub\ai b-1 | {"id":"b-1","rootId":" b-1 ","name":"\"Quoted\" برج","area":"Dub\\ai","locationStatus":"approved_building_point","aliasOf":"🏠","canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-5 | buildings:b-5 | b-5 | Esc	Tab |  |  | - | - | - | -- | b-5 |  | - | esc tab | esc tab b-5 | {"id":"b-5","name":"Esc\tTab","canonicalBuildingId":"b-5"} | null)"}},
    {"escapes (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 2 | 2)",
      R"(b-1 | areas:b-1 | b-1 | "Quoted" برج | Dub\ai |  | - | - | - | -- | b-1 | 🏠 | - | "quoted" برج | "quoted" برج dub\ai b-1 | {"id":"b-1","rootId":" b-1 ","name":"\"Quoted\" برج","area":"Dub\\ai","locationStatus":"approved_building_point","aliasOf":"🏠"} | null)",
      R"(b-5 | areas:b-5 | b-5 | Esc	Tab |  |  | - | - | - | -- | b-5 |  | - | esc tab | esc tab b-5 | {"id":"b-5","name":"Esc\tTab"} | null)"}},
    {"escapes (search)",
     {R"(s | - |  | - | 2 | 2)",
      R"(b-1 | buildings:b-1 | b-1 | "Quoted" برج | Dub\ai |  | - | - | 25.125,55.25 | -- | b-1 | 🏠 | - | "quoted" برج | "quoted" برج dub\ai b-1 | {"id":"b-1","rootId":" b-1 ","name":"\"Quoted\" برج","area":"Dub\\ai","locationStatus":"approved_building_point","aliasOf":"🏠","canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]}} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-5 | buildings:b-5 | b-5 | Esc	Tab |  |  | - | - | - | -- | b-5 |  | - | esc tab | esc tab b-5 | {"id":"b-5","name":"Esc\tTab","canonicalBuildingId":"b-5"} | null)"}},
    {"numbers as texts",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-6 | buildings:b-6 | b-6 |  |  |  | 1250000.0 | 7.5 | 25.1,55.2 | -- | b-6 |  | 12.0 |  | b-6 | {"id":"b-6","amount":"1,250,000","actualWorth":7,"startingPriceAed":"7.5%","lat":"25.1","lng":" 55.2","cohortBuildingCount":"12","name":null,"canonicalBuildingId":"b-6"} | null)",
      R"(42 | buildings:1.0 | 1.0 |  |  |  | - | 100.0 | 25.3,55.3 | -- | 42 |  | - |  | 1.0 | {"id":42,"buildingId":1.0,"amount":"NaN","actualWorth":"Infinity","starting_price_aed":100.0,"latitude":0,"longitude":0,"coordinates":["55.3","25.3"],"name":null,"canonicalBuildingId":"42"} | null)",
      R"(b-7 | buildings:b-7 | b-7 |  |  |  | 12345678901234567000.0 | 1.7976931348623157e+308 | - | -- | b-7 |  | 0.30000000000000004 |  | b-7 | {"id":"b-7","amount":12345678901234567890,"startingPriceAed":1.7976931348623157e+308,"cohortBuildingCount":0.30000000000000004,"name":null,"canonicalBuildingId":"b-7"} | null)"}},
    {"numbers as texts (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-6 | areas:b-6 | b-6 |  |  |  | 1250000.0 | 7.5 | 25.1,55.2 | -- | b-6 |  | 12.0 |  | b-6 | {"id":"b-6","amount":"1,250,000","actualWorth":7,"startingPriceAed":"7.5%","lat":"25.1","lng":" 55.2","cohortBuildingCount":"12","name":null} | null)",
      R"(42 | areas:42 | 42 |  |  |  | - | 100.0 | 25.3,55.3 | -- | 42 |  | - |  | 42 | {"id":42,"buildingId":1.0,"amount":"NaN","actualWorth":"Infinity","starting_price_aed":100.0,"latitude":0,"longitude":0,"coordinates":["55.3","25.3"],"name":null} | null)",
      R"(b-7 | areas:b-7 | b-7 |  |  |  | 12345678901234567000.0 | 1.7976931348623157e+308 | - | -- | b-7 |  | 0.30000000000000004 |  | b-7 | {"id":"b-7","amount":12345678901234567890,"startingPriceAed":1.7976931348623157e+308,"cohortBuildingCount":0.30000000000000004,"name":null} | null)"}},
    {"numbers as texts (search)",
     {R"(s | - |  | - | 3 | 3)",
      R"(b-6 | buildings:b-6 | b-6 |  |  |  | 1250000.0 | 7.5 | 25.1,55.2 | -- | b-6 |  | 12.0 |  | b-6 | {"id":"b-6","amount":"1,250,000","actualWorth":7,"startingPriceAed":"7.5%","lat":"25.1","lng":" 55.2","cohortBuildingCount":"12","canonicalBuildingId":"b-6"} | null)",
      R"(42 | buildings:1.0 | 1.0 |  |  |  | - | 100.0 | 25.3,55.3 | -- | 42 |  | - |  | 1.0 | {"id":42,"buildingId":1.0,"amount":"NaN","actualWorth":"Infinity","starting_price_aed":100.0,"latitude":0,"longitude":0,"coordinates":["55.3","25.3"],"canonicalBuildingId":"42"} | null)",
      R"(b-7 | buildings:b-7 | b-7 |  |  |  | 12345678901234567000.0 | 1.7976931348623157e+308 | - | -- | b-7 |  | 0.30000000000000004 |  | b-7 | {"id":"b-7","amount":12345678901234567890,"startingPriceAed":1.7976931348623157e+308,"cohortBuildingCount":0.30000000000000004,"canonicalBuildingId":"b-7"} | null)"}},
    {"nulls",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-8 | buildings:b-8 | b-8 |  |  |  | - | - | - | -- | b-8 |  | - |  | b-8 | {"id":"b-8","rootId":null,"name":null,"officialName":null,"officialAreaName":null,"aliasOf":null,"geometry":null,"mapYieldAvailable":null,"canonicalBuildingId":"b-8"} | null)",
      R"(b-2 | buildings:b-2 | b-2 | From official | From official |  | - | - | 25.5,55.5 | -growth | b-2 |  | - | from official | from official from official b-2 | {"id":"b-2","name":"From official","officialName":"From official","locationStatus":"approved_building_point","canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"},"mapYieldAvailable":false,"mapGrowthAvailable":true} | {"coordinates":[55.5,"25.5"],"type":"Point"})"}},
    {"nulls (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-8 | areas:b-8 | b-8 |  |  |  | - | - | - | -- | b-8 |  | - |  | b-8 | {"id":"b-8","rootId":null,"name":null,"officialName":null,"officialAreaName":null,"aliasOf":null,"geometry":null,"mapYieldAvailable":null} | null)",
      R"(b-2 | areas:b-2 | b-2 | From official | From official |  | - | - | - | -- | b-2 |  | - | from official | from official from official b-2 | {"id":"b-2","name":"From official","officialName":"From official","locationStatus":"approved_building_point"} | null)"}},
    {"nulls (search)",
     {R"(s | - |  | - | 3 | 3)",
      R"(b-8 | buildings:b-8 | b-8 |  |  |  | - | - | - | -- | b-8 |  | - |  | b-8 | {"id":"b-8","rootId":null,"name":null,"officialName":null,"officialAreaName":null,"aliasOf":null,"geometry":null,"mapYieldAvailable":null,"canonicalBuildingId":"b-8"} | null)",
      R"(b-2 | buildings:b-2 | b-2 | From official | From official |  | - | - | 25.5,55.5 | -- | b-2 |  | - | from official | from official from official b-2 | {"id":"b-2","name":null,"officialName":"From official","locationStatus":"approved_building_point","canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"}} | {"coordinates":[55.5,"25.5"],"type":"Point"})"}},
    {"wrong kinds",
     {R"( | - |  | - | 10 | 6)",
      R"(b-10 | buildings:b-10 | b-10 | 5 | JVC |  | - | - | 25.0,55.0 | -- | b-10 |  | - | 5 | 5 jvc b-10 | {"id":"b-10","name":5,"title":true,"area":{"name":" JVC "},"geometry":"x","location":{"lat":25,"lng":55},"mapYieldAvailable":"true","aliasOf":["b-1"],"cohortBuildingCount":{"n":1},"canonicalBuildingId":"b-10"} | "x")",
      R"(b-12 | buildings:b-12 | b-12 |  |  |  | - | - | 25.9,55.1 | -- | b-12 |  | - |  | b-12 | {"id":"b-12","type":"Point","coordinates":[55.1,25.9],"center":{"type":"Point","coordinates":[1,2]},"name":null,"canonicalBuildingId":"b-12"} | null)",
      R"(b-1 | buildings:b-1 | b-1 |  |  |  | - | - | 25.7,55.7 | yield- | b-1 |  | - |  | b-1 | {"id":"b-1","rootId":"b-1","locationStatus":"approved_building_point","lat":25.7,"lng":55.7,"name":null,"canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]},"mapYieldAvailable":true,"mapGrowthAvailable":false} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-13 | buildings:b-13 | b-13 |  |  |  | - | - | 24.5,54.5 | -- | b-13 |  | - |  | b-13 | {"id":"b-13","geometry":{"type":"Point","coordinates":[55.4]},"coordinates":{"latitude":24.5,"lon":54.5},"name":null,"canonicalBuildingId":"b-13"} | {"type":"Point","coordinates":[55.4]})"}},
    {"wrong kinds (areas)",
     {R"( | - |  | - | 10 | 6)",
      R"(b-10 | areas:b-10 | b-10 | 5 | JVC |  | - | - | 25.0,55.0 | -- | b-10 |  | - | 5 | 5 jvc b-10 | {"id":"b-10","name":5,"title":true,"area":{"name":" JVC "},"geometry":"x","location":{"lat":25,"lng":55},"mapYieldAvailable":"true","aliasOf":["b-1"],"cohortBuildingCount":{"n":1}} | "x")",
      R"(b-12 | areas:b-12 | b-12 |  |  |  | - | - | 25.9,55.1 | -- | b-12 |  | - |  | b-12 | {"id":"b-12","type":"Point","coordinates":[55.1,25.9],"center":{"type":"Point","coordinates":[1,2]},"name":null} | null)",
      R"(b-1 | areas:b-1 | b-1 |  |  |  | - | - | 25.7,55.7 | -- | b-1 |  | - |  | b-1 | {"id":"b-1","rootId":"b-1","locationStatus":"approved_building_point","lat":25.7,"lng":55.7,"name":null} | null)",
      R"(b-13 | areas:b-13 | b-13 |  |  |  | - | - | 24.5,54.5 | -- | b-13 |  | - |  | b-13 | {"id":"b-13","geometry":{"type":"Point","coordinates":[55.4]},"coordinates":{"latitude":24.5,"lon":54.5},"name":null} | {"type":"Point","coordinates":[55.4]})"}},
    {"wrong kinds (search)",
     {R"(s | - |  | - | 10 | 6)",
      R"(b-10 | buildings:b-10 | b-10 | 5 | JVC |  | - | - | 25.0,55.0 | -- | b-10 |  | - | 5 | 5 jvc b-10 | {"id":"b-10","name":5,"title":true,"area":{"name":" JVC "},"geometry":"x","location":{"lat":25,"lng":55},"mapYieldAvailable":"true","aliasOf":["b-1"],"cohortBuildingCount":{"n":1},"canonicalBuildingId":"b-10"} | "x")",
      R"(b-12 | buildings:b-12 | b-12 |  |  |  | - | - | 25.9,55.1 | -- | b-12 |  | - |  | b-12 | {"id":"b-12","type":"Point","coordinates":[55.1,25.9],"center":{"type":"Point","coordinates":[1,2]},"canonicalBuildingId":"b-12"} | null)",
      R"(b-1 | buildings:b-1 | b-1 |  |  |  | - | - | 25.7,55.7 | -- | b-1 |  | - |  | b-1 | {"id":"b-1","rootId":"b-1","locationStatus":"approved_building_point","lat":25.7,"lng":55.7,"canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]}} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-13 | buildings:b-13 | b-13 |  |  |  | - | - | 24.5,54.5 | -- | b-13 |  | - |  | b-13 | {"id":"b-13","geometry":{"type":"Point","coordinates":[55.4]},"coordinates":{"latitude":24.5,"lon":54.5},"canonicalBuildingId":"b-13"} | {"type":"Point","coordinates":[55.4]})"}},
    {"empty objects",
     {R"( | - |  | - | 4 | 4)",
      R"(b-14 | buildings:b-14 | b-14 |  |  |  | - | - | - | -- | b-14 |  | - |  | b-14 | {"id":"b-14","location":{},"geometry":{},"name":null,"canonicalBuildingId":"b-14"} | {})"}},
    {"empty objects (areas)",
     {R"( | - |  | - | 4 | 4)",
      R"(b-14 | areas:b-14 | b-14 |  |  |  | - | - | - | -- | b-14 |  | - |  | b-14 | {"id":"b-14","location":{},"geometry":{},"name":null} | {})"}},
    {"empty objects (search)",
     {R"(s | - |  | - | 4 | 4)",
      R"(b-14 | buildings:b-14 | b-14 |  |  |  | - | - | - | -- | b-14 |  | - |  | b-14 | {"id":"b-14","location":{},"geometry":{},"canonicalBuildingId":"b-14"} | {})"}},
    {"rows not a list",
     {R"(ccc | - | n | - | 0 | 0)"}},
    {"rows not a list (areas)",
     {R"(ccc | - | n | - | 0 | 0)"}},
    {"rows not a list (search)",
     {R"(s | - |  | - | 0 | 0)"}},
    {"joined flags",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-1 | buildings:b-1 | b-1 |  |  |  | - | - | - | yield- | b-1 |  | - |  | b-1 | {"id":"b-1","locationStatus":"pending","mapYieldAvailable":true,"name":null,"canonicalBuildingId":"b-1","mapGrowthAvailable":false} | null)",
      R"(b-2 | buildings:b-2 | b-2 |  |  |  | - | - | 25.5,55.5 | -growth | b-2 |  | - |  | b-2 | {"id":"b-2","rootId":"b-2","locationStatus":"approved_building_point","mapYieldAvailable":false,"name":null,"canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"},"mapGrowthAvailable":true} | {"coordinates":[55.5,"25.5"],"type":"Point"})",
      R"(b-15 | buildings:b-15 | b-15 |  |  |  | - | - | - | yieldgrowth | b-15 |  | - |  | b-15 | {"id":"b-15","mapYieldAvailable":true,"mapGrowthAvailable":true,"name":null,"canonicalBuildingId":"b-15"} | null)"}},
    {"joined flags (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 3 | 3)",
      R"(b-1 | areas:b-1 | b-1 |  |  |  | - | - | - | -- | b-1 |  | - |  | b-1 | {"id":"b-1","locationStatus":"pending","mapYieldAvailable":false,"name":null} | null)",
      R"(b-2 | areas:b-2 | b-2 |  |  |  | - | - | - | yield- | b-2 |  | - |  | b-2 | {"id":"b-2","rootId":"b-2","locationStatus":"approved_building_point","mapYieldAvailable":true,"name":null} | null)",
      R"(b-15 | areas:b-15 | b-15 |  |  |  | - | - | - | yieldgrowth | b-15 |  | - |  | b-15 | {"id":"b-15","mapYieldAvailable":true,"mapGrowthAvailable":true,"name":null} | null)"}},
    {"joined flags (search)",
     {R"(s | - |  | - | 3 | 3)",
      R"(b-1 | buildings:b-1 | b-1 |  |  |  | - | - | - | -- | b-1 |  | - |  | b-1 | {"id":"b-1","locationStatus":"pending","mapYieldAvailable":false,"canonicalBuildingId":"b-1"} | null)",
      R"(b-2 | buildings:b-2 | b-2 |  |  |  | - | - | 25.5,55.5 | yield- | b-2 |  | - |  | b-2 | {"id":"b-2","rootId":"b-2","locationStatus":"approved_building_point","mapYieldAvailable":true,"canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"}} | {"coordinates":[55.5,"25.5"],"type":"Point"})",
      R"(b-15 | buildings:b-15 | b-15 |  |  |  | - | - | - | yieldgrowth | b-15 |  | - |  | b-15 | {"id":"b-15","mapYieldAvailable":true,"mapGrowthAvailable":true,"canonicalBuildingId":"b-15"} | null)"}},
    {"an empty answer",
     {R"( | - |  | - | 0 | 0)"}},
    {"an empty answer (areas)",
     {R"( | - |  | - | 0 | 0)"}},
    {"an empty answer (search)",
     {R"( | - |  | - | 0 | 0)"}},
    {"deep members",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 1 | 1)",
      R"(b-16 | buildings:b-16 | b-16 | Deep |  |  | - | - | - | -- | b-16 |  | - | deep | deep b-16 | {"id":"b-16","extra":[[[[{"a":[1,{"b":null}]}]]]],"area":{"name":{"x":1}},"title":"Deep","name":null,"canonicalBuildingId":"b-16"} | null)"}},
    {"deep members (areas)",
     {R"(aaa | 2026-12-17T06:00:00.000Z | c-2 | - | 1 | 1)",
      R"(b-16 | areas:b-16 | b-16 | Deep |  |  | - | - | - | -- | b-16 |  | - | deep | deep b-16 | {"id":"b-16","extra":[[[[{"a":[1,{"b":null}]}]]]],"area":{"name":{"x":1}},"title":"Deep","name":null} | null)"}},
    {"deep members (search)",
     {R"(s | - |  | - | 1 | 1)",
      R"(b-16 | buildings:b-16 | b-16 | Deep |  |  | - | - | - | -- | b-16 |  | - | deep | deep b-16 | {"id":"b-16","extra":[[[[{"a":[1,{"b":null}]}]]]],"area":{"name":{"x":1}},"title":"Deep","canonicalBuildingId":"b-16"} | null)"}},
    {"search rows",
     {R"( | - |  | - | 0 | 0)"}},
    {"search rows (areas)",
     {R"( | - |  | - | 0 | 0)"}},
    {"search rows (search)",
     {R"(ddd | - |  | 1200.0 | 4 | 3)",
      R"(b-1 | buildings:b-1 | b-1 | Official | Official |  | - | - | 25.125,55.25 | -- | b-1 |  | - | official | official official b-1 | {"id":"b-1","rootId":"b-1","name":null,"officialName":"Official","locationStatus":"approved_building_point","canonicalBuildingId":"b-1","geometry":{"type":"Point","coordinates":[55.25,25.125]}} | {"type":"Point","coordinates":[55.25,25.125]})",
      R"(b-2 | buildings:b-2 | b-2 |  |  |  | - | - | 25.5,55.5 | -- | b-2 |  | - |  | b-2 | {"id":"b-2","locationStatus":"approved_building_point","canonicalBuildingId":"b-2","geometry":{"coordinates":[55.5,"25.5"],"type":"Point"}} | {"coordinates":[55.5,"25.5"],"type":"Point"})",
      R"(b-3 | buildings:b-3 | b-3 |  |  |  | - | - | - | -- | b-2 |  | - |  | b-3 | {"id":"b-3","rootId":"b-2","canonicalBuildingId":"b-2"} | null)"}},
    };
    // Two rules of the join are easiest to see in "joined flags". The approved point needs
    // locationStatus "approved_building_point", so b-1, which is pending, gets no place. The
    // approved flags need just the matching id: they turn b-1's own false yield into true and
    // b-2's own true yield into false. Row b-15 has no approved location and keeps both of its own
    // flags.
    return pages;
}

// Reads one body and checks it four ways: against the table, entities made as a block against
// entities made singly, and rows warmed by the reader against rows left cold. `body` is taken by
// value because the search variant rewrites it. The function must return void, since the ASSERT
// macros leave it with a bare return.
void expectRead(std::string body, IntelligenceV3Layer layer, V3DirectoryKind kind, const std::string& label) {
    // Made afresh for each page, so entities that were warmed or made whole while one page was
    // described are not carried over to the next.
    const V3LocatedRows located = locatedBuildings();
    // The search reads the same rows under its own names.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{R"("items")", R"("records")"},
                                   {R"("meta")", R"("cohortSha256":"s","m")"}}) {
        // The kind is tested in the loop's condition, so a catalogue body passes through
        // unchanged. For a search, each "items" becomes "records", and each "meta" becomes a
        // cohort text "s" followed by a member "m" that takes over the old value. This is why the
        // search entries start with "s" and have no time, while "an empty answer", which has no
        // "meta" to replace, keeps an empty cohort.
        for (std::size_t at = 0; kind == V3DirectoryKind::search && (at = body.find(from, at)) != std::string::npos;
             at += to.size()) {
            // The quotes belong to the text searched for, so a whole key is replaced and not a
            // part of a longer one. The length removed is that of `from`, and the search then goes
            // on behind the inserted text.
            body.replace(at, from.size(), to);
        }
    }
    // The last argument is false here, so the rows come back without having been warmed and
    // describe() gets their first, quick answers. The later read of the same body passes true.
    const std::optional<V3DirectoryPage> read = v3_directory::read(body, kind, layer, false);
    // Must come before the page is used, as a refused body has no page to describe. It ends this
    // call alone; the loop in the test goes on with the next case, and the label tells which one
    // failed.
    ASSERT_TRUE(read.has_value()) << label;
    const std::vector<std::string> described = describe(*read, located, layer, kind);
    // at() throws when the label is not in the table, so a case without its entry fails loudly and
    // is not compared with an empty list.
    EXPECT_EQ(described, expectedPages().at(label)) << label;
    // A page's entities made in one block are the ones made one by one.
    const IntelligenceV3Entities block = v3_directory::entitiesOf(read->rows, located, layer, kind);
    // The loop below pairs the two lists by index, so a block that dropped a row, or merged two
    // rows of one id, has to be caught first. In "keys given twice" b-2 occurs twice, and the
    // block must hold three entities.
    ASSERT_EQ(block.size(), read->rows.size()) << label;
    for (std::size_t i = 0; i < block.size(); ++i) {
        // The single entity is made anew for the comparison, so both sides start without a record.
        // Describing one does not prepare the other, and the quick answers are compared as well as
        // the full record.
        EXPECT_EQ(describe(*block[i]), describe(*v3_directory::entityOf(read->rows[i].second, located, layer, kind))) << label;
    }
    // The rows the reader warms give the same texts.
    const std::optional<V3DirectoryPage> warmed = v3_directory::read(body, kind, layer, true);
    // Warming is meant to change when the work is done, not its result. The comparison is with the
    // lines from the cold read, so a difference here points to the warming and not to the table.
    EXPECT_EQ(describe(*warmed, located, layer, kind), described) << label;
}

TEST(IntelligenceV3DirectoryReader, ReadsEachPageIntoItsExpectedRows) {
    // Each of the 13 cases is read three times, which makes 39 pages and as many entries in the
    // table.
    for (const Case& c : cases()) {
        for (const auto kind : {V3DirectoryKind::catalogue, V3DirectoryKind::search}) {
            for (const auto layer : {IntelligenceV3Layer::buildings, IntelligenceV3Layer::areas}) {
                // The search is tried for buildings only. The table has no entry ending in "
                // (search) (areas)", so without this skip the lookup would throw.
                if (kind == V3DirectoryKind::search && layer == IntelligenceV3Layer::areas) {
                    continue;
                }
                // The suffixes are part of the table's key: "nulls" is the catalogue for
                // buildings, "nulls (areas)" the catalogue for areas and "nulls (search)" the
                // search.
                expectRead(c.body, layer, kind, std::string(c.name) + (kind == V3DirectoryKind::search ? " (search)" : "") +
                                                    (layer == IntelligenceV3Layer::areas ? " (areas)" : ""));
            }
        }
    }
}

TEST(IntelligenceV3DirectoryReader, JoinsARowWithItsApprovedLocation) {
    // Holds b-1 and b-2 but not b-3, so the three rows below meet a location from the snapshot,
    // one restored from the device, and none at all.
    const V3LocatedRows located = locatedBuildings();
    const std::optional<V3DirectoryPage> page = v3_directory::read(
        catalogue(R"({"id":"b-1","rootId":"b-1","name":"One","locationStatus":"approved_building_point"},)"
                  R"({"id":"b-2","locationStatus":"approved_building_point"},{"id":"b-3","officialName":"Three"})"),
        V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true);
    ASSERT_TRUE(page.has_value());
    // The rows are taken by index from here on, in the order in which the body lists them.
    ASSERT_EQ(page->rows.size(), 3U);
    const IntelligenceV3EntityPtr one = v3_directory::entityOf(page->rows[0].second, located, IntelligenceV3Layer::buildings,
                                                              V3DirectoryKind::catalogue);
    ASSERT_TRUE(one->location().has_value());
    // The row itself has no point, so the latitude can only come from the snapshot's geometry,
    // where it is the second number of [55.25,25.125]. Mixing up the order would give 55.25.
    EXPECT_DOUBLE_EQ(one->location()->lat, 25.125);
    // Neither flag is in the row. Yield comes from the located building's 6.5, and growth stays
    // false because that building has no growth number.
    EXPECT_TRUE(one->flag("mapYieldAvailable"));
    EXPECT_FALSE(one->flag("mapGrowthAvailable"));
    const IntelligenceV3EntityPtr two = v3_directory::entityOf(page->rows[1].second, located, IntelligenceV3Layer::buildings,
                                                              V3DirectoryKind::catalogue);
    ASSERT_TRUE(two->location().has_value());
    // The stored latitude is the text "25.5", so this also checks that a joined geometry is read
    // with the same tolerance for texts as a row's own point.
    EXPECT_DOUBLE_EQ(two->location()->lat, 25.5);
    EXPECT_TRUE(two->flag("mapGrowthAvailable"));
    const IntelligenceV3EntityPtr three = v3_directory::entityOf(page->rows[2].second, located,
                                                                IntelligenceV3Layer::buildings, V3DirectoryKind::catalogue);
    // The row has no "name", so its officialName serves as the title.
    EXPECT_EQ(three->title(), QStringLiteral("Three"));
    EXPECT_FALSE(three->location().has_value());
    // Without an approved location no geometry and no map flags are added. What is added comes
    // after the row's own members: first the name taken from officialName, then
    // canonicalBuildingId, which falls back to the id as there is no rootId.
    EXPECT_EQ(json_write::serialize(three->record()), R"({"id":"b-3","officialName":"Three","name":"Three","canonicalBuildingId":"b-3"})");
}

TEST(IntelligenceV3DirectoryReader, BodiesThatAreNotAnObjectOrNotJsonReadAsNone) {
    for (const std::string body : {"[]", "5", "null", "\"text\"", "", "{", R"({"items":[{"id":"b-1"}]} x)",
                                   R"({"items":[{"id":"b-1"}]],"meta":{}})"}) {
        // Stays false if the parser throws, so text that is not JSON and JSON that is not an
        // object end up the same. "5" parses and is no object; "{" does not parse at all.
        bool treeTakes = false;
        try {
            treeTakes = json_read::parse(body).is_object();
        } catch (const json_read::JsonReadError&) {
        }
        // Checks the sample itself first: the general parser must also find no object in it. The
        // directory reader is then held to the same verdict, so the two cannot disagree on these
        // bodies.
        EXPECT_FALSE(treeTakes) << body;
        for (const auto kind : {V3DirectoryKind::catalogue, V3DirectoryKind::search}) {
            // The last two bodies begin with a row that could be read. One has " x" behind the
            // closing brace, the other closes its list twice. A reader that stopped once it had
            // its rows would accept them, so the whole text has to be checked before a page is
            // returned.
            EXPECT_FALSE(v3_directory::read(body, kind, IntelligenceV3Layer::buildings, true).has_value()) << body;
        }
    }
}

// A member nested past the tree's limit makes the page unreadable, whether a field reads it or not; one
// within it is read.
TEST(IntelligenceV3DirectoryReader, AMemberReadNestedPastTheTreesLimitIsRefused) {
    // Six hundred lists inside one another. In the catalogue body they sit inside the page object,
    // the items list and the row object, so the innermost one is 603 levels deep.
    const std::string past = std::string(600, '[') + std::string(600, ']');
    EXPECT_FALSE(v3_directory::read(catalogue(R"({"id":"b-1","area":)" + past + "}"),
                                    V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true)
                     .has_value());
    // The same nesting under a member that no field is read from. It must be refused as well, so
    // the reader may not simply skip over what it does not need.
    EXPECT_FALSE(v3_directory::read(catalogue(R"({"id":"b-1","extra":)" + past + "}"), V3DirectoryKind::catalogue,
                                    IntelligenceV3Layer::buildings, true)
                     .has_value());
    // Three hundred lists, 303 levels with the body around them, are still accepted. Together with
    // the refusals above this places the limit somewhere between the two depths without fixing its
    // exact value.
    for (const std::string& extra : {std::string(300, '[') + std::string(300, ']')}) {
        const std::optional<V3DirectoryPage> page =
            v3_directory::read(catalogue(R"({"id":"b-1","area":[[1]],"extra":)" + extra + "}"),
                               V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true);
        ASSERT_TRUE(page.has_value());
        ASSERT_EQ(page->rows.size(), 1U);
        // The "area" here is a list where a name is expected. A wrong kind costs the row that one
        // field and not its place on the page.
        EXPECT_EQ(page->rows[0].first, QStringLiteral("b-1"));
    }
}

TEST(IntelligenceV3DirectoryReader, AKeptRowsRecordIsMadeOnceWhenThreadsReadItFirst) {
    const V3LocatedRows located = locatedBuildings();
    const std::optional<V3DirectoryPage> page = v3_directory::read(
        catalogue(R"({"id":"b-1","name":"One","locationStatus":"approved_building_point","canonicalAreaId":"a-1"})"),
        V3DirectoryKind::catalogue, IntelligenceV3Layer::buildings, true);
    ASSERT_TRUE(page.has_value());
    // One entity is shared by all the threads. Nothing in the test asks for its record before they
    // start, so the first call to record() happens among them.
    const IntelligenceV3EntityPtr entity =
        v3_directory::entityOf(page->rows[0].second, located, IntelligenceV3Layer::buildings, V3DirectoryKind::catalogue);
    // Sized before any thread starts, so the list never grows while it is in use. Each thread
    // writes to its own element, which is why no lock is needed here.
    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The entity and the list are captured by reference and must outlive the threads, which
        // the joins below ensure. The index is captured by value: by reference, a thread could see
        // it after the loop had moved on and write to another thread's place.
        threads.emplace_back([&entity, &seen, i] { seen[i] = json_write::serialize(entity->record()); });
    }
    // Every thread has to be joined before `seen` is read, since the join is what makes its writes
    // visible here. A std::thread destroyed while still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& text : seen) {
        // A thread that saw a half-made record, or one with members added twice, would give a
        // different text from the others.
        EXPECT_EQ(text, seen.front());
    }
    // Equal texts could still be equally incomplete, so this looks for the joined geometry, which
    // is not in the row and is added when the record is made whole.
    EXPECT_NE(seen.front().find(R"("geometry":{"type":"Point","coordinates":[55.25,25.125]})"), std::string::npos) << seen.front();
}

}  // namespace v3_directory_test
