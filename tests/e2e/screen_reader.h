// A screen reader for the end-to-end roads: a session bus of the test's own with the AT-SPI registry under
// it, and a client on a thread of its own that reads the program's accessible tree over that bus as a
// screen reader does, pass after pass: each object's name, description, role, states, interfaces,
// relations, attributes, place in its parent, actions, text, value and extents, then its children; and
// again the objects it was handed before, which may be gone by then. A child that its parent still lists
// but that answers "no such object" is stale: the program handed out an object it no longer has.
#pragma once

#include "atspi_replies.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace e2e_a11y {

// A session bus of a road's own (Debian: dbus), in an XDG runtime folder of its own, ended with the object.
// What the bus starts on demand (the accessibility bus launcher of its service file) keeps to that folder
// too: started without one, a launcher falls back to the user's cache folder, where every road's bus would
// take the one socket from the others. Nothing it starts sees an X display, where the accessibility bus's
// address would be left for every program on that display.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    [[nodiscard]] bool ready() const { return m_why.isEmpty(); }
    [[nodiscard]] QString why() const { return m_why; }
    [[nodiscard]] QString address() const { return m_address; }
    [[nodiscard]] QString runtimeDir() const { return m_runtime.path(); }
    // The environment of a process on this bus, in its runtime folder, with no display.
    [[nodiscard]] QProcessEnvironment processEnvironment() const;

private:
    QTemporaryDir m_runtime;
    QProcess m_daemon;
    QString m_address;
    QString m_why;
};

// A session bus and the accessibility bus launched under it (Debian: dbus, at-spi2-core), in the session
// bus's runtime folder, ended with the object. Not ready without xvfb-run either: Qt speaks
// AT-SPI from a real window only (xcb), not from the offscreen platform. A road skips when the bus is
// not ready, except in CI (CI=true): there a bus that cannot start fails the test that asked for it, so
// that every accessibility road is seen to run.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    [[nodiscard]] bool ready() const { return m_why.isEmpty(); }
    [[nodiscard]] QString why() const { return m_why; }
    [[nodiscard]] QString a11yAddress() const { return m_a11yAddress; }
    // The environment entries that put the program on this bus with its accessibility always on.
    [[nodiscard]] QStringList environment() const;

private:
    void start();
    // Starts the launcher and reads the accessibility bus's address from it once it owns its name: asked
    // before, the session bus would start a launcher of its own beside it.
    void launchAccessibilityBus();
    // Whether the bus's registry answers a call (half a minute at most).
    [[nodiscard]] bool registryAnswers() const;
    [[nodiscard]] static QByteArray registryProcesses();
    SessionBus m_session;
    QProcess m_launcher;
    QString m_a11yAddress;
    QString m_why;
};

class ScreenReader {
public:
    // Returns once the reader's events are registered with the bus's registry (a minute at most), as a
    // screen reader that runs before the program starts: the program then learns of them when it asks the
    // registry at its start, not from a later signal it may not be listening for yet.
    explicit ScreenReader(QString a11yAddress);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    void stop();
    [[nodiscard]] long long visited() const { return m_visited; }
    [[nodiscard]] int passes() const { return m_passes; }
    // The program's events whose object the reader read as they came.
    [[nodiscard]] long long eventsRead() const { return m_events; }
    // Objects under the part named `names` (one name a language: "Navigation") are to stay while the part
    // does: one read in a pass that answers "no such object" in a later pass, while the part is still
    // there, is stale too (the program replaced what the reader was given by a copy).
    void keep(const QStringList& names);
    // The stale objects met ("<path> listed by <parent's role> '<parent's name>'", or "<path> ('<name>')
    // under '<part>' went"), at most a few.
    [[nodiscard]] QStringList staleObjects() const;
    // Asks the reader to do `action` ("Press") once of the first shown object of the program whose role
    // name is `role` ("list item"), whose name holds `name` and, when `within` is given, whose nearest named
    // object above it is named `within` (its list). The reader looks for it over the shown objects every
    // half second, between two of its reads.
    void actOnceShown(const QString& role, const QString& name, const QString& action,
                      const QString& within = {});
    // The actions asked for and not done yet ("<action> <role> '<name>' in '<within>'").
    [[nodiscard]] QStringList notActed() const;

private:
    struct Wanted {
        QString role;
        QString name;
        QString action;
        QString within;
        bool done = false;
    };
    void run();
    // Registers the reader's events with the registry, asking again while it does not answer.
    void registerEvents(QDBusConnection& bus);

    void noteStale(const QString& entry);

    QString m_address;
    QStringList m_kept;
    std::atomic<bool> m_stop = false;
    std::atomic<long long> m_visited = 0;
    std::atomic<int> m_passes = 0;
    std::atomic<long long> m_events = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_registeredChanged;
    bool m_registered = false;
    QStringList m_stale;
    std::vector<Wanted> m_wanted;
    std::thread m_thread;
};

}  // namespace e2e_a11y
