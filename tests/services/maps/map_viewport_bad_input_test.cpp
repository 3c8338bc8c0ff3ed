// The classic map's loader over the real project client against a back end that answers badly: a 5xx,
// a time-out and a dead back end each show "Failed to load projects:" and keep the last projects.
#include "networks/network_test_support.h"
#include "networks/resource_api/api_client.h"
#include "services/maps/map_viewport_loader.h"

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;
using maps::MapViewportLoader;
using network_tests::pumpUntil;

const QString kLaunches = QStringLiteral("/api/v1/launch-intelligence");

// Requests travel over a real loopback connection, while time-outs follow the hand-driven clock. A
// test scripts the reply, asks the loader to load, waits with settle() and then reads the loader's
// state.
class MapViewportBadInputTest : public ::testing::Test {
protected:
    // The clock override is a member, so it is in force before this body builds the client and the
    // loader.
    MapViewportBadInputTest() : m_override(clock) {
        backend.start();
        ApiConfig settings;
        settings.baseUrl = backend.baseUrl();
        settings.apiKey = QStringLiteral("zelto_key");
        api = std::make_unique<projects::ApiService>(std::make_unique<ResourceHttpClient>(settings));
        MapViewportLoader::MapView view;
        // The camera never moves, so every load asks for the same viewport. Zoom 11 is above the
        // limit under which the map stays empty.
        view.camera = [] {
            return std::optional<maps::MapCamera>({11, projects::MapBounds{{25.0, 55.0}, {25.3, 55.4}}});
        };
        loader = std::make_unique<MapViewportLoader>(MapViewportLoader::fetcherOf(*api), std::move(view));
    }
    // The loader goes first, while the client it fetches through, the server and the clock
    // override are all still there.
    ~MapViewportBadInputTest() override {
        loader.reset();
        backend.stop();
    }

    // The event loop has to run for the network replies to arrive. A failed ASSERT leaves only
    // this helper, and the test carries on with its next line.
    void settle() { ASSERT_TRUE(pumpUntil([this] { return !loader->fetchInFlight(); }, 10s)); }

    ManualClock clock;
    LoopbackServer backend;
    // Declared before the loader, because the loader's fetcher is made from this client.
    std::unique_ptr<projects::ApiService> api;
    std::unique_ptr<MapViewportLoader> loader;

private:
    ScopedClockOverride m_override;
};

TEST_F(MapViewportBadInputTest, FailuresKeepTheLastProjectsWithTheFailureText) {
    // Of six items two can be placed: A with flat coordinates and B with a nested point. The
    // number, the string and the null are no records, and C has no position. One bad item must not
    // spoil the rest.
    backend.respondJson("GET", kLaunches, 200,
                        R"({"items":[7,"x",null,{"id":"A","latitude":25.1,"longitude":55.2},
                                     {"id":"B","point":{"lat":25.2,"lng":55.3}},{"id":"C"}]})");
    loader->onMapReady();
    settle();
    ASSERT_EQ(loader->projectCount(), 2);
    EXPECT_TRUE(loader->errorText().isEmpty());

    backend.respondJson("GET", kLaunches, 503, R"({"message":"down"})");
    // refresh() goes to the back end even though this viewport has just been loaded. A cached
    // answer would hide the failure.
    loader->refresh();
    settle();
    EXPECT_EQ(loader->errorText(), QStringLiteral("Failed to load projects:"));
    EXPECT_EQ(loader->projectCount(), 2);
    EXPECT_FALSE(loader->loading());

    backend.respond("GET", kLaunches, ScriptedResponse::json(200, R"({"items":[]})").withDelay(20s));
    const qsizetype asked = backend.requestsTo("GET", kLaunches).size();
    loader->refresh();
    // The request must have reached the server before the clock jumps, so that the time-out
    // strikes a request under way.
    ASSERT_TRUE(pumpUntil([&] { return backend.requestsTo("GET", kLaunches).size() > asked; }));
    clock.advance(ResourceHttpClient::kRequestTimeout + 1s);
    settle();
    // The empty list in the delayed reply must not be applied either, or the count below would
    // drop to 0.
    EXPECT_EQ(loader->errorText(), QStringLiteral("Failed to load projects:"));
    EXPECT_EQ(loader->projectCount(), 2);

    // From here on nothing listens at the address, so the request fails without any HTTP status.
    backend.stop();
    loader->refresh();
    settle();
    EXPECT_EQ(loader->errorText(), QStringLiteral("Failed to load projects:"));
    EXPECT_EQ(loader->projectCount(), 2);
}

}  // namespace
