// The real zelto_app against the stand-in back end: the employee (whose home is the mobile home) opens
// the calculator hub from the home's calculator button, works out a mortgage (AED 6500.86 a month), and
// has the AI lead reply tool draft a message and copies it; in English in the light theme and in Arabic
// in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include "locale/ui_copy.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        QStringList steps;
        for (QString step : e2e::agentSignInSteps(english)) {
            if (step.startsWith(QStringLiteral("route "))) {
                continue;
            }
            steps << step.replace(QStringLiteral("layla@alwaha.example"), QStringLiteral("omar@alwaha.example"));
        }
        const QString calculatorButton = toolsSay(english, "Tools") + QStringLiteral(". ") +
                                         toolsSay(english, "Calculators for pricing, qualification, fees and returns.");
        steps << QStringLiteral("window 1100x900")
              << QStringLiteral("reveal ") + calculatorButton
              << QStringLiteral("click ") + calculatorButton
              << QStringLiteral("wait ") + both(english, "Zelto Calculator", "حاسبة Zelto")
              << QStringLiteral("pause 800") << shot("tools-hub")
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
              << QStringLiteral("click ") + toolsSay(english, "Calculate")
              << QStringLiteral("wait AED 6500.86")
              << QStringLiteral("wait AED 750257.16")
              << QStringLiteral("reveal ") + both(english, "Monthly payment", "القسط الشهري") + QStringLiteral(": AED 6500.86")
              << QStringLiteral("pause 400") << shot("tools-mortgage")
              << QStringLiteral("click ") + toolsSay(english, "Back")
              // The AI lead reply: its draft, then copied.
              << QStringLiteral("wait ") + both(english, "Zelto Calculator", "حاسبة Zelto")
              << QStringLiteral("reveal ") + toolsSay(english, "AI Lead Reply")
              << QStringLiteral("click ") + toolsSay(english, "AI Lead Reply")
              << QStringLiteral("wait ") + toolsSay(english, "Powered by Zelto AI")
              << QStringLiteral("click ") + toolsSay(english, "Draft reply")
              << QStringLiteral("wait ") + toolsSay(english, "Please fill in the required fields first.")
              << QStringLiteral("type ") + toolsSay(english, "Lead context") +
                     QStringLiteral(" = Buyer asked about 2BR in Marina under 2M")
              << QStringLiteral("click ") + toolsSay(english, "Draft reply")
              << QStringLiteral("wait I have two options that match")
              << QStringLiteral("reveal ") + toolsSay(english, "Copy")
              << QStringLiteral("click ") + toolsSay(english, "Copy")
              << QStringLiteral("wait Copied to clipboard")
              << QStringLiteral("pause 400") << shot("tools-ai-reply")
              << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled);
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const char* name : {"tools-hub", "tools-mortgage", "tools-ai-reply"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
