// The second-generation intelligence records: the loose readers, the entity's fields and key, the area
// keys, and placing name-only records through the spatial index.
#include "models/intelligence/intelligence_v2_entity.h"
#include "models/intelligence/intelligence_v2_spatial_index.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Parses record literals into JSON objects, turns them into entities for a chosen layer and
// compares what the readers, keys and spatial index answer. A literal goes through v2Obj and v2Of
// to makeV2Entity; the layer passed along matters, because it changes which members count as an id
// and how the index may place the record. The index tests build an IntelligenceV2SpatialIndex from
// area and project rows, hand entities to locate and read locationKind to learn which rule placed
// them. GoogleTest builds a new fixture for each test, so no rows are shared between tests.
boost::json::object v2Obj(const char* text) {
    return json_read::parse(text).as_object();
}

IntelligenceV2EntityPtr v2Of(const char* text, IntelligenceV2Layer layer) {
    return makeV2Entity(v2Obj(text), layer);
}

TEST(IntelligenceV2Entity, ReadsFiguresThroughTheirKeyPathsInOrder) {
    struct Case {
        const char* record;
        std::optional<double> priceSqft;
        std::optional<double> yieldPct;
    };
    // Row one strips the thousands comma and the percent sign. In row two "n/a" yields no figure,
    // so the search goes on to avgPricePerSqft and finds 900. Row three shows the nested
    // marketMetrics figure (1100) winning over the top-level one (900). In row four "1e999" is too
    // large for a double and counts as absent, not as infinity.
    const Case cases[] = {
        {R"({"avgPriceSqft":"1,250","grossYieldPct":"6.5%"})", 1250, 6.5},
        {R"({"avgPriceSqft":"n/a","avgPricePerSqft":900})", 900, std::nullopt},
        {R"({"marketMetrics":{"avgPricePerSqft":1100},"avgPriceSqft":900})", 1100, std::nullopt},
        {R"({"metrics":{"avgPriceSqft":"1e999","avgYield":"7"}})", std::nullopt, 7},
    };
    for (const Case& c : cases) {
        const auto entity = v2Of(c.record, IntelligenceV2Layer::buildings);
        EXPECT_EQ(entity->priceSqft(), c.priceSqft) << c.record;
        EXPECT_EQ(entity->yieldPct(), c.yieldPct) << c.record;
    }
    // A name of blanks counts as missing, so the title member is used instead.
    EXPECT_EQ(v2Of(R"({"name":"   ","title":"Marina Gate"})", IntelligenceV2Layer::buildings)->title(),
              "Marina Gate");
    // A numeric name is not refused but written out as text.
    EXPECT_EQ(v2Of(R"({"name":12})", IntelligenceV2Layer::buildings)->title(), "12");
}

// The sign of the change decides the signal. Zero is a real answer (stable) and must stay apart
// from no figure at all (unavailable), so a reader that turned a missing change into 0 would break
// the last check.
TEST(IntelligenceV2Entity, SignalFollowsTheChange) {
    EXPECT_EQ(v2Of(R"({"priceChangePct":0})", IntelligenceV2Layer::areas)->signal(),
              IntelligenceV2Signal::stable);
    EXPECT_EQ(v2Of(R"({"yoyChangePct":-0.4})", IntelligenceV2Layer::areas)->signal(),
              IntelligenceV2Signal::falling);
    EXPECT_EQ(v2Of(R"({"metrics":{"avgCapitalAppreciation":"3.2%"}})", IntelligenceV2Layer::areas)->signal(),
              IntelligenceV2Signal::rising);
    EXPECT_EQ(v2Of(R"({})", IntelligenceV2Layer::areas)->signal(), IntelligenceV2Signal::unavailable);
}

TEST(IntelligenceV2Entity, LocationShapes) {
    const std::optional<LatLng> expected = LatLng{25.1, 55.2};
    // GeoJSON puts longitude first, so [55.2,25.1] has to come out as latitude 25.1 and longitude
    // 55.2. The other shapes name their members and may carry the numbers as text.
    for (const char* record :
         {R"({"lat":25.1,"lng":55.2})", R"({"location":{"latitude":"25.1","longitude":"55.2"}})",
          R"({"geometry":{"type":"Point","coordinates":[55.2,25.1]}})"}) {
        const std::optional<LatLng> point = v2Location(v2Obj(record));
        // Stops the test here when there is no point, because the next lines dereference it.
        ASSERT_TRUE(point) << record;
        EXPECT_DOUBLE_EQ(point->lat, expected->lat);
        EXPECT_DOUBLE_EQ(point->lng, expected->lng);
    }
    // The point 0,0 is within range but is still treated as no location; the next line refuses a
    // latitude beyond 90.
    EXPECT_FALSE(v2Location(v2Obj(R"({"lat":0,"lng":0})")));
    EXPECT_FALSE(v2Location(v2Obj(R"({"lat":95,"lng":55})")));
}

TEST(IntelligenceV2Entity, KeyUsesTheServerIdElseTheRowsOwnFigures) {
    const char* row =
        R"({"buildingName":"Marina Gate","area":"Dubai Marina","date":"2026-01-02","amount":1500000})";
    const auto first = v2Of(row, IntelligenceV2Layer::transactions);
    // With no server id the key is the layer followed by the lower-cased title and area, the date
    // and the amount. The amount is written as a double (1500000.0), and figures the row lacks
    // hold their place as "null", so the parts keep their positions.
    EXPECT_EQ(first->key(), "transactions:marina gate:dubai marina:2026-01-02:1500000.0:null:null");
    // Two entities built from the same row share a key, so the key may depend on nothing but the
    // row and its layer.
    EXPECT_EQ(first->key(), v2Of(row, IntelligenceV2Layer::transactions)->key());
    // The transactionId wins over the plain id, and a server id keeps its case, unlike the names
    // in the fallback key.
    EXPECT_EQ(v2Of(R"({"transactionId":"T-9","id":"x"})", IntelligenceV2Layer::transactions)->key(),
              "transactions:T-9");
    // The area-like layers take "normalizedArea" as their id; buildings do not.
    EXPECT_EQ(v2Of(R"({"normalizedArea":"business bay"})", IntelligenceV2Layer::areas)->serverId(),
              "business bay");
    EXPECT_EQ(v2Of(R"({"normalizedArea":"business bay"})", IntelligenceV2Layer::buildings)->serverId(), "");
}

TEST(IntelligenceV2Entity, AreaKeysFoldKnownAliases) {
    EXPECT_EQ(v2AreaKey(QStringLiteral("JVC")), "jumeirah village circle");
    EXPECT_EQ(v2AreaKey(QStringLiteral("Jumeirah Village Circle")), "jumeirah village circle");
    // The bracketed form folds to the same key as the short and the long name. A name with no
    // alias, such as Al Barsha below, is only lower-cased.
    EXPECT_EQ(v2AreaKey(QStringLiteral("Jumeirah Village Circle (JVC)")), "jumeirah village circle");
    EXPECT_EQ(v2AreaKey(QStringLiteral("دبي مارينا")), "dubai marina");
    EXPECT_EQ(v2AreaKey(QStringLiteral("Al Barsha")), "al barsha");
}

// Unlike v2AreaKey, v2GeoName folds no aliases: "jvc" stays in the key as a word of its own. The
// three characters " - " become one space, and the closing bracket leaves no space at the end.
TEST(IntelligenceV2SpatialIndex, NameKeysTurnSeparatorRunsIntoSpaces) {
    EXPECT_EQ(v2GeoName(QStringLiteral("Jumeirah Village Circle (JVC)")), "jumeirah village circle jvc");
    EXPECT_EQ(v2GeoName(QStringLiteral("Al Sufouh - Tecom/Barsha")), "al sufouh tecom barsha");
}

class V2IndexFixture : public ::testing::Test {
protected:
    // "Marsa Dubai" belongs to one area and so resolves, while "Shared Name" is listed under two
    // and is ambiguous. The last row needs the raw string delimiter x, because its text contains a
    // bracket followed by a quote, which would end a plain raw string.
    std::vector<boost::json::object> areas = {
        v2Obj(R"({"name":"Dubai Marina","dldAreaNames":["Marsa Dubai","Shared Name"]})"),
        v2Obj(R"({"name":"Jumeirah Beach Residence","dldAreaNames":["Shared Name"]})"),
        v2Obj(R"x({"name":"Jumeirah Village Circle (JVC)"})x"),
    };
    // P3 appears twice at one point, P4 twice at different points, and P5 has no point. "JVC Town"
    // is missing from the areas above, so it is known only through these projects.
    std::vector<boost::json::object> projects = {
        v2Obj(
            R"({"project_id":"P1","project_name":"Marina Gate","area":"Marsa Dubai","latitude":25.08,"longitude":55.14})"),
        v2Obj(
            R"({"project_id":"P2","project_name":"Marina Vista","area":"Dubai Marina","latitude":25.10,"longitude":55.16})"),
        v2Obj(
            R"({"project_id":"P3","project_name":"Twin A","area":"JVC Town","latitude":25.05,"longitude":55.20})"),
        v2Obj(
            R"({"project_id":"P3","project_name":"Twin B","area":"JVC Town","latitude":25.05,"longitude":55.20})"),
        v2Obj(
            R"({"project_id":"P4","project_name":"Split A","area":"JVC Town","latitude":25.06,"longitude":55.21})"),
        v2Obj(
            R"({"project_id":"P4","project_name":"Split B","area":"JVC Town","latitude":25.07,"longitude":55.22})"),
        v2Obj(R"({"project_id":"P5","project_name":"No Point","area":"Dubai Marina"})"),
    };
};

TEST_F(V2IndexFixture, PlacesByProjectIdThenTitleThenAreaCentre) {
    const IntelligenceV2SpatialIndex index(areas, projects);
    // One project id at one point (two rows): that point.
    auto placed = index.locate(
        v2Of(R"({"name":"X","projectId":"P3","area":"Unknown"})", IntelligenceV2Layer::buildings));
    // Neither the title X nor the area Unknown matches a row, so only the project id can have
    // placed this record.
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::project);
    EXPECT_DOUBLE_EQ(placed->location()->lat, 25.05);
    // One id at two points: the area centre of the projects carrying its (unlisted) area name, one point a
    // project key (the later row of a key replaces the earlier).
    placed = index.locate(
        v2Of(R"({"name":"X","projectId":"P4","area":"JVC Town"})", IntelligenceV2Layer::buildings));
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::area);
    // P3 gives 25.05 and P4 its later row, 25.07, so the centre is 25.06. Counting all four rows
    // would give 25.0575 and fail.
    EXPECT_NEAR(placed->location()->lat, (25.05 + 25.07) / 2, 1e-9);
    // A transaction by its title in the area (an alias of Dubai Marina).
    placed = index.locate(v2Of(R"({"buildingName":"Marina Gate","area":"marsa dubai","amount":1})",
                               IntelligenceV2Layer::transactions));
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::project);
    // 55.14 is the longitude of Marina Gate itself; the centre of the two placed Dubai Marina
    // projects would be 55.15.
    EXPECT_DOUBLE_EQ(placed->location()->lng, 55.14);
    // Market rows only by area centre; an areas-layer row by its title when the area is empty.
    placed =
        index.locate(v2Of(R"({"name":"Marina Gate","area":"Dubai Marina"})", IntelligenceV2Layer::market));
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::area);
    placed = index.locate(v2Of(R"({"name":"Dubai Marina"})", IntelligenceV2Layer::areas));
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::area);
    // Placing an entity leaves its key as it was, so a key taken before placement still finds it.
    EXPECT_EQ(placed->key(), v2Of(R"({"name":"Dubai Marina"})", IntelligenceV2Layer::areas)->key());
}

TEST_F(V2IndexFixture, AmbiguousAliasesPlaceNothing) {
    const IntelligenceV2SpatialIndex index(areas, projects);
    const auto entity =
        v2Of(R"({"name":"Marina Gate","area":"Shared Name"})", IntelligenceV2Layer::buildings);
    const auto placed = index.locate(entity);
    // The entity handed in comes back itself, not a copy. The title Marina Gate exists among the
    // projects, but an area name that could mean two areas rules out a match by title as well.
    EXPECT_EQ(placed, entity);
    EXPECT_EQ(placed->locationKind(), IntelligenceV2LocationKind::unavailable);
    // Own coordinates and projects are answered unchanged.
    const auto own =
        v2Of(R"({"name":"A","area":"Dubai Marina","lat":25.2,"lng":55.3})", IntelligenceV2Layer::buildings);
    EXPECT_EQ(index.locate(own), own);
}

// The plain mean of 179 and -179 is 0, on the far side of the globe; the circular mean lies on the
// 180 degree meridian. Latitudes do not wrap, so 10 and 20 simply give 15.
TEST(IntelligenceV2SpatialIndex, AreaCentresUseTheCircularMeanOfLongitudes) {
    const std::vector<boost::json::object> projects = {
        v2Obj(R"({"project_id":"A","project_name":"East","area":"Dateline","latitude":10,"longitude":179})"),
        v2Obj(R"({"project_id":"B","project_name":"West","area":"Dateline","latitude":20,"longitude":-179})"),
    };
    const IntelligenceV2SpatialIndex index({}, projects);
    const std::optional<LatLng> centre = index.areaCentre(QStringLiteral("dateline"));
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->lat, 15);
    // 180 and -180 are the same meridian and rounding may give either sign, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(centre->lng), 180, 1e-9);
}

}  // namespace

TEST(IntelligenceV2Entity, SearchTextIsTheTitleAreaAndDeveloperFolded) {
    const auto building = v2Of(
        R"({"id":"b1","name":"مرسى Gate","areaName":"Dubai Marina","developerName":"Select","areaNameAr":"دبي مارينا"})",
        IntelligenceV2Layer::buildings);
    EXPECT_EQ(building->searchText(), v3Normalize(QStringLiteral("مرسي gate dubai marina select"))) << "ى and ي fold alike";
    // The Arabic area name is in the record as areaNameAr but must not make it searchable; only
    // the name, areaName and developerName count.
    EXPECT_FALSE(building->searchText().contains(v3Normalize(QStringLiteral("دبي مارينا"))))
        << "no other member joins the search";
}
