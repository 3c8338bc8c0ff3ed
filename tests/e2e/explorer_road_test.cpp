// The real zelto_app against the stand-in back end: a launches card opens the project explorer, whose
// tabs show the seeded project's details and whose "View" shows its brochure in the viewer (its Back returns
// to the explorer); "Save brochure" saves it and a second save numbers the name; a document of the media tab
// is shared (the share opens its folder, recorded by the test); a marker of the classic map opens the same page; in the AI
// chat's maps mode a listed project opens the project details sheet, and its "Open in Maps" hands the
// web map search for the project's point to the browser (recorded by the test). In English in the light
// theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "locale/ui_copy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(ExplorerRoad, LaunchCardMarkerAndChatOpenTheProject) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString record = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto said = [english](const char* text) { return e2e::inLanguage(english, text); };
        // The suggestion's button, built around the mode's title.
        const QString switchToMaps =
            english ? QStringLiteral("Switch to Maps")
                    : ui_copy::zeltoArabicDynamicCopy(QStringLiteral("Switch to ") + said("Maps"));
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString launch = QStringLiteral("Aurora Court");
        const QString search = english ? QStringLiteral("Search projects...") : QStringLiteral("بحث المشاريع العقارية...");
        const QStringList steps =
            e2e::agentSignInSteps(english) +
            QStringList{
                QStringLiteral("window 1440x900"),
                QStringLiteral("reveal Zelto Maps"),
                QStringLiteral("click Zelto Maps"),
                QStringLiteral("wait ") + closeGuide,
                QStringLiteral("click ") + closeGuide,
                QStringLiteral("wait Hide projects"),
                QStringLiteral("click Launches"),
                QStringLiteral("wait ") + said("Sort"),
                QStringLiteral("row ") + launch,
                // The explorer: its hero and tabs show the seeded project.
                QStringLiteral("wait ") + said("Save brochure"),
                QStringLiteral("wait ") + said("Project brief"),
                // The card's picture flies into the hero as it is built (380 ms, no sign on screen once it
                // lands).
                QStringLiteral("pause 700"),
                shot("explorer-overview"),
                QStringLiteral("contrast"),
                QStringLiteral("click ") + said("Location"),
                QStringLiteral("wait ") + said("Coordinates"),
                shot("explorer-location"),
                QStringLiteral("click ") + said("Units"),
                QStringLiteral("wait ") + said("Live units"),
                shot("explorer-units"),
                // The developer-network tab, then the brochure in the in-app viewer.
                QStringLiteral("click QOVA"),
                QStringLiteral("wait Hessa Al Marri"),
                shot("explorer-qova"),
                QStringLiteral("click ") + said("View"),
                QStringLiteral("gone ") + said("Save brochure"),
                QStringLiteral("wait ") + launch + QStringLiteral(" brochure"),
                shot("explorer-viewer"),
                // The viewer's Back returns to the explorer.
                QStringLiteral("click ") + said("Back"),
                QStringLiteral("wait ") + said("Save brochure"),
                // Saved twice: the second copy gets a numbered name.
                QStringLiteral("click ") + said("Save brochure"),
                QStringLiteral("wait Brochure.pdf"),
                QStringLiteral("click ") + said("Save brochure"),
                QStringLiteral("wait Brochure (1).pdf"),
                shot("explorer-saved"),
                // A document of the media tab is shared.
                QStringLiteral("click ") + said("Media"),
                QStringLiteral("wait ") + said("Share") + QStringLiteral(" Price list"),
                // (The folder the share opens is read from the launcher's record at the end.)
                QStringLiteral("click ") + said("Share") + QStringLiteral(" Price list"),
                shot("explorer-shared"),
                // The section's own entry brings the maps back.
                QStringLiteral("click Zelto Maps"),
                QStringLiteral("wait ") + said("Sort"),
                QStringLiteral("click Map"),
                QStringLiteral("type ") + search + QStringLiteral(" = ") + launch,
                // A project's own marker opens the same page.
                QStringLiteral("click Aurora Haven 7"),
                QStringLiteral("wait ") + said("Save brochure"),
                QStringLiteral("wait Aurora Haven 7"),
                shot("explorer-from-marker"),
                // Narrower than 1100 pixels the hero stands over the tabs.
                QStringLiteral("window 1000x860"),
                shot("explorer-phone"),
                QStringLiteral("window 1440x900"),
                QStringLiteral("click ") + said("Back"),
                QStringLiteral("reveal ZELTO AI"),
                QStringLiteral("click ZELTO AI"),
                QStringLiteral("wait ") + said("How can I help today?"),
                QStringLiteral("type ") + said("Message") +
                    QStringLiteral(" = Show off-plan launches in JVC"),
                QStringLiteral("key ") + said("Message") + QStringLiteral(" Return"),
                QStringLiteral("wait ") + switchToMaps,
                QStringLiteral("click ") + switchToMaps,
                QStringLiteral("wait ") + said("Live matches"),
                // A pin of the answer's map names its project.
                QStringLiteral("click Grove Point 4"),
                // The details sheet's texts are English in both languages.
                QStringLiteral("wait Open in Maps"),
                shot("explorer-sheet"),
                QStringLiteral("click Media"),
                shot("explorer-sheet-media"),
                QStringLiteral("contrast"),
                // The link goes to the browser within the tap.
                QStringLiteral("click Open in Maps"),
                QStringLiteral("quit"),
            };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                           {e2e::requestLogEnvironment(), QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // Both saves of the brochure are in the downloads folder, the second under a numbered name, and
        // no partial download is left.
        const QDir downloads(QDir(dir.path()).filePath(QStringLiteral("downloads")));
        const QStringList saved = downloads.entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(saved.size(), 2) << saved.join(u',').toStdString() << run.log.toStdString();
        const QRegularExpression numbered(QStringLiteral(R"(^(.+) \(\d+\)(\.pdf)$)"));
        const qsizetype copy = numbered.match(saved.at(0)).hasMatch() ? 0 : 1;
        const QRegularExpressionMatch second = numbered.match(saved.at(copy));
        ASSERT_TRUE(second.hasMatch()) << saved.join(u',').toStdString();
        EXPECT_EQ(second.captured(1) + second.captured(2), saved.at(1 - copy)) << saved.join(u',').toStdString();
        // The share opened the shared file's folder; the browser was handed the web map search for the
        // project's point.
        QFile launched(record);
        ASSERT_TRUE(launched.open(QIODevice::ReadOnly)) << run.log.toStdString();
        QStringList links;
        while (!launched.atEnd()) {
            links.append(QString::fromUtf8(launched.readLine().trimmed()));
        }
        ASSERT_EQ(links.size(), 2) << links.join(u' ').toStdString();
        EXPECT_EQ(QUrl(links.at(0)).scheme(), QStringLiteral("file")) << links.join(u' ').toStdString();
        const QUrl link(links.at(1));
        EXPECT_EQ(link.scheme(), QStringLiteral("https"));
        EXPECT_EQ(link.host(), QStringLiteral("www.google.com"));
        EXPECT_EQ(link.path(), QStringLiteral("/maps/search/"));
        EXPECT_TRUE(link.query().startsWith(QStringLiteral("api=1&query=25."))) << link.toString().toStdString();
    }
}

}  // namespace
