// The real zelto_app against the stand-in back end with the maps rollout on the second generation: the
// map fills page by page and counts the catalogue's projects; "/" moves to the search, "Marina" lists
// eight results and the rest as "+ N more on the map"; a picked result shows its details (the panel on
// a wide window, the sheet on a narrow one); a status chip of the filter sheet narrows the map and shows
// its active chip; the brochure downloads into the downloads folder ("Brochure saved", then "Download
// again"); "Open full explorer" opens the explorer; after a restart the cached catalogue shows at once while the sidebar's refresh runs.
// In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// The stand-in's catalogue: 6,000 items in three pages, one repeated id, the archived and unlocated ones
// left off the map.
constexpr int kShown = 5871;

}  // namespace

TEST(MapsV2Road, CatalogueSearchFiltersDetailsExplorerAndCache) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v2");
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
        const auto projects = [english](int count) -> QString {
            return QString::number(count) + (english ? QStringLiteral(" projects") : QStringLiteral(" مشروعاً"));
        };
        const QString searchHint = english ? QStringLiteral("Search projects, developers, areas…")
                                           : QStringLiteral("ابحث عن المشاريع والمطورين والمناطق…");
        const QString mapName = english ? QStringLiteral("Project map") : QStringLiteral("خريطة المشاريع");
        // Kept in English in both languages.
        const QString moreOnMap = QStringLiteral("+ 297 more on the map");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString firstResult = QStringLiteral("Marina Residences, Binghatti • Jumeirah Village Circle");
        const QString brochureResult = QStringLiteral("Azure Towers II, Azizi Developments • Dubai Marina");
        const QStringList opening = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
        };
        const QStringList first = opening + QStringList{
            // The maps guide greets the first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            // The first page fills the map while the rest load; then the whole catalogue is counted.
            QStringLiteral("wait ") + projects(kShown),
            // The map's tiles come in off the main thread, with no sign on screen.
            QStringLiteral("pause 1500"),
            shot("maps-v2-catalogue"),
            // "/" moves to the search; "Marina" lists eight results and the rest.
            QStringLiteral("key ") + mapName + QStringLiteral(" Slash"),
            QStringLiteral("type ") + searchHint + QStringLiteral(" = Marina"),
            QStringLiteral("wait ") + moreOnMap,
            QStringLiteral("wait ") + projects(305),
            shot("maps-v2-search"),
            // A picked result flies there and shows its details in the panel.
            QStringLiteral("click ") + firstResult,
            QStringLiteral("gone ") + moreOnMap,
            QStringLiteral("wait ") + say("Open full explorer"),
            // The camera flies to the result and rests; its markers load after it, with no sign on screen.
            QStringLiteral("pause 1200"),
            shot("maps-v2-detail-panel"),
            // "Open full explorer" opens the explorer; back to the map.
            QStringLiteral("click ") + say("Open full explorer"),
            QStringLiteral("wait ") + say("Save brochure"),
            shot("maps-v2-explorer"),
            QStringLiteral("click ") + say("Back"),
            // A project with a brochure (one of the stand-in's own files): it downloads, and the button
            // then offers it again.
            QStringLiteral("type ") + searchHint + QStringLiteral(" = Azure Towers II"),
            QStringLiteral("click ") + brochureResult,
            QStringLiteral("wait ") + say("Download"),
            QStringLiteral("reveal ") + say("Download"),
            QStringLiteral("click ") + say("Download"),
            QStringLiteral("wait ") + say("Brochure saved"),
            QStringLiteral("wait ") + say("Download again"),
            shot("maps-v2-brochure-saved"),
            QStringLiteral("type ") + searchHint + QStringLiteral(" = Marina"),
            QStringLiteral("wait ") + moreOnMap,
            // Escape clears the selection: the panel goes and the count shows again.
            QStringLiteral("key ") + mapName + QStringLiteral(" Escape"),
            QStringLiteral("wait ") + projects(305),
            // A status chip narrows the map and shows its active chip.
            QStringLiteral("click ") + (english ? QStringLiteral("Clear search") : QStringLiteral("مسح البحث")),
            QStringLiteral("wait ") + projects(kShown),
            QStringLiteral("click Filters"),
            QStringLiteral("wait Clear all"),
            QStringLiteral("click Sold out  714"),
            QStringLiteral("wait ") + projects(714),
            shot("maps-v2-filter-sheet"),
            QStringLiteral("click Done"),
            QStringLiteral("wait Remove Sold out"),
            shot("maps-v2-active-chip"),
            QStringLiteral("click Remove Sold out"),
            QStringLiteral("wait ") + projects(kShown),
            // A narrow window: a picked result opens the sheet.
            QStringLiteral("window 1000x860"),
            QStringLiteral("type ") + searchHint + QStringLiteral(" = Marina"),
            QStringLiteral("wait ") + moreOnMap,
            QStringLiteral("click ") + firstResult,
            QStringLiteral("wait ") + say("Open full explorer"),
            // The camera flies to the result and rests; its markers load after it, with no sign on screen.
            QStringLiteral("pause 1200"),
            shot("maps-v2-detail-sheet"),
            QStringLiteral("quit"),
        };
        e2e::ScriptRun run = e2e::runScript(dir.path(), first, 240000, e2e::Display::xvfbWhereInstalled,
                                            {QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // The brochure is the one file in the downloads folder, a whole PDF.
        const QDir downloads(QDir(dir.path()).filePath(QStringLiteral("downloads")));
        const QStringList saved = downloads.entryList(QDir::Files);
        ASSERT_EQ(saved.size(), 1) << saved.join(u',').toStdString();
        QFile brochure(downloads.filePath(saved.front()));
        ASSERT_TRUE(brochure.open(QIODevice::ReadOnly));
        EXPECT_TRUE(brochure.readAll().startsWith("%PDF")) << saved.front().toStdString();

        // A restart shows the cached catalogue at once, while the refresh behind it runs (the sidebar's
        // spinner in place of its Refresh button): the stand-in holds the refresh's answers until the
        // run is over, so the catalogue shown can only be the cached one, and the refresh is still on.
        ASSERT_EQ(backend.post(QStringLiteral("/demo/catalogue/hold"), {{"held", true}}).status, 200);
        const QStringList again = opening + QStringList{
            QStringLiteral("wait ") + projects(kShown),
            QStringLiteral("gone Refresh"),
            shot("maps-v2-cached"),
            QStringLiteral("quit"),
        };
        run = e2e::runScript(dir.path(), again, 180000, e2e::Display::xvfbWhereInstalled,
                             {QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000"), e2e::requestLogEnvironment()});
        EXPECT_EQ(backend.post(QStringLiteral("/demo/catalogue/hold"), {{"held", false}}).status, 200);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        (void)say;
    }
}
