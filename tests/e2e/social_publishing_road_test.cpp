// The real zelto_app against the stand-in back end walks first-generation social publishing: in the media
// hub "Brand brief" goes through its five steps and "Finish Brief" makes the hero read "Brand profile
// ready"; "New post" with "Just Listed", a community and a price creates content and the queue shows its
// picture generating, then (two 12 s refreshes on the script's clock later) the picture, which is
// downloaded into the profile's Downloads and published; "Edit in Studio" opens the brand studio with it.
// From the AI Studio the platforms page connects Instagram: the test stands in for the browser and
// presses "Allow" on the stand-in's sign-in page, and the return to the app refreshes the status. In
// English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using demo_backend_tests::DemoBackendProcess;

// Presses "Allow" on the first sign-in page the app handed to the URL launcher (recorded, not opened).
struct SignInAllower {
    QString recordPath;
    std::atomic<bool> stop{false};
    QString launched;
    QByteArray answer;

    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
        while (!stop && launched.isEmpty() && std::chrono::steady_clock::now() < deadline) {
            QFile record(recordPath);
            if (record.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : record.readAll().split('\n')) {
                    if (line.contains("/oauth/instagram/authorize")) {
                        launched = QString::fromUtf8(line.trimmed());
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (launched.isEmpty()) {
            return;
        }
        const QUrl link(launched);
        QTcpSocket socket;
        socket.connectToHost(link.host(), static_cast<quint16>(link.port(80)));
        if (!socket.waitForConnected(5000)) {
            return;
        }
        const QByteArray path = link.path(QUrl::FullyEncoded).replace(QStringLiteral("/authorize"), QStringLiteral("/allow")).toUtf8();
        socket.write("GET " + path + "?" + link.query(QUrl::FullyEncoded).toUtf8() + " HTTP/1.0\r\nHost: " + link.host().toUtf8() + "\r\n\r\n");
        socket.waitForBytesWritten(5000);
        while (socket.waitForReadyRead(5000)) {
            answer += socket.readAll();
        }
    }
};

QString socialSays(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

}  // namespace

TEST(SocialPublishingRoad, BriefStudioQueueAndInstagramConnection) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        const e2e::BackendRecord record;
        DemoBackendProcess backend(record.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        SignInAllower browser;
        browser.recordPath = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        std::thread browserThread([&browser] { browser.run(); });
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        const QString media = english ? QStringLiteral("ZELTO Media") : QString::fromUtf8("Zelto ميديا");
        const QString headline = QStringLiteral("Listing: in Dubai Marina, priced AED 2400000");
        QStringList steps = QStringList{QStringLiteral("clock manual"), QStringLiteral("window 1440x900")} +
                            e2e::agentSignInSteps(english);
        // The script's clock stands still: the toasts go when it moves on.
        steps << QStringLiteral("wait ") + socialSays(english, "Your Account signed in successfully.") << QStringLiteral("clock +6")
              << QStringLiteral("reveal ") + media << QStringLiteral("click ") + media
              // The hub offers its guide on the first visit once it has loaded, at its next check (half a
              // second apart on the app clock).
              << QStringLiteral("wait Al Waha Properties")
              << QStringLiteral("wait ") + socialSays(english, "Finish your brand brief to personalize everything")
              << QStringLiteral("clock +1")
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide << QStringLiteral("gone ") + closeGuide
              // The brand brief: five steps, then "Finish Brief".
              << QStringLiteral("click ") + socialSays(english, "Brand brief")
              << QStringLiteral("wait ") + socialSays(english, "Agent Brief") << QStringLiteral("wait Who is the agent or company?")
              << shot("yevo-brief") << QStringLiteral("contrast");
        for (const char* next : {"Where do they sell and who do they serve?", "What makes this agent different?",
                                 "What content should YEVO create?", "Where should leads go?"}) {
            steps << QStringLiteral("click Next") << QStringLiteral("wait ") + QString::fromLatin1(next);
        }
        steps << QStringLiteral("click Finish Brief")
              << QStringLiteral("wait ") + socialSays(english, "Brand profile ready")
              // The AI content studio: "Just Listed", a community and a price.
              << QStringLiteral("click ") + socialSays(english, "New post")
              << QStringLiteral("wait Create One Post At A Time")
              << QStringLiteral("click ") + socialSays(english, "Just Listed")
              << QStringLiteral("type ") + socialSays(english, "Community") + QStringLiteral(" = Dubai Marina")
              << QStringLiteral("type ") + socialSays(english, "Price") + QStringLiteral(" = AED 2400000")
              << shot("yevo-studio") << QStringLiteral("contrast")
              << QStringLiteral("click Create Content")
              // The queue: the picture is generating, and two refreshes later it is there.
              << QStringLiteral("wait ") + headline + QStringLiteral(" · ") + socialSays(english, "Image generating")
              << shot("yevo-queue-generating") << QStringLiteral("contrast")
              // The second refresh finds the first one's answer in (one request at a time).
              << QStringLiteral("clock +12") << QStringLiteral("backend next /api/yevo/overview -> 200") << QStringLiteral("clock +12")
              << QStringLiteral("wait ") + headline << shot("yevo-queue")
              // The card's actions are off while the picture downloads: "Publish now" waits for it.
              << QStringLiteral("press ") + socialSays(english, "Download") + QStringLiteral(" on ") + headline
              << QStringLiteral("press ") + socialSays(english, "Publish now") + QStringLiteral(" on ") + headline
              << QStringLiteral("wait Post published")
              << QStringLiteral("press ") + socialSays(english, "Open image") + QStringLiteral(" on ") + headline
              << QStringLiteral("wait ") + socialSays(english, "Generated image")
              << shot("yevo-preview") << QStringLiteral("click ") + socialSays(english, "Close")
              << QStringLiteral("gone ") + socialSays(english, "Generated image")
              << QStringLiteral("press ") + socialSays(english, "Edit in Studio") + QStringLiteral(" on ") + headline
              << QStringLiteral("wait ") + socialSays(english, "Brand layer")
              << shot("yevo-edit-in-studio")
              // The platforms page from the AI Studio: Instagram through the sign-in page.
              << QStringLiteral("reveal ") + socialSays(english, "Zelto AI Studio")
              << QStringLiteral("click ") + socialSays(english, "Zelto AI Studio")
              // The studio's guide, once it has loaded, at its next check.
              << QStringLiteral("wait ") + socialSays(english, "AI Studio tools") << QStringLiteral("clock +1")
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide << QStringLiteral("gone ") + closeGuide
              << QStringLiteral("click ") + socialSays(english, "Overview");
        for (int i = 0; i < 2; ++i) {
            steps << QStringLiteral("key ") + socialSays(english, "View overview section") + QStringLiteral(" Down");
        }
        steps << QStringLiteral("click ") + socialSays(english, "Platforms")
              << QStringLiteral("wait ") + socialSays(english, "Platform Control Center")
              << shot("yevo-platforms") << QStringLiteral("contrast")
              << QStringLiteral("click ") + socialSays(english, "Connect") + QStringLiteral(" Instagram")
              // The browser stand-in presses "Allow" meanwhile, out of the program's sight; back in the program,
              // the status check it starts sets its timer before the clock moves.
              << QStringLiteral("pause 2500") << QStringLiteral("resume") << QStringLiteral("pause 300") << QStringLiteral("clock +2")
              << QStringLiteral("wait Instagram connected to Al Waha Properties.")
              << shot("yevo-platforms-connected") << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 240000, e2e::Display::xvfbWhereInstalled,
            {record.scriptEnvironment(), QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + browser.recordPath});
        browser.stop = true;
        browserThread.join();
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();
        EXPECT_TRUE(browser.answer.contains("is connected")) << browser.answer.toStdString();
        const QStringList saved =
            QDir(QDir(dir.path()).filePath(QStringLiteral("downloads"))).entryList({QStringLiteral("yevo_*.png")});
        EXPECT_EQ(saved, QStringList({QStringLiteral("yevo_instagram_post_9001.png")}));
        EXPECT_EQ(record.requests(QStringLiteral("POST /api/yevo/generate")).size(), 1) << record.text();
        EXPECT_EQ(record.requests(QStringLiteral("POST /api/yevo/posts/9001/publish")).size(), 1) << record.text();
        for (const char* picture : {"yevo-brief", "yevo-studio", "yevo-queue", "yevo-platforms"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(picture) + suffix));
        }
    }
}
