// Tests for the account record's tolerant keys, the envelopes, and the registration records.
#include "models/registration_documents.h"
#include "models/user_data.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Feeds JSON literals to the account record, the response envelopes and the registration records,
// and compares the fields that come out. Each literal passes through json_read::parse and
// json_read::asObject before a fromJson sees it. Some keys convert odd values or fall back to a
// default, others raise json_read::JsonReadError, and the cases fix which key does which. The
// tests share no state, so each builds its own records.
UserData read(std::string_view json) {
    return UserData::fromJson(json_read::asObject(json_read::parse(json)));
}

}  // namespace

TEST(UserRecord, IdIsReadOnlyFromARunOfDigits) {
    // 4.5 gives 0 rather than 4, and a minus sign spoils the id both as a number and as text.
    for (const auto& [json, id] : {std::pair{R"({"id":42})", 42}, std::pair{R"({"id":"42"})", 42},
                                   std::pair{R"({"id":"-3"})", 0}, std::pair{R"({"id":-3})", 0},
                                   std::pair{R"({"id":4.5})", 0}, std::pair{R"({"id":"x"})", 0},
                                   std::pair{R"({"id":null})", 0}, std::pair{R"({})", 0}}) {
        EXPECT_EQ(read(json).id, id) << json;
    }
}

TEST(UserRecord, TolerantKeysConvertAndNeverFail) {
    const UserData user = read(
        R"({"is_verify_provider":"1","handyman_zone_id":"7","assigned_deals_count":"12","assigned_leads_count":3.9,)"
        R"("isHandymanAvailable":true,"is_custom_access":true,"is_removed":1,"last_login_at":5})");
    // The rule belongs to the key, not to the JSON type: the text "1" gives 0 here and "7" leaves
    // the zone at -1, while "12" under assigned_deals_count becomes 12.
    EXPECT_EQ(user.isVerifyProvider, 0);
    EXPECT_EQ(user.handymanZoneId, -1);
    EXPECT_EQ(user.assignedDealsCount, std::optional<std::int64_t>(12));
    // 3.9 is cut to 3, not rounded to 4.
    EXPECT_EQ(user.assignedLeadsCount, std::optional<std::int64_t>(3));
    EXPECT_FALSE(user.isHandymanAvailable) << "only the number 1 counts";
    EXPECT_TRUE(user.teamAccessCustomized);
    EXPECT_TRUE(user.isRemoved);
    EXPECT_EQ(user.lastLoginAt, std::optional<QString>(QStringLiteral("5")));
    // Unreadable text leaves the count empty instead of 0, so an unknown count stays apart from a
    // count of zero.
    EXPECT_FALSE(read(R"({"assigned_deals_count":"x"})").assignedDealsCount.has_value());
    EXPECT_TRUE(read(R"({"isHandymanAvailable":1})").isHandymanAvailable);
    EXPECT_FALSE(read(R"({"isHandymanAvailable":"1"})").isHandymanAvailable);
}

TEST(UserRecord, AWronglyTypedFieldFailsTheAnswer) {
    // No conversion for these keys: a number is no name, and the digit text "1" is no status,
    // although last_login_at turns 5 into "5".
    EXPECT_THROW(read(R"({"first_name":5})"), json_read::JsonReadError);
    EXPECT_THROW(read(R"({"status":"1"})"), json_read::JsonReadError);
}

TEST(UserRecord, PermissionsFollowTheRoleAndRoundTrip) {
    const UserData member = read(R"({"team_permissions":{"finance":true,"team_management":true}})");
    EXPECT_EQ(member.teamPermissions.value(u"finance"), std::optional<bool>(true));
    // The stored true is overruled: without a manager role, team_management comes out false, while
    // finance keeps its value.
    EXPECT_EQ(member.teamPermissions.value(u"team_management"), std::optional<bool>(false));
    const UserData manager = read(R"({"team_role":"manager"})");
    EXPECT_EQ(manager.teamPermissions.value(u"team_management"), std::optional<bool>(true));

    const UserData again = UserData::fromJson(manager.toJson());
    EXPECT_EQ(again.teamPermissions, manager.teamPermissions);
    EXPECT_FALSE(manager.toJson().contains("first_name")) << "absent fields are left out";
}

TEST(UserRecord, WhyChooseMeIsEmptyUnlessItHoldsAnObject) {
    UserData user;
    for (const char* text : {"", "null", "not json", "[1,2]"}) {
        user.whyChooseMe = QString::fromLatin1(text);
        EXPECT_TRUE(user.buildWhyChooseMe().isEmpty()) << text;
    }
    // The null under reason does not hide the list under why_choose_me_reason, and the number 2 in
    // that list becomes text.
    user.whyChooseMe = QStringLiteral(R"({"why_choose_me_title":"Why","reason":null,"why_choose_me_reason":["a",2]})");
    const WhyChooseMe pitch = user.buildWhyChooseMe();
    EXPECT_EQ(pitch.title, QStringLiteral("Why"));
    EXPECT_EQ(pitch.reason, (QStringList{QStringLiteral("a"), QStringLiteral("2")}));
}

TEST(Envelopes, RequiredAndDefaultedKeys) {
    const auto object = [](std::string_view json) { return json_read::asObject(json_read::parse(json)); };
    EXPECT_THROW((void)UserInfoResponse::fromJson(object(R"({"message":"x"})")), json_read::JsonReadError);
    EXPECT_FALSE(LoginResponse::fromJson(object(R"({"message":"x"})")).data.has_value());
    EXPECT_TRUE(RegisterResponse::fromJson(object("{}")).status);
    // Only a real false switches the status off. The number 0 leaves the default true, and below
    // the number 1 does not make the OTP status true.
    EXPECT_TRUE(RegisterResponse::fromJson(object(R"({"status":0})")).status);
    EXPECT_FALSE(RegisterResponse::fromJson(object(R"({"status":false})")).status);
    const auto start = AuthOtpStartResponse::fromJson(object(R"({"status":1,"challenge_id":12})"));
    EXPECT_FALSE(start.status);
    EXPECT_EQ(start.challengeId, std::optional<QString>(QStringLiteral("12")));
    EXPECT_TRUE(start.message.isEmpty());
}

TEST(RegistrationRecords, ListsAndTranslations) {
    const auto object = [](std::string_view json) { return json_read::asObject(json_read::parse(json)); };
    const auto documents = DocumentListResponse::fromJson(object(R"({"data":[{"id":1,"is_required":1}]})"));
    ASSERT_TRUE(documents.data);
    EXPECT_EQ(documents.data->front().isRequired, std::optional<std::int64_t>(1));
    // An absent file_path is written as null, unlike UserData::toJson, which drops absent keys.
    EXPECT_TRUE(documents.data->front().toJson().at("file_path").is_null());
    EXPECT_THROW((void)DocumentListResponse::fromJson(object(R"({"data":[1]})")), json_read::JsonReadError);

    // Here translations is a text that itself holds JSON, so it is parsed a second time. Its entry
    // "en":3 is no object and yields no name, without failing the record.
    const auto types = UserTypeResponse::fromJson(
        object(R"({"data":[{"id":2,"translations":"{\"ar\":{\"name\":\"x\"},\"en\":3}"}],"pagination":{"currentPage":"2"}})"));
    ASSERT_TRUE(types.data);
    const auto& translations = *types.data->front().translations;
    EXPECT_EQ(translations.value(QStringLiteral("ar")).name, std::optional<QString>(QStringLiteral("x")));
    EXPECT_FALSE(translations.value(QStringLiteral("en")).name.has_value());
    EXPECT_EQ(types.pagination->currentPage, std::optional<std::int64_t>(2));
    // The same data given directly as an object, not as text, is refused.
    EXPECT_THROW((void)UserTypeData::fromJson(object(R"({"translations":{"ar":{}}})")), json_read::JsonReadError);
}
