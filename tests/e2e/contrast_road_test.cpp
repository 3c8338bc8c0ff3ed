// The real zelto_app against the stand-in back end, light and dark: the contrast check of the design
// gallery run over the pages themselves (the sign-in form, the CRM's clients and tasks, the profile,
// the notifications panel, the employee home, and every section of the agent's sidebar in light, then
// after a live switch to dark and another back to light, in English and Arabic), every text 4.5:1 (3:1
// when large) and every icon 3:1 against the pixels behind it; no icon button may lack its glyph. After
// each measure every text must fit its box or end in an ellipsis (text_fit.h).
#include "agent_sections.h"
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "text_fit.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <utility>

namespace {

using demo_backend_tests::DemoBackendProcess;

// What an icon button whose icon is not in the app's set logs: it draws nothing, which no contrast
// measure can see.
const QString kNoGlyph = QStringLiteral("icon button without a glyph");

// The log's "contrast: …" and "… without a glyph" lines, or the whole log when the road stopped for another
// reason.
std::string faultsIn(const e2e::ScriptRun& run) {
    QStringList found;
    for (const QString& line : run.log.split(u'\n')) {
        if (line.contains(QStringLiteral("contrast: ")) || line.contains(QStringLiteral(" failed: ")) ||
            line.contains(kNoGlyph) || e2e::isFitFault(line)) {
            found << line;
        }
    }
    return (found.isEmpty() ? run.log : found.join(u'\n')).toStdString();
}

// Runs `steps` once in light (theme mode 0) and once in dark (1), each from a fresh profile, and
// expects every contrast step to pass.
void walkInBothThemes(const QStringList& steps) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(std::string(mode) == "0" ? "light" : "dark");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), QByteArray("\"theme_mode_index\":") + mode));
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), e2e::withFitChecks(steps), 120000, e2e::Display::xvfbWhereInstalled);
        EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
        EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
    }
}

QStringList passwordSignIn(const QString& email) {
    return {QStringLiteral("wait Already using ZELTO? Sign in"),
            QStringLiteral("click Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in"),
            QStringLiteral("click Password"),
            QStringLiteral("contrast"),
            QStringLiteral("type Email Address = ") + email,
            QStringLiteral("type Password = Zelto@2025"),
            QStringLiteral("key Password Return")};
}

}  // namespace

TEST(ContrastRoad, EveryPageOnTheRoadIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("layla@alwaha.example"));
    steps << QStringLiteral("route Provider dashboard") << QStringLiteral("wait Find a page or tool")
          << QStringLiteral("click CRM") << QStringLiteral("wait Total Leads");
    // Each page measured once what it loads is in: a client, a task (which tasks are in view depends on
    // the hour, so any task titled "<what> — <lead>"), the wallet's balance.
    for (const auto& [page, loaded] :
         {std::pair{"Clients", "wait Rahul Mehta"}, std::pair{"Tasks", "first Tasks holds —"},
          std::pair{"Profile", "wait AED48,250.50"}}) {
        steps << QStringLiteral("click %1").arg(QLatin1String(page)) << QString::fromUtf8(loaded)
              << QStringLiteral("contrast");
    }
    steps << QStringLiteral("click Home") << QStringLiteral("next section: home")
          << QStringLiteral("click Notifications") << QStringLiteral("wait Mark all as Read")
          << QStringLiteral("wait Deal case approved") << QStringLiteral("contrast")
          << QStringLiteral("quit");
    walkInBothThemes(steps);
}

TEST(ContrastRoad, TheEmployeeHomeIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("omar@alwaha.example"));
    steps << QStringLiteral("wait Welcome back!") << QStringLiteral("wait Total Revenue: ")
          << QStringLiteral("contrast") << QStringLiteral("quit");
    walkInBothThemes(steps);
}

namespace {

// The three themes of a walk: it starts in light, switches live to dark, then live back to light, so
// every colour a page read in one theme must be read again in the next.
enum class Phase { light, dark, lightAgain };
constexpr Phase kPhases[] = {Phase::light, Phase::dark, Phase::lightAgain};

// One place on the walk where the page in view is measured.
struct RoadPoint {
    const e2e::AgentSection& section;
    bool english;
    Phase phase;

    [[nodiscard]] bool dark() const { return phase == Phase::dark; }
    // "en-light", "ar-dark", "en-light-again": the picture's and the log's name of the theme and language.
    [[nodiscard]] QString name() const {
        static constexpr const char* kPhaseNames[] = {"light", "dark", "light-again"};
        return QStringLiteral("%1-%2").arg(english ? u"en" : u"ar", QLatin1String(kPhaseNames[int(phase)]));
    }
};

// The header's Appearance dialog: the colour mode chosen while the window stays open (the dialog's
// picture taken in it), then closed.
QStringList switchThemeLive(bool english, bool dark) {
    const QString mode = e2e::inLanguage(english, dark ? "Dark Mode" : "Light Mode");
    const QString picture = QDir(e2e::picturesDir())
                                .filePath(QStringLiteral("appearance-dialog-%1-%2.png")
                                              .arg(english ? u"en" : u"ar", dark ? u"dark" : u"light"));
    return {QStringLiteral("click ") + e2e::inLanguage(english, "Home"),
            QStringLiteral("next section: home"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Appearance"),
            QStringLiteral("wait ") + mode,
            QStringLiteral("click ") + mode,
            QStringLiteral("shot ") + picture,
            QStringLiteral("key ") + mode + QStringLiteral(" Escape"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your workspace, your style")};
}

// The measurements taken of whatever the window shows at `point` (a section, or a sheet or panel opened
// over it): every text and icon against what is behind it, and a picture of the section in English
// after the switch back to light and in Arabic in dark, the two looks the pictures keep.
QStringList measurementsAt(const RoadPoint& point, const QString& view) {
    QStringList steps{QStringLiteral("contrast")};
    if (point.phase == (point.english ? Phase::lightAgain : Phase::dark)) {
        const QString picture =
            QDir(e2e::picturesDir()).filePath(QStringLiteral("contrast-%1-%2.png").arg(view, point.name()));
        steps << QStringLiteral("shot ") + picture;
    }
    return steps;
}

// The steps that bring `point`'s section into view with what a user opens over it, each view measured.
QStringList visitSection(const RoadPoint& point) {
    const bool english = point.english;
    const QLatin1String key(point.section.key);
    QStringList steps{
        QStringLiteral("click ") + QString::fromUtf8(english ? point.section.english : point.section.arabic),
        QStringLiteral("next section: ") + key};
    if (key == QLatin1String("buyLeads")) {
        // The store's notice opens in a sheet over the page: read, then closed.
        steps << QStringLiteral("wait Leads bought this week arrive between 10:00 and 22:00.")
              << measurementsAt(point, QStringLiteral("buy-leads-notice"))
              << QStringLiteral("click ") + e2e::inLanguage(english, "Close");
    }
    if (key == QLatin1String("zeltoMaps")) {
        // The preview rail stands once the map's first projects and clusters are in.
        steps << QStringLiteral("wait Hide projects");
    }
    steps << measurementsAt(point, key);
    if (key == QLatin1String("zeltoAcademy")) {
        // The course cards below the fold.
        steps << QStringLiteral("reveal ") + e2e::inLanguage(english, "All Courses")
              << measurementsAt(point, QStringLiteral("academy-courses"));
    }
    if (key == QLatin1String("zeltoLeads")) {
        // The assistant's panel from the edge dock's menu, over the page.
        steps << QStringLiteral("click ") +
                     (english ? QStringLiteral("Ask Zelto") : QStringLiteral("اسأل زيلتو"))
              << QStringLiteral("click ") + e2e::inLanguage(english, "Zelto AI")
              << QStringLiteral("wait ") + e2e::inLanguage(english, "Compare my options")
              << measurementsAt(point, QStringLiteral("assistant-panel"))
              << QStringLiteral("click ") + e2e::inLanguage(english, "Minimize chat")
              << QStringLiteral("gone ") + e2e::inLanguage(english, "Compare my options");
    }
    if (point.phase == Phase::light && key == QLatin1String("zeltoRefer")) {
        // The referral sheet's first step without a client: its message shows above the sheet.
        steps << QStringLiteral("click ") + e2e::inLanguage(english, "Start Referral")
              << QStringLiteral("click ") + e2e::inLanguage(english, "Continue")
              << QStringLiteral("whole ") + e2e::inLanguage(english, "Enter client name")
              << QStringLiteral("click ") + e2e::inLanguage(english, "Close")
              << QStringLiteral("gone ") + e2e::inLanguage(english, "Enter client name");
    }
    return steps;
}

// One start in light: every section measured, the theme switched live to dark and every section
// measured, then live back to light and every section measured once more.
void walkEverySectionLive(bool english) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // Every section's first-visit guide seen: a guide opens late, in a sheet over the next pages.
    QByteArray preferences = e2e::languageAndTheme(english, false);
    for (const char* guide : e2e::kAgentGuides) {
        preferences += ",\"zelto_guide_seen_v1_" + QByteArray(guide) + "\":true";
    }
    ASSERT_TRUE(e2e::storePreferences(dir.path(), preferences));
    QStringList steps = e2e::agentSignInSteps(english);
    steps << QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully.");
    for (const Phase phase : kPhases) {
        const RoadPoint start{e2e::kAgentSections[0], english, phase};
        steps << QStringLiteral("log theme now ") + start.name();
        if (phase != Phase::light) {
            steps << switchThemeLive(english, start.dark());
        }
        for (const e2e::AgentSection& section : e2e::kAgentSections) {
            steps << visitSection({section, english, phase});
        }
    }
    steps << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), e2e::withFitChecks(steps), 360000, e2e::Display::xvfbWhereInstalled);
    EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
    EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
}

}  // namespace

TEST(ContrastRoad, EverySectionIsReadableAcrossLiveThemeSwitchesInEnglish) {
    walkEverySectionLive(true);
}

TEST(ContrastRoad, EverySectionIsReadableAcrossLiveThemeSwitchesInArabic) {
    walkEverySectionLive(false);
}
