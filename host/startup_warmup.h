// Start-up work that needs no window, begun on threads of its own as the process starts so that it runs
// beside the window's set-up instead of before the first frame on the UI thread.
#pragma once

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

// Loads the application library and the platform services' module (and the libraries they need) and reads the system's font configuration
// and, once the application object exists, fills Qt's font database from it (which the first text drawn
// would otherwise do on the UI thread). Each is idempotent: the UI thread's own load of the library then
// finds it loaded (or waits for the load in progress), and a failure here is met again, and reported,
// there; the font database is filled under Qt's own lock, which the UI thread's first text waits for.
class StartupWarmUp {
public:
    // Loads the libraries in the given order (empty paths are skipped); nothing is loaded where the
    // platform gains nothing from it.
    explicit StartupWarmUp(QList<QByteArray> libraryPaths);
    // Joins what still runs.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Call once the application object exists: the font database may be filled from then on.
    void applicationCreated();
    // Returns once the font configuration has been read (at once where there is none to read). Call it
    // before the first use of fonts on the UI thread: fontconfig's first caller builds its configuration,
    // and a second caller meanwhile builds a whole one of its own beside it instead of waiting.
    void awaitFontConfiguration();
    // Call before the application object goes: the font work ends (or is skipped) first.
    void finishFonts();

private:
    void fillFontDatabaseOnceAllowed();

    std::thread m_libraries;
    std::thread m_fonts;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_fontsConfigured = false;
    bool m_applicationCreated = false;
    bool m_finishing = false;
};

// The folder of the running program, found without a QCoreApplication (empty where unknown).
[[nodiscard]] QByteArray programDirBeforeApplication();

}  // namespace host
