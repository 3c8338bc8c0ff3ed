// Tests for team permissions: the granted-value rule, normalisation, read-back and the access questions.
#include "models/team_permissions.h"
#include "store/app_store.h"
#include "store_test_support.h"
#include "support/fakes/memory_preference_store.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using store_test::finish;

namespace {

boost::json::value json(const char* text) {
    return json_read::parse(text);
}

bool granted(const TeamPermissions& permissions, const char* key) {
    const std::optional<bool> value = permissions.value(QString::fromLatin1(key));
    EXPECT_TRUE(value.has_value()) << key;
    return value.value_or(false);
}

}  // namespace

TEST(TeamPermissionKeys, GrantedValues) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"true", true},     {"1", true},          {"1.0", true},     {"\"1\"", true},    {"\" YES \"", true},
        {"\"True\"", true}, {"\"on\"", true},     {"false", false},  {"0", false},       {"2", false},
        {"\"0\"", false},   {"\"false\"", false}, {"\"no\"", false}, {"\"off\"", false}, {"\"1.0\"", false},
        {"\"\"", false},    {"{}", false},        {"[1]", false},    {"null", false},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TeamPermissionKeys::grants(json(text)), expected) << text;
    }
}

TEST(TeamPermissionKeys, RoleDefaultsInTableOrder) {
    const TeamPermissions member = TeamPermissionKeys::defaultsForRole(u"member");
    ASSERT_EQ(member.size(), 13);
    EXPECT_EQ(member.entries().first().first, QStringLiteral("home"));
    EXPECT_EQ(member.entries().last().first, QStringLiteral("team_management"));
    EXPECT_TRUE(granted(member, "crm"));
    EXPECT_FALSE(granted(member, "lead_store"));
    EXPECT_FALSE(granted(member, "finance"));
    EXPECT_FALSE(granted(member, "team_management"));

    EXPECT_TRUE(granted(TeamPermissionKeys::defaultsForRole(u"Manager"), "team_management"));
    EXPECT_FALSE(granted(TeamPermissionKeys::defaultsForRole(u"Sales Manager"), "team_management"));
    EXPECT_FALSE(granted(TeamPermissionKeys::defaultsForRole(u""), "team_management"));
}

TEST(TeamPermissionKeys, NormalisingAnObject) {
    const TeamPermissions member = TeamPermissionKeys::fromJson(
        json(R"({"crm":"no","finance":"YES","home":false,"deals":null,"team_management":true,"extra":true})"),
        u"member");
    EXPECT_FALSE(granted(member, "crm"));
    EXPECT_TRUE(granted(member, "finance"));
    EXPECT_TRUE(granted(member, "home")) << "home is always granted";
    EXPECT_FALSE(granted(member, "deals")) << "a member present with null turns the key off";
    EXPECT_FALSE(granted(member, "team_management")) << "only a manager may hold it";
    EXPECT_TRUE(granted(member, "maps"));
    EXPECT_FALSE(member.value(u"extra").has_value());
    EXPECT_EQ(member.size(), 13);

    const TeamPermissions manager =
        TeamPermissionKeys::fromJson(json(R"({"team_management":true})"), u"Manager");
    EXPECT_TRUE(granted(manager, "team_management"));
}

TEST(TeamPermissionKeys, AnythingButAnObjectKeepsTheDefaults) {
    for (const char* text : {R"("{\"crm\":false}")", "[]", "null", "7"}) {
        EXPECT_EQ(TeamPermissionKeys::fromJson(json(text), u"member"),
                  TeamPermissionKeys::defaultsForRole(u"member"))
            << text;
    }
}

namespace {

class TeamAccessTest : public ::testing::Test {
protected:
    fakes::MemoryPreferenceStore preferences;
    AppStore store{preferences, nullptr, nullptr};
};

}  // namespace

TEST_F(TeamAccessTest, AgentsMayOpenEverythingEmployeesWhatTheyWereGranted) {
    finish(store.setUserType(QStringLiteral("provider")));
    EXPECT_TRUE(store.canAccessTeamFeature(u"finance"));
    EXPECT_TRUE(store.canAccessTeamFeature(u"not_a_key"));
    EXPECT_TRUE(store.isTeamManager());

    finish(store.setUserType(QStringLiteral("handyman")));
    finish(store.setTeamRole(QStringLiteral("member")));
    finish(store.setTeamPermissions(json(R"({"finance":1,"crm":0})")));
    EXPECT_TRUE(store.canAccessTeamFeature(u"finance"));
    EXPECT_FALSE(store.canAccessTeamFeature(u"crm"));
    EXPECT_TRUE(store.canAccessTeamFeature(u"maps"));
    EXPECT_FALSE(store.canAccessTeamFeature(u"not_a_key"));
    EXPECT_FALSE(store.isTeamManager());

    finish(store.setUserType(QStringLiteral("customer")));
    EXPECT_FALSE(store.isTeamManager());
}

TEST_F(TeamAccessTest, AManagerWithoutTeamManagementIsNoTeamManager) {
    finish(store.setUserType(QStringLiteral("handyman")));
    finish(store.setTeamRole(QStringLiteral("manager")));
    finish(store.setTeamPermissions(json(R"({"team_management":false})")));
    EXPECT_FALSE(store.isTeamManager());
    finish(store.setTeamPermissions(json("{}")));
    EXPECT_TRUE(store.isTeamManager());

    // Stored again under the member role, the map loses team management.
    finish(store.setTeamRole(QStringLiteral("member")));
    finish(store.setTeamPermissions(json(R"({"team_management":true})")));
    EXPECT_FALSE(store.teamPermissions().value(u"team_management").value());
}

TEST_F(TeamAccessTest, RoleAndMapComeBackAfterARestart) {
    finish(store.setTeamRole(QStringLiteral("Manager")));
    finish(store.setTeamPermissions(json(R"({"finance":"yes","ai":false})")));
    EXPECT_EQ(
        preferences.getText(QStringLiteral("TEAM_PERMISSIONS")).value_or(QString()),
        QStringLiteral(R"({"home":true,"exclusive":true,"deals":true,"crm":true,"ai":false,"maps":true,)"
                       R"("intelligence_map":true,"tools":true,"calls":true,"support":true,)"
                       R"("lead_store":false,"finance":true,"team_management":true})"));

    AppStore next(preferences, nullptr, nullptr);
    EXPECT_EQ(next.teamRole(), QStringLiteral("Manager"));
    EXPECT_EQ(next.teamPermissions(), store.teamPermissions());
}

TEST_F(TeamAccessTest, DamagedStoredPermissionsGiveTheRoleDefaults) {
    ASSERT_TRUE(preferences.setText(QStringLiteral("TEAM_ROLE"), QStringLiteral("member")));
    for (const char* stored : {"{not json", "[1,2]", "   ", "\"text\""}) {
        ASSERT_TRUE(preferences.setText(QStringLiteral("TEAM_PERMISSIONS"), QString::fromLatin1(stored)));
        AppStore next(preferences, nullptr, nullptr);
        EXPECT_EQ(next.teamPermissions(), TeamPermissionKeys::defaultsForRole(u"member")) << stored;
    }
}
