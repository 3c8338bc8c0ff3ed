// The real zelto_app against the stand-in back end: an agent opens the notifications panel from the
// workspace header, taps a deal case notification, lands on that deal case's page above the panel, and
// comes back to the list when it goes back.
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

TEST(NotificationRoad, ADealCaseNotificationOpensItsDealCase) {
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("click Notifications"),
        QStringLiteral("wait Deal case approved, SPA stage approved for deal case 5060."),
        QStringLiteral("click Deal case approved, SPA stage approved for deal case 5060."),
        QStringLiteral("wait Deal details"),
        QStringLiteral("gone Deal case approved, SPA stage approved for deal case 5060."),
        QStringLiteral("click Back"),
        QStringLiteral("wait Deal case approved, SPA stage approved for deal case 5060."),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    // The read marking, waited for, then the deal case's own request for its detail.
    EXPECT_EQ(record.requests(QStringLiteral("/api/booking-detail ")).size(), 2) << record.text();
}

// The panel in English and Arabic, light and dark: its rows painted as cards, mirrored in Arabic.
TEST(NotificationRoad, ThePanelInBothLanguagesAndThemes) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QDir pictures(e2e::picturesDir());
    QDir().mkpath(pictures.path());
    for (const bool english : {true, false}) {
        for (const bool dark : {false, true}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
            const QByteArray language = english ? "en" : "ar";
            ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, dark)));
            const QString picture = pictures.filePath(QStringLiteral("notifications-%1-%2.png")
                                                          .arg(QString::fromLatin1(language), dark ? "dark" : "light"));
            const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
                QStringLiteral("click ") + e2e::inLanguage(english, "Notifications"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Mark all as Read"),
                QStringLiteral("shot ") + picture,
                QStringLiteral("quit"),
            };
            const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::xvfbWhereInstalled);
            ASSERT_TRUE(run.finished) << run.log.toStdString();
            ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
            EXPECT_GE(QImage(picture).width(), 900) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
