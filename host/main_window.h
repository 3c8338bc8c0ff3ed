// The host's main window: the application's view inside, shown as soon as the application has built it.
#pragma once

#include "app_view_controller.h"
#include "host_window.h"

#include <functional>
#include <memory>

namespace platform {
class Registry;
}

namespace host {

class MainWindow final : public HostWindow {
public:
    MainWindow(HostProject project, QString appSupportDir, std::unique_ptr<NativeWindow> native);
    ~MainWindow() override;

    // Why the last openWindow failed, for the user on stderr.
    [[nodiscard]] QString lastError() const { return m_lastError; }
    [[nodiscard]] const platform::Registry& registry() const { return *m_registry; }
    [[nodiscard]] AppViewController* viewController() const { return m_viewController.get(); }
    // Runs once, when the window's first frame is on screen (before the application hears of it).
    void setFirstFrameHandler(std::function<void()> handler) { m_firstFrame = std::move(handler); }

protected:
    bool onWindowCreated() override;
    void onWindowDestroyed() override;
    void onNativeFontsChanged() override;

private:
    void onFirstFrameDrawn();

    HostProject m_project;
    QString m_appSupportDir;
    std::unique_ptr<platform::Registry> m_registry;
    std::unique_ptr<AppViewController> m_viewController;
    QString m_lastError;
    std::function<void()> m_firstFrame;
};

}  // namespace host
