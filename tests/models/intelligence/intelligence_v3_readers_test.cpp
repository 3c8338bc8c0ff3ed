// The market-intelligence readers, entity keys and publication checks: the service's loose JSON read the
// same way everywhere, and no figure of a publication passing that should not.
#include "models/intelligence/intelligence_v3_models.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace {

boost::json::object v3Obj(const char* text) {
    return json_read::parse(text).as_object();
}

TEST(IntelligenceV3Readers, TextTakesTheFirstNonBlankTextOrFiniteNumber) {
    const auto record = v3Obj(R"({"name":"   ","title":" Marina Gate ","a":{"b":1200.0},"c":{"d":1200},
                               "flag":true,"list":[{"x":"no"}],"big":1e300})");
    // The blank name is skipped instead of ending the search, and the title comes back trimmed.
    EXPECT_EQ(v3Text(record, {"name", "title"}), "Marina Gate");
    // Dots step into nested objects. A JSON double keeps its ".0" while an integer has none, so
    // the same amount gives two different texts; this matters wherever the text becomes part of a
    // key.
    EXPECT_EQ(v3Text(record, {"a.b"}), "1200.0");
    EXPECT_EQ(v3Text(record, {"c.d"}), "1200");
    EXPECT_EQ(v3Text(record, {"flag"}), "");
    // A path does not go through a list, with an index or without one.
    EXPECT_EQ(v3Text(record, {"list.0.x", "list.x"}), "");
    EXPECT_EQ(v3Text(record, {"missing"}), "");
}

TEST(IntelligenceV3Readers, NumberReadsGroupedAndPercentTextsAndSkipsTheRest) {
    const auto record = v3Obj(R"({"price":"1,250,000","yield":"7.5%","bad":"abc","nan":"NaN","inf":"-Infinity",
                               "ok":3,"flag":true})");
    // Commas are dropped as grouping marks, and a percent sign is dropped without dividing: 7.5%
    // reads as 7.5, not 0.075.
    EXPECT_EQ(v3Number(record, {"price"}), 1250000.0);
    EXPECT_EQ(v3Number(record, {"yield"}), 7.5);
    // Names are tried in order, and one without a finite number is passed over: abc, NaN,
    // -Infinity and true all give way to the 3 at the end.
    EXPECT_EQ(v3Number(record, {"bad", "nan", "inf", "flag", "ok"}), 3.0);
    EXPECT_FALSE(v3Number(record, {"bad", "nan"}));
}

TEST(IntelligenceV3Readers, DateNeedsARealCalendarDate) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> utcMillis;  // none: no date
    };
    // A lenient reader would roll 30 February over to 1 March, so impossible days must give no
    // date. The +04:00 case is 06:00 UTC. Slash and dash forms put the day first, need two digits
    // for it, and stand for midnight UTC.
    const Case cases[] = {
        {"2024-02-29T00:00:00Z", 1709164800000},  // leap year
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2024-02-30", std::nullopt},  // whatever follows
        {"2024-13-01", std::nullopt},
        {"2024-01-02T10:00:00+04:00", 1704175200000},
        {"29/02/2024", 1709164800000},
        {"29-02-2024", 1709164800000},
        {"31/04/2024", std::nullopt},
        {"1/02/2024", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto date = v3Date(QString::fromLatin1(c.text));
        // This stops the test on a mismatch, so below it a date that was read guarantees an
        // expected value to dereference.
        ASSERT_EQ(date.has_value(), c.utcMillis.has_value()) << c.text;
        if (date) {
            EXPECT_EQ(date->millisecondsSinceEpoch(), *c.utcMillis) << c.text;
        }
    }
    // The digits look like a compact date, but a JSON number is not read as one.
    const boost::json::value number = 20240101;
    EXPECT_FALSE(v3Date(&number));
}

TEST(IntelligenceV3Readers, LocationReadsEveryShapeAndRefusesNullIsland) {
    struct Case {
        const char* json;
        std::optional<LatLng> point;
    };
    // GeoJSON puts the longitude first, so [55.2,25.1] must come out as latitude 25.1. A null
    // latitude gives way to the next name, and 0,0 counts as no location, so the search moves on
    // to the centre. A single zero is a real point on the equator, 91 is beyond the poles, and a
    // polygon is refused even if its coordinates look like a pair.
    const Case cases[] = {
        {R"({"latitude":"25.1","longitude":"55.2"})", LatLng{25.1, 55.2}},
        {R"({"lat":null,"latitude":null,"centerLat":25.1,"lon":55.2})", LatLng{25.1, 55.2}},
        {R"({"location":{"type":"Point","coordinates":[55.2,25.1]}})", LatLng{25.1, 55.2}},
        {R"({"geometry":{"type":"Point","coordinates":[55.2,25.1]}})", LatLng{25.1, 55.2}},
        {R"({"coordinates":[55.2,25.1]})", LatLng{25.1, 55.2}},
        {R"({"lat":0,"lng":0,"center":{"lat":25.1,"lng":55.2}})", LatLng{25.1, 55.2}},
        {R"({"lat":91,"lng":55.2})", std::nullopt},
        {R"({"lat":0,"lng":55.2})", LatLng{0, 55.2}},
        {R"({"geometry":{"type":"Polygon","coordinates":[55.2,25.1]}})", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v3Location(v3Obj(c.json)), c.point) << c.json;
    }
}

TEST(IntelligenceV3Readers, NormalizeFoldsArabicFormsAndBlanks) {
    EXPECT_EQ(v3Normalize(QStringLiteral("  Dubai\t\tMarina  Gate ")), "dubai marina gate");
    // The alef forms with hamza or madda become a bare alef, the dotless final ya becomes an
    // ordinary one, and vowel marks vanish, so that differently typed names compare equal.
    EXPECT_EQ(v3Normalize(QString::fromUtf8("أإآ ى مَدِينَة")), QString::fromUtf8("ااا ي مدينة"));
    // Plain ASCII takes a quicker road to the same text.
    for (const char* text : {"", "   ", "\v\fA\rB\n", "ABC  xyz", "a\x1f b", "Tower 12-B\t", "MiXeD\x7f Z"}) {
        // The expected text is worked out by Qt from the same input, so the quick road must agree
        // with toLower and simplified exactly: tabs, \v, \f and line ends fold to blanks, while
        // the control characters \x1f and \x7f stay.
        EXPECT_EQ(v3Normalize(QString::fromLatin1(text)), QString::fromLatin1(text).toLower().simplified()) << text;
    }
    // The no-break space folds like any blank, and the dots on the letter survive, so mark removal
    // must not reach Latin letters.
    EXPECT_EQ(v3Normalize(QString::fromUtf8("Ä\u00a0B")), QString::fromUtf8("ä b"));
}

TEST(IntelligenceV3Entity, KeysAreServerIdsOrTheSameComposite) {
    EXPECT_EQ(IntelligenceV3Entity(v3Obj(R"({"id":"b-1","name":"x"})"), IntelligenceV3Layer::buildings).key(), "buildings:b-1");
    const IntelligenceV3Entity transaction(
        v3Obj(R"({"title":"Unit 5","area":"JVC","transactionDate":"2024-01-02","amount":"950,000"})"),
        IntelligenceV3Layer::transactions);
    // Without an id the key is built from the lower-cased title and area, the date and the amount
    // as a double; a part with no value is written as null, which keeps the others in place.
    // Changing the form would give the same record another key.
    EXPECT_EQ(transaction.key(), "transactions:unit 5:jvc:2024-01-02:950000.0:null:null");
    EXPECT_EQ(transaction.locationKind(), IntelligenceV3LocationKind::unavailable);
    const IntelligenceV3Entity project(v3Obj(R"({"slug":"p","projectId":"P-9","developerName":"Emaar"})"),
                                       IntelligenceV3Layer::projects);
    // projectId wins over the slug, and the server's id keeps its upper case, unlike the composite
    // parts above.
    EXPECT_EQ(project.key(), "projects:P-9");
    EXPECT_EQ(project.developer(), "Emaar");
}

TEST(IntelligenceV3Entity, ProjectIdentityKeepsOnlyWhitelistedNonNullKeys) {
    // A null is dropped but false is kept, so the filter must test for null and not for a falsy
    // value.
    const auto identity = v3ProjectIdentity(v3Obj(R"({"id":"p1","name":"A","photo":null,"secret":"x","restricted":false})"));
    EXPECT_EQ(json_read::textForm(identity), "{id: p1, name: A, restricted: false}");
}

// ---- Publications -----------------------------------------------------------------------------------

constexpr char kValidatedMetrics[] = R"({"status":" validated ","snapshotVersion":"v1","asOfDate":"2026-12-01",
    "scope":{"type":"building","id":"b1"},
    "layouts":[{"key":"1BR","sales":{"count":5,"medianPriceAED":1000000,"pricePerSqftCount":6},
                "rentals":{"all":{"count":5,"medianAnnualRentAED":80000},"new":{"count":4}},
                "returns":{"grossYieldPct":8.0,"appreciationPct":{"1y":3.5}},
                "evidence":{"appreciation":{"1y":{"salesSampleSize":7}}}},
               {"key":"2BR","status":"pending","sales":{"count":9,"medianPriceAED":1}},
               {"sales":{"count":9}},
               {"key":"3BR","sales":{"count":4.5,"medianPriceAED":1},"rentals":{"all":{"count":"12","medianAnnualRentAED":9}}}],
    "records":[{"id":"r1"},{"id":"r2","canonicalBuildingId":"b2"},{"id":"r3","buildingId":"b1"}],
    "nextPage":0})";

TEST(IntelligenceV3Publication, ValidationReadsStatusScopeExpiryAndStatus) {
    ManualClock clock(QDateTime::fromString(QStringLiteral("2026-12-10T00:00:00Z"), Qt::ISODate));
    ScopedClockOverride scoped(clock);
    const auto metrics = v3Obj(kValidatedMetrics);
    // The status in the JSON has blanks around it, which are trimmed, but case is not folded, so
    // "Validated" fails below. A good body does not make up for a 404 or for another scope type.
    EXPECT_TRUE(IntelligenceV3Publication(metrics, "building", "b1", 200).validated());
    EXPECT_FALSE(IntelligenceV3Publication(metrics, "building", "b1", 404).validated());
    EXPECT_FALSE(IntelligenceV3Publication(metrics, "area", "b1", 200).validated());
    auto capital = metrics;
    capital["status"] = "Validated";
    EXPECT_FALSE(IntelligenceV3Publication(capital, "building", "b1", 200).validated());
    auto numeric = metrics;
    // The scope id must be text: the number 1 does not match the id "1".
    numeric["scope"] = boost::json::object{{"type", "building"}, {"id", 1}};
    EXPECT_FALSE(IntelligenceV3Publication(numeric, "building", "1", 200).scopeMatches());
    auto expiring = metrics;
    // The expiry equals the pinned present moment, and that instant already counts as expired. A
    // text that is no date leaves the publication unexpired.
    expiring["accessExpiresAt"] = "2026-12-10T00:00:00Z";
    EXPECT_TRUE(IntelligenceV3Publication(expiring, "building", "b1", 200).expired());
    expiring["accessExpiresAt"] = "soon";
    EXPECT_FALSE(IntelligenceV3Publication(expiring, "building", "b1", 200).expired());
}

TEST(IntelligenceV3Publication, FiguresNeedVerifiedLayoutsAndWholeCounts) {
    ManualClock clock(QDateTime::fromString(QStringLiteral("2026-12-10T00:00:00Z"), Qt::ISODate));
    ScopedClockOverride scoped(clock);
    const IntelligenceV3Publication publication(v3Obj(kValidatedMetrics), "building", "b1", 200);
    const auto layouts = publication.layouts();
    ASSERT_EQ(layouts.size(), 3U);  // the row without a key is left out
    EXPECT_EQ(publication.grossYield(layouts[0]), 8.0);
    // The pending row stays in the list and only its figures are withheld; its count of 9 would
    // otherwise be ample.
    EXPECT_FALSE(IntelligenceV3Publication::layoutVerified(layouts[1]));
    EXPECT_FALSE(publication.metric(layouts[1], "sales.medianPriceAED", "sales.count"));
    EXPECT_FALSE(publication.metric(layouts[2], "sales.medianPriceAED", "sales.count", 5));  // 4.5
    // A count given as text is accepted as long as it is whole: "12" passes the minimum of 5,
    // where 4.5 just above is no count at all.
    EXPECT_EQ(publication.metric(layouts[2], "rentals.all.medianAnnualRentAED", "rentals.all.count", 5), 9.0);  // "12"
    EXPECT_FALSE(publication.metric(layouts[0], "rentals.new.medianAnnualRentAED", "rentals.new.count", 5));
    // The appreciation count falls back to the period's sample size and still needs priced sales.
    EXPECT_EQ(publication.metric(layouts[0], "returns.appreciationPct.1y", "returns.count", 5), 3.5);
    // The sample size of 7 would meet this minimum, but the row has just 5 sales, 6 of them
    // counted for the price per square foot, so the weaker figures decide. At a minimum of 5 all
    // three are enough.
    EXPECT_FALSE(publication.metric(layouts[0], "returns.appreciationPct.1y", "returns.count", 7));
    // Page 0 is a real page, distinct from having no next page.
    EXPECT_EQ(publication.nextPage(), 0);
    const auto records = publication.records();
    // r1 names no building and is kept, r3 names this one, and r2 is dropped because its
    // canonicalBuildingId is another building. When the scope itself does not match, no record is
    // given out.
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(v3Text(records[1], {"id"}), "r3");
    EXPECT_TRUE(IntelligenceV3Publication(v3Obj(kValidatedMetrics), "area", "b1", 200).records().empty());
}

TEST(IntelligenceV3Publication, NextPageIsOnlyAWholeJsonInteger) {
    // 2.0 is whole in value but written as a double, which is enough to refuse it.
    EXPECT_FALSE(IntelligenceV3Publication(v3Obj(R"({"nextPage":2.0})"), "building", "b", 200).nextPage());
    EXPECT_FALSE(IntelligenceV3Publication(v3Obj(R"({"nextPage":-1})"), "building", "b", 200).nextPage());
    EXPECT_EQ(IntelligenceV3Publication(v3Obj(R"({"nextPage":2})"), "building", "b", 200).nextPage(), 2);
}

}  // namespace
