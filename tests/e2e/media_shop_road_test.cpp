// The real zelto_app against the stand-in back end: from "ZELTO Media" the agent opens the media services
// shop from the hub's services card, picks a service, books it ("Book & Pay"), pays on the test
// processor's card sheet (a declined card first, then the test card) and sees "Order Created" with its
// number; "Confirm Payment" shows "Payment Synced". English in the light theme, Arabic in the dark one.
// The shop's own texts are English in both languages, as is the services card's button ("Open Tamso
// Services").
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

TEST(MediaShopRoad, BooksAndPaysAServiceByCard) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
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
        const auto type = [&](const char* field, const QString& text) -> QString {
            return QStringLiteral("type ") + e2e::inLanguage(english, field) + QStringLiteral(" = ") + text;
        };
        const QString section = english ? QStringLiteral("ZELTO Media") : QStringLiteral("Zelto ميديا");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString sheetPay = e2e::inLanguage(english, "Pay {amount}").replace(QStringLiteral("{amount}"),
                                                                                  QStringLiteral("AED 450.00"));
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + e2e::inLanguage(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            // The hub offers its guide on the first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            // The hub's services card ("ZELTO Media by Tamso").
            QStringLiteral("reveal Open Tamso Services"),
            QStringLiteral("click Open Tamso Services"),
            QStringLiteral("wait Choose a service → book time → pay securely."),
            QStringLiteral("wait AED 250"),
            shot("media-shop"),
            QStringLiteral("contrast"),
            QStringLiteral("click Agent Headshots"),
            QStringLiteral("gone Select a service to continue."),
            QStringLiteral("click Book & Pay"),
            QStringLiteral("wait Book Service"),
            QStringLiteral("type Notes (optional) = Morning light, please"),
            shot("media-booking"),
            QStringLiteral("click Pay AED 450"),
            type("Card number", QStringLiteral("4000 0000 0000 0002")),
            type("Expiry (MM/YY)", QStringLiteral("12/30")),
            type("CVC", QStringLiteral("123")),
            QStringLiteral("click ") + sheetPay,
            QStringLiteral("wait Your card was declined."),
            QStringLiteral("wait Pay AED 450"),
            QStringLiteral("click Pay AED 450"),
            type("Card number", QStringLiteral("4242 4242 4242 4242")),
            type("Expiry (MM/YY)", QStringLiteral("12/30")),
            type("CVC", QStringLiteral("123")),
            QStringLiteral("click ") + sheetPay,
            QStringLiteral("wait Paid ✅"),
            QStringLiteral("reveal Confirm Payment"),
            QStringLiteral("wait Order Created"),
            // The declined card's attempt prepared order 5001; paying again prepared a new one.
            QStringLiteral("wait #5002"),
            shot("media-order"),
            QStringLiteral("contrast"),
            QStringLiteral("click Confirm Payment"),
            QStringLiteral("wait Payment Synced"),
            QStringLiteral("click Done"),
            QStringLiteral("wait Payment confirmed ✅"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

}  // namespace
