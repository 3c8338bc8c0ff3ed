// The host's main window.
#include "main_window.h"

#include "plugin_registrant.h"
#include "startup_warmup.h"
#include "platform/desktop/json_preference_store.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>
#include <cstdio>


namespace host {

MainWindow::MainWindow(HostProject project, QString appSupportDir, std::unique_ptr<NativeWindow> native)
    : HostWindow(std::move(native)), m_project(std::move(project)), m_appSupportDir(std::move(appSupportDir)) {}

MainWindow::~MainWindow() {
    stopApplication();
    m_content.reset();
}

bool MainWindow::onWindowCreated() {
    if (!HostWindow::onWindowCreated()) {
        return false;
    }
    // Known before anything shows: a missing application library leaves no window behind.
    if (!QFileInfo::exists(m_project.appLibraryPath)) {
        m_lastError = QStringLiteral("the application library is missing: %1").arg(m_project.appLibraryPath);
        return false;
    }
    m_content = std::make_unique<QWidget>();
    m_content->setObjectName(QStringLiteral("zelto_content"));
    m_content->resize(clientArea().size());
    // The first frame shows the splash's loader drawn by the design system's library alone; without that
    // library the application starts first and draws its own.
    QString why;
    const QString preferences = QDir(m_appSupportDir)
                                    .absoluteFilePath(QString::fromLatin1(
                                        platform::desktop::JsonPreferenceStore::kFileName));
    if (!showFirstScreen(m_project, preferences, m_content.get(), &why)) {
        std::fprintf(stderr, "zelto_app: no first screen before the application: %s\n", qPrintable(why));
        if (!startApplication()) {
            stopApplication();
            m_content.reset();
            return false;
        }
    }
    embedContent(m_content.get());
    m_frameWatcher = watchNextFrame(m_content.get(), [this] { onFirstFrameDrawn(); });
    // Showing lays the first screen out and the window's first expose paints it, once, so the window
    // never appears without its content.
    showMainWindow();
    return true;
}

void MainWindow::onFirstFrameDrawn() {
    if (m_firstFrame) {
        m_firstFrame();
    }
    if (!m_content || !native().isVisible()) {
        return;  // the handler closed the window (which goes once the event loop is back)
    }
    if (!m_viewController) {
        loadApplicationBeside();
        return;
    }
    reportRunning();
}

void MainWindow::loadApplicationBeside() {
    QList<QByteArray> libraries = {m_project.appLibraryPath.toLocal8Bit(),
                                   platformModulePath(m_project.dataDir).toLocal8Bit()};
    // QLibrary's load on this thread then finds them loaded; a failure is left to it to report.
    m_loading.reset(QThread::create([libraries = std::move(libraries)] { preloadLibraries(libraries); }));
    QObject::connect(m_loading.get(), &QThread::finished, m_content.get(),
                     [this] { startLoadedApplication(); });
    m_loading->start();
}

void MainWindow::startLoadedApplication() {
    if (m_loading) {
        m_loading->wait();
        m_loading.reset();
    }
    if (!startApplication()) {
        stopApplication();
        if (m_startFailed) {
            m_startFailed();
        }
        return;
    }
    reportRunning();
}

void MainWindow::reportRunning() {
    m_viewController->reportFirstFrameDrawn();
    if (m_started) {
        m_started();
    }
}

bool MainWindow::startApplication() {
    m_viewController = AppViewController::create(m_project, m_content.get(), &m_lastError);
    if (!m_viewController || !m_viewController->hasEngine()) {
        m_viewController.reset();
        return false;
    }
    // A fresh set of services for each window; the application receives them when it starts.
    m_registry = std::make_unique<platform::Registry>();
    if (!registerAllPlugins(*m_registry, m_project.dataDir, m_appSupportDir, &m_lastError)) {
        return false;
    }
    return m_viewController->start(*m_registry, &m_lastError);
}

void MainWindow::stopApplication() {
    if (m_loading) {
        // Nothing is started once it is done: its notice goes with the content view.
        m_loading->wait();
        m_loading.reset();
    }
    // The application is stopped before the services it uses go away.
    m_viewController.reset();
    m_registry.reset();
}

void MainWindow::onWindowDestroyed() {
    // Later: the window may close from inside the watcher's own call.
    if (m_frameWatcher) {
        m_frameWatcher.release()->deleteLater();
    }
    if (m_content) {
        // Stop the application and take the view out of the window before the window goes.
        m_content->setParent(nullptr);
        stopApplication();
        m_content.reset();
    }
    HostWindow::onWindowDestroyed();
}

void MainWindow::onNativeFontsChanged() {
    if (m_viewController) {
        m_viewController->reloadSystemFonts();
    } else if (m_content) {
        m_content->update();
    }
}

}  // namespace host
