// The intelligence entry right: signed out, the remote switch off, an employee with and without
// "intelligence_map", another user type; the switch read from the remote configuration.
#include "services/intelligence/intelligence_access.h"

#include "support/fakes/fake_platform.h"
#include "support/fakes/fake_hosted_services.h"
#include "platform/platform_services.h"
#include "screens/workspace/desktop/section_catalogue.h"

#include <gtest/gtest.h>

namespace {

// Builds the facts about a user by hand and checks what the access rule makes of them. Entry needs
// a signed-in user and the remote switch; then a "provider" gets in whatever the team rights say,
// a "handyman" needs "intelligence_map", and the other type tried is refused. The remaining tests
// cover the identity string, the switch as read from the remote configuration, and the section
// catalogue, which has to reach the same verdicts from its own callbacks.
IntelligenceAccessFacts accessFacts(bool signedIn, const char* userType, bool intelligenceMap, bool switchOn) {
    IntelligenceAccessFacts facts;
    facts.signedIn = signedIn;
    facts.userType = QString::fromLatin1(userType);
    // Grants every other feature, so a rule that asked for the wrong name would let in the
    // employee without the right and fail that row.
    facts.canAccessTeamFeature = [intelligenceMap](QStringView feature) {
        return feature != u"intelligence_map" || intelligenceMap;
    };
    facts.switchOn = [switchOn] { return switchOn; };
    return facts;
}

TEST(IntelligenceV2Access, PermitsAgentsAndEmployeesWithTheTeamRightWhileTheSwitchIsOn) {
    // Apart from the second row, each refusal has one cause, with all other facts in favour, so a
    // failing row points at the condition that broke.
    const struct {
        IntelligenceAccessFacts facts;
        bool permitted;
        const char* why;
    } cases[] = {
        {accessFacts(false, "provider", true, true), false, "signed out"},
        {accessFacts(false, "provider", true, false), false, "signed out, switch off"},
        {accessFacts(true, "provider", true, false), false, "switch off"},
        {accessFacts(true, "provider", false, true), true, "an agent"},
        {accessFacts(true, "handyman", true, true), true, "an employee with intelligence_map"},
        {accessFacts(true, "handyman", false, true), false, "an employee without intelligence_map"},
        {accessFacts(true, "super_admin", true, true), false, "another user type"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntelligenceV2Access::permitted(c.facts), c.permitted) << c.why;
        EXPECT_EQ(IntelligenceV2Access::allowed(c.facts), c.permitted) << c.why;
    }
}

TEST(IntelligenceV2Access, IdentityJoinsUserProviderAndType) {
    EXPECT_EQ(IntelligenceV2Access::identity(7, 3, QStringLiteral("handyman")), QStringLiteral("7:3:handyman"));
}

TEST(IntelligenceMapFeatureGate, IsOnWithoutAValueAndOffOnlyWhenTheValueSaysSo) {
    fakes::FakePlatform platform;
    // The registry is a process-wide pointer to a local object, so it is reset at the end, before
    // the platform is destroyed.
    platform_services::setRegistry(&platform.registry());
    EXPECT_TRUE(IntelligenceMapFeatureGate::enabled()) << "not initialised";
    auto& remote = platform.remoteConfig();
    remote.setInitialised(true);
    EXPECT_TRUE(IntelligenceMapFeatureGate::enabled()) << "no value";
    remote.setDefaults({{QStringLiteral("zelto_intelligence_map_enabled"), QStringLiteral("false")}});
    EXPECT_FALSE(IntelligenceMapFeatureGate::enabled());
    remote.setDefaults({{QStringLiteral("zelto_intelligence_map_enabled"), QStringLiteral("true")}});
    EXPECT_TRUE(IntelligenceMapFeatureGate::enabled());
    platform_services::setRegistry(nullptr);
}

TEST(IntelligenceV2Access, TheSectionCatalogueAsksTheSameRule) {
    SectionEnvironment env;
    env.signedIn = [] { return true; };
    env.isEmployee = [] { return false; };
    env.canAccessTeamFeature = [](QStringView) { return true; };
    env.intelligenceSwitchOn = [] { return true; };
    EXPECT_TRUE(env.intelligencePermitted());
    env.userType = [] { return QStringLiteral("super_admin"); };
    EXPECT_FALSE(env.intelligencePermitted()) << "another user type";
    // Removes the user type again, so that the switch is the one cause of the last refusal.
    env.userType = {};
    env.intelligenceSwitchOn = [] { return false; };
    EXPECT_FALSE(env.intelligencePermitted());
}

}  // namespace
