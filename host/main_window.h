// The host's main window: the first screen inside as soon as the window opens, then the application,
// loaded beside that screen once its first frame is on screen.
#pragma once

#include "app_view_controller.h"
#include "host_window.h"

#include <functional>
#include <memory>

class QThread;
class QWidget;
namespace platform {
class Registry;
}

namespace host {

class MainWindow final : public HostWindow {
public:
    MainWindow(HostProject project, QString appSupportDir, std::unique_ptr<NativeWindow> native);
    ~MainWindow() override;

    // Why the last openWindow (or the application's start after the first frame) failed, for the user on
    // stderr.
    [[nodiscard]] QString lastError() const { return m_lastError; }
    // Null until the application has started.
    [[nodiscard]] const platform::Registry* registry() const { return m_registry.get(); }
    [[nodiscard]] AppViewController* viewController() const { return m_viewController.get(); }
    // Runs once, when the window's first frame is on screen (before the application hears of it).
    void setFirstFrameHandler(std::function<void()> handler) { m_firstFrame = std::move(handler); }
    // Runs once the application has started inside the window and the window's first frame is on screen.
    void setStartedHandler(std::function<void()> handler) { m_started = std::move(handler); }
    // Runs when the application cannot start after the first frame was drawn (lastError says why); the
    // window stays open.
    void setStartFailedHandler(std::function<void()> handler) { m_startFailed = std::move(handler); }

protected:
    bool onWindowCreated() override;
    void onWindowDestroyed() override;
    void onNativeFontsChanged() override;

private:
    void onFirstFrameDrawn();
    // Loads the application library and the platform services' module on a thread of their own, then
    // starts the application on this one.
    void loadApplicationBeside();
    void startLoadedApplication();
    // Tells the application, started behind a first frame on screen, of that frame.
    void reportRunning();
    // Loads the application library, registers the platform services and runs the application's entry
    // inside the content view.
    bool startApplication();
    void stopApplication();

    HostProject m_project;
    QString m_appSupportDir;
    std::unique_ptr<QWidget> m_content;
    std::unique_ptr<QObject> m_frameWatcher;
    std::unique_ptr<QThread> m_loading;
    std::unique_ptr<platform::Registry> m_registry;
    std::unique_ptr<AppViewController> m_viewController;
    QString m_lastError;
    std::function<void()> m_firstFrame;
    std::function<void()> m_started;
    std::function<void()> m_startFailed;
};

}  // namespace host
