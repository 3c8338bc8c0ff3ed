// Start-up work that needs no window, begun on threads of its own as the process starts so that it runs
// beside the window's set-up instead of before the first frame on the UI thread.
#pragma once

#include <QByteArray>

#include <thread>

namespace host {

// Loads the application library (and the libraries it needs) and reads the system's font configuration
// (which the first text drawn would otherwise read on the UI thread). Both are idempotent: the UI
// thread's own load of the library then finds it loaded (or waits for the load in progress), and a
// failure here is met again, and reported, there. Joined at the latest when destroyed.
class StartupWarmUp {
public:
    // Nothing is started for an empty path, or where the platform gains nothing from it.
    explicit StartupWarmUp(const QByteArray& appLibraryPath);
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Waits for the font configuration, so that the first text does not read it a second time.
    void waitForFonts();

private:
    std::thread m_library;
    std::thread m_fonts;
};

// The folder of the running program, found without a QCoreApplication (empty where unknown).
[[nodiscard]] QByteArray programDirBeforeApplication();

}  // namespace host
