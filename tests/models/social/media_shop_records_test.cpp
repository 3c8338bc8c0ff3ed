// The media shop's catalogue read strictly and sorted by price, the prepared order, and the AED texts.
#include "models/social/zelto_media_records.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

BaseResponseModelV2 answerOf(const char* text) { return BaseResponseModelV2::fromJson(json_read::parse(text).as_object()); }

// Gives the message of the exception that catalogueOf throws, or an empty text when it returns
// normally, so a case that wrongly succeeds shows up as a mismatch with the expected message.
QString failureOf(const char* text) {
    try {
        (void)zelto_media::catalogueOf(answerOf(text));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

}  // namespace

TEST(ZeltoMediaCatalogue, SortsByPriceAndSkipsNonObjects) {
    // The bare string is dropped without failing the read, and id 2 at 250.5 moves ahead of id 1
    // at 750 although it came second in the answer.
    const QList<ZeltoMediaService> services = zelto_media::catalogueOf(answerOf(
        R"({"status": true, "data": [{"id": 1, "title": "Video", "price_aed": 750},
                                      {"id": 2, "title": "Photos", "price_aed": 250.5}, "text"]})"));
    // Stops the test on a wrong size, because the indexing below would run past a shorter list.
    ASSERT_EQ(services.size(), 2);
    EXPECT_EQ(services[0].id, 2);
    EXPECT_EQ(zelto_media::formatAed(services[0].priceAed), QStringLiteral("AED 250.50"));
    EXPECT_EQ(zelto_media::formatAed(services[1].priceAed), QStringLiteral("AED 750"));
}

TEST(ZeltoMediaCatalogue, FailuresAndEmptyAnswers) {
    // An absent status counts as a failure even though a list is there, and without a message the
    // default text is thrown.
    EXPECT_EQ(failureOf(R"({"data": []})"), QStringLiteral("Failed to load services"));
    EXPECT_EQ(failureOf(R"({"status": false, "message": "Closed"})"), QStringLiteral("Closed"));
    // Once the status is true, data that is null or not a list means an empty catalogue, not an
    // error.
    EXPECT_TRUE(zelto_media::catalogueOf(answerOf(R"({"status": true, "data": null})")).isEmpty());
    EXPECT_TRUE(zelto_media::catalogueOf(answerOf(R"({"status": true, "data": {"id": 1}})")).isEmpty());
    // Inside the list the rules are strict: one wrong field throws for the whole catalogue. The id
    // must be a JSON integer, so 1.0 fails as well as "1", and a price given as text is not
    // converted.
    for (const char* wrong : {R"({"status": true, "data": [{"id": "1"}]})", R"({"status": true, "data": [{"id": 1.0}]})",
                              R"({"status": true, "data": [{"title": 5}]})", R"({"status": true, "data": [{"description": []}]})",
                              R"({"status": true, "data": [{"price_aed": "250"}]})"}) {
        EXPECT_THROW((void)zelto_media::catalogueOf(answerOf(wrong)), json_read::JsonReadError) << wrong;
    }
}

TEST(ZeltoMediaServiceRecord, DurationAndUnit) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> duration;
        std::optional<std::int64_t> shown;
    };
    // Duration is the lenient field: "45" is parsed, while the real 60.0 and the word "soon" give
    // no value instead of throwing. Zero is kept in durationMinutes but shownDuration hides it.
    const Case cases[] = {
        {R"({"duration_minutes": "45"})", 45, 45}, {R"({"duration_minutes": 90})", 90, 90},
        {R"({"duration_minutes": 60.0})", std::nullopt, std::nullopt}, {R"({"duration_minutes": 0})", 0, std::nullopt},
        {R"({"duration_minutes": null})", std::nullopt, std::nullopt}, {R"({"duration_minutes": "soon"})", std::nullopt, std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ZeltoMediaService service = ZeltoMediaService::fromJson(json_read::parse(c.json).as_object());
        EXPECT_EQ(service.durationMinutes, c.duration) << c.json;
        EXPECT_EQ(service.shownDuration(), c.shown) << c.json;
    }
    // A number is accepted here and turned into text, whereas a numeric title throws.
    EXPECT_EQ(ZeltoMediaService::fromJson(json_read::parse(R"({"unit_label": 3})").as_object()).unitLabel, QStringLiteral("3"));
}

TEST(ZeltoMediaPrepare, ReadsTheDataOfTheWholeAnswer) {
    // The reader takes the whole envelope and looks up "data" itself, so the answer goes in
    // through toJson rather than as its inner object.
    const ZeltoMediaPrepareResult prepared = ZeltoMediaPrepareResult::fromJson(answerOf(
        R"({"status": true, "data": {"order_id": 31, "amount_to_pay": 1250, "publishable_key": " pk ",
            "payment_intent_id": "pi_1", "client_secret": "cs_1"}})").toJson());
    EXPECT_EQ(prepared.orderId, 31);
    EXPECT_EQ(prepared.amountToPay, 1250);
    EXPECT_EQ(prepared.publishableKey, QStringLiteral("pk"));
    EXPECT_TRUE(prepared.hasCheckoutDetails());

    // Without data the record is still built: the order id falls back to 0 and no checkout can
    // start from it.
    const ZeltoMediaPrepareResult empty = ZeltoMediaPrepareResult::fromJson(answerOf(R"({"status": true})").toJson());
    EXPECT_EQ(empty.orderId, 0);
    EXPECT_FALSE(empty.hasCheckoutDetails());
    for (const char* wrong : {R"({"data": {"order_id": "31"}})", R"({"data": {"amount_to_pay": "1250"}})"}) {
        EXPECT_THROW((void)ZeltoMediaPrepareResult::fromJson(json_read::parse(wrong).as_object()), json_read::JsonReadError);
    }
}

TEST(ZeltoMediaAed, WholeAmountsWithoutDecimals) {
    EXPECT_EQ(zelto_media::formatAed(250), QStringLiteral("AED 250"));
    EXPECT_EQ(zelto_media::formatAed(99.5), QStringLiteral("AED 99.50"));
    // Decimals depend on the value, not on how it was written, so 7500.0 prints none; there is no
    // thousands separator either.
    EXPECT_EQ(zelto_media::formatAed(7500.0), QStringLiteral("AED 7500"));
    EXPECT_EQ(zelto_media::formatAed(0), QStringLiteral("AED 0"));
}
