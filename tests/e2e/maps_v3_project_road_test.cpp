// The real zelto_app against the stand-in back end in the third-generation map mode: a project's marker
// opens its project page, whose tabs load on their own (the stand-in fails the intelligence load's first
// tries: its tab shows the unavailable panel and Retry while the overview, contacts and location work,
// and Retry brings it), a photo of the Media tab opens in the viewer and zooms in, then "Back to map";
// in English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

namespace {
// A project of the stand-in whose name shares no word with any other project.
const QString kProject = QStringLiteral("قصر الرمال");
}  // namespace

TEST(MapsV3ProjectRoad, AMarkerOpensTheProjectPageWhoseTabsLoadOnTheirOwn) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        qputenv("ZELTO_DEMO_MAPS_V3_FAIL", "intelligence");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        qunsetenv("ZELTO_DEMO_MAPS_V3_FAIL");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x1000"),  // the location tab's transit card sits above the brochure bar
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
            // One project on the map (on Al Marjan Island, away from the rest): its marker opens the project page.
            QStringLiteral("type ") + say("Project, developer or area") + QStringLiteral(" = ") + kProject,
            // The search applies after its debounce, then the fit flies the camera to its results.
            QStringLiteral("pause 1000"),
            QStringLiteral("click ") + say("Fit results"),
            QStringLiteral("pause 1500"),
            QStringLiteral("click ") + kProject,
            QStringLiteral("wait ") + say("Project details"),
            QStringLiteral("wait ") + say("Ownership"),
            shot("maps-v3-project-overview"),
            QStringLiteral("contrast"),
            // The intelligence load failed on its own; the other tabs have their answers.
            QStringLiteral("click ") + say("Intelligence"),
            QStringLiteral("wait ") + say("This information is currently unavailable."),
            shot("maps-v3-project-intelligence-failed"),
            QStringLiteral("click ") + say("Contacts"),
            QStringLiteral("wait ") + say("Call"),
            shot("maps-v3-project-contacts"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + say("Payment"),
            QStringLiteral("wait ") + say("Payment plan"),
            shot("maps-v3-project-payment"),
            QStringLiteral("click ") + say("Developer"),
            QStringLiteral("wait ") + say("Developer & seller"),
            shot("maps-v3-project-developer"),
            QStringLiteral("click ") + say("Location / Transit"),
            QStringLiteral("wait ") + say("Transit layers"),
            shot("maps-v3-project-location"),
            // A photo opens in the viewer, which zooms in.
            QStringLiteral("click ") + say("Media"),
            QStringLiteral("wait ") + say("Documents & floor plans"),
            shot("maps-v3-project-media"),
            QStringLiteral("click ") + say("Photos") + QStringLiteral(" 2"),  // the first gallery picture
            QStringLiteral("wait ") + say("Zoom in"),
            QStringLiteral("click ") + say("Zoom in"),
            QStringLiteral("click ") + say("Zoom in"),
            shot("maps-v3-project-photo-zoomed"),
            QStringLiteral("click ") + say("Close"),
            QStringLiteral("gone ") + say("Zoom in"),
            // Retry brings the intelligence.
            QStringLiteral("click ") + say("Intelligence"),
            QStringLiteral("click ") + say("Retry"),
            QStringLiteral("wait ") + say("Project sales"),
            shot("maps-v3-project-intelligence"),
            QStringLiteral("click ") + say("Back to map"),
            QStringLiteral("gone ") + say("Project details"),
            QStringLiteral("wait ") + say("Fit results"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
             QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}
