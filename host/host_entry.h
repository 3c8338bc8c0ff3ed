// The host's process entry: console, COM apartment, main window and event loop.
#pragma once

namespace app_driver {
class Driver;
}

namespace host {

// Exit code 0 after the window closed normally, 1 when the main window or the application's view
// could not be created (the reason goes to stderr). `driver` (a test host's, main/app_driver.h) is handed
// to the application as it starts; the program itself passes none.
int runHost(int argc, char** argv, app_driver::Driver* driver = nullptr);

}  // namespace host
