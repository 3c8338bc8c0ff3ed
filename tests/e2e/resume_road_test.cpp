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
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    QStringList steps = e2e::agentSignInSteps();
    // The back end hears of the return (at the start, the window's first activation is no return).
    steps << QStringLiteral("resume") << QStringLiteral("backend next app_resumed")
          << QStringLiteral("route Provider dashboard") << QStringLiteral("quit");
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {record.scriptEnvironment()});
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();
    EXPECT_TRUE(run.log.contains(QStringLiteral("resume: the application went inactive and is active again")))
        << run.log.toStdString();
    EXPECT_EQ(record.requests(QStringLiteral("app_resumed")).size(), 1) << record.text();
}

}  // namespace
