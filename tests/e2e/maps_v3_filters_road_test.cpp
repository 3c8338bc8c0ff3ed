// The real zelto_app against the stand-in back end with the maps rollout on the third generation: the
// map page's "Filters" opens the filter editor as a dialog on a wide window, where developers chosen in the
// facet picker read on their button's three lines until "Clear all"; "AED 1M–3M" with "Monthly
// instalments" holds the count until the payment plans are checked ("Apply"), then loads them and narrows
// the map to the projects that match both; a project's Investment tab shows its evidence with the brief
// pending, and the analysis after Retry; in English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "services/maps_v3/maps_v3_filter_editor_state.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "utils/json_read.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <boost/json.hpp>

#include <cmath>
#include <functional>
#include <map>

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

// The catalogue panel's subtitle once the whole of the stand-in's catalogue is in: every project, and those
// located on the map.
QString wholeCatalogueSubtitle(DemoBackendProcess& backend, bool english) {
    const auto catalogue = backend.call("GET", QStringLiteral("zelto/maps/v3/map-catalogue?view=markers"));
    const boost::json::array items = json_read::asObject(json_read::parse(catalogue.body)).at("items").as_array();
    int located = 0;
    for (const boost::json::value& item : items) {
        located += MapsV3Project::fromJson(item.as_object()).location() ? 1 : 0;
    }
    return QString::number(items.size()) + (english ? QStringLiteral(" projects · ") : QStringLiteral(" المشاريع · ")) +
           QString::number(located) + (english ? QStringLiteral(" on map") : QStringLiteral(" على الخريطة"));
}

// The first `count` developer choices of the filter editor's facet picker (in its order) for the
// stand-in's catalogue that a search for `search` leaves in the picker.
QStringList firstDevelopers(DemoBackendProcess& backend, const QString& search, int count) {
    const auto catalogue = backend.call("GET", QStringLiteral("zelto/maps/v3/map-catalogue?view=markers"));
    const boost::json::object answer = json_read::asObject(json_read::parse(catalogue.body));
    QStringList raw;
    for (const boost::json::value& item : answer.at("items").as_array()) {
        raw.append(maps_v3_filter_editor::facetValuesOf(MapsV3Project::fromJson(item.as_object()), MapsV3Facet::developer));
    }
    QStringList labels;
    for (const MapsV3FacetValue& value : maps_v3_filters::buildMapsV3Facets(raw)) {
        if (labels.size() < count &&
            maps_v3_filters::normalizeMapsV3Facet(value.label).contains(maps_v3_filters::normalizeMapsV3Facet(search))) {
            labels << value.label;
        }
    }
    return labels;
}


// The road's language and theme, its texts and pictures.
struct RoadLanguage {
    bool english;
    [[nodiscard]] QString say(const char* text) const { return e2e::inLanguage(english, text); }
    [[nodiscard]] QString shot(const char* name) const {
        return QStringLiteral("shot ") + QDir(e2e::picturesDir()).filePath(
                                             QString::fromLatin1(name) +
                                             (english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png")));
    }
    // Signed in, on the map with its guide closed.
    [[nodiscard]] QStringList toTheMap() const {
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        return e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("reveal Zelto Maps"),
            QStringLiteral("click Zelto Maps"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("wait ") + say("Fit results"),
        };
    }
};

// A located project of the stand-in's catalogue with a name of its own whose brief the stand-in answers
// pending first and then ready (not one of its refreshing or another-project's-evidence cases): its name
// and the name of its card in the catalogue panel.
struct InvestmentProject {
    QString name;
    QString card;
};
InvestmentProject investmentProject(DemoBackendProcess& backend, const RoadLanguage& in) {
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
            const MapsV3Project project = MapsV3Project::fromJson(item);
            // The card's price: AED 1.3M from a million, AED 850K from a thousand, else whole dirhams.
            const double aed = project.startingPriceAed.value_or(0);
            const QString number = aed >= 1'000'000 ? QString::number(aed / 1'000'000, 'f', 1) + QLatin1Char('M')
                                   : aed >= 1'000   ? QString::number(std::round(aed / 1'000), 'f', 0) + QLatin1Char('K')
                                                    : QString::number(std::round(aed), 'f', 0);
            const QString price = project.startingPriceAed ? in.say("Starting from") + QStringLiteral(" AED ") + number
                                                           : in.say("Price not recorded");
            return {project.name, project.name + QStringLiteral(", ") + price};
        }
    }
    return {};
}

// Starts the stand-in on the third-generation map, and for English (light) and Arabic (dark) walks the
// steps `road` gives for that stand-in.
void walk(const std::function<QStringList(DemoBackendProcess&, const RoadLanguage&)>& road) {
    for (const bool english : {true, false}) {
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QStringList steps = road(backend, RoadLanguage{english});
        ASSERT_FALSE(steps.isEmpty());
        const e2e::ScriptRun run = e2e::runScript(
            dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
            {QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority(),
             QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=60000")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

}  // namespace

TEST(MapsV3FiltersRoad, PriceBandAndMonthlyInstalmentsNarrowTheMapAfterThePaymentCheck) {
    walk([](DemoBackendProcess& backend, const RoadLanguage& in) {
        const QString narrowed = expectedSubtitle(backend, in.english);
        const QString whole = wholeCatalogueSubtitle(backend, in.english);
        // Developers found by two searches in the facet picker (those hidden by the second stay chosen):
        // their button reads them on up to three lines.
        QStringList chosen;
        QStringList developers;
        for (const QString& search : {QStringLiteral("Properties"), QStringLiteral("Developments")}) {
            developers << QStringLiteral("type ") + in.say("Search choices") + QStringLiteral(" = ") + search;
            for (const QString& developer : firstDevelopers(backend, search, 5)) {
                chosen << developer;
                developers << QStringLiteral("press ") + developer;
            }
        }
        return in.toTheMap() + QStringList{
            // The editor's choices are those of the catalogue as it stands when it opens: the whole of it.
            QStringLiteral("wait ") + whole,
            QStringLiteral("click ") + in.say("Filters"),
            QStringLiteral("wait ") + in.say("AED 1M\u20133M"),
            QStringLiteral("reveal ") + in.say("Developer"),
            QStringLiteral("click ") + in.say("Developer"),
            QStringLiteral("wait ") + in.say("Search choices"),
        } + developers + QStringList{
            QStringLiteral("wait ") + in.say("Selected") + QStringLiteral(": ") + QString::number(chosen.size()),
            QStringLiteral("click ") + in.say("Done"),
            QStringLiteral("gone ") + in.say("Search choices"),
            in.shot("maps-v3-filters-developers"),
            QStringLiteral("contrast"),
            // Back to no filters before the price band.
            QStringLiteral("click ") + in.say("Clear all"),
            QStringLiteral("reveal ") + in.say("AED 1M\u20133M"),
            QStringLiteral("click ") + in.say("AED 1M\u20133M"),
            QStringLiteral("reveal ") + in.say("Monthly instalments"),
            QStringLiteral("click ") + in.say("Monthly instalments"),
            QStringLiteral("wait ") + in.say("Apply to check payment filters"),
            in.shot("maps-v3-filters"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + in.say("Apply"),
            QStringLiteral("gone ") + in.say("Apply to check payment filters"),
            QStringLiteral("wait ") + narrowed,
            // The camera flies to the results and rests; the markers cluster after it, with no sign on screen.
            QStringLiteral("pause 1500"),
            in.shot("maps-v3-filtered"),
            QStringLiteral("quit"),
        };
    });
}

TEST(MapsV3FiltersRoad, TheInvestmentTabShowsThePendingBriefThenTheAnalysis) {
    walk([](DemoBackendProcess& backend, const RoadLanguage& in) {
        const InvestmentProject project = investmentProject(backend, in);
        if (project.name.isEmpty()) {
            return QStringList();
        }
        const QString pending = in.say("The AI brief is pending. Investment evidence is available separately.");
        const QString retryBrief = in.say("Retry") + QStringLiteral(": ") + in.say("Investment analysis");
        return in.toTheMap() + QStringList{
            QStringLiteral("type ") + in.say("Project, developer or area") + QStringLiteral(" = ") + project.name,
            // The search applies after its debounce, then the fit flies the camera to its results.
            QStringLiteral("pause 1000"),
            QStringLiteral("click ") + in.say("Fit results"),
            QStringLiteral("pause 1500"),
            // Its marker may stand for a neighbour too after the fit: the project opens from its card.
            QStringLiteral("row ") + project.card,
            QStringLiteral("wait ") + in.say("Project details"),
            QStringLiteral("click ") + in.say("Investment"),
            // The evidence comes in parts, with no one sign of the last; the brief's part is below it (once it
            // is in): its notice's Retry brings it into view.
            QStringLiteral("pause 2000"),
            QStringLiteral("reveal ") + retryBrief,
            QStringLiteral("wait ") + pending,
            in.shot("maps-v3-investment-pending"),
            QStringLiteral("click ") + retryBrief,
            // The analysis takes the notice's place.
            QStringLiteral("gone ") + pending,
            QStringLiteral("gone ") + retryBrief,
            in.shot("maps-v3-investment-analysis"),
            QStringLiteral("quit"),
        };
    });
}
