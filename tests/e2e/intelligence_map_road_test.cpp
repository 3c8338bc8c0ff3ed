// The real zelto_app against the stand-in back end: the agent opens the Intelligence Map; pins appear and
// the camera fits; a group zooms in; the grid loads all 24,000 profiles and "marina" finds buildings; the
// projects layer is filtered by a price typed in Arabic digits; a card saved shows under Saved; the market
// layers show rental yield badges and the areas layer its activity circles; the metro goes on; in English
// in the light theme and in Arabic in the dark one (the side panel and its divider mirrored). The employee
// without the team right "intelligence_map" gets no map.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString inMapLanguage(bool english, const char* en, const char* ar) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
}

// One language's walk (English in the light theme, Arabic in the dark one).
void walkTheMap(bool english) {
    const QDir pictures(e2e::picturesDir());
    {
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
        const QString section = inMapLanguage(english, "Intelligence Map", "خريطة الذكاء العقاري");
        const auto say = [english](const char* en, const char* ar) { return inMapLanguage(english, en, ar); };
        // A group the camera's fit gives whether or not the loading strip still shows when it fits.
        const QString group = say("5,581 buildings · tap to explore", "2,000 مبنى · اضغط للاستكشاف");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal ") + section,
            QStringLiteral("click ") + section,
            // The approved locations load, the pins appear and the camera fits them.
            QStringLiteral("wait ") + say("24,000 map locations", "24,000 موقع على الخريطة"),
            QStringLiteral("gone ") + say("Loading map locations…", "جارٍ تحميل مواقع الخريطة…"),
            QStringLiteral("wait ") + group,
            // The rental yield over the buildings in view is in: a building's badge names it.
            QStringLiteral("wait ") + say("· Rental yield ·", "· العائد الإيجاري ·"),
            QStringLiteral("gone ") + say("Loading market data…", "جارٍ تحميل بيانات السوق…"),
            shot("intelligence-map"),
            // A group of buildings zooms in.
            QStringLiteral("click ") + group,
            QStringLiteral("gone ") + group,
            shot("intelligence-group"),
            // The market layers: rental yield over the buildings, then the areas layer's activity.
            QStringLiteral("click ") + say("Market", "السوق"),
            QStringLiteral("wait ") + say("Market layers", "طبقات السوق"),
            shot("intelligence-market"),
            // Escape, not the panel's close button: the panel builds its controls anew whenever the layer's
            // data for the view moves on, and a tap meant for the old button would be lost.
            QStringLiteral("key ") + say("Market layers", "طبقات السوق") + QStringLiteral(" Escape"),
            QStringLiteral("gone ") + say("Market layers", "طبقات السوق"),
            // The metro over the map: its stations (markers named by the station) come with its lines.
            QStringLiteral("gone Station"),
            QStringLiteral("click ") + say("Transit", "النقل"),
            QStringLiteral("click ") + say("Metro", "المترو"),
            // Its data in, without the offer to load it again.
            QStringLiteral("wait Station"),
            QStringLiteral("gone ") + say("Retry transport data", "إعادة تحميل بيانات النقل"),
            QStringLiteral("click ") + say("Done", "تم"),
            QStringLiteral("click ") + say("Fit results", "عرض النتائج"),
            QStringLiteral("wait Station"),
            shot("intelligence-metro"),
            // The grid lists every profile; a search finds the Marina's buildings.
            QStringLiteral("click ") + say("Grid", "شبكة"),
            QStringLiteral("wait ") + say("24,000 Buildings", "24,000 المباني"),
            shot("intelligence-grid"),
            // Every text and icon of the grid reads against what is behind it.
            QStringLiteral("contrast"),
            QStringLiteral("click ") + say("Search", "بحث") + QStringLiteral(" in #v3-map-header"),
            QStringLiteral("type ") + say("Search buildings", "ابحث عن مبنى") + QStringLiteral(" = marina"),
            QStringLiteral("gone ") + say("24,000 Buildings", "24,000 المباني"),
            QStringLiteral("first ") + say("Profiles", "ملفات") + QStringLiteral(" holds Marina"),
            shot("intelligence-search"),
            // A card saved shows under Saved.
            QStringLiteral("press ") + say("Save record", "حفظ السجل"),
            QStringLiteral("click ") + say("Saved", "المحفوظات"),
            QStringLiteral("wait ") + say("1 Buildings", "1 المباني"),
            QStringLiteral("first ") + say("Profiles", "ملفات") + QStringLiteral(" holds Marina"),
            shot("intelligence-saved"),
            // The projects layer filtered by a starting price typed in Arabic digits.
            QStringLiteral("click ") + say("Grid", "شبكة"),
            // Changing the view closed the search field; its text stays until it is emptied.
            QStringLiteral("click ") + say("Search", "بحث") + QStringLiteral(" in #v3-map-header"),
            QStringLiteral("type ") + say("Search buildings", "ابحث عن مبنى") + QStringLiteral(" ="),
            QStringLiteral("click ") + say("Off-plan", "على الخارطة"),
            QStringLiteral("wait ") + say("Projects", "المشاريع"),
            QStringLiteral("click ") + say("Filters", "الفلاتر"),
            QStringLiteral("wait ") + say("Project filters", "فلاتر المشاريع"),
            QStringLiteral("type ") + say("Minimum starting price · AED", "أقل سعر بداية · درهم") +
                QStringLiteral(" = \u0662\u066c\u0660\u0660\u0660\u066c\u0660\u0660\u0660"),
            shot("intelligence-project-filters"),
            QStringLiteral("click ") + say("Apply filters", "تطبيق الفلاتر"),
            QStringLiteral("gone ") + say("Project filters", "فلاتر المشاريع"),
            shot("intelligence-projects"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled,
                           {QStringLiteral("ZELTO_INTELLIGENCE_BASE_URL=") + backend.baseUrl(),
                            // The public maps service (transport lines and stations) is the stand-in too.
                            QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString();
    }
}


TEST(IntelligenceMapRoad, MapGridSearchFiltersSavedMarketAndTransitInEnglish) {
    walkTheMap(true);
}

TEST(IntelligenceMapRoad, MapGridSearchFiltersSavedMarketAndTransitInArabic) {
    walkTheMap(false);
}

TEST(IntelligenceMapRoad, AnEmployeeWithoutTheTeamRightGetsNoMap) {
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
    QStringList steps = e2e::employeeSignInSteps(QStringLiteral("khalid@alwaha.example"));
    steps += QStringList{
        // The dashboard's answer (the team's rights again) is in before the entry is looked for.
        QStringLiteral("backend /api/handyman-dashboard -> 200"),
        QStringLiteral("gone Intelligence Map"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(
        dir.path(), steps, 90000, e2e::Display::offscreen,
        {record.scriptEnvironment(), QStringLiteral("ZELTO_INTELLIGENCE_BASE_URL=") + backend.baseUrl()});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.right(6000).toStdString() << record.text();
}

}  // namespace
