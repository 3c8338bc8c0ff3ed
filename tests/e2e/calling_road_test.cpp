// The real zelto_app against the stand-in back end on the business telephony page, in English in the
// light theme and in Arabic in the dark one: the page shows the credit; the open call is released; a call
// to +971501234567 is prepared and confirmed, its dialer link is recorded (the browser stand-in) and the
// test ends the call on the dialer page; a minute package is bought through its recorded checkout link.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QUrl>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString pick(bool english, const char* en, const char* ar) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
}

QStringList recorded(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(CallingRoad, TheTelephonyPageDialsThroughTheDialerAndBuysMinutes) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Arabic");
        // What the stand-in took: the page's reload after the browser is handed its link.
        const e2e::BackendRecord taken;
        DemoBackendProcess backend(taken.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString section = pick(english, "ZELTO CALLING", "اتصالات زيلتو");
        const QString record = dir.filePath(QStringLiteral("launched.txt"));
        const QStringList environment{
            QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record,
            QStringLiteral("ZELTO_LEAD_CHECKOUT_HOST=127.0.0.1"), taken.scriptEnvironment()};
        const QStringList open = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + e2e::inLanguage(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + pick(english, "Your minutes", "دقائقك"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
        };
        const QStringList dial = open + QStringList{
            shot("calling-page"),
            QStringLiteral("contrast"),
            // The seed's open call is released first: one call at a time.
            QStringLiteral("click ") + pick(english, "End / release call", "إنهاء / إلغاء المكالمة"),
            QStringLiteral("gone ") + pick(english, "End / release call", "إنهاء / إلغاء المكالمة"),
            QStringLiteral("type ") + pick(english, "International phone number", "رقم الهاتف الدولي") + QStringLiteral(" = +971501234567"),
            QStringLiteral("click ") + pick(english, "Prepare call", "تجهيز المكالمة"),
            QStringLiteral("wait ") + pick(english, "Ready to connect", "جاهز للاتصال"),
            shot("calling-ready"),
            QStringLiteral("click ") + pick(english, "Open call window", "فتح نافذة الاتصال"),
            // The dialer's link is handed to the browser, then the page loads its calls again.
            QStringLiteral("backend next GET /api/zelto-calling/overview?"),
            // (The reserved call's row reads "جاهز للاتصال" too: the dialog's button is what goes.)
            QStringLiteral("gone ") + pick(english, "Open call window", "فتح نافذة الاتصال"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun dialed = e2e::runScript(dir.path(), dial, 150000, e2e::Display::xvfbWhereInstalled, environment);
        ASSERT_TRUE(dialed.finished) << dialed.log.toStdString();
        ASSERT_EQ(dialed.exitCode, 0) << dialed.log.toStdString() << taken.text();
        const QStringList links = recorded(record);
        ASSERT_EQ(links.size(), 1) << links.join(u',').toStdString();
        const QUrl dialer(links.first());
        EXPECT_EQ(dialer.path(), QStringLiteral("/zelto-calling/dialer"));
        EXPECT_EQ(dialer.query(), english ? QStringLiteral("lang=en&theme=light") : QStringLiteral("lang=ar&theme=dark"));
        // The browser stand-in: the dialer page shows the call, and "End call" settles it.
        EXPECT_TRUE(backend.call("GET", dialer.path() + QStringLiteral("?") + dialer.query()).body.contains("Calling +971501234567"));
        EXPECT_TRUE(backend.call("POST", QStringLiteral("/zelto-calling/dialer/end")).body.contains("Call ended"));

        const QString starter = QStringLiteral("25.00 AED");
        const QStringList buy = open + QStringList{
            QStringLiteral("reveal ") + starter,
            QStringLiteral("click ") + starter,
            QStringLiteral("wait ") + pick(english, "Review purchase", "مراجعة الشراء"),
            QStringLiteral("click ") + pick(english, "Continue", "متابعة"),
            QStringLiteral("wait ") + pick(english, "Open Stripe", "فتح Stripe"),
            QStringLiteral("click ") + pick(english, "Open Stripe", "فتح Stripe"),
            // The checkout's link is handed to the browser, then the page loads its calls again.
            QStringLiteral("backend next GET /api/zelto-calling/overview?"),
            QStringLiteral("gone ") + pick(english, "Open Stripe", "فتح Stripe"),
            QStringLiteral("reveal ") + pick(english, "Recent calls", "المكالمات الأخيرة"),
            shot("calling-recent"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun bought = e2e::runScript(dir.path(), buy, 150000, e2e::Display::xvfbWhereInstalled, environment);
        ASSERT_TRUE(bought.finished) << bought.log.toStdString();
        ASSERT_EQ(bought.exitCode, 0) << bought.log.toStdString() << taken.text();
        const QStringList after = recorded(record);
        ASSERT_EQ(after.size(), 2) << after.join(u',').toStdString();
        const QUrl checkout(after.last());
        EXPECT_TRUE(checkout.path().startsWith(QStringLiteral("/zelto-calling/checkout/"))) << after.last().toStdString();
        EXPECT_TRUE(backend.call("POST", checkout.path() + QStringLiteral("/pay")).body.contains("Payment received"));
    }
}

}  // namespace

namespace {

// From the AI Studio's calls tile: the calls screen shows the own code "3916"; a CX call rings, turns
// active with a running timer while the stand-in hears the tone, mute silences it and hang up ends it; code
// 4821 reaches the named sales manager.
TEST(CallingRoad, TheStudiosCallsScreenCallsCxAndASalesManagerByCode) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Arabic");
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString studio = e2e::inLanguage(english, "Zelto AI Studio");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        const QString selector = e2e::inLanguage(english, "View overview section");
        const QString calls = e2e::inLanguage(english, "Calls") + QStringLiteral(". ") +
                              e2e::inLanguage(english, "Reach customer experience and support directly.");
        QStringList steps = QStringList{QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english) +
                            QStringList{QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
                                        QStringLiteral("reveal ") + studio, QStringLiteral("click ") + studio,
                                        QStringLiteral("wait ") + e2e::inLanguage(english, "AI Studio tools"),
                                        QStringLiteral("wait ") + closeGuide, QStringLiteral("click ") + closeGuide,
                                        QStringLiteral("gone ") + closeGuide,
                                        QStringLiteral("click ") + e2e::inLanguage(english, "Overview")};
        for (int i = 0; i < 5; ++i) {
            steps << QStringLiteral("key ") + selector + QStringLiteral(" Down");
        }
        steps << QStringLiteral("wait ") + e2e::inLanguage(english, "Reach ZELTO support or manage your account.")
              << QStringLiteral("reveal ") + calls << QStringLiteral("click ") + calls
              << QStringLiteral("wait Private Phone Access") << QStringLiteral("wait 3916")
              << shot("calls-screen") << QStringLiteral("contrast")
              << QStringLiteral("click Call CX Team") << QStringLiteral("wait Ringing…") << shot("calls-ringing")
              << QStringLiteral("wait Aisha (Customer Experience)") << QStringLiteral("wait 00:02")
              // The stand-in listens to the call for a while, first to the tone, then muted to silence.
              << QStringLiteral("pause 2200") << shot("calls-active") << QStringLiteral("contrast")
              << QStringLiteral("click Mute") << QStringLiteral("wait Unmute") << shot("calls-muted")
              << QStringLiteral("contrast") << QStringLiteral("pause 2600")
              << QStringLiteral("click Hang up") << QStringLiteral("wait Private Phone Access")
              << QStringLiteral("type Call code = 4821") << QStringLiteral("click Call")
              << QStringLiteral("wait Omar Haddad, Sales Manager") << QStringLiteral("wait Participants: 2")
              << QStringLiteral("wait Add CX") << QStringLiteral("wait 00:01") << shot("calls-qova")
              << QStringLiteral("contrast")
              << QStringLiteral("click Hang up") << QStringLiteral("wait Private Phone Access") << QStringLiteral("quit");
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                                                  {QStringLiteral("ZELTO_CALL_API_BASE_URL=") + backend.baseUrl(),
                                                   QStringLiteral("ZELTO_CALL_API_TOKEN=demo-call-token"),
                                                   QStringLiteral("ZELTO_CALL_DEFAULT_STUN_URL=stun:127.0.0.1:3478"),
                                                   QStringLiteral("ZELTO_VOICE_INPUT=tone"), QStringLiteral("ZELTO_VOICE_OUTPUT=none")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << backend.latestOutput().toStdString();
        const QString heard = backend.latestOutput();
        EXPECT_TRUE(heard.contains(QRegularExpression(QStringLiteral("calling call-1: heard -?\\d+\\.\\d dBFS at 4[34]\\d Hz"))))
            << heard.toStdString();
        EXPECT_TRUE(heard.contains(QStringLiteral("calling call-1: heard silence"))) << heard.toStdString();
        EXPECT_TRUE(heard.contains(QStringLiteral("calling call-2: answered by Omar Haddad, Sales Manager"))) << heard.toStdString();
    }
}

}  // namespace
