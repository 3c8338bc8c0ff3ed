// The first-generation publishing records: the envelope's strict types, the overview's defaults and
// strict parts, the profile, credits, post image states, connection getters, connect-start addresses and
// the edit result.
#include "models/social/base_response_v2.h"
#include "models/social/yevo_overview.h"
#include "models/social/yevo_records.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// The root must be a JSON object; lists and plain values cannot be passed through this helper.
boost::json::object objectOf(const char* text) { return json_read::parse(text).as_object(); }

}  // namespace

TEST(YevoEnvelope, StatusAndMessageMustHaveTheirTypes) {
    struct Case {
        const char* json;
        bool fails;
    };
    // Absent and null are both accepted for either key, but nothing is converted: the text "true"
    // and the number 1 are refused as a status, and 5 as a message.
    const Case cases[] = {
        {R"({"status": true, "message": "ok"})", false},
        {R"({"status": null, "message": null})", false},
        {R"({})", false},
        {R"({"status": "true"})", true},
        {R"({"status": 1})", true},
        {R"({"status": true, "message": 5})", true},
    };
    for (const Case& c : cases) {
        if (c.fails) {
            EXPECT_THROW((void)BaseResponseModelV2::fromJson(objectOf(c.json)), json_read::JsonReadError) << c.json;
        } else {
            EXPECT_NO_THROW((void)BaseResponseModelV2::fromJson(objectOf(c.json))) << c.json;
        }
    }
}

TEST(YevoEnvelope, KeepsDataAndErrorsAndWritesNineKeysInOrder) {
    // The error fields are looser than message: the number 42 is kept as the text "42", and null
    // leaves the field absent.
    const BaseResponseModelV2 answer = BaseResponseModelV2::fromJson(objectOf(
        R"({"status": true, "data": {"order_id": 7}, "image_error": 42, "publish_error": null, "partial_success": "true"})"));
    EXPECT_TRUE(answer.succeeded());
    EXPECT_EQ(answer.imageError, QStringLiteral("42"));
    EXPECT_FALSE(answer.publishError);
    EXPECT_FALSE(answer.partialSuccess) << "only the JSON value true";
    const boost::json::object json = answer.toJson();
    // A Boost.JSON object iterates in insertion order, so collecting the keys checks the order in
    // which toJson adds them. Comparing whole vectors also catches a missing or an extra key.
    std::vector<std::string> keys;
    for (const auto& entry : json) {
        keys.emplace_back(entry.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"message", "status", "data", "image_error", "publish_error", "video_error",
                                              "voiceover_error", "render_error", "partial_success"}));
    // Fields without a value are written as null rather than left out, which is what keeps the key
    // count fixed at nine.
    EXPECT_TRUE(json.at("message").is_null());
    EXPECT_EQ(json.at("data").at("order_id").as_int64(), 7);
    EXPECT_EQ(BaseResponseModelV2{}.messageOr(QStringLiteral("fallback")), QStringLiteral("fallback"));
}

TEST(YevoOverview, AMissingDataGivesEveryDefault) {
    // An absent "data" yields a complete record with defaults, unlike a "data" of the wrong type,
    // which throws in the next test.
    const YevoOverviewData data = YevoOverviewResponse::fromJson(objectOf(R"({"status": true})")).data;
    EXPECT_EQ(data.profile.accountType, QStringLiteral("agent"));
    EXPECT_EQ(data.profile.defaultPlatform, QStringLiteral("instagram"));
    EXPECT_FALSE(data.profile.onboardingCompleted);
    EXPECT_TRUE(data.profile.brandColors.isEmpty());
    EXPECT_EQ(data.credits.monthlyLimit, 0);
    // The balance is optional, so "not told" stays distinct from a balance of zero, while the
    // limit and the costs simply start at 0.
    EXPECT_FALSE(data.credits.availableBalance);
    EXPECT_EQ(data.credits.publishCost, 0);
    EXPECT_TRUE(data.platforms.isEmpty());
    EXPECT_TRUE(data.posts.isEmpty());
}

TEST(YevoOverview, PartsOfTheWrongTypeFailTheWholeRead) {
    // Each text has one wrong part, and that part alone must fail the whole read. In the platforms
    // list a valid object comes before "x", so one bad element is enough. The profile id refuses
    // even 41.0, while a post id given as a real is truncated, as the image state test shows with
    // 42.9.
    const char* failing[] = {
        R"({"data": []})",
        R"({"data": {"profile": []}})",
        R"({"data": {"credits": "none"}})",
        R"({"data": {"credits": {"costs": 3}}})",
        R"({"data": {"platforms": {}}})",
        R"({"data": {"platforms": [{"status": "active"}, "x"]}})",
        R"({"data": {"posts": [{"id": "12"}]}})",
        R"({"data": {"profile": {"id": "41"}}})",
        R"({"data": {"profile": {"id": 41.0}}})",
        R"({"data": {"platforms": [{"id": "9"}]}})",
        R"({"data": {"profile": {"brand_colors": "#FF0000"}}})",
        R"({"data": {"posts": [{"hashtags": "#dubai"}]}})",
    };
    for (const char* json : failing) {
        EXPECT_THROW((void)YevoOverviewResponse::fromJson(objectOf(json)), json_read::JsonReadError) << json;
    }
}

TEST(YevoBrandProfileRecord, TextListsDropBlanksAndDisplayNameFollowsTheAccountType) {
    const YevoBrandProfile profile = YevoBrandProfile::fromJson(objectOf(
        R"({"id": 41, "account_type": "Company", "company_name": " Waha ", "brand_name": "  Layla  ",
            "brand_colors": ["#FF0000", " ", null], "languages": null, "default_platform": null})"));
    // The blank entry is dropped, but null is first turned into the text "null", which is not
    // blank and so stays in the list.
    EXPECT_EQ(profile.brandColors, (QStringList{QStringLiteral("#FF0000"), QStringLiteral("null")}));
    EXPECT_TRUE(profile.languages.isEmpty());
    EXPECT_EQ(profile.defaultPlatform, QStringLiteral("instagram"));
    EXPECT_FALSE(profile.isCompany()) << "a capital C is not a company";
    // The account type is compared with its case, so "Company" falls to the brand name, which is
    // trimmed for display.
    EXPECT_EQ(profile.displayName(), QStringLiteral("Layla"));

    struct Case {
        const char* accountType;
        const char* company;
        const char* brand;
        const char* shown;
    };
    // A company shows its trimmed company name and falls back to the brand name when that is
    // blank; with both empty the result is empty. An agent shows the brand name even when a
    // company name is set.
    const Case cases[] = {{"company", " Waha ", "Layla", "Waha"},
                          {"company", "  ", " Layla ", "Layla"},
                          {"company", "", "", ""},
                          {"agent", "Waha", "Layla", "Layla"}};
    for (const Case& c : cases) {
        YevoBrandProfile p;
        p.accountType = QString::fromLatin1(c.accountType);
        p.companyName = QString::fromLatin1(c.company);
        p.brandName = QString::fromLatin1(c.brand);
        EXPECT_EQ(p.displayName(), QString::fromLatin1(c.shown)) << c.accountType << "/" << c.company;
    }
    YevoBrandProfile logo;
    // A logo address made only of blanks counts as no logo.
    logo.logoUrl = QStringLiteral("  ");
    EXPECT_FALSE(logo.hasLogo());
}

TEST(YevoCredits, NumbersReadTextsAndAbsentBalanceStaysAbsent) {
    struct Case {
        const char* json;
        double text;
        double image;
        double publish;
        std::optional<double> balance;
    };
    // Costs may be numbers or numeric texts, and null or absent ones become 0. The balance has
    // three outcomes: null stays absent, "12.5" is parsed, and the unreadable "abc" becomes 0.0,
    // which is present.
    const Case cases[] = {
        {R"({"costs": {"text_generation": "1.5", "publish": null}, "available_balance": null})", 1.5, 0, 0, std::nullopt},
        {R"({"costs": {"text_generation": 0.5, "image_generation": 2, "publish": 0.2}, "available_balance": "abc"})", 0.5, 2,
         0.2, 0.0},
        {R"({"available_balance": "12.5"})", 0, 0, 0, 12.5},
    };
    for (const Case& c : cases) {
        const YevoCreditsSummary credits = YevoCreditsSummary::fromJson(objectOf(c.json));
        EXPECT_EQ(credits.textGenerationCost, c.text) << c.json;
        EXPECT_EQ(credits.imageGenerationCost, c.image) << c.json;
        EXPECT_EQ(credits.publishCost, c.publish) << c.json;
        // Comparing the optionals themselves keeps nullopt and 0.0 apart; value_or(0) would hide
        // the difference between the first two rows.
        EXPECT_EQ(credits.availableBalance, c.balance) << c.json;
    }
    // Only the JSON value true makes the credits unlimited; the text "true" does not.
    EXPECT_FALSE(YevoCreditsSummary::fromJson(objectOf(R"({"is_unlimited": "true"})")).isUnlimited);
}

TEST(YevoContentPostRecord, ImageStates) {
    struct Case {
        const char* json;
        bool pending;
        bool failed;
        bool completed;
        const char* error;
    };
    // The status is trimmed and read without regard to case. "completed" needs a non-blank
    // address; without one, all three states are false. A true image_fallback turns even a
    // completed picture into a failed one. The error in generation_meta wins over the root error
    // unless it is absent or null, and an error text alone does not mark the image as failed. When
    // generation_meta is not an object, image_fallback is read from the root.
    const Case cases[] = {
        {R"({"image_generation_status": " Pending "})", true, false, false, ""},
        {R"({"image_generation_status": "FAILED"})", false, true, false, ""},
        {R"({"image_generation_status": "completed", "image_url": "https://x/p.png"})", false, false, true, ""},
        {R"({"image_generation_status": "completed", "image_url": " "})", false, false, false, ""},
        {R"({"image_generation_status": "completed", "image_url": "https://x/p.png",
             "generation_meta": {"image_fallback": true}})", false, true, false, ""},
        {R"({"image_error": "root", "generation_meta": {"other": 1}})", false, false, false, "root"},
        {R"({"image_error": "root", "generation_meta": {"image_error": "meta"}})", false, false, false, "meta"},
        {R"({"image_error": "root", "generation_meta": {"image_error": null}})", false, false, false, "root"},
        {R"({"image_error": "root", "generation_meta": "ignored", "image_fallback": true})", false, true, false, "root"},
    };
    for (const Case& c : cases) {
        const YevoContentPost post = YevoContentPost::fromJson(objectOf(c.json));
        EXPECT_EQ(post.isImagePending(), c.pending) << c.json;
        EXPECT_EQ(post.isImageFailed(), c.failed) << c.json;
        EXPECT_EQ(post.hasCompletedImage(), c.completed) << c.json;
        EXPECT_EQ(post.imageError, QString::fromLatin1(c.error)) << c.json;
    }
    // A real post id is cut to its whole part, 42.9 to 42. Unlike the profile's lists, hashtags
    // keep the blank entry, so positions match the answer.
    const YevoContentPost post = YevoContentPost::fromJson(objectOf(R"({"id": 42.9, "hashtags": ["#a", null, " "]})"));
    EXPECT_EQ(post.id, 42);
    EXPECT_EQ(post.hashtags, (QStringList{QStringLiteral("#a"), QStringLiteral("null"), QStringLiteral(" ")}))
        << "hashtags keep every element";
}

TEST(YevoPlatformConnectionRecord, Getters) {
    struct Case {
        const char* json;
        bool active;
        bool connecting;
        bool error;
        const char* label;
    };
    // The label is the first non-blank name, trimmed: a blank page_name gives way to account_name,
    // and page_title comes before username. The flags are not exclusive, since an error message on
    // an active connection sets both active and error. "denied" counts as an error without any
    // message, and "authorizing" counts as connecting.
    const Case cases[] = {
        {R"({"page_name": " ", "account_name": "  Layla  ", "status": "  ACTIVE "})", true, false, false, "Layla"},
        {R"({"status": "denied"})", false, false, true, ""},
        {R"({"status": "authorizing", "handle": "@waha"})", false, true, false, "@waha"},
        {R"({"status": "active", "error_message": "token expired"})", true, false, true, ""},
        {R"({"page_title": "Waha Page", "username": "waha"})", false, false, false, "Waha Page"},
    };
    for (const Case& c : cases) {
        const YevoPlatformConnection connection = YevoPlatformConnection::fromJson(objectOf(c.json));
        EXPECT_EQ(connection.isActive(), c.active) << c.json;
        EXPECT_EQ(connection.isConnecting(), c.connecting) << c.json;
        EXPECT_EQ(connection.hasError(), c.error) << c.json;
        EXPECT_EQ(connection.connectedLabel(), QString::fromLatin1(c.label)) << c.json;
    }
    // A connection without a status reads as inactive, so an empty object never looks connected.
    const YevoPlatformConnection absent = YevoPlatformConnection::fromJson(objectOf("{}"));
    EXPECT_EQ(absent.status, QStringLiteral("inactive"));
    EXPECT_EQ(YevoPlatformConnection::placeholder(QStringLiteral("facebook")).platform, QStringLiteral("facebook"));
}

TEST(YevoConnectStart, AddressesAndCallbackScheme) {
    struct Case {
        const char* data;
        const char* auth;
        const char* redirect;
        const char* scheme;
    };
    const Case cases[] = {
        {R"({"url": "https://www.facebook.com/dialog/oauth?redirect_uri=zelto%3A%2F%2Foauth%2Fmeta&state=s"})",
         "https://www.facebook.com/dialog/oauth?redirect_uri=zelto%3A%2F%2Foauth%2Fmeta&state=s", "zelto://oauth/meta", "zelto"},
        {R"({"auth_url": "https://meta.example/auth", "redirect_uri": "https://api.example/cb"})",
         "https://meta.example/auth", "https://api.example/cb", ""},
        {R"({"authorization_url": " https://meta.example/a ", "callback_url": "zelto://x", "scheme": " own "})",
         "https://meta.example/a", "zelto://x", "own"},
        {R"({"auth_url": "  "})", "", "", ""},
    };
    for (const Case& c : cases) {
        const YevoConnectStartData start =
            YevoConnectStartData::fromDynamic(json_read::parse(c.data), {}, true, QStringLiteral("facebook"));
        // value_or turns a missing address into an empty URL, which prints as "" and matches the
        // table. FullyEncoded keeps the escapes inside redirect_uri, so the text can be compared
        // with the one sent.
        EXPECT_EQ(start.authUri().value_or(QUrl()).toString(QUrl::FullyEncoded), QString::fromLatin1(c.auth)) << c.data;
        EXPECT_EQ(start.parsedRedirectUri().value_or(QUrl()).toString(), QString::fromLatin1(c.redirect)) << c.data;
        EXPECT_EQ(start.resolvedCallbackScheme(), QString::fromLatin1(c.scheme)) << c.data;
    }
    // Data that is not an object is no error here: no address is read, and the message passed by
    // the caller is kept.
    for (const char* data : {"[1, 2]", "null"}) {
        const YevoConnectStartData start =
            YevoConnectStartData::fromDynamic(json_read::parse(data), QStringLiteral("Open Meta"), false, {});
        EXPECT_TRUE(start.authorizationUrl.isEmpty()) << data;
        EXPECT_EQ(start.message, QStringLiteral("Open Meta")) << data;
    }
}

TEST(YevoImageEdit, ReadsTheAddressAndRequiresANumericPostId) {
    EXPECT_EQ(YevoImageEditResult::fromJson(objectOf(R"({"image_url": "https://x/e.png", "post_id": 5})")).imageUrl,
              QStringLiteral("https://x/e.png"));
    // The address and the post id may both be absent; a post id that is present must still be a
    // number, although the checks here only look at the address.
    EXPECT_TRUE(YevoImageEditResult::fromJson(objectOf("{}")).imageUrl.isEmpty());
    EXPECT_THROW((void)YevoImageEditResult::fromJson(objectOf(R"({"post_id": "5"})")), json_read::JsonReadError);
}
