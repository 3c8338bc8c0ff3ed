// Loads the application library from data/ and runs it inside a view the host embeds.
#pragma once

#include "entry/host_context.h"

#include <QSize>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLibrary;
class QObject;
class QWidget;
namespace platform {
class Registry;
}

namespace host {

// What the host tells the application library about where it runs.
struct HostProject {
    QString dataDir;         // absolute path of data/ beside the program
    QString appLibraryPath;  // absolute path of the application library inside data/
    QString designLibraryPath;  // absolute path of the design system's library inside data/
    std::vector<std::string> arguments;  // entry arguments, UTF-8, without the program name
    app_driver::Driver* driver = nullptr;  // a test host's driver (entry::HostContext::driver), or null
};

// The file name of the library `name` on this platform ("app": "app.dll", "libapp.so", …).
[[nodiscard]] QString libraryFileName(QStringView name);
// A project rooted at the folder "data" beside the given program directory.
[[nodiscard]] HostProject projectBeside(const QString& programDir, std::vector<std::string> arguments);

// Draws the first screen inside `view` with the design system's library (which stays loaded), before
// the application library is loaded; it speaks the language stored in `preferencesFile`. Returns false
// and fills `error` when the library is missing, cannot be loaded, lacks its entry or refuses.
bool showFirstScreen(const HostProject& project, const QString& preferencesFile, QWidget* view,
                     QString* error);

// Calls `callback` once, after `view`'s window has drawn its next frame on screen: the window's first
// expose or paint once it is shown, then back in the event loop, when that frame is flushed. Nothing is
// drawn off screen for it; a hidden window never calls it. The watch ends with the returned object.
[[nodiscard]] std::unique_ptr<QObject> watchNextFrame(QWidget* view, std::function<void()> callback);

class AppViewController {
public:
    // Loads the library and resolves its entry, to run inside `view` (which must outlive the
    // controller). Returns null and fills `error` when the library is missing, cannot be loaded or does
    // not carry the entry.
    [[nodiscard]] static std::unique_ptr<AppViewController> create(const HostProject& project, QWidget* view,
                                                                   QString* error);
    ~AppViewController();
    AppViewController(const AppViewController&) = delete;
    AppViewController& operator=(const AppViewController&) = delete;

    [[nodiscard]] bool hasEngine() const { return m_start != nullptr; }
    [[nodiscard]] QWidget* view() const { return m_view; }

    // Runs the application's entry inside the view with the registered platform services.
    bool start(platform::Registry& registry, QString* error);
    // Tells the application that its first frame is on screen (entry::kFirstFrameDrawnProperty).
    void reportFirstFrameDrawn();
    void reloadSystemFonts();

private:
    AppViewController() = default;

    HostProject m_project;
    std::unique_ptr<QLibrary> m_library;
    entry::StartFunction m_start = nullptr;
    entry::StopFunction m_stop = nullptr;
    bool m_started = false;
    QWidget* m_view = nullptr;
};

}  // namespace host
