// The main of every test suite: one application object and test-mode standard paths, so that no test
// touches the user's own settings or data. Suites built with Qt Widgets get a QApplication (offscreen in
// ctest); the suites that test logic only get a QCoreApplication. The program's worker pool is made after
// the application object, as the application library's start makes it, and waits for its jobs before that
// object goes. After the last test, what the tests left to deleteLater() goes while the application object
// is still there (support/test_exit.h).
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include "support/test_exit.h"
#include "utils/worker_pool.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    const WorkerPool workers;
    TestApplication::setOrganizationName(QStringLiteral("ZeltoTests"));
    TestApplication::setApplicationName(QStringLiteral("zelto_tests"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef QT_WIDGETS_LIB
    // Toasts, dialogs and pages a test left open close now; what they defer is deleted below.
    QApplication::closeAllWindows();
#endif
    test_exit::runDeferredDeletions();
    return result;
}
