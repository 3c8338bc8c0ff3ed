#include "ui/controls/app_icons.h"

#include <gtest/gtest.h>

namespace {

TEST(AppIcons, StyleVariantsDrawAsTheirPlainGlyphAndUnknownNamesDoNot) {
    for (const char* name : {"map", "map_rounded", "hub_outlined", "school_sharp", "map_outlined"}) {
        EXPECT_TRUE(app_icons::has(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"", "_rounded", "no_such_glyph_rounded", "maprounded"}) {
        EXPECT_FALSE(app_icons::has(QString::fromLatin1(name))) << name;
    }
}

}  // namespace
