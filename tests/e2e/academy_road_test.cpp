// The real zelto_app against the stand-in back end: the agent opens "Zelto Academy" and reads its figures,
// searches and sorts by the lowest price, opens a course's programs, enrols through the sheet, applies the
// promo code WELCOME10 and pays on the test processor's card sheet (a declined card first, then the test
// card); My orders lists the paid order first; the standard curriculum opens, moves to lesson 2 and hands
// its video to the browser over https. English in the light theme, Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString academySay(bool english, const char* text) { return e2e::inLanguage(english, text); }

TEST(AcademyRoad, EnrolsPaysByCardAndOpensALessonVideo) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString record = QDir(dir.path()).filePath(QStringLiteral("opened-links.txt"));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto click = [&](const char* text) -> QString { return QStringLiteral("click ") + academySay(english, text); };
        const auto wait = [&](const char* text) -> QString { return QStringLiteral("wait ") + academySay(english, text); };
        const auto type = [&](const char* field, const QString& text) -> QString {
            return QStringLiteral("type ") + academySay(english, field) + QStringLiteral(" = ") + text;
        };
        const QString section = english ? QStringLiteral("Zelto Academy") : QStringLiteral("أكاديمية Zelto");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // Course 107 costs AED 5750 with an exam of AED 350: 6100, less 10 % (5490), plus 5 % VAT = 5764.50.
        const QString pay = QStringLiteral("Pay AED 5764.50");
        const QString sheetPay = academySay(english, "Pay {amount}").replace(QStringLiteral("{amount}"), QStringLiteral("AED 5764.50"));
        const QString course = QStringLiteral("Negotiation Mastery Professional");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + academySay(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            wait("Powered by HADRO Academy"),
            QStringLiteral("reveal ") + academySay(english, "Available Courses") + QStringLiteral(": 36"),
            shot("academy-home"),
            QStringLiteral("reveal ") + academySay(english, "Search Academy courses"),
            type("Search Academy courses", QStringLiteral("Negotiation")),
            QStringLiteral("reveal ") + academySay(english, "Lowest Price"),
            click("Lowest Price"),
            shot("academy-search"),
            QStringLiteral("reveal ") + academySay(english, "All Courses"),
            shot("academy-courses"),
            QStringLiteral("row ") + course,
            wait("Available Programs"),
            QStringLiteral("wait ") + academySay(english, "Program #{value1}").replace(QStringLiteral("{value1}"), QStringLiteral("10701")),
            shot("academy-programs"),
            // The program card's button reads as written in both languages.
            QStringLiteral("click Enroll Now Program #10701"),
            type("First name", QStringLiteral("Layla")),
            type("Last name", QStringLiteral("Haddad")),
            type("Email", QStringLiteral("layla@alwaha.example")),
            type("Mobile", QStringLiteral("0501234567")),
            shot("academy-enrol-sheet"),
            click("Continue to Payment"),
            QStringLiteral("wait Academy Checkout"),
            QStringLiteral("type Promo code = WELCOME10"),
            QStringLiteral("click Apply"),
            QStringLiteral("wait ") + pay,
            // The promo code's price in the summary's subtotal (the summary's labels are English in
            // both languages, as the checkout's other rows).
            QStringLiteral("wait Subtotal: AED 5490"),
            shot("academy-checkout"),
            QStringLiteral("click ") + pay,
            type("Card number", QStringLiteral("4000 0000 0000 0002")),
            type("Expiry (MM/YY)", QStringLiteral("12/30")),
            type("CVC", QStringLiteral("123")),
            QStringLiteral("click ") + sheetPay,
            QStringLiteral("wait Your card was declined."),
            QStringLiteral("click ") + pay,
            type("Card number", QStringLiteral("4242 4242 4242 4242")),
            type("Expiry (MM/YY)", QStringLiteral("12/30")),
            type("CVC", QStringLiteral("123")),
            QStringLiteral("click ") + sheetPay,
            QStringLiteral("wait Payment Successful"),
            shot("academy-paid"),
            QStringLiteral("click View My Orders"),
            QStringLiteral("wait Academy order updated successfully."),
            click("Back"),
            wait("All Courses"),
            QStringLiteral("click ") + academySay(english, "My Orders"),
            QStringLiteral("wait ") + course + QStringLiteral(", Paid - Completed"),
            shot("academy-orders"),
            click("Back"),
            QStringLiteral("reveal ") + academySay(english, "Open {value1}").replace(QStringLiteral("{value1}"),
                                                                                   QStringLiteral("The ZELTO Standard for off-plan advisors")),
            QStringLiteral("click ") + academySay(english, "Open {value1}").replace(QStringLiteral("{value1}"),
                                                                                  QStringLiteral("The ZELTO Standard for off-plan advisors")),
            wait("Start qualification"),
            shot("academy-standard"),
            click("Start qualification"),
            QStringLiteral("wait ") + academySay(english, "Lesson {current} of {total}")
                                          .replace(QStringLiteral("{current}"), QStringLiteral("1"))
                                          .replace(QStringLiteral("{total}"), QStringLiteral("9")),
            click("Next lesson"),
            QStringLiteral("wait ") + academySay(english, "Lesson {current} of {total}")
                                          .replace(QStringLiteral("{current}"), QStringLiteral("2"))
                                          .replace(QStringLiteral("{total}"), QStringLiteral("9")),
            click("Open video"),
            shot("academy-lesson"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                                                  {QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        QFile opened(record);
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        EXPECT_EQ(opened.readAll().trimmed(), QByteArray("https://videos.zelto.example/standard/part-2.mp4"));
    }
}

}  // namespace
