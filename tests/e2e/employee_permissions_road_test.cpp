// The real zelto_app against the stand-in back end: an employee whose team may not use deals
// (sara@alwaha.example) signs in and gets the employee dashboard with its Home and Profile tabs and no
// Deals tab; in English and in Arabic.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(EmployeePermissionsRoad, AnEmployeeWithoutTheTeamRightDealsGetsNoDealsTab) {
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, false)));
        QStringList steps = e2e::agentSignInSteps(english);
        for (QString& step : steps) {
            step.replace(QStringLiteral("layla@alwaha.example"), QStringLiteral("sara@alwaha.example"));
        }
        steps.removeLast();  // the agent's route
        const QString deals = english ? QStringLiteral("Deals") : QStringLiteral("الصفقات العقارية");
        steps += QStringList{
            QStringLiteral("route Provider dashboard (employee)"),
            QStringLiteral("wait ") + (english ? QStringLiteral("Employee Home") : QStringLiteral("الرئيسية للموظف")),
            QStringLiteral("click ") + (english ? QStringLiteral("Profile") : QStringLiteral("الملف الشخصي")),
            QStringLiteral("click ") + (english ? QStringLiteral("Home") : QStringLiteral("الرئيسية")),
            // The last step must fail: there is no Deals tab to press.
            QStringLiteral("click ") + deals,
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        EXPECT_NE(run.exitCode, 0) << run.log.toStdString();
        EXPECT_TRUE(run.log.contains(QStringLiteral("failed: click ") + deals)) << run.log.toStdString();
        EXPECT_FALSE(run.log.contains(QStringLiteral("failed: click ") +
                                      (english ? QStringLiteral("Profile") : QStringLiteral("الملف الشخصي"))))
            << run.log.toStdString();
    }
}

}  // namespace
