// The one contract between the host program and the platform services' module it loads from data/.
// The module holds the desktop implementations (platform/desktop) with what they link: Qt Network, the
// credential store, Boost.JSON. The host program links none of them, so the dynamic loader maps them
// beside the window's set-up instead of before the program's main.
#pragma once

namespace platform {
class Registry;
}

namespace platform::desktop::services_module {

// Raised whenever the fields below change shape, so that a host never runs a module built against
// another layout.
inline constexpr int kEnvironmentVersion = 1;

struct Environment {
    int version = kEnvironmentVersion;
    // UTF-8 paths: the application-support folder (preferences, caches) and the program's data folder.
    const char* appSupportDir = nullptr;
    const char* dataDir = nullptr;
};

// `zelto_platform_register`: registers the foundation services, then the plugins in their fixed order
// (each recorded by name). False when the environment has another version.
using RegisterFunction = bool (*)(Registry* registry, const Environment* environment);

inline constexpr char kRegisterSymbol[] = "zelto_platform_register";

// The module's file name inside data/ on this platform.
#if defined(_WIN32)
inline constexpr char kFileName[] = "zelto_platform.dll";
#elif defined(__APPLE__)
inline constexpr char kFileName[] = "libzelto_platform.dylib";
#else
inline constexpr char kFileName[] = "libzelto_platform.so";
#endif

}  // namespace platform::desktop::services_module
