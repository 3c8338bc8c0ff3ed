// The intelligence map's transport layer against a scripted maps service: one load per map, paging of
// the stations (a repeated cursor or a malformed answer fails, 5,000 stations at most), what the overlay
// draws, and the fresh state after a loss of access.
#include "services/intelligence/intelligence_v3_transit.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "support/manual_clock.h"
#include "support/maps_v3_fake_http.h"

#include <QLocale>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Six rows, five of which load: the bare string is dropped, while the bus row stays although its
// path has one point. The second path uses number pairs with the longitude first, and the tram
// colour lacks its '#'.
constexpr char kTransitLines[] = R"({"items":[
  {"mode":"metro","planned":false,"color":"#E21836","path":[{"lat":25.2,"lng":55.27},{"lat":25.08,"lng":55.14}]},
  {"mode":"metro","color":"#4CB748","path":[[55.3,25.25],[55.36,25.27]]},
  {"mode":"tram","color":"E21836","path":[{"lat":25.07,"lng":55.13},{"lat":25.09,"lng":55.15}]},
  {"mode":"metro","planned":true,"color":"#1F6FE5","path":[{"lat":25.2,"lng":55.4},{"lat":25.1,"lng":55.45}]},
  {"mode":"bus","path":[{"lat":25.2,"lng":55.4}]},
  "not a line"]})";

// Stations of one page: two metro stations and a tram stop per page, the next cursor as given.
std::string transitStationsPage(int page, const QString& next) {
    // The page number goes into the names so a test can tell the pages apart. "Far" lies outside
    // kTransitDubai, and an empty `next` is written as an empty cursor, which ends the paging.
    const std::string p = std::to_string(page);
    return R"({"items":[{"mode":"metro","name":"Marina )" + p + R"(","nameAr":"مارينا )" + p +
           R"(","lat":25.08,"lng":55.14},{"mode":"metro","name":"Far )" + p +
           R"(","lat":24.0,"lng":54.0},{"mode":"tram","name":"Tram )" + p + R"(","lat":25.07,"lng":55.13}],"page":{"nextCursor":")" +
           next.toStdString() + R"("}})";
}

// Lines requests get `lines`, and each other request goes to the scripted `stations`. The handler
// reads `lines` through `this` when a request arrives, so a test may replace the reply after
// construction, as long as it does so before the load starts.
struct TransitNetwork {
    // `stations` answers a page for the cursor it was asked (empty for the first page).
    explicit TransitNetwork(std::function<FakeMapsV3Http::Reply(const QString& cursor)> stations)
        : http(std::make_shared<FakeMapsV3Http>([this, stations](const QUrl& url) -> FakeMapsV3Http::Reply {
              if (url.path().endsWith(QLatin1String("/transport/lines"))) {
                  return lines;
              }
              return stations(QUrlQuery(url).queryItemValue(QStringLiteral("cursor")));
          })),
          transit(std::make_shared<MapsV3Api>(http, QStringLiteral("https://maps.test/api/maps/v2"))) {}

    // Members are built in this order: the override needs the clock, and `transit` needs `http`.
    // Destruction runs backwards, so `transit` goes before the transport and the reply it uses.
    ManualClock clock;
    ScopedClockOverride clockOverride{clock};
    FakeMapsV3Http::Reply lines = FakeMapsV3Http::json(200, kTransitLines);
    std::shared_ptr<FakeMapsV3Http> http;
    IntelligenceV3Transit transit;
};

// Any cursor but the empty one gets the second and last page, so a full load takes two station
// requests and yields six stations.
FakeMapsV3Http::Reply transitTwoPages(const QString& cursor) {
    return FakeMapsV3Http::json(200, cursor.isEmpty() ? transitStationsPage(1, QStringLiteral("c2")) : transitStationsPage(2, QString()));
}

// The values run latitude, longitude, latitude, longitude: 25.08, 55.14 is inside, 24.0, 54.0 is
// not.
const LatLngBounds kTransitDubai{24.9, 55.0, 25.4, 55.6};

}  // namespace

TEST(IntelligenceV3Transit, LoadsTheNetworkOnceAndDrawsTheChosenKinds) {
    TransitNetwork n(transitTwoPages);
    QSignalSpy notified(&n.transit, &IntelligenceV3Transit::changed);
    // Choosing a kind starts the load. The fake's replies are in before the call returns, so the
    // checks below need no event loop.
    n.transit.setMode(QStringLiteral("metro"), true);
    ASSERT_TRUE(n.transit.loaded());
    EXPECT_FALSE(n.transit.loading());
    EXPECT_FALSE(n.transit.error());
    EXPECT_EQ(n.transit.lines().size(), 5U) << "rows that are not maps are ignored";
    EXPECT_EQ(n.transit.stations().size(), 6U);
    EXPECT_EQ(n.http->countPath(QStringLiteral("/transport/stations")), 2);
    EXPECT_EQ(QUrlQuery(n.http->requests.back()).queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));
    // A lower bound, so further notifications do not break the test.
    EXPECT_GE(notified.count(), 3);

    auto lines = n.transit.drawnLines();
    ASSERT_EQ(lines.size(), 2U) << "the red and green metro, not the planned Blue Line";
    // The six hex digits become the low bytes under an opaque alpha: "#E21836" gives 0xFFE21836.
    EXPECT_EQ(lines[0].color, 0xFFE21836U);
    EXPECT_EQ(lines[1].color, 0xFF4CB748U);
    EXPECT_EQ(lines[1].points.front(), (LatLng{25.25, 55.3})) << "longitude–latitude pairs";
    // Of the six stations, two are tram stops and two lie out of view, which leaves one per page.
    // In Arabic the label comes from nameAr and the tooltip from name.
    const auto stations = n.transit.drawnStations(kTransitDubai, QLocale(QLocale::Arabic));
    ASSERT_EQ(stations.size(), 2U) << "metro stations in view only";
    EXPECT_EQ(stations[0].label, QStringLiteral("مارينا 1"));
    EXPECT_EQ(stations[0].tooltip, QStringLiteral("Marina 1"));

    n.transit.setMode(QStringLiteral("tram"), true);
    lines = n.transit.drawnLines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[2].color, v3_transit::kDefaultLineColor) << "a colour without '#' is drawn blue";
    n.transit.setMode(QStringLiteral("metro"), false);
    n.transit.setMode(QStringLiteral("metro"), true);
    EXPECT_EQ(n.http->countPath(QStringLiteral("/transport/lines")), 1) << "switching again fetches nothing";
}

TEST(IntelligenceV3Transit, PlannedRoutesAloneDrawDashedLinesAndNoStations) {
    TransitNetwork n(transitTwoPages);
    // Planned routes start the load by themselves. The planned row is a metro line, yet it is
    // drawn with no mode chosen; stations need a chosen mode.
    n.transit.setPlanned(true);
    ASSERT_TRUE(n.transit.loaded());
    const auto lines = n.transit.drawnLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].planned);
    EXPECT_TRUE(n.transit.drawnStations(kTransitDubai, QLocale(QLocale::English)).empty());
}

TEST(IntelligenceV3Transit, BadAnswersFailTheLoadAndKeepAnEarlierNetwork) {
    struct Case {
        const char* name;
        std::function<FakeMapsV3Http::Reply(const QString&)> stations;
        // Empty keeps the good lines reply of TransitNetwork, so the station answer alone decides
        // the case.
        std::optional<std::string> lines;
    };
    // The repeated cursor would page without end: the request for "same" is answered with "same"
    // again. The malformed lines come with good stations, which shows that either half can fail
    // the load.
    const Case cases[] = {
        {"repeated cursor",
         [](const QString&) { return FakeMapsV3Http::json(200, transitStationsPage(1, QStringLiteral("same"))); }, {}},
        {"items not a list", [](const QString&) { return FakeMapsV3Http::json(200, R"({"items":{}})"); }, {}},
        {"not JSON", [](const QString&) { return FakeMapsV3Http::json(200, "<html>"); }, {}},
        {"lines malformed", transitTwoPages, std::string(R"({"items":"none"})")},
        {"not found", [](const QString&) { return FakeMapsV3Http::json(404, "{}"); }, {}},
    };
    for (const Case& c : cases) {
        TransitNetwork n(c.stations);
        if (c.lines) {
            n.lines = FakeMapsV3Http::json(200, *c.lines);
        }
        n.transit.setMode(QStringLiteral("metro"), true);
        EXPECT_TRUE(n.transit.error()) << c.name << ": \"Retry transport data\"";
        EXPECT_FALSE(n.transit.loaded()) << c.name;
        EXPECT_FALSE(n.transit.loading()) << c.name;
    }

    // A retry that fails after a success keeps the network on the map.
    int calls = 0;
    // The first load uses up calls 1 and 2. From call 3 on, the retry meets a cursor that repeats.
    TransitNetwork n([&calls](const QString& cursor) {
        ++calls;
        return calls <= 2 ? transitTwoPages(cursor) : FakeMapsV3Http::json(200, transitStationsPage(9, QStringLiteral("same")));
    });
    n.transit.setMode(QStringLiteral("metro"), true);
    ASSERT_TRUE(n.transit.loaded());
    [[maybe_unused]] auto retry = n.transit.load();
    EXPECT_TRUE(n.transit.error());
    // Still the six of the first load; the retry's page 9 neither replaces them nor adds its
    // three.
    EXPECT_EQ(n.transit.stations().size(), 6U);
    EXPECT_EQ(n.transit.drawnLines().size(), 2U);
}

TEST(IntelligenceV3Transit, KeepsAtMostFiveThousandStations) {
    int page = 0;
    // Each page hands out a new cursor, c1, c2 and so on, so only the station limit can end this
    // load.
    TransitNetwork n([&page](const QString&) {
        ++page;
        std::string items;
        for (int i = 0; i < 120; ++i) {  // more than asked for: only 100 are taken
            items += std::string(i ? "," : "") + R"({"mode":"bus","name":"S","lat":25.1,"lng":55.2})";
        }
        return FakeMapsV3Http::json(200, R"({"items":[)" + items + R"(],"page":{"nextCursor":"c)" +
                                             std::to_string(page) + R"("}})");
    });
    n.transit.setMode(QStringLiteral("bus"), true);
    EXPECT_TRUE(n.transit.loaded());
    EXPECT_FALSE(n.transit.error());
    EXPECT_EQ(n.transit.stations().size(), 5000U);
    // 50 pages of 100 rows make 5,000. Taking all 120 rows would have stopped the paging at page
    // 42.
    EXPECT_EQ(page, 50);
}

TEST(IntelligenceV3Transit, RevokeReturnsToTheFreshStateAndAHeldLoadLeavesNoError) {
    // A held reply leaves the load unfinished, so the revoke below meets it under way.
    TransitNetwork n([](const QString&) -> FakeMapsV3Http::Reply { return FakeMapsV3Http::Held{}; });
    QSignalSpy notified(&n.transit, &IntelligenceV3Transit::changed);
    n.transit.setMode(QStringLiteral("metro"), true);
    n.transit.setPlanned(true);
    ASSERT_TRUE(n.transit.loading());
    // Counted after both switches, since these may notify; only the revoke falls between the two
    // readings.
    const int before = notified.count();
    n.transit.revoke();
    EXPECT_EQ(notified.count(), before) << "revoke does not notify";
    EXPECT_FALSE(n.transit.loading());
    EXPECT_TRUE(n.transit.modes().isEmpty());
    EXPECT_FALSE(n.transit.planned());
    EXPECT_FALSE(n.transit.error()) << "a cancelled load is no failure";
    EXPECT_FALSE(n.transit.drawsAnything());
    n.transit.setMode(QStringLiteral("tram"), true);
    EXPECT_TRUE(n.transit.loading()) << "switching on again loads again";
    // Disposing cancels the second held load, which must leave no error either.
    n.transit.dispose();
    EXPECT_FALSE(n.transit.error());
}
