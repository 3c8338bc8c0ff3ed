// The real zelto_app against the stand-in back end: in a narrow window (whose home is the mobile home) the
// agent opens the calculator hub from the home's calculator button, works out a mortgage (AED 6500.86 a
// month), and has the AI lead reply tool draft a message and copies it; in English in the light theme and in
// Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include "locale/ui_copy.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString toolsSay(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

QString both(bool english, const char* en, const char* ar) {
    return QString::fromUtf8(english ? en : ar);
}

TEST(ToolsRoad, TheCalculatorButtonOpensTheHubAMortgageIsWorkedOutAndAnAiDraftCopied) {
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
        // The mobile home is the workspace's Home tab below 600 wide. The stand-in's employee is a "handyman"
        // account, whose sign-in opens the employee dashboard, and the session does not outlive a run
        // where no credential store runs; so the agent walks the mobile home in a window 560 wide (at twice
        // the scale, the host's smallest window being 900 pixels).
        QStringList steps{QStringLiteral("window 560x900")};
        steps << e2e::agentSignInSteps(english);
        const QString calculatorButton =
            toolsSay(english, "Tools") + QStringLiteral(". ") +
            toolsSay(english, "Calculators for pricing, qualification, fees and returns.");
        // The monitor card with its calculator button is on the mobile home's "More" page (Profile, More).
        steps << QStringLiteral("wait ") + toolsSay(english, "Home updates")
              << QStringLiteral("click ") + toolsSay(english, "Profile")
              << QStringLiteral("reveal ") + toolsSay(english, "More")
              << QStringLiteral("click ") + toolsSay(english, "More")
              << QStringLiteral("scroll ") + toolsSay(english, "More") + QStringLiteral(" end")
              << QStringLiteral("reveal ") + calculatorButton << QStringLiteral("click ") + calculatorButton
              << QStringLiteral("wait ") + both(english, "Zelto Calculator", "حاسبة Zelto")
              // The hub's cards fade in one after another, with still moments between them.
              << QStringLiteral("pause 2500") << shot("tools-hub") << QStringLiteral("contrast");
        // The same way in twice (a tool page is left by the window's back step, which a script does not
        // take): once for the mortgage, once for the AI lead reply.
        QStringList mortgage = steps;
        mortgage
            // The mortgage of the worked example.
            << QStringLiteral("click ") + both(english, "Mortgage", "التمويل العقاري")
            << QStringLiteral("wait ") + both(english, "Mortgage Calculator", "حاسبة الرهن العقاري")
            << QStringLiteral("type ") + both(english, "Price", "السعر") + QStringLiteral(" = 1500000")
            << QStringLiteral("type ") + both(english, "Down Payment (AED)", "الدفعة المقدّمة (AED)") +
                   QStringLiteral(" = 300000")
            << QStringLiteral("type ") + both(english, "Annual Interest Rate %", "نسبة الفائدة السنوية %") +
                   QStringLiteral(" = 4.25")
            << QStringLiteral("type ") + both(english, "Loan Term Years", "مدة القرض بالسنوات") +
                   QStringLiteral(" = 25")
            << QStringLiteral("click ") + toolsSay(english, "Calculate") << QStringLiteral("wait AED 6500.86")
            << QStringLiteral("wait AED 750257.16")
            << QStringLiteral("scroll ") + both(english, "Mortgage Calculator", "حاسبة الرهن العقاري") +
                   QStringLiteral(" end")
            << shot("tools-mortgage") << QStringLiteral("contrast")
            << QStringLiteral("quit");
        QStringList writer = steps;
        writer
            // The AI lead reply: its draft, then copied.
            << QStringLiteral("reveal ") + toolsSay(english, "AI Lead Reply")
            // The later tiles' glyphs, the sign-in toast gone.
            << QStringLiteral("pause 3000") << shot("tools-hub-later")
            << QStringLiteral("click ") + toolsSay(english, "AI Lead Reply")
            << QStringLiteral("wait ") + toolsSay(english, "Powered by Zelto AI")
            << QStringLiteral("click ") + toolsSay(english, "Draft reply")
            << QStringLiteral("wait ") + toolsSay(english, "Please fill in the required fields first.")
            << QStringLiteral("type ") + toolsSay(english, "Lead context") +
                   QStringLiteral(" = Buyer asked about 2BR in Marina under 2M")
            << QStringLiteral("click ") + toolsSay(english, "Draft reply")
            // The draft card with its Copy button comes with the answer.
            << QStringLiteral("wait ") + toolsSay(english, "Zelto AI draft")
            << QStringLiteral("reveal ") + toolsSay(english, "Copy")
            << shot("tools-ai-draft") << QStringLiteral("contrast")
            << QStringLiteral("click ") + toolsSay(english, "Copy")
            << QStringLiteral("wait Copied to clipboard")
            << shot("tools-ai-reply") << QStringLiteral("quit");
        for (const QStringList& road : {mortgage, writer}) {
            const e2e::ScriptRun run =
                e2e::runScript(dir.path(), road, 150000, e2e::Display::xvfbWhereInstalled,
                               {QStringLiteral("QT_SCALE_FACTOR=2"), e2e::requestLogEnvironment()});
            EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        }
        for (const char* name : {"tools-hub", "tools-hub-later", "tools-mortgage", "tools-ai-draft", "tools-ai-reply"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
