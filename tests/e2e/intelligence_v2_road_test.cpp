// The real zelto_app against the stand-in back end, in English in the light theme and in Arabic in the
// dark one: the second-generation intelligence map opens (through its page opener: no entry of this
// version leads to it); the buildings layer fills with its 9,000 records and the name-only buildings sit
// at their area centres ("Area overview · approximate"); a search narrows the list; a
// record's sheet shows its History and Insights; the record is saved and found under Saved; the
// transactions layer stops at its 50-page cap with its notice; the narrowest window gets the back button,
// which leaves the page; and the page opens again. An employee without the team right
// "intelligence_map" gets no page.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

void walkTheV2Map(bool english) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [english](const char* en, const char* ar) { return QString::fromUtf8(english ? en : ar); };
    const auto shot = [english](const char* name) {
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        return QStringLiteral("shot ") + QDir(e2e::picturesDir()).filePath(QString::fromLatin1(name) + suffix);
    };
    const QString records = say("Records", "السجلات");
    // Counts in the language's digits (Arabic-Indic in Arabic).
    const auto count = [english](int n) { return QLocale(english ? QLocale::English : QLocale::Arabic).toString(n); };
    const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
        QStringLiteral("window 1440x900"),
        QStringLiteral("open intelligence-map-v2"),
        QStringLiteral("route /intelligence-map-v2"),
        // The buildings layer fills; most buildings have no coordinates and sit at their area's centre.
        QStringLiteral("wait ") + count(9000) + say(" records loaded", " سجل محمل"),
        // The sign-in's toast has gone from over the header.
        QStringLiteral("gone ") + say("Your Account signed in successfully.", "تم تسجيل الدخول إلى حسابك بنجاح."),
        shot("intelligence-v2-map"),
        QStringLiteral("contrast"),
        // A search narrows the records (it reads each record's title, area and developer): the area's
        // heights. Fitted to them, its name-only buildings sit at the area's centre, apart from the
        // located ones.
        QStringLiteral("type ") + say("Search", "بحث") + QStringLiteral(" = Palm Jumeirah Heights"),
        QStringLiteral("first ") + records + QStringLiteral(" holds Palm Jumeirah"),
        QStringLiteral("wait ") + count(98) + QLatin1Char(' ') + say("Buildings", "المباني"),
        QStringLiteral("click ") + say("Fit results", "عرض النتائج"),
        QStringLiteral("wait ") + count(53) + QLatin1Char(' ') + say("area overviews", "ضمن نظرة المنطقة"),
        shot("intelligence-v2-area"),
        // Saved from its card, then opened: the sheet's History and Insights.
        QStringLiteral("press ") + say("Save record", "حفظ السجل"),
        QStringLiteral("row first in ") + records,
        QStringLiteral("wait ") + say("Record details", "تفاصيل السجل"),
        QStringLiteral("click ") + say("History", "السجل التاريخي"),
        QStringLiteral("wait ") + say("Transaction", "معاملة"),
        shot("intelligence-v2-history"),
        QStringLiteral("click ") + say("Insights", "المؤشرات"),
        QStringLiteral("wait ") + say("Matched history coverage", "نطاق السجل المطابق"),
        shot("intelligence-v2-insights"),
        QStringLiteral("contrast"),
        QStringLiteral("click ") + say("Close", "إغلاق"),
        QStringLiteral("gone ") + say("Record details", "تفاصيل السجل"),
        // The saved record under Saved.
        QStringLiteral("click ") + say("Saved", "المحفوظات"),
        QStringLiteral("wait ") + say("Saved for this session", "محفوظ لهذه الجلسة"),
        QStringLiteral("wait ") + count(1) + QLatin1Char(' ') + say("Buildings", "المباني"),
        QStringLiteral("first ") + records + QStringLiteral(" holds Palm Jumeirah"),
        shot("intelligence-v2-saved"),
        QStringLiteral("contrast"),
        // The transactions layer reaches the 50-page cap: 10,000 of 12,000 records and the notice.
        QStringLiteral("click ") + say("Map", "خريطة"),
        QStringLiteral("click ") + say("Clear search", "مسح البحث"),
        QStringLiteral("click ") + say("Transactions", "المعاملات"),
        QStringLiteral("wait ") + say("Some records could not be loaded. Refresh to try again.",
                                      "تعذر تحميل بعض السجلات. حدّث للمحاولة مجددًا."),
        QStringLiteral("wait ") + say("Some data could not be loaded · ", "تعذر تحميل بعض البيانات · تم الاحتفاظ بـ ") +
            count(10000) + say(" records kept", " سجل"),
        shot("intelligence-v2-transactions"),
        // The narrowest window (900 px, the desktop's minimum) keeps the side catalogue; below 1100 px the
        // header has its back button.
        QStringLiteral("window 900x900"),
        QStringLiteral("wait ") + say("Back", "رجوع"),
        shot("intelligence-v2-narrow"),
        // Back leaves the page; it opens again, from the shared cache this time.
        QStringLiteral("click ") + say("Back", "رجوع"),
        QStringLiteral("gone ") + say("Intelligence V2", "الذكاء V2"),
        QStringLiteral("open intelligence-map-v2"),
        QStringLiteral("route /intelligence-map-v2"),
        QStringLiteral("wait ") + count(9000) + say(" records loaded", " سجل محمل"),
        QStringLiteral("quit"),
    };
    // A step may wait up to a minute: on a loaded machine the 9,000 buildings take longer than the default 20 s.
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                                              {QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
}

}  // namespace

TEST(IntelligenceV2Road, EnglishLight) {
    walkTheV2Map(true);
}

TEST(IntelligenceV2Road, ArabicDark) {
    walkTheV2Map(false);
}

TEST(IntelligenceV2Road, AnEmployeeWithoutTheTeamRightGetsNoPage) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
    QStringList steps = e2e::employeeSignInSteps(QStringLiteral("khalid@alwaha.example"));
    steps += QStringList{
        // The opener refuses at its first check: nothing is pushed, not even after the time a module
        // check and a push would take.
        QStringLiteral("open intelligence-map-v2"),
        QStringLiteral("pause 1500"),
        QStringLiteral("route Provider dashboard (employee)"),
        QStringLiteral("gone Intelligence V2"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
}
