// zelto_demo_backend's project resources read by the app's own project client and the chat's maps mode:
// the chat's 250 projects over Dubai and the other emirates (before the map's generated ones) in cursor pages, their units and the 20 market areas.
#include "demo_backend_process.h"

#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "services/ai_chat/maps_mode_service.h"

#include <boost/json.hpp>

using namespace demo_backend_tests;
using network_tests::drive;

namespace {

// Connects the app's project client to a fresh backend process under a manual clock. Tests take a
// client from api() and run its coroutines with drive(); the maps mode test passes the same client
// on to the chat's service.
class DemoProjectResources : public ::testing::Test {
protected:
    DemoProjectResources() : m_clockOverride(clock) {}

    // Builds a new client on each call, pointed at this fixture's backend. It is shared because
    // MapsModeService takes it over, while the catalogue test calls it directly.
    std::shared_ptr<projects::ApiService> api() {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("demo-key");
        return std::make_shared<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
    }

    ManualClock clock;
    DemoBackendProcess backend;

private:
    ScopedClockOverride m_clockOverride;
};

// Corners are south-west then north-east, each as latitude, longitude. The bbox in the request
// below has the same box with longitude first: 51.5,22.5,56.8,26.8.
const projects::MapBounds kEmirates{{22.5, 51.5}, {26.8, 56.8}};
const projects::MapBounds kDubaiBox{{24.8, 54.8}, {25.55, 55.9}};

}  // namespace

TEST_F(DemoProjectResources, TheCatalogueInCursorPagesWithEveryKindOfRecord) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Sent without a key, so it has to be refused; the client made by api() carries one.
    EXPECT_EQ(backend.call("GET", QStringLiteral("/api/v1/launch-intelligence?bbox=51.5,22.5,56.8,26.8")).status, 401);

    auto client = api();
    int pages = 0;
    projects::ProjectsInBoundsOptions options;
    // Called once for each page read, which makes the number of requests visible next to the
    // merged result.
    options.onPage = [&pages](const QList<projects::Project>&, bool) { ++pages; };
    // The chat's 250 come first; a budget below them reads exactly their two pages.
    const auto all = drive(client->getProjectsInBounds(kEmirates, {}, 240, {}, std::move(options)), clock);
    // The budget of 240 decides when to stop, it doesn't cut the list. After the first 50 rows
    // another page is needed; after the second, 250 have been read and all the usable ones are
    // returned.
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value->size(), 248);  // two archived
    EXPECT_EQ(pages, 2);                // 50, then 200
    int soldOut = 0, unpriced = 0, arabic = 0, textIds = 0, outsideDubai = 0;
    // A project delivered twice, for instance on both pages, would leave fewer keys than the 248
    // rows.
    QSet<QString> keys;
    for (const projects::Project& project : *all.value) {
        keys.insert(project.stableId());
        soldOut += project.status.toLower().contains(QStringLiteral("sold")) ? 1 : 0;
        unpriced += project.minPrice ? 0 : 1;
        arabic += project.name.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))) ? 1 : 0;
        // A numeric id of 0 marks a record whose id is text. Such records are still told apart by
        // stableId(), which is why the keys above use it.
        textIds += project.id == 0 ? 1 : 0;
        outsideDubai += project.emirate != QStringLiteral("Dubai") ? 1 : 0;
        EXPECT_TRUE(project.location) << project.stableId().toStdString();
        EXPECT_FALSE(project.developerName.value_or(QString()).isEmpty());
    }
    EXPECT_EQ(keys.size(), 248);
    // These are lower bounds: the seed may grow in any of these kinds without breaking the test,
    // but none may thin out.
    EXPECT_GE(soldOut, 10);
    EXPECT_GE(unpriced, 5);
    EXPECT_GE(arabic, 10);
    EXPECT_GE(textIds, 60);
    EXPECT_GE(outsideDubai, 40);

    const auto dubai = drive(client->getProjectsInBounds(kDubaiBox, {}, 1000, {}), clock);
    ASSERT_TRUE(dubai.ok());
    for (const projects::Project& project : *dubai.value) {
        EXPECT_GE(project.location->latitude, kDubaiBox.southWest.latitude);
        EXPECT_LE(project.location->longitude, kDubaiBox.northEast.longitude);
    }
    projects::ProjectFilters priced;
    priced.maxPrice = 900000;
    // Combines the box, the price limit and a text search. The query is the abbreviation, while
    // the records returned carry the district's full name.
    const auto cheap = drive(client->getProjectsInBounds(kEmirates, priced, 1000, QStringLiteral("jvc")), clock);
    ASSERT_TRUE(cheap.ok());
    ASSERT_FALSE(cheap.value->isEmpty());
    for (const projects::Project& project : *cheap.value) {
        EXPECT_EQ(project.districtName, QStringLiteral("Jumeirah Village Circle"));
        // A project without a price counts as 0 here and passes, so only a stated price above
        // 900,000 fails.
        EXPECT_LE(project.minPrice.value_or(0), 900000);
    }

    // The stable id has to survive the round trip: it is sent as the key for details, and the
    // parsed answer must give the same id back.
    const projects::Project& first = all.value->front();
    const auto details = drive(client->getProjectDetails(first.stableId()), clock);
    ASSERT_TRUE(details.ok());
    EXPECT_EQ(projects::Project::fromJson(*details.value).stableId(), first.stableId());
    const auto units = drive(client->getProjectUnits(first.stableId()), clock);
    ASSERT_TRUE(units.ok());
    EXPECT_GE(units.value->size(), 4);
    const auto areas = drive(client->getMarketAreas(), clock);
    ASSERT_TRUE(areas.ok());
    ASSERT_EQ(areas.value->size(), 20);
    for (const projects::MarketArea& area : *areas.value) {
        EXPECT_NE(area.area, QStringLiteral("Unknown"));
        EXPECT_TRUE(area.avgPrice && area.rentalYield && area.priceChangePct && area.transactions);
    }
}

TEST_F(DemoProjectResources, TheMapsModeFindsLiveMatchesAndFallsBackWithoutText) {
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const ai_chat::MapsModeService service(api());
    const auto jvc = drive(service.gather(QStringLiteral("Best value projects in JVC")), clock);
    ASSERT_TRUE(jvc.ok());
    // The blocks are addressed by position below, the cards at 1 and the market chips at 3, so the
    // count is asserted first.
    ASSERT_EQ(jvc.value->blocks.size(), 4);
    EXPECT_EQ(jvc.value->blocks[1].projects.size(), 10);
    for (const ProjectCardData& card : jvc.value->blocks[1].projects) {
        EXPECT_EQ(card.district, QStringLiteral("Jumeirah Village Circle"));
        // Sold-out projects exist in the catalogue, as the other test counts, but must not be
        // offered as matches.
        EXPECT_FALSE(card.status.toLower().contains(QStringLiteral("sold")));
    }
    EXPECT_EQ(jvc.value->blocks[3].items.size(), 6);
    // One chip is enough: an area with no change must still show its figure, written as +0.0%,
    // rather than lose it.
    bool flat = false;
    for (const ChatChip& chip : jvc.value->blocks[3].items) {
        flat = flat || chip.value.endsWith(QStringLiteral("+0.0% YoY"));
    }
    EXPECT_TRUE(flat);
    // The context carries 8 areas although only 6 are shown as chips.
    EXPECT_EQ(jvc.value->context.at("market_areas").as_array().size(), 8);

    // Only common words: nothing matches the text, so the last search goes without it.
    const auto vague = drive(service.gather(QStringLiteral("What is the best ROI?")), clock);
    ASSERT_TRUE(vague.ok());
    // The cards stop at 10 even though the search without text brings back more than 200 projects.
    EXPECT_EQ(vague.value->blocks[1].projects.size(), 10);
    EXPECT_GT(vague.value->projects.size(), 200);
}
