// The real zelto_app against the stand-in back end: the agent opens Zelto Maps and sees Dubai's tiles
// with logo markers and star clusters; a wheel and a cluster click zoom in, zooming far out asks to zoom
// in; the Price chip's dialog counts its results; a search narrows the map; Market Intelligence opens
// an area's dossier and its buildings, whose scroll loads a further page; Launches
// bookmarks and sorts by price; in English in the light theme and in Arabic in the dark one. With the maps rollout off
// the section is gone.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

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
        // The map's own Arabic texts (the page picks them by language).
        const QString search = english ? QStringLiteral("Search projects...") : QStringLiteral("بحث المشاريع العقارية...");
        const QString resetAll = english ? QStringLiteral("Reset All") : QStringLiteral("إعادة تعيين الكل");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString map = e2e::inLanguage(english, "Map");
        // The stand-in's launches in the fixed box: first by status and name, and first by price.
        const QString featuredFirst = QStringLiteral("Aurora Court");
        const QString cheapestFirst = QStringLiteral("Sky Villas");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            // The section keeps its English name in Arabic.
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            // The maps guide greets a first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            // The preview rail stands once the first projects are in.
            QStringLiteral("wait Hide projects"),
            QStringLiteral("wait 237 projects"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
            // The map's tiles come in off the main thread, with no sign on screen.
            QStringLiteral("pause 1500"),
            shot("maps-classic"),
            // Every text and icon over the map reads against what is behind it.
            QStringLiteral("contrast"),
            // A star cluster zooms in to its projects.
            QStringLiteral("click 237 projects"),
            // The camera flies in and rests; the loads wait out their debounce after it (no sign on screen).
            QStringLiteral("pause 1500"),
            QStringLiteral("wait Hide projects"),
            shot("maps-cluster"),
            QStringLiteral("wheel ") + map + QStringLiteral(" 2"),
            // Zoomed in, the camera rests and the view loads before the wheel turns back.
            QStringLiteral("pause 1500"),
            QStringLiteral("wheel ") + map + QStringLiteral(" -14"),
            QStringLiteral("wait Zoom in to see projects"),
            shot("maps-zoom-hint"),
            QStringLiteral("click Center"),
            QStringLiteral("wait Hide projects"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Price"),
            QStringLiteral("wait Show 1602 results"),
            shot("maps-filters"),
            // Both ends of the price set: one range slider holds them.
            QStringLiteral("type Min = 2,000,000"),
            QStringLiteral("type Max = 9,000,000"),
            QStringLiteral("wait Price range"),
            shot("maps-filters-range"),
            QStringLiteral("click Reset"),
            // The More tab's amenities are filter chips: a check mark on the chosen one.
            QStringLiteral("click More"),
            QStringLiteral("click Pool"),
            shot("maps-filters-more"),
            QStringLiteral("click Pool"),
            QStringLiteral("click Close filters"),
            QStringLiteral("type ") + search + QStringLiteral(" = Marina"),
            QStringLiteral("wait ") + resetAll,
            // The typed search loads after its debounce; "Reset all" shows at once.
            QStringLiteral("pause 1500"),
            shot("maps-search"),
            QStringLiteral("click Launches"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Sort"),
            // A bookmark on a launch.
            QStringLiteral("press ") + e2e::inLanguage(english, "Bookmark") + QStringLiteral(" Aurora Court on Aurora Court"),
            shot("maps-launches"),
            // Sorted by price, low to high: another launch comes first.
            QStringLiteral("first ") + e2e::inLanguage(english, "Launches") + QStringLiteral(" holds ") + featuredFirst,
            QStringLiteral("click ") + e2e::inLanguage(english, "Sort"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Price: Low \u2192 High"),
            QStringLiteral("first ") + e2e::inLanguage(english, "Launches") + QStringLiteral(" holds ") + cheapestFirst,
            shot("maps-launches-sorted"),
            QStringLiteral("click Map"),
            // Market Intelligence: the focus area's figures, its dossier and its buildings.
            QStringLiteral("click Market Intelligence"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Dossier"),
            shot("maps-market"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Dossier"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Area market analytics"),
            shot("maps-dossier"),
            // The section's own entry brings its root page back.
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Dossier"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Buildings"),
            // The grid keeps the area's English title in Arabic.
            QStringLiteral("wait Dubai Marina \u2022 Buildings"),
            QStringLiteral("wait Marina Gate"),
            // Scrolled to its end, the grid asks for its next page.
            QStringLiteral("scroll Dubai Marina \u2022 Buildings end"),
            // The next page comes below the fold: nothing in view tells it is in.
            QStringLiteral("pause 1500"),
            shot("maps-buildings"),
            // The fifty-first building came with that page; it opens its detail.
            QStringLiteral("row Princess 4"),
            QStringLiteral("gone Dubai Marina \u2022 Buildings"),
            QStringLiteral("wait Princess 4"),
            shot("maps-building"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled, {e2e::requestLogEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

TEST(MapsRoad, WithTheMapsRolloutOffTheSectionIsGone) {
    qputenv("ZELTO_DEMO_MAP_MODE", "off");
    DemoBackendProcess backend;
    qunsetenv("ZELTO_DEMO_MAP_MODE");
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("window 1440x900"),
        QStringLiteral("reveal Intelligence Map"),
        QStringLiteral("wait Intelligence Map"),
        QStringLiteral("gone Zelto Maps"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
}

}  // namespace
