// The real zelto_app against the stand-in back end, in English in the light theme and in Arabic in the
// dark one: the agent opens Dubai Marina Tower 1 from the map's grid; its detail sheet shows the
// performance panel, Layouts & ROI, the sales history loading two more pages and the building research
// whose citation goes to the (recording) browser; the building is saved. Then two buildings are
// compared in one table, Mortgage & cash reads its five figures, three projects are compared in the
// source comparison and presented, and the presentation is saved as HTML through the save dialog in
// the language of the run.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

struct SheetsRoad {
    explicit SheetsRoad(bool english) : english(english) {}

    QString say(const char* en, const char* ar) const { return QString::fromUtf8(english ? en : ar); }
    QString shot(const char* name) const {
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        return QStringLiteral("shot ") + QDir(e2e::picturesDir()).filePath(QString::fromLatin1(name) + suffix);
    }
    // Signs in, opens the map (in its grid when asked), and searches for `text`.
    QStringList toTheGrid(const char* text, bool grid = true) const {
        QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal ") + say("Intelligence Map", "خريطة الذكاء العقاري"),
            QStringLiteral("click ") + say("Intelligence Map", "خريطة الذكاء العقاري"),
            QStringLiteral("wait ") + say("24,000 map locations", "24,000 موقع على الخريطة"),
            QStringLiteral("gone ") + say("Loading map locations…", "جارٍ تحميل مواقع الخريطة…"),
        };
        if (grid) {
            steps += QStringList{QStringLiteral("click ") + say("Grid", "شبكة"),
                                 QStringLiteral("wait ") + say("24,000 Buildings", "24,000 المباني")};
        }
        return steps + QStringList{
            QStringLiteral("click ") + say("Search", "بحث") + QStringLiteral(" in #v3-map-header"),
            QStringLiteral("type ") + say("Search buildings", "ابحث عن مبنى") + QStringLiteral(" = ") + QString::fromUtf8(text),
            QStringLiteral("first ") + say("Profiles", "ملفات") + QStringLiteral(" holds ") + QString::fromUtf8(text),
        } + searched();
    }
    // Until the search has read every published profile: the list stops changing under a tap.
    QStringList searched() const {
        return {QStringLiteral("gone ") + say("Searching all building profiles…", "جارٍ البحث في جميع ملفات المباني…"),
                QStringLiteral("gone ") + say("Searching published profiles…", "جارٍ البحث في الملفات المنشورة…")};
    }
    // Taps the first card's "Add to compare" and waits until the header counts it: the next tap then
    // finds that card marked "Added to comparison" and goes to the next one.
    QStringList addToCompare(int count) const {
        return {QStringLiteral("press ") + say("Add to compare", "إضافة للمقارنة"),
                QStringLiteral("wait ") + say("Compare (", "مقارنة (") + QString::number(count) + QStringLiteral("/4)")};
    }
    e2e::ScriptRun run(const QString& dir, const QStringList& steps, const DemoBackendProcess& backend,
                       const QString& launches) const {
        return e2e::runScript(dir, steps, 115000, e2e::Display::xvfbWhereInstalled,
                              {QStringLiteral("ZELTO_INTELLIGENCE_BASE_URL=") + backend.baseUrl(),
                               QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
                               QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + launches});
    }
    bool english;
};

void walkTheDetailSheet(bool english) {
    const SheetsRoad road(english);
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [&road](const char* en, const char* ar) { return road.say(en, ar); };
    // The map's side list (one card a row) holds the search results.
    const QStringList steps = road.toTheGrid("Dubai Marina Tower 1", false) + QStringList{
        QStringLiteral("wait ") + say("1,111 map locations · 24,000 searchable profiles", "1,111 موقع على الخريطة · 24,000 ملف قابل للبحث"),
        // The building is saved from its card, and its sheet says so.
        QStringLiteral("press ") + say("Save record", "حفظ السجل") + QStringLiteral(" on Dubai Marina Tower 1"),
        QStringLiteral("row first in ") + say("Profiles", "ملفات"),
        // The overview: the performance panel of the building's published figures.
        QStringLiteral("wait ") + say("Performance", "الأداء"),
        QStringLiteral("wait ") + say("Gross rental yield", "العائد الإيجاري الإجمالي"),
        QStringLiteral("wait ") + say("Saved", "محفوظ"),
        road.shot("intelligence-detail"),
        QStringLiteral("contrast"),
        // The building research with its citations; a citation opens outside (recorded here).
        QStringLiteral("reveal ") + say("Building research & notes", "بحث المبنى وملاحظاته"),
        QStringLiteral("click ") + say("Building research & notes", "بحث المبنى وملاحظاته"),
        QStringLiteral("wait ") + say("AI building research", "بحث المبنى بالذكاء الاصطناعي"),
        QStringLiteral("wait [1]"),
        road.shot("intelligence-research"),
        QStringLiteral("click [1]"),
        // The building notes' two outlined links.
        QStringLiteral("reveal ") + say("Search the web", "البحث على الويب"),
        road.shot("intelligence-research-notes"),
        QStringLiteral("click ") + say("Google Maps & reviews", "خرائط Google والتقييمات"),
        QStringLiteral("click ") + say("Layouts & ROI", "المخططات والعوائد"),
        QStringLiteral("wait ") + say("Rental income", "الدخل الإيجاري"),
        road.shot("intelligence-layouts"),
        // The sales history: three pages of saved records.
        QStringLiteral("click ") + say("Sales history", "سجل المبيعات"),
        QStringLiteral("wait ") + say("20 loaded records", "عدد السجلات المحمّلة: 20"),
        QStringLiteral("reveal ") + say("Load more records", "تحميل سجلات إضافية"),
        road.shot("intelligence-sales-more"),
        QStringLiteral("click ") + say("Load more records", "تحميل سجلات إضافية"),
        // The fortieth record (the second page's last) shows below the first twenty.
        QStringLiteral("wait ") + say("Dec 12, 2025", "12 ديسمبر 2025"),
        QStringLiteral("reveal ") + say("Load more records", "تحميل سجلات إضافية"),
        QStringLiteral("click ") + say("Load more records", "تحميل سجلات إضافية"),
        // The third page is the last: nothing more to load.
        QStringLiteral("gone ") + say("Load more records", "تحميل سجلات إضافية"),
        road.shot("intelligence-sales"),
        QStringLiteral("quit"),
    };
    const QString launches = dir.filePath(QStringLiteral("launches.txt"));
    const e2e::ScriptRun run = road.run(dir.path(), steps, backend, launches);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
    QFile opened(launches);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    const QString links = QString::fromUtf8(opened.readAll());
    EXPECT_TRUE(links.contains(QStringLiteral("https://www.dubailand.gov.ae/"))) << links.toStdString();
    EXPECT_TRUE(links.contains(QStringLiteral("https://www.google.com/maps/search/?api=1&query=Dubai%20Marina%20Tower%201"))) << links.toStdString();
}

void walkTheToolsAndComparisons(bool english) {
    const SheetsRoad road(english);
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [&road](const char* en, const char* ar) { return road.say(en, ar); };
    const QStringList steps = road.toTheGrid("Dubai Marina Tower", false) + QStringList{
        QStringLiteral("wait ") + say("2,000 map locations · 24,000 searchable profiles", "2,000 موقع على الخريطة · 24,000 ملف قابل للبحث"),
        // Two buildings in one table.
    } + road.addToCompare(1) + road.addToCompare(2) + QStringList{
        QStringLiteral("click ") + say("Compare (2/4)", "مقارنة (2/4)"),
        QStringLiteral("wait ") + say("Compare like for like", "قارن العقارات المماثلة"),
        QStringLiteral("wait ") + say("Sale observations", "ملاحظات البيع"),
        road.shot("intelligence-compare"),
        QStringLiteral("click ") + say("Clear comparison", "مسح المقارنة"),
        QStringLiteral("wait ") + say("Compare side by side", "قارن جنبًا إلى جنب"),
        QStringLiteral("click ") + say("Close", "إغلاق"),
        QStringLiteral("gone ") + say("Compare buildings", "مقارنة المباني"),
        // Mortgage & cash from the tools sheet.
        QStringLiteral("click ") + say("Tools", "الأدوات"),
        QStringLiteral("wait ") + say("Tools & saved", "الأدوات والمحفوظات"),
        road.shot("intelligence-tools-hub"),
        QStringLiteral("click ") + say("Mortgage & cash", "التمويل والنقد"),
        QStringLiteral("type ") + say("Purchase price · AED", "سعر الشراء · درهم") + QStringLiteral(" = 1,500,000"),
        QStringLiteral("type ") + say("Down payment · AED", "الدفعة المقدمة · درهم") + QStringLiteral(" = 300000"),
        QStringLiteral("type ") + say("Annual interest rate · %", "معدل الفائدة السنوي · %") + QStringLiteral(" = 4.25"),
        QStringLiteral("type ") + say("Loan term · years", "مدة القرض · سنوات") + QStringLiteral(" = 25"),
        QStringLiteral("type ") + say("Purchase costs · AED", "تكاليف الشراء · درهم") + QStringLiteral(" = 60000"),
        QStringLiteral("type ") + say("Finance fees · AED", "رسوم التمويل · درهم") + QStringLiteral(" = 15000"),
        QStringLiteral("click ") + say("Run with selected inputs", "تشغيل بالمدخلات المختارة"),
        QStringLiteral("wait ") + say("Cash purchase upfront · AED", "الشراء النقدي مقدماً · درهم"),
        QStringLiteral("wait ") + say("Loan principal · AED", "أصل القرض · درهم"),
        QStringLiteral("wait ") + say("Monthly payment · AED", "الدفعة الشهرية · درهم"),
        QStringLiteral("wait ") + say("Cash required · AED", "النقد المطلوب · درهم"),
        QStringLiteral("wait ") + say("Total interest · AED", "إجمالي الفائدة · درهم"),
        road.shot("intelligence-cash"),
        QStringLiteral("click ") + say("Close", "إغلاق"),
        QStringLiteral("gone ") + say("Tools & saved", "الأدوات والمحفوظات"),
        // Three projects in the source comparison, then presented and saved.
        QStringLiteral("click ") + say("Search", "بحث") + QStringLiteral(" in #v3-map-header"),
        QStringLiteral("type ") + say("Search buildings", "ابحث عن مبنى") + QStringLiteral(" ="),
        QStringLiteral("click ") + say("Off-plan", "على الخارطة"),
        QStringLiteral("wait ") + say("Projects", "المشاريع"),
        // Every project loaded (the cards reorder as they come): the count of those without a location
        // replaces that of the profiles still to load.
        QStringLiteral("wait ") + say("4,284 map locations · 118 without a location", "4,284 موقع على الخريطة · 118 بلا موقع"),
    } + road.searched() + road.addToCompare(1) + road.addToCompare(2) + road.addToCompare(3) + QStringList{
        QStringLiteral("click ") + say("Compare (3/4)", "مقارنة (3/4)"),
        QStringLiteral("wait ") + say("Project catalogue comparison", "مقارنة دليل المشاريع"),
        road.shot("intelligence-source-compare"),
        QStringLiteral("click ") + say("All tools", "كل الأدوات"),
        QStringLiteral("click ") + say("Present", "العرض التقديمي"),
        QStringLiteral("wait 1 / 3"),
        QStringLiteral("wait ") + say("Some selected records were unavailable.", "بعض السجلات المختارة غير متوفرة."),
        road.shot("intelligence-present"),
        QStringLiteral("pick deck.html"),
        // The scripted save dialog answers at once: the file is written within the tap.
        QStringLiteral("click ") + say("Save HTML presentation", "حفظ العرض بصيغة HTML"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = road.run(dir.path(), steps, backend, dir.filePath(QStringLiteral("launches.txt")));
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
    QFile deck(dir.filePath(QStringLiteral("deck.html")));
    ASSERT_TRUE(deck.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(deck.readAll());
    EXPECT_TRUE(html.startsWith(english ? QStringLiteral("<!doctype html><html lang=\"en\" dir=\"ltr\">")
                                        : QStringLiteral("<!doctype html><html lang=\"ar\" dir=\"rtl\">")))
        << html.left(200).toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<h1>ZELTO MAPS</h1>")), 3);
    EXPECT_TRUE(html.contains(english ? QStringLiteral("Selected record unavailable") : QStringLiteral("السجل المختار غير متوفر")));
}

TEST(IntelligenceSheetsRoad, TheDetailSheetInEnglish) {
    walkTheDetailSheet(true);
}

TEST(IntelligenceSheetsRoad, TheDetailSheetInArabic) {
    walkTheDetailSheet(false);
}

TEST(IntelligenceSheetsRoad, CompareToolsAndPresentationInEnglish) {
    walkTheToolsAndComparisons(true);
}

TEST(IntelligenceSheetsRoad, CompareToolsAndPresentationInArabic) {
    walkTheToolsAndComparisons(false);
}

}  // namespace
