// zelto_demo_backend's project-map data read by the app's own clients: 6,000 Dubai projects in every
// record shape by cursor, the market buildings by pages of 50, building and area dossiers, and the
// maps rollout control.
#include "demo_backend_process.h"

#include "models/maps/dossier.h"
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "services/maps/map_experience_resolver.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

using demo_backend_tests::DemoBackendProcess;
using network_tests::drive;

namespace {

// The fixture gives each test its own clock and its own backend process. The clock is declared
// before the override that refers to it, so it is built first and destroyed last.
class DemoMaps : public ::testing::Test {
protected:
    DemoMaps() : m_clockOverride(clock) {}

    // The address is read from the backend at the time of the call, so the tests check started()
    // before they ask for a client.
    std::unique_ptr<projects::ApiService> api() {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("demo-key");
        return std::make_unique<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
    }

    ManualClock clock;
    DemoBackendProcess backend;

private:
    ScopedClockOverride m_clockOverride;
};

// The corners are given as latitude, then longitude, from the south-west to the north-east. Dubai
// lies near 25.2 north and 55.3 east, well inside them.
const projects::MapBounds kDubaiWide{{24.7, 54.9}, {25.4, 55.6}};

}  // namespace

TEST_F(DemoMaps, SixThousandDubaiProjectsInEveryShapeByCursor) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    auto client = api();
    const auto all = drive(client->getProjectsInBounds(kDubaiWide, {}, 100'000, {}), clock);
    ASSERT_TRUE(all.ok());
    // Archived and unlocated ones are left out by the client.
    EXPECT_GT(all.value->size(), 5'600);
    // Both limits are strict, so 5,601 to 5,999 projects pass. All 6,000 would fail, since that
    // would mean the client had left none out.
    EXPECT_LT(all.value->size(), 6'000);
    int textIds = 0, unpriced = 0, soldOut = 0;
    // The starting values lie outside the expected prices, so the first priced project replaces
    // them. Further down, value_or keeps a project without a price from moving either one.
    double cheapest = 1e12, dearest = 0;
    QSet<int> handoverYears;
    for (const projects::Project& project : *all.value) {
        textIds += project.id == 0 ? 1 : 0;
        unpriced += project.minPrice ? 0 : 1;
        soldOut += project.status == QLatin1String("sold_out") ? 1 : 0;
        // Prices and handover years are gathered just from ids that start with DXB- or are numbers
        // from 20,000 up. toInt gives 0 for text that is not a number, so an id such as "abc" is
        // left out.
        if (project.stableId().startsWith(QLatin1String("DXB-")) || project.stableId().toInt() >= 20'000) {
            cheapest = std::min(cheapest, project.minPrice.value_or(cheapest));
            dearest = std::max(dearest, project.maxPrice.value_or(0));
            if (const auto date = projects::ProjectFilters::parseProjectDate(project.handover)) {
                handoverYears.insert(date->year());
            }
        }
    }
    EXPECT_GT(textIds, 1'500);
    EXPECT_GT(unpriced, 100);
    EXPECT_GT(soldOut, 500);
    EXPECT_GE(cheapest, 450'000);
    EXPECT_LE(dearest, 45'000'000);
    // The exact set of years also proves that the id test above matched something. With no match
    // the two price checks would pass on their starting values of 1e12 and 0, but this set would
    // be empty.
    EXPECT_EQ(handoverYears, (QSet<int>{2025, 2026, 2027, 2028, 2029, 2030, 2031}));

    projects::ProjectFilters filters;
    filters.minPrice = 10'000'000;
    const auto dear = drive(client->getProjectsInBounds(kDubaiWide, filters, 900, QStringLiteral("marina")), clock);
    ASSERT_TRUE(dear.ok());
    // Without this check an empty answer would pass, because the loop below would have nothing to
    // test.
    ASSERT_FALSE(dear.value->isEmpty());
    for (const projects::Project& project : *dear.value) {
        // The upper price decides, then the lower one if there is no upper, then 0. A project from
        // 8 to 12 million therefore passes a minimum of 10 million, as its range reaches above it.
        EXPECT_GE(project.maxPrice.value_or(project.minPrice.value_or(0)), 10'000'000);
    }
}

TEST_F(DemoMaps, MarinaBuildingsInPagesOfFiftyWithTheirDossiers) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    auto client = api();
    QList<maps::MarketBuilding> buildings;
    std::optional<QString> cursor;
    int pages = 0;
    // The cursor is empty for the first request and then carries the one from the page before. The
    // loop ends when a page brings no cursor, and the limit of 10 stops a backend that keeps
    // sending one.
    do {
        const auto page = drive(client->getMarketBuildings(QStringLiteral("Dubai Marina"), cursor), clock);
        ASSERT_TRUE(page.ok());
        buildings.append(page.value->items);
        cursor = page.value->nextCursor;
        ++pages;
    } while (cursor && pages < 10);
    // 130 buildings at 50 a page come as 50, 50 and 30, so the third page must be the one without
    // a cursor.
    EXPECT_EQ(pages, 3);
    ASSERT_EQ(buildings.size(), 130);
    int falling = 0;
    for (const maps::MarketBuilding& building : buildings) {
        EXPECT_NE(building.name, QStringLiteral("Unknown"));
        EXPECT_EQ(building.area, QStringLiteral("Dubai Marina"));
        // A building without an appreciation figure counts as 0 and so not as falling.
        falling += building.capitalAppreciationPct.value_or(0) < 0 ? 1 : 0;
    }
    EXPECT_GT(falling, 0);

    const auto detail = drive(client->getMarketBuildingDetail(buildings[1].name), clock);
    ASSERT_TRUE(detail.ok());
    EXPECT_TRUE(detail.value->contains("building"));
    const auto unknown = drive(client->getMarketBuildingDetail(QStringLiteral("No Such Tower")), clock);
    EXPECT_FALSE(unknown.ok());

    const auto area = drive(client->getMarketAreaDetail(QStringLiteral("Dubai Marina")), clock);
    ASSERT_TRUE(area.ok());
    // projectCount sits inside the "area" object, while buildingCount stands beside it at the top
    // of the answer. as_int64 throws on a fractional number, so both must arrive as integers.
    EXPECT_GT(json_read::asObject(area.value->at("area")).at("projectCount").as_int64(), 100);
    EXPECT_EQ(area.value->at("buildingCount").as_int64(), 130);
    const maps::DossierReport report = maps::buildDossier(*area.value);
    bool fortyFive = false;
    for (const maps::DossierSection& section : report.sections) {
        // The title carries the full count of 45 while the section holds 30 cards, so both numbers
        // are needed to show that the list was cut and the total kept.
        fortyFive = fortyFive || (section.title == QStringLiteral("Recent Transactions (45)") && section.cards.size() == 30U);
    }
    EXPECT_TRUE(fortyFive);
    EXPECT_FALSE(drive(client->getMarketAreaDetail(QStringLiteral("Atlantis Under The Sea")), clock).ok());
}

TEST(DemoMapsRollout, TheModeComesFromTheEnvironmentAndTheDemoSwitch) {
    // The variable is set just while the backend object is constructed. That process starts with
    // it, and backends created later in the same test run do not inherit it.
    qputenv("ZELTO_DEMO_MAP_MODE", "off");
    DemoBackendProcess backend;
    qunsetenv("ZELTO_DEMO_MAP_MODE");
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Each call fetches the controls again, so it shows a switch made in between. An answer
    // without a controls list gives classic, which no check below expects, so a malformed answer
    // fails the test.
    const auto modeNow = [&backend] {
        const auto answer = backend.call("GET", QStringLiteral("zelto/module-controls?platform=windows"));
        const boost::json::object body = answer.object();
        const boost::json::array* controls = json_read::array(json_read::asObject(body.at("data")), "controls");
        if (controls == nullptr) {
            return MapExperienceMode::classic;
        }
        for (const boost::json::value& element : *controls) {
            const std::optional<ZeltoModuleControl> control = ZeltoModuleControl::tryParse(element);
            if (control && control->moduleKey == QLatin1String("maps.rollout")) {
                return MapExperienceResolver::fromControl(control);
            }
        }
        return MapExperienceResolver::fromControl(std::nullopt);
    };
    EXPECT_EQ(modeNow(), MapExperienceMode::off);
    EXPECT_EQ(backend.post(QStringLiteral("/demo/maps/rollout"), {{"mode", "v3"}}).status, 200);
    EXPECT_EQ(modeNow(), MapExperienceMode::v3);
    // The mode is matched by case: "v3" was taken above and "V3" is refused.
    EXPECT_EQ(backend.post(QStringLiteral("/demo/maps/rollout"), {{"mode", "V3"}}).status, 422);
}
