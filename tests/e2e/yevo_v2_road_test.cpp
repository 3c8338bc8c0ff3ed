// The real zelto_app against the stand-in back end: from the media hub the YEVO card opens the
// second-generation dashboard (Al Waha Properties' brand, its credits, one platform connected, the six
// cards); "Agent Brief" opens on its first unanswered question; "Platforms" shows Facebook connected with its expiry notice; "Connect LinkedIn" hands the
// stand-in's sign-in page to the browser, the test allows it there as the agent would, and after the
// return the LinkedIn card shows "Connected". "Content Studio": a brief, "Create post", the picture
// rendering until three polls later, Facebook and LinkedIn, "Publish" → "Published". "Trend Carousels": a
// topic, "Generate carousel", the slides filling in one poll at a time, "Retry" on the failed slide 4,
// "Publish carousel". "Content Queue" with all formats (the carousel on top), then filtered to "My photos". The program's clock moves only by the
// script. English in the light theme, Arabic in the dark one.
#include "app_copy.h"
#include "browser_stand_in.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(YevoV2Road, TheDashboardAndAConnectionThroughTheSignInPage) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        const e2e::BackendRecord taken;
        DemoBackendProcess backend(taken.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString record = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        std::atomic<bool> stop{false};
        QString launched;
        QByteArray allowed;
        // The browser: the sign-in page's "Allow".
        std::thread browser([&] {
            launched = e2e_browser::firstLaunchedLink(record, stop);
            if (!launched.isEmpty()) {
                allowed = e2e_browser::fetch(QUrl(QString(launched).replace(QStringLiteral("/authorize?"), QStringLiteral("/allow?"))));
            }
        });
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto says = [english](const char* text) -> QString { return e2e::inLanguage(english, text); };
        const QString section = english ? QStringLiteral("ZELTO Media") : QString::fromUtf8("Zelto ميديا");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        QStringList steps = QStringList{QStringLiteral("clock manual"), QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english);
        // The script's clock stands still: the toasts go, and the guide shows, when it moves on (the hub
        // offers it once it has loaded, at its next check).
        steps << QStringLiteral("wait ") + says("Your Account signed in successfully.") << QStringLiteral("clock +6")
              << QStringLiteral("reveal ") + section << QStringLiteral("click ") + section
              << QStringLiteral("wait Al Waha Properties") << QStringLiteral("wait ") + says("YEVO — Social Autopilot")
              << QStringLiteral("clock +1")
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
              << QStringLiteral("click ") + says("YEVO — Social Autopilot")
              << QStringLiteral("wait ") + says("Social Autopilot") << QStringLiteral("wait ") + says("Trend Carousels")
              << shot("yevo-dashboard") << QStringLiteral("contrast")
              // The brief opens on its first unanswered question: the demo brand has not said what sets it apart yet.
              << QStringLiteral("click ") + says("Agent Brief")
              << QStringLiteral("wait ") + says("Question {current} of {total}")
                                               .replace(QStringLiteral("{current}"), QStringLiteral("7"))
                                               .replace(QStringLiteral("{total}"), QStringLiteral("14"))
              << QStringLiteral("wait Why should someone pick you over the agent down the road?")
              << QStringLiteral("wait ") + says("Save and finish later")
              << shot("yevo-brief") << QStringLiteral("contrast") << QStringLiteral("click ") + says("Back")
              << QStringLiteral("wait ") + says("Trend Carousels")
              << QStringLiteral("click ") + says("Platforms") << QStringLiteral("wait Connected accounts")
              << QStringLiteral("wait Layla Haddad Properties") << shot("yevo-platforms")
              << QStringLiteral("contrast") << QStringLiteral("click ") + says("Connect LinkedIn")
              // The browser stand-in allows it meanwhile, out of the program's sight.
              << QStringLiteral("pause 2500") << QStringLiteral("resume") << QStringLiteral("pause 300") << QStringLiteral("clock +2")
              << QStringLiteral("gone ") + says("Connecting…")
              << QStringLiteral("gone ") + says("Connect LinkedIn") << QStringLiteral("wait Layla Haddad")
              << shot("yevo-platforms-connected") << QStringLiteral("clock +6")
              << QStringLiteral("click ") + says("Back") << QStringLiteral("wait ") + says("Trend Carousels")
              << QStringLiteral("wait ") + says("{count} platforms connected").replace(QStringLiteral("{count}"), QStringLiteral("2"))
              // One post from a brief: its picture renders over three polls, then Facebook and LinkedIn.
              << QStringLiteral("click ") + says("Content Studio") << QStringLiteral("wait ") + QStringLiteral("Where does the picture come from?")
              << QStringLiteral("type ") + says("e.g. Just listed — 2BR in Marina Gate, 2.4M, sea view") +
                     QStringLiteral(" = Just listed: 2BR in Marina Gate, 2.4M, sea view")
              << QStringLiteral("click ") + says("LinkedIn") << shot("yevo-v2-studio")
              << QStringLiteral("contrast") << QStringLiteral("click ") + says("Create post")
              << QStringLiteral("wait Rendering your image…") << QStringLiteral("wait ") + says("Waiting for image…");
        // Each poll's answer (the post is the stand-in's first new one) sets the next poll's timer, which the
        // clock must find set.
        for (int poll = 0; poll < 3; ++poll) {
            steps << QStringLiteral("clock +4") << QStringLiteral("backend next GET /api/yevo/v2/posts/6001 -> 200");
        }
        steps << QStringLiteral("gone Rendering your image…") << QStringLiteral("wait ") + says("Post picture")
              << shot("yevo-v2-studio-post") << QStringLiteral("click ") + says("Publish")
              << QStringLiteral("wait Published") << QStringLiteral("clock +6")
              << QStringLiteral("click ") + says("Back") << QStringLiteral("wait ") + says("Trend Carousels")
              // A carousel on a trend: the slides fill in one poll at a time; slide 4 fails until it is rendered again.
              << QStringLiteral("click ") + says("Trend Carousels") << QStringLiteral("wait Trending today")
              << QStringLiteral("row Dubai rents after the Q4 renewals")
              << QStringLiteral("click ") + says("Generate carousel")
              << QStringLiteral("wait ") + says("{done}/{all} ready").replace(QStringLiteral("{done}"), QStringLiteral("0")).replace(QStringLiteral("{all}"), QStringLiteral("5"));
        for (int poll = 0; poll < 5; ++poll) {
            steps << QStringLiteral("clock +4") << QStringLiteral("backend next GET /api/yevo/v2/posts/6002 -> 200");
        }
        steps << QStringLiteral("wait ") + says("{done}/{all} ready").replace(QStringLiteral("{done}"), QStringLiteral("4")).replace(QStringLiteral("{all}"), QStringLiteral("5"))
              << shot("yevo-v2-carousel") << QStringLiteral("contrast")
              << QStringLiteral("click Retry")
              << QStringLiteral("backend next /retry -> 200") << QStringLiteral("clock +4")
              << QStringLiteral("wait ") + says("{done}/{all} ready").replace(QStringLiteral("{done}"), QStringLiteral("5")).replace(QStringLiteral("{all}"), QStringLiteral("5"))
              << QStringLiteral("clock +6") << QStringLiteral("click ") + says("Publish carousel")
              << QStringLiteral("wait Carousel published") << shot("yevo-v2-carousel-published")
              << QStringLiteral("clock +6") << QStringLiteral("click ") + says("Back") << QStringLiteral("wait ") + says("Trend Carousels")
              // The queue of the agent's own photos.
              << QStringLiteral("click ") + says("Content Queue") << QStringLiteral("wait My photos")
              // All formats first: the published carousel on top, its slides' thumbnails on one row.
              << QStringLiteral("first ") + says("Content Queue") + QStringLiteral(" holds Dubai rents after the Q4 renewals")
              << QStringLiteral("clock +6") << shot("yevo-v2-queue-all") << QStringLiteral("contrast")
              << QStringLiteral("click My photos")
              << QStringLiteral("first ") + says("Content Queue") + QStringLiteral(" holds Golden Visa through property — 3")
              << shot("yevo-v2-queue") << QStringLiteral("contrast") << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 300000, e2e::Display::xvfbWhereInstalled,
                                                  {QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record, taken.scriptEnvironment()});
        stop = true;
        browser.join();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << taken.text();
        EXPECT_TRUE(launched.startsWith(backend.baseUrl() + QStringLiteral("/oauth/linkedin/authorize?state=")))
            << launched.toStdString();
        for (const char* name : {"yevo-dashboard", "yevo-brief", "yevo-platforms", "yevo-platforms-connected", "yevo-v2-studio",
                                 "yevo-v2-studio-post", "yevo-v2-carousel", "yevo-v2-carousel-published", "yevo-v2-queue-all", "yevo-v2-queue"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
