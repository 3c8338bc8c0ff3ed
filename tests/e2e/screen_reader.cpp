// The end-to-end roads' screen reader: the buses it reads over and its reads.
#include "screen_reader.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

namespace e2e_a11y {

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr int kStaleKept = 20;
// Events a reader answers at once, at most this many waiting (the oldest dropped).
constexpr std::size_t kEventsKept = 256;

// The program's events as they come: the object each is about, and for a child added or removed, the
// child. A screen reader reads those at once, while the program may be tearing them down.
class EventSink : public QObject {
    Q_OBJECT
public:
    std::deque<Node> sources;

public Q_SLOTS:
    void take(const QDBusMessage& event) {
        note({event.service(), event.path()});
        // AT-SPI events are (detail, detail1, detail2, any data, properties); the data of a child
        // added or removed is the child.
        if (event.member() == QLatin1String("ChildrenChanged") && event.arguments().size() > 3) {
            const QVariant data = event.arguments().at(3).value<QDBusVariant>().variant();
            if (data.canConvert<QDBusArgument>()) {
                const auto argument = data.value<QDBusArgument>();
                if (argument.currentType() == QDBusArgument::StructureType) {
                    QString service;
                    QDBusObjectPath path;
                    argument.beginStructure();
                    argument >> service >> path;
                    argument.endStructure();
                    note({service, path.path()});
                }
            }
        }
    }

private:
    void note(Node node) {
        if (node.first.isEmpty() || node.second.isEmpty()) {
            return;
        }
        if (sources.size() >= kEventsKept) {
            sources.pop_front();
        }
        sources.push_back(std::move(node));
    }
};

// Whether the state set of a GetState reply holds "showing" (AT-SPI's state 25).
bool showing(const QDBusMessage& reply) {
    constexpr quint32 kShowing = 25;
    return (stateWord(reply) & (1U << kShowing)) != 0;
}

bool gone(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownObject");
}

}  // namespace

// ---- SessionBus -------------------------------------------------------------------------------------

namespace {

void end(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
}

}  // namespace

SessionBus::SessionBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_why = QStringLiteral("dbus-daemon is not installed (Debian: dbus)");
        return;
    }
    if (!m_runtime.isValid()) {
        m_why = QStringLiteral("no runtime folder");
        return;
    }
    QFile::setPermissions(m_runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The daemon's environment is what the services it starts are given, with its own address added.
    m_daemon.setProcessEnvironment(processEnvironment());
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
        m_why = QStringLiteral("the session bus did not start");
        return;
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

SessionBus::~SessionBus() {
    end(m_daemon);
}

QProcessEnvironment SessionBus::processEnvironment() const {
    auto env = QProcessEnvironment::systemEnvironment();
    // A display would have the launcher leave its bus's address on that display's root window, and the
    // registry read the address from there before asking its session bus: every road sharing the display
    // would take the last one. A bus named in the environment would be taken before either.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS",
                             "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    if (!m_address.isEmpty()) {
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    }
    return env;
}

// ---- AccessibilityBus -------------------------------------------------------------------------------

AccessibilityBus::AccessibilityBus() {
    start();
    if (!ready() && qEnvironmentVariable("CI") == QLatin1String("true")) {
        ADD_FAILURE() << "the accessibility road must run in CI, but its bus cannot start: "
                      << m_why.toStdString();
    }
}

void AccessibilityBus::start() {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        m_why = QStringLiteral("no xvfb-run (Debian: xvfb)");
        return;
    }
    if (!QFileInfo(kBusLauncher).isExecutable()) {
        m_why = QStringLiteral("%1 is not installed (Debian: at-spi2-core)").arg(kBusLauncher);
        return;
    }
    if (!m_session.ready()) {
        m_why = m_session.why();
        return;
    }
    m_launcher.setProcessEnvironment(m_session.processEnvironment());
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A registry that does not answer (seen now and then on a loaded machine) leaves the program nothing to
    // join: the bus is launched once more before the road gives up on it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            std::fprintf(stderr, "the accessibility registry did not answer; its bus is launched again\n%s",
                         registryProcesses().constData());
            end(m_launcher);
            m_a11yAddress.clear();
        }
        launchAccessibilityBus();
        if (!m_why.isEmpty() || registryAnswers()) {
            return;
        }
    }
    m_why = QStringLiteral("the accessibility registry did not answer");
}

void AccessibilityBus::launchAccessibilityBus() {
    m_launcher.start(kBusLauncher, {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted(5000)) {
        m_why = QStringLiteral("the accessibility bus launcher did not start");
        return;
    }
    // The accessibility bus's own address, once the launcher owns its name.
    const QString connection =
        QStringLiteral("e2e-session-") + QString::number(reinterpret_cast<quintptr>(this));
    {
        QDBusConnection session = QDBusConnection::connectToBus(m_session.address(), connection);
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        // Not started by the bus: a launcher of the bus's own would race this one for the name.
        call.setAutoStartService(false);
        QElapsedTimer waited;
        waited.start();
        while (m_a11yAddress.isEmpty() && waited.elapsed() < 10000) {
            const QDBusMessage reply = session.call(call, QDBus::Block, 2000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                m_a11yAddress = reply.arguments().constFirst().toString();
            } else {
                QThread::msleep(100);
            }
        }
    }
    QDBusConnection::disconnectFromBus(connection);
    if (m_a11yAddress.isEmpty()) {
        m_why = QStringLiteral("the accessibility bus gave no address");
    }
}

bool AccessibilityBus::registryAnswers() const {
    // The registry starts on its first call (the bus activates it); asked again while it does not answer.
    const QString connection =
        QStringLiteral("e2e-registry-") + QString::number(reinterpret_cast<quintptr>(this));
    bool answered = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_a11yAddress, connection);
        QElapsedTimer waited;
        waited.start();
        while (!answered && waited.elapsed() < 30000) {
            const QDBusMessage reply = bus.call(
                QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"),
                                               QStringLiteral("org.a11y.atspi.Registry"),
                                               QStringLiteral("GetRegisteredEvents")),
                QDBus::Block, 5000);
            answered = reply.type() == QDBusMessage::ReplyMessage;
            if (!answered) {
                QThread::msleep(200);
            }
        }
    }
    QDBusConnection::disconnectFromBus(connection);
    return answered;
}

QByteArray AccessibilityBus::registryProcesses() {
    // What the registries on this machine are doing, for the log of a registry that did not answer.
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("pid,stat,wchan:32,etime,args"),
                                    QStringLiteral("-C"), QStringLiteral("at-spi2-registryd")});
    ps.waitForFinished(5000);
    return ps.readAllStandardOutput();
}

AccessibilityBus::~AccessibilityBus() {
    end(m_launcher);
}

QStringList AccessibilityBus::environment() const {
    return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + m_session.address(),
            QStringLiteral("XDG_RUNTIME_DIR=") + m_session.runtimeDir(),
            // Blank, as unset: an accessibility bus named here would be taken before this one.
            QStringLiteral("AT_SPI_BUS_ADDRESS="), QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")};
}

// ---- ScreenReader -----------------------------------------------------------------------------------

ScreenReader::ScreenReader(QString a11yAddress) : m_address(std::move(a11yAddress)) {
    m_thread = std::thread([this] { run(); });
    std::unique_lock lock(m_mutex);
    m_registeredChanged.wait_for(lock, std::chrono::minutes(1), [this] { return m_registered; });
}

ScreenReader::~ScreenReader() {
    stop();
}

void ScreenReader::stop() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

QStringList ScreenReader::staleObjects() const {
    const std::lock_guard lock(m_mutex);
    return m_stale;
}

void ScreenReader::keep(const QStringList& names) {
    const std::lock_guard lock(m_mutex);
    m_kept = names;
}

void ScreenReader::noteStale(const QString& entry) {
    const std::lock_guard lock(m_mutex);
    if (m_stale.size() < kStaleKept) {
        m_stale.append(entry);
    }
}

void ScreenReader::actOnceShown(const QString& role, const QString& name, const QString& action,
                                const QString& within) {
    const std::lock_guard lock(m_mutex);
    m_wanted.push_back({role, name, action, within});
}

QStringList ScreenReader::notActed() const {
    const std::lock_guard lock(m_mutex);
    QStringList left;
    for (const Wanted& wanted : m_wanted) {
        if (!wanted.done) {
            left.append(QStringLiteral("%1 %2 '%3' in '%4'")
                            .arg(wanted.action, wanted.role, wanted.name, wanted.within));
        }
    }
    return left;
}

void ScreenReader::registerEvents(QDBusConnection& bus) {
    // A screen reader listens for every event: the program then reports its changes as they happen, and
    // the reader reads what each is about, between two of its reads of the tree. The registry starts on
    // its first call, which a loaded machine can keep waiting past one call's time.
    QElapsedTimer waited;
    waited.start();
    for (const char* event : {"object:", "window:", "focus:"}) {
        while (!m_stop && waited.elapsed() < 60000 &&
               request(bus, {kRegistry, QStringLiteral("/org/a11y/atspi/registry")},
                       QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                       {QString::fromLatin1(event)})
                       .type() != QDBusMessage::ReplyMessage) {
            QThread::msleep(100);
        }
    }
    const std::lock_guard lock(m_mutex);
    m_registered = true;
    m_registeredChanged.notify_all();
}

void ScreenReader::run() {
    const QString connection =
        QStringLiteral("e2e-reader-") + QString::number(reinterpret_cast<quintptr>(this));
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, connection);
        registerEvents(bus);
        QEventLoop events;  // this thread's event dispatcher, which delivers the bus's signals
        EventSink sink;
        const std::pair<const char*, std::initializer_list<const char*>> kinds[] = {
            {"org.a11y.atspi.Event.Object",
             {"ChildrenChanged", "StateChanged", "PropertyChange", "VisibleDataChanged", "SelectionChanged",
              "ActiveDescendantChanged", "TextChanged", "TextCaretMoved", "BoundsChanged"}},
            {"org.a11y.atspi.Event.Window", {"Activate", "Deactivate", "Create", "Destroy"}},
            {"org.a11y.atspi.Event.Focus", {"Focus"}},
        };
        for (const auto& [interface, names] : kinds) {
            for (const char* name : names) {
                bus.connect(QString(), QString(), QString::fromLatin1(interface), QString::fromLatin1(name),
                            &sink, SLOT(take(QDBusMessage)));
            }
        }
        QSet<QString> heldPaths;
        std::vector<Node> held;
        // The objects of the kept part read in the last pass, with their names.
        QHash<QString, std::pair<Node, QString>> keptBefore;
        // Everything a screen reader reads of one object; its children, or none when it is gone.
        const auto read = [&](const Node& node, bool* isGone, QString* nameRead) {
            const QDBusMessage name = property(bus, node, kAccessible, QStringLiteral("Name"));
            if (gone(name)) {
                *isGone = true;
                return std::vector<Node>{};
            }
            *isGone = false;
            *nameRead = textOf(name);
            (void)property(bus, node, kAccessible, QStringLiteral("Description"));
            (void)property(bus, node, kAccessible, QStringLiteral("Parent"));
            (void)property(bus, node, kAccessible, QStringLiteral("ChildCount"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetRole"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetRoleName"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetLocalizedRoleName"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetState"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetAttributes"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetRelationSet"));
            (void)request(bus, node, kAccessible, QStringLiteral("GetIndexInParent"));
            const QDBusMessage interfaces = request(bus, node, kAccessible, QStringLiteral("GetInterfaces"));
            const QStringList kinds = interfaces.arguments().isEmpty()
                                          ? QStringList()
                                          : interfaces.arguments().constFirst().toStringList();
            if (kinds.contains(kAction)) {
                (void)property(bus, node, kAction, QStringLiteral("NActions"));
                (void)request(bus, node, kAction, QStringLiteral("GetActions"));
            }
            if (kinds.contains(QStringLiteral("org.a11y.atspi.Text"))) {
                (void)property(bus, node, QStringLiteral("org.a11y.atspi.Text"),
                               QStringLiteral("CharacterCount"));
                (void)request(bus, node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"),
                              {0, -1});
            }
            if (kinds.contains(QStringLiteral("org.a11y.atspi.Value"))) {
                (void)property(bus, node, QStringLiteral("org.a11y.atspi.Value"),
                               QStringLiteral("CurrentValue"));
            }
            if (kinds.contains(QStringLiteral("org.a11y.atspi.Component"))) {
                (void)request(bus, node, QStringLiteral("org.a11y.atspi.Component"),
                              QStringLiteral("GetExtents"), {0U});
            }
            return nodesOf(request(bus, node, kAccessible, QStringLiteral("GetChildren")));
        };
        // The actions the road asked for: a screen reader's user goes straight to what is shown, so the
        // reader looks for them over the shown objects only (a hidden page's objects are not walked), reading
        // just what finds them, and presses the first shown object that matches each.
        const auto seekWanted = [&] {
            {
                const std::lock_guard lock(m_mutex);
                if (std::all_of(m_wanted.cbegin(), m_wanted.cend(), [](const Wanted& w) { return w.done; })) {
                    return;
                }
            }
            std::vector<std::pair<Node, QStringList>> pending{{{kRegistry, kRoot}, {}}};
            for (int budget = 8000; !pending.empty() && budget > 0 && !m_stop; --budget) {
                const auto [node, within] = pending.back();
                pending.pop_back();
                const QDBusMessage nameReply = property(bus, node, kAccessible, QStringLiteral("Name"));
                if (gone(nameReply)) {
                    continue;
                }
                const QString name = textOf(nameReply);
                const bool isRoot = node.second == kRoot;
                if (!isRoot && !showing(request(bus, node, kAccessible, QStringLiteral("GetState")))) {
                    continue;
                }
                const QString role = textOf(request(bus, node, kAccessible, QStringLiteral("GetRoleName")));
                const std::lock_guard lock(m_mutex);
                for (Wanted& wanted : m_wanted) {
                    if (wanted.done || role != wanted.role || !name.contains(wanted.name) ||
                        (!wanted.within.isEmpty() &&
                         (within.isEmpty() || within.constLast() != wanted.within))) {
                        continue;
                    }
                    const qsizetype index =
                        actionNamesOf(request(bus, node, kAction, QStringLiteral("GetActions")))
                            .indexOf(wanted.action);
                    if (index >= 0) {
                        // Sent, not awaited: what it opens may hold the program's answer (a dialog
                        // that runs until it is closed), and a reader presses once.
                        QDBusMessage call = QDBusMessage::createMethodCall(node.first, node.second, kAction,
                                                                           QStringLiteral("DoAction"));
                        call.setArguments({static_cast<int>(index)});
                        wanted.done = bus.send(call);
                    }
                }
                const QStringList inside = name.isEmpty() ? within : within + QStringList{name};
                for (Node& child : nodesOf(request(bus, node, kAccessible, QStringLiteral("GetChildren")))) {
                    pending.emplace_back(std::move(child), inside);
                }
            }
        };
        // Whether an object's parents, read up from it, reach a part of the given names.
        const auto inKeptPart = [&](Node node, const QStringList& names) {
            for (int depth = 0; depth < 64 && !node.first.isEmpty(); ++depth) {
                node = nodeOf(property(bus, node, kAccessible, QStringLiteral("Parent")));
                if (node.first.isEmpty() || node.second == kRoot) {
                    return false;
                }
                if (names.contains(textOf(property(bus, node, kAccessible, QStringLiteral("Name"))))) {
                    return true;
                }
            }
            return false;
        };
        QElapsedTimer sinceSeek;
        sinceSeek.start();
        // What the events were about, with its children: read as they come, a few between two reads of
        // the tree, so that the passes go on however busy the program is.
        const auto readEvents = [&] {
            events.processEvents();
            for (int left = 2; left > 0 && !sink.sources.empty() && !m_stop; --left) {
                const Node source = std::move(sink.sources.front());
                sink.sources.pop_front();
                bool isGone = false;
                QString name;
                for (const Node& child : read(source, &isGone, &name)) {
                    (void)property(bus, child, kAccessible, QStringLiteral("Name"));
                    (void)request(bus, child, kAccessible, QStringLiteral("GetRole"));
                    (void)request(bus, child, kAccessible, QStringLiteral("GetState"));
                }
                ++m_events;
            }
        };
        while (!m_stop) {
            // From the registry's root down, each child read just after its parent listed it (and whether
            // it is in the kept part).
            struct Pending {
                Node node;
                Node parent;
                QString keptPart;
            };
            std::vector<Pending> pending{{{kRegistry, kRoot}, {}, {}}};
            QHash<QString, std::pair<Node, QString>> keptNow;
            QSet<QString> keptPartsSeen;
            const QStringList keptNames = [this] {
                const std::lock_guard lock(m_mutex);
                return m_kept;
            }();
            int budget = 8000;  // one pass stays bounded whatever the tree holds
            bool whole = true;
            while (!pending.empty() && !m_stop) {
                if (budget-- <= 0) {
                    whole = false;
                    break;
                }
                const Pending next = pending.back();
                const Node& node = next.node;
                const Node& parent = next.parent;
                pending.pop_back();
                bool isGone = false;
                QString name;
                std::vector<Node> children = read(node, &isGone, &name);
                QString part = next.keptPart;
                if (!isGone && part.isEmpty() && keptNames.contains(name)) {
                    part = name;
                    keptPartsSeen.insert(part);
                } else if (!isGone && !part.isEmpty()) {
                    keptNow.insert(node.second, {node, name});
                }
                for (Node& child : children) {
                    pending.push_back({std::move(child), node, part});
                }
                if (isGone && !parent.first.isEmpty()) {
                    // Gone between two reads is a page going; still listed by its parent is stale.
                    const std::vector<Node> siblings =
                        nodesOf(request(bus, parent, kAccessible, QStringLiteral("GetChildren")));
                    if (std::find(siblings.cbegin(), siblings.cend(), node) != siblings.cend()) {
                        const QString entry =
                            node.second + QStringLiteral(" listed by ") +
                            textOf(request(bus, parent, kAccessible, QStringLiteral("GetRoleName"))) +
                            QStringLiteral(" '") +
                            textOf(property(bus, parent, kAccessible, QStringLiteral("Name"))) +
                            QStringLiteral("'");
                        noteStale(entry);
                    }
                }
                if (!isGone && !heldPaths.contains(node.second) && held.size() < 20000) {
                    heldPaths.insert(node.second);
                    held.push_back(node);
                }
                ++m_visited;
                readEvents();
                if (sinceSeek.elapsed() >= 500) {
                    seekWanted();
                    sinceSeek.restart();
                }
            }
            // What the kept part held in the last pass and no longer has: gone while the part stays.
            if (whole && !m_stop) {
                for (auto it = keptBefore.cbegin(); it != keptBefore.cend(); ++it) {
                    if (keptNow.contains(it.key()) || keptPartsSeen.isEmpty()) {
                        continue;
                    }
                    // Gone, or taken out of the part (a copy put in its place): stale either way. One
                    // still in the part by its own parents was only passed over by this pass's read (a list
                    // of children that changed while it was read, a call that timed out on a busy program).
                    const bool isGone = gone(property(bus, it->first, kAccessible, QStringLiteral("Name")));
                    if (!isGone && inKeptPart(it->first, keptNames)) {
                        keptNow.insert(it.key(), it.value());
                        continue;
                    }
                    noteStale(
                        it.key() + QStringLiteral(" ('") + it->second + QStringLiteral("') ") +
                        (isGone ? QStringLiteral("went from '") : QStringLiteral("was taken out of '")) +
                        keptPartsSeen.values().join(u'/') + QStringLiteral("'"));
                }
                keptBefore = keptNow;
            }
            // A screen reader keeps the objects it was given (the last focus, a list's rows) and asks
            // about them again later, when what they stood for may be gone.
            for (const Node& node : held) {
                if (m_stop) {
                    break;
                }
                (void)property(bus, node, kAccessible, QStringLiteral("Name"));
                (void)property(bus, node, kAccessible, QStringLiteral("Parent"));
                (void)request(bus, node, kAccessible, QStringLiteral("GetIndexInParent"));
                (void)request(bus, node, kAccessible, QStringLiteral("GetState"));
                (void)request(bus, node, kAccessible, QStringLiteral("GetRelationSet"));
                readEvents();
                if (sinceSeek.elapsed() >= 500) {
                    seekWanted();
                    sinceSeek.restart();
                }
            }
            ++m_passes;
            // A pass that found only the registry's root (the program not on the bus yet) waits a little:
            // asked again at once, the registry would answer nothing but this reader, and the program's
            // own call to join the bus could wait past its time on a loaded machine.
            if (held.size() <= 1 && !m_stop) {
                QThread::msleep(50);
            }
        }
    }
    QDBusConnection::disconnectFromBus(connection);
}

}  // namespace e2e_a11y

#include "screen_reader.moc"
