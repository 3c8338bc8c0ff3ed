// The real zelto_app against the stand-in back end, signed in as each of the demo agency's three
// employees, one start each: the employee workspace opens and offers what the owner granted. Omar has
// every right of a member; Sara has neither "deals" nor "ai", so no Deals tab and no assistant dock;
// Khalid has no "intelligence_map" and keeps both.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

struct Employee {
    const char* email;
    bool deals;  // the team right "deals": the Deals tab
    bool ai;     // the team right "ai": the assistant's edge dock
};

TEST(EmployeeRoad, EachEmployeesWorkspaceFollowsTheirTeamRights) {
    const QDir pictures(e2e::picturesDir());
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    for (const Employee& employee : {Employee{"omar@alwaha.example", true, true},
                                     Employee{"sara@alwaha.example", false, false},
                                     Employee{"khalid@alwaha.example", true, true}}) {
        const QString email = QString::fromLatin1(employee.email);
        SCOPED_TRACE(employee.email);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
        QStringList steps = e2e::employeeSignInSteps(email);
        steps += QStringList{
            QStringLiteral("window 1280x720"),
            QStringLiteral("wait Employee Home"),
            QStringLiteral("wait Profile"),
            // The dashboard's answer (the team's rights again) is in before the picture and the dock.
            QStringLiteral("backend /api/handyman-dashboard -> 200"),
            QStringLiteral("shot ") +
                pictures.filePath(QStringLiteral("employee-") + email.section(u'@', 0, 0) +
                                  QStringLiteral("-en-light.png")),
            (employee.ai ? QStringLiteral("wait ") : QStringLiteral("gone ")) + QStringLiteral("Ask Zelto"),
        };
        // Without the right, a press of the tab can find no control named "Deals" and the script stops
        // there (exit code 3); with it, the tab opens the deals list.
        steps << QStringLiteral("click Deals");
        if (employee.deals) {
            steps << QStringLiteral("wait Deals") << QStringLiteral("click Home") << QStringLiteral("wait Employee Home");
        }
        steps << QStringLiteral("quit");
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {record.scriptEnvironment()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        if (employee.deals) {
            EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        } else {
            EXPECT_TRUE(run.log.contains(QStringLiteral("failed: click Deals"))) << run.log.toStdString();
            EXPECT_FALSE(run.log.contains(QStringLiteral("failed: gone Ask Zelto"))) << run.log.toStdString();
        }
    }
}

}  // namespace
