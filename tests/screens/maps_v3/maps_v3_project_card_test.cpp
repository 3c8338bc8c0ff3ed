// The map's project card: the starting-price text at its thresholds, the card's lines, save toggle and
// what a screen reader hears.
#include "screens/maps_v3/maps_v3_project_card.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {
MapsV3Project project(const std::string& extra) {
    return MapsV3Project::fromJson(boost::json::parse(R"({"id":"p1","name":"Marina Vista")" + extra + "}").as_object());
}
}  // namespace

TEST(MapsV3ProjectCard, StartingPriceAtItsThresholds) {
    const std::vector<std::pair<const char*, QString>> cases = {
        {"999", "Starting from AED 999"},         {"1000", "Starting from AED 1K"},
        {"999999", "Starting from AED 1000K"},    {"1000000", "Starting from AED 1.0M"},
        {"12345678", "Starting from AED 12.3M"},  {"2460000", "Starting from AED 2.5M"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(maps_v3_project_sheet::price(project(std::string(R"(,"startingPriceAed":)") + amount)), text) << amount;
    }
    EXPECT_EQ(maps_v3_project_sheet::price(project("")), QStringLiteral("Price not recorded"));
}

TEST(MapsV3ProjectCard, ShowsWhatThereIsAndItsSavedState) {
    const VirtualCard bare = maps_v3_page::projectCard(project(""), false);
    EXPECT_EQ(bare.key, QStringLiteral("maps-v3-project-p1"));
    EXPECT_EQ(maps_v3_page::projectIdOf(bare.key), QStringLiteral("p1"));
    ASSERT_EQ(bare.subtitle.size(), 1U);
    EXPECT_TRUE(bare.subtitle.front().text.isEmpty());  // no developer and no district: an empty line
    EXPECT_TRUE(bare.pills.empty());
    EXPECT_TRUE(bare.picture->address.isEmpty());
    EXPECT_EQ(bare.accessibleName, QStringLiteral("Marina Vista, Price not recorded"));
    EXPECT_EQ(bare.accessibleDescription, QStringLiteral("Open project details"));
    EXPECT_EQ(bare.corner->tooltip, QStringLiteral("Save"));
    EXPECT_FALSE(bare.corner->on);

    const MapsV3Project withPhoto =
        project(R"(,"developer":"Emaar","district":"Dubai Marina","availabilityStatus":"Selling",)"
                R"("photo":"/media/projects/p1.jpg","startingPriceAed":850000)");
    ASSERT_TRUE(withPhoto.photo.has_value());
    const VirtualCard full = maps_v3_page::projectCard(withPhoto, true);
    EXPECT_EQ(full.subtitle.front().text, QStringLiteral("Emaar · Dubai Marina"));
    ASSERT_EQ(full.pills.size(), 1U);
    EXPECT_EQ(full.pills.front().text, QStringLiteral("Selling"));
    EXPECT_EQ(full.picture->address, *withPhoto.photo);
    EXPECT_EQ(full.corner->tooltip, QStringLiteral("Remove saved"));
    EXPECT_TRUE(full.corner->on);
    EXPECT_EQ(full.accessibleName, QStringLiteral("Marina Vista, Starting from AED 850K"));

    EXPECT_EQ(maps_v3_page::projectCard(project(R"(,"district":"JVC")"), false).subtitle.front().text,
              QStringLiteral("JVC"));
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(1.0), 144);
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(1.5), 254);
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(3.0), 440);
}
