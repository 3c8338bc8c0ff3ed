// The real zelto_app with a screen reader's bus: a session bus of the test's own, the AT-SPI registry
// under it, and a client that walks the program's whole accessible tree over and over (names, roles,
// states, parents, children, and again those it was handed before) while the user goes to Zelto Maps,
// opens a project page from the first card of the preview rail, goes to ZELTO AI and back to the map;
// in English in the light theme and in Arabic in the dark one. Pages that go while the client holds
// their children must not take the program down.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using demo_backend_tests::DemoBackendProcess;

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
// The stand-in's cheapest launch: the first card of the map's preview rail.
const QString kRailFirstProject = QStringLiteral("Sky Villas");

// A session bus and the accessibility bus launched under it, ended with the test.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const QString& runtimeDir) {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !QFileInfo(kBusLauncher).isExecutable()) {
            m_why = QStringLiteral("dbus-daemon or %1 is not installed (Debian: dbus, at-spi2-core)").arg(kBusLauncher);
            return;
        }
        m_session.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        if (!m_session.waitForStarted(5000) || !m_session.waitForReadyRead(5000)) {
            m_why = QStringLiteral("the session bus did not start");
            return;
        }
        m_address = QString::fromUtf8(m_session.readLine()).trimmed();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        m_launcher.setProcessEnvironment(env);
        m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_launcher.start(kBusLauncher, {QStringLiteral("--launch-immediately")});
        if (!m_launcher.waitForStarted(5000)) {
            m_why = QStringLiteral("the accessibility bus launcher did not start");
            return;
        }
        // The accessibility bus's own address, once the launcher owns its name.
        QDBusConnection session = QDBusConnection::connectToBus(m_address, QStringLiteral("e2e-session"));
        QElapsedTimer waited;
        waited.start();
        while (m_a11yAddress.isEmpty() && waited.elapsed() < 10000) {
            const QDBusMessage reply = session.call(
                QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                               QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                QDBus::Block, 2000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                m_a11yAddress = reply.arguments().constFirst().toString();
            } else {
                QThread::msleep(100);
            }
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("e2e-session"));
        if (m_a11yAddress.isEmpty()) {
            m_why = QStringLiteral("the accessibility bus gave no address");
        }
    }
    ~AccessibilityBus() {
        for (QProcess* process : {&m_launcher, &m_session}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    [[nodiscard]] bool ready() const { return m_why.isEmpty(); }
    [[nodiscard]] QString why() const { return m_why; }
    [[nodiscard]] QString sessionAddress() const { return m_address; }
    [[nodiscard]] QString a11yAddress() const { return m_a11yAddress; }

private:
    QProcess m_session;
    QProcess m_launcher;
    QString m_address;
    QString m_a11yAddress;
    QString m_why;
};

using Node = std::pair<QString, QString>;  // bus name, object path

std::vector<Node> accessibleNodesOf(const QDBusMessage& reply) {
    std::vector<Node> nodes;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return nodes;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        nodes.emplace_back(service, path.path());
    }
    argument.endArray();
    return nodes;
}

// A screen reader's reads, from a thread of its own: it asks for every event, then walks each
// application's tree from the registry's root, reading each node's name, role, state and children,
// pass after pass until stopped.
class TreeWalker {
public:
    explicit TreeWalker(QString address) : m_address(std::move(address)) {
        m_thread = std::thread([this] { run(); });
    }
    ~TreeWalker() { stop(); }
    TreeWalker(const TreeWalker&) = delete;
    TreeWalker& operator=(const TreeWalker&) = delete;

    void stop() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    [[nodiscard]] long long visited() const { return m_visited; }
    [[nodiscard]] int passes() const { return m_passes; }

private:
    void run() {
        const QString name = QStringLiteral("e2e-a11y");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
            for (const char* event : {"object:", "window:", "focus:"}) {
                QDBusMessage registration = QDBusMessage::createMethodCall(
                    QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                    QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
                registration << QString::fromLatin1(event);
                (void)bus.call(registration, QDBus::Block, 2000);
            }
            while (!m_stop) {
                walk(bus, {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")});
                ++m_passes;
            }
        }
        QDBusConnection::disconnectFromBus(name);
    }

    QDBusMessage ask(QDBusConnection& bus, const Node& node, const QString& interface, const QString& method,
                     const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(node.first, node.second, interface, method);
        call.setArguments(arguments);
        return bus.call(call, QDBus::Block, 3000);
    }

    void walk(QDBusConnection& bus, const Node& root) {
        const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
        std::vector<Node> pending{root};
        int budget = 6000;  // one pass stays bounded whatever the tree holds
        while (!pending.empty() && budget-- > 0 && !m_stop) {
            const Node node = pending.back();
            pending.pop_back();
            (void)ask(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                      {accessible, QStringLiteral("Name")});
            (void)ask(bus, node, accessible, QStringLiteral("GetRole"));
            (void)ask(bus, node, accessible, QStringLiteral("GetState"));
            (void)ask(bus, node, accessible, QStringLiteral("GetIndexInParent"));
            (void)ask(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                      {accessible, QStringLiteral("Parent")});
            for (Node& child : accessibleNodesOf(ask(bus, node, accessible, QStringLiteral("GetChildren")))) {
                pending.push_back(std::move(child));
            }
            if (!m_held.contains(node.second) && m_held.size() < 20000) {
                m_held.insert(node.second);
                m_heldNodes.push_back(node);
            }
            ++m_visited;
        }
        // A screen reader keeps the objects it was given (the last focus, a list's rows) and asks about
        // them again later, when what they stood for may be gone.
        for (const Node& node : m_heldNodes) {
            if (m_stop) {
                break;
            }
            (void)ask(bus, node, accessible, QStringLiteral("GetIndexInParent"));
            (void)ask(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                      {accessible, QStringLiteral("Parent")});
            (void)ask(bus, node, accessible, QStringLiteral("GetState"));
        }
    }

    QString m_address;
    QSet<QString> m_held;
    std::vector<Node> m_heldNodes;
    std::atomic<bool> m_stop = false;
    std::atomic<long long> m_visited = 0;
    std::atomic<int> m_passes = 0;
    std::thread m_thread;
};

}  // namespace

TEST(AccessibilityBusRoad, MapsProjectPageAiChatAndBackWithAScreenReaderWalkingTheTree) {
    for (const bool english : {true, false}) {
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Qt speaks AT-SPI from a real window only (xcb), not from the offscreen platform.
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
            GTEST_SKIP() << "no accessibility road without xvfb-run (Debian: xvfb)";
        }
        const AccessibilityBus bus(runtime.path());
        if (!bus.ready()) {
            GTEST_SKIP() << "no accessibility bus: " << bus.why().toStdString();
        }
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // Each page stands a while for the screen reader, whose walks the program cannot show: it reads
        // and holds the page's nodes before the page goes.
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            // The preview rail stands once the first projects are in; its first card opens the project.
            QStringLiteral("wait Hide projects"),
            QStringLiteral("pause 2000"),
            QStringLiteral("click ") + kRailFirstProject,
            QStringLiteral("wait ") + say("Overview"),
            QStringLiteral("pause 2000"),
            // The project page goes for the chat while the client still holds its children.
            QStringLiteral("reveal ZELTO AI"),
            QStringLiteral("click ZELTO AI"),
            QStringLiteral("wait ") + say("How can I help today?"),
            QStringLiteral("pause 2000"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait Hide projects"),
            QStringLiteral("pause 2000"),
            QStringLiteral("quit"),
        };
        TreeWalker walker(bus.a11yAddress());
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000"),
             QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus.sessionAddress(),
             QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path(),
             QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")});
        walker.stop();
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // The client did read the program's tree, not just the registry's root.
        EXPECT_GT(walker.visited(), 100) << "passes: " << walker.passes();
    }
}
