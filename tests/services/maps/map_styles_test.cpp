// The basemap styles, the CARTO key's resolution and encoding, and the third-generation templates.
#include "services/maps/map_styles.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "store/store_services.h"
#include "utils/dotenv.h"

#include <gtest/gtest.h>

namespace {

// The map settings live in state shared by the whole process: the text held by appEnv() and the
// configured CARTO key. Style templates are built from that state when a test asks for them, so
// each test loads its settings first and then reads the URLs, and the fixture clears both around
// it.
class MapStylesTest : public ::testing::Test {
protected:
    // Loading an empty text replaces whatever an earlier test loaded, so a test starts with the
    // default hosts and no key from the settings.
    void SetUp() override { appEnv().loadFromString(QString()); }
    void TearDown() override {
        appEnv().loadFromString(QString());
        // The configured key is held apart from appEnv(), so clearing the settings would leave it
        // in place for the next test.
        map_styles::setCartoBasemapEnvironmentKey(std::nullopt);
    }
};

}  // namespace

TEST_F(MapStylesTest, TableHasFourStylesWithFixedPathsAndTheOpenStreetMapFallback) {
    const auto styles = map_styles::kMapStyles();
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0].label, "Metro");
    EXPECT_EQ(styles[0].urlTemplate(), "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    // With no key set the template still ends in "?key=", with nothing after it.
    EXPECT_EQ(styles[1].urlTemplate(), "https://{s}.basemaps.cartocdn.com/dark_all/{z}/{x}/{y}{r}.png?key=");
    EXPECT_EQ(styles[1].subdomains, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(styles[2].urlTemplate(), "https://{s}.basemaps.cartocdn.com/light_all/{z}/{x}/{y}{r}.png?key=");
    // The Esri path puts the row before the column, {z}/{y}/{x}, unlike the other three. Swapping
    // them would ask for the wrong tiles.
    EXPECT_EQ(styles[3].urlTemplate(),
              "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}");
    // Every style falls back to the first one's tiles, and that includes the first style itself.
    for (const auto& style : styles) {
        EXPECT_EQ(style.fallbackUrl, styles[0].tileUrl);
    }
    // The fixture does not reset this notifier, so a test that changes it has to put dark back.
    EXPECT_EQ(map_styles::mapStyleNotifier().value(), MapStyle::dark);
    const std::pair<MapStyle, const char*> looks[] = {{MapStyle::metro, "map_outlined"},
                                                      {MapStyle::dark, "dark_mode"},
                                                      {MapStyle::light, "light_mode"},
                                                      {MapStyle::satellite, "satellite_alt"}};
    for (const auto& [style, icon] : looks) {
        EXPECT_EQ(map_styles::configFor(style).icon, QString::fromLatin1(icon));
    }
    EXPECT_EQ(toString(MapStyle::satellite), QStringLiteral("MapStyle.satellite"));
    EXPECT_EQ(toString(MapStyle::metro), QStringLiteral("MapStyle.metro"));
    // Hosts are settings; the paths stay.
    appEnv().loadFromString(QStringLiteral("ZELTO_MAP_ESRI_TILE_ORIGIN=http://127.0.0.1:9/sat/\n"
                                           "ZELTO_MAP_CARTO_TILE_ORIGIN=http://127.0.0.1:9/carto\n"
                                           "CARTO_BASEMAP_API_KEY=k1"));
    // The origin was given with a trailing slash and the result has a single one. The CARTO origin
    // below has none and gets one, so both spellings work.
    EXPECT_EQ(map_styles::configFor(MapStyle::satellite).urlTemplate(),
              "http://127.0.0.1:9/sat/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}");
    // Plain http still carries the key here because the host is the local machine.
    EXPECT_EQ(map_styles::configFor(MapStyle::light).urlTemplate(),
              "http://127.0.0.1:9/carto/light_all/{z}/{x}/{y}{r}.png?key=k1");
    // The key never goes in clear to another machine.
    appEnv().loadFromString(QStringLiteral("ZELTO_MAP_CARTO_TILE_ORIGIN=http://tiles.example\nCARTO_BASEMAP_API_KEY=k1"));
    // Same key, but plain http to a host that is not local: the parameter stays and its value is
    // left empty.
    EXPECT_EQ(map_styles::configFor(MapStyle::dark).urlTemplate(), "http://tiles.example/dark_all/{z}/{x}/{y}{r}.png?key=");
}

TEST_F(MapStylesTest, TheConfiguredKeyWinsTrimmedAndIsEncodedAsAQueryComponent) {
    // The spaces around the value must not reach the URL, so the key reads as "env-key".
    appEnv().loadFromString(QStringLiteral("CARTO_BASEMAP_API_KEY= env-key "));
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "env-key");
    // Only the outer spaces are trimmed. The one inside the key stays and is dealt with by the
    // encoding.
    map_styles::setCartoBasemapEnvironmentKey(QStringLiteral("  conf+ig/ured key "));
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "conf+ig/ured key");
    // "+" becomes %2B, "/" becomes %2F and the space becomes "+". A raw "+" in a query would be
    // read back as a space and give a different key.
    EXPECT_TRUE(map_styles::cartoRasterTileUrl("dark_all").endsWith("?key=conf%2Big%2Fured+key"));
    // A blank configured key counts as none, so the lookup falls through to the one in the
    // settings.
    map_styles::setCartoBasemapEnvironmentKey(QStringLiteral("   "));
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "env-key");
    map_styles::setCartoBasemapEnvironmentKey(std::nullopt);
    appEnv().loadFromString(QString());
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "");
    // The resolving step takes both candidates as arguments, so it can be checked without touching
    // the shared state: no configured key, then " x " trimmed.
    EXPECT_EQ(map_styles::resolveCartoBasemapApiKey(std::nullopt, " x "), "x");
    // Applying the back end's configuration hands its key to the maps.
    StoreServices stores;
    stores.setCartoBasemapKey(QStringLiteral(" from-config "));
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "from-config");
    // A configuration without a key must also withdraw the one applied before it. The settings are
    // empty at this point, so nothing is left.
    stores.setCartoBasemapKey(std::nullopt);
    EXPECT_EQ(map_styles::cartoBasemapApiKey(), "");
}

TEST_F(MapStylesTest, CartoKeyRuleAndLanguage) {
    using namespace MapsV3BasemapConfig;
    const QString dark = QStringLiteral("https://{s}.basemaps.cartocdn.com/dark_all/{z}/{x}/{y}@2x.png");
    struct Case {
        QString url;
        QString key;
        QString expected;
    };
    // An existing key is kept. A bare "?" takes the key without "&", while "?x=1" needs one. The
    // key goes before the first "#", since what follows is the fragment and is not sent. Hosts
    // compare without regard to case, and the bare domain counts as well as its subdomains. Plain
    // http, another host or a blank key leave the URL as it was.
    const Case cases[] = {
        {dark, "abc", dark + "?key=abc"},
        {dark, "a b", dark + "?key=a+b"},
        {dark + "?key=old", "abc", dark + "?key=old"},
        {dark + "?", "abc", dark + "?key=abc"},
        {dark + "?x=1", "abc", dark + "?x=1&key=abc"},
        {dark + "#frag#more", "abc", dark + "?key=abc#frag#more"},
        {"HTTPS://A.BASEMAPS.CARTOCDN.COM/x.png", "k", "HTTPS://A.BASEMAPS.CARTOCDN.COM/x.png?key=k"},
        {"https://basemaps.cartocdn.com/x.png", "k", "https://basemaps.cartocdn.com/x.png?key=k"},
        {"http://a.basemaps.cartocdn.com/x.png", "k", "http://a.basemaps.cartocdn.com/x.png"},
        {"https://tile.openstreetmap.org/{z}/{x}/{y}.png", "k", "https://tile.openstreetmap.org/{z}/{x}/{y}.png"},
        {dark, "   ", dark},
    };
    for (const Case& c : cases) {
        // The URL is printed on failure because the loop would otherwise not tell which row broke.
        EXPECT_EQ(withExistingCartoKey(c.url, c.key), c.expected) << c.url.toStdString();
    }
    // The key set through map_styles is the one the templates below use.
    map_styles::setCartoBasemapEnvironmentKey(QStringLiteral("k"));
    EXPECT_EQ(streetTilesFor("en"), "https://tile.openstreetmap.org/{z}/{x}/{y}.png");  // never a key
    EXPECT_EQ(darkTilesFor("ar"), dark + "?key=k");
    EXPECT_EQ(satelliteTilesFor("en"),
              "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}");
    // The language is lowered and cut at the region, "AR_ae" to "ar". Below, "fr" and an empty
    // language both become "en".
    EXPECT_EQ(localizedTemplate("AR_ae", "https://t/{language}/{z}"), "https://t/ar/{z}");
    EXPECT_EQ(localizedTemplate("fr", "https://t/{language}/{z}"), "https://t/en/{z}");
    // With a second template given, the result here comes from that one, as the first has no
    // {language} to fill.
    EXPECT_EQ(localizedTemplate("", "https://t/{z}", "https://c/{language}/{z}"), "https://c/en/{z}");
    EXPECT_EQ(darkAttributionFor("en"), "© OpenStreetMap contributors · © CARTO");
}
