// The second-generation catalogue's pages read in one On-Demand pass by the page rules: for pages of
// unusual shapes (and the forms the back end does not send: a list, an "error" answer, rows given as a
// map's members), the expected failure or the expected paging, page members and records (every field,
// the key, the search texts and the record made whole); a kept row's record made once when several
// threads read it first; and an answer kept as its text in the disk cache, read back from the file.
#include "networks/intelligence/intelligence_v2_page_reader.h"

#include "networks/intelligence/intelligence_disk_cache.h"
#include "networks/intelligence/intelligence_test_support.h"
#include "support/intelligence_v2_page_text.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

// Named, not anonymous: the tests of a folder are compiled as one unit.
namespace v2_page_test {

using intelligence_v2_page_text::described;

// Feeds page texts of many shapes to the catalogue's page reader and compares the paging, the
// records or the failure with written expectations, then follows an answer through the disk cache
// to its file and back. Bodies and expectations are two tables joined by the case's name, so a new
// case needs an entry in both. The endpoint made here carries no contract, which lets odd shapes
// reach the general rules. The cache tests drive coroutines through the event loop, and write a
// file completely before a new cache object reads it.
IntelligenceEndpoint probe() {
    return IntelligenceEndpoint{QStringLiteral("probe"), QStringLiteral("/api/v1/probe"), IntelligenceCacheClass::live, {}, {}, {}};
}

// Wraps the number 1 in depth pairs of brackets: nested(2) is [[1]]. It stays valid JSON at each
// depth, so a failure comes from the depth alone.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
}

// One body to read, with the layer and endpoint it is read for.
struct Case {
    // Also the key into expectedPages(), so it has to be unique and spelt the same in both tables.
    const char* name;
    // Raw bytes as they would arrive, including text that is not JSON or not valid UTF-8.
    std::string body;
    // The layer is the first part of each record's key, as in "buildings:b1", and it also affects
    // where the paging is read from.
    IntelligenceV2Layer layer = IntelligenceV2Layer::buildings;
    const IntelligenceEndpoint* endpoint = nullptr;  // the probe (no contract) when null
};

// Each case's page as read, by the case's name: its paging and members, then each record; or its failure.
const std::map<std::string, std::vector<std::string>>& expectedPages() {
    // A page is its paging line and then one line per record; a failure is one line starting
    // "failure:". The paging line begins with the next cursor, whether more follows, the total,
    // the source and the update time, with "-" for an absent value. The first case thus begins "c2
    // | more | 400 | DLD". A record's line starts with its key, id and name and ends with the
    // record made whole as JSON, so a change in a field, in a search text or in the kept members
    // shows up as a different line.
    static const std::
        map<std::string, std::vector<std::string>>
            pages =
                {
                    {"a page of buildings",
                     {R"(c2 | more | 400 | DLD | 2026-12-01T10:00:00.000Z | monitor more | 0)",
                      R"(buildings:b1 | b1 | Marina Gate | Dubai Marina | Select |  |  |  |  |  |  |  |  |  | -1.5 | 1850.5 | 6.0 | - | - | - | - | - | - | - | - | - | 25.08,55.14 | falling | marina gate dubai marina select | marina gate | {"buildingId":"b1","buildingName":" Marina Gate ","area":"Dubai Marina","developerName":"Select","avgPriceSqft":1850.5,"grossYieldPct":6,"lat":25.08,"lng":55.14,"priceChangePct":-1.5})",
                      R"(buildings:b2 | b2 | Tower | JVC |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | tower jvc | tower | {"id":"b2","name":"Tower","areaName":"JVC","areaNameAr":"قرية جميرا الدائرية"})"}},
                    {"keys given twice",
                     {R"(b | more | - | two | - | monitor more | 0)",
                      R"(buildings:b1 | b1 | B |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | 25.5,55.5 | unavailable | b | b | {"id":"b1","name":"B","lat":25.5,"lng":55.5,"avgPriceSqft":null})"}},
                    {"escapes",
                     {R"(cé | more | - |  | - | monitor more | 0)",
                      R"(buildings:b"1" | b"1" | Towér \ / 🏠 | Dubai | الدار |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | towér \ / 🏠 dubai الدار | towér \ / 🏠 | {"buildingId":"b\"1\"","buildingName":"Towér \\ / 🏠","area":"\tDubai\n","developer":"الدار","name":"x"})"}},
                    {"numbers as texts",
                     {R"(c | more | 12 |  | - | monitor more | 0)",
                      R"(buildings:7 | 7 |  |  |  |  |  |  |  |  |  |  |  |  | - | 1250.0 | 6.5 | 12.0 | 2000000.0 | - | 1000.0 | - | - | - | - | - | 25.1,55.2 | unavailable |  |  | {"id":" 7 ","avgPriceSqft":"1,250","grossYieldPct":"6.5%","lat":"25.1","lng":" 55.2 ","amount":"n/a","actualWorth":"2,000,000","totalTransactions":"12","areaSqft":"1e3"})"}},
                    {"nulls",
                     {R"(c3 | more | 4 |  | 2026-03-04T00:00:00.000 | monitor more | 0)",
                      R"(buildings:b1 | b1 | N |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | 2026-01-02T00:00:00.000 | 2026-01-02T00:00:00.000 | 25.0,55.0 | unavailable | n | n | {"buildingId":null,"id":"b1","buildingName":null,"name":"N","transactionDate":null,"instanceDate":"2026-01-02","date":"2026-02-03","lat":null,"latitude":25,"longitude":55,"area":null})"}},
                    {"wrong kinds",
                     {R"(12 | more | - |  | - | monitor more | 0)",
                      R"(buildings:12.5 | 12.5 | Marina | Marina |  |  | 1 | 2.0 |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | marina marina | marina | {"id":true,"_id":12.5,"buildingName":{"x":1},"area":{"name":" Marina ","nameAr":"مرسى"},"avgPriceSqft":true,"grossYieldPct":[6],"location":[25,55],"lat":[25],"lng":55,"developer":false,"transactionDate":20260101,"currency":1,"rooms":2.0,"metrics":"x","marketMetrics":[1]})"}},
                    {"empty objects",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:::::null:null |  |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {})",
                      R"(buildings:1 | 1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":1})",
                      R"(buildings:::::null:null |  |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {})"}},
                    {"nesting",
                     {R"(- | done | - |  | - | monitor done | 0)", R"(buildings:n1 | n1 |  |  |  |  |  |  |  |  |  |  |  |  | 3.2 | 1100.0 | 7.0 | 12.0 | - | - | - | - | 90000.0 | 3.0 | - | - | 25.1,55.2 | rising |  |  | {"id":"n1","marketMetrics":{"avgPricePerSqft":"1,100","totalTransactions":12},"metrics":{"avgYield":7,"avgCapitalAppreciation":"3.2%"},"rentalMetrics":{"avgAnnualRent":90000,"contractCount":"3"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}})", R"(buildings:n2 | n2 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | 25.0,55.0 | unavailable |  |  | {"id":"n2","center":{"lat":25,"lng":55},"extra":{"deep":[{"a":[1,{"b":null}]}]}})", R"(buildings:n3 | n3 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | 25.3,55.3 | unavailable |  |  | {"id":"n3","type":"Point","coordinates":[55.3,25.3]})", R"(buildings:n4 | n4 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | 25.4,55.4 | unavailable |  |  | {"id":"n4","location":{"latitude":"25.4","longitude":"55.4"}})"}},
                    {"rows under data",
                     {R"(m2 | more | 5 |  | - | monitor more | 0)",
                      R"(transactions:d1 | d1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | 5.0 | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"d1","amount":5})",
                      R"(transactions:d2 | d2 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"d2"})"}},
                    {"a list inside data",
                     {R"(d2 | more | 3 | 7 | - | monitor more | 0)",
                      R"(buildings:r1 | r1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"r1"})"}},
                    {"paging of the answer over paging of data",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:r1 | r1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"r1"})"}},
                    {"data paging object",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:r1 | r1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"r1"})"}},
                    {"data given twice",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:second | second |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"second"})"}},
                    {"market monitor's end",
                     {R"(- | done | - |  | - | monitor more | 0)",
                      R"(market:m1 | m1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"m1"})"}},
                    {"transactions without ids",
                     {R"(- | done | - |  | - | monitor done | 0)", R"(transactions:marina:marina:2026-05-06T07:08:09Z:1500000.0:25.1:55.1 |  | Marina | Marina |  |  |  |  |  |  |  |  |  |  | - | - | - | - | 1500000.0 | - | - | - | - | - | 2026-05-06T07:08:09.000Z | 2026-05-06T07:08:09.000Z | 25.1,55.1 | unavailable | marina marina | marina | {"area":"Marina","transactionDate":"2026-05-06T07:08:09Z","amount":1500000,"lat":25.1,"lng":55.1})", R"(transactions:jvc:jvc:20260101:2500.0:null:null |  | JVC | JVC |  |  |  |  |  |  |  |  |  |  | - | - | - | - | 2500.0 | - | - | - | - | - | - | - | - | unavailable | jvc jvc | jvc | {"areaName":"JVC","date":20260101,"actualWorth":"2,500"})",
                      R"(transactions:arjan:arjan:true::null:null |  | Arjan | Arjan |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | arjan arjan | arjan | {"area_name":"Arjan","instanceDate":true})",
                      R"(transactions:arjan:arjan:31/12/2025::null:null |  | Arjan | Arjan |  |  |  |  |  | Sales |  |  |  |  | - | - | - | - | - | - | - | - | - | - | 2025-12-31T00:00:00.000Z | 2025-12-31T00:00:00.000Z | - | unavailable | arjan arjan | arjan | {"area":"Arjan","transactionDate":"31/12/2025","transGroup":" Sales "})"}},
                    {"projects",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(projects:p1 | p1 | Creek |  |  |  |  |  |  |  |  | 2027 Q4 | p1 | Creek | - | - | - | - | - | 1200000.0 | - | - | - | - | - | - | - | unavailable | creek | creek | {"project_id":"p1","project_name":"Creek","handoverDate":" ","completionDate":"2027 Q4","startingPriceAed":"1.2e6","latitude":0,"longitude":0})"}},
                    {"numbers Boost.JSON reads its own way", {R"(- | done | - |  | - | monitor done | 0)", R"(buildings:u | u |  |  |  |  |  |  |  |  |  |  |  |  | - | 18446744073709552000.0 | 18446744073709552000.0 | - | 1.0000000000000002 | - | 1.2345678901234569e+23 | - | - | - | - | - | 25.0,55.1 | unavailable |  |  | {"id":"u","avgPriceSqft":18446744073709551615,"grossYieldPct":18446744073709552000.0,"amount":1.0000000000000002,"transactions":0,"lat":25.0,"lng":55.1,"areaSqft":1.2345678901234569e+23})"}},
                    {"the answer as a list",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:a1 | a1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"a1"})"}},
                    {"an error answer", {R"(failure: Stale quota)"}},
                    {"an error without text", {R"(failure: Intelligence request failed.)"}},
                    {"an error beside data",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:e1 | e1 |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"e1"})"}},
                    {"data as a map of objects",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:marina::::null:null |  | Marina |  |  |  |  |  |  |  |  |  |  |  | - | 1.0 | - | - | - | - | - | - | - | - | - | - | - | unavailable | marina | marina | {"name":"Marina","avgPriceSqft":1})",
                      R"(buildings:x::::null:null |  | x |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | x | x | {"name":"x"})"}},
                    {"data as a map of numbers",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:marina::::null:null |  | Marina |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | marina | marina | {"name":"Marina","value":1})",
                      R"(buildings:jvc::::null:null |  | JVC |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | jvc | jvc | {"name":"JVC","value":2.5})"}},
                    {"data as a map with escaped keys and empty objects",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:al "barsha" é::::null:null |  | Al "Barsha" é |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | al "barsha" é | al "barsha" é | {"name":"Al \"Barsha\" é"})",
                      R"(buildings:x::::null:null |  | x |  |  |  |  |  |  |  |  |  |  |  | - | 2.0 | - | - | - | - | - | - | - | - | - | - | - | unavailable | x | x | {"name":"x","avgPriceSqft":2})"}},
                    {"data as a map of numbers as written",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:a::::null:null |  | A |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | a | a | {"name":"A","value":0})",
                      R"(buildings:b::::null:null |  | B |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | b | b | {"name":"B","value":150.0})",
                      R"(buildings:c::::null:null |  | C |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | c | c | {"name":"C","value":18446744073709552000.0})"}},
                    {"data empty", {R"(- | done | - |  | - | monitor done | 0)"}},
                    {"data null", {R"(- | done | - |  | - | monitor done | 0)"}},
                    {"data a number", {R"(failure: Unexpected response shape for probe.)"}},
                    {"the answer its own row",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:solo | solo | x |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable | x | x | {"id":"solo","name":"x"})"}},
                    {"an unrelated payload",
                     {R"(failure: The server returned an unrelated payload for probe.)"}},
                    {"a contract miss",
                     {R"(failure: The published-market-buildings response does not match its contract.)"}},
                    {"not JSON", {R"(failure: Intelligence returned an unreadable answer.)"}},
                    {"trailing text", {R"(failure: Intelligence returned an unreadable answer.)"}},
                    {"a byte order mark", {R"(failure: Intelligence returned an unreadable answer.)"}},
                    {"invalid UTF-8", {R"(failure: Intelligence returned an unreadable answer.)"}},
                    {"nesting near the tree's limit",
                     {R"(- | done | - |  | - | monitor done | 0)", R"(buildings:deep | deep |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"deep","extra":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}},
                    {"nesting past the disk cache's limit",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:deep | deep |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"deep","extra":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}},
                    {"nesting past the tree's limit in a member read",
                     {R"(failure: Intelligence returned an unreadable answer.)"}},
                    {"nesting in a member read",
                     {R"(- | done | - |  | - | monitor done | 0)",
                      R"(buildings:deep | deep |  |  |  |  |  |  |  |  |  |  |  |  | - | - | - | - | - | - | - | - | - | - | - | - | - | unavailable |  |  | {"id":"deep","location":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}},
                };
    // Built on the first call and shared from then on, so the reference stays valid for the whole
    // run.
    return pages;
}

// Many cases check a fallback. In "nulls" a null counts as absent: buildingId gives way to id,
// nextCursor to next_cursor ("c3"), total to count (4). In "wrong kinds" an id of true is passed
// over for _id, and 12.50 becomes the text "12.5". In "numbers as texts" the price "1,250" reads
// as 1250 and the yield "6.5%" as 6.5, while the amount "n/a" is skipped for actualWorth, 2000000.
// The whole record keeps the values as they were sent.
TEST(IntelligenceV2PageReader, ReadsEachShapeIntoItsExpectedPage) {
    // This endpoint has a contract. Rows that do not meet it, such as {"foo":1}, fail the page
    // with a message naming the endpoint, whereas the probe has no such check.
    const IntelligenceEndpoint& buildings = intelligence_endpoints::publishedMarketBuildings();
    // A transaction without an id gets its key from its area, date, amount and position, with null
    // for a missing coordinate: the JVC row becomes "jvc:jvc:20260101:2500.0:null:null". The date
    // enters the key as it was written, even where it is also read as a date, as with 31/12/2025.
    const IntelligenceEndpoint& transactions = intelligence_endpoints::transactions();
    // For a member given twice the last value counts, at each level: the second "items", the name
    // "B", the latitude 25.5, the cursor "b". A last value of null counts too, so the price "9" is
    // gone. Paging beside "data" goes before paging inside it, and a page that says it is done
    // drops its cursor. Under "data", elements that are not objects are skipped: six elements give
    // the two rows d1 and d2. A map under "data" gives a row per member, named by its key unless
    // the row has a name of its own.
    const std::vector<Case> cases = {
        {"a page of buildings",
         R"({"items":[{"buildingId":"b1","buildingName":" Marina Gate ","area":"Dubai Marina","developerName":"Select",)"
         R"("avgPriceSqft":1850.5,"grossYieldPct":6,"lat":25.08,"lng":55.14,"priceChangePct":-1.5},)"
         R"({"id":"b2","name":"Tower","areaName":"JVC","areaNameAr":"قرية جميرا الدائرية"}],)"
         R"("pagination":{"nextCursor":"c2","total":400},"source":"DLD","updatedAt":"2026-12-01T10:00:00Z"})",
         IntelligenceV2Layer::buildings, &buildings},
        {"keys given twice",
         R"({"items":[{"buildingId":"x"}],"items":[{"id":"b1","name":"A","name":"B","lat":1,"lat":25.5,"lng":55.5,)"
         R"("avgPriceSqft":"9","avgPriceSqft":null}],"pagination":{"nextCursor":"a"},"pagination":{"nextCursor":"b"},)"
         R"("source":"one","source":"two"})",
         IntelligenceV2Layer::buildings, &buildings},
        {"escapes",
         R"({"items":[{"build\u0069ngId":"b\"1\"","buildingName":"Tow\u00e9r \\ \/ \ud83c\udfe0","area":"\tDubai\n",)"
         R"("developer":"\u0627\u0644\u062f\u0627\u0631","name":"x"}],"nextCursor":"c\u00e9"})",
         IntelligenceV2Layer::buildings, &buildings},
        {"numbers as texts",
         R"({"items":[{"id":" 7 ","avgPriceSqft":"1,250","grossYieldPct":"6.5%","lat":"25.1","lng":" 55.2 ",)"
         R"("amount":"n/a","actualWorth":"2,000,000","totalTransactions":"12","areaSqft":"1e3"}],)"
         R"("pagination":{"nextCursor":"c","total":"12"}})"},
        {"nulls",
         R"({"items":[{"buildingId":null,"id":"b1","buildingName":null,"name":"N","transactionDate":null,)"
         R"("instanceDate":"2026-01-02","date":"2026-02-03","lat":null,"latitude":25,"longitude":55,"area":null}],)"
         R"("pagination":{"nextCursor":null,"next_cursor":"c3","total":null,"count":4},"updatedAt":null,)"
         R"("lastUpdated":"2026-03-04"})"},
        {"wrong kinds",
         R"({"items":[{"id":true,"_id":12.50,"buildingName":{"x":1},"area":{"name":" Marina ","nameAr":"مرسى"},)"
         R"("avgPriceSqft":true,"grossYieldPct":[6],"location":[25,55],"lat":[25],"lng":55,"developer":false,)"
         R"("transactionDate":20260101,"currency":1,"rooms":2.0,"metrics":"x","marketMetrics":[1]}],)"
         R"("pagination":{"nextCursor":12,"isDone":"yes","total":true}})"},
        {"empty objects", R"({"items":[{},{"id":1},{}],"pagination":{}})"},
        {"nesting",
         R"({"items":[{"id":"n1","marketMetrics":{"avgPricePerSqft":"1,100","totalTransactions":12},)"
         R"("metrics":{"avgYield":7,"avgCapitalAppreciation":"3.2%"},"rentalMetrics":{"avgAnnualRent":90000,)"
         R"("contractCount":"3"},"geometry":{"type":"Point","coordinates":[55.2,25.1]}},)"
         R"({"id":"n2","center":{"lat":25,"lng":55},"extra":{"deep":[{"a":[1,{"b":null}]}]}},)"
         R"({"id":"n3","type":"Point","coordinates":[55.3,25.3]},{"id":"n4","location":{"latitude":"25.4","longitude":"55.4"}}]})"},
        {"rows under data",
         R"({"data":[{"id":"d1","amount":5},7,"x",null,[1],{"id":"d2"}],"meta":{"nextCursor":"m2","total":5}})",
         IntelligenceV2Layer::transactions},
        {"a list inside data",
         R"({"data":{"rows":[{"id":"r1"}],"next_cursor":"d2","is_done":false,"count":3,"items":"not a list"},"source":7})"},
        {"paging of the answer over paging of data",
         R"({"data":{"items":[{"id":"r1"}],"pagination":{"nextCursor":"inner"}},"pageInfo":{"nextCursor":"outer","isDone":true}})"},
        {"data paging object",
         R"({"data":{"results":[{"id":"r1"}],"meta":{"nextCursor":"m","is_done":true}},"meta":5})"},
        {"data given twice", R"({"data":{"items":[{"id":"first"}]},"data":[{"id":"second"}]})"},
        {"market monitor's end",
         R"({"items":[{"id":"m1"}],"isDone":false,"hasMore":false,"pagination":{"hasMore":true,"isDone":true}})",
         IntelligenceV2Layer::market},
        {"transactions without ids",
         R"({"items":[{"area":"Marina","transactionDate":"2026-05-06T07:08:09Z","amount":1500000,"lat":25.1,"lng":55.1},)"
         R"({"areaName":"JVC","date":20260101,"actualWorth":"2,500"},{"area_name":"Arjan","instanceDate":true},)"
         R"({"area":"Arjan","transactionDate":"31/12/2025","transGroup":" Sales "}]})",
         IntelligenceV2Layer::transactions, &transactions},
        {"projects",
         R"({"items":[{"project_id":"p1","project_name":"Creek","handoverDate":" ","completionDate":"2027 Q4",)"
         R"("startingPriceAed":"1.2e6","latitude":0,"longitude":0}]})",
         IntelligenceV2Layer::projects},
        {"numbers Boost.JSON reads its own way",
         R"({"items":[{"id":"u","avgPriceSqft":18446744073709551615,"grossYieldPct":18446744073709551616,)"
         R"("amount":1.0000000000000002,"transactions":-0,"lat":2.5e1,"lng":5.51E1,"areaSqft":123456789012345678901234}]})"},
        // Forms the back end does not send, and text that is not JSON.
        {"the answer as a list", R"([{"id":"a1"}])"},
        {"an error answer", R"({"error":"Stale quota"})"},
        {"an error without text", R"({"error":null,"items":[]})"},
        {"an error beside data", R"({"error":"x","data":[{"id":"e1"}]})"},
        {"data as a map of objects", R"({"data":{"Marina":{"avgPriceSqft":1},"JVC":{"name":"x"}}})"},
        {"data as a map of numbers", R"({"data":{"Marina":1,"JVC":2.5}})"},
        {"data as a map with escaped keys and empty objects",
         R"({"data":{"Al \"Barsha\" \u00e9":{ },"JVC":{"avgPriceSqft":2,"name":"x"}}})"},
        {"data as a map of numbers as written", R"({"data":{"A":-0,"B":1.50E2 , "C":18446744073709551616}})"},
        {"data empty", R"({"data":{}})"},
        {"data null", R"({"data":null,"items":[{"id":"x"}]})"},
        {"data a number", R"({"data":5})"},
        {"the answer its own row", R"({"id":"solo","name":"x"})"},
        {"an unrelated payload",
         R"({"items":[{"torvaneCode":1,"askingPrice":2,"purchasePrice":3,"buyerStatus":4,"id":"x"}]})"},
        {"a contract miss", R"({"items":[{"foo":1}]})", IntelligenceV2Layer::buildings, &buildings},
        {"not JSON", R"({"items":[)"},
        {"trailing text", R"({"items":[]} x)"},
        {"a byte order mark", "\xEF\xBB\xBF{\"items\":[{\"id\":\"b\"}]}"},
        {"invalid UTF-8", "{\"items\":[{\"id\":\"\xC3\x28\"}]}"},
        {"nesting near the tree's limit", R"({"items":[{"id":"deep","extra":)" + nested(60) + "}]}"},
        {"nesting past the disk cache's limit", R"({"items":[{"id":"deep","extra":)" + nested(70) + "}]}"},
        {"nesting in a member read", R"({"items":[{"id":"deep","location":)" + nested(70) + "}]}"},
        {"nesting past the tree's limit in a member read",
         R"({"items":[{"id":"deep","location":)" + nested(600) + "}]}"},
    };
    // Lives outside the loop because the loop takes references to it. Its name, "probe", appears
    // in the expected failure texts.
    const IntelligenceEndpoint probeRow = probe();
    // The checks do not stop the test, so one run reports each case that differs.
    for (const Case& c : cases) {
        // A reference, to avoid copying the endpoint. A case without one is read with no contract,
        // under the general shape rules only.
        const IntelligenceEndpoint& endpoint = c.endpoint != nullptr ? *c.endpoint : probeRow;
        // The read runs inside described(), which turns a thrown failure into its line of text, so
        // pages and failures compare in the same way. Depth shows why this matters: 70 brackets
        // are fine both in the unread member "extra" and in "location", which is read, but 600 in
        // "location" make the answer unreadable. A name absent from the expectations makes at()
        // throw, which fails the test.
        EXPECT_EQ(described([&] { return v2_page::read(c.body, endpoint, c.layer); }),
                  expectedPages().at(c.name))
            << c.name;
    }
}

// The whole record is made on first use, and here four threads ask for it at about the same time.
// Each must get the same object.
TEST(IntelligenceV2PageReader, AKeptRowIsMadeWholeOnceWhenThreadsReadItFirst) {
    // "extra" is no member the page reader uses, so it can reach the record only when the row is
    // made whole.
    const IntelligencePageData page =
        v2_page::read(R"({"items":[{"id":"b1","name":"One","extra":{"list":[1,2,3]}}]})", probe(),
                      IntelligenceV2Layer::buildings);
    // Stops the test here, since front() below needs a record.
    ASSERT_EQ(page.records.size(), 1U);
    // Holds the record for the rest of the test, so the addresses collected from it stay valid
    // after the threads have ended.
    const IntelligenceV2EntityPtr record = page.records.front();
    // The test only means something while the row is still kept as text. If it had been made whole
    // already, the threads would merely read a finished object.
    ASSERT_TRUE(record->row().kept());
    // Sized before the threads start, so the vector does not move its elements while they write.
    // Each thread writes its own slot, so no lock is needed for it.
    std::vector<const boost::json::object*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it while threads are running; by
        // reference, two threads could write the same slot. Nothing is read from the record before
        // this, so one of the threads makes the first read.
        threads.emplace_back([&, i] { seen[i] = &record->record(); });
    }
    for (std::thread& thread : threads) {
        // The join makes each thread's write visible here. It is also required, because destroying
        // a thread that is still joinable ends the program.
        thread.join();
    }
    for (const boost::json::object* tree : seen) {
        // Equal addresses, not just equal contents: a second tree made by another thread would
        // differ here even with the same members.
        EXPECT_EQ(tree, seen.front());
    }
    // The record is complete and in its original order, including the nested list no typed field
    // holds.
    EXPECT_EQ(json_write::serialize(*seen.front()), R"({"id":"b1","name":"One","extra":{"list":[1,2,3]}})");
    // A located copy shares the row.
    EXPECT_EQ(&record->locatedAt(LatLng{25, 55}, IntelligenceV2LocationKind::area)->record(), seen.front());
}

// Writes one answer as text and one as a tree, reads them from the same cache object, then from a
// new one that has only the file to go by.
TEST(IntelligenceV2PageReader, AnAnswerKeptAsItsTextIsWrittenAsItIsAndReadBackFromTheFile) {
    // A fixed time keeps the stored times, and anything judged by them, independent of the
    // machine's clock.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    // Declared after the clock and therefore destroyed before it, so the override does not outlive
    // the clock it refers to.
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("cache.json"));
    // The spaces and the number 2.5E5 are deliberate. Parsing the text and writing it out again
    // would lose them, so equal bytes show that the text was stored untouched.
    const QByteArray text = R"({ "items" : [ {"id":"b1","avgPriceSqft":2.5E5} ], "source":"DLD" })";
    {
        // The inner block ends the use of this cache object before the file is opened again below.
        auto cache = IntelligenceDiskCache::forFile(path);
        // Both writes are started before either is waited for, so they may overlap in the same
        // file, and neither may lose the other's entry.
        auto asText = intel_test::start(cache->write(QStringLiteral("text"), text));
        auto asTree = intel_test::start(cache->write(QStringLiteral("tree"), json_read::parse(R"({"n":1})")));
        // Both must have ended before the read and before the block closes, or the file might lack
        // an entry.
        intel_test::settle(asText);
        intel_test::settle(asTree);
        auto read = intel_test::start(cache->read(QStringLiteral("text")));
        intel_test::settle(read);
        // There are two levels to check: the outer value says the read ended without a failure,
        // the inner one that the cache had an entry. Both are dereferenced next.
        ASSERT_TRUE(read->value && *read->value);
        // Compared byte for byte with what was written, spacing included.
        EXPECT_EQ(*(*read->value)->text, text);
        // The tree taken from the entry must equal the tree of the original text, whether the
        // entry holds a parsed payload or only the text.
        EXPECT_EQ(*intel_test::treeOf(**read->value), json_read::parse(text));
    }
    // A new object reads the file again, each payload kept as its text.
    auto reopened = IntelligenceDiskCache::forFile(path);
    // The expected values are trees, since the spacing in the file is not what this part is about.
    for (const auto& [key, expected] : {std::pair{"text", json_read::parse(text)}, std::pair{"tree", json_read::parse(R"({"n":1})")}}) {
        auto read = intel_test::start(reopened->read(QString::fromLatin1(key)));
        intel_test::settle(read);
        // Stops at the first entry that cannot be read, and the key in the message tells which one
        // it was.
        ASSERT_TRUE(read->value && *read->value) << key;
        // Holds for "tree" as well: it was written as a parsed value but comes back from the file
        // as text, to be parsed when it is needed.
        EXPECT_TRUE((*read->value)->text) << key;
        EXPECT_EQ(*intel_test::treeOf(**read->value), expected) << key;
    }
}

// The file's entries read back: a key given twice is its last entry (even one that is no entry), a
// payload given twice its last value; an entry without a readable "storedAt" is none, and a file that is
// not JSON has no entries. A payload is kept as its text however deep it nests.
TEST(IntelligenceV2PageReader, TheDiskCacheFileIsReadBackEntryByEntry) {
    // One hour after the time stored in the entries below, so they are an hour old when they are
    // read.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    ScopedClockOverride use{clock};
    QTemporaryDir folder;
    // The part each well-formed entry shares. It has no comma after it, so whatever follows must
    // bring its own.
    const std::string at = R"("storedAt":"2026-03-01T08:00:00.000Z")";
    struct Case {
        std::string file;
        const char* key;
        std::optional<std::string> payload;  // none: no entry
    };
    // Puts the entry under the key "k". The rest starts with a comma or is empty: an empty rest
    // gives an entry with a time and no payload, which is expected to read as null.
    const auto entry = [&at](const std::string& rest) { return R"({"k":{)" + at + rest + "}}"; };
    const Case cases[] = {
        {entry(R"(,"payload":[1,{"a":"\u00e9"}])"), "k", R"([1,{"a":"é"}])"},
        {entry(R"(,"payload":1,"payload":{"b":2})"), "k", R"({"b":2})"},
        {entry(R"(,"payload":{"b":2},"payload":null)"), "k", "null"},
        {entry(""), "k", "null"},
        {entry(R"(,"payload":"text")"), "k", R"("text")"},
        {R"({"k":{)" + at + R"(,"payload":1},"k":5})", "k", std::nullopt},
        {R"({"k":7,"k":{)" + at + R"(,"payload":2}})", "k", "2"},
        {R"({"a\u0062":{)" + at + R"(,"payload":3}})", "ab", "3"},
        {R"({"k":{"storedAt":[1],"payload":1}})", "k", std::nullopt},
        {R"({"k":{"storedAt":"2026-03-01T08:00:00.000Z","storedAt":"soon","payload":1}})", "k", std::nullopt},
        {entry(R"(,"payload":)" + nested(65)), "k", nested(65)},
        {entry(R"(,"payload":)" + nested(40)), "k", nested(40)},
        {entry(R"(,"payload":1)") + " x", "k", std::nullopt},
    };
    // Gives each case a file of its own, so that nothing written or cached for one path can reach
    // the next case.
    int n = 0;
    for (const Case& c : cases) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("f%1.json").arg(n++));
        QFile file(path);
        // Without the file the read would find no entry, and the cases that expect none would pass
        // for the wrong reason.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is passed along, so exactly the case's bytes are written, with no line ends
        // changed.
        file.write(c.file.data(), static_cast<qint64>(c.file.size()));
        // Closing flushes the buffer. The cache opens the path by itself and would otherwise find
        // a short or empty file.
        file.close();
        auto cache = IntelligenceDiskCache::forFile(path);
        auto read = intel_test::start(cache->read(QString::fromUtf8(c.key)));
        intel_test::settle(read);
        // An absent entry is still a value, one that holds nothing. Having no value at all means
        // the read failed or did not end in time, which is wrong in each case, even for a broken
        // file.
        ASSERT_TRUE(read->value) << c.file;
        // An entry becomes its payload as text, and no entry becomes an empty optional. A payload
        // of null is thus the text "null", which keeps it apart from a missing entry.
        const std::optional<std::string> got =
            *read->value
                ? std::optional<std::string>(json_write::serialize(*intel_test::treeOf(**read->value)))
                : std::nullopt;
        EXPECT_EQ(got, c.payload
                           ? std::optional<std::string>(json_write::serialize(json_read::parse(*c.payload)))
                           : std::nullopt)
            << c.file;
    }
}

}  // namespace v2_page_test
