// The framework hook, the desktop reporter's 5 s repeat filter and the application reporter.
#include "services/error_reporting/error_reporting.h"
#include "services/startup_test_support.h"

using namespace startup_test;

namespace {

// The library and context are fixed, so two errors built here differ in the error key by message
// and stack alone.
FrameworkErrorDetails details(const char* message, const QString& stack = {}) {
    FrameworkErrorDetails d;
    d.exception = std::make_exception_ptr(std::runtime_error(message));
    d.stack = stack;
    d.library = QStringLiteral("desktop_navigation");
    d.context = QStringLiteral("building route Wallet");
    return d;
}

class ErrorReportingTest : public StartupFixture {
protected:
    ErrorReportingTest() {
        // Both reporters keep process-wide state. Without the reset, the repeat filter could
        // swallow an error that an earlier test had already reported.
        ZeltoAppErrorReporter::resetForTests();
        DesktopErrorReporter::resetForTests();
        // Stands in for the framework's own presentation: the base the desktop reporter keeps.
        framework_errors::setHook([this](const FrameworkErrorDetails& d) { presented.push_back(d.context.value_or(QString())); });
        // Keeps the fatal flag and the reason of each recorded error, which the tests compare with
        // what was presented.
        ZeltoAppErrorReporter::setObserverForTests(
            [this](const std::exception_ptr&, bool fatal, const std::optional<QString>& reason) {
                recorded.emplace_back(fatal, reason);
            });
    }
    ~ErrorReportingTest() override {
        ZeltoAppErrorReporter::resetForTests();
        DesktopErrorReporter::resetForTests();
    }

    // The contexts of the errors that reached the base presentation; a test that expects silence
    // checks that this stays empty.
    std::vector<QString> presented;
    std::vector<std::pair<bool, std::optional<QString>>> recorded;
};

// The second report, 4 s after the first, is dropped; the third, after 5.1 s, is shown. It comes
// just 1.1 s after the dropped one, so a dropped repeat does not start the five seconds anew.
TEST_F(ErrorReportingTest, TheSameRecoverableErrorIsPresentedOncePerFiveSeconds) {
    DesktopErrorReporter::installFrameworkHandler();
    DesktopErrorReporter::reportRecoverable(details("boom"));
    advance(4s);
    DesktopErrorReporter::reportRecoverable(details("boom"));
    EXPECT_EQ(presented.size(), 1u);
    advance(1100ms);
    DesktopErrorReporter::reportRecoverable(details("boom"));
    EXPECT_EQ(presented.size(), 2u);
}

TEST_F(ErrorReportingTest, ErrorsThatDifferInTheirTopStackLineAreBothPresented) {
    DesktopErrorReporter::installFrameworkHandler();
    // The blank lines at the start of the stack are skipped, so its top line is the one ending in
    // :10, which differs from :11 below.
    DesktopErrorReporter::reportRecoverable(details("boom", QStringLiteral("\n  \n#0 wallet.cpp:10\n#1 main.cpp")));
    DesktopErrorReporter::reportRecoverable(details("boom", QStringLiteral("#0 wallet.cpp:11")));
    EXPECT_EQ(presented.size(), 2u);
    // The key joins library, context, message and the first non-blank stack line with bars; deeper
    // frames such as #1 do not count.
    EXPECT_EQ(DesktopErrorReporter::errorKey(details("boom", QStringLiteral("\n  \n#0 wallet.cpp:10\n#1"))),
              QStringLiteral("desktop_navigation|building route Wallet|boom|#0 wallet.cpp:10"));
    // Without a stack the last part is empty but its bar stays.
    EXPECT_TRUE(DesktopErrorReporter::errorKey(details("boom")).endsWith(QStringLiteral("|boom|")));
}

// The order matters: the desktop handler goes in first and keeps the hook it finds as its base,
// then the application reporter takes over the framework hook. From then on a framework error is
// recorded as fatal with its context as the reason, and is not presented.
TEST_F(ErrorReportingTest, AfterStartUpTheFrameworkHookRecordsFatallyAndPresentsNothing) {
    DesktopErrorReporter::installFrameworkHandler();
    ZeltoAppErrorReporter::install();
    // Installing again changes nothing.
    const auto hook = framework_errors::hook();
    DesktopErrorReporter::installFrameworkHandler();
    ZeltoAppErrorReporter::install();
    framework_errors::report(details("build failed"));
    EXPECT_TRUE(presented.empty());
    // Exactly one record also shows that the second installation did not chain the reporter onto
    // itself.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(recorded[0].first);
    EXPECT_EQ(recorded[0].second, QStringLiteral("building route Wallet"));
    // Returning true tells the caller that the error was handled; it is recorded as well, as the
    // second entry.
    EXPECT_TRUE(platform_errors::report(std::make_exception_ptr(std::logic_error("lost")), {}));
    EXPECT_EQ(recorded.size(), 2u);
    // The navigation guard's reports still reach the presentation kept as base.
    DesktopErrorReporter::reportRecoverable(details("guarded"));
    EXPECT_EQ(presented.size(), 1u);
}

// Recording must not throw, since it runs where an error is already being handled. The cases are a
// null pointer, a thrown int that is no std::exception, and an observer that throws; an exception
// that escaped would fail the test.
TEST_F(ErrorReportingTest, RecordWithOnlyAnErrorNeverFails) {
    ZeltoAppErrorReporter::setObserverForTests({});
    ZeltoAppErrorReporter::record(nullptr);
    ZeltoAppErrorReporter::record(std::make_exception_ptr(42));
    ZeltoAppErrorReporter::setObserverForTests([](const std::exception_ptr&, bool, const std::optional<QString>&) {
        throw std::runtime_error("observer broke");
    });
    ZeltoAppErrorReporter::record(std::make_exception_ptr(std::runtime_error("x")), std::nullopt, true);
    SUCCEED();
}

}  // namespace
