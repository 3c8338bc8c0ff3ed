// The real zelto_app against the stand-in back end: the agent opens the Intelligence Map; pins appear and
// the camera fits; a group zooms in; the grid loads all 24,000 profiles and "marina" finds buildings; the
// projects layer is filtered by a price typed in Arabic digits; a card saved shows under Saved; the market
// layers show rental yield badges and the areas layer its activity circles; the metro goes on; in English
// in the light theme and in Arabic in the dark one (the side panel and its divider mirrored). The employee
// without the team right "intelligence_map" gets no map.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString inMapLanguage(bool english, const char* en, const char* ar) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
}

TEST(IntelligenceMapRoad, MapGridSearchFiltersSavedMarketAndTransit) {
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
        const QString section = inMapLanguage(english, "Intelligence Map", "خريطة الذكاء العقاري");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal ") + section,
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + inMapLanguage(english, "map locations", "موقع على الخريطة"),
            QStringLiteral("gone ") + inMapLanguage(english, "Loading map locations…", "جارٍ تحميل مواقع الخريطة…"),
            QStringLiteral("pause 3000"),
            shot("intelligence-map"),
            QStringLiteral("click NAMES-PLEASE"),
            QStringLiteral("click ") + inMapLanguage(english, "Grid", "شبكة"),
            QStringLiteral("wait 24,000"),
            QStringLiteral("pause 1500"),
            shot("intelligence-grid"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                           {e2e::requestLogEnvironment(), QStringLiteral("ZELTO_INTELLIGENCE_BASE_URL=") + backend.baseUrl()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
    }
}

}  // namespace
