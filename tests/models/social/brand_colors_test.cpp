// Brand colour texts read leniently and written as "#RRGGBB", and the palette a profile gives.
#include "models/social/yevo_brand_colors.h"

#include <gtest/gtest.h>

TEST(YevoBrandColors, ParsesHexLeniently) {
    struct Case {
        const char* text;
        std::uint32_t argb;
    };
    // Six digits get an opaque alpha, so 35c9b7 becomes 0xFF35C9B7, while eight are read alpha
    // first and #80FF0000 keeps its 0x80. Three or seven digits give kAccent. "+1234567" is eight
    // characters long, so the length alone cannot reject it: the sign has to fail as a digit.
    const Case cases[] = {
        {"35c9b7", 0xFF35C9B7},     {"#35C9B7", 0xFF35C9B7},   {"  #35c9b7  ", 0xFF35C9B7}, {"##35C9B7", 0xFF35C9B7},
        {"#80FF0000", 0x80FF0000},  {"#FFF", yevo_brand::kAccent}, {"", yevo_brand::kAccent}, {"#", yevo_brand::kAccent},
        {"GHIJKL", yevo_brand::kAccent}, {"#1234567", yevo_brand::kAccent}, {"+1234567", yevo_brand::kAccent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(yevoParseHex(QString::fromLatin1(c.text)), c.argb) << c.text;
    }
}

TEST(YevoBrandColors, WritesSixUpperCaseDigitsWithoutAlpha) {
    EXPECT_EQ(yevoColorToHex(0xFF0A0B0C), QStringLiteral("#0A0B0C"));
    EXPECT_EQ(yevoColorToHex(0x80FF0000), QStringLiteral("#FF0000"));
    EXPECT_EQ(yevoColorToHex(yevo_brand::kAccent), QStringLiteral("#FF5A1F"));
    // The round trip needs opaque presets: writing drops the alpha and reading puts FF back, so a
    // translucent swatch would fail here.
    for (const std::uint32_t swatch : yevo_brand::presetSwatches()) {
        EXPECT_EQ(yevoParseHex(yevoColorToHex(swatch)), swatch);
    }
}

TEST(YevoBrandColors, PaletteHasAtLeastTwoColours) {
    const QList<std::uint32_t> defaults{yevo_brand::kAccent, yevo_brand::kNavy};
    EXPECT_EQ(yevoBrandPalette(std::optional<YevoBrandProfile>()), defaults);
    YevoBrandProfile profile;
    EXPECT_EQ(yevoBrandPalette(&profile), defaults);
    profile.brandColors = {QStringLiteral("#35C9B7")};
    // A single readable colour goes first and navy fills the second place.
    EXPECT_EQ(yevoBrandPalette(&profile), (QList<std::uint32_t>{0xFF35C9B7, yevo_brand::kNavy}));
    profile.brandColors = {QStringLiteral("nope"), QStringLiteral("#35C9B7")};
    // An unreadable text keeps its place as kAccent instead of being dropped, so there are already
    // two colours and navy is not added.
    EXPECT_EQ(yevoBrandPalette(&profile), (QList<std::uint32_t>{yevo_brand::kAccent, 0xFF35C9B7}));
    profile.brandColors = {QStringLiteral("#111111"), QStringLiteral("#222222"), QStringLiteral("#333333")};
    EXPECT_EQ(yevoBrandPalette(&profile).size(), 3);
}
