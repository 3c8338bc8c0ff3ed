// The application's start inside the host: process-wide set-up and the root of the view tree.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class RestartBoundary;
namespace app_driver {
class Driver;
}
namespace platform {
class Registry;
}

namespace app_main {

struct StartOptions {
    std::vector<std::string> arguments;
    QString dataDir;
    platform::Registry* platform = nullptr;
    QWidget* contentSlot = nullptr;
    // A test host's driver (main/app_driver.h), or null: the program itself runs without one.
    app_driver::Driver* driver = nullptr;
};

// Sets up the process-wide objects and builds the root view inside the content slot. Returns
// false with a reason when it cannot start.
bool start(const StartOptions& options, QString* error);
// Releases the view tree and the process-wide references to the host's services.
void stop();
// The host drew the window's first frame: starts what that frame did not need (remaining fonts, the
// saved session from the credential store, then the start-up flow with its network requests). Once
// per start; without it that work begins a few seconds after start.
void firstFrameDrawn();

// The root restart boundary while the application runs, else null.
[[nodiscard]] RestartBoundary* rootBoundary();

// The first screen builder; the start-up flow installs its own before start().
void setFirstScreenBuilder(std::function<QWidget*(QWidget* parent)> builder);

}  // namespace app_main
