// The map generation chosen by the module controls, and the map pages' back-button rule.
#include "services/maps/map_experience_resolver.h"
#include "services/module_controls_test_support.h"

#include <boost/json/parse.hpp>

namespace {

using module_controls_test::ModuleControlsFixture;

// Checks which map generation is read from served module controls, and when the map pages show a
// back button. Each resolver case serves a control list, refreshes the service and then resolves.
// The refresh has to come in between, as serving alone only prepares the answer. The button rule
// is a plain value with no service behind it, so its test changes one field at a time.
class MapExperienceResolverTest : public ModuleControlsFixture {};

// Both parts are pasted in as they are, without escaping, so meta must be valid JSON by itself.
std::string controlWith(std::string_view key, std::string_view meta) {
    return R"({"module_key":")" + std::string(key) + R"(","status":"enabled","platform":"all","meta":)" +
           std::string(meta) + "}";
}

TEST_F(MapExperienceResolverTest, ReadsTheWindowsEntryOfTheRolloutControlExactly) {
    const std::pair<const char*, MapExperienceMode> cases[] = {
        {R"({"modes":{"windows":"v3"}})", MapExperienceMode::v3},
        {R"({"modes":{"windows":"V3"}})", MapExperienceMode::classic},
        {R"({"modes":{"windows":" v3"}})", MapExperienceMode::classic},
        {R"({"modes":{"windows":"v2","android":"off"}})", MapExperienceMode::v2},
        {R"({"modes":{"windows":"off"}})", MapExperienceMode::off},
        {R"({"modes":{"windows":"classic"}})", MapExperienceMode::classic},
        {R"({"modes":{"windows":3}})", MapExperienceMode::classic},
        {R"({"modes":"v2"})", MapExperienceMode::classic},
        {R"({"modes":{"android":"v3"}})", MapExperienceMode::classic},
        {R"({})", MapExperienceMode::classic},
    };
    // The value must match exactly: "V3" and " v3" are neither lowered nor trimmed and end up as
    // classic. So do a number, a modes value that is not an object and a missing windows entry.
    // Entries for other platforms have no effect.
    for (const auto& [meta, mode] : cases) {
        serve("[" + controlWith("maps.rollout", meta) + "]");
        refreshNow();
        EXPECT_EQ(MapExperienceResolver::resolve(), mode) << meta;
    }
}

TEST_F(MapExperienceResolverTest, FallsBackToTheParentControlAndToClassicWithoutOne) {
    // Nothing has been served yet, so this is the answer without any control.
    EXPECT_EQ(MapExperienceResolver::resolve(), MapExperienceMode::classic);
    serve("[" + controlWith("maps", R"({"modes":{"windows":"v3"}})") + "]");
    refreshNow();
    // The list holds only the parent "maps" control, whose windows entry then decides.
    EXPECT_EQ(MapExperienceResolver::resolve(&service()), MapExperienceMode::v3);
    // The control's own status plays no part: only its meta decides.
    serve(R"([{"module_key":"maps.rollout","status":"maintenance","platform":"all","meta":{"modes":{"windows":"off"}}}])");
    refreshNow();
    EXPECT_EQ(MapExperienceResolver::resolve(), MapExperienceMode::off);
    EXPECT_EQ(toString(MapExperienceMode::off), QStringLiteral("MapExperienceMode.off"));
}

TEST(MapBackButtonRuleTest, ShowsOnlyOnNarrowWindowsWhenAskedOrWhenThereIsSomewhereToGo) {
    MapBackButtonRule rule{.allowBackButton = true, .showBackButton = false, .hasOnBack = false, .canPop = true};
    EXPECT_TRUE(rule.visible(1099));
    // The limit itself already counts as wide: 1099 shows the button and 1100 does not.
    EXPECT_FALSE(rule.visible(1100));
    rule.canPop = false;
    EXPECT_FALSE(rule.visible(800));
    rule.hasOnBack = true;
    // A back callback is enough by itself, even with no page to pop.
    EXPECT_TRUE(rule.visible(800));
    EXPECT_TRUE(rule.runsOnBack());
    rule.allowBackButton = false;
    EXPECT_FALSE(rule.visible(800));
    // The v3 rule takes no width and ignores allowBackButton, which is false here. A page to pop
    // is not enough for it either, as the next check shows.
    EXPECT_TRUE(rule.visibleOnV3());
    EXPECT_FALSE((MapBackButtonRule{.allowBackButton = true, .canPop = true}).visibleOnV3());
}

}  // namespace
