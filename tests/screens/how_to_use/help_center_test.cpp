// The Help Center's card heights by text scale and its columns.
#include "screens/how_to_use/how_to_use_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpCenter, CardHeightFollowsTheTextScaleWithinItsBounds) {
    const std::pair<double, int> cases[] = {{0.8, 218}, {1.0, 218}, {1.5, 257}, {2.0, 296}, {3.0, 296}};
    for (const auto& [scale, height] : cases) {
        EXPECT_EQ(help_center::cardHeight(scale), height) << scale;
    }
    EXPECT_EQ(help_center::columns(270), 1);
    EXPECT_EQ(help_center::columns(552), 2);
    EXPECT_EQ(help_center::columns(1088), 4);
}

}  // namespace
