// The intelligence map's transport layer against the real zelto_demo_backend (the metro's Red and Green
// Lines, the tram, the planned Blue Line and about 2,000 stations by cursor pages), and the stand-in's
// employee without the intelligence map.
#include "demo_backend_process.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "services/intelligence/intelligence_v3_transit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <gtest/gtest.h>

using demo_backend_tests::DemoBackendProcess;

TEST(DemoBackendIntelligenceTransit, TheMapsServiceServesLinesAndStationsOfEveryKind) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Nothing is switched on yet; the two setters below choose what is drawn from the loaded
    // network.
    IntelligenceV3Transit transit(
        std::make_shared<MapsV3Api>(MapsV3Http::network(), backend.baseUrl() + QStringLiteral("/api/maps/v2")));
    // The load must be under way once these setters return: the wait below ends at once if
    // loading() is false, and the loaded() check then fails.
    transit.setMode(QStringLiteral("metro"), true);
    transit.setPlanned(true);
    QElapsedTimer elapsed;
    elapsed.start();
    while (transit.loading() && elapsed.elapsed() < 30'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(transit.loaded()) << transit.error().value_or(QStringLiteral("still loading")).toStdString();
    // All four lines are loaded, the tram too, although it is switched off. Filtering happens in
    // drawnLines(), which gives three of them.
    EXPECT_EQ(transit.lines().size(), 4U);
    EXPECT_GE(transit.stations().size(), 2000U);
    EXPECT_LE(transit.stations().size(), 5000U);

    // The order is fixed as well: Red, Green, then the planned line, which the index checks below
    // rely on.
    const auto lines = transit.drawnLines();
    ASSERT_EQ(lines.size(), 3U) << "the red and green metro and the planned Blue Line; the tram is off";
    EXPECT_EQ(lines[0].color, 0xFFE21836U);
    EXPECT_EQ(lines[1].color, 0xFF4CB748U);
    EXPECT_TRUE(lines[2].planned);
    // The box runs from 24.9 to 25.4 in latitude and from 55.0 to 55.6 in longitude. Only the
    // switched-on mode may appear in it.
    const auto stations = transit.drawnStations({24.9, 55.0, 25.4, 55.6}, QLocale(QLocale::English));
    EXPECT_FALSE(stations.empty());
    for (const auto& station : stations) {
        EXPECT_EQ(station.mode, QStringLiteral("metro"));
    }
    // The planned line does not depend on the metro switch: with metro off and tram on, the tram
    // and the Blue Line remain, 2 in all.
    transit.setMode(QStringLiteral("metro"), false);
    transit.setMode(QStringLiteral("tram"), true);
    EXPECT_EQ(transit.drawnLines().size(), 2U) << "the tram and the planned line, without a second load";
    EXPECT_FALSE(transit.loading());
}

TEST(DemoBackendIntelligenceTransit, AnEmployeeWithoutTheIntelligenceMapSignsIn) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const boost::json::object login =
        backend.post(QStringLiteral("login"), {{"email", "khalid@alwaha.example"}, {"password", "Zelto@2025"}}).object();
    const boost::json::object& user = login.at("data").as_object();
    EXPECT_EQ(user.at("user_type"), "handyman");
    // The two map permissions are separate: this employee keeps the ordinary maps while the
    // intelligence map is refused.
    EXPECT_EQ(user.at("team_permissions").at("intelligence_map"), false);
    EXPECT_EQ(user.at("team_permissions").at("maps"), true);
}
