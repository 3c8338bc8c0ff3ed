// The contract between the host program and the libraries it loads from data/: the application library and
// the design system's library that draws the first screen.
#pragma once

#include <string>
#include <vector>

class QString;
class QWidget;
namespace app_driver {
class Driver;
}
namespace platform {
class Registry;
}

namespace entry {

// Raised whenever the fields below change shape, so that a host never starts a library built
// against another layout.
inline constexpr int kHostContextVersion = 2;

struct HostContext {
    int version = kHostContextVersion;
    // The process's command-line arguments without the program name, as UTF-8.
    std::vector<std::string> arguments;
    // Absolute path of the data folder beside the program (assets, the app library, fonts).
    std::string dataDir;
    // The platform services the host registered; outlives the application.
    platform::Registry* platform = nullptr;
    // The window's content area: the application builds its root view inside it.
    QWidget* contentSlot = nullptr;
    // A test host's driver (main/app_driver.h: the scripted program's UI script runner), or null; the
    // program itself passes none.
    app_driver::Driver* driver = nullptr;
};

// `zelto_app_start`: builds the application inside the content slot. Returns false and fills
// `error` (UTF-8, may be null) when it cannot start.
using StartFunction = bool (*)(const HostContext* context, std::string* error);
// `zelto_app_stop`: releases what start built; the host calls it before the window goes away.
using StopFunction = void (*)();

// The host sets this dynamic property to true on the content slot once the window's first frame is on
// screen; the application starts then what that frame did not need (network, credential store, the
// remaining fonts). A host that never sets it leaves that work to the application's own fallback.
inline constexpr char kFirstFrameDrawnProperty[] = "zeltoFirstFrameDrawn";

// The design system's library beside the application library in data/: it draws the first screen
// (the splash's loader) before the application library is loaded, which the host does once that frame
// is on screen. The application library links it, so both share one design system.
struct FirstScreenContext {
    int version = kHostContextVersion;
    // As in HostContext.
    std::string dataDir;
    // The preferences file the platform services keep (absolute path; it may not exist yet).
    std::string preferencesFile;
    // The window's content area, which HostContext::contentSlot then hands to the application.
    QWidget* contentSlot = nullptr;
};

// `zelto_first_screen_show`: builds the first screen inside the content slot. Returns false and fills
// `error` (UTF-8, may be null) when it cannot; the host then starts the application before its first
// frame instead.
using FirstScreenFunction = bool (*)(const FirstScreenContext* context, std::string* error);

inline constexpr char kFirstScreenSymbol[] = "zelto_first_screen_show";
inline constexpr char kStartSymbol[] = "zelto_app_start";
inline constexpr char kStopSymbol[] = "zelto_app_stop";

}  // namespace entry
