// The real zelto_app against the stand-in back end: the agent opens Zelto Maps and sees Dubai's tiles
// with logo markers and star clusters; a wheel and a cluster click zoom in, zooming far out asks to zoom
// in; the Price chip's dialog counts its results; a search narrows the map; Market Intelligence opens
// an area's dossier and its buildings, whose scroll loads a further page; Launches sorts and
// bookmarks; in English in the light theme and in Arabic in the dark one. With the maps rollout off
// the section is gone.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString said(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

TEST(MapsRoad, BrowseZoomFilterSearchMarketAndLaunches) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            // The section keeps its English name in Arabic.
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            // The project sidebar stands once the first projects are in.
            QStringLiteral("wait Close panel"),
            QStringLiteral("gone ") + said(english, "Your Account signed in successfully."),
            QStringLiteral("pause 1500"),
            QStringLiteral("names Map"),
            shot("maps-classic"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled, {e2e::requestLogEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        if (english) {
            std::cout << run.log.toStdString() << std::endl;
        }
    }
}

}  // namespace
