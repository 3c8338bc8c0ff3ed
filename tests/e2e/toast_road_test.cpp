// The real zelto_app against the stand-in back end at 1280 × 720: the toast that greets a sign-in stands
// below the header of the home page, its actions ("Add Deal") in view beside it; pictures in English in
// the light theme and in Arabic in the dark one (the toast host's own test holds the placement).
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(ToastRoad, TheSignInToastLeavesTheHeadersActionsInView) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString picture =
            pictures.filePath(QStringLiteral("toast-home") +
                              (english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png")));
        const QString addDeal = e2e::inLanguage(english, "Add Deal");
        const QStringList steps =
            QStringList{QStringLiteral("window 1280x720")} + e2e::agentSignInSteps(english) +
            QStringList{
                QStringLiteral("wait ") + e2e::inLanguage(english, "Your Account signed in successfully."),
                QStringLiteral("wait ") + addDeal,
                QStringLiteral("shot ") + picture,
                QStringLiteral("quit"),
            };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        e2e::keepPicture(picture);
    }
}

}  // namespace
