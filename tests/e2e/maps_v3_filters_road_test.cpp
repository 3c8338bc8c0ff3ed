// The real zelto_app against the stand-in back end with the maps rollout on the third generation: the
// map page's "Filters" opens the filter editor as a dialog on a wide window; "AED 1M–3M" with "Monthly
// instalments" holds the count until the payment plans are checked ("Apply"), then loads them and narrows
// the map to the projects that match both; a project's Investment tab shows its evidence with the brief
// pending, and the analysis after Retry; in English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "utils/json_read.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// "<n> projects · <m> on map" of the stand-in's catalogue under the road's filters, worked out from its
// own answers (the catalogue and every project's payment plans).
QString expectedSubtitle(DemoBackendProcess& backend, bool english) {
    const auto catalogue = backend.call("GET", QStringLiteral("zelto/maps/v3/map-catalogue?view=markers"));
    const boost::json::object answer = json_read::asObject(json_read::parse(catalogue.body));
    std::map<std::string, boost::json::value> plans;
    QString cursor;
    do {
        const auto page = backend.call("GET", QStringLiteral("zelto/maps/v3/projects?view=payment-facets&limit=100") +
                                                  (cursor.isEmpty() ? QString() : QStringLiteral("&cursor=") + cursor));
        const boost::json::object body = json_read::asObject(json_read::parse(page.body));
        for (const boost::json::value& item : body.at("items").as_array()) {
            plans[std::string(item.at("id").as_string())] = item.at("paymentPlan");
        }
        const boost::json::value& next = body.at("page").at("nextCursor");
        cursor = next.is_string() ? QString::fromStdString(std::string(next.as_string())) : QString();
    } while (!cursor.isEmpty());
    MapsV3Filters filters;
    filters.minPrice = 1'000'000;
    filters.maxPrice = 3'000'000;
    filters.paymentPlanTypes = {QStringLiteral("monthly")};
    int matching = 0;
    int located = 0;
    for (const boost::json::value& item : answer.at("items").as_array()) {
        boost::json::object record = item.as_object();
        record["paymentPlan"] = plans[std::string(record.at("id").as_string())];
        const MapsV3Project project = MapsV3Project::fromJson(record);
        if (filters.matches(project)) {
            ++matching;
            located += project.location() ? 1 : 0;
        }
    }
    return QString::number(matching) + (english ? QStringLiteral(" projects · ") : QStringLiteral(" المشاريع · ")) +
           QString::number(located) + (english ? QStringLiteral(" on map") : QStringLiteral(" على الخريطة"));
}

}  // namespace

TEST(MapsV3FiltersRoad, PriceBandAndMonthlyInstalmentsNarrowTheMapAfterThePaymentCheck) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString narrowed = expectedSubtitle(backend, english);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
            QStringLiteral("wait ") + say("All projects"),
            QStringLiteral("pause 1500"),
            QStringLiteral("click ") + say("Filters"),
            QStringLiteral("wait ") + say("AED 1M\u20133M"),
            QStringLiteral("click ") + say("AED 1M\u20133M"),
            QStringLiteral("reveal ") + say("Monthly instalments"),
            QStringLiteral("click ") + say("Monthly instalments"),
            QStringLiteral("wait ") + say("Apply to check payment filters"),
            QStringLiteral("pause 600"),
            shot("maps-v3-filters"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + say("Apply"),
            QStringLiteral("gone ") + say("Apply to check payment filters"),
            QStringLiteral("wait ") + narrowed,
            QStringLiteral("pause 1500"),
            shot("maps-v3-filtered"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
             QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

namespace {

// A located project of the stand-in's catalogue with a name of its own whose brief the stand-in answers
// pending first and then ready (not one of its refreshing or another-project's-evidence cases).
QString investmentProject(DemoBackendProcess& backend) {
    const auto catalogue = backend.call("GET", QStringLiteral("zelto/maps/v3/map-catalogue?view=markers"));
    const boost::json::array items = json_read::asObject(json_read::parse(catalogue.body)).at("items").as_array();
    std::map<std::string, int> names;
    for (const boost::json::value& item : items) {
        ++names[std::string(item.at("name").as_string())];
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const boost::json::object& item = items[i].as_object();
        const std::string name(item.at("name").as_string());
        if (i % 11 != 4 && i % 13 != 6 && item.contains("coordinates") && names[name] == 1) {
            return QString::fromStdString(name);
        }
    }
    return {};
}

}  // namespace

TEST(MapsV3FiltersRoad, TheInvestmentTabShowsThePendingBriefThenTheAnalysis) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString project = investmentProject(backend);
        ASSERT_FALSE(project.isEmpty());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto say = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString retryBrief = say("Retry") + QStringLiteral(": ") + say("Investment analysis");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
            QStringLiteral("type ") + say("Project, developer or area") + QStringLiteral(" = ") + project,
            QStringLiteral("pause 1000"),
            QStringLiteral("click ") + say("Fit results"),
            QStringLiteral("pause 1500"),
            QStringLiteral("click ") + project,
            QStringLiteral("wait ") + say("Project details"),
            QStringLiteral("click ") + say("Investment"),
            // The brief's part is below the evidence: its notice's Retry brings it into view.
            QStringLiteral("pause 2000"),
            QStringLiteral("reveal ") + retryBrief,
            QStringLiteral("wait ") + say("The AI brief is pending. Investment evidence is available separately."),
            QStringLiteral("pause 800"),
            shot("maps-v3-investment-pending"),
            QStringLiteral("click ") + retryBrief,
            // The analysis takes the notice's place.
            QStringLiteral("gone ") + say("The AI brief is pending. Investment evidence is available separately."),
            QStringLiteral("gone ") + retryBrief,
            QStringLiteral("pause 800"),
            shot("maps-v3-investment-analysis"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
             QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}
