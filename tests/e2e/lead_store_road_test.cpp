// The real zelto_app against the stand-in back end buys leads: the agent opens "Buy Leads", chooses a
// package, reorders the projects, picks a language, continues to payment and opens the secure checkout.
// The test stands in for the browser: it reads the link the app handed to the URL launcher (recorded
// instead of opened), loads the loopback checkout page and follows its "Pay" link; the app's status
// check then finds the purchase paid and the flow closes.
#include "app_copy.h"
#include "browser_stand_in.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using demo_backend_tests::DemoBackendProcess;

// Waits for the first recorded link, loads its page and follows the page's pay link.
struct BrowserStandIn {
    QString recordPath;
    std::atomic<bool> stop{false};
    QString launched;
    QByteArray checkoutPage;
    QByteArray paidPage;

    void run() {
        launched = e2e_browser::firstLaunchedLink(recordPath, stop);
        if (launched.isEmpty()) {
            return;
        }
        const QUrl link(launched);
        checkoutPage = e2e_browser::fetch(link);
        static const QRegularExpression payLink(QStringLiteral("id=\"pay-link\" href=\"([^\"]+)\""));
        const QRegularExpressionMatch match = payLink.match(QString::fromUtf8(checkoutPage));
        if (!match.hasMatch()) {
            return;
        }
        const QString href = match.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        paidPage = e2e_browser::fetch(link.resolved(QUrl(href)));
    }
};

TEST(LeadStoreRoad, PackageRankingAndLanguageArePaidInTheLoopbackCheckoutAndVerified) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    {
        // The stand-in serves its checkout page on this computer: the configured checkout host is loopback.
        QFile env(QDir(dir.path()).absoluteFilePath(QStringLiteral("data/.env.public")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly | QIODevice::Append));
        env.write("ZELTO_LEAD_CHECKOUT_HOST=127.0.0.1\n");
    }
    BrowserStandIn browser;
    browser.recordPath = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
    std::thread browserThread([&browser] { browser.run(); });

    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("click Buy Leads"),
        QStringLiteral("wait Choose your package"),
        // The store's notice opens once as a sheet.
        QStringLiteral("wait Ramadan delivery hours"),
        QStringLiteral("click Close"),
        QStringLiteral("click Pro bundle"),
        QStringLiteral("wait Pro bundle selected"),
        QStringLiteral("click Continue to projects"),
        QStringLiteral("wait Rank your projects"),
        QStringLiteral("press Move down"),
        QStringLiteral("click Continue to languages"),
        QStringLiteral("wait Choose languages"),
        QStringLiteral("click English"),
        QStringLiteral("wait Review your choices, then continue to secure Stripe payment."),
        QStringLiteral("click Continue to payment"),
        QStringLiteral("wait Secure checkout"),
        QStringLiteral("wait 6000.00 AED"),
        QStringLiteral("click Prepare secure checkout"),
        QStringLiteral("wait Open secure checkout"),
        QStringLiteral("click Open secure checkout"),
        QStringLiteral("logged checkout opened in the browser"),
        // The browser stand-in pays meanwhile, out of the program's sight: nothing on screen or in its log
        // tells when, so the road gives it time to load the page and follow its link.
        QStringLiteral("pause 4000"),
        QStringLiteral("click Check payment status"),
        QStringLiteral("logged purchase paid"),
        QStringLiteral("gone Secure checkout"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(
        dir.path(), steps, 150000, e2e::Display::offscreen,
        {QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + browser.recordPath,
         QStringLiteral("QT_LOGGING_RULES=zelto.ui.script.info=true\nzelto.navigation.info=true\n"
                        "zelto.startup.info=true\nzelto.lead_store*.info=true")});
    browser.stop = true;
    browserThread.join();
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();

    EXPECT_TRUE(browser.launched.startsWith(backend.baseUrl() + QStringLiteral("/lead-store/checkout/")))
        << browser.launched.toStdString();
    EXPECT_TRUE(browser.checkoutPage.contains("id=\"pay-link\"")) << browser.checkoutPage.toStdString();
    EXPECT_TRUE(browser.paidPage.contains("is paid")) << browser.paidPage.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("purchase created"))) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("verify answered paid"))) << run.log.toStdString();
}

// The project order step in the real program, in English and Arabic, light and dark: the projects are
// painted cards, a card's "Move down" moves it, and the step is pictured.
TEST(LeadStoreRoad, TheProjectOrderInBothLanguagesAndThemes) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        for (const bool dark : {false, true}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
            const QByteArray preferences = QByteArray(R"("selected_language_code":")") + (english ? "en" : "ar") +
                                           R"(","theme_mode_index":)" + (dark ? "1" : "0");
            ASSERT_TRUE(e2e::storePreferences(dir.path(), preferences));
            const QString picture = pictures.filePath(QStringLiteral("lead-store-projects-%1-%2.png")
                                                          .arg(english ? "en" : "ar", dark ? "dark" : "light"));
            const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
                // The workspace section's own Arabic name.
                QStringLiteral("click ") + (english ? QStringLiteral("Buy Leads") : QStringLiteral("شراء العملاء المحتملين")),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Choose your package"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Close"),
                QStringLiteral("click ") + e2e::inLanguage(english, "Close"),
                QStringLiteral("click ") + e2e::inLanguage(english, "Pro bundle"),
                QStringLiteral("click ") + e2e::inLanguage(english, "Continue to projects"),
                QStringLiteral("wait ") + e2e::inLanguage(english, "Rank your projects"),
                QStringLiteral("press ") + e2e::inLanguage(english, "Move down"),
                QStringLiteral("logged pressed"),
                // The list brings the moved card into view after it lays out again, a still moment later.
                QStringLiteral("pause 400"),
                QStringLiteral("shot ") + picture,
                QStringLiteral("quit"),
            };
            const e2e::ScriptRun run = e2e::runScript(
                dir.path(), steps, 60000, e2e::Display::offscreen,
                {QStringLiteral("QT_LOGGING_RULES=zelto.ui.script.info=true\nzelto.lead_store*.info=true")});
            ASSERT_TRUE(run.finished) << run.log.toStdString();
            EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
        }
    }
}

}  // namespace
