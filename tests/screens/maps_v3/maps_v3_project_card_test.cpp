// The map's project card: the starting-price text at its thresholds, the card's lines, save toggle and
// what a screen reader hears.
#include "screens/maps_v3/maps_v3_project_card.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {
// The extra text is spliced in just before the closing brace, so it must be empty or begin with a
// comma; anything else is malformed JSON, and the parse throws before a project is made.
MapsV3Project project(const std::string& extra) {
    return MapsV3Project::fromJson(boost::json::parse(R"({"id":"p1","name":"Marina Vista")" + extra + "}").as_object());
}
}  // namespace

TEST(MapsV3ProjectCard, StartingPriceAtItsThresholds) {
    // The unit is chosen from the raw amount, and rounding comes after: 999999 is below a million,
    // so it is divided by 1000 and 999.999 rounds to 1000K, not 1.0M. Millions keep one decimal,
    // so 2460000 gives 2.46 and then 2.5M.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"999", "Starting from AED 999"},         {"1000", "Starting from AED 1K"},
        {"999999", "Starting from AED 1000K"},    {"1000000", "Starting from AED 1.0M"},
        {"12345678", "Starting from AED 12.3M"},  {"2460000", "Starting from AED 2.5M"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(maps_v3_project_sheet::price(project(std::string(R"(,"startingPriceAed":)") + amount)), text) << amount;
    }
    // With no price key at all the card still gets a text, which its accessible name repeats.
    EXPECT_EQ(maps_v3_project_sheet::price(project("")), QStringLiteral("Price not recorded"));
}

TEST(MapsV3ProjectCard, ShowsWhatThereIsAndItsSavedState) {
    const VirtualCard bare = maps_v3_page::projectCard(project(""), false);
    EXPECT_EQ(bare.key, QStringLiteral("maps-v3-project-p1"));
    // The key must lead back to the project id, so the prefix put on by the card and the one taken
    // off here have to change together.
    EXPECT_EQ(maps_v3_page::projectIdOf(bare.key), QStringLiteral("p1"));
    ASSERT_EQ(bare.subtitle.size(), 1U);
    EXPECT_TRUE(bare.subtitle.front().text.isEmpty());  // no developer and no district: an empty line
    EXPECT_TRUE(bare.pills.empty());
    ASSERT_TRUE(bare.cover.has_value());
    EXPECT_TRUE(bare.cover->picture.address.isEmpty());
    EXPECT_EQ(bare.cover->picture.icon, QStringLiteral("apartment"));
    EXPECT_TRUE(bare.cover->badge.isEmpty());
    EXPECT_EQ(bare.accessibleName, QStringLiteral("Marina Vista, Price not recorded"));
    EXPECT_EQ(bare.accessibleDescription, QStringLiteral("Open project details"));
    EXPECT_EQ(bare.corner->tooltip, QStringLiteral("Save"));
    EXPECT_FALSE(bare.corner->on);

    const MapsV3Project withPhoto =
        project(R"(,"developer":"Emaar","district":"Dubai Marina","availabilityStatus":"Selling",)"
                R"("photo":"/media/projects/p1.jpg","startingPriceAed":850000)");
    // The photo is dereferenced below, so the test stops here if it was not parsed.
    ASSERT_TRUE(withPhoto.photo.has_value());
    const VirtualCard full = maps_v3_page::projectCard(withPhoto, true);
    EXPECT_EQ(full.subtitle.front().text, QStringLiteral("Emaar · Dubai Marina"));
    EXPECT_TRUE(full.pills.empty()) << "the availability stands over the picture";
    EXPECT_EQ(full.cover->badge, QStringLiteral("Selling"));
    // Compared with the parsed photo rather than the literal path, so this holds whatever form the
    // parser gives the address.
    EXPECT_EQ(full.cover->picture.address, *withPhoto.photo);
    EXPECT_EQ(full.corner->tooltip, QStringLiteral("Remove saved"));
    EXPECT_TRUE(full.corner->on);
    EXPECT_EQ(full.accessibleName, QStringLiteral("Marina Vista, Starting from AED 850K"));

    // With only one of developer and district, the text stands alone without the separating dot.
    EXPECT_EQ(maps_v3_page::projectCard(project(R"(,"district":"JVC")"), false).subtitle.front().text,
              QStringLiteral("JVC"));
    // The height grows by 220 a unit of text scale above 1 and stops at 440: 1.5 gives 144 + 110 =
    // 254, while 3.0 would give 584 and is capped.
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(1.0), 144);
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(1.5), 254);
    EXPECT_DOUBLE_EQ(maps_v3_page::compactCardHeight(3.0), 440);
}

TEST(MapsV3ProjectCard, TheRowAndTheTileFollowTheTextScale) {
    const MapsV3Project shown = project(R"(,"startingPriceAed":850000)");
    // The arrow goes between 1.4 and 1.5, but the picture narrows only between 1.5 and 1.6; the
    // 1.5 row keeps the two steps apart.
    const struct {
        double scale;
        int pictureWidth;
        int height;
        bool arrow;
    } rows[] = {{1.0, 122, 144, true}, {1.4, 122, 232, true}, {1.5, 122, 254, false}, {1.6, 96, 276, false},
                {2.0, 96, 364, false}, {3.0, 96, 440, false}};
    for (const auto& row : rows) {
        // The third argument picks the compact row, with its picture along the start edge; false,
        // further down, gives the tile.
        const VirtualCard card = maps_v3_page::projectCard(shown, false, true, row.scale);
        ASSERT_TRUE(card.cover.has_value());
        EXPECT_TRUE(card.cover->alongStart) << row.scale;
        EXPECT_EQ(card.cover->picture.size.width(), row.pictureWidth) << row.scale;
        EXPECT_EQ(card.minHeight, row.height) << row.scale;
        ASSERT_EQ(card.lines.size(), 1U);
        EXPECT_EQ(card.lines.front().trailingIcon.isEmpty(), !row.arrow) << row.scale;
        EXPECT_TRUE(card.lines.front().icon.isEmpty());
    }
    const VirtualCard tile = maps_v3_page::projectCard(shown, false, false, 1.0);
    ASSERT_TRUE(tile.cover.has_value());
    EXPECT_FALSE(tile.cover->alongStart) << "a tile's picture spans its width above the texts";
    EXPECT_TRUE(tile.cover->fills) << "the picture takes the height the texts leave";
    // The tile is 310 high, and 125 more a unit of text scale above 1.
    for (const auto& [scale, height] : {std::pair{1.0, 310}, std::pair{0.9, 310}, std::pair{1.8, 410}}) {
        // A scale below 1 does not shrink the tile: 0.9 stays at 310 instead of 297.5, while 1.8
        // gives 310 + 0.8 × 125 = 410.
        EXPECT_EQ(maps_v3_page::projectCard(shown, false, false, scale).minHeight, height) << scale;
    }
}
