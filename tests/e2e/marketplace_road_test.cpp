// The real zelto_app against the stand-in back end: the agent opens "PEMQA Marketplace", has ZELTO AI
// draft a service into the editor, sends it for review and finds it pending on the Services tab; accepts
// an order, starts it and delivers it with a note and two links; a tapped marketplace notification opens
// its order, and one with a malformed id opens nothing; the profile sheet saves. English in the light theme, Arabic in the dark
// one. Under the module-maintenance scenario the marketplace shows its module's blocked page.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// Takes both texts at the call site, unlike e2e::inLanguage, which is given the English one alone.
// The literals are decoded as UTF-8, without which the Arabic labels would not match the screen:
// pick(false, "Orders", "الطلبات") gives الطلبات.
QString pick(bool english, const char* englishText, const char* arabicText) {
    return QString::fromUtf8(english ? englishText : arabicText);
}

// Each pass builds its whole script as strings first and then runs the app once, so the checks on
// what the screen shows are the wait and gone steps, while the C++ assertions see only the outcome
// of the run. The steps build on each other: the draft must be saved before the Services tab can
// list it, and the order accepted before it can be started and delivered.
TEST(MarketplaceRoad, DraftsAServiceDeliversAnOrderAndOpensOrdersFromNotifications) {
    const QDir pictures(e2e::picturesDir());
    // A failed ASSERT leaves the whole test, so the Arabic pass runs only after the English one
    // has passed.
    for (const bool english : {true, false}) {
        // Started anew in each pass: the Arabic script has to find "Accept order" on the very
        // order that the English script has already delivered.
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        // Without a valid directory its path is empty, and the copy and the preferences below
        // would have no scratch place to go.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // One flag sets both arguments, so the loop covers two of the four combinations: (true,
        // false) and then (false, true).
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        // Keeps the passes from overwriting each other's pictures: marketplace-order-en-light.png
        // beside marketplace-order-ar-dark.png.
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        // The name is read as Latin-1, so keep it plain ASCII. The stated return type makes the
        // joined text a real QString before its temporaries go away, even where Qt builds
        // concatenations lazily.
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto click = [&](const char* englishText, const char* arabicText) -> QString {
            return QStringLiteral("click ") + pick(english, englishText, arabicText);
        };
        // Stands between clicks that depend on each other: after "Accept order" the script waits
        // for "Start work" before it clicks that.
        const auto wait = [&](const char* englishText, const char* arabicText) -> QString {
            return QStringLiteral("wait ") + pick(english, englishText, arabicText);
        };
        // The area stays in Latin letters in both titles and has to match what the script types
        // into the "Property, project or area" field. The title is awaited twice, in the editor
        // and again on the Services tab.
        const QString draftTitle = english ? QStringLiteral("Buyer building report for Dubai Marina")
                                           : QStringLiteral("تقرير مبنى للمشتري في Dubai Marina");
        // Order data is the same in both languages, so this does not go through pick.
        const QString order = QStringLiteral("PQ-26001 · Ahmed Al Falasi, Dubai Marina building report");
        // The field asks for one link per line. The paragraph separator, which Qt's text documents
        // use between paragraphs, splits the two links inside the value of a single type step.
        const QString links = QStringLiteral("https://files.example/marina-report.pdf") + QChar(QChar::ParagraphSeparator) +
                              QStringLiteral("https://files.example/marina-photos.zip");
        // The order matters near the end too: the first notification is tapped while PQ-26001 is
        // open, so seeing PQ-26003 shows that the page really changed. The malformed id is tapped
        // last and must bring up the message about the link.
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + e2e::inLanguage(english, "Search workspace navigation") + QStringLiteral(" = PEMQA"),
            click("PEMQA Marketplace", "سوق PEMQA"),
            wait("Marketplace earnings", "أرباح السوق"),
            wait("Performance buyers can trust", "أداء يثق به المشترون"),
            shot("marketplace-overview"),
            QStringLiteral("contrast"),
            // ZELTO AI drafts a service into the editor, which sends it for review.
            click("Generate a buyer service with ZELTO AI", "إنشاء خدمة للمشتري بواسطة ZELTO AI"),
            wait("One-click service generator", "منشئ الخدمة بنقرة واحدة"),
            QStringLiteral("type ") + pick(english, "Property, project or area", "العقار أو المشروع أو المنطقة") + QStringLiteral(" = Dubai Marina"),
            QStringLiteral("reveal ") + pick(english, "Generate complete draft", "إنشاء المسودة الكاملة"),
            click("Generate complete draft", "إنشاء المسودة الكاملة"),
            wait("Generating…", "جارٍ الإنشاء…"),
            QStringLiteral("wait ") + draftTitle,
            shot("marketplace-editor"),
            QStringLiteral("reveal ") + pick(english, "Save and send to PEMQA review", "حفظ وإرسال لمراجعة PEMQA"),
            click("Save and send to PEMQA review", "حفظ وإرسال لمراجعة PEMQA"),
            wait("Service saved and sent for review.", "تم حفظ الخدمة وإرسالها للمراجعة."),
            wait("Marketplace earnings", "أرباح السوق"),
            click("Services", "الخدمات"),
            QStringLiteral("wait ") + draftTitle,
            wait("New service", "خدمة جديدة"),
            shot("marketplace-services"),
            // The profile sheet saves and the Profile tab shows what it saved.
            click("Profile", "الملف"),
            wait("Edit marketplace profile", "تعديل ملف السوق"),
            shot("marketplace-profile"),
            click("Edit marketplace profile", "تعديل ملف السوق"),
            wait("Marketplace profile", "ملف السوق"),
            QStringLiteral("type ") + pick(english, "Agency", "الشركة") + QStringLiteral(" = Al Waha Properties Dubai"),
            QStringLiteral("reveal ") + pick(english, "Save profile", "حفظ الملف"),
            click("Save profile", "حفظ الملف"),
            QStringLiteral("wait Al Waha Properties Dubai"),
            wait("Edit marketplace profile", "تعديل ملف السوق"),
            // An order: accept, start, deliver with a note and two links.
            click("Orders", "الطلبات"),
            QStringLiteral("click ") + order,
            wait("Accept order", "قبول الطلب"),
            wait("Buyer requirements", "متطلبات المشتري"),
            shot("marketplace-order"),
            QStringLiteral("contrast"),
            QStringLiteral("reveal ") + pick(english, "Accept order", "قبول الطلب"),
            click("Accept order", "قبول الطلب"),
            wait("Start work", "بدء العمل"),
            QStringLiteral("reveal ") + pick(english, "Start work", "بدء العمل"),
            click("Start work", "بدء العمل"),
            wait("Deliver to buyer", "التسليم للمشتري"),
            QStringLiteral("reveal ") + pick(english, "Deliver to buyer", "التسليم للمشتري"),
            click("Deliver to buyer", "التسليم للمشتري"),
            wait("Delivery note and summary", "ملاحظات وملخص التسليم"),
            QStringLiteral("type ") + pick(english, "Secure file links — one per line", "روابط الملفات — رابط بكل سطر") + QStringLiteral(" = ") + links,
            QStringLiteral("type ") + pick(english, "Delivery note and summary", "ملاحظات وملخص التسليم") +
                QStringLiteral(" = The tower report with prices, rents and photos."),
            shot("marketplace-delivery"),
            click("Send delivery", "إرسال التسليم"),
            wait("Deliveries", "التسليمات"),
            QStringLiteral("wait The tower report with prices, rents and photos."),
            QStringLiteral("gone ") + pick(english, "Start work", "بدء العمل"),
            shot("marketplace-delivered"),
            // Notifications: one opens its order, a malformed id opens nothing.
            QStringLiteral("tap type=pemqa_marketplace_order; order_public_id=ord-7003"),
            QStringLiteral("wait PQ-26003"),
            QStringLiteral("tap type=pemqa_marketplace_order; order_public_id=../ord-7004"),
            wait("This order link is not valid.", "رابط الطلب هذا غير صالح."),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        // Checked before the exit code, which says little about the steps if the run never
        // finished. Both checks print the app's log.
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

// Follows the same way in as the first test, through the navigation search, but stores no
// preferences and spells its steps in English only.
TEST(MarketplaceRoad, UnderModuleMaintenanceTheMarketplaceShowsItsBlockedPage) {
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("module-maintenance")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    // The gone step matters as much as the wait: "Marketplace earnings" is what the first test
    // sees on an open marketplace, so the notice must replace the overview, not merely appear
    // beside it.
    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("window 1440x900"),
        QStringLiteral("type Search workspace navigation = PEMQA"),
        QStringLiteral("click PEMQA Marketplace"),
        QStringLiteral("wait Marketplace under maintenance"),
        QStringLiteral("gone Marketplace earnings"),
        QStringLiteral("quit"),
    };
    // This script takes no pictures and has no contrast step, so it runs on the offscreen display.
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
}

}  // namespace
