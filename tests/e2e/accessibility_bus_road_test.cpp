// The real zelto_app with a screen reader on its accessibility bus (screen_reader.h): the reader reads the
// whole tree over and over while the user goes to Zelto Maps, opens a project page from the first card of
// the preview rail, goes to ZELTO AI, then switches between Zelto Maps, the Intelligence Map, ZELTO AI and
// the CRM for two minutes; in English in the light theme and in Arabic in the dark one. Pages that go while
// the reader holds their objects must not take the program down, no object the tree lists is gone, and
// the sidebar's objects, which stay through the switches, stay the same objects.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "screen_reader.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using demo_backend_tests::DemoBackendProcess;

namespace {

// The first card of the map's preview rail at 1280 x 720, the projects in view ordered by price.
const QString kRailFirstProject = QStringLiteral("Coral Lofts");
// Rounds of the four sections; each page stands a second for the reader (below), so the switching
// lasts at least two minutes however fast the machine is.
constexpr int kSwitchRounds = 30;

struct Stop {
    const char* key;  // the name its selection logs
    const char* english;
    const char* arabic;
};

constexpr Stop kStops[] = {
    {"zeltoMaps", "Zelto Maps", "Zelto Maps"},
    {"intelligenceMap", "Intelligence Map", "خريطة الذكاء العقاري"},
    {"zeltoAi", "ZELTO AI", "ZELTO AI"},
    {"zeltoLeads", "CRM", "CRM"},
};

void walkWithAScreenReader(bool english) {
    const e2e_a11y::AccessibilityBus bus;
    if (!bus.ready()) {
        GTEST_SKIP() << "no accessibility road: " << bus.why().toStdString();
    }
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
    const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
    // Each page stands a while for the reader, whose reads the program cannot show: it reads and holds
    // the page's objects before the page goes.
    QStringList steps =
        e2e::agentSignInSteps(english) +
        QStringList{
            QStringLiteral("window 1280x720"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            // The preview rail stands once the first projects are in; its first card opens the project.
            QStringLiteral("wait Hide projects"),
            QStringLiteral("pause 2000"),
            QStringLiteral("click ") + kRailFirstProject,
            QStringLiteral("wait ") + say("Overview"),
            QStringLiteral("pause 2000"),
            // The project page goes for the chat while the reader still holds its objects.
            QStringLiteral("reveal ZELTO AI"),
            QStringLiteral("click ZELTO AI"),
            QStringLiteral("wait ") + say("How can I help today?"),
            QStringLiteral("pause 5000"),
        };
    for (int round = 0; round < kSwitchRounds; ++round) {
        for (const Stop& stop : kStops) {
            const QString name = QString::fromUtf8(english ? stop.english : stop.arabic);
            steps << QStringLiteral("reveal ") + name << QStringLiteral("click ") + name
                  << QStringLiteral("next section: ") + QLatin1String(stop.key)
                  << QStringLiteral("pause 1000");
        }
    }
    steps << QStringLiteral("quit");
    e2e_a11y::ScreenReader reader(bus.a11yAddress());
    // The sidebar stays through every switch: what the reader was given of it must stay too.
    reader.keep({QStringLiteral("Navigation"), QStringLiteral("التنقل")});
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 280000, e2e::Display::xvfbWhereInstalled,
                       QStringList{QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")} + bus.environment());
    reader.stop();
    std::fprintf(stderr, "screen reader: %d passes, %lld objects read, %lld events answered\n",
                 reader.passes(), reader.visited(), reader.eventsRead());
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    // The reader did read the program's tree, not just the registry's root, and met no stale object.
    EXPECT_GT(reader.visited(), 1000) << "passes: " << reader.passes();
    EXPECT_GT(reader.eventsRead(), 100) << "the reader answered too few of the program's events";
    EXPECT_TRUE(reader.staleObjects().isEmpty()) << reader.staleObjects().join(u'\n').toStdString();
}

}  // namespace

TEST(AccessibilityBusRoad, MapsProjectAiAndFastSwitchingWithAScreenReaderInEnglish) {
    walkWithAScreenReader(true);
}

TEST(AccessibilityBusRoad, MapsProjectAiAndFastSwitchingWithAScreenReaderInArabic) {
    walkWithAScreenReader(false);
}
