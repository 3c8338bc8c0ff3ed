// The third-generation map's project record, its value readers and its display functions.
#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "support/maps_v3_record_text.h"
#include "utils/json_read.h"
#include "utils/maps_media.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

namespace {

// What the parse or fromJson throws passes straight through to the caller; the required-field test
// below relies on that.
MapsV3Project readV3Project(std::string_view json) {
    return MapsV3Project::fromJson(json_read::asObject(json_read::parse(json)));
}

// The value readers take a pointer, so a caller keeps this result in a named variable for as long
// as it uses the pointer.
boost::json::value v3Json(std::string_view json) {
    return json_read::parse(json);
}

}  // namespace

TEST(MapsV3Project, IdAndNameAreRequiredAndTrimmed) {
    // A numeric id is taken as its text, so 42 reads as "42", and the padding around the name is
    // dropped.
    const MapsV3Project p = readV3Project(R"({"id": 42, "name": "  Creek Vista  "})");
    EXPECT_EQ(p.id, "42");
    EXPECT_EQ(p.name, "Creek Vista");
    // Three ways to lack a required field: blank once trimmed, key absent, and an explicit null.
    // They share one message.
    for (const char* json : {R"({"id": "   ", "name": "A"})", R"({"name": "A"})", R"({"id": "a", "name": null})"}) {
        try {
            (void)readV3Project(json);
            // Reached only when the read did not throw, which would let a record without an id or
            // name through.
            ADD_FAILURE() << json;
        } catch (const MapsV3FormatError& error) {
            EXPECT_STREQ(error.what(), "Project id and name are required.");
        }
    }
}

TEST(MapsV3Project, LocationNeedsBothCoordinatesInRange) {
    struct Case {
        const char* coordinates;
        bool located;
    };
    // Numeric text counts as a coordinate, the bounds 90 and -180 are inclusive, and 0,0 is a
    // place like another. "NaN" is a number to the double reader but lies in no range, so it gives
    // no location.
    const Case cases[] = {
        {R"({"latitude": "25.1", "longitude": 55.2})", true},
        {R"({"latitude": 90, "longitude": -180})", true},
        {R"({"latitude": 0, "longitude": 0})", true},
        {R"({"latitude": 90.5, "longitude": 55})", false},
        {R"({"latitude": 25})", false},
        {R"({"latitude": "NaN", "longitude": 55})", false},
        {R"([25, 55])", false},
    };
    for (const Case& c : cases) {
        // The coordinates are spliced in as raw JSON, so a case can put a list where the map
        // belongs.
        const MapsV3Project p = readV3Project(std::string(R"({"id":"a","name":"A","coordinates":)") + c.coordinates + "}");
        EXPECT_EQ(p.location().has_value(), c.located) << c.coordinates;
    }
    // An empty location() could also come from the range check, so this looks at the field itself:
    // a list is not read by position.
    const MapsV3Project array = readV3Project(R"({"id":"a","name":"A","coordinates":[25,55]})");
    EXPECT_FALSE(array.latitude);
}

TEST(MapsV3Project, FlagsAreJsonBooleansOnly) {
    // The text "true" must not switch a flag on, and a sale type missing from the map reads as not
    // offered.
    const MapsV3Project p = readV3Project(R"({"id":"a","name":"A","ready":"true","brochureAvailable":false,
                                     "saleTypes":{"developer":true}})");
    EXPECT_FALSE(p.ready);
    EXPECT_EQ(p.brochureAvailable, false);
    EXPECT_EQ(p.developerSale, true);
    EXPECT_FALSE(p.resale);
    // A text where the saleTypes map belongs is ignored rather than making the whole read fail,
    // and the number 1 is no flag either.
    EXPECT_FALSE(readV3Project(R"({"id":"a","name":"A","saleTypes":"yes","ready":1})").developerSale);
}

TEST(MapsV3Project, NumbersDatesAndLists) {
    // One record mixes usable values with near misses, and a field that can't be read is left
    // empty without spoiling its neighbours.
    const MapsV3Project p = readV3Project(R"({"id":"a","name":"A","startingPriceAed":" 1250000 ","pricePerSqftAed":"1,200",
        "handoverDate":"2027-03-31","checkedAt":"Q4 2026","layouts":["1BR","  ",null,2],"propertyTypes":"Villa",
        "serviceCharge":12.0})");
    EXPECT_EQ(p.startingPriceAed, 1250000.0);
    EXPECT_FALSE(p.pricePerSqftAed) << "thousands separators are not a number";
    ASSERT_TRUE(p.handoverDate);
    EXPECT_TRUE(p.handoverDate->isUtc());
    // The handover text has no offset, so it must name the same instant as this midnight written
    // without one, although the field is held in UTC. Comparing microseconds leaves the machine's
    // time zone out of the check.
    const dart::DartDateTime localMidnight = dart::DartDateTime::parse(QStringLiteral("2027-03-31T00:00:00"));
    EXPECT_EQ(p.handoverDate->microsecondsSinceEpoch(), localMidnight.microsecondsSinceEpoch());
    EXPECT_FALSE(p.checkedAt);
    // Of four entries two survive: the blank and the null are dropped, and the number 2 becomes
    // "2".
    EXPECT_EQ(p.layouts, QStringList({"1BR", "2"}));
    // A lone text is not wrapped into a list of one.
    EXPECT_TRUE(p.propertyTypes.isEmpty());
    // The decimal part stays, so 12.0 is shown as "12.0" and not "12".
    EXPECT_EQ(p.serviceCharge, QStringLiteral("12.0"));
    EXPECT_EQ(p.raw().at("layouts").as_array().size(), 4u) << "raw keeps the whole object";
}

TEST(MapsV3Project, ValueReaders) {
    // The cast turns the temporary into an lvalue whose address can be taken. The temporary lives
    // until the end of this statement, which covers the call.
    const auto nan = maps_v3_models::mapsV3Double(&static_cast<const boost::json::value&>(v3Json(R"("NaN")")));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    // Padding and a sign are both accepted before NaN. The result is checked with isnan because
    // NaN never equals itself.
    const boost::json::value signedNan = v3Json(R"(" -NaN ")");
    ASSERT_TRUE(maps_v3_models::mapsV3Double(&signedNan));
    EXPECT_TRUE(std::isnan(*maps_v3_models::mapsV3Double(&signedNan)));
    const boost::json::value minusInfinity = v3Json(R"("-Infinity")");
    EXPECT_EQ(maps_v3_models::mapsV3Double(&minusInfinity), -std::numeric_limits<double>::infinity());
    // The spelling is case-sensitive: "Infinity" is a number, "infinity" is not.
    const boost::json::value lowerCase = v3Json(R"("infinity")");
    EXPECT_FALSE(maps_v3_models::mapsV3Double(&lowerCase));
    const boost::json::value truth = v3Json("true");
    EXPECT_EQ(maps_v3_models::mapsV3String(&truth), QStringLiteral("true"));
    // A null pointer stands for an absent key, and the readers answer it with nothing.
    EXPECT_FALSE(maps_v3_models::mapsV3String(nullptr));
    EXPECT_FALSE(maps_v3_models::mapsV3Double(nullptr));
    // 10:00 at +04:00 is 06:00 UTC, so the offset is applied and the hour is read in UTC. A space
    // may stand in place of the T.
    const boost::json::value zoned = v3Json(R"("2026-01-05 10:00:00+04:00")");
    ASSERT_TRUE(maps_v3_models::mapsV3Date(&zoned));
    EXPECT_EQ(maps_v3_models::mapsV3Date(&zoned)->hour(), 6);
}

TEST(MapsV3Project, MediaOnlyOnThePublicMapsHost) {
    const QString host = maps_media::publicMapsHost();
    struct Case {
        QString photo;
        std::optional<QString> expected;
    };
    // A path from the root gets https and the public host, with its query kept. A full address
    // passes only with https and that same host; a path without the leading slash or another
    // scheme gives no photo.
    const Case cases[] = {
        {"/media/p/1.jpg?w=2", "https://" + host + "/media/p/1.jpg?w=2"},
        {"/assets/logo.png", "https://" + host + "/assets/logo.png"},
        {"https://" + host + "/media/x.jpg", "https://" + host + "/media/x.jpg"},
        {"http://" + host + "/media/x.jpg", std::nullopt},
        {"https://evil.example/media/x.jpg", std::nullopt},
        {"media/x.jpg", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
    };
    for (const Case& c : cases) {
        // Building the object directly spares the photo text any JSON escaping.
        boost::json::object json{{"id", "a"}, {"name", "A"}, {"photo", c.photo.toStdString()}};
        EXPECT_EQ(MapsV3Project::fromJson(json).photo, c.expected) << c.photo.toStdString();
    }
    EXPECT_EQ(maps_media::resolve("/media/a.png", "127.0.0.1:8093"), QStringLiteral("http://127.0.0.1:8093/media/a.png"))
        << "plain http only for this computer";
    // The port is part of the host: 9999 is refused where 8093 is expected, even on the same
    // machine.
    EXPECT_FALSE(maps_media::resolve("http://127.0.0.1:9999/media/a.png", "127.0.0.1:8093"));
}

TEST(MapsV3Project, EnrichingReadsTheMergedObjectAgain) {
    const MapsV3Project p = readV3Project(R"({"id":"a","name":"A","paymentPlanSummary":"old"})");
    // A key in both objects takes the new value, and a key only in the extra one is added.
    const MapsV3Project q = p.enriched(json_read::asObject(v3Json(R"({"paymentPlanSummary":"60/40","paymentPlan":[]})")));
    EXPECT_EQ(q.paymentPlanSummary, QStringLiteral("60/40"));
    EXPECT_TRUE(q.raw().contains("paymentPlan"));
    EXPECT_EQ(p.paymentPlanSummary, QStringLiteral("old")) << "the old record is unchanged";
}

// Laying a payment plan over a record without one (the payment metadata's merge) gives what reading the
// merged object gives, whatever the record's text looks like.
TEST(MapsV3Project, APaymentPlanLaidOverIsTheMergedObjectRead) {
    // The plan comes as a list, a null and a map. The null matters because it must replace an
    // existing plan, not be skipped as if the key were absent.
    const char* plans[] = {R"([{"postHandover":true,"items":[{"name":"Booking","milestone":"10%"}]}])", "null", R"({"a":1})"};
    const char* records[] = {R"({"id":"a","name":"A","handoverDate":"2027-03-28"})", R"({ "id" : "b" , "name" : "B" } )",
                             R"({"id":"c","name":"C","paymentPlan":[{"postHandover":false}]})"};
    for (const char* record : records) {
        for (const char* plan : plans) {
            SCOPED_TRACE(std::string(record) + " + " + plan);
            const MapsV3Project project = readV3Project(record);
            const boost::json::object extra{{"paymentPlan", v3Json(plan)}};
            const MapsV3Project enriched = project.enriched(extra);
            boost::json::object merged = json_read::asObject(v3Json(record));
            // Indexing inserts the key or overwrites it, which is the result enriched has to match
            // for records with and without a plan.
            merged["paymentPlan"] = v3Json(plan);
            const MapsV3Project read = MapsV3Project::fromJson(merged);
            EXPECT_EQ(maps_v3_record_text::fields(enriched), maps_v3_record_text::fields(read));
            // Equal fields could still hide a different raw text, so that is compared too; the
            // enriched side goes through the helper first, the freshly read side as it is.
            EXPECT_EQ(maps_v3_record_text::serialised(enriched.rawJson()), read.rawJson());
        }
    }
}

TEST(MapsV3Presentation, DisplayTextsDatesAndStatuses) {
    // Padding and letter case differ on purpose: a placeholder is recognised after trimming and
    // counts as no text.
    for (const char* placeholder : {R"("  N/A ")", R"(" None")", R"("null")", R"("undefined")"}) {
        const boost::json::value v = v3Json(placeholder);
        EXPECT_FALSE(maps_v3_project_presentation::mapsV3DisplayText(&v)) << placeholder;
    }
    // The calendar date is the one written. Shifted to UTC+4, 23:30Z would already be 1 April.
    const boost::json::value withTime = v3Json(R"("2027-03-31T23:30:00Z")");
    const boost::json::value dateOnly = v3Json(R"("2027-03-31")");
    EXPECT_EQ(maps_v3_project_presentation::mapsV3CalendarDate(&withTime), QDate(2027, 3, 31));
    EXPECT_EQ(maps_v3_project_presentation::mapsV3CalendarDate(&dateOnly), QDate(2027, 3, 31));
    // Underscores become spaces. A status in capitals keeps them, while a lower-case one gets a
    // capital first letter only.
    const boost::json::value status = v3Json(R"("UNDER_CONSTRUCTION")");
    EXPECT_EQ(maps_v3_project_cards::mapsV3ReadableStatus(&status), QStringLiteral("UNDER CONSTRUCTION"));
    const boost::json::value lower = v3Json(R"("off_plan")");
    EXPECT_EQ(maps_v3_project_cards::mapsV3ReadableStatus(&lower), QStringLiteral("Off plan"));
    // A missing status still gives a wording to show, not an empty result.
    EXPECT_EQ(maps_v3_project_cards::mapsV3ReadableStatus(static_cast<const boost::json::value*>(nullptr)),
              QStringLiteral("Not recorded"));
}
