// The real zelto_app against the stand-in back end, in English in the light theme and in Arabic in the
// dark one: the "Zelto Monitor" section loads the areas with their source line, a search narrows them,
// the sort changes and "Load next API page" brings the second page; a record's "Review source & history"
// opens its second-generation detail sheet; the "Intelligence Map V2" chip opens that map's page and the section's
// entry returns; on Compare two buildings go to the
// comparison desk, which hands them to the agent; the calculator gives the acquisition cost 1,066,000 for
// a price of 1,000,000 with 4 % transfer, 2.1 % brokerage and 5,000 of other costs; Insights shows the
// insights list, as does the "Zelto Insights" section. With the monitor's module control in maintenance the section shows its notice.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "models/insights/property_insight_models.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

struct MonitorRoad {
    explicit MonitorRoad(bool english) : english(english) {}

    [[nodiscard]] QString say(const char* en, const char* ar) const { return QString::fromUtf8(english ? en : ar); }
    [[nodiscard]] QString picture(const char* name) const {
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        return QDir(e2e::picturesDir()).filePath(QString::fromLatin1(name) + suffix);
    }
    [[nodiscard]] QString shot(const char* name) const { return QStringLiteral("shot ") + picture(name); }
    // Signed in, on the workspace's "Zelto Monitor" section; with `manualClock` time moves only by the
    // script's steps (the insights feed's polls).
    [[nodiscard]] QStringList toTheMonitor(bool manualClock) const {
        QStringList steps = manualClock ? QStringList{QStringLiteral("clock manual")} : QStringList{};
        steps += e2e::agentSignInSteps(english);
        if (manualClock) {
            // The sign-in toast lives 7 s; its leaving sets a timer of its own, which the clock must find set.
            steps << QStringLiteral("clock +8") << QStringLiteral("pause 300") << QStringLiteral("clock +1");
        }
        return steps + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
            QStringLiteral("reveal ") + say("Zelto Monitor", "مراقب Zelto"),
            QStringLiteral("click ") + say("Zelto Monitor", "مراقب Zelto"),
        };
    }
    bool english;
};

void walkTheMonitor(bool english) {
    const MonitorRoad road(english);
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [&road](const char* en, const char* ar) { return road.say(en, ar); };
    const QString search = say("Search loaded areas or buildings", "ابحث في المناطق أو المباني المحمّلة");
    const QString records = say("Monitor records", "سجلات المراقب");
    const QString acquisition = property_insight_models::insightValue(QLocale(english ? QLocale::English : QLocale::Arabic),
                                                                      boost::json::object{{"value", 1066000}, {"unit", "AED"}});
    const QStringList steps = road.toTheMonitor(true) + QStringList{
        // Market: the areas with their source line and the metric cards.
        QStringLiteral("wait ") + say("Your market, in focus", "سوقك بوضوح"),
        QStringLiteral("wait ") + say("Source: Dubai Land Department · API response", "المصدر: Dubai Land Department · استجابة الواجهة"),
        QStringLiteral("wait ") + say(" loaded · Partial coverage", " محمّل · تغطية جزئية"),
        QStringLiteral("wait ") + say("Median reported price / sq ft", "وسيط السعر الوارد للقدم"),
        road.shot("monitor-market"),
        QStringLiteral("contrast"),
        // The second-generation map's chip opens that map's page over the monitor.
        QStringLiteral("click ") + say("Intelligence Map V2", "خريطة الذكاء V2"),
        QStringLiteral("wait ") + QLocale(english ? QLocale::English : QLocale::Arabic).toString(9000) +
            say(" records loaded", " سجل محمل"),
        // The markers' cluster pass runs on the app clock, which this road moves by hand.
        QStringLiteral("clock +1"),
        road.shot("monitor-map-v2"),
        // The section's entry in the navigation returns to the monitor.
        QStringLiteral("click ") + say("Zelto Monitor", "مراقب Zelto"),
        QStringLiteral("wait ") + say("Your market, in focus", "سوقك بوضوح"),
        // The next API page, then a search and another sort.
        QStringLiteral("reveal ") + say("Load next API page", "حمّل الصفحة التالية"),
        QStringLiteral("click ") + say("Load next API page", "حمّل الصفحة التالية"),
        QStringLiteral("gone ") + say("Load next API page", "حمّل الصفحة التالية"),
        QStringLiteral("reveal ") + search,
        QStringLiteral("type ") + search + QStringLiteral(" = Marina"),
        QStringLiteral("first ") + records + QStringLiteral(" holds Marina"),
        QStringLiteral("key ") + say("Sort", "الترتيب") + QStringLiteral(" Down"),
        QStringLiteral("wait ") + say("Lowest price / sq ft", "أقل سعر للقدم"),
        road.shot("monitor-search"),
        // A record's source and history: the second-generation detail sheet.
        QStringLiteral("press ") + say("Review source & history", "راجع المصدر والسجل"),
        QStringLiteral("clock +1"),
        QStringLiteral("wait ") + say("Save record", "حفظ السجل"),
        QStringLiteral("click ") + say("History", "السجل التاريخي"),
        road.shot("monitor-review"),
        QStringLiteral("click ") + say("Close", "إغلاق"),
        QStringLiteral("gone ") + say("Save record", "حفظ السجل"),
        // Compare: two buildings on the desk, handed to the agent.
        QStringLiteral("click ") + say("Compare", "قارن"),
        QStringLiteral("wait ") + say("Compare", "قارن"),
        QStringLiteral("reveal ") + search,
        QStringLiteral("type ") + search + QStringLiteral(" = Marina"),
        QStringLiteral("first ") + records + QStringLiteral(" holds Marina"),
        QStringLiteral("press ") + say("Compare this record", "قارن هذا السجل"),
        QStringLiteral("wait ") + say("Select one more area or building to compare.", "اختر منطقة أو مبنى آخر للمقارنة."),
        QStringLiteral("type ") + search + QStringLiteral(" = Downtown"),
        QStringLiteral("first ") + records + QStringLiteral(" holds Downtown"),
        QStringLiteral("press ") + say("Compare this record", "قارن هذا السجل"),
        QStringLiteral("wait ") + say("Price / sq ft (AED): ", "سعر القدم (درهم): "),
        QStringLiteral("reveal ") + say("Compare with Agent", "قارن مع الوكيل"),
        road.shot("monitor-compare"),
        QStringLiteral("contrast"),
        QStringLiteral("click ") + say("Compare with Agent", "قارن مع الوكيل"),
        QStringLiteral("wait Review this ZELTO Monitor evidence"),
        road.shot("monitor-agent"),
        QStringLiteral("click ") + say("Minimize chat", "تصغير المحادثة"),
        QStringLiteral("gone Review this ZELTO Monitor evidence"),
        // Calculators.
        QStringLiteral("click ") + say("Calculators", "الحاسبات"),
        QStringLiteral("type ") + say("Purchase price (AED)", "سعر الشراء (درهم)") + QStringLiteral(" = 1,000,000"),
        QStringLiteral("type ") + say("Annual rent (AED)", "الإيجار السنوي (درهم)") + QStringLiteral(" = 60000"),
        QStringLiteral("type ") + say("DLD / transfer fee (%)", "رسوم التسجيل / نقل الملكية (%)") + QStringLiteral(" = 4"),
        QStringLiteral("type ") + say("Brokerage incl. tax (%)", "الوساطة شاملة الضريبة (%)") + QStringLiteral(" = 2.1"),
        QStringLiteral("type ") + say("Other acquisition costs (AED)", "تكاليف الاستحواذ الأخرى (درهم)") + QStringLiteral(" = 5000"),
        QStringLiteral("click ") + say("Calculate", "احسب"),
        QStringLiteral("wait ") + acquisition,
        QStringLiteral("reveal ") + say("Discuss with Zelto Agent", "ناقش مع وكيل زيلتو"),
        road.shot("monitor-calculator"),
        QStringLiteral("contrast"),
        // Insights.
        QStringLiteral("click ") + say("Insights", "الرؤى"),
        QStringLiteral("wait ") + say("Evidence, preferences and the same insight conversation with Zelto Agent.",
                                      "الأدلة والتفضيلات ومحادثة الرؤية نفسها مع وكيل زيلتو."),
        // The list asks for the feed once it is on screen (queued, then generating); it is ready at the
        // second poll, 20 s apart.
        QStringLiteral("clock +2"),
        QStringLiteral("wait ") + say("Zelto is reviewing the available data…", "يراجع زيلتو البيانات المتاحة…"),
        // The feed's answer set the first poll's timer as it showed; the poll's answer sets the next one's,
        // which the clock must find set.
        QStringLiteral("clock +21"),
        QStringLiteral("pause 500"),
        QStringLiteral("clock +21"),
        QStringLiteral("wait ") + say("Priced below similar towers", "سعر أقل من الأبراج المماثلة"),
        road.shot("monitor-insights"),
        QStringLiteral("contrast"),
        // The workspace's "Zelto Insights" section is the monitor on its Insights tab.
        QStringLiteral("click ") + say("Calculators", "الحاسبات"),
        QStringLiteral("reveal ") + say("Zelto Insights", "رؤى زيلتو"),
        QStringLiteral("click ") + say("Zelto Insights", "رؤى زيلتو"),
        QStringLiteral("wait ") + say("Evidence, preferences and the same insight conversation with Zelto Agent.",
                                      "الأدلة والتفضيلات ومحادثة الرؤية نفسها مع وكيل زيلتو."),
        QStringLiteral("gone ") + say("Investment calculator", "حاسبة الاستثمار"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                                              {QStringLiteral("ZELTO_INTELLIGENCE_BASE_URL=") + backend.baseUrl(),
                                               QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=30000")});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    for (const char* name : {"monitor-market", "monitor-map-v2", "monitor-search", "monitor-review", "monitor-compare", "monitor-agent", "monitor-calculator", "monitor-insights"}) {
        const QString picture = road.picture(name);
        EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
        e2e::keepPicture(picture);
    }
}

TEST(MonitorRoad, TheMarketComparisonCalculatorAndInsightsInEnglish) {
    walkTheMonitor(true);
}

TEST(MonitorRoad, TheMarketComparisonCalculatorAndInsightsInArabic) {
    walkTheMonitor(false);
}

// With the monitor's module control in maintenance the section does not open: the module's blocked sheet
// says so with the control's title; English, light theme.
TEST(MonitorRoad, TheSectionShowsItsNoticeWhileTheMonitorIsInMaintenance) {
    const MonitorRoad road(true);
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("monitor-maintenance")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    const QStringList steps = road.toTheMonitor(false) + QStringList{
        QStringLiteral("wait Zelto Monitor under maintenance"),
        QStringLiteral("gone Your market, in focus"),
        road.shot("monitor-maintenance"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::xvfbWhereInstalled, {});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    e2e::keepPicture(road.picture("monitor-maintenance"));
}

}  // namespace
