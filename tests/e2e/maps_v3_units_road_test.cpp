// The real zelto_app against the stand-in back end in the third-generation map mode: the project page of
// the stand-in's project with 245 recorded units shows the first 100, "Load more units" brings the next
// 100, the search finds an available unit of each page whose buttons put them into the brochure tray (kept in the
// preferences); on the Media tab a document answered with an HTML page fails and saves nothing, and the
// brochure is saved through the save dialog into the scratch profile; in English in the light theme and in
// Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

TEST(MapsV3UnitsRoad, UnitsLoadMoreAndJoinTheTrayAndADocumentIsSaved) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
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
        const auto recorded = [&](const char* count) -> QString {
            return QStringLiteral("wait ") + QString::fromLatin1(count) + QLatin1Char(' ') + say("recorded units");
        };
        const QString savedPath = QDir(dir.path()).filePath(QStringLiteral("saved/Project brochure.pdf"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("saved")));
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString search = say("Search loaded units");
        const QString select = say("Select unit for tray");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
            QStringLiteral("type ") + say("Project, developer or area") + QStringLiteral(" = Marina Residences"),
            // The catalogue panel's list (it has no name of its own) opens the project from its first row.
            QStringLiteral("row first in  containing Marina Residences"),
            QStringLiteral("wait ") + say("Project details"),
            QStringLiteral("click ") + say("Units"),
            recorded("100 / 245"),
            QStringLiteral("reveal ") + say("Load more units"),
            QStringLiteral("click ") + say("Load more units"),
            QStringLiteral("reveal ") + search,
            QStringLiteral("type ") + search + QStringLiteral(" = C-403"),
            QStringLiteral("press ") + select + QStringLiteral(" on ") + say("Unit") + QStringLiteral(" C-403"),
            QStringLiteral("wait ") + say("Remove from brochure tray") + QStringLiteral(" (1/10)"),
            // A unit of the second page.
            QStringLiteral("type ") + search + QStringLiteral(" = A-3401"),
            QStringLiteral("press ") + select + QStringLiteral(" on ") + say("Unit") + QStringLiteral(" A-3401"),
            shot("maps-v3-project-units"),
            QStringLiteral("contrast"),
            QStringLiteral("type ") + search + QStringLiteral(" ="),
            // A document whose address answers an HTML page fails and saves nothing.
            QStringLiteral("click ") + say("Media"),
            QStringLiteral("wait ") + say("Photos"),
            shot("maps-v3-project-media"),
            QStringLiteral("contrast"),
            QStringLiteral("reveal ") + say("Download") + QStringLiteral(": Fact sheet"),
            QStringLiteral("click ") + say("Download") + QStringLiteral(": Fact sheet"),
            QStringLiteral("wait ") + say("Download failed. Please try again."),
            // The brochure goes where the save dialog says.
            QStringLiteral("pick ") + savedPath,
            QStringLiteral("reveal ") + say("Download") + QStringLiteral(": Project brochure"),
            QStringLiteral("click ") + say("Download") + QStringLiteral(": Project brochure"),
            QStringLiteral("wait ") + say("Saved to your selected folder."),
            shot("maps-v3-project-document-saved"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
             QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

        QFile saved(savedPath);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "the brochure was saved in the scratch profile";
        EXPECT_TRUE(saved.readAll().startsWith("%PDF-"));
        EXPECT_EQ(QDir(dir.path()).filePath(QStringLiteral("saved")), QFileInfo(savedPath).absolutePath());
        EXPECT_EQ(QDir(QDir(dir.path()).filePath(QStringLiteral("saved"))).entryList(QDir::Files).size(), 1)
            << "the HTML page was not saved";
        QFile preferences(QDir(e2e::preferenceFolder(dir.path())).filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
        const QByteArray stored = preferences.readAll();
        const qsizetype tray = stored.indexOf("maps_v3_brochure_v1");
        const QByteArray entry = tray < 0 ? QByteArray() : stored.mid(tray, 80);
        EXPECT_TRUE(entry.contains("1001-u2") && entry.contains("1001-u108")) << "two units joined the tray: "
                                                                            << entry.toStdString();
    }
}
