// The real zelto_app against the stand-in back end: the CRM's deals pipeline (a virtual board), projects,
// developers, clients, tasks and activity pages, their rows painted as cards of the virtual list, in
// English and Arabic, light and dark.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(CrmListsRoad, TheListPagesInBothLanguagesAndThemes) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QDir pictures(e2e::picturesDir());
    QDir().mkpath(pictures.path());
    const char* const pages[] = {"Deals", "Projects", "Developers", "Clients", "Tasks", "Activity"};
    for (const bool english : {true, false}) {
        for (const bool dark : {false, true}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
            const QByteArray language = english ? "en" : "ar";
            ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, dark)));
            QStringList steps = e2e::agentSignInSteps(english) + QStringList{
                QStringLiteral("wait ") + e2e::inLanguage(english, "Find a page or tool"),
                QStringLiteral("click CRM"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Total Leads"),
                // Full screen hides the workspace's own navigation: its "Deals" is another page than the CRM's.
                QStringLiteral("click ") + e2e::inLanguage(english, "Open Full Screen"),
                QStringLiteral("gone ") + e2e::inLanguage(english, "Find a page or tool"),
            };
            QStringList shots;
            for (const char* page : pages) {
                const QString picture = pictures.filePath(QStringLiteral("crm-%1-%2-%3.png")
                                                              .arg(QString::fromLatin1(page).toLower(),
                                                                   QString::fromLatin1(language), dark ? "dark" : "light"));
                shots << picture;
                steps << QStringLiteral("click ") + e2e::inLanguage(english, page)
                      << QStringLiteral("shot ") + picture;
            }
            steps << QStringLiteral("quit");
            const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
            ASSERT_TRUE(run.finished) << run.log.toStdString();
            ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
            for (const QString& picture : shots) {
                EXPECT_GE(QImage(picture).width(), 900) << picture.toStdString();
                e2e::keepPicture(picture);
            }
        }
    }
}

}  // namespace
