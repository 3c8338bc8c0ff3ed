// The real zelto_app against the stand-in back end with the maps rollout on the third generation: the
// Zelto Maps section shows the project map (its catalogue from a public maps service of this test, which
// the main back end's missing catalogue falls back to); gold promoted pins and the "Promoted" shortcut
// that filters the map to Emaar and clears on a second click; a group that zooms in on a click; radius and
// transit stations; the list, grid and saved views with a bookmarked card in "Saved"; in English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "http_stub/scripted_response.h"
#include "http_stub/stub_server.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// 300 projects around Dubai, a third of them Emaar's, priced from 600K.
std::string catalogue(int count) {
    static const char* developers[] = {"Emaar Properties", "Sobha Realty", "Azizi Developments"};
    static const char* brands[] = {"emaar-properties", "sobha-realty", "azizi-developments"};
    boost::json::array items;
    for (int i = 0; i < count; ++i) {
        items.push_back(boost::json::object{
            {"id", "v3-" + std::to_string(i)},
            {"name", "Tower " + std::to_string(i)},
            {"developer", developers[i % 3]},
            {"developerBrandId", brands[i % 3]},
            {"district", i % 2 == 0 ? "Dubai Marina" : "Business Bay"},
            {"coordinates", boost::json::object{{"latitude", 25.05 + (i % 20) * 0.012},
                                                {"longitude", 55.12 + (i / 20) * 0.015}}},
            {"startingPriceAed", 600000 + i * 25000},
            {"availabilityStatus", "Selling"}});
    }
    return boost::json::serialize(items);
}

void servePublicMaps(StubServer& server) {
    server.on("GET", QStringLiteral("/api/maps/v2/projects"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"items":)" + catalogue(100) + R"(,"page":{"total":300}})");
    });
    server.on("GET", QStringLiteral("/api/maps/v2/map-catalogue"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"items":)" + catalogue(300) + R"(,"count":300})");
    });
    server.on("GET", QStringLiteral("/api/maps/v2/transport/stations"), [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, R"({"items":[{"name":"Union","latitude":25.266,"longitude":55.314},)"
                 R"({"name":"Burj Khalifa/Dubai Mall","latitude":25.201,"longitude":55.269},)"
                 R"({"name":"Expo 2020","latitude":24.963,"longitude":55.146,"status":"PLANNED"}],"page":{}})");
    });
}

}  // namespace

TEST(MapsV3Road, SeedCatalogueShortcutsTransitAndViews) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        // The stand-in's own catalogue answers 404, so the app falls back to this test's public maps service.
        DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("maps-v3-fallback")});
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        StubServer publicMaps;
        servePublicMaps(publicMaps);
        publicMaps.start();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString showEmaar = (english ? QStringLiteral("Show projects") : QStringLiteral("عرض المشاريع")) +
                                  QStringLiteral(": Emaar Properties");
        const QString group = english ? QStringLiteral("2 projects · 2 promoted") : QStringLiteral("2 المشاريع · 2 مروّج");
        const QString firstCard = QStringLiteral("Tower 0, ") +
                                  (english ? QStringLiteral("Starting from AED 600K") : QStringLiteral("ابتداءً من AED 600K"));
        const auto radius = [english](int km) {
            return english ? QStringLiteral("Radius %1 km").arg(km) : QStringLiteral("نطاق %1 كم").arg(km);
        };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString clearPromotion = english ? QStringLiteral("Clear promotion filter") : QStringLiteral("إزالة فلتر العرض");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            // The maps guide greets a first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
            QStringLiteral("wait ") + say("All projects"),
            // The map's tiles come in off the main thread, with no sign on screen.
            QStringLiteral("pause 2500"),
            shot("maps-v3-catalogue"),
            // The promoted developer's shortcut filters the map to it and fits; a second click clears.
            QStringLiteral("wait ") + showEmaar,
            QStringLiteral("click ") + showEmaar,
            QStringLiteral("wait ") + clearPromotion,
            // The camera flies to the results and rests; the markers cluster after it, with no sign on screen.
            QStringLiteral("pause 1500"),
            shot("maps-v3-promoted"),
            // A group of promoted projects zooms in on a click.
            QStringLiteral("click ") + group,
            // The camera flies in and rests; its markers cluster again after it.
            QStringLiteral("pause 1500"),
            shot("maps-v3-group"),
            QStringLiteral("click ") + clearPromotion,
            QStringLiteral("wait ") + showEmaar,
            // Radius and transit.
            QStringLiteral("click ") + say("Radius off"),
            QStringLiteral("wait ") + radius(2),
            QStringLiteral("click ") + say("Show transit"),
            QStringLiteral("wait ") + say("Hide transit"),
            // The transit lines load and draw after the button turns, with no sign on screen.
            QStringLiteral("pause 1500"),
            shot("maps-v3-transit"),
            // The radius goes round to off: the whole catalogue again.
            QStringLiteral("click ") + radius(2),
            QStringLiteral("wait ") + radius(5),
            QStringLiteral("click ") + radius(5),
            QStringLiteral("wait ") + radius(10),
            QStringLiteral("click ") + radius(10),
            QStringLiteral("wait ") + say("Radius off"),
            // The list, a bookmark, and the saved view holding it.
            QStringLiteral("click ") + say("List"),
            QStringLiteral("press ") + say("Save") + QStringLiteral(" on ") + firstCard,
            shot("maps-v3-list"),
            QStringLiteral("click ") + say("Saved"),
            QStringLiteral("wait ") + say("Saved projects"),
            QStringLiteral("wait ") + firstCard,
            shot("maps-v3-saved"),
            QStringLiteral("click ") + say("Grid"),
            shot("maps-v3-grid"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=127.0.0.1:%1").arg(publicMaps.port())});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

// The home's "Emaar on the map" promotion opens the map filtered to Emaar (its shortcut shows selected);
// the dark basemap stored by an earlier run is the one the map opens with. This road runs over the
// stand-in's own catalogue ("zelto/maps/v3/projects" and "map-catalogue"): the campaign's developer is
// the one the catalogue names, so the filter keeps every Emaar project of it.
TEST(MapsV3Road, HomePromotionOpensTheMapOnItsDeveloperInTheStoredStyle) {
    const QDir pictures(e2e::picturesDir());
    qputenv("ZELTO_DEMO_MAP_MODE", "v3");
    DemoBackendProcess backend;
    qunsetenv("ZELTO_DEMO_MAP_MODE");
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(),
                                      e2e::languageAndTheme(true, false) + R"(,"maps_v3_style_v1":"dark")"));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("window 1440x900"),
        QStringLiteral("wait Find a page or tool"),
        QStringLiteral("click Home"),
        QStringLiteral("reveal Featured for you"),
        // The carousel turns its cards by itself; the Emaar card comes round.
        QStringLiteral("click Next promotion"),
        QStringLiteral("wait Emaar on the map"),
        QStringLiteral("shot ") + pictures.filePath(QStringLiteral("maps-v3-home-carousel-en.png")),
        QStringLiteral("click Emaar on the map"),
        QStringLiteral("wait Clear promotion filter"),
        QStringLiteral("wait 547 projects · 536 on map"),
        // The camera flies to the developer's projects; its tiles come in off the main thread after it.
        QStringLiteral("pause 2000"),
        QStringLiteral("shot ") + pictures.filePath(QStringLiteral("maps-v3-home-promotion-dark-style-en.png")),
        // Back to the home the map was opened from.
        QStringLiteral("click Back"),
        QStringLiteral("gone Clear promotion filter"),
        QStringLiteral("wait Featured for you"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(
        dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
        {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
         QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
}
