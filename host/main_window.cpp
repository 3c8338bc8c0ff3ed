// The host's main window.
#include "main_window.h"

#include "plugin_registrant.h"
#include "platform/registry.h"

#include <QWidget>

namespace host {

MainWindow::MainWindow(HostProject project, QString appSupportDir, std::unique_ptr<NativeWindow> native)
    : HostWindow(std::move(native)), m_project(std::move(project)), m_appSupportDir(std::move(appSupportDir)) {}

MainWindow::~MainWindow() {
    // The application is stopped before the services it uses go away.
    m_viewController.reset();
    m_registry.reset();
}

bool MainWindow::onWindowCreated() {
    if (!HostWindow::onWindowCreated()) {
        return false;
    }
    const QRect client = clientArea();
    m_viewController.reset();
    m_viewController = AppViewController::create(m_project, client.size(), &m_lastError);
    if (!m_viewController || !m_viewController->hasEngine() || m_viewController->view() == nullptr) {
        m_viewController.reset();
        return false;
    }
    // A fresh set of services for each window; the application receives them when it starts.
    m_registry = std::make_unique<platform::Registry>();
    if (!registerAllPlugins(*m_registry, m_project.dataDir, m_appSupportDir, &m_lastError)) {
        m_viewController.reset();
        return false;
    }
    if (!m_viewController->start(*m_registry, &m_lastError)) {
        m_viewController.reset();
        return false;
    }
    embedContent(m_viewController->view());
    m_viewController->setNextFrameCallback([this] { onFirstFrameDrawn(); });
    // The application built its first screen inside the view during start: showing lays it out and
    // the window's first expose paints it, once, so the window never appears without its content.
    showMainWindow();
    return true;
}

void MainWindow::onFirstFrameDrawn() {
    if (m_firstFrame) {
        m_firstFrame();
    }
    if (m_viewController) {
        m_viewController->reportFirstFrameDrawn();
    }
}

void MainWindow::onWindowDestroyed() {
    if (m_viewController) {
        // Stop the application and take its view out of the window before the window goes.
        if (QWidget* view = m_viewController->view()) {
            view->setParent(nullptr);
        }
        m_viewController.reset();
    }
    HostWindow::onWindowDestroyed();
}

void MainWindow::onNativeFontsChanged() {
    if (m_viewController) {
        m_viewController->reloadSystemFonts();
    }
}

}  // namespace host
