// The real zelto_app against the stand-in back end on the road of help and promotions, in English
// (light) and Arabic (dark): a fresh profile meets the release welcome once; the agent's first visits
// of the deal wizard and the CRM offer their guides; the agent's home offers what's new once, presents the popup promotion
// after its delay and the promotions carousel, and the How to Use card of the More page opens the Help
// Center and a guide. Pictures are left in the build tree.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

class GuidesRoad : public ::testing::TestWithParam<bool> {};

TEST_P(GuidesRoad, WelcomeGuidesWhatsNewPromotionsAndTheHelpCenter) {
    const bool english = GetParam();
    const bool dark = !english;
    auto t = [english](const char* text) { return e2e::inLanguage(english, text); };
    const QString next = english ? QStringLiteral("Next") : QStringLiteral("التالي");
    const QString ok = english ? QStringLiteral("Ok") : QStringLiteral("حسنًا");
    const QString closeDeal = english ? QStringLiteral("Close Deal") : QStringLiteral("إغلاق صفقة عقارية");
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // A fresh profile: only the language and the look chosen.
    ASSERT_TRUE(e2e::storeExactPreferences(dir.path(), "{" + e2e::languageAndTheme(english, dark) + "}"));
    const QString pictures = e2e::picturesDir();
    QDir().mkpath(pictures);
    const QString suffix = QString::fromLatin1(english ? "-en-light.png" : "-ar-dark.png");
    auto picture = [&](const char* name) -> QString { return pictures + u'/' + QLatin1String(name) + suffix; };

    const QString letsGo = english ? QStringLiteral("Let’s go, ZELTO") : QStringLiteral("لنبدأ مع زيلتو");
    QStringList agent{
        QStringLiteral("wait ") + letsGo,
        QStringLiteral("shot ") + picture("release-welcome"),
        QStringLiteral("click ") + letsGo,
    };
    agent << e2e::agentSignInSteps(english);
    // The deal wizard offers its guide (the registry's "agent_close_deal") on the first visit.
    agent << QStringLiteral("wait ") + t("Find a page or tool") << QStringLiteral("click ") + closeDeal
          << QStringLiteral("wait ") + t("Add buyer and property details") << QStringLiteral("wait 1 / 3")
          << QStringLiteral("shot ") + picture("guide-close-deal")
          << QStringLiteral("click ") + (english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل"))
          << QStringLiteral("gone ") + t("Add buyer and property details");
    // The CRM offers its guide ("agent_crm") on the first visit: on the desktop this is the CRM's help
    // (its section has no shell header, and its own header's guide button belongs to its narrow layout).
    agent << QStringLiteral("click CRM") << QStringLiteral("wait ") + t("Capture every relationship")
          << QStringLiteral("wait 1 / 5") << QStringLiteral("shot ") + picture("guide-crm")
          << QStringLiteral("click ") + (english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل"))
          << QStringLiteral("gone ") + t("Capture every relationship") << QStringLiteral("quit");
    const e2e::ScriptRun first = e2e::runScript(dir.path(), agent, 180000, e2e::Display::xvfbWhereInstalled);
    ASSERT_TRUE(first.finished) << first.log.toStdString();
    ASSERT_EQ(first.exitCode, 0) << first.log.toStdString();
    e2e::keepPicture(picture("release-welcome"));
    e2e::keepPicture(picture("guide-close-deal"));
    e2e::keepPicture(picture("guide-crm"));

    // The same profile again: no welcome; the agent's home.
    QStringList employee = e2e::agentSignInSteps(english);
    employee << QStringLiteral("wait ") + t("Find a page or tool") << QStringLiteral("click ") + t("Home");
    // The popup promotion after its delay, then what's new once the home is uncovered.
    employee << QStringLiteral("wait ") + (english ? QStringLiteral("Discover more") : QStringLiteral("اكتشف المزيد"))
             << QStringLiteral("shot ") + picture("promotion-popup")
             << QStringLiteral("click ") + (english ? QStringLiteral("Dismiss promotion") : QStringLiteral("إغلاق العرض"))
             << QStringLiteral("gone ") + (english ? QStringLiteral("Discover more") : QStringLiteral("اكتشف المزيد"))
             << QStringLiteral("wait ") + t("What's New in ZELTO") << QStringLiteral("wait 1 / 7")
             << QStringLiteral("shot ") + picture("whats-new");
    for (int i = 0; i < 6; ++i) {
        employee << QStringLiteral("click ") + next;
    }
    employee << QStringLiteral("wait 7 / 7") << QStringLiteral("click ") + ok
             << QStringLiteral("gone 7 / 7")
             << QStringLiteral("reveal ") + (english ? QStringLiteral("Featured for you") : QStringLiteral("عروض مختارة لك"))
             << QStringLiteral("shot ") + picture("promotion-carousel")
             << QStringLiteral("click ") + t("Profile") << QStringLiteral("click ") + t("More")
             << QStringLiteral("reveal ") + (english ? QStringLiteral("How to Use App") : QStringLiteral("كيفية استخدام الصفقات العقارية"))
             << QStringLiteral("click ") + (english ? QStringLiteral("How to Use App") : QStringLiteral("كيفية استخدام الصفقات العقارية"))
             << QStringLiteral("wait ") + t("Help Center")
             << QStringLiteral("shot ") + picture("help-center") << QStringLiteral("click ") + t("ZELTO Maps")
             << QStringLiteral("wait ") + t("Explore the map")
             << QStringLiteral("shot ") + picture("guide-page") << QStringLiteral("quit");
    const e2e::ScriptRun second = e2e::runScript(dir.path(), employee, 180000, e2e::Display::xvfbWhereInstalled);
    ASSERT_TRUE(second.finished) << second.log.toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.log.toStdString();
    for (const char* name : {"whats-new", "promotion-popup", "promotion-carousel", "help-center", "guide-page"}) {
        e2e::keepPicture(picture(name));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GuidesRoad, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("English") : std::string("Arabic"); });

}  // namespace
