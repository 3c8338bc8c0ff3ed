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
    m_fontConfiguration = std::thread([] { (void)FcInit(); });
#endif
}

StartupWarmUp::~StartupWarmUp() {
    for (std::thread* thread : {&m_fontDatabase, &m_fontConfiguration, &m_library}) {
        if (thread->joinable()) {
            thread->join();
        }
    }
}

void StartupWarmUp::applicationCreated() {
#ifdef ZELTO_HOST_HAS_FONTCONFIG
    if (m_fontDatabase.joinable()) {
        return;
    }
    m_fontDatabase = std::thread([this] {
        if (m_fontConfiguration.joinable()) {
            m_fontConfiguration.join();
        }
        (void)QFontDatabase::families();
    });
#endif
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
