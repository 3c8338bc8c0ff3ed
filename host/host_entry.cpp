// The host's process entry.
#include "host_entry.h"

#include "entry_arguments.h"
#include "main_window.h"
#include "plugin_registrant.h"
#include "startup_warmup.h"
#include "platform/registry.h"
#include "window_geometry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>
#include <cstdio>

#ifdef __linux__
#include <time.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef _WIN32
#include <io.h>
#include <objbase.h>
#include <windows.h>
#endif

namespace host {
namespace {

constexpr int kIdlePoolThreadExpiryMs = 1000;

#ifdef _WIN32
// A console of our own when started from a debugger without one; failures leave us without a console.
void attachDebugConsole() {
    if (!::AllocConsole()) {
        return;
    }
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

void prepareProcess() {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        attachDebugConsole();
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void releaseProcess() {
    ::CoUninitialize();
}
#else
// Outside Windows the standard streams are inherited and there is no COM apartment. Blocks of 128 KB and
// more (pictures, large bodies) are mapped on their own and unmapped when freed, rather than carved out of
// an arena among small blocks that live on.
void prepareProcess() {
#ifdef __GLIBC__
    // Idle 10 s after start: 1.0-1.4 MB less private memory offscreen, 0-1.1 MB under X (one start of two).
    (void)::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
void releaseProcess() {}
#endif

// Milliseconds since the kernel started this process (clock ticks, so within ~10 ms), which includes
// loading the program's libraries before main; -1 where that cannot be read.
qint64 msSinceProcessStart() {
#ifdef __linux__
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may itself contain spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeField = 19;  // field 22 of the line, counted from the state (field 3)
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (fields.size() <= kStartTimeField || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1;
    }
    const double startedSeconds = fields.at(kStartTimeField).toDouble() / static_cast<double>(ticksPerSecond);
    const double nowSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return static_cast<qint64>((nowSeconds - startedSeconds) * 1000.0);
#else
    return -1;
#endif
}

void closeWindow(MainWindow& window) {
    if (QWidget* top = window.native().widget()) {
        top->close();
    }
}

// Prints when the first frame was drawn; with ZELTO_HOST_EXIT_AFTER_FIRST_FRAME set (start-up
// measurements and the end-to-end tests) it then closes the window, which ends the program normally.
void reportFirstFrame(const QElapsedTimer& sinceStart, MainWindow& window) {
    const qint64 inHost = sinceStart.elapsed();
    const qint64 inProcess = msSinceProcessStart();
    const QRect frame = window.native().frameRect();
    std::fprintf(stderr, "zelto_app: first frame after %lld ms\n", static_cast<long long>(inHost));
    if (inProcess >= 0) {
        std::fprintf(stderr, "zelto_app: first frame %lld ms after the process started\n",
                     static_cast<long long>(inProcess));
    }
    std::fprintf(stderr, "zelto_app: window \"%s\" at %d,%d size %dx%d minimum %dx%d\n",
                 qPrintable(window.native().title()), frame.x(), frame.y(), frame.width(), frame.height(),
                 window.native().minimumPhysicalSize().width(),
                 window.native().minimumPhysicalSize().height());
    std::fflush(stderr);
    if (qEnvironmentVariableIsSet("ZELTO_HOST_EXIT_AFTER_FIRST_FRAME")) {
        // Now, before the application is loaded or hears of the frame: what follows the first frame is
        // no part of start-up, and the closing window takes that work with it.
        closeWindow(window);
    }
}

// Prints that the application started and with how many platform plugins; with
// ZELTO_HOST_EXIT_AFTER_START set (the end-to-end tests) it then closes the window.
void reportStarted(MainWindow& window) {
    std::fprintf(stderr, "zelto_app: application started with plugins %d\n",
                 window.registry() ? static_cast<int>(window.registry()->plugins().size()) : 0);
    std::fflush(stderr);
    if (qEnvironmentVariableIsSet("ZELTO_HOST_EXIT_AFTER_START")) {
        closeWindow(window);
    }
}

// The application could not start behind its first screen: the program ends with the reason, as it does
// when it cannot start at all.
void reportStartFailed(MainWindow& window) {
    std::fprintf(stderr, "zelto_app: cannot start: %s\n", qPrintable(window.lastError()));
    std::fflush(stderr);
    QCoreApplication::exit(1);
}

}  // namespace

int runHost(int argc, char** argv, app_driver::Driver* driver) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    prepareProcess();
    std::vector<std::string> arguments = collectEntryArguments(argc, argv);
    // Loading the design system's library (which draws the first screen) and reading the font
    // configuration run beside the application object's and the window's set-up.
    const QByteArray programDir = programDirBeforeApplication();
    QList<QByteArray> libraries;
    if (!programDir.isEmpty()) {
        const HostProject beside = projectBeside(QString::fromLocal8Bit(programDir), {});
        // The application library and the platform services' module follow the first frame.
        libraries = {beside.designLibraryPath.toLocal8Bit()};
    }
    StartupWarmUp warmUp(std::move(libraries));

    QApplication application(argc, argv);
    warmUp.applicationCreated();
    // Declared after the application object, so that the font work ends before it goes.
    const auto fontsFinished = qScopeGuard([&warmUp] { warmUp.finishFonts(); });
    QApplication::setOrganizationName(QStringLiteral("ZELTO"));
    QApplication::setApplicationName(QStringLiteral("zelto_app"));
    QApplication::setApplicationVersion(QStringLiteral(ZELTO_APP_VERSION));
    // Closing the main window ends the loop through the window's own quit rule.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's raster engine and QtConcurrent share the global pool; its threads end after a second without
    // work instead of thirty, so an idle program keeps none.
    QThreadPool::globalInstance()->setExpiryTimeout(kIdlePoolThreadExpiryMs);

    const QString appSupportDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    HostProject project = projectBeside(QCoreApplication::applicationDirPath(), std::move(arguments));
    project.driver = driver;
    MainWindow window(std::move(project), appSupportDir, createNativeWindow());
    window.setFirstFrameHandler([&sinceStart, &window] { reportFirstFrame(sinceStart, window); });
    window.setStartedHandler([&window] { reportStarted(window); });
    window.setStartFailedHandler([&window] { reportStartFailed(window); });
    // The application adds its fonts as it starts inside the window.
    warmUp.awaitFontConfiguration();
    if (!window.openWindow(QStringLiteral("ZELTO Workspace"), kWindowOrigin, kWindowSize)) {
        std::fprintf(stderr, "zelto_app: cannot start: %s\n", qPrintable(window.lastError()));
        return 1;
    }
    window.setQuitWhenClosed(true);

    // 0 once the window is closed; the application may end the loop with its own code (the scripted
    // program's driver, on a failed UI script step).
    const int code = QApplication::exec();
    releaseProcess();
    return code;
}

}  // namespace host
