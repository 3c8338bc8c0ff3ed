// The market panel, the buildings list with its further pages, the building detail and the dossier
// page, over a scripted market client on the hand-driven clock.
#include "services/maps/market_buildings_model.h"
#include "services/maps/market_panel_model.h"
#include "support/manual_clock.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using maps::MarketBuilding;
using maps::MarketBuildingPage;

// Tests advance by part of this to look at a model while its answer is on the way.
constexpr std::chrono::milliseconds kLatency{50};

// Answers after 50 ms from queues; an empty queue or a queued failure throws.
class ScriptedMarketClient final : public maps::MarketClient {
public:
    QCoro::Task<MarketBuildingPage> getMarketBuildings(QString area, std::optional<QString> cursor) override {
        // Noted before the wait, so a request can be checked while it is still open. A call
        // without a cursor is written as "<first>".
        buildingRequests.append(cursor.value_or(QStringLiteral("<first>")));
        lastArea = area;
        co_await clock_utils::delay(kLatency);
        // The queue is read after the delay, so answers are handed out in the order the requests
        // finish. A queued failure is used up, and an empty queue goes on failing.
        if (pages.empty() || !pages.front()) {
            if (!pages.empty()) {
                pages.pop_front();
            }
            throw std::runtime_error("buildings down");
        }
        MarketBuildingPage page = *pages.front();
        pages.pop_front();
        co_return page;
    }
    QCoro::Task<boost::json::object> getMarketBuildingDetail(QString name) override {
        detailRequests.append(name);
        co_await clock_utils::delay(kLatency);
        co_return next();
    }
    QCoro::Task<boost::json::object> getMarketAreaDetail(QString area) override {
        detailRequests.append(area);
        co_await clock_utils::delay(kLatency);
        co_return next();
    }

    // Shared by building and area details, which therefore draw from one queue in the order they
    // finish.
    boost::json::object next() {
        if (details.empty() || !details.front()) {
            if (!details.empty()) {
                details.pop_front();
            }
            throw std::runtime_error("detail down");
        }
        boost::json::object answer = *details.front();
        details.pop_front();
        return answer;
    }

    // An entry without a value is a scripted failure for one request.
    std::deque<std::optional<MarketBuildingPage>> pages;
    std::deque<std::optional<boost::json::object>> details;
    QStringList buildingRequests;
    QStringList detailRequests;
    QString lastArea;
};

MarketBuildingPage pageOf(int count, std::optional<QString> next) {
    MarketBuildingPage page;
    for (int i = 0; i < count; ++i) {
        MarketBuilding building;
        building.name = QStringLiteral("Tower %1").arg(i);
        page.items.append(building);
    }
    page.nextCursor = next;
    // A page without a next cursor is the last one, so the two fields always agree here.
    page.isDone = !next;
    return page;
}

boost::json::object parsedObject(const char* json) {
    return boost::json::parse(json).as_object();
}

// The client is declared here and the models inside the tests, so a model is gone before the
// client it refers to. The clock override is in force before any model is built.
class MarketModelsTest : public ::testing::Test {
protected:
    MarketModelsTest() : m_override(clock) {}
    ManualClock clock;
    ScriptedMarketClient client;

private:
    ScopedClockOverride m_override;
};

TEST_F(MarketModelsTest, ThePanelLoadsOncePerAreaAndAppliesOnlyTheAreaGivenLast) {
    maps::MarketIntelPanelModel panel(client);
    // Neither an empty nor a missing area is a place to ask about, so no request goes out.
    panel.setArea(QStringLiteral(""));
    panel.setArea(std::nullopt);
    EXPECT_TRUE(client.detailRequests.isEmpty());
    EXPECT_FALSE(panel.showsArea());

    client.details = {parsedObject(R"({"avgYield":"6.27","avgCapitalAppreciation":null,"buildingCount":41.7,
                                       "projectCount":9})"),
                      parsedObject(R"({"avgYield":7,"area":{"projectCount":"12"}})")};
    panel.setArea(QStringLiteral("A"));
    clock.advance(25ms);
    // B is asked 25 ms after A. A's answer is due at 50 ms and B's at 75 ms, so A's arrives while
    // B is the area wanted.
    panel.setArea(QStringLiteral("B"));
    clock.advance(25ms);
    // A's answer arrived while B was asked: nothing shows under B's name.
    EXPECT_TRUE(panel.loading());
    EXPECT_EQ(panel.loadedArea(), std::nullopt);
    clock.advance(25ms);
    EXPECT_FALSE(panel.loading());
    EXPECT_EQ(panel.loadedArea(), QStringLiteral("B"));
    // B's count comes from inside "area", and the text "12" is accepted as a number.
    EXPECT_EQ(panel.figures().projects, QStringLiteral("12"));

    client.details = {parsedObject(R"({"avgYield":"6.27","avgCapitalAppreciation":null,"buildingCount":41.7,
                                       "projectCount":9})")};
    panel.setArea(QStringLiteral("A"));
    clock.advance(kLatency);
    EXPECT_FALSE(panel.loading());
    EXPECT_EQ(panel.loadedArea(), QStringLiteral("A"));
    const auto figures = panel.figures();
    // "6.27" is rounded to one decimal, while the building count of 41.7 is cut to 41. A null
    // figure shows as a dash.
    EXPECT_EQ(figures.avgYield, QStringLiteral("6.3%"));
    EXPECT_EQ(figures.capitalGrowth, QStringLiteral("\u2014"));
    EXPECT_EQ(figures.buildings, QStringLiteral("41"));
    EXPECT_EQ(figures.projects, QStringLiteral("\u2014"));  // not inside "area"
    // A is already loaded, so giving it again asks nothing. It was asked twice in all because its
    // first answer had been dropped.
    panel.setArea(QStringLiteral("A"));
    EXPECT_EQ(client.detailRequests, (QStringList{"A", "B", "A"}));

    // A failure keeps the figures of the area loaded before.
    client.details = {std::nullopt};
    panel.setArea(QStringLiteral("C"));
    clock.advance(kLatency);
    EXPECT_FALSE(panel.loading());
    // The panel was given C, but loadedArea() still names A, the area its figures belong to.
    EXPECT_EQ(panel.loadedArea(), QStringLiteral("A"));
    EXPECT_EQ(maps::MarketIntelPanelModel::fmtPct(7), QStringLiteral("7.0%"));
}

TEST_F(MarketModelsTest, BuildingsPageOnTheLastRowAndAFailedPageWaitsForAScrollThreeSecondsLater) {
    // The second entry fails, so the cursor "c50" has to be asked for twice before the list can
    // grow.
    client.pages = {pageOf(50, QStringLiteral("c50")), std::nullopt, pageOf(50, QStringLiteral("c100")),
                    pageOf(30, std::nullopt)};
    maps::MarketBuildingsListModel list(client, QStringLiteral(" Dubai Marina"));
    (void)list.load();
    EXPECT_TRUE(list.loading());
    clock.advance(kLatency);
    ASSERT_EQ(list.items().size(), 50);

    // Arguments are the cell's index, the number of columns and whether a scroll built the cell.
    list.cellBuilt(10, 3, false);  // not the last row
    clock.advance(0ms);
    EXPECT_EQ(client.buildingRequests.size(), 1);
    list.cellBuilt(47, 3, false);
    list.cellBuilt(49, 3, false);  // one request per frame
    // The request is put off until the clock runs. Advancing by nothing lets it start without
    // letting its answer arrive.
    clock.advance(0ms);
    EXPECT_TRUE(list.loadingMore());
    clock.advance(kLatency);  // fails
    EXPECT_FALSE(list.loadingMore());
    EXPECT_EQ(list.items().size(), 50);
    // A failed further page leaves the error text empty, so the 50 buildings already loaded stay
    // in view.
    EXPECT_TRUE(list.error().isEmpty());

    // The redraw after the failure builds the last row again: no request; nor a scroll too soon.
    list.cellBuilt(49, 3, false);
    // One second after the failure a scroll is still refused. Two more seconds make three, and the
    // same scroll is then accepted.
    clock.advance(1s);
    list.cellBuilt(49, 3, true);
    clock.advance(0ms);
    EXPECT_EQ(client.buildingRequests.size(), 2);
    clock.advance(2s);
    list.cellBuilt(49, 3, true);
    clock.advance(kLatency);
    // The retry uses the same cursor, so no page is skipped by the failure.
    EXPECT_EQ(client.buildingRequests, (QStringList{"<first>", "c50", "c50"}));
    EXPECT_EQ(list.items().size(), 100);

    list.cellBuilt(99, 2, false);
    clock.advance(kLatency);
    EXPECT_EQ(list.items().size(), 130);
    EXPECT_TRUE(list.done());
    // Even a scroll on the last row asks nothing once the list is done. The four requests are the
    // first page, "c50" twice and "c100".
    list.cellBuilt(129, 2, true);
    clock.advance(kLatency);
    EXPECT_EQ(client.buildingRequests.size(), 4);
    // The area is shown as it was given, with its leading space.
    EXPECT_EQ(list.title(), QStringLiteral(" Dubai Marina \u2022 Buildings"));
    EXPECT_EQ(maps::MarketBuildingsListModel::columnsFor(1099), 2);
    EXPECT_EQ(maps::MarketBuildingsListModel::columnsFor(1100), 3);
    EXPECT_EQ(maps::MarketBuildingsListModel::columnsFor(699), 1);
}

TEST_F(MarketModelsTest, AFirstPageWithoutCursorIsTheLastAndAFailedFirstPageOffersRetry) {
    client.pages = {std::nullopt, pageOf(3, std::nullopt)};
    maps::MarketBuildingsListModel list(client, QStringLiteral("JVC"));
    (void)list.load();
    // The first page fails. Unlike a later page it sets the error text, since there is nothing
    // else to show.
    clock.advance(kLatency);
    EXPECT_EQ(list.error(), QStringLiteral("Could not load buildings."));
    (void)list.load();
    // Loading again clears the text at once, before the answer is known.
    EXPECT_TRUE(list.error().isEmpty());
    clock.advance(kLatency);
    EXPECT_EQ(list.items().size(), 3);
    // The only page came without a cursor, so the last row has nothing further to ask for.
    list.cellBuilt(2, 1, true);
    clock.advance(kLatency);
    EXPECT_EQ(client.buildingRequests.size(), 2);
}

TEST_F(MarketModelsTest, TheBuildingDetailShowsTheListRecordAndTheDossierWithoutItsBuilding) {
    MarketBuilding building = MarketBuilding::fromJson(parsedObject(
        R"({"name":"Marina Gate","area":"Dubai Marina","masterProject":"","capitalAppreciationPct":-2.34,
            "avgPriceSqft":2150,"propertyUsages":["Residential","Mixed"],"propertyTypes":["Apartment","Residential"]})"));
    // Two answers for three loads: the third finds the queue empty and fails.
    client.details = {parsedObject(R"({"building":{"name":"Marina Gate"},"avgRent":120000})"),
                      parsedObject(R"({"building":{"name":"Marina Gate"}})")};
    maps::MarketBuildingDetailModel detail(client, building);
    (void)detail.load();
    clock.advance(kLatency);
    EXPECT_EQ(client.detailRequests, QStringList{"Marina Gate"});
    // The empty master project is left out, with no separator behind the area.
    EXPECT_EQ(detail.subtitle(), QStringLiteral("Dubai Marina"));
    const QList<maps::MarketBuildingDetailModel::Figure> figures = detail.figures();
    // 2150 becomes 2.15 thousand and shows as 2.1K. The nearest binary number to 2.15 lies just
    // below it, so one decimal gives 2.1.
    EXPECT_EQ(figures[0].value, QStringLiteral("2.1K"));
    EXPECT_EQ(figures[2].value, QStringLiteral("-2.3%"));
    EXPECT_EQ(figures[4].value, QStringLiteral("\u2014"));
    // Usages come before types, and "Residential", which is in both, is listed once.
    EXPECT_EQ(detail.tags(), (QStringList{"Residential", "Mixed", "Apartment"}));
    // The "building" object is skipped because the list record already shows it. Only avgRent is
    // left, with its label made from the field name.
    ASSERT_EQ(detail.report().rows.size(), 1U);
    EXPECT_EQ(detail.report().rows[0].label, QStringLiteral("Avg Rent"));
    EXPECT_TRUE(detail.report().sections.empty());

    (void)detail.load();
    clock.advance(kLatency);
    // The second answer holds nothing but the building, so the row of the first one must be gone.
    EXPECT_TRUE(detail.report().rows.empty());
    (void)detail.load();
    clock.advance(kLatency);
    EXPECT_EQ(detail.error(), QStringLiteral("Could not load building dossier."));
}

// A free function with a pointer parameter: the coroutine keeps its own copy of the pointer and
// does not depend on the lambda that called it.
QCoro::Task<boost::json::object> areaDetailOf(ScriptedMarketClient* client) {
    QCoro::Task<boost::json::object> reading = client->getMarketAreaDetail(QStringLiteral("JVC"));
    co_return co_await std::move(reading);
}

TEST_F(MarketModelsTest, TheDossierPageFailsWithItsOwnTextAndRetries) {
    client.details = {std::nullopt, parsedObject(R"({"avgYield":6.2,"segments":[{"a":1}]})")};
    ScriptedMarketClient* source = &client;
    auto page = std::make_unique<maps::DossierScreenModel>([source] { return areaDetailOf(source); });
    (void)page->load();
    clock.advance(kLatency);
    EXPECT_EQ(page->error(), QStringLiteral("Could not load this dossier."));
    (void)page->load();
    // The retry shows itself as loading and drops the old text before its answer arrives.
    EXPECT_TRUE(page->loading());
    EXPECT_TRUE(page->error().isEmpty());
    clock.advance(kLatency);
    // The plain value becomes a row. The array becomes a section whose title carries its number of
    // entries, here 1.
    EXPECT_EQ(page->report().rows.size(), 1U);
    EXPECT_EQ(page->report().sections[0].title, QStringLiteral("Segments (1)"));

    // An answer after the page closed is dropped.
    client.details = {parsedObject(R"({"x":1})")};
    (void)page->load();
    // The page goes while its request waits. The client is still there, so the answer runs to its
    // end and must not touch the page.
    page.reset();
    clock.advance(kLatency);
}

}  // namespace
