// The real zelto_app against the stand-in back end, light and dark: the contrast check of the design
// gallery run over the pages themselves (the sign-in form, the CRM's clients and tasks, the profile,
// the notifications panel, the employee home, and every section of the agent's sidebar after a live
// switch of the theme both ways, in English and Arabic), every text 4.5:1 (3:1 when large) and every
// icon 3:1 against the pixels behind it; no icon button may lack its glyph.
#include "agent_sections.h"
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace {

using demo_backend_tests::DemoBackendProcess;

// What an icon button whose icon is not in the app's set logs: it draws nothing, which no contrast
// measure can see.
const QString kNoGlyph = QStringLiteral("icon button without a glyph");

// The log's "contrast: …" and "… without a glyph" lines, or the whole log when the road stopped for another reason.
std::string faultsIn(const e2e::ScriptRun& run) {
    QStringList found;
    for (const QString& line : run.log.split(u'\n')) {
        if (line.contains(QStringLiteral("contrast: ")) || line.contains(QStringLiteral(" failed: ")) ||
            line.contains(kNoGlyph)) {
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
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
        EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
    }
}

QStringList passwordSignIn(const QString& email) {
    return {QStringLiteral("wait Already using ZELTO? Sign in"), QStringLiteral("click Already using ZELTO? Sign in"),
            QStringLiteral("route Sign in"), QStringLiteral("click Password"), QStringLiteral("contrast"), QStringLiteral("type Email Address = ") + email,
            QStringLiteral("type Password = Zelto@2025"), QStringLiteral("key Password Return")};
}

}  // namespace

TEST(ContrastRoad, EveryPageOnTheRoadIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("layla@alwaha.example"));
    steps << QStringLiteral("route Provider dashboard") << QStringLiteral("wait Find a page or tool")
          << QStringLiteral("click CRM") << QStringLiteral("wait Total Leads");
    // Each page measured once what it loads is in: a client, a task (which tasks are in view depends on
    // the hour, so any task titled "<what> — <lead>"), the wallet's balance.
    for (const auto& [page, loaded] : {std::pair{"Clients", "wait Rahul Mehta"}, std::pair{"Tasks", "first Tasks holds —"},
                                       std::pair{"Profile", "wait AED48,250.50"}}) {
        steps << QStringLiteral("click %1").arg(QLatin1String(page)) << QString::fromUtf8(loaded)
              << QStringLiteral("contrast");
    }
    steps << QStringLiteral("click Home") << QStringLiteral("next section: home") << QStringLiteral("click Notifications")
          << QStringLiteral("wait Mark all as Read") << QStringLiteral("wait Deal case approved")
          << QStringLiteral("contrast") << QStringLiteral("quit");
    walkInBothThemes(steps);
}

TEST(ContrastRoad, TheEmployeeHomeIsReadableInLightAndDark) {
    QStringList steps = passwordSignIn(QStringLiteral("omar@alwaha.example"));
    steps << QStringLiteral("wait Welcome back!") << QStringLiteral("wait Total Revenue: ") << QStringLiteral("contrast")
          << QStringLiteral("quit");
    walkInBothThemes(steps);
}

namespace {

// The header's Appearance dialog: the colour mode chosen while the window stays open (the dialog's
// picture taken in it), then closed.
QStringList switchThemeLive(bool english, bool dark) {
    const QString mode = e2e::inLanguage(english, dark ? "Dark Mode" : "Light Mode");
    const QString picture = QDir(e2e::picturesDir())
                                .filePath(QStringLiteral("appearance-dialog-%1-%2.png")
                                              .arg(english ? u"en" : u"ar", dark ? u"dark" : u"light"));
    return {QStringLiteral("click ") + e2e::inLanguage(english, "Home"), QStringLiteral("next section: home"),
            QStringLiteral("click ") + e2e::inLanguage(english, "Appearance"), QStringLiteral("wait ") + mode,
            QStringLiteral("click ") + mode, QStringLiteral("shot ") + picture,
            QStringLiteral("key ") + mode + QStringLiteral(" Escape"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your workspace, your style")};
}

// One start in dark: the theme switched live to light, every section measured, switched back to dark,
// every section measured again.
void walkEverySectionLive(bool english) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // Every section's first-visit guide seen: a guide opens late, in a sheet over the next pages.
    QByteArray preferences = e2e::languageAndTheme(english, true);
    for (const char* guide : e2e::kAgentGuides) {
        preferences += ",\"zelto_guide_seen_v1_" + QByteArray(guide) + "\":true";
    }
    ASSERT_TRUE(e2e::storePreferences(dir.path(), preferences));
    QStringList steps = e2e::agentSignInSteps(english);
    steps << QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully.");
    for (const bool dark : {false, true}) {
        steps << QStringLiteral("log theme now %1").arg(dark ? u"dark" : u"light") << switchThemeLive(english, dark);
        for (const e2e::AgentSection& section : e2e::kAgentSections) {
            steps << QStringLiteral("click ") + QString::fromUtf8(english ? section.english : section.arabic)
                  << QStringLiteral("next section: ") + QLatin1String(section.key);
            if (QLatin1String(section.key) == QLatin1String("buyLeads")) {
                // The store's notice opens in a sheet over the page: read, then closed.
                steps << QStringLiteral("wait Leads bought this week arrive between 10:00 and 22:00.")
                      << QStringLiteral("contrast") << QStringLiteral("click ") + e2e::inLanguage(english, "Close");
            }
            steps << QStringLiteral("contrast");
            if (!dark && QLatin1String(section.key) == QLatin1String("zeltoRefer")) {
                // The referral sheet's first step without a client: its message shows above the sheet.
                steps << QStringLiteral("click ") + e2e::inLanguage(english, "Start Referral")
                      << QStringLiteral("click ") + e2e::inLanguage(english, "Continue")
                      << QStringLiteral("whole ") + e2e::inLanguage(english, "Enter client name")
                      << QStringLiteral("click ") + e2e::inLanguage(english, "Close")
                      << QStringLiteral("gone ") + e2e::inLanguage(english, "Enter client name");
            }
        }
    }
    steps << QStringLiteral("quit");
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 240000, e2e::Display::xvfbWhereInstalled);
    EXPECT_EQ(run.exitCode, 0) << faultsIn(run);
    EXPECT_FALSE(run.log.contains(kNoGlyph)) << faultsIn(run);
}

}  // namespace

TEST(ContrastRoad, EverySectionIsReadableAfterALiveThemeSwitchInEnglish) { walkEverySectionLive(true); }

TEST(ContrastRoad, EverySectionIsReadableAfterALiveThemeSwitchInArabic) { walkEverySectionLive(false); }
