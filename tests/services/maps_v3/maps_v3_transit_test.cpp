// The third-generation map's transit stations: reading, paging, the 5,000 cap and repeating cursors.
#include "networks/maps_v3/maps_v3_api.h"
#include "services/maps_v3/maps_v3_transit.h"
#include "support/maps_v3_fake_http.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// Writes a page of equal stations. An empty cursor becomes JSON null, while a blank one stays a
// text, so the loader can be tested with both.
std::string stationPage(int count, const std::string& next) {
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += (i ? "," : "") + std::string(R"({"name":"S","latitude":25.1,"longitude":55.2})");
    }
    return R"({"items":[)" + items + R"(],"page":{"nextCursor":)" + (next.empty() ? "null" : "\"" + next + "\"") + "}}";
}

// Runs a whole load against pages numbered from 1 and reports how many were asked for. The handler
// refers to the local counter, which works because the wait ends before the function returns.
std::size_t loadWith(std::function<std::string(int page)> pages, int* requests) {
    int page = 0;
    auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl&) { return FakeMapsV3Http::json(200, pages(++page)); });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    const auto stations = maps_v3_test::wait(maps_v3_transit::loadStations(api, MapsV3CancelToken::create(), QStringLiteral("Station")));
    *requests = page;
    return stations.size();
}

}  // namespace

TEST(MapsV3Transit, ReadsStationsTolerantly) {
    // Five entries use different names for the coordinates. The one with "north" as latitude and
    // the bare number are skipped, so three remain.
    const auto page = json_read::asObject(json_read::parse(R"({"items":[
        {"coordinates":{"lat":"25.1","lon":55.3},"name":"  Union  ","nameAr":" ","status":"planned_extension"},
        {"latitude":"north","longitude":55},
        {"lat":25,"lng":55,"nameAr":"الاتحاد","name":"Union","status":"future phase"},
        {"lat":25,"lng":55,"status":"OPEN"},
        7]})"));
    const auto stations = TransitStation::fromResponse(page, QStringLiteral("Station"));
    ASSERT_EQ(stations.size(), 3u);
    // The Arabic name comes first when it has text. Here it is blank, so the other name is used,
    // trimmed.
    EXPECT_EQ(stations[0].name, QStringLiteral("Union"));
    EXPECT_EQ(stations[0].point, (LatLng{25.1, 55.3}));
    EXPECT_TRUE(stations[0].planned);
    EXPECT_EQ(stations[1].name, QStringLiteral("الاتحاد"));
    EXPECT_TRUE(stations[1].planned);
    // With no name at all the caller's fallback is used.
    EXPECT_EQ(stations[2].name, QStringLiteral("Station"));
    EXPECT_FALSE(stations[2].planned);
    // Items that are not a list give no stations and no error.
    EXPECT_TRUE(TransitStation::fromResponse(json_read::asObject(json_read::parse(R"({"items":{}})")), {}).empty());
}

TEST(MapsV3Transit, PagesUntilTheCursorEndsRepeatsOrFiveThousand) {
    int requests = 0;
    EXPECT_EQ(loadWith([](int) { return stationPage(100, " "); }, &requests), 100u);
    EXPECT_EQ(requests, 1) << "a blank cursor is the last page";
    // The second page names the cursor that was just used, so the load stops with 2 × 10 stations.
    EXPECT_EQ(loadWith([](int) { return stationPage(10, "same"); }, &requests), 20u);
    EXPECT_EQ(requests, 2) << "a repeating cursor ends the load, keeping both pages";
    // Every page offers a new cursor, so only the cap ends the load: 50 × 100 = 5000.
    EXPECT_EQ(loadWith([](int page) { return stationPage(100, "c" + std::to_string(page)); }, &requests), 5000u);
    EXPECT_EQ(requests, 50);
    // The cap is checked between pages and does not cut one short. After 50 pages there are 4950,
    // so one more is read and kept whole: 51 × 99 = 5049.
    EXPECT_EQ(loadWith([](int page) { return stationPage(99, "c" + std::to_string(page)); }, &requests), 5049u);
    EXPECT_EQ(requests, 51);
}

TEST(MapsV3Transit, AFailedPageFailsTheLoad) {
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl&) { return FakeMapsV3Http::json(404, "{}"); });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    EXPECT_THROW(maps_v3_test::wait(maps_v3_transit::loadStations(api, {}, QStringLiteral("Station"))), MapsV3ApiException);
    auto cancelled = MapsV3CancelToken::create();
    // Cancelled before the load starts. The handler would answer 404, so the other exception type
    // shows that the cancellation is what ended the load.
    cancelled->cancel(QStringLiteral("Map disposed."));
    EXPECT_THROW(maps_v3_test::wait(maps_v3_transit::loadStations(api, cancelled, QStringLiteral("Station"))),
                 MapsV3HttpCancelled);
}
