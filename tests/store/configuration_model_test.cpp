// Tests for reading the configuration answer (strict kinds, tolerant kinds, rejection) and writing it back.
#include "store/app_configuration/app_configuration_model.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using json_read::JsonNumber;
using json_read::JsonReadError;

namespace {

// A minimal acceptable answer with `extra` members merged in ("promotional_banner" is required).
boost::json::object answer(const char* extra = "{}") {
    boost::json::object json = json_read::parse(extra).as_object();
    if (!json.contains("promotional_banner")) {
        // Only a missing key is filled in. An explicit null stays, which is how its rejection can
        // be tested below.
        json["promotional_banner"] = false;
    }
    return json;
}

// Reads a payload the way the application does. A JsonReadError passes straight through to the
// caller.
AppConfigurationModel read(const char* extra) {
    return AppConfigurationModel::fromJsonMap(answer(extra));
}

}  // namespace

TEST(AppConfigurationModel, DecimalPointIsReadAsItsTextForm) {
    // Numbers, texts and booleans are all accepted, and the form is kept: 2 gives "2" while 2.0
    // gives "2.0". Turning the text into a count is a later step.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"decimal_point":2})", "2"},       {R"({"decimal_point":"2"})", "2"},
        {R"({"decimal_point":"02"})", "02"},   {R"({"decimal_point":2.0})", "2.0"},
        {R"({"decimal_point":true})", "true"},
    };
    for (const auto& [payload, expected] : cases) {
        EXPECT_EQ(read(payload).decimalPoint, QString::fromLatin1(expected)) << payload;
    }
    // Null is treated as absent and does not become the text "null".
    EXPECT_FALSE(read(R"({"decimal_point":null})").decimalPoint.has_value());
}

TEST(AppConfigurationModel, AllowedTargetsFromAListOrACommaText) {
    // The comma text splits into five pieces, which are trimmed, and the blank ones are dropped,
    // leaving two. List entries are turned into text first, so 7 becomes "7" and null becomes
    // "null". Other kinds give an empty list and no error.
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {R"({"zelto_backend_allowed_targets":" primary , ,backup1,, "})",
         {QStringLiteral("primary"), QStringLiteral("backup1")}},
        {R"({"zelto_backend_allowed_targets":["primary",7,"  ",null]})",
         {QStringLiteral("primary"), QStringLiteral("7"), QStringLiteral("null")}},
        {R"({"zelto_backend_allowed_targets":5})", {}},
        {R"({"zelto_backend_allowed_targets":{"a":1}})", {}},
        {R"({})", {}},
    };
    for (const auto& [payload, expected] : cases) {
        EXPECT_EQ(read(payload).backendAllowedTargets, expected) << payload;
    }
}

TEST(AppConfigurationModel, BannerAmountAndHintLifetime) {
    EXPECT_EQ(read(R"({"provider_banner_amount":12.5})").providerBannerAmount, JsonNumber(12.5));
    EXPECT_EQ(read(R"({"provider_banner_amount":30})").providerBannerAmount, JsonNumber(std::int64_t{30}));
    // An amount sent as text is not converted and does not reject the answer: it reads as the
    // whole number 0, the same as a missing amount.
    EXPECT_EQ(read(R"({"provider_banner_amount":"12.5"})").providerBannerAmount, JsonNumber(std::int64_t{0}));
    EXPECT_EQ(read(R"({})").providerBannerAmount, JsonNumber(std::int64_t{0}));

    EXPECT_EQ(read(R"({"zelto_backend_hint_ttl_seconds":90.9})").backendHintTtlSeconds, 90);
    // The fraction is cut towards zero, so -1.5 gives -1. Rounding down would give -2.
    EXPECT_EQ(read(R"({"zelto_backend_hint_ttl_seconds":-1.5})").backendHintTtlSeconds, -1);
    EXPECT_FALSE(read(R"({"zelto_backend_hint_ttl_seconds":null})").backendHintTtlSeconds.has_value());
    // The lifetime is stricter than the amount above: a text here rejects the whole answer.
    EXPECT_THROW(read(R"({"zelto_backend_hint_ttl_seconds":"90"})"), JsonReadError);
}

TEST(AppConfigurationModel, StrictKindsRejectTheWholeAnswer) {
    // Whole-number fields take neither 1.0 nor true nor "1", and the same holds for the flags
    // inside the role object. The banner flag inside that object has to be a boolean, so 1 is
    // refused there. One wrong member is enough to lose the whole answer.
    const std::vector<const char*> rejected = {
        R"({"maintenance_mode":"1"})",
        R"({"maintenance_mode":1.0})",
        R"({"maintenance_mode":true})",
        R"({"site_name":5})",
        R"({"is_user_authorized":1})",
        R"({"chat_gpt_key":42})",
        R"({"firebase_key":false})",
        R"({"role_and_permission":[]})",
        R"({"role_and_permission":"{}"})",
        R"({"role_and_permission":{"bank_add":true}})",
        R"({"role_and_permission":{"bank_add":"1"}})",
        R"({"role_and_permission":{"bank_add":1.0}})",
        R"({"role_and_permission":{"promotional_banner":1}})",
        R"({"promotional_banner":null})",
    };
    for (const char* payload : rejected) {
        EXPECT_THROW(read(payload), JsonReadError) << payload;
    }
    // Goes around read(), which would have added the missing key.
    EXPECT_THROW((void)AppConfigurationModel::fromJsonMap(boost::json::object()), JsonReadError)
        << "an answer without promotional_banner";
}

TEST(AppConfigurationModel, AcceptedValuesStayAsSent) {
    const AppConfigurationModel model = read(
        R"({"maintenance_mode":2,"blog_status":1,"currency_code":"USD","currency_coden":"AED",)"
        R"("close_deal_terms":{"steps":[1,2]},"radius":15,"role_and_permission":null,"chat_gpt_key":"sk-x"})");
    // The model keeps the 2 as it is. Deciding that only 1 switches a mode on belongs to the
    // application step.
    EXPECT_EQ(model.maintenanceMode, 2);
    EXPECT_EQ(model.blogStatus, 1);
    // The value comes from "currency_coden", even though "currency_code" was sent as well.
    EXPECT_EQ(model.currencyCode, QStringLiteral("AED"));
    EXPECT_EQ(model.radius, QStringLiteral("15"));
    // The pointer is dereferenced on the next line, so the test has to end here if it is empty.
    ASSERT_TRUE(model.closeDealTerms);
    EXPECT_EQ(*model.closeDealTerms, json_read::parse(R"({"steps":[1,2]})"));
    // Null counts as no role object, whereas a list or a text in its place rejects the answer.
    EXPECT_FALSE(model.roleAndPermission.has_value());

    // "currency_code" alone is not read, so there is no fallback between the two keys.
    EXPECT_FALSE(read(R"({"currency_code":"USD"})").currencyCode.has_value());
}

TEST(AppConfigurationModel, RoleObjectReading) {
    const AppConfigurationModel model =
        read(R"({"role_and_permission":{"bank_add":1,"providertype_list":1,"provider_type_list":1,)"
             R"("help_and_support":1,"promotional_banner":true}})");
    ASSERT_TRUE(model.roleAndPermission.has_value());
    const RolesAndPermissionModel& roles = *model.roleAndPermission;
    EXPECT_TRUE(roles.grants(RoleFlag::bankAdd));
    // This flag is read from "providertype_list". The other spelling in the payload causes no
    // error.
    EXPECT_TRUE(roles.grants(RoleFlag::providerTypeList));
    EXPECT_FALSE(roles.grants(RoleFlag::helpAndSupport)) << "the key is \"Help_and_support\"";
    EXPECT_EQ(roles.value(RoleFlag::helpAndSupport), 0) << "a page link without a value reads 0";
    // An ordinary flag without a value stays absent, unlike the page link above, so callers of
    // value() must be ready for both.
    EXPECT_FALSE(roles.value(RoleFlag::bankEdit).has_value());
    EXPECT_EQ(roles.promotionalBanner, true);
}

TEST(AppConfigurationModel, WritingBack) {
    const boost::json::object written =
        read(R"({"currency_coden":"AED","chat_gpt_key":"sk-x","firebase_key":"k",)"
             R"("zelto_backend_hint_ttl_seconds":90.9,"provider_banner_amount":12.5})")
            .toJson();
    // A field without a value is written as null, so the key is still present.
    EXPECT_TRUE(written.at("site_name").is_null());
    // Read from "currency_coden" but written as "currency_code". Reading the written object again
    // would therefore lose the currency.
    EXPECT_EQ(written.at("currency_code"), boost::json::value("AED"));
    EXPECT_FALSE(written.contains("currency_coden"));
    // The two service keys are left out altogether, and so is a role object that was never sent.
    // They do not appear as null.
    EXPECT_FALSE(written.contains("chat_gpt_key"));
    EXPECT_FALSE(written.contains("firebase_key"));
    EXPECT_FALSE(written.contains("role_and_permission"));
    // The fraction was already cut when the answer was read, so 90 is written for the 90.9 that
    // was sent.
    EXPECT_EQ(written.at("zelto_backend_hint_ttl_seconds"), boost::json::value(90));
    EXPECT_EQ(written.at("provider_banner_amount"), boost::json::value(12.5));
    EXPECT_EQ(written.at("zelto_backend_allowed_targets"), boost::json::array());
    // A Boost.JSON object keeps the order of insertion, so its first and last members show the
    // order of writing.
    EXPECT_EQ(written.begin()->key(), "site_name");
    EXPECT_EQ((written.end() - 1)->key(), "promotional_banner");
}

TEST(RolesAndPermissionModel, WritesUnderItsOwnKeys) {
    const boost::json::object written =
        RolesAndPermissionModel::fromJsonMap(json_read::parse(R"({"helpdesk_list":1})").as_object()).toJson();
    // The flag is read from "helpdesk_list" and written with one more underscore.
    EXPECT_EQ(written.at("help_desk_list"), boost::json::value(1));
    EXPECT_EQ(written.at("terms_condition"), boost::json::value(0));
    EXPECT_TRUE(written.at("role").is_null());
    EXPECT_TRUE(written.at("promotional_banner").is_null());
    // The 141 flags and promotional_banner make 142 members. A new flag changes this number as
    // well as the flag count checked in the store tests.
    EXPECT_EQ(written.size(), 142U);

    // Read again, only the keys whose written name equals the read name survive.
    const RolesAndPermissionModel again = RolesAndPermissionModel::fromJsonMap(written);
    // The reader looks for "helpdesk_list" and finds only "help_desk_list", so the granted right
    // is lost on the way back. "terms_condition" is spelled the same in both directions and
    // survives.
    EXPECT_FALSE(again.value(RoleFlag::helpDeskList).has_value());
    EXPECT_EQ(again.value(RoleFlag::termCondition), 0);
}
