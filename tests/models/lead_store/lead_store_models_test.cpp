// The lead store's records: the tolerant readers, alias keys, the monthly limit and the notice rules.
#include "models/lead_store/lead_store_models.h"

#include "utils/json_read.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

boost::json::object parsed(const char* text) {
    return boost::json::parse(text).as_object();
}

// A case whose object lacks "v" hands the reader a null pointer, which is how an absent key is
// tested.
struct BoolCase {
    const char* json;
    bool fallback;
    bool expected;
};

TEST(LeadStoreReaders, ToBoolReadsTextsLowerCasedButNotTrimmed) {
    // A recognised value is paired with the opposite fallback, so the expected result cannot have
    // come from the fallback: "YES" must turn false into true. For the others the result equals
    // the fallback, as with " yes", whose blank is not trimmed, and 1.0, which is a double and not
    // the integer 1.
    const BoolCase cases[] = {
        {R"({})", true, true},           {R"({"v":null})", false, false}, {R"({"v":true})", false, true},
        {R"({"v":"YES"})", false, true}, {R"({"v":"no"})", true, false},  {R"({"v":1})", false, true},
        {R"({"v":"0"})", true, false},   {R"({"v":" yes"})", false, false}, {R"({"v":"maybe"})", true, true},
        {R"({"v":1.0})", false, false},  {R"({"v":"False"})", true, false},
    };
    for (const BoolCase& c : cases) {
        const boost::json::object json = parsed(c.json);
        EXPECT_EQ(lead_store_models::toBool(json.if_contains("v"), c.fallback), c.expected) << c.json;
    }
}

struct IntCase {
    const char* json;
    std::int64_t expected;
};

TEST(LeadStoreReaders, ToIntTakesWholeIntegersOnly) {
    // No case holds a 7, so a result of 7 means that the fallback was used. A sign is accepted,
    // but "2.0" and 3.0 are refused although their values are whole.
    const IntCase cases[] = {
        {R"({})", 7},          {R"({"v":null})", 7}, {R"({"v":12})", 12}, {R"({"v":"2"})", 2},
        {R"({"v":"-3"})", -3}, {R"({"v":"+4"})", 4}, {R"({"v":"2.0"})", 7}, {R"({"v":3.0})", 7},
        {R"({"v":true})", 7},  {R"({"v":"x"})", 7},  {R"({"v":""})", 7},
    };
    for (const IntCase& c : cases) {
        const boost::json::object json = parsed(c.json);
        EXPECT_EQ(lead_store_models::toInt(json.if_contains("v"), 7), c.expected) << c.json;
    }
    const boost::json::object empty = parsed(R"({"v":""})");
    // With no fallback to return, an unreadable value gives nullopt, so the caller can tell it
    // from a real 0.
    EXPECT_EQ(lead_store_models::toNullableInt(empty.if_contains("v")), std::nullopt);
    const boost::json::object text = parsed(R"({"v":"5"})");
    EXPECT_EQ(lead_store_models::toNullableInt(text.if_contains("v")), 5);
}

TEST(LeadStoreProject, AliasKeysAndDefaults) {
    const LeadStoreProject project = LeadStoreProject::fromJson(parsed(
        R"({"id":"9","name":"Creek","monthly_purchase_limit":null,"monthly_limit":"5","buyers_this_month":"2.0",
            "monthly_purchase_count":4,"remaining_monthly_slots":2,"can_purchase":"no","limit_message":"Full",
            "max_buyers":3,"language":12})"));
    EXPECT_EQ(project.id, 9);
    // The limit's first key is null, so its alias is read. Null and absence pass the search on; a
    // bad value does not.
    EXPECT_EQ(project.monthlyLimit, 5);
    // The first key is present (not null), so its unparsable value gives 0; the alias is not read.
    EXPECT_EQ(project.buyersThisMonth, 0);
    EXPECT_EQ(project.availableSlots, 2);
    EXPECT_FALSE(project.canPurchase);
    EXPECT_EQ(project.limitationNotice, QStringLiteral("Full"));
    // A number where text is expected is written out as text instead of being dropped.
    EXPECT_EQ(project.language, QStringLiteral("12"));

    const LeadStoreProject bare = LeadStoreProject::fromJson(parsed(R"({"can_purchase":"maybe"})"));
    // An unrecognised word keeps the default, which lets the purchase go ahead.
    EXPECT_TRUE(bare.canPurchase);
    EXPECT_EQ(bare.monthlyLimit, std::nullopt);
    EXPECT_FALSE(bare.isMonthlyLimitReached());
}

struct LimitCase {
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> slots;
    std::int64_t buyers;
    bool reached;
};

TEST(LeadStoreProject, MonthlyLimitPrefersTheBackEndsSlotCount) {
    // When a slot count is given it decides alone: 0 slots means reached with a single buyer, and
    // 2 slots means not reached even with 9 buyers against a limit of 5. Without it the buyers are
    // compared, so 5 of 5 is reached and 4 of 5 is not. A limit that is absent, zero or negative
    // means no limit, whatever the slots say.
    const LimitCase cases[] = {
        {5, 0, 1, true}, {5, std::nullopt, 5, true}, {5, std::nullopt, 4, false},
        {5, 2, 9, false}, {0, 0, 9, false}, {std::nullopt, 0, 9, false}, {-1, std::nullopt, 3, false},
    };
    for (const LimitCase& c : cases) {
        LeadStoreProject project;
        project.monthlyLimit = c.limit;
        project.availableSlots = c.slots;
        project.buyersThisMonth = c.buyers;
        // -99 stands for a missing value in the failure message; no case uses it as a real one.
        EXPECT_EQ(project.isMonthlyLimitReached(), c.reached)
            << c.limit.value_or(-99) << " " << c.slots.value_or(-99) << " " << c.buyers;
    }
}

TEST(LeadStorePackage, PriceIsTheTextParsedAsAReal) {
    EXPECT_DOUBLE_EQ(LeadStorePackage::fromJson(parsed(R"({"price_aed":"1500.50"})")).priceAed, 1500.5);
    EXPECT_DOUBLE_EQ(LeadStorePackage::fromJson(parsed(R"({"price_aed":"abc"})")).priceAed, 0.0);
    EXPECT_DOUBLE_EQ(LeadStorePackage::fromJson(parsed(R"({})")).priceAed, 0.0);
    EXPECT_DOUBLE_EQ(LeadStorePackage::fromJson(parsed(R"({"price_aed":3000})")).priceAed, 3000.0);
    // 900 divided by 0 leads would be infinity, so a package without leads gives a price of 0 per
    // lead.
    const LeadStorePackage none = LeadStorePackage::fromJson(parsed(R"({"price_aed":900,"lead_count":0})"));
    EXPECT_DOUBLE_EQ(none.pricePerLead(), 0.0);
}

TEST(LeadStoreNotice, VisibilityImageLinksAndArabicTexts) {
    // An image is enough to show a notice without title or body. Its link is trimmed before it is
    // checked.
    const LeadStoreNotice image =
        LeadStoreNotice::fromJson(parsed(R"({"enabled":"yes","image_url":" https://cdn.example/n.png "})"));
    EXPECT_TRUE(image.isVisible());
    EXPECT_EQ(image.imageUrl, QStringLiteral("https://cdn.example/n.png"));
    // The link must be a full web address; an ftp link or a bare path is emptied. As neither
    // notice has any text, losing the image hides it as well.
    for (const char* dropped : {R"({"enabled":"yes","image_url":"ftp://cdn.example/n.png"})",
                                R"({"enabled":"yes","image_url":"/media/n.png"})"}) {
        const LeadStoreNotice notice = LeadStoreNotice::fromJson(parsed(dropped));
        EXPECT_TRUE(notice.imageUrl.isEmpty()) << dropped;
        EXPECT_FALSE(notice.isVisible()) << dropped;
    }
    EXPECT_FALSE(LeadStoreNotice::fromJson(parsed(R"({"enabled":true,"title":"  ","body":""})")).isVisible());
    // The enabled flag follows the untrimmed reading of toBool, so " yes" leaves the notice off in
    // spite of its title.
    EXPECT_FALSE(LeadStoreNotice::fromJson(parsed(R"({"enabled":" yes","title":"Hi"})")).isVisible());

    const LeadStoreNotice texts =
        LeadStoreNotice::fromJson(parsed(R"({"enabled":true,"title":"Hello","title_ar":"   ","body":"B","body_ar":"ب"})"));
    // A blank Arabic text falls back to the other language, and each text does so for itself: the
    // title comes in English while the body stays Arabic.
    EXPECT_EQ(texts.titleFor(true), QStringLiteral("Hello"));
    EXPECT_EQ(texts.bodyFor(true), QStringLiteral("ب"));
    EXPECT_EQ(texts.bodyFor(false), QStringLiteral("B"));
}

TEST(LeadStoreSettings, DefaultsAndNotice) {
    // A notice that is not an object is treated as absent and leaves the default, which is
    // disabled. Missing settings leave purchases enabled.
    const LeadStoreSettings none = LeadStoreSettings::fromJson(parsed(R"({"notice":"text"})"));
    EXPECT_TRUE(none.purchasesEnabled);
    EXPECT_FALSE(none.notice.enabled);
    const LeadStoreSettings paused =
        LeadStoreSettings::fromJson(parsed(R"({"purchases_enabled":"0","notice":{"enabled":1,"body":"x"}})"));
    EXPECT_FALSE(paused.purchasesEnabled);
    EXPECT_TRUE(paused.notice.isVisible());
}

TEST(LeadStoreCreatePurchaseResponse, ReadsTheTopLevelWithAliases) {
    const auto answer = LeadStoreCreatePurchaseResponse::fromJson(
        parsed(R"({"purchase_id":"41","limit_message":"Slow month","lead_video_url":"https://v.example/a.mp4"})"));
    EXPECT_EQ(answer.purchaseId, 41);
    EXPECT_EQ(answer.limitationMessage, QStringLiteral("Slow month"));
    EXPECT_EQ(answer.onboardingVideoUrl, QStringLiteral("https://v.example/a.mp4"));
    // The reader does not unwrap a "data" object, so the caller has to pass the inner one. Passing
    // the wrapper raises no error: it shows up as a purchase id of 0.
    const auto wrapped = LeadStoreCreatePurchaseResponse::fromJson(parsed(R"({"data":{"purchase_id":41}})"));
    EXPECT_EQ(wrapped.purchaseId, 0);
    EXPECT_TRUE(wrapped.limitationMessage.isEmpty());
}

}  // namespace
