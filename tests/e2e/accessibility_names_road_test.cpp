// The real zelto_app section by section, in English and in Arabic: every control a screen reader meets
// in the window's accessible tree (buttons, fields, tabs, links, a list's cards) has a name.
#include "agent_sections.h"
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

namespace {

// The nameless controls the run met, one a line (each page that shows one logs it again).
QString namelessIn(const e2e::ScriptRun& run) {
    QStringList lines;
    for (const QString& line : run.log.split(u'\n')) {
        const qsizetype at = line.indexOf(QLatin1String("nameless: "));
        if (at >= 0 && !lines.contains(line.mid(at))) {
            lines.append(line.mid(at));
        }
    }
    return lines.join(u'\n');
}

void everySectionNamesItsControls(bool english) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    QByteArray preferences = e2e::languageAndTheme(english, false);
    for (const char* guide : e2e::kAgentGuides) {
        preferences += ",\"zelto_guide_seen_v1_" + QByteArray(guide) + "\":true";
    }
    ASSERT_TRUE(e2e::storePreferences(dir.path(), preferences));
    QStringList steps = e2e::agentSignInSteps(english);
    steps << QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully.")
          << QStringLiteral("named report");
    for (const e2e::AgentSection& section : e2e::kAgentSections) {
        steps << QStringLiteral("click ") + QString::fromUtf8(english ? section.english : section.arabic)
              << QStringLiteral("next section: ") + QLatin1String(section.key);
        if (QLatin1String(section.key) == QLatin1String("zeltoAi")) {
            // The chat's header comes with its first screen.
            steps << QStringLiteral("wait ") + e2e::inLanguage(english, "How can I help today?");
        }
        if (QLatin1String(section.key) == QLatin1String("buyLeads")) {
            // The store's notice opens in a sheet over the page: read, then closed.
            steps << QStringLiteral("wait Leads bought this week arrive between 10:00 and 22:00.")
                  << QStringLiteral("named report") << QStringLiteral("click ") + e2e::inLanguage(english, "Close");
        }
        steps << QStringLiteral("named report");
    }
    steps << QStringLiteral("quit");
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 240000);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_EQ(namelessIn(run), QString()) << namelessIn(run).toStdString();
}

}  // namespace

TEST(AccessibilityNamesRoad, EveryControlOfEverySectionHasANameInEnglish) {
    everySectionNamesItsControls(true);
}

TEST(AccessibilityNamesRoad, EveryControlOfEverySectionHasANameInArabic) {
    everySectionNamesItsControls(false);
}
