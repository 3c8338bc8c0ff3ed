// The chat's maps mode: the three searches, which projects are available, the top ten, the blocks with
// their texts and the context, and a dead resource API.
#include "networks/network_test_support.h"
#include "networks/projects/project_api_service.h"
#include "networks/resource_api/api_client.h"
#include "services/ai_chat/maps_mode_service.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <mutex>
#include <string>

using ai_chat::MapsModeResult;
using ai_chat::MapsModeService;
using network_tests::drive;
using GatheredProject = projects::Project;

namespace {

const QString kLaunchPath = QStringLiteral("/api/v1/launch-intelligence");
const QString kAreasPath = QStringLiteral("/api/v1/market-intelligence/areas");

// Builds projects through the real JSON reader, so the tests depend on the API's field names and
// on how gaps in them are read.
GatheredProject gatheredProject(std::string_view json) {
    return GatheredProject::fromJson(json_read::asObject(json_read::parse(json)));
}

// Each test has its own clock and server. The override is declared after the clock it refers to,
// so it is set up later and removed earlier; keep that order.
class MapsModeServiceTest : public ::testing::Test {
protected:
    MapsModeServiceTest() : m_clockOverride(clock) { backend.start(); }

    std::shared_ptr<projects::ApiService> api() {
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        // gather() asks for a new service and client each time, so no state held in them passes
        // from one table row to the next.
        return std::make_shared<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
    }

    // Answers the projects request with `dubai` for Dubai's box and `emirates` for the wider one; a
    // search text empties both unless `searchFinds`.
    void serveProjects(std::string dubai, std::string emirates, bool searchFinds) {
        // Captures by copy, because the handler runs after this function's arguments are gone.
        backend.on("GET", kLaunchPath, [=](const RecordedRequest& request) {
            // The two boxes are told apart by their west edge alone: 51.5 is the wide one.
            const bool wide = request.queryItem(u"bbox").startsWith(QStringLiteral("51.5,"));
            const bool searching = !request.queryItem(u"search").isEmpty();
            // With searchFinds false, a request with text gets "[]" and one without text gets the
            // rows of its box.
            const std::string& rows = searching && !searchFinds ? std::string("[]") : (wide ? emirates : dubai);
            return ScriptedResponse::json(200, R"({"items":)" + rows + "}");
        });
    }

    MapsModeResult gather(const QString& question) {
        MapsModeService service(api());
        const auto outcome = drive(service.gather(question), clock);
        EXPECT_TRUE(outcome.ok());
        // A failed gather marks the test and returns an empty result, as an ASSERT cannot be used
        // in a function that returns a value.
        return outcome.ok() ? *outcome.value : MapsModeResult{};
    }

    QStringList searchesMade() {
        QStringList made;
        for (const RecordedRequest& request : backend.requestsTo("GET", kLaunchPath)) {
            // Shortens a request to its west edge and search text: Dubai's box with "marina"
            // becomes "54.8|marina".
            made.append(request.queryItem(u"bbox").section(u',', 0, 0) + u'|' + request.queryItem(u"search"));
        }
        return made;
    }

    ManualClock clock;
    LoopbackServer backend;

private:
    ScopedClockOverride m_clockOverride;
};

const std::string kOneInDubai = R"([{"id":1,"name":"Marina Gate","latitude":25.08,"longitude":55.14,"minPrice":2450000}])";

}  // namespace

TEST_F(MapsModeServiceTest, SearchesDubaiThenTheEmiratesThenWithoutText) {
    backend.respondJson("GET", kAreasPath, 200, "[]");
    // The expected searches show the fallback: Dubai with the text, then the wide box with the
    // text, then the wide box without it, stopping at the first that finds a located project. A
    // blank question has no text to drop, so it ends after two.
    const struct {
        const char* what;
        std::string dubai, emirates;
        bool searchFinds;
        QString question;
        QStringList searches;
    } rows[] = {
        {"found in Dubai", kOneInDubai, "[]", true, QStringLiteral("marina"), {"54.8|marina"}},
        {"found in the Emirates", "[]", kOneInDubai, true, QStringLiteral("marina"), {"54.8|marina", "51.5|marina"}},
        {"found nowhere", kOneInDubai, kOneInDubai, false, QStringLiteral("marina"),
         {"54.8|marina", "51.5|marina", "51.5|"}},
        {"a blank question", "[]", "[]", true, QStringLiteral("  "), {"54.8|", "51.5|"}},
        // Found projects without a location do not count.
        {"unlocated", R"([{"id":3,"name":"x"}])", kOneInDubai, true, QStringLiteral("x"), {"54.8|x", "51.5|x"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // searchesMade() reads the whole record, so the previous row's requests must go first.
        backend.clearRequests();
        serveProjects(row.dubai, row.emirates, row.searchFinds);
        const MapsModeResult result = gather(row.question);
        EXPECT_EQ(searchesMade(), row.searches);
    }
}

TEST_F(MapsModeServiceTest, TopTenAvailableProjectsCheapestFirst) {
    std::string rows = "[";
    for (int i = 0; i < 15; ++i) {
        // Prices fall by 100,000 a step, from 3.0M for id 1 to 1.9M for id 12. Ids 13 to 15 have
        // none.
        const std::string price = i < 12 ? std::to_string(3000000 - i * 100000) : "null";
        rows += R"({"id":)" + std::to_string(i + 1) + R"(,"name":"P)" + std::to_string(i + 1) +
                R"(","latitude":25.1,"longitude":55.2,"minPrice":)" + price + "},";
    }
    // These three cost 1 and would head the list if their statuses did not rule them out.
    rows += R"({"id":20,"status":"SOLD OUT","latitude":25.1,"longitude":55.2,"minPrice":1},)"
            R"({"id":21,"status":"Closed for sales","latitude":25.1,"longitude":55.2,"minPrice":1},)"
            R"({"id":22,"status":"fully booked","latitude":25.1,"longitude":55.2,"minPrice":1}])";
    serveProjects(rows, "[]", true);
    backend.respondJson("GET", kAreasPath, 200, "[]");
    const MapsModeResult result = gather(QStringLiteral("best value"));
    // The result keeps all 15 available projects; the limit of ten applies to the blocks and the
    // context.
    ASSERT_EQ(result.projects.size(), 15);
    EXPECT_EQ(result.projects.front().id, 12);  // 1.9M, the cheapest
    EXPECT_EQ(result.projects.back().id, 15);   // the unpriced come last, in their order
    EXPECT_EQ(result.projects[12].id, 13);
    // With no market areas there is no analytics block, hence three and not four.
    ASSERT_EQ(result.blocks.size(), 3);
    EXPECT_EQ(result.blocks[0].type, QStringLiteral("divider"));
    EXPECT_EQ(result.blocks[1].type, QStringLiteral("project_list"));
    EXPECT_EQ(result.blocks[1].title, QStringLiteral("Live matches"));
    ASSERT_EQ(result.blocks[1].projects.size(), 10);
    EXPECT_EQ(result.blocks[1].projects.front().id, QStringLiteral("12"));
    // Ten from the cheapest runs from id 12 down to id 3, at 2.8M.
    EXPECT_EQ(result.blocks[1].projects.back().id, QStringLiteral("3"));
    EXPECT_EQ(result.blocks[2].type, QStringLiteral("map"));
    ASSERT_TRUE(result.blocks[2].map);
    EXPECT_EQ(result.blocks[2].map->zoom, 10.6);
    EXPECT_EQ(result.blocks[2].map->pins.size(), 10);
    EXPECT_EQ(result.context.at("projects").as_array().size(), 10);
    EXPECT_TRUE(result.context.at("market_areas").as_array().empty());
}

TEST(MapsModeRules, AvailabilityMoneyPinsAndChips) {
    // Case and spelling variants of a closed sale are caught, and "Not available" is refused
    // although it contains "available". An empty or unfamiliar status counts as available.
    const struct {
        const char* status;
        bool available;
    } statuses[] = {{"", true}, {"Available", true}, {"SOLD OUT", false}, {"soldout", false},
                    {"Out-of-stock", false}, {"closed", false}, {"Not available", false}, {"launching", true}};
    for (const auto& row : statuses) {
        SCOPED_TRACE(row.status);
        EXPECT_EQ(ai_chat::maps_mode::isAvailable(gatheredProject(std::string(R"({"status":")") + row.status + R"("})")),
                  row.available);
    }
    // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
    // rounds to 1000K, while 1000000 gives 1.00M.
    const struct {
        std::optional<double> amount;
        const char* text;
    } amounts[] = {{2450000, "2.45M"}, {850000, "850K"}, {999999, "1000K"}, {999, "999"}, {std::nullopt, "-"}, {1000000, "1.00M"}};
    for (const auto& row : amounts) {
        EXPECT_EQ(ai_chat::maps_mode::shortMoney(row.amount), QString::fromUtf8(row.text));
    }

    // The first project has no location and gets no pin. The centre is that of the first located
    // project, not an average of the two.
    const auto map = ai_chat::maps_mode::mapOf(
        {gatheredProject(R"({"id":1,"name":"No place"})"),
         gatheredProject(R"({"id":"PRJ-9","name":"Azure","latitude":25.2,"longitude":55.3,"minPrice":850000})"),
         gatheredProject(R"({"id":4,"name":"Gate","district":{"name":"Marina"},"latitude":25.08,"longitude":55.14})")});
    ASSERT_TRUE(map);
    EXPECT_EQ(map->lat, 25.2);
    EXPECT_EQ(map->lng, 55.3);
    ASSERT_EQ(map->pins.size(), 2);
    EXPECT_EQ(map->pins[0].id, QStringLiteral("p_PRJ-9"));
    // A missing district and a missing price each show as a dash, and the plus sign stays even
    // after a missing price.
    EXPECT_EQ(map->pins[0].subtitle, QStringLiteral("- · 850K+"));
    EXPECT_EQ(map->pins[1].id, QStringLiteral("p_4"));
    EXPECT_EQ(map->pins[1].subtitle, QStringLiteral("Marina · -+"));
    EXPECT_EQ(map->pins[0].projectId, QStringLiteral("PRJ-9")) << "a text id opens its own project";
    EXPECT_EQ(map->pins[1].projectId, QStringLiteral("4"));
    // Without a single located project there is no map at all.
    EXPECT_FALSE(ai_chat::maps_mode::mapOf({gatheredProject(R"({"id":1})")}));

    projects::MarketArea area;
    area.area = QStringLiteral("JVC");
    area.avgPrice = 1800000;
    area.rentalYield = 6.24;
    area.priceChangePct = -2;
    EXPECT_EQ(ai_chat::maps_mode::marketChip(area),
              (ChatChip{QStringLiteral("JVC"), QStringLiteral("JVC"), QStringLiteral("1.80M avg · 6.2% yield · -2.0% YoY")}));
    // Missing figures drop out of the text together with their labels. A change of zero stays and
    // takes a plus sign.
    area.avgPrice.reset();
    area.rentalYield.reset();
    area.priceChangePct = 0;
    EXPECT_EQ(ai_chat::maps_mode::marketChip(area).value, QStringLiteral("+0.0% YoY"));
}

TEST_F(MapsModeServiceTest, MarketSnapshotAndTheContext) {
    serveProjects(R"([{"id":7,"name":"Gate","developer":{"name":"Emaar"},"unit_types":["1BR"],"latitude":25.1,"longitude":55.2}])",
                  "[]", true);
    std::string areas = "[";
    // Nine areas are served to tell two limits apart: the snapshot shows 6 and the context carries
    // 8.
    for (int i = 1; i <= 9; ++i) {
        areas += R"({"name":"Area )" + std::to_string(i) + R"(","avgPrice":1000000,"transactions":)" + std::to_string(i) + "},";
    }
    // Turns the comma after the last area into the closing bracket.
    areas.back() = ']';
    backend.respondJson("GET", kAreasPath, 200, areas);
    const MapsModeResult result = gather(QStringLiteral("gate"));
    ASSERT_EQ(result.blocks.size(), 4);
    EXPECT_EQ(result.blocks[3].type, QStringLiteral("analytics"));
    EXPECT_EQ(result.blocks[3].title, QStringLiteral("Market snapshot"));
    EXPECT_EQ(result.blocks[3].items.size(), 6);
    EXPECT_EQ(result.context.at("market_areas").as_array().size(), 8);
    // Unknown values stay in the context as null, apart from the status, which is empty text. The
    // id stays a number here, while blocks carry it as text.
    EXPECT_EQ(boost::json::serialize(result.context.at("projects").as_array().at(0)),
              R"({"id":7,"name":"Gate","developer":"Emaar","district":null,"status":"","minPrice":null,"maxPrice":null,)"
              R"("minArea":null,"maxArea":null,"unitTypes":["1BR"],"handover":null})");
    // Area 1 has the fewest transactions and still comes first, so the served order is kept. The
    // price is a double, which boost::json writes as 1E6.
    EXPECT_EQ(boost::json::serialize(result.context.at("market_areas").as_array().at(0)),
              R"({"area":"Area 1","avgPrice":1E6,"avgPricePerSqft":null,"rentalYield":null,"priceChangePct":null,"transactions":1})");
    EXPECT_EQ(result.context.at("source"), "zelto_maps_live");
}

TEST_F(MapsModeServiceTest, ADeadResourceApiGivesAnEmptyContext) {
    backend.stop();
    // gather() also expects the outcome to be a success, so a dead API must not surface as a
    // failure. The context keeps its three keys, with empty lists.
    const MapsModeResult result = gather(QStringLiteral("projects in JVC"));
    EXPECT_TRUE(result.blocks.isEmpty());
    EXPECT_TRUE(result.projects.isEmpty());
    EXPECT_EQ(boost::json::serialize(result.context), R"({"source":"zelto_maps_live","projects":[],"market_areas":[]})");
}
