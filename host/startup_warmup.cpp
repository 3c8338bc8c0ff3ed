// Start-up work beside the window's set-up.
#include "startup_warmup.h"

#include <QFileInfo>
#include <QFontDatabase>

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>
#endif
#include <cstdlib>
#ifdef ZELTO_HOST_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace host {

void preloadLibraries(const QList<QByteArray>& paths) {
#ifdef __linux__
    // Lazily: binding every function the libraries and their dependencies could call, most of which
    // start-up never calls, kept the UI thread waiting for this load (about 3,000 more symbol look-ups;
    // 0.94-0.98 the start-up time offscreen without them, unchanged under X).
    for (const QByteArray& path : paths) {
        if (!path.isEmpty()) {
            (void)::dlopen(path.constData(), RTLD_LAZY);
        }
    }
#else
    (void)paths;
#endif
}

StartupWarmUp::StartupWarmUp(QList<QByteArray> libraryPaths) {
#ifdef __linux__
    libraryPaths.removeAll(QByteArray());
    if (!libraryPaths.isEmpty()) {
        m_libraries = std::thread([paths = std::move(libraryPaths)] { preloadLibraries(paths); });
    }
#else
    (void)libraryPaths;
#endif
#ifdef ZELTO_HOST_HAS_FONTCONFIG
    m_fonts = std::thread([this] {
        (void)readFontConfiguration();
        {
            const std::lock_guard lock(m_mutex);
            m_fontsConfigured = true;
        }
        m_changed.notify_all();
        fillFontDatabaseOnceAllowed();
    });
#endif
}

StartupWarmUp::~StartupWarmUp() {
    finishFonts();
    if (m_libraries.joinable()) {
        m_libraries.join();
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

void StartupWarmUp::awaitFontConfiguration() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_fontsConfigured || !m_fonts.joinable(); });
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

bool readFontConfiguration() {
#ifdef ZELTO_HOST_HAS_FONTCONFIG
    for (const char* asksForFontconfigsOwn : {"FC_DEBUG", "FONTCONFIG_SYSROOT"}) {
        if (!qEnvironmentVariableIsEmpty(asksForFontconfigsOwn)) {
            (void)FcInit();
            return false;
        }
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    // Null: the file fontconfig itself would read first; complaints go to standard error as its own.
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue) != FcFalse;
    if (usable) {
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        usable = cacheDirs != nullptr && FcStrListNext(cacheDirs) != nullptr;
        if (cacheDirs != nullptr) {
            FcStrListDone(cacheDirs);
        }
    }
    // Current from here on: fontconfig takes a reference of its own.
    usable = usable && FcConfigBuildFonts(config) != FcFalse && FcConfigSetCurrent(config) != FcFalse;
    FcConfigDestroy(config);
    if (!usable) {
        // Its own fallbacks: a built-in configuration, the default cache folders.
        (void)FcInit();
    }
    return usable;
#else
    return false;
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
