// The real zelto_app against the stand-in back end: the home's briefing card opens the briefing page, and
// the agent opens Weekly Briefings in the native experience (the live stage waits for the host, the
// recordings are grouped per briefing); the stand-in then switches to the legacy experience and, 30 s on
// the program's clock later, without a restart, the same section shows the schedule of slots with its
// Upcoming and Past tabs, and the first upcoming slot's details copy its meeting id; in English and
// Arabic, each in the light and the dark theme.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString spoken(bool english, const char* text) { return e2e::inLanguage(english, text); }

// Tells the stand-in which briefing experience is in force (its switch for tests), from a thread of
// its own while the program runs (plain sockets: no event loop there).
bool switchExperienceFromThread(const QUrl& base, const char* mode) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(base.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const std::string body = std::string(R"({"mode":")") + mode + "\"}";
    const std::string request = "POST /demo/briefings/experience HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Connection: close\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    ok = ok && ::send(sock, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size());
    char answer[64] = {};
    ok = ok && ::recv(sock, answer, sizeof answer - 1, 0) > 12 && std::string_view(answer).substr(9, 3) == "200";
    ::close(sock);
    return ok;
}

// Runs the steps to their end, which must be the script's own.
void walk(const QString& dir, const QStringList& steps) {
    const e2e::ScriptRun run = e2e::runScript(dir, steps, 90000, e2e::Display::xvfbWhereInstalled);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
}

TEST(BriefingsRoad, NativeLiveAndRecordingsThenTheLegacySchedule) {
    const QDir pictures(e2e::picturesDir());
    for (const auto& [english, dark] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, dark)));
        {
            // The stand-in is the legacy briefing back end too and serves the recordings itself.
            QFile env(QDir(dir.path()).absoluteFilePath(QStringLiteral("data/.env.public")));
            ASSERT_TRUE(env.open(QIODevice::WriteOnly | QIODevice::Append));
            // Its key (a setting of the form the legacy back end checks; the copy's resource key is not).
            env.write(QStringLiteral("\nZELTO_BRIEFING_LEGACY_BASE_URL=%1/briefing-legacy\nZELTO_BRIEFING_DELIVERY_DOMAIN_1=127.0.0.1\n"
                                     "ZELTO_BRIEFING_LEGACY_API_KEY=zelto_0123456789abcdef0123456789abcdef\n")
                          .arg(backend.baseUrl().section(QStringLiteral("/api"), 0, 0))
                          .toUtf8());
        }
        const QString suffix = QStringLiteral("-%1-%2.png").arg(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                                                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        // The workspace's entry and the home card hold their own Arabic name; the schedule's list reads
        // the copy table.
        const QString section = english ? QStringLiteral("Weekly Briefings") : QStringLiteral("الإحاطات الأسبوعية");
        const QString schedule = spoken(english, "Weekly Briefings");
        const QString homeCard = section + QStringLiteral(", ") + spoken(english, "Next briefing");
        const QString recordingsShot = pictures.filePath(QStringLiteral("briefings-recordings") + suffix);
        QFile::remove(recordingsShot);
        const QStringList steps = QStringList{QStringLiteral("clock manual")} + e2e::agentSignInSteps(english) + QStringList{
            // The sign-in toast leaves after its time on the program's clock, before any picture.
            QStringLiteral("clock +8"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
            QStringLiteral("window 1440x900"),
            // The home's card shows the announced briefing and opens the page.
            QStringLiteral("reveal ") + homeCard,
            shot("briefings-home-card"),
            QStringLiteral("click ") + homeCard,
            QStringLiteral("wait ") + spoken(english, "We’ll be live soon"),
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + spoken(english, "We’ll be live soon"),
            QStringLiteral("wait ") + spoken(english, "Waiting for host"),
            shot("briefings-live"),
            QStringLiteral("click ") + spoken(english, "Recordings"),
            QStringLiteral("wait ") + spoken(english, "Choose a briefing to replay."),
            // One card per briefing, named by its newest recording, with a Watch button per recording.
            QStringLiteral("wait Off-plan launch briefing · Part 3"),
            QStringLiteral("reveal ") + spoken(english, "Published briefings"),
            shot("briefings-recordings"),
            // The stand-in now answers the legacy experience (the test switches it once this picture is
            // written): the section follows at its next check, 30 s on.
            // (One step of the clock: a later one would also run out the schedule's own request.) The test's
            // thread sees the picture and asks the stand-in meanwhile, which the program cannot show.
            QStringLiteral("pause 1500"),
            QStringLiteral("clock +30"),
            QStringLiteral("wait ") + (english ? QStringLiteral("Upcoming (") : QStringLiteral("القادمة (")),
            QStringLiteral("wait ") + (english ? QStringLiteral("Past (") : QStringLiteral("السابقة (")),
            shot("briefings-schedule"),
            // A slot's details: the first upcoming slot on Zoom, its meeting id copied.
            QStringLiteral("row first in ") + schedule + QStringLiteral(" containing ") + spoken(english, "Zoom ready"),
            QStringLiteral("wait ") + spoken(english, "Briefing Details"),
            QStringLiteral("wait ") + spoken(english, "Zoom Meeting"),
            shot("briefings-slot-detail"),
            QStringLiteral("click ") + spoken(english, "Meeting ID"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "{value1} copied to clipboard").replace(QStringLiteral("{value1}"), spoken(english, "Meeting ID")),
            QStringLiteral("quit"),
        };
        std::atomic<bool> stop{false};
        std::atomic<bool> switched{false};
        const QUrl base(backend.baseUrl());
        std::thread switcher([&] {
            while (!stop && !QFile::exists(recordingsShot)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!stop) {
                switched = switchExperienceFromThread(base, "legacy");
            }
        });
        walk(dir.path(), steps);
        stop = true;
        switcher.join();
        EXPECT_TRUE(switched) << "the stand-in was switched to the legacy experience";
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
