// Start-up work that needs no window, begun on threads of its own as the process starts so that it runs
// beside the window's set-up instead of before the first frame on the UI thread.
#pragma once

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

// Loads the given libraries (the design system's library that draws the first screen, and what it
// needs) and reads the system's font configuration and, once the application object exists, fills Qt's
// font database from it (which the first text drawn would otherwise do on the UI thread). Each is
// idempotent: the UI thread's own load of the library then finds it loaded (or waits for the load in
// progress), and a failure here is met again, and reported, there; the font database is filled under
// Qt's own lock, which the UI thread's first text waits for.
class StartupWarmUp {
public:
    // Loads the libraries in the given order (empty paths are skipped); nothing is loaded where the
    // platform gains nothing from it. Always on threads of its own, whatever the machine's load: on an
    // idle desktop that is the quicker start (first frame 40 ms against 43.5 ms serially under X).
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

// Loads the libraries (empty paths are skipped) as QLibrary would, whose later load of them then returns
// these handles, which stay open for the run like QLibrary's; a failure is left to QLibrary to report.
// Does nothing where the platform gains nothing from it.
void preloadLibraries(const QList<QByteArray>& paths);

// Reads the system's font configuration (FONTCONFIG_FILE or fonts.conf and what it includes) and makes
// it fontconfig's current one, as fontconfig's own first use would, but without also reading every
// template its package ships (conf.avail, about sixty files parsed only so that configuration listings
// can describe them; none of their rules is applied): a third of fontconfig's start-up work. Where that
// reading would differ (debug output asked for, another system root, a configuration that cannot be
// read or names no cache folder) fontconfig reads it itself instead. Call it before anything else in the
// process uses fontconfig. Returns whether it read the configuration itself (false also without
// fontconfig).
bool readFontConfiguration();

// The folder of the running program, found without a QCoreApplication (empty where unknown).
[[nodiscard]] QByteArray programDirBeforeApplication();

}  // namespace host
