// Start-up work beside the window's set-up.
#include "startup_warmup.h"

#include <QFileInfo>
#include <QFontDatabase>

#ifdef __linux__
#include <dlfcn.h>
#endif
#ifdef ZELTO_HOST_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace host {

StartupWarmUp::StartupWarmUp(const QByteArray& appLibraryPath) {
#ifdef __linux__
    if (!appLibraryPath.isEmpty()) {
        m_library = std::thread([path = appLibraryPath] {
            // Every function the library calls is bound here, on this thread, rather than at its first
            // call on the UI thread. QLibrary's later dlopen returns this handle, which stays open for
            // the run like QLibrary's; a failure is left to QLibrary to report.
            (void)::dlopen(path.constData(), RTLD_NOW);
        });
    }
#else
    (void)appLibraryPath;
#endif
#ifdef ZELTO_HOST_HAS_FONTCONFIG
    m_fonts = std::thread([this] {
        (void)FcInit();
        fillFontDatabaseOnceAllowed();
    });
#endif
}

StartupWarmUp::~StartupWarmUp() {
    finishFonts();
    if (m_library.joinable()) {
        m_library.join();
    }
}

void StartupWarmUp::fillFontDatabaseOnceAllowed() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_applicationCreated || m_finishing; });
    if (m_finishing) {
        return;
    }
    lock.unlock();
    // Fills the database under Qt's lock; the application object outlives this thread (finishFonts).
    (void)QFontDatabase::families();
}

void StartupWarmUp::applicationCreated() {
    {
        const std::lock_guard lock(m_mutex);
        m_applicationCreated = true;
    }
    m_changed.notify_all();
}

void StartupWarmUp::finishFonts() {
    {
        const std::lock_guard lock(m_mutex);
        m_finishing = true;
    }
    m_changed.notify_all();
    if (m_fonts.joinable()) {
        m_fonts.join();
    }
}

QByteArray programDirBeforeApplication() {
#ifdef __linux__
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString path = program.canonicalFilePath();
    return path.isEmpty() ? QByteArray() : QFileInfo(path).absolutePath().toLocal8Bit();
#else
    return {};
#endif
}

}  // namespace host
