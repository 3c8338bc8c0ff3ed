// The project record's alias keys, value rules and failures, its payment plan, the market area and the
// alias-key readers of loose JSON.
#include "models/projects/api_pick.h"
#include "models/projects/project_record.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using ProjectPoint = projects::LatLng;
using projects::MarketArea;
using projects::PaymentPlanItem;
using ClassicProject = projects::Project;

namespace {

// Feeds small JSON texts through the readers of projects, payment plans and market areas, compares
// the resulting fields, and then tests the alias pickers directly. The helpers turn a raw string
// into a JSON object and pass it to fromJson, so each row shows its input next to its result. Two
// rules recur: the first alias that is not null usually decides, even when it is blank, and a
// value that cannot be converted leaves its field empty. Images and brochure links look past
// blanks instead, and a nested object of the wrong JSON kind throws.
boost::json::object objectOf(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

ClassicProject projectOf(std::string_view json) {
    return ClassicProject::fromJson(objectOf(json));
}

// The parsed value dies when this helper returns, so the items must own their text and not point
// into the JSON.
QList<PaymentPlanItem> planOf(std::string_view json) {
    const boost::json::value value = json_read::parse(json);
    return PaymentPlanItem::fromUnknown(&value);
}

}  // namespace

TEST(ProjectRecord, IdsAndTheStableKey) {
    // The number and the text of an id are kept apart. "PRJ-7" is no number, so id is 0 and the
    // stable key comes from the text. 12.0 is a JSON double, not an integer, so id is again 0
    // while the text keeps its fraction. A blank id keeps its blank text but gets the key "0", the
    // same as a record without an id.
    const struct {
        const char* json;
        std::int64_t id;
        std::optional<QString> idText;
        QString stableId;
    } rows[] = {
        {R"({"id":"PRJ-7"})", 0, QStringLiteral("PRJ-7"), QStringLiteral("PRJ-7")},
        {R"({"project_id":42})", 42, QStringLiteral("42"), QStringLiteral("42")},
        {R"({"id":" "})", 0, QStringLiteral(" "), QStringLiteral("0")},
        {R"({"id":"17"})", 17, QStringLiteral("17"), QStringLiteral("17")},
        {R"({"id":12.0})", 0, QStringLiteral("12.0"), QStringLiteral("12.0")},
        {R"({"id":null,"project_id":5})", 5, QStringLiteral("5"), QStringLiteral("5")},
        {R"({})", 0, std::nullopt, QStringLiteral("0")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        const ClassicProject project = projectOf(row.json);
        EXPECT_EQ(project.id, row.id);
        EXPECT_EQ(project.idText, row.idText);
        EXPECT_EQ(project.stableId(), row.stableId);
    }
}

TEST(ProjectRecord, AliasesTakeTheFirstPresentValue) {
    // An empty first alias wins over a later one; null falls through.
    EXPECT_EQ(projectOf(R"({"name":"","project_name":"Azure"})").name, QString());
    EXPECT_EQ(projectOf(R"({"name":null,"project_name":"Azure"})").name, QStringLiteral("Azure"));
    // A number is accepted where a name is expected and is kept as its text.
    EXPECT_EQ(projectOf(R"({"title":12})").name, QStringLiteral("12"));
    EXPECT_EQ(projectOf(R"({"availability_status":"sold_out"})").status, QStringLiteral("sold_out"));
    // The nested object is asked before the flat keys; as the next check shows, a flat key is used
    // when the object carries no name.
    EXPECT_EQ(projectOf(R"({"developer":{"name":"Emaar"},"developerName":"Other"})").developerName, QStringLiteral("Emaar"));
    EXPECT_EQ(projectOf(R"({"developer":{"id":1},"developer_name":"Nakheel"})").developerName, QStringLiteral("Nakheel"));
    EXPECT_EQ(projectOf(R"({"area_name":"JVC"})").districtName, QStringLiteral("JVC"));
    EXPECT_EQ(projectOf(R"({"ownershipType":"Freehold"})").ownershipType, QStringLiteral("Freehold"));
    EXPECT_EQ(projectOf(R"({"emirateName":"Dubai"})").emirate, QStringLiteral("Dubai"));

    // The range object comes first, then the flat keys. Its "from" is null, so minPrice moves on
    // to starting_price_aed and gets 900000, and the later "1,200,000" is not reached. Its "to" is
    // present, so maxPrice is 2000000 and not 5. The area range has no "to", so maxArea comes from
    // the flat key. Thousands separators are read, but "AED 900" and "x" are not numbers and leave
    // their fields empty.
    const ClassicProject prices = projectOf(R"({"unitPriceRange":{"from":null,"to":"2,000,000"},"starting_price_aed":"900000",
        "minPrice":"1,200,000","max_price":5,"unitAreaRange":{"from":"650.5"},"maxArea":1200,
        "price_per_sqft_aed":"AED 900","serviceCharge":"18.5","noc":"x","eoi":50000})");
    EXPECT_EQ(prices.minPrice, 900000.0);
    EXPECT_EQ(prices.maxPrice, 2000000.0);
    EXPECT_EQ(prices.minArea, 650.5);
    EXPECT_EQ(prices.maxArea, 1200.0);
    EXPECT_EQ(prices.pricePerSqft, std::nullopt);
    EXPECT_EQ(prices.serviceCharge, 18.5);
    EXPECT_EQ(prices.noc, std::nullopt);
    EXPECT_EQ(prices.eoi, 50000.0);
    EXPECT_EQ(projectOf(R"({"minPrice":"1,200,000"})").minPrice, 1200000.0);
    // A blank price is absent, not zero, so an unknown price stays distinct from a price of 0.
    EXPECT_EQ(projectOf(R"({"minPrice":" "})").minPrice, std::nullopt);
}

TEST(ProjectRecord, LocationFromThePointOrTheFlatKeys) {
    // Both coordinates are needed, and the limits themselves are allowed: latitude -90 with
    // longitude 180 is a point, while 180.5 is not. Zero for both is a real location and does not
    // mean unset. Inside the point object "lon" is read before "lng", so 55.3 wins over 1. The
    // text "NaN" must not slip through as a number.
    const struct {
        const char* json;
        std::optional<ProjectPoint> location;
    } rows[] = {
        {R"({"point":{"lat":25.1,"lng":55.2}})", ProjectPoint{25.1, 55.2}},
        {R"({"point":{"lat":25.1,"lon":"55.3","lng":1}})", ProjectPoint{25.1, 55.3}},
        // An invalid point is not replaced by the flat keys.
        {R"({"point":{"lat":95,"lng":55.2},"latitude":25,"longitude":55})", std::nullopt},
        {R"({"latitude":"25.2","longitude":"55.27"})", ProjectPoint{25.2, 55.27}},
        {R"({"latitude":25.2})", std::nullopt},
        {R"({"latitude":0,"longitude":0})", ProjectPoint{0, 0}},
        {R"({"latitude":-90,"longitude":180})", ProjectPoint{-90, 180}},
        {R"({"latitude":"NaN","longitude":55})", std::nullopt},
        {R"({"latitude":25,"longitude":180.5})", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(projectOf(row.json).location, row.location);
    }
}

TEST(ProjectRecord, ListsOfNamesImagesAndSaleTypes) {
    // List entries may be texts, numbers or objects with a name. "Pool" is trimmed and 7 becomes
    // "7", while the blank, the null and the object without a name are dropped. Repeated values
    // are kept. A lone text is not taken for a list, so finishes stays empty. For saleTypes an
    // object works as a set of switches: the keys with true, 1 or "true" are listed and the one
    // with "false" is left out.
    const ClassicProject project = projectOf(R"({"amenities":[{"name":"  Pool "},"Gym","",null,7,{"id":3}],
        "unit_types":["1BR","1BR"],"finishes":"Premium","saleTypes":{"offplan":true,"resale":"false","rent":1,"x":"true"}})");
    EXPECT_EQ(project.amenities, (QStringList{"Pool", "Gym", "7"}));
    EXPECT_EQ(project.unitTypes, (QStringList{"1BR", "1BR"}));
    EXPECT_TRUE(project.finishes.isEmpty());
    EXPECT_EQ(project.saleTypes, (QStringList{"offplan", "rent", "x"}));
    EXPECT_EQ(projectOf(R"({"saleTypes":["Offplan"]})").saleTypes, QStringList{"Offplan"});
    EXPECT_TRUE(projectOf(R"({"saleTypes":"Offplan"})").saleTypes.isEmpty());

    // An empty list does not win here: the reader goes on to the single image and trims it.
    EXPECT_EQ(projectOf(R"({"images":[],"project_image":" a.jpg "})").images, QStringList{"a.jpg"});
    // When no usable entry remains the field is absent, not an empty list, so a reader of the
    // record has one case to test for.
    EXPECT_EQ(projectOf(R"({"images":[" "]})").images, std::nullopt);
    EXPECT_EQ(projectOf(R"({"gallery":[{"url":"b.jpg"},"c.jpg",{"alt":"x"}]})").images, (QStringList{"b.jpg", "c.jpg"}));

    // A blank link is skipped like a null one, the reverse of the rule for name, where a blank
    // first alias wins.
    EXPECT_EQ(projectOf(R"({"brochure_link":"  ","brochurePdf":null,"pdf":"https://x/b.pdf"})").brochureUrl,
              QStringLiteral("https://x/b.pdf"));
    EXPECT_EQ(projectOf(R"({"brochure":" "})").brochureUrl, std::nullopt);
}

TEST(ProjectRecord, ANestedAliasThatIsNotAnObjectFailsTheRecord) {
    // A flat field that cannot be read is just left empty, but a nested key of the wrong kind
    // rejects the whole record.
    for (const char* json : {R"({"developer":"Emaar"})", R"({"district":["JVC"]})", R"({"point":"25,55"})",
                             R"({"unitPriceRange":1000})", R"({"unitAreaRange":"1-2"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW((void)projectOf(json), projects::ProjectReadError);
    }
    // Null counts as a missing object, not as one of the wrong kind.
    EXPECT_NO_THROW((void)projectOf(R"({"developer":null,"point":null})"));
}

TEST(PaymentPlanItem, EveryShapeOfPlan) {
    // Four entries give three items, since the null is dropped. A bare text becomes an item's
    // title. The percentage must be a plain number or numeric text: "20" gives 20.0, while "20%"
    // leaves it empty.
    const QList<PaymentPlanItem> items = planOf(R"({"items":[{"name":"Booking","percentage":"20"},null,"On handover",
        {"title":"Construction","percent":"20%","stage":"During"}]})");
    // The assertion ends the test on a wrong size, before the indexing below could run past the
    // list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (PaymentPlanItem{QStringLiteral("Booking"), 20.0, std::nullopt}));
    EXPECT_EQ(items[1], (PaymentPlanItem{QStringLiteral("On handover"), std::nullopt, std::nullopt}));
    EXPECT_EQ(items[2], (PaymentPlanItem{QStringLiteral("Construction"), std::nullopt, QStringLiteral("During")}));

    // An object without an items list is read as title and value pairs. The value is kept as text
    // in the third field, so "20%" survives here, and a pair with a null value is dropped.
    EXPECT_EQ(planOf(R"({"Booking":"20%","Handover":null})"),
              (QList<PaymentPlanItem>{{QStringLiteral("Booking"), std::nullopt, QStringLiteral("20%")}}));
    EXPECT_EQ(planOf(R"("60/40")"), (QList<PaymentPlanItem>{{QStringLiteral("60/40"), std::nullopt, std::nullopt}}));
    EXPECT_TRUE(planOf("null").isEmpty());
    EXPECT_TRUE(PaymentPlanItem::fromUnknown(nullptr).isEmpty());
    // On an empty list value(0) returns a default item, so a plan that was not read shows up as a
    // mismatch and not as an access out of range.
    EXPECT_EQ(projectOf(R"({"payment_plan":[{"percent":10}]})").paymentPlan.value(0).percent, 10.0);
}

TEST(MarketArea, ReadsAliasesAndFallsBackToUnknown) {
    // The alias chosen does not change the conversion: prices may carry separators, numbers may
    // come as text, and a negative yearly change keeps its sign.
    const MarketArea area = MarketArea::fromJson(objectOf(
        R"({"name":"","area":"JVC","averagePrice":"1,800,000","psf":1200,"yield":"6.24","yoyChange":-2,"deals":"41"})"));
    EXPECT_EQ(area.area, QStringLiteral("Unknown"));  // the first present value is blank
    EXPECT_EQ(area.avgPrice, 1800000.0);
    EXPECT_EQ(area.avgPricePerSqft, 1200.0);
    EXPECT_EQ(area.rentalYield, 6.24);
    EXPECT_EQ(area.priceChangePct, -2.0);
    EXPECT_EQ(area.transactions, 41);
    EXPECT_EQ(MarketArea::fromJson(objectOf(R"({"title":" Marina ","sales":12.9})")).area, QStringLiteral("Marina"));
    // A JSON number is cut to its whole part, 12.9 to 12, but a text has to be a whole number
    // already, so "12.9" gives nothing.
    EXPECT_EQ(MarketArea::fromJson(objectOf(R"({"sales":12.9})")).transactions, 12);
    EXPECT_EQ(MarketArea::fromJson(objectOf(R"({"sales":"12.9"})")).transactions, std::nullopt);
}

TEST(ApiPick, FirstPresentValueAndItsConversions) {
    const boost::json::object json = objectOf(R"({"a":null,"b":"","c":" 12 ","d":7.9,"e":"1,250.5","f":true,"g":-3.7})");
    // A key holding null and a missing key look the same to the caller: both give a null pointer.
    EXPECT_EQ(api::pick(json, {"a", "z"}), nullptr);
    // This has to be an assertion, because the next line dereferences the pointer.
    ASSERT_NE(api::pick(json, {"a", "b", "c"}), nullptr);
    EXPECT_TRUE(api::pick(json, {"a", "b", "c"})->is_string());
    EXPECT_EQ(api::pickString(json, {"a", "b", "c"}), std::nullopt);  // an empty first value does not fall through
    EXPECT_EQ(api::pickString(json, {"c"}), QStringLiteral("12"));
    EXPECT_EQ(api::pickInt(json, {"c"}), 12);
    EXPECT_EQ(api::pickInt(json, {"d"}), 7);
    // The fraction is cut towards zero: -3.7 gives -3, where rounding down would give -4.
    EXPECT_EQ(api::pickInt(json, {"g"}), -3);
    // The two number readers differ on text: "1,250.5" is refused as an integer but read as the
    // double 1250.5. A boolean is a number for neither.
    EXPECT_EQ(api::pickInt(json, {"e"}), std::nullopt);
    EXPECT_EQ(api::pickInt(json, {"f"}), std::nullopt);
    EXPECT_EQ(api::pickDouble(json, {"e"}), 1250.5);
    EXPECT_EQ(api::pickDouble(json, {"b"}), std::nullopt);
    EXPECT_EQ(api::pickDouble(json, {"f"}), std::nullopt);
}
