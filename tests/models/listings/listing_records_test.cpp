// The listing records' tolerant readers: defaults, whole numbers and numbers from text, fee ids, lists,
// the location line and the record lists that make a listing unreadable.
#include "models/listings/listing_records.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Returns the finished record and lets exceptions through, which the test of unreadable lists
// relies on.
ZeltoListingItem readListingJson(std::string_view json) {
    return ZeltoListingItem::fromJson(boost::json::parse(json).as_object());
}

}  // namespace

TEST(ListingRecords, AnEmptyObjectReadsAsDefaults) {
    const auto item = readListingJson("{}");
    EXPECT_EQ(item.id, 0);
    EXPECT_TRUE(item.title.isEmpty());
    // These four texts have a default other than empty, while the title stays empty when it is
    // missing.
    EXPECT_EQ(item.listingType, QStringLiteral("standard"));
    EXPECT_EQ(item.currency, QStringLiteral("AED"));
    EXPECT_EQ(item.furnishing, QStringLiteral("unfurnished"));
    EXPECT_EQ(item.completionStatus, QStringLiteral("ready"));
    EXPECT_EQ(item.price, 0);
    EXPECT_EQ(item.totalAmount, 0);
    EXPECT_TRUE(item.media.isEmpty() && item.amenities.isEmpty() && item.selectedPortalFeeIds.isEmpty());
    // A missing permit is an empty optional, so it can be told from a permit whose fields are
    // blank.
    EXPECT_FALSE(item.permit.has_value());
    EXPECT_TRUE(item.locationLine.isEmpty());
}

TEST(ListingRecords, ScalarsAreReadThroughTheirTextForm) {
    struct Case {
        const char* json;
        qint64 id;
        double price;
        qint64 quality;
    };
    // Whole-number fields accept whole numbers or their text, with outer blanks allowed: " 70 "
    // reads as 70, but 42.0, "3.5" and "1e2" give 0. The price also takes fractions and exponents,
    // so 2.5e5 is 250000, but not thousands separators: "1,500,000" gives 0. A boolean is not a
    // number, so true gives 0 and not 1.
    for (const Case& c : std::initializer_list<Case>{
             {R"({"id":"42","price":"1500000","quality_score":86})", 42, 1500000, 86},
             {R"({"id":42.0,"price":"1,500,000","quality_score":"3.5"})", 0, 0, 0},
             {R"({"id":true,"price":2.5e5,"quality_score":" 70 "})", 0, 250000, 70},
             {R"({"id":null,"price":null,"quality_score":false})", 0, 0, 0},
             {R"({"id":"-7","price":"abc","quality_score":"1e2"})", -7, 0, 0},
         }) {
        const auto item = readListingJson(c.json);
        EXPECT_EQ(item.id, c.id) << c.json;
        EXPECT_EQ(item.price, c.price) << c.json;
        EXPECT_EQ(item.qualityScore, c.quality) << c.json;
    }
    EXPECT_EQ(readListingJson(R"({"title":12,"currency":null,"bedrooms":"3"})").title, QStringLiteral("12"));
    // Null is treated like a missing key, so the default applies.
    EXPECT_EQ(readListingJson(R"({"currency":null})").currency, QStringLiteral("AED"));
    // The title keeps its outer blanks, whereas listing_type below is trimmed.
    EXPECT_EQ(readListingJson(R"({"title":"  Marina view  "})").title, QStringLiteral("  Marina view  "));
}

TEST(ListingRecords, ListingTypeIsTrimmedAndKeepsItsCase) {
    EXPECT_EQ(readListingJson(R"({"listing_type":"  Pocket "})").listingType, QStringLiteral("Pocket"));
    // The default is chosen after trimming, so blanks alone count as no type.
    EXPECT_EQ(readListingJson(R"({"listing_type":"   "})").listingType, QStringLiteral("standard"));
}

TEST(ListingRecords, ListsFeeIdsAndTheLocationLine) {
    const auto item = readListingJson(
        R"({"selected_portal_fee_ids":[3,"4",0,-1,"x",2.0],"amenities":[1,"pool"],"selected_channels":"bayut",)"
        R"("emirate":"Dubai","community":"","sub_community":null,"building_name":"Marina Gate"})");
    // Only positive whole numbers remain: 3 and the text "4" are kept, while 0, -1, "x" and 2.0
    // are skipped without failing the read.
    EXPECT_EQ(item.selectedPortalFeeIds, (QList<qint64>{3, 4}));
    EXPECT_EQ(item.amenities, (QStringList{QStringLiteral("1"), QStringLiteral("pool")}));
    // A text in place of a list gives an empty list, not a list with that one entry; the amenities
    // check below shows the same.
    EXPECT_TRUE(item.selectedChannels.isEmpty());
    // Empty and null parts are left out before joining, so the two gaps between emirate and
    // building leave no doubled separators.
    EXPECT_EQ(item.locationLine, QStringLiteral("Dubai / Marina Gate"));
    EXPECT_TRUE(readListingJson(R"({"amenities":"pool"})").amenities.isEmpty());
}

TEST(ListingRecords, NestedRecordsAndUnreadableLists) {
    const auto item = readListingJson(
        R"({"media":[{"url":"x"},{"type":"video","url":"v","id":3}],"review_logs":[{"action":"changes_requested",)"
        R"("note":"أضف صوراً","created_at":"2026-12-01T10:00:00Z"}],"portal_publications":[{"portal_name":"bayut",)"
        R"("status":"Live"}],"permit":{"permit_number":"71234","status":"valid"}})");
    ASSERT_EQ(item.media.size(), 2);
    // The first medium has no "type", and "image" is the default.
    EXPECT_EQ(item.media[0].type, QStringLiteral("image"));
    EXPECT_EQ(item.media[1].type, QStringLiteral("video"));
    EXPECT_EQ(item.reviewLogs.at(0).note, QStringLiteral("أضف صوراً"));
    // The status keeps the case it was sent in, so code that compares it has to allow for "Live".
    EXPECT_EQ(item.portalPublications.at(0).status, QStringLiteral("Live"));
    ASSERT_TRUE(item.permit.has_value());
    EXPECT_EQ(item.permit->permitNumber, QStringLiteral("71234"));
    // A permit that is not an object counts as no permit and does not fail the read.
    EXPECT_FALSE(readListingJson(R"({"permit":"71234"})").permit.has_value());
    // One entry that is not an object makes the whole listing unreadable in these three lists,
    // even when that entry is null.
    for (const char* json : {R"({"media":["x"]})", R"({"review_logs":[1]})", R"({"portal_publications":[null]})"}) {
        EXPECT_THROW((void)readListingJson(json), ZeltoListingReadError) << json;
    }
    // An object where the list itself belongs is milder than a bad entry: the list stays empty and
    // nothing is thrown.
    EXPECT_TRUE(readListingJson(R"({"media":{"url":"x"}})").media.isEmpty());
}

TEST(ListingRecords, AListOrObjectWhereATextBelongsIsKeptInItsWrittenForm) {
    const auto item = readListingJson(
        R"({"id":7,"listing_type":{"kind":"pocket"},"title":["a",1],"amenities":[{"x":1},"pool"],)"
        R"("media":[{"url":["x"]}],"permit":{"permit_number":{"n":2}},"emirate":["Dubai"],"community":"Marina"})");
    EXPECT_EQ(item.id, 7);
    // The written form has no quotes around keys or texts, and a space follows each colon and
    // comma, so it is not JSON and cannot be parsed back as such.
    EXPECT_EQ(item.listingType, QStringLiteral("{kind: pocket}"));
    EXPECT_EQ(item.title, QStringLiteral("[a, 1]"));
    EXPECT_EQ(item.amenities, (QStringList{QStringLiteral("{x: 1}"), QStringLiteral("pool")}));
    EXPECT_EQ(item.media.at(0).url, QStringLiteral("[x]"));
    EXPECT_EQ(item.permit->permitNumber, QStringLiteral("{n: 2}"));
    // The location line is joined from the texts already converted, so the brackets of ["Dubai"]
    // show up in it.
    EXPECT_EQ(item.locationLine, QStringLiteral("[Dubai] / Marina"));
}
