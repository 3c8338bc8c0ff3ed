// The real zelto_app against the stand-in back end with the third-generation map: a project with a unit
// waits in the brochure tray; its project page's "Generate brochure (1/10)" opens the brochure page; the
// job goes queued, then (the page closed and opened again from the map's tray sheet meanwhile, which
// resumes it) generating and ready on the manual clock; the ready PDF is previewed, saved ("Saved to your
// selected folder.") and shared. In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "http_stub/scripted_response.h"
#include "http_stub/stub_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

std::string brochureCatalogue(int count) {
    boost::json::array items;
    for (int i = 0; i < count; ++i) {
        items.push_back(boost::json::object{
            {"id", "v3-" + std::to_string(i)},
            {"name", "Tower " + std::to_string(i)},
            {"developer", "Emaar Properties"},
            {"district", "Dubai Marina"},
            {"coordinates",
             boost::json::object{{"latitude", 25.05 + i * 0.01}, {"longitude", 55.12 + i * 0.01}}},
            {"startingPriceAed", 900000 + i * 25000}});
    }
    return boost::json::serialize(items);
}

void serveBrochureMaps(StubServer& server) {
    server.on("GET", QStringLiteral("/api/maps/v2/projects"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200,
                                      R"({"items":)" + brochureCatalogue(12) + R"(,"page":{"total":12}})");
    });
    server.on("GET", QStringLiteral("/api/maps/v2/map-catalogue"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"items":)" + brochureCatalogue(12) + R"(,"count":12})");
    });
}

}  // namespace

TEST(MapsV3BrochureRoad, TrayToReadyPdfPreviewSaveAndShare) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("maps-v3-fallback")});
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        StubServer publicMaps;
        serveBrochureMaps(publicMaps);
        publicMaps.start();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // The demo agent (1001) met the maps guide and collected Tower 0 with one of its units.
        ASSERT_TRUE(e2e::storePreferences(
            dir.path(),
            e2e::languageAndTheme(english, !english) +
                R"(,"zelto_guide_seen_v1_agent_maps":true,"maps_v3_brochure_v1:1001":"{\"v3-0\":[\"v3-0-u1\"]}")"));
        const QString record = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        const QString savedPdf = QDir(dir.path()).absoluteFilePath(QStringLiteral("collection.pdf"));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString trayHeading = say("Brochure tray") + QStringLiteral(" (1/10)");
        const QString shortcut = say("Generate brochure") + QStringLiteral(" (1/10)");
        const QString firstCard =
            QStringLiteral("Tower 0, ") +
            (english ? QStringLiteral("Starting from AED 900K") : QStringLiteral("ابتداءً من AED 900K"));
        const QString openTray = QStringLiteral("click ") + say("Brochure tray");
        // The sheet slides in on the application's clock, which only the script moves.
        const QString slideIn = QStringLiteral("clock +1");
        const QStringList steps =
            QStringList{QStringLiteral("clock manual")} + e2e::agentSignInSteps(english) +
            QStringList{
                QStringLiteral("window 1440x900"),
                QStringLiteral("reveal Zelto Maps"),
                QStringLiteral("click Zelto Maps"),
                QStringLiteral("wait ") + say("Fit results"),
                // The catalogue header's shortcut counts the tray.
                QStringLiteral("wait ") + shortcut,
                // Back on the map, its camera rests and its markers cluster, with no sign on screen.
                QStringLiteral("pause 800"),
                shot("maps-v3-brochure-map"),
                // The project page's shortcut counts the tray and opens the brochure page.
                QStringLiteral("row ") + firstCard,
                QStringLiteral("wait ") + shortcut,
                shot("maps-v3-brochure-project-page"),
                QStringLiteral("click ") + shortcut,
                QStringLiteral("wait ") + say("Your property collection"),
                QStringLiteral("wait ") + say("Generate PDF"),
                shot("maps-v3-brochure-form"),
                QStringLiteral("click ") + say("Generate PDF"),
                QStringLiteral("wait ") + say("Preparing brochure…"),
                shot("maps-v3-brochure-queued"),
                // Closing the page leaves the job on the server; opening it again, from the map's tray sheet
                // this time, resumes it.
                QStringLiteral("click ") + say("Back"),
                QStringLiteral("gone ") + say("Your property collection"),
                QStringLiteral("click ") + say("Back to map"),
                QStringLiteral("wait ") + say("Fit results"),
                openTray,
                slideIn,
                QStringLiteral("wait ") + trayHeading,
                QStringLiteral("wait Tower 0"),
                shot("maps-v3-brochure-tray"),
                QStringLiteral("click ") + say("Generate brochure"),
                QStringLiteral("wait ") + say("Generating PDF…"),
                shot("maps-v3-brochure-generating"),
                QStringLiteral("clock +3"),
                QStringLiteral("wait ") + say("Your PDF is ready."),
                shot("maps-v3-brochure-ready"),
                QStringLiteral("contrast"),
                // Preview, save and share.
                QStringLiteral("click ") + say("Preview"),
                QStringLiteral("wait ") + say("Brochure preview"),
                shot("maps-v3-brochure-preview"),
                QStringLiteral("click ") + say("Back"),
                QStringLiteral("wait ") + say("Your PDF is ready."),
                QStringLiteral("pick ") + savedPdf,
                QStringLiteral("click ") + say("Download"),
                QStringLiteral("wait ") + say("Saved to your selected folder."),
                shot("maps-v3-brochure-saved"),
                QStringLiteral("click ") + say("Share"),
                // The share fetches the PDF and opens the copy's folder with no sign on screen.
                QStringLiteral("pause 800"),
                QStringLiteral("quit"),
            };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                           {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=127.0.0.1:%1").arg(publicMaps.port()),
                            QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // The saved file is the service's PDF; the share opened the shared copy's folder.
        QFile pdf(savedPdf);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << run.log.toStdString();
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
        QFile launched(record);
        ASSERT_TRUE(launched.open(QIODevice::ReadOnly)) << run.log.toStdString();
        EXPECT_TRUE(QString::fromUtf8(launched.readAll()).startsWith(QStringLiteral("file:")));
    }
}
