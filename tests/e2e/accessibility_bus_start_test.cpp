// The screen reader roads' buses (screen_reader.h) started side by side, as ctest starts the roads many at a
// time: each road's session bus keeps what it starts to the road's own runtime folder, and each road's
// registry answers on that road's own bus after the others have started theirs.
#include "screen_reader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <latch>
#include <thread>
#include <vector>

namespace {

const QString kLauncherProgram = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

bool inCi() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// The `path=` of a D-Bus address of a socket ("unix:path=/run/…/bus,guid=…").
QString socketOf(const QString& address) {
    for (const QString& part : address.section(u':', 1).split(u',')) {
        if (part.startsWith(QLatin1String("path="))) {
            return part.mid(5);
        }
    }
    return {};
}

QDBusMessage callOn(const QString& address, const QString& connection, const QDBusMessage& call) {
    QDBusMessage reply;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, connection);
        reply = bus.call(call, QDBus::Block, 10000);
    }
    QDBusConnection::disconnectFromBus(connection);
    return reply;
}

}  // namespace

// A program that asks for the accessibility bus before any launcher owns its name has the session bus start
// the launcher of its service file; that launcher's bus must lie in the road's folder, not in the user's
// cache folder that every other road's launcher would take too.
TEST(AccessibilityBusStart, ALauncherTheSessionBusStartsOnDemandKeepsToTheRoadsFolder) {
    const e2e_a11y::SessionBus session;
    if (!session.ready() || !QFileInfo(kLauncherProgram).isExecutable()) {
        if (inCi()) {
            ADD_FAILURE() << "no session bus or accessibility bus launcher in CI: "
                          << session.why().toStdString();
        }
        GTEST_SKIP() << "no session bus or accessibility bus launcher: " << session.why().toStdString();
    }
    const QDBusMessage reply =
        callOn(session.address(), QStringLiteral("on-demand"),
               QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                              QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    const QString address = reply.arguments().value(0).toString();
    EXPECT_TRUE(socketOf(address).startsWith(session.runtimeDir() + u'/'))
        << address.toStdString() << " is not under " << session.runtimeDir().toStdString();
}

// Six roads' buses started at once, each on a thread of its own as each road is a process of its own: each
// has a socket of its own in its own folder, and each registry still answers on its own bus once all of them
// are up (a socket another bus took would fail the call).
TEST(AccessibilityBusStart, BusesStartedSideBySideEachAnswerOnTheirOwnSocket) {
    constexpr std::ptrdiff_t kRoads = 6;
    struct Seen {
        bool ready = false;
        QString why;
        QString address;
        QString runtime;
        QString reply;  // empty when the registry answered
    };
    std::array<Seen, kRoads> seen;
    std::latch allUp(kRoads);
    std::latch allAsked(kRoads);
    {
        std::vector<std::thread> roads;
        for (std::ptrdiff_t i = 0; i < kRoads; ++i) {
            roads.emplace_back([&, i] {
                const e2e_a11y::AccessibilityBus bus;
                Seen& mine = seen[static_cast<std::size_t>(i)];
                mine.ready = bus.ready();
                mine.why = bus.why();
                mine.address = bus.a11yAddress();
                mine.runtime =
                    bus.environment().filter(QStringLiteral("XDG_RUNTIME_DIR=")).value(0).section(u'=', 1);
                allUp.arrive_and_wait();
                if (mine.ready) {
                    const QDBusMessage reply =
                        callOn(mine.address, QStringLiteral("side-by-side-%1").arg(i),
                               QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                              QStringLiteral("/org/a11y/atspi/registry"),
                                                              QStringLiteral("org.a11y.atspi.Registry"),
                                                              QStringLiteral("GetRegisteredEvents")));
                    if (reply.type() != QDBusMessage::ReplyMessage) {
                        mine.reply = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
                    }
                }
                // Every bus stays up until every registry was asked.
                allAsked.arrive_and_wait();
            });
        }
        for (std::thread& road : roads) {
            road.join();
        }
    }
    if (!seen[0].ready && !inCi()) {
        GTEST_SKIP() << "no accessibility road: " << seen[0].why.toStdString();
    }
    QSet<QString> sockets;
    for (const Seen& road : seen) {
        SCOPED_TRACE(road.address.toStdString());
        ASSERT_TRUE(road.ready) << road.why.toStdString();
        const QString socket = socketOf(road.address);
        EXPECT_FALSE(road.runtime.isEmpty());
        EXPECT_TRUE(socket.startsWith(road.runtime + u'/')) << "not under " << road.runtime.toStdString();
        EXPECT_TRUE(road.reply.isEmpty()) << road.reply.toStdString();
        sockets.insert(socket);
    }
    EXPECT_EQ(sockets.size(), kRoads);
}
