// The real zelto_app against the stand-in back end: from the media hub the YEVO card opens the
// second-generation dashboard (Al Waha Properties' brand, its credits, one platform connected, the six
// cards); "Agent Brief" opens on its first unanswered question; "Platforms" shows Facebook connected with its expiry notice; "Connect LinkedIn" hands the
// stand-in's sign-in page to the browser, the test allows it there as the agent would, and after the
// return the LinkedIn card shows "Connected". English in the light theme, Arabic in the dark one.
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
        DemoBackendProcess backend;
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
        QStringList steps = QStringList{QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english);
        steps << QStringLiteral("gone ") + says("Your Account signed in successfully.")
              << QStringLiteral("reveal ") + section << QStringLiteral("click ") + section
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
              << QStringLiteral("wait Al Waha Properties")
              << QStringLiteral("click ") + says("YEVO — Social Autopilot")
              << QStringLiteral("wait ") + says("Social Autopilot") << QStringLiteral("wait ") + says("Trend Carousels")
              << QStringLiteral("pause 600") << shot("yevo-dashboard") << QStringLiteral("contrast")
              // The brief opens on its first unanswered question: the demo brand has not said what sets it apart yet.
              << QStringLiteral("click ") + says("Agent Brief")
              << QStringLiteral("wait ") + says("Question {current} of {total}")
                                               .replace(QStringLiteral("{current}"), QStringLiteral("7"))
                                               .replace(QStringLiteral("{total}"), QStringLiteral("14"))
              << QStringLiteral("wait Why should someone pick you over the agent down the road?")
              << QStringLiteral("wait ") + says("Save and finish later") << QStringLiteral("pause 400")
              << shot("yevo-brief") << QStringLiteral("contrast") << QStringLiteral("click ") + says("Back")
              << QStringLiteral("wait ") + says("Trend Carousels")
              << QStringLiteral("click ") + says("Platforms") << QStringLiteral("wait Connected accounts")
              << QStringLiteral("wait Layla Haddad Properties") << QStringLiteral("pause 400") << shot("yevo-platforms")
              << QStringLiteral("contrast") << QStringLiteral("click ") + says("Connect LinkedIn")
              << QStringLiteral("pause 2500") << QStringLiteral("resume") << QStringLiteral("gone ") + says("Connecting…")
              << QStringLiteral("gone ") + says("Connect LinkedIn") << QStringLiteral("wait Layla Haddad")
              << QStringLiteral("pause 400") << shot("yevo-platforms-connected") << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                                                  {QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record});
        stop = true;
        browser.join();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        EXPECT_TRUE(launched.startsWith(backend.baseUrl() + QStringLiteral("/oauth/linkedin/authorize?state=")))
            << launched.toStdString();
        for (const char* name : {"yevo-dashboard", "yevo-brief", "yevo-platforms", "yevo-platforms-connected"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
