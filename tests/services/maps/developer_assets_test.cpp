// The developer logo lookup: exact keys, keys inside longer names, and the application's own logo for
// every other name.
#include "services/maps/developer_assets.h"

#include <gtest/gtest.h>

namespace {

TEST(DeveloperAssets, NormalisesTheNameAndFindsTheLogo) {
    const std::pair<const char*, const char*> cases[] = {
        {"EMAAR Properties", "assets/developers/emaar.png"},
        {"Emaar & Co.", "assets/developers/emaar.png"},
        {"  emaar  ", "assets/developers/emaar.png"},
        {"Sobha Realty", "assets/developers/sobha.png"},
        {"BINGHATTI", "assets/developers/binghatti.png"},
        {"Sobha by Emaar", "assets/developers/emaar.png"},  // table order decides
        {"Nakheel", "assets/logos/ic_foreground.png"},
        {"إعمار", "assets/logos/ic_foreground.png"},  // Arabic letters only: the empty key
        {"", "assets/logos/ic_foreground.png"},
    };
    for (const auto& [name, asset] : cases) {
        EXPECT_EQ(DeveloperAssets::logoForDeveloper(QString::fromUtf8(name)), QString::fromLatin1(asset)) << name;
    }
    EXPECT_EQ(DeveloperAssets::key(u" Emaar & Co. -- Dubai "), QStringLiteral("emaar and co dubai"));
    EXPECT_EQ(DeveloperAssets::key(u"إعمار"), QString());
}

}  // namespace
