// The real zelto_app against the stand-in back end: a signed-in agent leaves the program (for a sign-in
// page in the browser, say) and comes back; the script's "resume" is that trip, and the program's
// lifecycle observers take it as a return (the opening is tracked again as "app_resumed").
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(ResumeRoad, TheProgramSeesTheReturnFromTheBrowser) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    QStringList steps = e2e::agentSignInSteps();
    steps << QStringLiteral("resume") << QStringLiteral("logged app_resumed")
          << QStringLiteral("route Provider dashboard") << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {e2e::requestLogEnvironment()});
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    const qsizetype resumed = run.log.indexOf(QStringLiteral("resume: the application went inactive and is active again"));
    ASSERT_GE(resumed, 0) << run.log.toStdString();
    EXPECT_GT(run.log.indexOf(QStringLiteral("app_resumed"), resumed), resumed) << run.log.toStdString();
}

}  // namespace
